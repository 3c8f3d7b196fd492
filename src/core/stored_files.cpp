#include "core/stored_files.h"

#include "core/file_system.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace orbelin {

namespace {

constexpr qint64 chunkSize = 1 << 20;
/// Leaves room for the number of a copy ("_2") within the 255 bytes of a name.
constexpr qsizetype maxStoredNameBytes = 240;

QString numbered(const QString& name, int number)
{
    if (number == 1)
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return base + '_' + QString::number(number) + (suffix.isEmpty() ? QString() : '.' + suffix);
}

/// Whether two readable files hold the same bytes.
bool sameContent(const QString& stored, QIODevice& incoming)
{
    QFile file(stored);
    if (!file.open(QIODevice::ReadOnly) || file.size() != incoming.size() || !incoming.seek(0))
        return false;
    while (!file.atEnd()) {
        if (file.read(chunkSize) != incoming.read(chunkSize))
            return false;
    }
    return true;
}

/// Opens a file of that name or a numbered one that did not exist, and hands it to `write`. With `incoming`, a
/// stored file of one of those names with the same bytes is taken instead.
QString writeNewFile(const QString& folder, const QString& name, const std::function<void(QFile&)>& write,
                     QIODevice* incoming)
{
    for (int number = 1;; ++number) {
        const QString candidate = numbered(name, number);
        QFile file(QDir(folder).filePath(candidate));
        if (file.exists()) {
            if (incoming && sameContent(file.fileName(), *incoming))
                return candidate;
            continue;
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            throw FileError::writing(file.fileName(), file.errorString());
        }
        try {
            write(file);
            if (!file.flush())
                throw FileError::writing(file.fileName(), file.errorString());
        } catch (...) {
            file.remove();
            throw;
        }
        return candidate;
    }
}

} // namespace

QString storedFileName(QString base, const QDateTime& moment, const QString& extension)
{
    validFileName(base);
    QString suffix = extension;
    validFileName(suffix);
    const QString stamp = '_' + moment.toString("yyyyMMdd") + '_' + moment.toString("HHmmss") + suffix;
    // A folder holds names of at most 255 bytes; a long subject is cut so that the stamp and a number still fit.
    const qsizetype room = std::max<qsizetype>(0, maxStoredNameBytes - stamp.toUtf8().size());
    while (base.toUtf8().size() > room)
        base.chop(base.size() > 1 && base.back().isLowSurrogate() ? 2 : 1);
    return base + stamp;
}

QString storeNewFile(const QString& folder, const QString& name, const QByteArray& data, SameName same)
{
    QByteArray bytes = data;
    QBuffer incoming(&bytes);
    incoming.open(QIODevice::ReadOnly);
    return writeNewFile(
        folder, name,
        [&](QFile& file) {
            if (file.write(data) != data.size())
                throw FileError::writing(file.fileName(), file.errorString());
        },
        same == SameName::ShareIfEqual ? &incoming : nullptr);
}

QString copyNewFile(const QString& folder, const QString& name, const QString& source, SameName same)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw FileError::reading(source, input.errorString());
    return writeNewFile(
        folder, name,
        [&](QFile& file) {
            if (!input.seek(0))
                throw FileError::reading(source, input.errorString());
            while (!input.atEnd()) {
                const QByteArray chunk = input.read(chunkSize);
                if (input.error() != QFileDevice::NoError)
                    throw FileError::reading(source, input.errorString());
                if (file.write(chunk) != chunk.size())
                    throw FileError::writing(file.fileName(), file.errorString());
            }
        },
        same == SameName::ShareIfEqual ? &input : nullptr);
}

std::optional<QString> storedFilePath(const QString& folder, const QString& name)
{
    const QString bare = name.trimmed();
    if (bare.isEmpty() || !isBareFileName(bare))
        return std::nullopt;
    return pathInside(folder, bare);
}

} // namespace orbelin
