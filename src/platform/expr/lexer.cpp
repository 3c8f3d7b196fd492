/*
 * Turns the text of an expression into tokens, one for each call of next(), and throws Error at
 * the first piece that fits no token. next() skips blanks, notes the position where the token
 * starts, counted from 1, and picks a reader by the first character. The readers move m_next past
 * what they use, while m_position stays put so that fail() points at the start of the token.
 * Different spellings of one operator leave with the same text, so the parser has to know a single
 * form.
 */
#include "platform/expr/lexer.h"

#include "platform/expr/error.h"
#include "platform/values/character_classes.h"

namespace orbelin::expr {
namespace {

bool startsName(QChar letter)
{
    return letter.isLetter() || letter == u'_';
}

/// A symbol comes before those with which it starts.
constexpr std::pair<QStringView, QStringView> spellings[] = {
    {u".and.", u"and"}, {u".or.", u"or"}, {u".not.", u"not"}, {u"==", u"="},  {u"!=", u"<>"},
    {u"<>", u"<>"},     {u"#", u"<>"},    {u"<=", u"<="},     {u">=", u">="}, {u"!", u"not"},
};

} // namespace

Token Lexer::next()
{
    while (peek().isSpace())
        ++m_next;
    m_position = static_cast<int>(m_next + 1);

    const QChar first = peek();
    if (m_next == m_text.size())
        return {Token::End, m_position};
    if (isDigit(first) || (first == u'.' && isDigit(peek(1))))
        return number();
    if (first == u'"' || first == u'\'')
        return quotedText();
    if (first == u'{')
        return date();
    if (startsName(first))
        return word();
    // These two must be tried before symbol(), which would cut them at the first full stop.
    if (skip(u".t."))
        return constant(true);
    if (skip(u".f."))
        return constant(false);
    return symbol();
}

QChar Lexer::peek(qsizetype ahead) const
{
    return m_next + ahead < m_text.size() ? m_text[m_next + ahead] : QChar();
}

bool Lexer::skip(QStringView word)
{
    if (!QStringView(m_text).mid(m_next).startsWith(word, Qt::CaseInsensitive))
        return false;
    m_next += word.size();
    return true;
}

Token Lexer::constant(Value value) const
{
    return {Token::Constant, m_position, {}, std::move(value)};
}

Token Lexer::number()
{
    QString digits;
    // A full stop belongs to the number only when a digit follows, so 1.and.2 gives 1, .and. and
    // 2.
    while (isDigit(peek()) || (peek() == u'.' && isDigit(peek(1))))
        digits += m_text.at(m_next++);
    const std::optional<Decimal> number = Decimal::parse(digits);
    if (!number)
        fail("Ongeldig getal");
    return constant(*number);
}

/// Inside the text its own quote is written twice.
Token Lexer::quotedText()
{
    const QChar quote = m_text.at(m_next++);
    QString text;
    while (m_next < m_text.size()) {
        const QChar letter = m_text.at(m_next++);
        // A doubled quote is one character of the text, so 'it''s' gives it's; a single one closes
        // it.
        if (letter == quote && !skip(QStringView(&quote, 1)))
            return constant(text);
        text += letter;
    }
    fail("Aanhalingsteken niet gesloten");
}

Token Lexer::date()
{
    const qsizetype end = m_text.indexOf(u'}', m_next);
    if (end < 0)
        fail("} verwacht");
    const QString text = m_text.mid(m_next + 1, end - m_next - 1).trimmed();
    m_next = end + 1;

    // The two empty forms, {} and {:}, must leave before the parsing, because an empty result
    // counts as a failure there.
    if (text.isEmpty())
        return constant(QDate());
    if (text == u':')
        return constant(QDateTime());
    const Value moment = text.contains(u':') ? Value(QDateTime::fromString(text, u"^yyyy-M-d H:mm:ss"))
                                             : Value(QDate::fromString(text, u"^yyyy-M-d"));
    if (moment.isEmpty())
        fail("Datum verwacht als {^2026-12-31}");
    return constant(moment);
}

Token Lexer::word()
{
    QString name;
    while (startsName(peek()) || isDigit(peek()))
        name += m_text.at(m_next++).toLower();
    // These words get the same kind and text as .and., .or. and .not. get from the spellings.
    const bool isLogicalWord = name == u"and" || name == u"or" || name == u"not";
    return {isLogicalWord ? Token::Symbol : Token::Name, m_position, name};
}

Token Lexer::symbol()
{
    for (const auto& [written, meaning] : spellings) {
        if (skip(written))
            return {Token::Symbol, m_position, meaning.toString()};
    }
    if (!QStringView(u"+-*/%=<>$()[],.").contains(peek()))
        fail("Onverwacht teken");
    return {Token::Symbol, m_position, m_text.at(m_next++)};
}

void Lexer::fail(const QString& reason) const
{
    throw Error(reason, m_position);
}

} // namespace orbelin::expr
