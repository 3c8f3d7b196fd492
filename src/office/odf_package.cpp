/*
 * Unpacks a zip held in memory into a list of named byte arrays with libarchive, and packs such a
 * list into a zip again. On the way in, each file entry is checked for its type, its name, the
 * number already held and the bytes unpacked so far before it joins the list. On the way out,
 * libarchive hands its output to a byte array, which plainFirstEntry then reshapes by working on
 * the raw zip records. A failed read or a failed entry is thrown as FileError.
 */
#include "office/odf_package.h"

#include "platform/files/whole_file.h"

#include <QDateTime>

#include <archive.h>
#include <archive_entry.h>

namespace orbelin::office {
namespace {

// Checked before an entry is added, so 2000 entries pass and a further one is refused. Directories
// are skipped earlier and do not count.
constexpr int mostEntries = 2000;

// Ties the libarchive handle to a scope, so that the throws in `read` free it too.
struct Reader {
    archive* handle = archive_read_new();
    ~Reader() { archive_read_free(handle); }
};

struct Writer {
    archive* handle = archive_write_new();
    ~Writer() { archive_write_free(handle); }
};

// Called by libarchive with its output, piece by piece; `target` is the byte array that `write`
// passed to archive_write_open2. Returning the full length tells libarchive that the whole piece
// was taken.
la_ssize_t appendTo(archive*, void* target, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

// Compares whole path parts: "a/../b" is refused, while "a..b" passes. A backslash or a colon is
// refused anywhere in the name, which also covers drive names such as "C:".
bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(':'))
        return false;
    for (const QString& part : name.split('/'))
        if (part == "..")
            return false;
    return true;
}

// Reads a little-endian number by starting at its highest byte: the bytes 50 4b 03 04 give
// 0x04034b50. It does no bounds check of its own, and `size` may be at most 4.
quint32 number(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

void setNumber(QByteArray& bytes, qsizetype at, int size, quint32 value)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xff);
}

