#include "fuzz_input.h"

#include "exchange/price_file_import.h"
#include "exchange/price_file_profile.h"
#include "platform/values/number_text.h"

#include <QBuffer>

// A supplier's price file read line by line as the run reads it, its fields by fixed positions and by columns, and
// the same bytes read as a profile file. A line has 500 characters and no line feed, a field takes the type of its
// target, a number read back reads as itself, and a profile keeps the type of each of its variables.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::exchange;
    QByteArray bytes = fuzz::bytesOf(data, size);

    static const PriceFileProfile positions = [] {
        PriceFileProfile profile;
        profile.set("ML_VNRef", Decimal(1));
        profile.set("ML_TTRef", Decimal(12));
        profile.set("ML_VNAkp", Decimal(3));
        profile.set("ML_TTAkp", Decimal(14));
        profile.set("ML_VNOmNl", Decimal(2));
        profile.set("ML_TTOmNl", Decimal(499));
        return profile;
    }();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PriceFileLines lines(buffer);
    QString line;
    qint64 count = 0;
    while (lines.next(line) && count < 200) {
        if (++count > qint64(size))
            fuzz::broken("each line takes at least one byte", line);
        if (line.size() != priceFileLineWidth || line.contains(u'\n'))
            fuzz::broken("a line has 500 characters and no line feed", line);
        for (bool separated : {false, true}) {
            if (priceFileValue(positions, "LAR_NWAKP", line, separated).type() != ValueType::Number ||
                priceFileValue(positions, "ar_omn", line, separated).type() != ValueType::Text)
                fuzz::broken("a field takes the type of its target", line);
        }
        const Decimal number = priceFileNumber(line);
        if (number.decimals() <= 8 && priceFileNumber(xSTR(number)) != number)
            fuzz::broken("a number read back reads as itself", line);
    }

    PriceFileProfile profile;
    profile.read(bytes);
    const PriceFileProfile initial;
    for (const char* name : {"ML_Hoev", "ML_Gem", "ML_Groep", "ML_VNRef", "ML_DFAkp", "ML_UDArt", "ML_Sel(1)"}) {
        if (profile.value(name).type() != initial.value(name).type())
            fuzz::broken("a profile keeps the type of its variables", QString::fromLatin1(name));
    }
    return 0;
}
