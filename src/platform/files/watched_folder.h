#pragma once

#include <QString>

#include <functional>

// Files handed to a program that watches a folder and takes in what appears there: each appears whole, under its
// final name, or not at all.

namespace orbelin {

/// Lets `write` make the file for `target` under a hidden name of its own, beside the folder of `target` so that a
/// watcher on that folder never sees it half written; where the folder is a disk of its own (a share mounted there),
/// which a rename cannot reach from beside, the name stands inside it and ends in ".part". The file is made as any new
/// file of the user, so that a program that runs as another user can read it. Gives the name written, or empty when
/// `write` failed or no such file could be made; nothing is left behind then.
QString writeBeside(const QString& target, const std::function<bool(const QString& path)>& write);

/// Gives the file written by `writeBeside` its name in one step, over a file of that name; removes it when that fails.
bool moveIntoPlace(const QString& written, const QString& target);

} // namespace orbelin
