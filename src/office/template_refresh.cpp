/*
 * Copies template files from a shared folder into a user's own, passing over those that look
 * unchanged. A new version is first written beside its target under a temporary name, and takes
 * the target's place only once it is complete. The copy is given its source's time, because size
 * and day are what the next run compares.
 */
#include "office/template_refresh.h"

#include "office/document_definition.h"
#include "platform/files/file_in_use.h"
#include "platform/files/plain_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::office {

int refreshTemplates(const QString& shared, const QString& own)
{
    if (shared.trimmed().isEmpty() || own.trimmed().isEmpty())
        return 0;
    const QDir from(shared.trimmed());
    const QDir to(own.trimmed());
    to.mkpath(".");
    int copied = 0;
    // The shared folder's own templates: a link there would bring a file from elsewhere into every user's own.
    for (const QFileInfo& source : plainFilesIn(from, {"*" + templateExtension}, {}, QDir::NoSort)) {
        if (source.fileName().toLower().startsWith("normal.ot"))
            continue;
        const QString target = to.filePath(source.fileName());
        const QFileInfo present(target);
        if (present.exists() && present.size() == source.size() &&
            present.lastModified().date() == source.lastModified().date())
            continue;
        if (isInUse(target))
            continue;
        const QString partial = target + ".part";
        QFile::remove(partial);
        // A copy that fails ends here, before the target is touched, so the user keeps the
        // template he had.
        if (!copyPlainFile(source.absoluteFilePath(), partial))
            continue;
        // Without the source's time the copy would carry the day of copying, and the next run
        // would copy it again.
        QFile copy(partial);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
        copy.close();
        QFile::remove(target);
        if (QFile::rename(partial, target))
            ++copied;
    }
    return copied;
}

} // namespace orbelin::office
