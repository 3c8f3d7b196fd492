#pragma once

#include "core/context.h"

#include <QDate>

// A project's documents and follow-up log: files and mails dropped on the log are stored in the project's own folder
// under a name that carries the moment, and a log line that points to each is written at once.

namespace orbelin {

/// The project's folder, `docs/<number>` in the dossier's folder (in the program folder in the development set-up),
/// made when it is missing. Nothing, after telling the user, for a number that would lead out of `docs`.
std::optional<QString> projectDocumentPath(Context& ctx, const QString& project);

/// Appends a line to the project's log, by the user of the session, and stores it at once. `document` may be a path;
/// its file name is kept.
void log_insert(Context& ctx, const QString& project, const QString& type, QDate date, const QString& description,
                const QString& document);

/// Copies the files into the project's folder and logs each, in their order: a file as kind "F" of today with its own
/// name, an .eml file as the mail it holds. A file with the same name and content as one stored in the same second
/// is not stored again; its line points to the stored one. Stops at the first that fails, after telling the user;
/// those before it stay. Returns how many were stored.
int storeProjectFiles(Context& ctx, const QString& project, const QStringList& paths);

/// Stores a mail as an .eml file named by its subject and logs it as kind "E" on the day it was received, with its
/// subject as description.
bool storeProjectMail(Context& ctx, const QString& project, const QByteArray& message);

/// Shows the stored document of that name from the project's folder with the desktop's program; nothing when there is
/// no such file.
bool document_open(Context& ctx, const QString& project, const QString& name);

} // namespace orbelin
