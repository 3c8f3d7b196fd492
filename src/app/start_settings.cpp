/*
 * Reads the start-up choices from the settings file in the program folder; when a key is repeated,
 * the last line wins.
 */
#include "app/start_settings.h"

#include "core/settings_file.h"
#include "platform/files/paths.h"
#include "platform/values/letter_case.h"

namespace orbelin {

StartSettings readStartSettings(const QString& programFolder)
{
    StartSettings settings;
    for (const auto& [key, typed] : readSettingsFile(resolvePath("kiv.ini", programFolder))) {
        // In capitals, so that the test for NO below does not depend on how the value was typed.
        const QString value = capitals(typed.trimmed());
        if (key == "dir")
            settings.dir = value;
        else if (key == "user")
            settings.user = value;
        else if (key == "fastlogin")
            settings.fastlogin = true;
        else if (key == "usermenu")
            settings.usermenu = value;
        else if (key.startsWith("repair"))
            settings.repair = !value.startsWith("NO");
    }
    // The mere presence of fastlogin switches it on, whatever its value. A repair key counts as
    // yes unless its value begins with NO.
    return settings;
}

} // namespace orbelin
