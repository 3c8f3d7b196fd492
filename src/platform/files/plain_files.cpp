/*
 * Lists, reads and copies regular files, and opens folders, without following a link at the names
 * it checks. Files go through openPlain, which judges the opened descriptor, so that a name
 * swapped after a listing cannot change the answer. PlainFolder walks from a base folder one step
 * at a time, each step opened relative to the descriptor of the one before, and keeps the last
 * descriptor for as long as it lives.
 */
#include "platform/files/plain_files.h"

#include "platform/files/file_error.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    // A copy would close the same descriptor number twice, the second time perhaps one that has
    // since been given to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        // write may take fewer bytes than offered, so the loop moves on by what was taken. An
        // interrupted call is simply repeated.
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
    // isFile is also true for a link that leads to a file, hence the separate test for links.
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
    // The status comes from the descriptor and not from the path, so it describes the very file
    // that will be read.
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QByteArray readPlainFile(const QString& path, std::optional<qint64> most)
{
    struct stat status {};
    const Descriptor source(openPlain(path, status));
    if (source.fd < 0)
        throw FileError::reading(path, "geen gewoon bestand in de map");
    // This dereferences the bound, so it may be called only where `most` is known to be set.
    const auto tooLong = [&] { return FileError::reading(path, QString("groter dan %1 bytes").arg(*most)); };
    // Refuses early by the size at opening; the loop below checks again by what it really reads.
    if (most && status.st_size > *most)
        throw tooLong();
    QByteArray content;
    char buffer[1 << 16];
    for (;;) {
        // The file may grow while it is read: never more than one byte past the bound.
        const size_t wanted =
            most ? size_t(std::min<qint64>(qint64(sizeof buffer), *most + 1 - content.size())) : sizeof buffer;
        // With a bound of 10, up to 11 bytes are asked for: a file of 10 gives 10 and then end of
        // file, while an eleventh byte proves it too long.
        const ssize_t read = ::read(source.fd, buffer, wanted);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw FileError::reading(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (read == 0)
            return content;
        content.append(buffer, qsizetype(read));
        if (most && content.size() > *most)
            throw tooLong();
    }
}

bool copyPlainFile(const QString& from, const QString& to)
{
    struct stat status {};
    const Descriptor source(openPlain(from, status));
    if (source.fd < 0)
        return false;
    // The new file gets the permission bits of the source, less the umask; setuid, setgid and
    // sticky bits are masked off.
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
        // Breaking out leads to the unlink below, which is reached only after O_EXCL has let this
        // call create the target. A half-written copy is thus removed, and a target that already
        // existed is left alone.
        if (read <= 0 || !writeAll(copy.fd, buffer, read))
            break;
    }
    ::unlink(target.constData());
    return false;
}

// At any moment one folder is held: the next is opened from it before it is closed, and every
// early return leaves nothing open.
std::optional<PlainFolder> PlainFolder::reach(const QString& base, const QStringList& steps, bool making)
{
    int fd =
        ::open(QFile::encodeName(base.isEmpty() ? QString(".") : base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString shown = base;
    for (const QString& step : steps) {
        if (fd < 0)
            return std::nullopt;
        // Each step must be one name: a slash would let the system walk several parts in one call,
        // with O_NOFOLLOW guarding just the last, and ".." would climb out.
        if (step.isEmpty() || step == "." || step == ".." || step.contains('/')) {
            ::close(fd);
            return std::nullopt;
        }
        const QByteArray name = QFile::encodeName(step);
        if (making)
            (void)::mkdirat(fd, name.constData(), 0777); // an existing one is opened as any other
        // A link at this name is refused by O_NOFOLLOW, a file by O_DIRECTORY.
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        shown += (shown.isEmpty() || shown.endsWith('/') ? "" : "/") + step;
    }
    // The loop tests the descriptor at the start of a step, so a failure in the last step, or of
    // the base when there are no steps, shows up here.
    if (fd < 0)
        return std::nullopt;
    return PlainFolder(fd, shown);
}

std::optional<PlainFolder> PlainFolder::open(const QString& base, const QStringList& steps)
{
    return reach(base, steps, false);
}

std::optional<PlainFolder> PlainFolder::make(const QString& base, const QStringList& steps)
{
    // The folders of `base` are the caller's to trust; they are made when missing.
    QDir().mkpath(base);
    return reach(base, steps, true);
}

namespace {

// Cuts the last name off `path` and returns it: /a/b/ leaves /a and gives b. For "/" the name is
// empty, which reach refuses.
QStringList lastStepOf(QString& path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const QFileInfo info(path);
    path = info.path();
    return {info.fileName()};
}

} // namespace

std::optional<PlainFolder> PlainFolder::open(const QString& path)
{
    QString base = path;
    const QStringList steps = lastStepOf(base);
    return reach(base, steps, false);
}

std::optional<PlainFolder> PlainFolder::make(const QString& path)
{
    QString base = path;
    const QStringList steps = lastStepOf(base);
    return make(base, steps);
}

// The -1 left in `other` tells its destructor that there is nothing to close.
PlainFolder::PlainFolder(PlainFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_shown(std::move(other.m_shown))
{
}

PlainFolder& PlainFolder::operator=(PlainFolder&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_shown = std::move(other.m_shown);
    }
    return *this;
}

PlainFolder::~PlainFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString PlainFolder::path() const
{
    // The link in /proc belongs to this process and this descriptor, so the text is of no use to
    // another process or once this object is gone.
    return QString("/proc/self/fd/%1").arg(m_fd);
}

} // namespace orbelin
