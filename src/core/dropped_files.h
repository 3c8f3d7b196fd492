#pragma once

#include "core/mail_headers.h"
#include "core/stored_files.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

// Files and mails dropped on a log: each is stored in the owner's folder under a name that carries the moment, and
// noted at once in the log that the caller keeps.

namespace orbelin {

/// The folder `code` inside `parent`, made when missing. Nothing, after telling the user `refusal` with the code, for
/// a code that would lead out of `parent`; nothing, after telling why, when the folder cannot be made.
std::optional<QString> ownerFolder(Context& ctx, const QString& parent, const QString& code, const QString& refusal);

/// One file or mail as it was stored.
struct DroppedFile {
    QString file;       ///< its name in the folder
    QString name;       ///< a file's own name with its extension; empty for a mail
    QDateTime received; ///< when a mail was received (the moment of storing when it does not say), else that moment
    std::optional<MailHeaders> mail;
};

struct DropOptions {
    SameName same = SameName::Number;
    /// Notes the stored file in the log.
    std::function<void(const DroppedFile&)> note;
};

/// Copies the files into the folder in their order, an .eml file as the mail it holds, and notes each. Stops at the
/// first that fails, after telling the user; those before it stay. Returns how many were stored.
int storeDroppedFilesIn(Context& ctx, const QString& folder, const QStringList& paths, const DropOptions& options);

/// Stores a mail as an .eml file named by its subject and notes it; false after telling the user why not.
bool storeDroppedMailIn(Context& ctx, const QString& folder, const QByteArray& message, const DropOptions& options);

} // namespace orbelin
