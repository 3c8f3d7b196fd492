#include "fuzz_input.h"

#include "devices/device_link.h"

// The line settings of a port as the user typed them, "9600,n,8,1"; a second line, the port that a ticket names,
// "COM2" or "LPT1", with the PC's own list of devices on the third.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QList<QByteArray> parts = fuzz::partsOf(fuzz::bytesOf(data, size), 3);
    const QString text = QString::fromUtf8(parts.value(0));
    QString error;
    const std::optional<LineSettings> settings = LineSettings::parse(text, &error);
    if (settings.has_value() == !error.isEmpty())
        fuzz::broken("a refused setting says why, and only a refused one", text);
    if (settings && LineSettings::parse(settings->text()) != settings)
        fuzz::broken("settings read back from their own text", text);
    const QString device = portDevice(QString::fromUtf8(parts.value(1)), QString::fromUtf8(parts.value(2)));
    if (device != device.trimmed())
        fuzz::broken("a device name has no blanks around it", device);
    return 0;
}
