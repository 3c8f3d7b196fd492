/*
 * Converts between code page 1252 and Qt strings, and reads, replaces and extends text files in
 * that encoding. One table serves both directions: decoding indexes it by byte, encoding searches
 * it by character. The line functions go through `encode` and `decode`, so a line written with
 * characters outside the code page reads back with "?" in their place.
 */
#include "platform/files/cp1252.h"

#include "platform/files/whole_file.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace orbelin::cp1252 {
namespace {

/// The code page is Latin-1, but for these bytes.
constexpr int firstSpecial = 0x80;
// Bytes without a character of their own, such as 0x81, map to the code of the same number, which
// lets them survive a round trip.
constexpr std::array<char16_t, 32> specials = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr char endOfFileMark = 0x1A;

bool isSpecial(int code)
{
    return code >= firstSpecial && code < firstSpecial + int(specials.size());
}

char byteOf(char16_t code)
{
    // The euro sign is found at place 0 and gives 0x80; U+0080 itself is not in the table and
    // gives "?".
    if (code <= 0xFF && !isSpecial(code))
        return char(code);
    const auto found = std::ranges::find(specials, code);
    return found == specials.end() ? '?' : char(firstSpecial + (found - specials.begin()));
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (isSpecial(character.unicode()))
            character = specials[character.unicode() - firstSpecial];
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar character : text) {
        // A character of two surrogates gives one "?", from its high half.
        if (!character.isLowSurrogate())
            bytes += byteOf(character.unicode());
    }
    return bytes;
}

QStringList readLines(const QString& path)
{
    QByteArray bytes = readFile(path);
    if (bytes.endsWith(endOfFileMark))
        bytes.chop(1);
    QStringList lines = decode(bytes).split('\n');
    // `split` gives at least one part, so `last` is valid; an empty file ends up with no lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

void writeLines(const QString& path, const QStringList& lines)
{
    AtomicFile file(path);
    for (const QString& line : lines)
        file.write(encode(line).append("\r\n"));
    file.commit();
}

void appendLine(const QString& path, const QString& line)
{
    QFile file(path);
    const QByteArray bytes = encode(line).append("\r\n");
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
        throw FileError::writing(path, file.errorString());
}

} // namespace orbelin::cp1252
