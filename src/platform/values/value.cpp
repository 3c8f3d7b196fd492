/*
 * Implements the value that holds one of five types: its empty forms, ordering, display and
 * refilling from UTF-8. The type is the index of the variant's alternative, so the switches, the
 * type names and the ordering all depend on the order of ValueType. Refilling a text tries to
 * reuse the buffer and falls back to building a new string. The ASCII helpers exist for that path,
 * and the check must come before the widening.
 */
#include "platform/values/value.h"

#include "platform/values/characters.h"

#include <algorithm>

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace orbelin {
namespace {

std::string typeName(ValueType type)
{
    // Indexed by ValueType, so the names must stay in its order.
    constexpr std::array names{"text", "a number", "a logical value", "a date", "a date and time"};
    return names.at(static_cast<size_t>(type));
}

/// For QDate and QDateTime, whose null value sorts first.
template <class Moment>
std::strong_ordering chronological(const Moment& a, const Moment& b)
{
    // False sorts before true, so a null value comes before a valid one, and two null values are
    // equal.
    if (!a.isValid() || !b.isValid())
        return a.isValid() <=> b.isValid();
    if (a == b)
        return std::strong_ordering::equal;
    return a < b ? std::strong_ordering::less : std::strong_ordering::greater;
}

/// In UTF-16 the halves of a pair sort below the last single characters; by code point they come after them.
std::strong_ordering byCodePoint(const QString& a, const QString& b)
{
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // One text is the start of the other, or they are equal; the shorter comes first.
    if (left == a.end() || right == b.end())
        return a.size() <=> b.size();
    // U+1F600 starts with the unit D83D, which is below FF01 as a number. Comparing the surrogate
    // flag first still puts it after U+FF01.
    return std::pair(left->isSurrogate(), left->unicode()) <=> std::pair(right->isSurrogate(), right->unicode());
}

/// Whether the bytes are plain ASCII, looked at eight at a time, the last eight (or four) overlapping those before.
bool isAscii(const char* text, qsizetype bytes)
{
    const auto load = [text]<class Word>(qsizetype at, Word) {
        Word word = 0;
        // Copying the bytes allows a read at an address that is not aligned for the word.
        std::memcpy(&word, text + at, sizeof word);
        return uint64_t(word);
    };
    uint64_t any = 0;
    if (bytes >= 8) {
        // The loop stops short of the last eight bytes, which the read below it covers. For 13
        // bytes it reads 0 to 7 and then 5 to 12, never past the end.
        for (qsizetype at = 0; at < bytes - 8; at += 8)
            any |= load(at, uint64_t());
        any |= load(bytes - 8, uint64_t());
    } else if (bytes >= 4) {
        any = load(0, uint32_t()) | load(bytes - 4, uint32_t());
    } else {
        for (qsizetype at = 0; at < bytes; ++at)
            any |= static_cast<unsigned char>(text[at]);
    }
    // A byte outside ASCII has its top bit set, and the combined words keep that bit whichever
    // byte it came from.
    return (any & 0x8080808080808080) == 0;
}

/// Plain ASCII as UTF-16, eight bytes at a time where the processor can, the last eight (or four) overlapping those
/// before.
void widenAscii(const char* text, qsizetype bytes, char16_t* characters)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const auto widenEight = [&](qsizetype at) {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + at));
        // Interleaving with zero bytes gives each character a high byte of zero: 41 becomes 0041.
        // Characters written twice by the overlap get the same value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(characters + at), _mm_unpacklo_epi8(eight, zero));
    };
    const auto widenFour = [&](qsizetype at) {
        int four = 0;
        std::memcpy(&four, text + at, sizeof four);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(characters + at), _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero));
    };
    if (bytes >= 8) {
        for (qsizetype at = 0; at < bytes - 8; at += 8)
            widenEight(at);
        widenEight(bytes - 8);
        return;
    }
    if (bytes >= 4) {
        widenFour(0);
        widenFour(bytes - 4);
        return;
    }
#endif
    // Handles what the vector code leaves, fewer than four bytes, or the whole text where that
    // code is not compiled in.
    for (qsizetype at = 0; at < bytes; ++at)
        characters[at] = static_cast<unsigned char>(text[at]);
}

} // namespace

Value Value::empty(ValueType type)
{
    switch (type) {
    case ValueType::Text:
        return {};
    case ValueType::Number:
        return Decimal();
    case ValueType::Logical:
        // A bool selects the constrained constructor, so this is a logical value and not the
        // number 0.
        return false;
    case ValueType::Date:
        return QDate();
    case ValueType::DateTime:
        return QDateTime();
    }
    Q_UNREACHABLE();
}

void Value::setUtf8(const char* text, qsizetype bytes)
{
    QString* own = std::get_if<QString>(&m_value);
    // Reuse needs a text whose buffer is unshared and large enough, since a shared one would be
    // copied on writing. In ASCII one byte is one UTF-16 unit, so `bytes` serves as the length in
    // characters as well.
    if (!own || !own->isDetached() || own->capacity() < bytes || !isAscii(text, bytes)) {
        m_value = fromStoredUtf8(text, bytes);
        return;
    }
    // Plain ASCII is widened into the buffer that the text has: most fields keep the length of the row before.
    if (own->size() != bytes)
        own->resize(bytes);
    // The pointer is taken after the resize, which sets the length that the widening fills.
    widenAscii(text, bytes, reinterpret_cast<char16_t*>(own->data()));
}

bool Value::isEmpty() const
{
    switch (type()) {
    case ValueType::Text:
        // Blanks alone count as empty here, although such a text is not equal to "".
        return QStringView(text()).trimmed().isEmpty();
    case ValueType::Number:
        return number().isZero();
    case ValueType::Logical:
        return !logical();
    case ValueType::Date:
        return !date().isValid();
    case ValueType::DateTime:
        return !dateTime().isValid();
    }
    Q_UNREACHABLE();
}

QString Value::toString() const
{
    switch (type()) {
    case ValueType::Text:
        return text();
    case ValueType::Number:
        return number().toString();
    case ValueType::Logical:
        return logical() ? ".T." : ".F.";
    case ValueType::Date:
        return date().toString(u"dd.MM.yyyy");
    case ValueType::DateTime:
        return dateTime().toString(u"dd.MM.yyyy HH:mm:ss");
    }
    Q_UNREACHABLE();
}

void Value::throwMismatch(ValueType wanted) const
{
    throw TypeMismatch("Expected " + typeName(wanted) + " but found " + typeName(type()));
}

std::strong_ordering operator<=>(const Value& a, const Value& b)
{
    // The type decides before the content, so any text sorts before any number, even "9" before 1.
    if (a.type() != b.type())
        return a.type() <=> b.type();
    switch (a.type()) {
    case ValueType::Text:
        return byCodePoint(a.text(), b.text());
    case ValueType::Number:
        return a.number() <=> b.number();
    case ValueType::Logical:
        return a.logical() <=> b.logical();
    case ValueType::Date:
        return chronological(a.date(), b.date());
    case ValueType::DateTime:
        return chronological(a.dateTime(), b.dateTime());
    }
    Q_UNREACHABLE();
}

bool operator==(const Value& a, const Value& b)
{
    return a.m_value == b.m_value;
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    const std::string shown = value.toString().toStdString();
    // Quotes tell the text "5" from the number 5, and an empty text from a null date, which shows
    // as {}.
    if (value.type() == ValueType::Text)
        return stream << '"' << shown << '"';
    return stream << (shown.empty() ? "{}" : shown);
}

} // namespace orbelin
