#include "platform/report/library.h"

#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/report/layout_file.h"

#include <QDir>

#include <mutex>

namespace orbelin::report {
namespace {

constexpr QLatin1String builtInFolder(":/layouts");
constexpr QLatin1String extension(".json");

QString bareName(const QString& name)
{
    const QString trimmed = name.trimmed();
    const QString bare = trimmed.endsWith(extension, Qt::CaseInsensitive) ? trimmed.chopped(extension.size()) : trimmed;
    if (!isBareFileName(bare))
        throw Error(QString("\"%1\" is geen geldige naam voor een rapport.").arg(name));
    return bare;
}

QByteArray contentOf(const std::optional<QString>& path, const QString& name)
{
    if (!path)
        throw Error(QString("Het rapport %1 werd niet gevonden.").arg(name));
    try {
        return readFile(*path);
    } catch (const FileError& error) {
        throw Error(error.message());
    }
}

void store(const QString& path, const QByteArray& content)
{
    try {
        QDir().mkpath(QFileInfo(path).path());
        replaceFile(path, content);
    } catch (const FileError& error) {
        throw Error(error.message());
    }
}

/// The program's search path is one for all its sessions, as the installation is.
struct SearchPath {
    std::mutex lock;
    QStringList folders;
};

SearchPath& searchPathOfProgram()
{
    static SearchPath path;
    return path;
}

} // namespace

void Library::appendToSearchPath(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return;
    SearchPath& path = searchPathOfProgram();
    const std::lock_guard held(path.lock);
    const QString absolute = QDir(folder).absolutePath();
    if (!path.folders.contains(absolute))
        path.folders << absolute;
}

QStringList Library::searchPath()
{
    SearchPath& path = searchPathOfProgram();
    const std::lock_guard held(path.lock);
    return path.folders;
}

void Library::clearSearchPath()
{
    SearchPath& path = searchPathOfProgram();
    const std::lock_guard held(path.lock);
    path.folders.clear();
}

Layout Library::load(const QString& name, Shelf from) const
{
    return readLayout(bareName(name), [&](const QString& wanted) {
        const std::optional<QString> path = findFile(bareName(wanted) + extension, from);
        QByteArray text = contentOf(path, wanted);
        return LayoutFile(std::move(text), placeOf(*path));
    });
}

Layout Library::loadOnPaper(const QString& name, QSizeF paper) const
{
    return readLayout(
        bareName(name),
        [&](const QString& wanted) {
            const std::optional<QString> path = findFile(bareName(wanted) + extension, Shelf::User);
            QByteArray text = contentOf(path, wanted);
            return LayoutFile(std::move(text), placeOf(*path));
        },
        paper);
}

bool Library::has(const QString& name, Shelf shelf) const
{
    return names(shelf).contains(bareName(name), Qt::CaseInsensitive);
}

QStringList Library::names(Shelf shelf) const
{
    QStringList names;
    QStringList folders{folder(shelf)};
    if (shelf == Shelf::System)
        folders << QString(builtInFolder) << searchPath();
    for (const QString& path : folders) {
        if (path.isEmpty())
            continue;
        for (const QFileInfo& file : QDir(path).entryInfoList({'*' + extension}, QDir::Files)) {
            if (path != builtInFolder && !pathInside(path, file.fileName()))
                continue;
            if (!names.contains(file.completeBaseName(), Qt::CaseInsensitive))
                names << file.completeBaseName();
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

void Library::save(const Layout& layout, Shelf shelf) const
{
    store(writablePath(layout.name, shelf), layoutText(layout));
}

void Library::copyToUser(const QString& name) const
{
    store(writablePath(name, Shelf::User), contentOf(findFile(bareName(name) + extension, Shelf::System), name));
}

std::optional<QString> Library::findFile(const QString& fileName, Shelf from) const
{
    const bool fullPath = QDir::isAbsolutePath(normalPath(fileName));
    for (const QString& path :
         QStringList{folder(from), folder(Shelf::System), QString(builtInFolder)} + searchPath()) {
        if (path.isEmpty())
            continue;
        if (fullPath || path == builtInFolder) {
            if (const auto found = orbelin::findFile(path, fileName))
                return found;
            continue;
        }
        // A name in a dossier's folder, or in a folder of the search path, is read there alone, also when a link
        // would lead elsewhere.
        if (const auto found = pathInside(path, fileName); found && QFileInfo::exists(*found))
            return found;
    }
    return std::nullopt;
}

QString Library::placeOf(const QString& path) const
{
    // A dossier's own file is named with its folder, USER or REPORTS, since the two may hold the same name.
    if (path.startsWith(builtInFolder))
        return QFileInfo(path).fileName();
    if (!m_dossierFolder.isEmpty()) {
        const QString relative = QDir(resolvePath(".", m_dossierFolder)).relativeFilePath(path);
        if (!relative.startsWith(".."))
            return relative;
    }
    return QDir::toNativeSeparators(path);
}

QString Library::folder(Shelf shelf) const
{
    return m_dossierFolder.isEmpty() ? QString()
                                     : resolvePath(shelf == Shelf::User ? "USER" : "REPORTS", m_dossierFolder);
}

QString Library::writablePath(const QString& name, Shelf shelf) const
{
    if (m_dossierFolder.isEmpty())
        throw Error("Er is geen dossier open om het rapport in te bewaren.");
    return resolvePath(bareName(name) + extension, folder(shelf));
}

} // namespace orbelin::report
