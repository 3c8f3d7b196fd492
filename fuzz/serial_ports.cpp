#include "fuzz_input.h"

#include "platform/system/serial_link.h"

// The PC's own list of serial devices, "1=/dev/ttyUSB0;2=/dev/ttyACM0", as a user typed it into kiv.ini; the first
// line of the input is the port number asked for.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QList<QByteArray> parts = fuzz::partsOf(fuzz::bytesOf(data, size), 2);
    const int number = QString::fromUtf8(parts.value(0)).trimmed().toInt();
    const QString named = QString::fromUtf8(parts.value(1));
    const QString device = serialDevice(number, named);
    if (number <= 0 && !device.isEmpty())
        fuzz::broken("a port number below 1 names no device", device);
    if (number > 0 && device.trimmed().isEmpty())
        fuzz::broken("a port number of 1 or more always names a device", named);
    if (number > 0 && device != device.trimmed())
        fuzz::broken("a device name has no blanks around it", device);
    return 0;
}
