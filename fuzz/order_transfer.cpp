#include "fuzz_input.h"

#include "exchange/order_transfer.h"
#include "platform/files/cp1252.h"

// Lines of an order transfer file from an agent's PC. Each reads or is refused with a message; a line that reads is
// written back in its places, and that line reads back to the same text.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QDate today(2026, 12, 29);
    const QString text = cp1252::decode(fuzz::bytesOf(data, size)).left(2000);
    const exchange::ParsedOrderLine parsed = exchange::parseOrderLine(text, today);
    if (!parsed.error.isEmpty())
        return 0;
    const QString written = exchange::formatOrderLine(parsed.line);
    if (written.size() != 636)
        fuzz::broken("a line has 636 characters", QString::number(written.size()));
    if (written.contains(u'*'))
        return 0; // a number too wide for its place is written as asterisks, which read as no number
    const exchange::ParsedOrderLine again = exchange::parseOrderLine(written, today);
    if (!again.error.isEmpty())
        fuzz::broken("a written line reads", again.error);
    if (exchange::formatOrderLine(again.line) != written)
        fuzz::broken("a written line reads back as itself", written);
    return 0;
}
