#pragma once

#include <QString>

#include <optional>

namespace orbelin {

/// "12" becomes "000012". Anything but a number above 0 stays as typed, and nothing is ever cut.
QString paddedCode(const QString& code, int length);

/// The number that a code spells, when it is one that a number series can hold.
std::optional<qint64> seriesNumber(const QString& code);

} // namespace orbelin
