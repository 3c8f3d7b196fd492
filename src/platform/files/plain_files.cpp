#include "platform/files/plain_files.h"

#include "platform/files/file_error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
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

namespace {

/// `path` opened for reading when it is a regular file: not through a link, and without waiting on a pipe that
/// nobody writes. A negative descriptor for anything else.
int openPlain(const QString& path, struct stat& status)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QByteArray readPlainFile(const QString& path)
{
    struct stat status {};
    const Descriptor source(openPlain(path, status));
    if (source.fd < 0)
        throw FileError::reading(path, "geen gewoon bestand in de map");
    QByteArray content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t read = ::read(source.fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw FileError::reading(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (read == 0)
            return content;
        content.append(buffer, qsizetype(read));
    }
}

bool copyPlainFile(const QString& from, const QString& to)
{
    struct stat status {};
    const Descriptor source(openPlain(from, status));
    if (source.fd < 0)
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
