/*
 * Reads a settings file into pairs in file order, where a repeated key stays as separate lines.
 * One function reports an unreadable file as nothing, the other turns that into an empty list.
 */
#include "core/settings_file.h"

#include "platform/files/cp1252.h"

#include <QStringDecoder>

namespace orbelin {

std::vector<SettingLine> readSettingsFile(const QString& path)
{
    return settingsFileLines(path).value_or(std::vector<SettingLine>());
}

std::optional<std::vector<SettingLine>> settingsFileLines(const QString& path)
{
    constexpr int longestLine = 600;
    // A settings file is a few pages; what lies beyond this is no setting.
    constexpr qint64 largestFile = 1 << 20;

    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(largestFile);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // UTF-8 is tried first because it can fail: accented text in code page 1252 is seldom valid
    // UTF-8.
    if (utf8.hasError())
        text = cp1252::decode(bytes);

    std::vector<SettingLine> settings;
    for (const QString& wholeLine : text.split('\n')) {
        const QString line = wholeLine.left(longestLine);
        // Only the first "=" divides: "Path=a=b" gives "path" and "a=b".
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            settings.push_back({line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed()});
    }
    return settings;
}

} // namespace orbelin
