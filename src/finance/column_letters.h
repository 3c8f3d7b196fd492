#pragma once

#include <QString>

namespace orbelin {

/// The letters of a spreadsheet column, 1 being A, 27 AA and 703 AAA; empty for 0 or less.
QString ExcelColumnLetter(qint64 column);

} // namespace orbelin
