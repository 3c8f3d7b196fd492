/*
 * Uses file locks to tell who is running: an id file whose lock can be taken has no living owner.
 * Maintenance takes the status file first and the dossier second, and gets both or neither. A
 * session writes and locks its own id file, the session list probes those files, and orders travel
 * through a message file whose name is derived from the id file's.
 */
#include "core/session_files.h"

#include "core/file_system.h"
#include "platform/files/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace orbelin::sessions {

namespace {

constexpr char statusText[] = "* KIV LOGIN STATUS *";

std::optional<FileLock> lockFile(const QString& path, FileLock::Mode mode)
{
    // A lock held by another and a file that cannot be locked both give nothing; callers cannot
    // tell them apart.
    try {
        return FileLock::tryLock(path, {.mode = mode});
    } catch (const FileError&) {
        return std::nullopt;
    }
}

QStringList dossierFolders(const QString& programFolder)
{
    QStringList folders;
    const auto entries = QDir(programFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(".DOS", Qt::CaseInsensitive))
            folders << entry.filePath();
    }
    return folders;
}

} // namespace

QString statusFile(const QString& programFolder)
{
    const QString path = programFolder + "/kivlogin.ini";
    // Written only when missing, because opening for writing would empty an existing file.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(statusText);
    }
    return path;
}

QString dossierLock(const QString& dossierFolder)
{
    return dossierFolder + "/.sessions";
}

std::optional<FileLock> openStatusFile(const QString& programFolder, FileLock::Mode mode)
{
    return lockFile(statusFile(programFolder), mode);
}

std::optional<FileLock> openDossier(const QString& dossierFolder, FileLock::Mode mode)
{
    return lockFile(dossierLock(dossierFolder), mode);
}

std::optional<Alone> holdAlone(const QString& programFolder, const QString& dossierFolder)
{
    // If the dossier lock fails below, returning drops this one again, so a failed attempt keeps
    // nothing held.
    std::optional<FileLock> status = openStatusFile(programFolder, FileLock::Mode::Exclusive);
    if (!status)
        return std::nullopt;
    // Without a dossier a stand-by file in the program folder is locked, so that Alone has two
    // locks in either case.
    const QString dossier = dossierFolder.isEmpty() ? programFolder + "/.no-dossier" : dossierLock(dossierFolder);
    std::optional<FileLock> held = lockFile(dossier, FileLock::Mode::Exclusive);
    if (!held)
        return std::nullopt;
    return Alone{std::move(*status), std::move(*held)};
}

bool isFree(const QString& programFolder, const QString& dossierFolder)
{
    // The locks are gone when this returns, so the answer holds for that moment only. Work that
    // needs exclusion must keep the result of holdAlone.
    return holdAlone(programFolder, dossierFolder).has_value();
}

UserIdFile::UserIdFile(const QString& dossierFolder, const QString& line)
{
    const QString folder = CreateDir(dossierFolder + "/Id");
    m_path = folder + "/" + UniqueFileName("user") + ".Id";
    writeFile(m_path, line.toUtf8());
    m_lock = FileLock::tryLock(m_path);
}

UserIdFile::~UserIdFile()
{
    // An object that was moved into another has lost its path and must not delete the file that
    // the other now holds.
    if (m_path.isEmpty() || !m_lock)
        return;
    // Released before the removal, since some platforms refuse to delete a file that is still
    // open.
    m_lock.reset();
    QFile::remove(m_path);
    QFile::remove(messageFile());
}

QString UserIdFile::name() const
{
    return QFileInfo(m_path).fileName();
}

QString UserIdFile::messageFile() const
{
    return messageFileOf(m_path);
}

QString userIdLine(const QString& workstation, const QDateTime& now, const QString& program)
{
    return "USER ID  - " + workstation + " - " + now.toString("dd/MM/yyyy HH:mm:ss") + " - " + program;
}

std::vector<Session> runningSessions(const QString& programFolder)
{
    std::vector<Session> found;
    for (const QString& dossier : dossierFolders(programFolder)) {
        const QDir folder(dossier + "/Id");
        for (const QFileInfo& file : folder.entryInfoList({"*.Id"}, QDir::Files, QDir::Name)) {
            // Getting the lock proves that the owner has ended. The lock is a temporary that ends
            // with the condition, so it is released before the file is removed.
            if (lockFile(file.filePath(), FileLock::Mode::Exclusive)) {
                QFile::remove(file.filePath());
                QFile::remove(messageFileOf(file.filePath()));
                continue;
            }
            QFile text(file.filePath());
            if (text.open(QIODevice::ReadOnly))
                found.push_back({QString::fromUtf8(text.readAll()), file.filePath()});
        }
    }
    return found;
}

QString messageFileOf(const QString& idFile)
{
    QString path = idFile;
    // "user_1.Id" gives "user_1.msg"; a path without that ending just gets ".msg" added.
    if (path.endsWith(".Id", Qt::CaseInsensitive))
        path.chop(3);
    return path + ".msg";
}

void send(const QString& idFile, const Order& order)
{
    const QString content = order.kind == Order::Kind::Close ? "*Q" : "*M" + order.text;
    writeFile(messageFileOf(idFile), content.toUtf8());
}

std::optional<Order> receive(const QString& messageFile)
{
    QFile file(messageFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString content = QString::fromUtf8(file.readAll());
    file.close();
    // Deleted before the content is judged, so that an order is taken once and an unknown one does
    // not come back.
    QFile::remove(messageFile);
    if (content.startsWith("*Q"))
        return Order{Order::Kind::Close, {}};
    // "*MHello" gives the text "Hello".
    if (content.startsWith("*M"))
        return Order{Order::Kind::Message, content.mid(2)};
    return std::nullopt;
}

} // namespace orbelin::sessions
