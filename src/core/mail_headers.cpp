/*
 * Turns the raw bytes of a message into its subject, sender, recipients and date. readMailHeaders
 * first gathers the header lines by lower-case name, then decodes the ones it needs; the sender
 * passes through decodeWords before senderName picks the name out.
 */
#include "core/mail_headers.h"

#include <QHash>
#include <QStringDecoder>

namespace orbelin {

namespace {

/// "=?utf-8?B?...?=" and "=?iso-8859-1?Q?...?=" words of a header, as RFC 2047 writes them.
QString decodeWords(const QByteArray& raw)
{
    QString text;
    qsizetype from = 0;
    bool afterWord = false;
    while (from < raw.size()) {
        // Each mark is sought only when the one before it was found, so a negative end means that
        // no complete word is left and the remainder is plain text.
        const qsizetype start = raw.indexOf("=?", from);
        const qsizetype charsetEnd = start < 0 ? -1 : raw.indexOf('?', start + 2);
        const qsizetype encodingEnd = charsetEnd < 0 ? -1 : raw.indexOf('?', charsetEnd + 1);
        const qsizetype end = encodingEnd < 0 ? -1 : raw.indexOf("?=", encodingEnd + 1);
        if (end < 0) {
            text += QString::fromUtf8(raw.mid(from));
            break;
        }
        const QByteArray between = raw.mid(from, start - from);
        // Blanks between two encoded words belong to neither.
        if (!(afterWord && between.trimmed().isEmpty()))
            text += QString::fromUtf8(between);
        // For "=?utf-8?Q?Jos=C3=A9?=" the three parts are "utf-8", "Q" and "Jos=C3=A9", which
        // gives "José".
        const QByteArray charset = raw.mid(start + 2, charsetEnd - start - 2);
        const QByteArray encoding = raw.mid(charsetEnd + 1, encodingEnd - charsetEnd - 1).toUpper();
        QByteArray payload = raw.mid(encodingEnd + 1, end - encodingEnd - 1);
        if (encoding == "B") {
            payload = QByteArray::fromBase64(payload);
        } else {
            // Underscores go first: "=5F" stands for a real underscore and must survive as one.
            payload.replace('_', ' ');
            payload = QByteArray::fromPercentEncoding(payload, '=');
        }
        QStringDecoder decoder(charset.constData());
        // A charset that Qt does not know is read as Latin-1.
        text += decoder.isValid() ? decoder.decode(payload) : QString::fromLatin1(payload);
        afterWord = true;
        from = end + 2;
    }
    return text.simplified();
}

/// "Jan Peeters <jan@example.be>" gives the name; a bare address stays as it is.
QString senderName(const QString& from)
{
    const qsizetype open = from.indexOf('<');
    QString name = open > 0 ? from.left(open).trimmed() : from.trimmed();
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
        name = name.mid(1, name.size() - 2);
    return name.isEmpty() ? from.trimmed() : name;
}

} // namespace

MailHeaders readMailHeaders(const QByteArray& message)
{
    QHash<QByteArray, QByteArray> headers;
    QByteArray last;
    for (QByteArray line : message.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The first empty line ends the headers, so the body is never examined.
        if (line.isEmpty())
            break;
        // A line that starts with a blank or tab continues the header before it.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !last.isEmpty()) {
            headers[last] += " " + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        last = line.left(colon).trimmed().toLower();
        // Of a repeated header the first value stays.
        if (!headers.contains(last))
            headers[last] = line.mid(colon + 1).trimmed();
    }
    MailHeaders mail;
    mail.subject = decodeWords(headers.value("subject"));
    mail.sender = senderName(decodeWords(headers.value("from")));
    mail.recipients = decodeWords(headers.value("to"));
    // A missing or unreadable date gives an invalid QDateTime.
    mail.received = QDateTime::fromString(QString::fromLatin1(headers.value("date")).simplified(), Qt::RFC2822Date);
    return mail;
}

} // namespace orbelin
