#include "platform/files/compound_file.h"

#include "platform/files/file_error.h"

#include <gsf/gsf.h>

#include <memory>

namespace orbelin {

QByteArray compoundFile(const char* streamName, const QByteArray& content)
{
    using Owned = std::unique_ptr<GsfOutput, decltype(&g_object_unref)>;
    const Owned memory(gsf_output_memory_new(), g_object_unref);
    const Owned container(GSF_OUTPUT(gsf_outfile_msole_new(memory.get())), g_object_unref);
    const Owned stream(gsf_outfile_new_child(GSF_OUTFILE(container.get()), streamName, false), g_object_unref);

    const auto* bytes = reinterpret_cast<const guint8*>(content.constData());
    if (!gsf_output_write(stream.get(), content.size(), bytes) || !gsf_output_close(stream.get()) ||
        !gsf_output_close(container.get()))
        throw FileError("Het rekenblad kon niet samengesteld worden.");
    const guint8* result = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return QByteArray(reinterpret_cast<const char*>(result), gsf_output_size(memory.get()));
}

} // namespace orbelin
