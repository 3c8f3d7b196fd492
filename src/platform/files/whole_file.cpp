#include "platform/files/whole_file.h"

#include <QFile>

namespace orbelin {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError::reading(path, file.errorString());
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw FileError::reading(path, file.errorString());
    return content;
}

void writeFile(const QString& path, const QByteArray& content)
{
    AtomicFile file(path);
    file.write(content);
    file.commit();
}

AtomicFile::AtomicFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void AtomicFile::write(QByteArrayView bytes)
{
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        fail();
}

void AtomicFile::commit()
{
    // QSaveFile does not notice when its last buffered bytes fail to reach a full disk.
    if (!m_file.flush() || !m_file.commit())
        fail();
}

void AtomicFile::fail() const
{
    throw FileError::writing(m_file.fileName(), m_file.errorString());
}

} // namespace orbelin
