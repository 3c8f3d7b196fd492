#include "parties/party_files.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "schema/klant_bestanden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        const QByteArray charset = raw.mid(start + 2, charsetEnd - start - 2);
        const QByteArray encoding = raw.mid(charsetEnd + 1, encodingEnd - charsetEnd - 1).toUpper();
        QByteArray payload = raw.mid(encodingEnd + 1, end - encodingEnd - 1);
        if (encoding == "B") {
            payload = QByteArray::fromBase64(payload);
        } else {
            payload.replace('_', ' ');
            payload = QByteArray::fromPercentEncoding(payload, '=');
        }
        QStringDecoder decoder(charset.constData());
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

QString numbered(const QString& name, int number)
{
    if (number == 1)
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return base + '_' + QString::number(number) + (suffix.isEmpty() ? QString() : '.' + suffix);
}

/// Opens a file of that name or a numbered one that did not exist, and hands it to `write`.
QString writeNewFile(const QString& folder, const QString& name, const std::function<void(QFile&)>& write)
{
    for (int number = 1;; ++number) {
        const QString candidate = numbered(name, number);
        QFile file(QDir(folder).filePath(candidate));
        if (file.exists())
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            throw FileError::writing(file.fileName(), file.errorString());
        }
        try {
            write(file);
            if (!file.flush())
                throw FileError::writing(file.fileName(), file.errorString());
        } catch (...) {
            file.remove();
            throw;
        }
        return candidate;
    }
}

} // namespace

MailHeaders readMailHeaders(const QByteArray& message)
{
    QHash<QByteArray, QByteArray> headers;
    QByteArray last;
    for (QByteArray line : message.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !last.isEmpty()) {
            headers[last] += " " + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        last = line.left(colon).trimmed().toLower();
        if (!headers.contains(last))
            headers[last] = line.mid(colon + 1).trimmed();
    }
    MailHeaders mail;
    mail.subject = decodeWords(headers.value("subject"));
    mail.sender = senderName(decodeWords(headers.value("from")));
    mail.recipients = decodeWords(headers.value("to"));
    mail.received = QDateTime::fromString(QString::fromLatin1(headers.value("date")).simplified(), Qt::RFC2822Date);
    return mail;
}

std::optional<QString> bestand_path(Context& ctx, const PartyLog& log, const QString& owner)
{
    const QString kindFolder = QDir(ctx.appl.progdir).filePath("Bestanden/" + log.folder);
    const QString code = owner.trimmed();
    const std::optional<QString> folder =
        code.isEmpty() || !isBareFileName(code) ? std::nullopt : pathInside(kindFolder, code);
    if (!folder) {
        ctx.prompt.warn("Geen geldige map voor de bestanden van " + owner);
        return std::nullopt;
    }
    return CreateDir(*folder);
}

QString storedFileName(QString base, const QDateTime& moment, const QString& extension)
{
    validFileName(base);
    QString suffix = extension;
    validFileName(suffix);
    return base + '_' + moment.toString("yyyyMMdd") + '_' + moment.toString("HHmmss") + suffix;
}

QString storeNewFile(const QString& folder, const QString& name, const QByteArray& data)
{
    return writeNewFile(folder, name, [&](QFile& file) {
        if (file.write(data) != data.size())
            throw FileError::writing(file.fileName(), file.errorString());
    });
}

QString copyNewFile(const QString& folder, const QString& name, const QString& source)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw FileError::reading(source, input.errorString());
    return writeNewFile(folder, name, [&](QFile& file) {
        while (!input.atEnd()) {
            const QByteArray chunk = input.read(1 << 20);
            if (input.error() != QFileDevice::NoError)
                throw FileError::reading(source, input.errorString());
            if (file.write(chunk) != chunk.size())
                throw FileError::writing(file.fileName(), file.errorString());
        }
    });
}

int storeDroppedFiles(Context& ctx, const PartyLog& log, const QString& owner, const QStringList& paths)
{
    const std::optional<QString> folder = bestand_path(ctx, log, owner);
    if (!folder)
        return 0;
    int stored = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        try {
            if (info.suffix().compare("eml", Qt::CaseInsensitive) == 0) {
                QFile mail(path);
                if (!mail.open(QIODevice::ReadOnly))
                    throw FileError::reading(path, mail.errorString());
                if (!storeDroppedMail(ctx, log, owner, mail.readAll()))
                    return stored;
            } else {
                if (!info.isFile())
                    throw FileError::reading(path, "geen bestand");
                const QString extension = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
                const QString name = storedFileName(info.completeBaseName(), ctx.clock.now(), extension);
                const QString file = copyNewFile(*folder, name, path);
                bestand_insert(ctx, log, "L", "F", ctx.clock.now(), info.fileName(), file, owner);
            }
            ++stored;
        } catch (const FileError& error) {
            ctx.prompt.warn(error.message());
            return stored;
        }
    }
    return stored;
}

bool storeDroppedMail(Context& ctx, const PartyLog& log, const QString& owner, const QByteArray& message)
{
    const std::optional<QString> folder = bestand_path(ctx, log, owner);
    if (!folder)
        return false;
    const MailHeaders mail = readMailHeaders(message);
    const QDateTime received = mail.received.isValid() ? mail.received.toLocalTime() : ctx.clock.now();
    try {
        const QString file = storeNewFile(*folder, storedFileName(mail.subject, ctx.clock.now(), ".eml"), message);
        const QString text = mail.subject.trimmed() + " (" + mail.sender + " -> " + mail.recipients + ")";
        bestand_insert(ctx, log, "L", "E", received, text, file, owner);
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message());
        return false;
    }
    return true;
}

void bestand_insert(Context& ctx, const PartyLog& log, const QString& kind, const QString& type,
                    const QDateTime& received, const QString& text, const QString& file, const QString& owner)
{
    if (kind == "A" && &log == &customerLog()) {
        using namespace klant_bestanden;
        ctx.db.insert(db::Row(table)
                          .set(kb_klant, owner)
                          .set(kb_user, ctx.appl.user)
                          .set(kb_datum, received)
                          .set(kb_omschrijving, text)
                          .set(kb_bestand, file));
        return;
    }
    addLogLine(ctx, log, owner,
               {.type = type == "F" ? "D" : type, .date = received.date(), .time = {}, .text = text, .file = file});
}

bool openLogFile(Context& ctx, const PartyLog& log, const QString& owner, const QString& stored)
{
    const std::optional<QString> folder = bestand_path(ctx, log, owner);
    if (!folder)
        return false;
    const QString name = stored.trimmed();
    if (name.isEmpty())
        return FileOpen(ctx, *folder);
    const std::optional<QString> path = isBareFileName(name) ? pathInside(*folder, name) : std::nullopt;
    if (!path) {
        ctx.prompt.warn("Ongeldige bestandsnaam: " + name);
        return false;
    }
    return FileOpen(ctx, *path);
}

} // namespace orbelin
