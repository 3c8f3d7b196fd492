#pragma once

#include "platform/files/file_error.h"

#include <chrono>
#include <optional>

namespace orbelin {

/// A lock on a file that excludes other processes and other `FileLock`s of this process alike. It ends with the
/// object or with its process, however that dies. The file is created when missing, and never removed.
class FileLock {
public:
    enum class Mode { Exclusive, Shared };

    struct Options {
        Mode mode = Mode::Exclusive;
        /// One file holds any number of independent locks; the slot (not negative) chooses one.
        qint64 slot = 0;
        /// The bytes from the slot on that the lock covers; 0 for all of them, however far the file grows.
        qint64 length = 1;
    };

    /// Nothing when another holds the lock. Throws `FileError` when the file cannot be opened or locked at all.
    static std::optional<FileLock> tryLock(const QString& path);
    static std::optional<FileLock> tryLock(const QString& path, Options options);

    /// As `tryLock`, but waits for the holder for at most `patience`.
    static std::optional<FileLock> waitFor(const QString& path, std::chrono::milliseconds patience);
    static std::optional<FileLock> waitFor(const QString& path, std::chrono::milliseconds patience, Options options);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;
};

} // namespace orbelin
