#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QSaveFile>

namespace orbelin {

/// Throws `FileError`.
QByteArray readFile(const QString& path);

/// Replaces the file in one step: a reader, also after a crash, finds the old content or the new. Throws `FileError`.
void writeFile(const QString& path, const QByteArray& content);

/// As `writeFile`, but a link at `path` is replaced by the file rather than written through, for folders that others
/// may write into.
void replaceFile(const QString& path, const QByteArray& content);

/// Puts `finished`, a complete file written beside `path` under a name of its own, in the place of `path` in one
/// step. It takes the mode of the file that it replaces, or that of a file newly made in that folder, so that the
/// other users who read the folder can read it as they read the rest. Throws `FileError`; `finished` is then left.
void publishFile(const QString& finished, const QString& path);

/// A file that is written in pieces and takes the place of the old one at `commit`. Without that nothing changes.
/// Every member throws `FileError`.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);

    void write(QByteArrayView bytes);
    void commit();

    /// For writers that need a device; a write that failed there makes `commit` throw.
    QIODevice& device() { return m_file; }

private:
    [[noreturn]] void fail() const;

    QSaveFile m_file;
};

} // namespace orbelin
