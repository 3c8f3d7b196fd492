#include "fuzz_input.h"

#include "core/mail_headers.h"
#include "core/stored_files.h"
#include "platform/files/paths.h"

// An e-mail that a user drops on a log: its headers are read, and its subject names the stored copy.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const MailHeaders mail = readMailHeaders(fuzz::bytesOf(data, size));
    const QString name = storedFileName(mail.subject, QDateTime(QDate(2026, 6, 1), QTime(8, 30)), ".eml");
    if (!isBareFileName(name))
        fuzz::broken("a mail's subject gives a bare file name", name);
    return 0;
}
