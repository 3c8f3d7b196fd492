#include "fuzz_input.h"

#include "devices/weighing_network.h"
#include "platform/files/cp1252.h"

// A weight record as a weighing client finds it in the shared folder, written by a server or damaged.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QString text = cp1252::decode(fuzz::bytesOf(data, size));
    if (const std::optional<WeightRecord> record = parseWeightRecord(text)) {
        if (record->status.contains(';'))
            fuzz::broken("a status is one field", text);
        if (!text.contains(' '))
            fuzz::broken("a record without a blank is no record", text);
    }
    return 0;
}
