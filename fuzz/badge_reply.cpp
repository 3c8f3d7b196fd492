#include "fuzz_input.h"

#include "devices/badge_bus.h"
#include "devices/badge_slaves.h"

// A line as a badge reader or I/O slave sends it back on the badge bus, or noise; and a text for a reader's display.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QByteArray line = fuzz::bytesOf(data, size);
    if (const std::optional<BadgeReply> reply = parseBadgeReply(line)) {
        if (!line.startsWith('*') || reply->address.size() != 2)
            fuzz::broken("a reply starts with \"*\" and its address", QString::fromLatin1(line));
        if (reply->body.contains('|'))
            fuzz::broken("a reply is one entry of the reply queue", QString::fromLatin1(line));
    }
    const QString shown = displayText(QString::fromLatin1(line));
    if (shown.size() != 20 || shown.contains('|') || shown.contains('*') || shown.contains('\r'))
        fuzz::broken("a display text is 20 characters that stay inside one frame", QString::fromLatin1(line));
    return 0;
}
