#include "fuzz_input.h"

#include "finance/xml_value.h"

// A line of XML text that another system wrote, and the tag asked for: the first line of the input is the tag.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QList<QByteArray> parts = fuzz::partsOf(fuzz::bytesOf(data, size), 2);
    const QString tag = QString::fromUtf8(parts.value(0)).trimmed();
    const QString line = QString::fromUtf8(parts.value(1));
    const QString value = get_xml_waarde(line, tag);
    if (!value.isEmpty() && !line.contains('<' + tag + '>' + value + "</" + tag + '>'))
        fuzz::broken("a value stands between its opening and its closing tag", value);
    return 0;
}
