#include "office/odf_package.h"

#include "platform/files/whole_file.h"

#include <archive.h>
#include <archive_entry.h>

namespace orbelin::office {
namespace {

constexpr int mostEntries = 2000;

struct Reader {
    archive* handle = archive_read_new();
    ~Reader() { archive_read_free(handle); }
};

struct Writer {
    archive* handle = archive_write_new();
    ~Writer() { archive_write_free(handle); }
};

la_ssize_t appendTo(archive*, void* target, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(':'))
        return false;
    for (const QString& part : name.split('/'))
        if (part == "..")
            return false;
    return true;
}

} // namespace

OdfPackage OdfPackage::read(const QByteArray& zip, const QString& path)
{
    const QString shown = path.isEmpty() ? QString("(document)") : path;
    Reader reader;
    archive_read_support_format_zip(reader.handle);
    if (archive_read_open_memory(reader.handle, zip.constData(), static_cast<size_t>(zip.size())) != ARCHIVE_OK)
        throw FileError::reading(shown, "geen ODF-document");
    OdfPackage package;
    qint64 total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.handle, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            throw FileError::reading(shown, QString::fromUtf8(archive_error_string(reader.handle)));
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const QString name = QString::fromUtf8(utf8 ? utf8 : archive_entry_pathname(entry));
        if (archive_entry_filetype(entry) == AE_IFDIR)
            continue;
        if (archive_entry_filetype(entry) != AE_IFREG || !isSafeName(name))
            throw FileError::reading(shown, QString("ongeldig onderdeel %1").arg(name));
        if (static_cast<qsizetype>(package.m_entries.size()) >= mostEntries)
            throw FileError::reading(shown, "te veel onderdelen");
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const la_ssize_t got = archive_read_data(reader.handle, buffer, sizeof buffer);
            if (got < 0)
                throw FileError::reading(shown, QString::fromUtf8(archive_error_string(reader.handle)));
            if (got == 0)
                break;
            total += got;
            if (total > largestPackage)
                throw FileError::reading(shown, "te groot");
            bytes.append(buffer, static_cast<qsizetype>(got));
        }
        package.setEntry(name, bytes);
    }
    if (!package.has("content.xml"))
        throw FileError::reading(shown, "geen ODF-document (content.xml ontbreekt)");
    return package;
}

OdfPackage OdfPackage::load(const QString& path)
{
    return read(readFile(path), path);
}

QByteArray OdfPackage::write() const
{
    QByteArray zip;
    Writer writer;
    archive_write_set_format_zip(writer.handle);
    // Letters are small and often many: the quickest compression does.
    archive_write_set_format_option(writer.handle, "zip", "compression-level", "1");
    archive_write_open2(writer.handle, &zip, nullptr, appendTo, nullptr, nullptr);
    auto add = [&](const OdfEntry& item, bool store) {
        if (store)
            archive_write_zip_set_compression_store(writer.handle);
        else
            archive_write_zip_set_compression_deflate(writer.handle);
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, item.name.toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, item.bytes.size());
        archive_entry_set_mtime(entry, 0, 0);
        const bool ok = archive_write_header(writer.handle, entry) == ARCHIVE_OK &&
                        archive_write_data(writer.handle, item.bytes.constData(),
                                           static_cast<size_t>(item.bytes.size())) == item.bytes.size();
        archive_entry_free(entry);
        if (!ok)
            throw FileError::writing(item.name, QString::fromUtf8(archive_error_string(writer.handle)));
    };
    for (const OdfEntry& item : m_entries)
        if (item.name == "mimetype")
            add(item, true);
    for (const OdfEntry& item : m_entries)
        if (item.name != "mimetype")
            add(item, false);
    archive_write_close(writer.handle);
    return zip;
}

void OdfPackage::save(const QString& path) const
{
    writeFile(path, write());
}

bool OdfPackage::has(const QString& name) const
{
    return std::ranges::any_of(m_entries, [&](const OdfEntry& item) { return item.name == name; });
}

QByteArray OdfPackage::entry(const QString& name) const
{
    for (const OdfEntry& item : m_entries)
        if (item.name == name)
            return item.bytes;
    return {};
}

void OdfPackage::setEntry(const QString& name, const QByteArray& bytes)
{
    for (OdfEntry& item : m_entries)
        if (item.name == name) {
            item.bytes = bytes;
            return;
        }
    m_entries.push_back({name, bytes});
}

} // namespace orbelin::office
