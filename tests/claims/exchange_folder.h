#pragma once

#include "platform/files/whole_file.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace orbelin::claims {

/// The permission bits of a file, as `ls -l` shows them; -1 when it is missing.
inline int fileMode(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 07777);
}

/// Puts a shell script under a program's name, as a site puts a wrapper under the names of the platform's programs.
inline void standIn(const QString& path, const QByteArray& script)
{
    writeFile(path, "#!/bin/sh\n" + script + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace orbelin::claims
