/*
 * Encodes text as Code 128 symbols and gives them as characters of a barcode font, as bar widths,
 * or as the line of text to print beneath. Both drawn forms go through symbolsOf(), which chooses
 * the code sets, puts in the switches between them and ends with the check symbol; its callers add
 * the stop symbol. The readable line is built from the data alone. Blanks at the ends are removed
 * first in each case, and characters that no set takes are dropped silently.
 */
#include "platform/report/code128.h"

#include <QRegularExpression>

#include <array>

namespace orbelin::report {
namespace {

/// Each set's value is the symbol that starts a barcode in it.
enum class CodeSet { A = 103, B = 104, C = 105 };

constexpr int fnc1Symbol = 102;
constexpr int stopSymbol = 106;

/// For each symbol, the widths of its bars and spaces, a digit each.
constexpr std::array<int, 107> patterns = {
    212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232, 122132,
    122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122, 321221, 312212,
    322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311, 211313, 231113, 231311,
    112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113, 213311, 213131, 311123, 311321,
    331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422, 121124, 121421, 141122, 141221, 112214,
    112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111, 241112, 134111, 111242, 121142, 121241, 114212,
    124112, 124211, 411212, 421112, 421211, 212141, 214121, 412121, 111143, 111341, 131141, 114113, 114311, 411113,
    411311, 113141, 114131, 311141, 411131, 211412, 211214, 211232, 2331112};

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

/// Only blanks: control characters at the ends are data.
QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks("\\A +| +\\z");
    return text.remove(blanks);
}

int switchSymbol(CodeSet set)
{
    return set == CodeSet::A ? 101 : set == CodeSet::B ? 100 : 99;
}

CodeSet startSet(const QString& data)
{
    // FNC1 exists in all sets, so starting in C costs nothing and saves a switch when digits
    // follow.
    if (data.startsWith(QChar(fnc1)) || (data.size() > 4 && IsNumber(data.first(4))))
        return CodeSet::C;
    return !data.isEmpty() && data[0].unicode() < ' ' ? CodeSet::A : CodeSet::B;
}

/// Set C holds two digits a symbol, and is worth a switch from four digits on.
bool takesDigitPair(const QString& rest, CodeSet current)
{
    const bool pair = rest.size() >= 2 && within(rest[0].unicode(), '0', '9') && within(rest[1].unicode(), '0', '9');
    return pair && (current == CodeSet::C || (rest.size() >= 4 && IsNumber(rest.first(4))));
}

/// From the start symbol to the check symbol.
std::vector<int> symbolsOf(const QString& data)
{
    CodeSet current = startSet(data);
    std::vector<int> symbols{int(current)};
    const auto add = [&](CodeSet set, int symbol) {
        // A switch goes in only when the set really changes: within set C, symbol 99 would be read
        // as the digit pair 99.
        if (std::exchange(current, set) != set)
            symbols.push_back(switchSymbol(set));
        symbols.push_back(symbol);
    };
    for (qsizetype at = 0; at < data.size(); ++at) {
        const int code = data[at].unicode();
        // FNC1 is the same symbol in the three sets, so it needs no switch and leaves the current
        // set as it is.
        if (code == fnc1) {
            symbols.push_back(fnc1Symbol);
        } else if (takesDigitPair(data.mid(at, 4), current)) {
            add(CodeSet::C, data.mid(at, 2).toInt());
            ++at;
        } else if (code <= 30) {
            add(CodeSet::A, code + 64);
        } else if (within(code, 32, 126)) {
            // Sets A and B share the symbols for codes 33 to 95, so A is kept for those: 'A' (65)
            // is symbol 33 in both. A lower-case 'a' (97) becomes 65 and needs B, as 65 in A is a
            // control character.
            add(current == CodeSet::A && within(code, 33, 95) ? CodeSet::A : CodeSet::B, code - 32);
        }
    }

    // The start symbol counts once and each later symbol times its position. "AB" gives 104 + 33 *
    // 1 + 34 * 2 = 205, and 205 % 103 = 102 is the check symbol.
    size_t total = symbols.front();
    for (size_t position = 1; position < symbols.size(); ++position)
        total += symbols[position] * position;
    symbols.push_back(int(total % 103));
    return symbols;
}

QChar fontCharacter(int symbol)
{
    // Symbol 0 would land on the blank (32), so it has a character of its own; 1 to 94 become 33
    // to 126, and 95 to 106 become 195 to 206.
    return QChar(symbol == 0 ? 194 : symbol <= 94 ? symbol + 32 : symbol + 100);
}

/// How many characters of what follows an FNC1 are the application identifier; some data must follow it.
int identifierLength(const QString& rest)
{
    const int prefix = rest.left(2).toInt();
    if (rest.size() > 4 && (within(prefix, 80, 81) || within(prefix, 31, 34)))
        return 4;
    // Must come before the test for two characters, whose range 0 to 30 includes 23 to 25.
    if (rest.size() > 3 && (within(prefix, 40, 49) || within(prefix, 23, 25)))
        return 3;
    if (rest.size() > 2 && (within(prefix, 0, 30) || within(prefix, 90, 99)))
        return 2;
    return 0;
}

QString readableLine(const QString& data)
{
    QString line;
    for (qsizetype at = 0; at < data.size(); ++at) {
        const int code = data[at].unicode();
        // An FNC1 without an identifier after it gets length 0 and then drops out of the line, as
        // its code is above 127.
        const int length = code == fnc1 ? identifierLength(data.mid(at + 1)) : 0;
        if (length > 0) {
            line += " (" + data.mid(at + 1, length) + ") ";
            at += length;
        } else if (code <= 127) {
            line += code < ' ' ? QChar(' ') : data[at];
        }
    }
    return line;
}

} // namespace

QString Code128(const QString& data, Code128Part part)
{
    if (part == Code128Part::ReadableLine)
        return readableLine(withoutBlanks(data));
    const std::vector<int> symbols = symbolsOf(withoutBlanks(data));
    if (part == Code128Part::CheckCharacter)
        return fontCharacter(symbols.back());

    QString text;
    for (const int symbol : symbols)
        text += fontCharacter(symbol);
    return text + fontCharacter(stopSymbol) + ' ';
}

std::vector<int> code128Bars(const QString& data)
{
    std::vector<int> symbols = symbolsOf(withoutBlanks(data));
    symbols.push_back(stopSymbol);
    std::vector<int> widths;
    for (const int symbol : symbols) {
        // Each pattern but the stop has six digits, an even number, so each symbol begins with a
        // bar again; the seventh digit of the stop closes the barcode with a bar.
        for (const char digit : std::to_string(patterns[symbol]))
            widths.push_back(digit - '0');
    }
    return widths;
}

bool IsNumber(const QString& text)
{
    // Blanks around the number are allowed. A minus sign takes one of the ten positions and must
    // be followed by a digit other than 0, so "-5" matches and "-05" does not.
    static const QRegularExpression number("\\A *(0*[0-9]{1,10}|-[1-9][0-9]{0,8}) *\\z");
    return number.match(text).hasMatch();
}

} // namespace orbelin::report
