#include "finance/container_code.h"

namespace orbelin {

QString sscc_controle_toevoegen(const QString& code)
{
    constexpr int length = 17;
    if (code.size() != length)
        return code + u'0';
    int odd = 0;
    int even = 0;
    for (int position = 0; position < length; ++position) {
        const int digit = code[position].isDigit() && code[position].unicode() < 128 ? code[position].digitValue() : 0;
        // Positions count from 1, so index 0 is the first odd one.
        (position % 2 == 0 ? odd : even) += digit;
    }
    const int sum = odd * 3 + even;
    return code + QString::number((10 - sum % 10) % 10);
}

} // namespace orbelin
