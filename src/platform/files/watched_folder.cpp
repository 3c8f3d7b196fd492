#include "platform/files/watched_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUuid>

#include <cstdio>

namespace orbelin {

QString writeBeside(const QString& target, const std::function<bool(const QString& path)>& write)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    QString beside = QFileInfo(folder).absolutePath();
    if (QStorageInfo(folder).rootPath() != QStorageInfo(beside).rootPath() || !QFileInfo(beside).isWritable())
        beside = folder;
    // Made with the user's file mask; a temporary file would be readable by its writer alone.
    const QString stem = beside + "/." + info.fileName() + '.';
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString written = stem + QUuid::createUuid().toString(QUuid::Id128).left(12) + ".part";
        QFile file(written);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(written))
                continue;
            return {};
        }
        file.close();
        if (write(written))
            return written;
        QFile::remove(written);
        return {};
    }
    return {};
}

bool moveIntoPlace(const QString& written, const QString& target)
{
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(written);
    return false;
}

} // namespace orbelin
