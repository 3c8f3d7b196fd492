#pragma once

#include "core/mail_headers.h"
#include "core/stored_files.h"
#include "parties/party_log.h"

#include <QDateTime>

#include <optional>

namespace orbelin {

/// The party's folder under the dossier's "Bestanden", made when missing. Nothing, after telling the user, for a code
/// that would lead out of the folder of its kind, or when the folder cannot be made.
std::optional<QString> bestand_path(Context& ctx, const PartyLog& log, const QString& owner);

/// Copies the dropped files into the party's folder and notes each in the log: a document with its own name as text,
/// or, for an .eml file, an e-mail; each gets a file of its own. Stops at the first that fails, after telling the user;
/// those before it stay. Returns how many were stored.
int storeDroppedFiles(Context& ctx, const PartyLog& log, const QString& owner, const QStringList& paths);

/// Stores an e-mail as an .eml file named by its subject, and notes it in the log as an e-mail of the day it was
/// received, with its subject, sender and addressees as text.
bool storeDroppedMail(Context& ctx, const PartyLog& log, const QString& owner, const QByteArray& message);

/// Registers a file stored for a customer in the list of files (kind "A") or else in the log, as an e-mail ("E") or
/// a document.
void bestand_insert(Context& ctx, const PartyLog& log, const QString& kind, const QString& type,
                    const QDateTime& received, const QString& text, const QString& file, const QString& owner);

/// Shows a log line's stored file with the desktop's program, or the party's folder for a line without one. A name
/// that would lead out of the folder is refused.
bool openLogFile(Context& ctx, const PartyLog& log, const QString& owner, const QString& stored);

} // namespace orbelin
