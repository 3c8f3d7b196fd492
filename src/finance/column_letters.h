#pragma once

#include <QString>

namespace orbelin {

/// The letters of a spreadsheet column, 1 being A, 27 AA and 703 AAA; empty for 0 or less.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString ExcelColumnLetter(qint64 column);

} // namespace orbelin
