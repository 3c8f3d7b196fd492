/*
 * Turns path text with either kind of slash and any letter case into paths that match the disk.
 * resolvePath normalises the text and walks it part by part, asking spellingOnDisk how each folder
 * really spells the next part. findFile and pathInside build on its result and add their own
 * refusals, the latter by comparing real locations through realPath.
 */
#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace orbelin {
namespace {

// A link to nowhere does not exist for QFileInfo, yet it occupies its name, so it counts as
// present.
bool isOnDisk(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString join(const QString& folder, const QString& name)
{
    return folder.isEmpty() || folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString spellingOnDisk(const QString& folder, const QString& name)
{
    if (isOnDisk(join(folder, name)))
        return name;
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : QDir(folder).entryList(everything, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

/// Where the path really leads. Empty when it runs through a link to nowhere.
QString realPath(const QString& path)
{
    const QFileInfo info(path);
    // For a link to nowhere canonicalFilePath is empty, and the callers below pass that emptiness
    // on.
    if (isOnDisk(path))
        return info.canonicalFilePath();
    // With just /a on disk, /a/new/x becomes the real path of /a followed by new/x.
    const QString parent = realPath(info.absolutePath());
    return parent.isEmpty() ? parent : join(parent, info.fileName());
}

bool isControl(QChar character)
{
    return character.category() == QChar::Other_Control;
}

} // namespace

QString normalPath(const QString& stored)
{
    return QDir::cleanPath(stored.trimmed().replace('\\', '/'));
}

QString resolvePath(const QString& stored, const QString& base)
{
    const QString path = normalPath(stored);
    QString resolved = path.startsWith('/') ? QString("/") : base;
    for (const QString& part : path.split('/', Qt::SkipEmptyParts))
        resolved = join(resolved, spellingOnDisk(resolved, part));
    return resolved;
}

std::optional<QString> findFile(const QString& folder, const QString& name)
{
    const QString path = resolvePath(name, folder);
    if (name.trimmed().isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

std::optional<QString> pathInside(const QString& folder, const QString& relative)
{
    const QString name = normalPath(relative);
    const bool absolute = name.startsWith('/') || name.indexOf(':') == 1;
    // cleanPath has folded the inner "..", so a climb shows in the first part: a/../../b arrives
    // as ../b.
    const bool climbs = name.section('/', 0, 0) == "..";
    if (folder.isEmpty() || name.isEmpty() || name == "." || absolute || climbs || std::ranges::any_of(name, isControl))
        return std::nullopt;

    const QString path = resolvePath(name, folder);
    const QString root = realPath(QDir::cleanPath(folder));
    // Joining an empty name gives the root a closing slash, so that /data/ab does not pass for
    // something inside /data/a.
    if (root.isEmpty() || !realPath(path).startsWith(join(root, "")))
        return std::nullopt;
    return path;
}

bool isBareFileName(const QString& name)
{
    return name.trimmed() == safeFileName(name);
}

QString safeFileName(const QString& text)
{
    QString name = text.trimmed();
    for (QChar& character : name) {
        if (isControl(character) || QStringView(u"/\\:*?\"<>|").contains(character))
            character = '_';
    }
    return name.isEmpty() || name == "." || name == ".." ? "_" : name;
}

} // namespace orbelin
