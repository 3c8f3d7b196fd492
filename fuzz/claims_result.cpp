/*
 * Reads the same text with the pasted flag off and on and holds both results to the same rules: an
 * error excludes records, and a record that is not empty consists of whole lines without a header.
 */
#include "fuzz_input.h"

#include "claims/result_file.h"
#include "platform/files/cp1252.h"

// A result file of the claims platform, whole, cut short or damaged.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QString text = cp1252::decode(fuzz::bytesOf(data, size));
    for (const bool pasted : {false, true}) {
        const claims::ResultText read = claims::readResultText(text, pasted);
        if (!read.error.isEmpty() && !read.records.empty())
            fuzz::broken("a refused text has no records", text);
        for (const claims::KivInformexRecord& record : read.records) {
            if (!record.data.isEmpty() && !record.data.endsWith("\r\n"))
                fuzz::broken("every line of a record ends in CR LF", text);
            if (record.data.contains("@HL@"))
                fuzz::broken("a header belongs to no record", text);
            // The answer is not used: the call only has to get through whatever the record holds.
            claims::isIdentificationList(record.data);
        }
    }
    return 0;
}
