#include "dataentry/key_codes.h"

#include "platform/values/character_classes.h"
#include "platform/values/fixed_text.h"
#include "schema/nrpx.h"

namespace orbelin {

QString paddedCode(const QString& code, int length)
{
    const QString digits = code.trimmed();
    const bool isAboveZero = AllDigit(digits) && digits.count(u'0') < digits.size();
    return isAboveZero ? digits.rightJustified(length, u'0') : trimRight(code);
}

std::optional<qint64> seriesNumber(const QString& code)
{
    const qint64 number = AllDigit(code) ? code.trimmed().toLongLong() : 0;
    if (number == 0 || !nrpx::nr_laatste.holds(Decimal(number)))
        return std::nullopt;
    return number;
}

} // namespace orbelin
