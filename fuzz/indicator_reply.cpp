/*
 * One line is read in two independent ways: as a Modbus reply, whose frame and register values
 * must agree with the bytes received, and as a coil reply, which may write only within its own
 * range of a larger vector.
 */
#include "fuzz_input.h"

#include "devices/indicator_link.h"
#include "devices/modbus_ascii.h"

// A line as a weighing indicator sends it back: a Modbus ASCII reply to a coil or register poll, or noise.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QByteArray line = fuzz::bytesOf(data, size);

    const std::optional<modbus::Reply> reply = modbus::parseReply(line);
    if (reply) {
        // The line end is dropped first because frame adds its own.
        QByteArray again = line;
        while (again.endsWith('\r') || again.endsWith('\n'))
            again.chop(1);
        // The middle leaves out the leading colon and the two check digits, which frame must work
        // out again; upper case on both sides lets small hex digits pass.
        if (modbus::frame(again.mid(1, again.size() - 3)).toUpper() != again.toUpper() + "\r\n")
            fuzz::broken("a reply that passes its check frames back to itself", QString::fromLatin1(line));
        // One count byte precedes two bytes per register: 5 data bytes give 2 values.
        if (const auto values = modbus::registerValues(reply->data)) {
            if (values->size() * 2 != reply->data.size() - 1 || !modbus::wholeByteCount(reply->data))
                fuzz::broken("register values are exactly the reply's counted bytes", QString::fromLatin1(line));
        }
    }

    // Index 0 and the 16 places past the last coil are spare. One of those is set beforehand, so
    // clearing it shows as well as setting index 0 does.
    std::vector<bool> coils(KivGseCom::deviceCoils + 17, false);
    coils[KivGseCom::deviceCoils + 3] = true;
    const bool read = readCoilReply(QString::fromLatin1(line), coils);
    if (!coils[KivGseCom::deviceCoils + 3] || coils[0])
        fuzz::broken("a coil reply sets only coils 1 to 256", QString::fromLatin1(line));
    // The search covers indexes 1 to deviceCoils, leaving out the marked place beyond them.
    if (!read && std::find(coils.begin() + 1, coils.begin() + 1 + KivGseCom::deviceCoils, true) !=
                     coils.begin() + 1 + KivGseCom::deviceCoils)
        fuzz::broken("a refused coil reply leaves every coil off", QString::fromLatin1(line));
    return 0;
}
