/*
 * Wraps one stream of bytes in an OLE compound container and takes such a stream out again, both
 * in memory through libgsf. Writing runs from the stream through the container into a memory sink,
 * whose bytes are copied out at the end. Reading opens the given bytes in place and searches the
 * top folder by name. Smart pointers drop the references to the libgsf objects, also when an
 * exception ends a function halfway.
 */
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
    // The stream closes before its container: closing the container completes its directory, and
    // only then does the sink hold the whole file.
    if (!gsf_output_write(stream.get(), content.size(), bytes) || !gsf_output_close(stream.get()) ||
        !gsf_output_close(container.get()))
        throw FileError("Het rekenblad kon niet samengesteld worden.");
    const guint8* result = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    // The sink owns these bytes, so they are copied before it is released.
    return QByteArray(reinterpret_cast<const char*>(result), gsf_output_size(memory.get()));
}

QByteArray compoundStream(const QByteArray& container, const QStringList& names, qint64 mostBytes)
{
    using Owned = std::unique_ptr<GsfInput, decltype(&g_object_unref)>;
    const Owned memory(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(container.constData()), container.size(), false),
        g_object_unref);
    GError* error = nullptr;
    GsfInfile* opened = gsf_infile_msole_new(memory.get(), &error);
    if (error)
        g_error_free(error);
    if (!opened)
        throw FileError("Het bestand is geen rekenblad.");
    const Owned file(GSF_INPUT(opened), g_object_unref);
    GsfInfile* folder = GSF_INFILE(file.get());
    // An earlier name wins over a later one, whatever their order in the container.
    for (const QString& wanted : names)
        for (int i = 0; i < gsf_infile_num_children(folder); ++i) {
            const char* name = gsf_infile_name_by_index(folder, i);
            if (!name || QString::fromUtf8(name).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            const Owned stream(gsf_infile_child_by_index(folder, i), g_object_unref);
            // An entry with children is a folder, so the search goes on past it.
            if (!stream || gsf_infile_num_children(GSF_INFILE(stream.get())) > 0)
                continue;
            const gsf_off_t size = gsf_input_size(stream.get());
            // Checked before the buffer is allocated, as the size comes from the file.
            if (size < 0 || size > mostBytes)
                throw FileError("Het rekenblad is te groot.");
            QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (size > 0 &&
                !gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(bytes.data())))
                throw FileError("Het rekenblad kan niet gelezen worden.");
            return bytes;
        }
    throw FileError("Het bestand bevat geen rekenblad.");
}

} // namespace orbelin
