#include "projects/project_documents.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "core/mail_headers.h"
#include "core/prompt.h"
#include "core/stored_files.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "schema/project_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin {

namespace {

constexpr char mailKind[] = "E";
constexpr char fileKind[] = "F";

QString documentsFolder(Context& ctx)
{
    return QDir(ctx.appl.creation ? ctx.appl.exedir : ctx.appl.progdir).filePath("docs");
}

/// Stores the mail in the folder and logs it; throws FileError.
void storeMail(Context& ctx, const QString& project, const QString& folder, const QByteArray& message)
{
    const MailHeaders mail = readMailHeaders(message);
    const QDate received = mail.received.isValid() ? mail.received.toLocalTime().date() : ctx.clock.today();
    const QString subject = mail.subject.trimmed();
    const QString file =
        storeNewFile(folder, storedFileName(subject, ctx.clock.now(), ".eml"), message, SameName::ShareIfEqual);
    log_insert(ctx, project, mailKind, received, subject, file);
}

} // namespace

std::optional<QString> projectDocumentPath(Context& ctx, const QString& project)
{
    const QString number = project.trimmed();
    const std::optional<QString> folder =
        number.isEmpty() || !isBareFileName(number) ? std::nullopt : pathInside(documentsFolder(ctx), number);
    if (!folder) {
        ctx.prompt.warn("Geen geldige map voor de documenten van project " + project);
        return std::nullopt;
    }
    try {
        return CreateDir(*folder);
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message());
        return std::nullopt;
    }
}

void log_insert(Context& ctx, const QString& project, const QString& type, QDate date, const QString& description,
                const QString& document)
{
    using namespace project_log;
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
    if (!folder)
        return 0;
    int stored = 0;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        try {
            if (!info.isFile())
                throw FileError::reading(path, "geen bestand");
            if (info.suffix().compare("eml", Qt::CaseInsensitive) == 0) {
                QFile mail(path);
                if (!mail.open(QIODevice::ReadOnly))
                    throw FileError::reading(path, mail.errorString());
                storeMail(ctx, project, *folder, mail.readAll());
            } else {
                // Everything before the last point is the name, points included.
                const QString extension = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
                const QString name = storedFileName(info.completeBaseName(), ctx.clock.now(), extension);
                const QString file = copyNewFile(*folder, name, path, SameName::ShareIfEqual);
                log_insert(ctx, project, fileKind, ctx.clock.today(), info.fileName(), file);
            }
            ++stored;
        } catch (const FileError& error) {
            ctx.prompt.warn(error.message());
            return stored;
        }
    }
    return stored;
}

bool storeProjectMail(Context& ctx, const QString& project, const QByteArray& message)
{
    const std::optional<QString> folder = projectDocumentPath(ctx, project);
    if (!folder)
        return false;
    try {
        storeMail(ctx, project, *folder, message);
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message());
        return false;
    }
    return true;
}

bool document_open(Context& ctx, const QString& project, const QString& name)
{
    const std::optional<QString> folder = projectDocumentPath(ctx, project);
    const std::optional<QString> path = folder ? storedFilePath(*folder, name) : std::nullopt;
    if (!path || !QFileInfo(*path).isFile())
        return false;
    return FileOpen(ctx, *path);
}

} // namespace orbelin
