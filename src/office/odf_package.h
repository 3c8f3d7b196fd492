#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QString>
#include <vector>

/// The zip container of an ODF document: its entries by name, in their order, with "mimetype" first and stored
/// uncompressed when written, as readers of the format expect.
namespace orbelin::office {

struct OdfEntry {
    QString name;
    QByteArray bytes;
};

class OdfPackage {
public:
    /// Throws FileError for what is no zip, an entry that is not a plain file or a path that leaves the package, and
    /// a package larger than a letter can sensibly be.
    static OdfPackage read(const QByteArray& zip, const QString& path = {});
    static OdfPackage load(const QString& path);

    QByteArray write() const;
    /// Replaces the file in one step.
    void save(const QString& path) const;

    bool has(const QString& name) const;
    /// Empty when there is no such entry.
    QByteArray entry(const QString& name) const;
    void setEntry(const QString& name, const QByteArray& bytes);
    /// Leaves out the entries whose name is `name` or begins with it and a "/".
    void remove(const QString& name);
    const std::vector<OdfEntry>& entries() const { return m_entries; }

private:
    std::vector<OdfEntry> m_entries;
};

/// The most that a package may hold, unpacked.
inline constexpr qint64 largestPackage = 64 * 1024 * 1024;

} // namespace orbelin::office
