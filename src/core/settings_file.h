#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

struct SettingLine {
    QString key; ///< In lower case.
    QString value;
};

/// The "key=value" lines of a settings file such as `kiv.ini`, trimmed and in their order. Other lines are passed by,
/// and a file that is missing or unreadable has none. It may be in UTF-8 or in code page 1252.
std::vector<SettingLine> readSettingsFile(const QString& path);
/// The same, or nothing when the file is missing or cannot be read.
std::optional<std::vector<SettingLine>> settingsFileLines(const QString& path);

} // namespace orbelin
