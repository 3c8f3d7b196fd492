#include "fuzz_input.h"

#include "messaging/sms.h"

// A status file that the SMS gateway, or anyone who writes the incoming folder, dropped into that folder.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QByteArray file = fuzz::bytesOf(data, size);
    const SmsStatus status = parseSmsStatus(file);
    if (smsStatusText(status.status).isEmpty())
        fuzz::broken("every status has its words");
    if (status.scstamp != status.scstamp.trimmed() || status.stamp != status.stamp.trimmed())
        fuzz::broken("the stamps are stored trimmed", status.scstamp + " / " + status.stamp);
    if (!file.contains("<SYNSMSID>") && !status.id.isEmpty())
        fuzz::broken("without a SYNSMSID element there is no message number", status.id);

    // As the poll reads it from the folder: what fits the bound is read as it stands, the rest not at all.
    const std::optional<SmsStatus> read = readSmsStatusFile(fuzz::scratchFile("sms_status.xml", file));
    if (file.size() <= longestSmsStatusFile) {
        if (!read || read->id != status.id || read->status != status.status || read->stamp != status.stamp)
            fuzz::broken("a status file within the bound is read whole");
    } else if (read) {
        fuzz::broken("a status file beyond the bound is not read");
    }
    return 0;
}
