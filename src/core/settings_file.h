#pragma once

#include <QString>

#include <vector>

namespace orbelin {

struct SettingLine {
    QString key; ///< In lower case.
    QString value;
};

/// The "key=value" lines of a settings file such as `kiv.ini`, trimmed and in their order. Other lines are passed by,
/// and a file that is missing or unreadable has none. It may be in UTF-8 or in code page 1252.
std::vector<SettingLine> readSettingsFile(const QString& path);

} // namespace orbelin