/// Desktops and word processors know an ODF package by its first bytes: the entry "mimetype", stored, its sizes in its
/// header and no extra field, so that its text stands at byte 38. The zip writer gives every entry extra fields and
/// its sizes after the data; this writes the first entry anew in that plain form and moves what follows. A zip of
/// another shape is left as it is.
QByteArray plainFirstEntry(const QByteArray& zip)
{
    constexpr quint32 localSignature = 0x04034b50, centralSignature = 0x02014b50, descriptorSignature = 0x08074b50;
    // Searched from the back, as the end record closes the zip. It takes 22 bytes without its
    // comment.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return zip;
    const qsizetype central = number(zip, end + 16, 4);
    const qsizetype centralSize = number(zip, end + 12, 4);
    const int entries = static_cast<int>(number(zip, end + 10, 2));
    // The rewrite relies on this shape: the directory runs right up to the end record, and its
    // first entry is stored uncompressed with its local header at offset 0.
    if (central + centralSize != end || entries < 1 || number(zip, 0, 4) != localSignature ||
        number(zip, central, 4) != centralSignature || number(zip, central + 42, 4) != 0 ||
        number(zip, central + 10, 2) != 0)
        return zip;
    const quint32 crc = number(zip, central + 16, 4);
    const quint32 size = number(zip, central + 20, 4);
    const int nameLength = static_cast<int>(number(zip, 26, 2));
    const qsizetype dataStart = 30 + nameLength + number(zip, 28, 2);
    qsizetype next = dataStart + size;
    // Flag bit 3 says that a descriptor follows the data: a checksum and two sizes in 12 bytes, or
    // 16 with the optional signature before them.
    if (number(zip, 6, 2) & 0x8)
        next += next + 4 <= zip.size() && number(zip, next, 4) == descriptorSignature ? 16 : 12;
    if (next > central || (next < central && number(zip, next, 4) != localSignature))
        return zip;

    QByteArray out = zip.left(30 + nameLength);
    // With bit 3 cleared, readers take checksum and sizes from this header, so they are filled in
    // from the directory, which holds the final values.
    setNumber(out, 6, 2, number(zip, 6, 2) & ~0x8u);
    setNumber(out, 14, 4, crc);
    setNumber(out, 18, 4, size);
    setNumber(out, 22, 4, size);
    setNumber(out, 28, 2, 0);
    out += zip.mid(dataStart, size);
    // The number of bytes by which all that follows shifts towards the start. With a name of 8
    // bytes, 39 bytes of text, an extra field of 20 and a descriptor of 16, `next` is 113 and
    // `out` holds 77, so this is 36.
    const qsizetype moved = next - out.size();
    out += zip.mid(next, central - next);

    QByteArray directory;
    for (qsizetype at = central; directory.size() < centralSize && at + 46 <= end;) {
        const qsizetype name = number(zip, at + 28, 2), extra = number(zip, at + 30, 2), note = number(zip, at + 32, 2);
        QByteArray header = zip.mid(at, 46 + name + extra + note);
        // The first entry stays at offset 0 and has to agree with its new local header; for the
        // others only the offset moves.
        if (at == central) {
            header = header.left(46 + name) + header.mid(46 + name + extra);
            setNumber(header, 8, 2, number(header, 8, 2) & ~0x8u);
            setNumber(header, 30, 2, 0);
        } else {
            setNumber(header, 42, 4, static_cast<quint32>(number(header, 42, 4) - moved));
        }
        directory += header;
        at += 46 + name + extra + note;
    }
    QByteArray tail = zip.mid(end, 22 + number(zip, end + 20, 2));
    setNumber(tail, 12, 4, static_cast<quint32>(directory.size()));
    setNumber(tail, 16, 4, static_cast<quint32>(out.size()));
    return out + directory + tail;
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
        // Falls back on the raw name when libarchive can give no UTF-8 form of it.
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
            // Counted while unpacking and over all entries together, so the limit does not hang on
            // the sizes that the zip declares.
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
    // A zip ends with its directory, without the padding of a tape block.
    archive_write_set_bytes_in_last_block(writer.handle, 1);
    archive_write_open2(writer.handle, &zip, nullptr, appendTo, nullptr, nullptr);
    // Each part is dated with the moment it is written, as any other file is.
    const qint64 written = QDateTime::currentSecsSinceEpoch();
    // The compression is chosen before the header is written, since it holds for entries started
    // after it. The entry is freed before the throw, so that a failure leaves nothing behind.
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
        archive_entry_set_mtime(entry, static_cast<time_t>(written), 0);
        const bool ok = archive_write_header(writer.handle, entry) == ARCHIVE_OK &&
                        archive_write_data(writer.handle, item.bytes.constData(),
                                           static_cast<size_t>(item.bytes.size())) == item.bytes.size();
        archive_entry_free(entry);
        if (!ok)
            throw FileError::writing(item.name, QString::fromUtf8(archive_error_string(writer.handle)));
    };
    // Two passes put "mimetype" first wherever it stands in the list, and keep the order of the
    // others.
    for (const OdfEntry& item : m_entries)
        if (item.name == "mimetype")
            add(item, true);
    for (const OdfEntry& item : m_entries)
        if (item.name != "mimetype")
            add(item, false);
    // Closing writes the directory and the end record, which plainFirstEntry needs.
    archive_write_close(writer.handle);
    return plainFirstEntry(zip);
}

void OdfPackage::save(const QString& path) const
{
    writeFile(path, write());
}

bool OdfPackage::has(const QString& name) const
{
    return std::ranges::any_of(m_entries, [&](const OdfEntry& item) { return item.name == name; });
}

// An entry without bytes gives the same result as a missing one; `has` tells them apart.
QByteArray OdfPackage::entry(const QString& name) const
{
    for (const OdfEntry& item : m_entries)
        if (item.name == name)
            return item.bytes;
    return {};
}

// Replacing keeps the entry's place in the order, so a name that a zip holds twice ends with the
// bytes of the later one.
void OdfPackage::setEntry(const QString& name, const QByteArray& bytes)
{
    for (OdfEntry& item : m_entries)
        if (item.name == name) {
            item.bytes = bytes;
            return;
        }
    m_entries.push_back({name, bytes});
}

void OdfPackage::remove(const QString& name)
{
    std::erase_if(m_entries,
                  [&](const OdfEntry& item) { return item.name == name || item.name.startsWith(name + '/'); });
}

} // namespace orbelin::office
