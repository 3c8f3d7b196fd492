#pragma once

#include <QString>

#include <stdexcept>

namespace orbelin {

/// A file could not be read or written. The message names the file and the reason, and is fit to show.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}

    static FileError reading(const QString& path, const QString& reason)
    {
        return FileError(QString("Het bestand %1 kan niet gelezen worden: %2").arg(path, reason));
    }

    static FileError writing(const QString& path, const QString& reason)
    {
        return FileError(QString("Het bestand %1 kan niet geschreven worden: %2").arg(path, reason));
    }

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace orbelin
