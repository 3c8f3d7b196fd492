#include "platform/files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

/// The process's file-creation mask, read without changing it: setting it to learn it would, for that moment, let
/// any other thread of the program create its files open to all.
mode_t creationMask(const QString& path)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:")) {
                bool octal = false;
                const uint mask = line.mid(6).trimmed().toUInt(&octal, 8);
                if (octal)
                    return mode_t(mask & 0777);
            }
    }
    // Elsewhere: what a probe file beside the target is given.
    const QByteArray probe = QFile::encodeName(QFileInfo(path).absolutePath() + "/." +
                                               QUuid::createUuid().toString(QUuid::WithoutBraces) + ".mask");
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return 077; // nothing can be learnt: the safe side
    struct stat made {};
    const bool known = ::fstat(fd, &made) == 0;
    ::close(fd);
    ::unlink(probe.constData());
    return known ? mode_t(~made.st_mode & 0666) : mode_t(077);
}

} // namespace

void publishFile(const QString& finished, const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    mode_t mode = 0;
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        // What a plain new file gets: read and write for all, less what the process's mask takes away.
        mode = 0666 & ~creationMask(path);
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
