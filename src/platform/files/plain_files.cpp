#include "platform/files/plain_files.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbelin {

namespace {

/// A file descriptor that closes itself.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

QFileInfoList plainFilesIn(const QDir& folder, const QStringList& patterns, QDir::Filters extra, QDir::SortFlags sort)
{
    // Without QDir::System, devices, pipes and sockets stay out.
    QFileInfoList files = folder.entryInfoList(patterns, QDir::Files | QDir::NoSymLinks | (extra & QDir::Hidden), sort);
    files.removeIf([](const QFileInfo& file) { return file.isSymLink() || !file.isFile(); });
    return files;
}

QFileInfoList plainFoldersIn(const QDir& folder, QDir::Filters extra, QDir::SortFlags sort)
{
    QFileInfoList folders =
        folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | (extra & QDir::Hidden), sort);
    folders.removeIf([](const QFileInfo& entry) { return entry.isSymLink(); });
    return folders;
}

bool copyPlainFile(const QString& from, const QString& to)
{
    // Not through a link, and without waiting on a pipe that nobody writes.
    const Descriptor source(
        ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const QByteArray target = QFile::encodeName(to);
    // O_EXCL also refuses a link that stands at the target's name.
    const Descriptor copy(
        ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, status.st_mode & 0777));
    if (copy.fd < 0)
        return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t read = ::read(source.fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read == 0)
            return true;
        if (read <= 0 || !writeAll(copy.fd, buffer, read))
            break;
    }
    ::unlink(target.constData());
    return false;
}

} // namespace orbelin
