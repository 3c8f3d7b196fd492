#pragma once

#include <QString>

namespace orbelin {

/// The accented letters of code page 1252 that have a capital there, and those capitals in the same order.
inline constexpr char16_t accentedSmallLetters[] = u"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿšžœ";
inline constexpr char16_t accentedCapitals[] = u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸŠŽŒ";

/// Capitals as index keys have them: a to z and the letters above, so that a text keeps its length and both database
/// engines agree with the program.
QString capitals(QString text);

} // namespace orbelin
