/*
 * Ties a project's document folder to its log. Storing a file or mail first settles the folder,
 * then hands the content to the shared drop routines, whose note callback writes the log line. The
 * log keeps only a file name, so opening a document builds the path again from the project's
 * folder.
 */
#include "projects/project_documents.h"

#include "core/appl.h"
#include "core/dropped_files.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/project_log.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin {

namespace {

constexpr char mailKind[] = "E";
constexpr char fileKind[] = "F";

QString documentsFolder(Context& ctx)
{
    // The creation flag decides between the two base folders; storing and opening both come
    // through here, so they look in the same place.
    return QDir(ctx.appl.creation ? ctx.appl.exedir : ctx.appl.progdir).filePath("docs");
}

/// A file dropped again in the same second with the same content is not stored twice; its line points to the first.
DropOptions projectDrop(Context& ctx, const QString& project)
{
    // The callback keeps its own copy of the project number but only a reference to the context,
    // which must outlive the returned options.
    return {.same = SameName::ShareIfEqual, .note = [&ctx, project](const DroppedFile& stored) {
                // A mail is logged with its trimmed subject, any other file with its name; both
                // take the date of receipt.
                if (stored.mail)
                    return log_insert(ctx, project, mailKind, stored.received.date(), stored.mail->subject.trimmed(),
                                      stored.file);
                log_insert(ctx, project, fileKind, stored.received.date(), stored.name, stored.file);
            }};
}

} // namespace

std::optional<QString> projectDocumentPath(Context& ctx, const QString& project)
{
    return ownerFolder(ctx, documentsFolder(ctx), project, "Geen geldige map voor de documenten van project ");
}

void log_insert(Context& ctx, const QString& project, const QString& type, QDate date, const QString& description,
                const QString& document)
{
    using namespace project_log;
    // A path is cut to its last part, so "docs/12/plan.pdf" is logged as "plan.pdf"; a line
    // without a document keeps the field blank.
    ctx.db.insert(db::Row(table)
                      .set(pl_project, project)
                      .set(pl_type, type)
                      .set(pl_user, ctx.appl.user)
                      .set(pl_datum, date)
                      .set(pl_oms, description)
                      .set(pl_document, document.isEmpty() ? QString() : QFileInfo(document).fileName()));
}

int storeProjectFiles(Context& ctx, const QString& project, const QStringList& paths)
{
    const std::optional<QString> folder = projectDocumentPath(ctx, project);
    // Without a valid folder nothing is stored or logged, and the count is 0.
    return folder ? storeDroppedFilesIn(ctx, *folder, paths, projectDrop(ctx, project)) : 0;
}

bool storeProjectMail(Context& ctx, const QString& project, const QByteArray& message)
{
    const std::optional<QString> folder = projectDocumentPath(ctx, project);
    return folder && storeDroppedMailIn(ctx, *folder, message, projectDrop(ctx, project));
}

bool document_open(Context& ctx, const QString& project, const QString& name)
{
    const std::optional<QString> folder = projectDocumentPath(ctx, project);
    const std::optional<QString> path = folder ? storedFilePath(*folder, name) : std::nullopt;
    // A missing file or a directory of that name ends here, before the desktop is asked to open
    // anything.
    if (!path || !QFileInfo(*path).isFile())
        return false;
    return FileOpen(ctx, *path);
}

} // namespace orbelin
