#include "platform/files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orbelin {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError::reading(path, file.errorString());
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw FileError::reading(path, file.errorString());
    return content;
}

void writeFile(const QString& path, const QByteArray& content)
{
    AtomicFile file(path);
    file.write(content);
    file.commit();
}

void replaceFile(const QString& path, const QByteArray& content)
{
    // The new file is made under a name of its own beside the old one, then renamed over it: a rename takes the place
    // of a link itself, where opening the link's name would write into the file that it points at.
    const QString fresh =
        QFileInfo(path).absolutePath() + "/." + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".part";
    writeFile(fresh, content);
    if (const QFileInfo old(path); old.exists() && !old.isSymLink())
        QFile::setPermissions(fresh, old.permissions());
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(fresh);
        throw FileError::writing(path, reason);
    }
}

void publishFile(const QString& finished, const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    mode_t mode = 0;
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        // What a plain new file gets: read and write for all, less what the process's mask takes away.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::chmod(QFile::encodeName(finished).constData(), mode) != 0 ||
        std::rename(QFile::encodeName(finished).constData(), target.constData()) != 0)
        throw FileError::writing(path, QString::fromLocal8Bit(std::strerror(errno)));
}

AtomicFile::AtomicFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void AtomicFile::write(QByteArrayView bytes)
{
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        fail();
}

void AtomicFile::commit()
{
    // QSaveFile does not notice when its last buffered bytes fail to reach a full disk.
    if (!m_file.flush() || !m_file.commit())
        fail();
}

void AtomicFile::fail() const
{
    throw FileError::writing(m_file.fileName(), m_file.errorString());
}

} // namespace orbelin
