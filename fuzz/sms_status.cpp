#include "fuzz_input.h"

#include "messaging/sms.h"

// A status file that the SMS gateway dropped into the incoming folder.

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
    return 0;
}
