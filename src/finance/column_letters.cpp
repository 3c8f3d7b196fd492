#include "finance/column_letters.h"

namespace orbelin {

QString ExcelColumnLetter(qint64 column)
{
    // Bijective base 26: there is no letter for zero, so each step takes one off before it divides.
    QString letters;
    while (column > 0) {
        const qint64 remainder = (column - 1) % 26;
        letters.prepend(QChar(char16_t(u'A' + remainder)));
        column = (column - remainder) / 26;
    }
    return letters;
}

} // namespace orbelin
