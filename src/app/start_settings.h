#pragma once

#include <QString>

namespace orbelin {

/// What the first reading of `kiv.ini` in the program folder gives, before anything else is made.
struct StartSettings {
    QString dir;            ///< DIR: another program folder
    QString user;           ///< USER: the login name proposed
    bool fastlogin = false; ///< FASTLOGIN, whatever its value
    QString usermenu;       ///< USERMENU
    bool repair = true;     ///< REPAIR: off for a value that begins with "NO"
};

/// Keys and values are taken in capitals; a missing file gives the defaults.
StartSettings readStartSettings(const QString& programFolder);

} // namespace orbelin
