#pragma once

#include "core/context.h"
#include "dataentry/line_settings.h"

namespace orbelin {

/// The log of customers or of suppliers: dated lines, some of which point to a file in the party's folder.
struct PartyLog {
    const db::Table& table;
    /// Owner and line code; the pair is unique.
    const db::Tag& code;
    const db::TextField& owner;
    const db::TextField& det;
    const db::TextField& type;
    const db::DateField& datum;
    const db::TextField& uur;
    const db::TextField& user;
    const db::TextField& oms;
    const db::TextField& bestand;
    /// The folder, under the dossier's "Bestanden", that holds a folder for each party.
    QString folder;
};

const PartyLog& customerLog();
const PartyLog& supplierLog();

/// A log line to be stored at once.
struct LogEntry {
    QString type;
    QDate date;
    /// "HH:MM:SS", or empty for a stored file.
    QString time;
    QString text;
    /// The stored file's name in the party's folder.
    QString file;
};

/// Stores the line under the next free code of the owner, in its own transaction or the caller's, and returns the
/// code. When another user takes that code meanwhile, the line takes the one after it.
QString addLogLine(Context& ctx, const PartyLog& log, const QString& owner, const LogEntry& entry);

/// The login name of the session's user, with which log lines are signed.
QString loginName(Context& ctx);

/// How the log tab holds its lines: typed lines are stored with their party, only the fields changed, and the last one
/// goes when it has no text. A new line is a telephone call of now, by this user.
LineSettings logLines(const PartyLog& log, std::function<db::Key()> owner);
LineHooks logLineHooks(Context& ctx, const PartyLog& log, std::function<QString()> owner);

/// A line of now with that text, of kind "I" when none is given.
LogEntry noteOfNow(Context& ctx, const QString& text, const QString& type);

/// Adds a line for a customer, of kind "I" when none is given, by this user, now. One of the named procedures that the
/// program offers; nothing in the program calls it now.
void KlantLog_Add(Context& ctx, const QString& customer, const QString& text, const QString& type = {});

} // namespace orbelin
