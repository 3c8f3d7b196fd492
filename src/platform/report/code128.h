#pragma once

#include <QString>

#include <vector>

namespace orbelin::report {

/// In the data, it marks where a GS1 application identifier starts.
inline constexpr char16_t fnc1 = 202;

enum class Code128Part {
    Symbol,       ///< the characters that draw the barcode in a Code 128 font
    ReadableLine, ///< what is printed under the bars
    CheckCharacter,
};

/// Characters that Code 128 cannot hold are left out.
QString Code128(const QString& data, Code128Part part = Code128Part::Symbol);

/// The widths, in modules, of the symbol's bars and the spaces between them; a bar comes first.
std::vector<int> code128Bars(const QString& data);

/// Whether the text is a whole number of at most ten positions, leading zeros aside.
bool IsNumber(const QString& text);

} // namespace orbelin::report
