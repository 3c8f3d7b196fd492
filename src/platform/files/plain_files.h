#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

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
/// listed as plain may have been put back as a link since. Throws FileError for anything else.
QByteArray readPlainFile(const QString& path);

} // namespace orbelin
