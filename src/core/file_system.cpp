/*
 * Copies, empties and removes folders, and makes names for files. Paths go through resolvePath
 * before the disk is touched, and the procedures on whole folders refuse an empty one first. The
 * copying functions report trouble by throwing FileError, whereas the removing ones return false
 * and carry on with the remaining entries. Links get separate treatment throughout, because Qt's
 * isDir() looks through a link at what it points to.
 */
#include "core/file_system.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/system/desktop.h"

#include <QRandomGenerator>

namespace orbelin {

namespace {

// Hidden and system entries are named explicitly, as Qt otherwise leaves them out and a folder
// would seem emptied while they stay. Without NoDotAndDotDot the recursion would climb into the
// parent.
constexpr QDir::Filters everyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

void copyFile(const QString& source, const QString& target)
{
    constexpr qint64 blockSize = 1 << 20;

    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        throw FileError::reading(source, from.errorString());
    AtomicFile to(target);
    while (!from.atEnd()) {
        const QByteArray block = from.read(blockSize);
        // An empty block before the end is a failed read; without this test the loop would not
        // end.
        if (block.isEmpty())
            throw FileError::reading(source, from.errorString());
        to.write(block);
    }
    to.commit();
}

void copyTree(const QString& source, const QString& target)
{
    CreateDir(target);
    for (const QFileInfo& entry : QDir(source).entryInfoList(everyEntry | QDir::NoSymLinks)) {
        const QString copy = target + '/' + entry.fileName();
        // A link in the target's place is taken away first, so that the copy lands in this folder
        // and not where the link points.
        if (QFileInfo(copy).isSymLink())
            QFile::remove(copy);
        if (entry.isDir())
            copyTree(entry.filePath(), copy);
        else if (entry.isFile())
            copyFile(entry.filePath(), copy);
    }
}

bool removeEntry(const QFileInfo& entry)
{
    // A link to a folder also counts as isDir(), hence the second test: only the link itself goes.
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.filePath()).removeRecursively();
    return QFile::remove(entry.filePath());
}

} // namespace

void XCopy(const QString& source, const QString& target)
{
    if (normalPath(source).isEmpty() || normalPath(target).isEmpty())
        throw FileError("Een map zonder naam kan niet gekopieerd worden");
    const QFileInfo from(resolvePath(source));
    if (!from.isDir())
        return;
    // The target is made before the comparison, since a canonical path is empty for a folder that
    // does not exist.
    const QFileInfo to(resolvePath(CreateDir(target)));
    // The added slashes keep /a/bc from passing for a part of /a/b, and make a folder equal to
    // itself, so copying onto the source is refused too.
    if ((to.canonicalFilePath() + '/').startsWith(from.canonicalFilePath() + '/'))
        throw FileError::writing(target, "een map kan niet in zichzelf gekopieerd worden");
    copyTree(from.filePath(), to.filePath());
}

bool XDel(const QString& folder, bool contentsOnly)
{
    if (normalPath(folder).isEmpty())
        return false;
    const QFileInfo info(resolvePath(folder));
    if (info.isSymLink())
        return !contentsOnly && removeEntry(info);
    // A folder that is already gone counts as removed; an ordinary file of that name gives false
    // and stays.
    if (!info.isDir())
        return !info.exists();
    if (QDir(info.canonicalFilePath()).isRoot())
        return false;
    if (!contentsOnly)
        return removeEntry(info);

    // Removal goes on after a failure, so as much as possible is gone even when the result is
    // false.
    bool allGone = true;
    for (const QFileInfo& entry : QDir(info.filePath()).entryInfoList(everyEntry))
        allGone &= removeEntry(entry);
    return allGone;
}

bool EmptyDir(const QString& folder, bool deleteFiles)
{
    if (normalPath(folder).isEmpty())
        return false;
    bool empty = true;
    // Without `deleteFiles` the && stops before removeEntry, so a single file gives false and
    // nothing is deleted. Subfolders do not count.
    for (const QFileInfo& file : QDir(resolvePath(folder)).entryInfoList(QDir::Files))
        empty &= deleteFiles && removeEntry(file);
    return empty;
}

QString CreateDir(const QString& folder)
{
    if (normalPath(folder).isEmpty() || !QDir().mkpath(resolvePath(folder)))
        throw FileError(QString("De map %1 kan niet aangemaakt worden").arg(folder));
    return folder;
}

bool FileOpen(Context& ctx, const QString& path)
{
    // A relative path is taken from the dossier's folder.
    const OpenResult result = openDocument(resolvePath(path, ctx.appl.progdir));
    if (result != OpenResult::Opened)
        ctx.prompt.warn(openFailureText(result, path));
    return result == OpenResult::Opened;
}

bool validFileName(QString& name)
{
    const qsizetype length = name.size();
    // The name is changed in place: "a:b.txt" becomes "ab.txt" and gives false. A name of spaces
    // only loses nothing, yet is refused.
    name.removeIf([](QChar letter) {
        return letter.category() == QChar::Other_Control || QStringView(u":\\/?*<>|\"").contains(letter);
    });
    return name.size() == length && !name.trimmed().isEmpty();
}

QString UniqueFileName(const QString& prefix)
{
    QString name = (prefix.isEmpty() ? "tmp" : prefix) + '_' + randomCode(8);
    // The verdict is not needed here, only the cleaning: the prefix "a/b" ends up as "ab_" and the
    // code.
    validFileName(name);
    return name;
}

QString randomCode(int length)
{
    const QStringView alphabet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString code;
    // bounded() stays below the alphabet's size, so the index is valid; a length of 0 or less
    // gives an empty text.
    while (code.size() < length)
        code += alphabet[QRandomGenerator::global()->bounded(alphabet.size())];
    return code;
}

} // namespace orbelin
