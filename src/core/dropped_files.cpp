/*
 * Stores dropped files and mails in a folder and reports each stored one through the note callback
 * of the options. Mail files take the same path as mails dropped as raw text, so both are named
 * after their subject. Failures travel as FileError up to the public functions, which show them as
 * a warning and give back what was achieved.
 */
#include "core/dropped_files.h"

#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"

#include <QFile>
#include <QFileInfo>

namespace orbelin {

namespace {

/// Throws FileError.
void storeMail(Context& ctx, const QString& folder, const QByteArray& message, const DropOptions& options)
{
    const MailHeaders mail = readMailHeaders(message);
    // One reading of the clock serves both the file name and the time of receipt, which falls back
    // on it when the mail has no valid date.
    const QDateTime now = ctx.clock.now();
    const QString file = storeNewFile(folder, storedFileName(mail.subject, now, ".eml"), message, options.same);
    // Reached only once the file is stored, so a failed store leaves no note.
    options.note({.file = file,
                  .name = {},
                  .received = mail.received.isValid() ? mail.received.toLocalTime() : now,
                  .mail = mail});
}

/// Throws FileError.
void storeFile(Context& ctx, const QString& folder, const QString& path, const DropOptions& options)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw FileError::reading(path, "geen bestand");
    // Compared without regard to case, so "Offer.EML" is read as a mail and its own file name is
    // not used.
    if (info.suffix().compare("eml", Qt::CaseInsensitive) == 0) {
        QFile mail(path);
        if (!mail.open(QIODevice::ReadOnly))
            throw FileError::reading(path, mail.errorString());
        return storeMail(ctx, folder, mail.readAll(), options);
    }
    // Everything before the last point is the name, points included.
    const QString extension = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    const QDateTime now = ctx.clock.now();
    // "offer.v2.pdf" gives the base name "offer.v2" and the extension ".pdf"; a file without a
    // suffix is stored without one.
    const QString file =
        copyNewFile(folder, storedFileName(info.completeBaseName(), now, extension), path, options.same);
    options.note({.file = file, .name = info.fileName(), .received = now, .mail = std::nullopt});
}

} // namespace

std::optional<QString> ownerFolder(Context& ctx, const QString& parent, const QString& code, const QString& refusal)
{
    const QString name = code.trimmed();
    // The tests run in this order, so pathInside only sees a name that is neither blank nor more
    // than a bare file name. The warning shows the code as it was given, blanks included.
    const std::optional<QString> folder =
        name.isEmpty() || !isBareFileName(name) ? std::nullopt : pathInside(parent, name);
    if (!folder) {
        ctx.prompt.warn(refusal + code);
        return std::nullopt;
    }
    try {
        return CreateDir(*folder);
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message());
        return std::nullopt;
    }
}

int storeDroppedFilesIn(Context& ctx, const QString& folder, const QStringList& paths, const DropOptions& options)
{
    int stored = 0;
    for (const QString& path : paths) {
        try {
            storeFile(ctx, folder, path, options);
        } catch (const FileError& error) {
            ctx.prompt.warn(error.message());
            // The first failure ends the run and what was stored stays: of three files with a bad
            // second one, the result is 1 and the third is not tried.
            return stored;
        }
        ++stored;
    }
    return stored;
}

bool storeDroppedMailIn(Context& ctx, const QString& folder, const QByteArray& message, const DropOptions& options)
{
    try {
        storeMail(ctx, folder, message, options);
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message());
        return false;
    }
    return true;
}

} // namespace orbelin
