/*
 * Takes locks on byte ranges of a file with Linux open file description locks, which belong to the
 * opened file and not to the process. All public functions end in the last `waitFor`, which opens
 * the file and retries until the deadline. The descriptor carries the lock, so whichever object
 * holds it keeps the lock.
 */
#include "platform/files/file_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace orbelin {

using namespace std::chrono_literals;

std::optional<FileLock> FileLock::tryLock(const QString& path)
{
    return waitFor(path, 0ms, {});
}

std::optional<FileLock> FileLock::tryLock(const QString& path, Options options)
{
    return waitFor(path, 0ms, options);
}

std::optional<FileLock> FileLock::waitFor(const QString& path, std::chrono::milliseconds patience)
{
    return waitFor(path, patience, {});
}

std::optional<FileLock> FileLock::waitFor(const QString& path, std::chrono::milliseconds patience, Options options)
{
    // Closed on exec: a program that we start must not keep the lock alive.
    FileLock lock(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (lock.m_descriptor < 0)
        throw FileError::writing(path, qt_error_string(errno));

    struct flock range = {};
    range.l_type = options.mode == Mode::Shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = options.slot;
    range.l_len = options.length;

    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Tried before the deadline is looked at, so a patience of 0 still gives one attempt.
    while (::fcntl(lock.m_descriptor, F_OFD_SETLK, &range) != 0) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            throw FileError::writing(path, qt_error_string(errno));
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
    return lock;
}

// The source is left with -1, so its destructor closes nothing.
FileLock::FileLock(FileLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    // A lock held here before passes to `other` and lasts until that object ends.
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

FileLock::~FileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace orbelin
