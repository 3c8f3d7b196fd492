#include "platform/files/file_in_use.h"

#include "platform/files/paths.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>

namespace orbelin {
namespace {

bool isLocked(int descriptor)
{
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    return fcntl(descriptor, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
}

/// A write lease is granted only to the sole user of a file, and ends when the file is closed.
bool isOpenElsewhere(int descriptor)
{
    // Whoever opens the file during the lease raises a signal here; the default one would end the program.
    if (fcntl(descriptor, F_SETSIG, SIGURG) != 0)
        return false;
    return fcntl(descriptor, F_SETLEASE, F_WRLCK) != 0 && errno == EAGAIN;
}

} // namespace

bool isInUse(const QString& path)
{
    QFile file(resolvePath(path));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return file.exists();
    return isLocked(file.handle()) || isOpenElsewhere(file.handle());
}

} // namespace orbelin
