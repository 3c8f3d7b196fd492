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

namespace orbelin {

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
    const std::optional<QString> path = storedFilePath(*folder, name);
    if (!path) {
        ctx.prompt.warn("Ongeldige bestandsnaam: " + name);
        return false;
    }
    return FileOpen(ctx, *path);
}

} // namespace orbelin
