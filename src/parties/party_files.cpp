/*
 * Keeps the files of customers and suppliers in a folder for each party and registers every stored
 * one. Both ways of dropping first find the folder, then pass the shared storing code a callback
 * that registers what was stored through bestand_insert. Opening goes the other way, from the name
 * in a log line back to a path in the same folder.
 */
#include "parties/party_files.h"

#include "core/appl.h"
#include "core/dropped_files.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/klant_bestanden.h"

#include <QDir>

namespace orbelin {

std::optional<QString> bestand_path(Context& ctx, const PartyLog& log, const QString& owner)
{
    return ownerFolder(ctx, QDir(ctx.appl.progdir).filePath("Bestanden/" + log.folder), owner,
                       "Geen geldige map voor de bestanden van ");
}

namespace {

/// Each file gets a registration of its own, so two drops of one name in the same second keep two files.
DropOptions partyDrop(Context& ctx, const PartyLog& log, const QString& owner)
{
    // The owner is captured by value, the context and the log by reference, so those two must
    // outlive the returned options.
    return {.same = SameName::Number, .note = [&ctx, &log, owner](const DroppedFile& stored) {
                // Without mail headers it is a plain document, listed under its own name. A mail
                // gets a text such as "Subject (sender -> recipients)".
                if (!stored.mail)
                    return bestand_insert(ctx, log, "L", "F", stored.received, stored.name, stored.file, owner);
                const MailHeaders& mail = *stored.mail;
                const QString text = mail.subject.trimmed() + " (" + mail.sender + " -> " + mail.recipients + ")";
                bestand_insert(ctx, log, "L", "E", stored.received, text, stored.file, owner);
            }};
}

} // namespace

int storeDroppedFiles(Context& ctx, const PartyLog& log, const QString& owner, const QStringList& paths)
{
    const std::optional<QString> folder = bestand_path(ctx, log, owner);
    // Without a folder nothing is copied or registered, and the count is 0.
    return folder ? storeDroppedFilesIn(ctx, *folder, paths, partyDrop(ctx, log, owner)) : 0;
}

bool storeDroppedMail(Context& ctx, const PartyLog& log, const QString& owner, const QByteArray& message)
{
    const std::optional<QString> folder = bestand_path(ctx, log, owner);
    // The folder is tested first because it may only be dereferenced when it is there.
    return folder && storeDroppedMailIn(ctx, *folder, message, partyDrop(ctx, log, owner));
}

void bestand_insert(Context& ctx, const PartyLog& log, const QString& kind, const QString& type,
                    const QDateTime& received, const QString& text, const QString& file, const QString& owner)
{
    // The log is recognised by its address, which works because customerLog() returns the same
    // object each time; a copy of it would not match. Kind "A" for a supplier therefore ends up in
    // the log.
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
    // Type "F" is stored as "D", because in the log "F" marks a telephone call. Other types pass
    // unchanged, and only the date of receipt is kept.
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
    // The name comes from a stored line, so it is turned into a path only through this check, and
    // without a result nothing is opened.
    const std::optional<QString> path = storedFilePath(*folder, name);
    if (!path) {
        ctx.prompt.warn("Ongeldige bestandsnaam: " + name);
        return false;
    }
    return FileOpen(ctx, *path);
}

} // namespace orbelin
