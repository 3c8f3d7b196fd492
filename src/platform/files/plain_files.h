#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <optional>

// Folders that others fill (a platform's received photos, a dossier's photos, shared letters, archive and exchange
// folders) are copied file by file with these, and only what truly lies inside them goes: a symbolic link, a device,
// a pipe or a socket among the files is passed by, so that a link cannot bring in, or send out, a file from elsewhere
// that the user running the copy happens to be able to read.

namespace orbelin {

/// The regular files directly in `folder` (no links, no special files), matching `patterns` when any are given,
/// with `QDir::Hidden` in `extra` also the hidden ones.
QFileInfoList plainFilesIn(const QDir& folder, const QStringList& patterns = {}, QDir::Filters extra = {},
                           QDir::SortFlags sort = QDir::Name);

/// The folders directly in `folder` that are no links, with `QDir::Hidden` in `extra` also the hidden ones.
QFileInfoList plainFoldersIn(const QDir& folder, QDir::Filters extra = {}, QDir::SortFlags sort = QDir::Name);

/// Copies `from` to `to` when `from` is a regular file and no link, checked on the file opened, not on its name;
/// `to` is made anew, never through a link. False, having copied nothing, for anything else, or when `to` exists.
bool copyPlainFile(const QString& from, const QString& to);

/// The content of `path` when it is a regular file and no link, checked on the file opened, not on its name: a file
/// listed as plain may have been put back as a link since. Throws FileError for anything else, and for a file of
/// more than `most` bytes when a bound is given, having read no more than that.
QByteArray readPlainFile(const QString& path, std::optional<qint64> most = std::nullopt);

/// A folder reached from `base` step by step without following a link, and held open: each step is a plain folder of
/// the one before it, checked on the folder opened, so that a link that takes the place of one of them afterwards
/// leads nowhere. `base` itself is taken as it stands.
class PlainFolder {
public:
    /// None when a step is missing, is a link or no folder, or is no bare name.
    static std::optional<PlainFolder> open(const QString& base, const QStringList& steps);
    /// The same, making the steps that are missing.
    static std::optional<PlainFolder> make(const QString& base, const QStringList& steps);
    /// `path` split into its folder, taken as it stands, and its last name, which must be a plain folder.
    static std::optional<PlainFolder> open(const QString& path);
    static std::optional<PlainFolder> make(const QString& path);

    PlainFolder(PlainFolder&& other) noexcept;
    PlainFolder& operator=(PlainFolder&& other) noexcept;
    PlainFolder(const PlainFolder&) = delete;
    PlainFolder& operator=(const PlainFolder&) = delete;
    ~PlainFolder();

    /// A path to the folder that was opened, which keeps naming it while this lives, whatever happens to its name.
    QString path() const;
    /// The path by its names, to show.
    const QString& shown() const { return m_shown; }
    /// A path to a file in it.
    QString filePath(const QString& name) const { return path() + '/' + name; }

private:
    PlainFolder(int descriptor, QString shown) : m_fd(descriptor), m_shown(std::move(shown)) {}
    static std::optional<PlainFolder> reach(const QString& base, const QStringList& steps, bool making);

    int m_fd = -1;
    QString m_shown;
};

} // namespace orbelin
