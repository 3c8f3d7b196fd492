#include "messaging/header_fields.h"

#include <QLocale>
#include <QRegularExpression>

namespace orbelin {
namespace {

/// What a line holds at most besides the field's name ("Subject: " is the longest that we write) and its line end.
constexpr qsizetype lineRoom = 76 - 9;
/// The UTF-8 bytes of one encoded word: 36 bytes give 48 of base 64, and with "=?UTF-8?B?" and "?=" 60 characters,
/// within the 75 that a word may have and the room of a line.
constexpr qsizetype wordBytes = 36;
/// The percent-encoded characters of one piece of a long file name, which keep its line within the room.
constexpr qsizetype pieceChars = 48;

/// A line break in a header would let the text add fields or recipients of its own.
QString oneLine(const QString& text)
{
    QString line = text;
    line.replace(QRegularExpression("[\\r\\n\\t]+"), " ");
    return line.trimmed();
}

/// Printable ASCII that no reader takes for the start of an encoded word.
bool isPlain(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() >= 127)
            return false;
    return !text.contains(u"=?");
}

/// The text in encoded words of whole characters: a decoder joins the words again without a blank between them.
QList<QByteArray> encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(at, length).toUtf8();
        if (bytes.size() + character.size() > wordBytes) {
            words << "=?UTF-8?B?" + bytes.toBase64() + "?=";
            bytes.clear();
        }
        bytes += character;
        at += length;
    }
    if (!bytes.isEmpty())
        words << "=?UTF-8?B?" + bytes.toBase64() + "?=";
    return words;
}

/// The words on lines within the room, a blank between two words of a line and a folded line between two lines.
QByteArray folded(const QList<QByteArray>& words)
{
    QByteArray field;
    qsizetype line = 0;
    for (const QByteArray& word : words) {
        if (line > 0 && line + 1 + word.size() > lineRoom) {
            field += "\r\n ";
            line = 1;
        } else if (line > 0) {
            field += ' ';
            ++line;
        }
        field += word;
        line += word.size();
    }
    return field;
}

QList<QByteArray> plainWords(const QString& text)
{
    QList<QByteArray> words;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        words << word.toLatin1();
    return words;
}

/// A display name as a phrase: atoms as they are, a quoted string where it holds one of the specials, encoded words
/// where it is not plain ASCII.
QList<QByteArray> phrase(const QString& name)
{
    if (!isPlain(name))
        return encodedWords(name);
    static const QRegularExpression specials(R"([()<>\[\]:;@\\,."])");
    if (!name.contains(specials))
        return plainWords(name);
    QString quoted = name;
    quoted.replace(QString("\\"), QString("\\\\")).replace(QString("\""), QString("\\\""));
    return {'"' + quoted.toLatin1() + '"'};
}

/// "Name <address>", "\"Name\" <address>" or an address alone, as its words.
QList<QByteArray> mailbox(const QString& entry)
{
    const QString text = oneLine(entry);
    const qsizetype open = text.lastIndexOf(u'<');
    const qsizetype close = text.lastIndexOf(u'>');
    if (open < 0 || close < open)
        return {text.toUtf8()};
    const QByteArray address = '<' + text.mid(open + 1, close - open - 1).trimmed().toUtf8() + '>';
    QString name = text.left(open).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2)
                   .replace(QString("\\\""), QString("\""))
                   .replace(QString("\\\\"), QString("\\"))
                   .trimmed();
    if (name.isEmpty())
        return {address};
    return phrase(name) << address;
}

} // namespace

QByteArray unstructuredField(const QString& text)
{
    const QString line = oneLine(text);
    if (!isPlain(line))
        return folded(encodedWords(line));
    // A plain text that fits keeps its blanks as they are.
    return line.size() <= lineRoom ? line.toLatin1() : folded(plainWords(line));
}

QByteArray addressField(const QStringList& addresses)
{
    QList<QByteArray> words;
    for (const QString& entry : addresses) {
        if (oneLine(entry).isEmpty())
            continue;
        if (!words.isEmpty())
            words.back() += ',';
        words << mailbox(entry);
    }
    return folded(words);
}

QByteArray attachmentField(const QString& fileName)
{
    const QString name = oneLine(fileName);
    if (isPlain(name)) {
        QString quoted = name;
        quoted.replace(QString("\\"), QString("\\\\")).replace(QString("\""), QString("\\\""));
        return "attachment; filename=\"" + quoted.toLatin1() + '"';
    }
    // Percent-encoded UTF-8 in pieces of whole characters, each piece a parameter of its own line.
    QList<QByteArray> pieces{"UTF-8''"};
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = name[at].isHighSurrogate() && at + 1 < name.size() ? 2 : 1;
        const QByteArray character = name.mid(at, length).toUtf8().toPercentEncoding();
        if (pieces.back().size() + character.size() > pieceChars)
            pieces << QByteArray();
        pieces.back() += character;
        at += length;
    }
    if (pieces.size() == 1)
        return "attachment; filename*=" + pieces.front();
    QByteArray field = "attachment";
    for (qsizetype piece = 0; piece < pieces.size(); ++piece)
        field += ";\r\n filename*" + QByteArray::number(piece) + "*=" + pieces[piece];
    return field;
}

QByteArray dateField(const QDateTime& moment)
{
    const int offset = moment.offsetFromUtc() / 60;
    const int minutes = std::abs(offset);
    return QLocale::c().toString(moment, "ddd, dd MMM yyyy HH:mm:ss").toLatin1() + ' ' + (offset < 0 ? '-' : '+') +
           QByteArray::number(minutes / 60).rightJustified(2, '0') +
           QByteArray::number(minutes % 60).rightJustified(2, '0');
}

} // namespace orbelin
