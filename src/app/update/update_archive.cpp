/*
 * Builds signed program updates and installs them. An update is a fixed heading, a detached
 * signature and a gzipped tar, in that order; the signature covers the heading and the tar, but
 * not itself. Packing reads a folder into the tar and signs the result. Installing checks the
 * signature, reads the whole archive into memory, compares versions and only then writes to disk,
 * so that a refusal in the first three stages leaves the program folder untouched. Reasons for
 * refusal travel as texts, and an empty text means success.
 */
#include "app/update/update_archive.h"

#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/system/sodium_library.h"
#include "platform/values/version_stamp.h"

#include <QDir>
#include <QDirIterator>
#include <QUuid>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <memory>

namespace orbelin::update {

namespace {

constexpr char magic[] = "ORBELIN UPDATE 1\n";
// Leaves out the literal's closing zero, which gives 17 bytes. With a signature of 64 bytes the
// tar begins at offset 81.
constexpr qsizetype magicSize = sizeof(magic) - 1;
constexpr qsizetype signatureSize = crypto_sign_BYTES;
constexpr la_int64_t largestFile = 512LL * 1024 * 1024;

// Frees the handle on every early return of readEntries. It must keep one owner, as a copy would
// free the same handle again.
struct ReadArchive {
    ReadArchive() : handle(archive_read_new()) {}
    ~ReadArchive() { archive_read_free(handle); }
    archive* handle;
};

struct WriteArchive {
    WriteArchive() : handle(archive_write_new()) {}
    ~WriteArchive() { archive_write_free(handle); }
    archive* handle;
};

constexpr char versionFile[] = "Meta/Meta.ID";
// Counted in bytes, because the cut is made before the text is decoded.
constexpr int versionLength = 500;

struct File {
    /// As the archive names it, below the program folder.
    QString name;
    QString path;
    QByteArray content;
};

/// The files of the archive, or why it is unfit. Only plain files and folders with a relative path that stays inside
/// the program folder are taken.
std::variant<std::vector<File>, QString> readEntries(QByteArrayView packed, const QString& programFolder)
{
    // The reader works on the caller's bytes without copying them, so they must outlive it. Only
    // gzip and tar are enabled; another format ends in one of the refusals below.
    ReadArchive reader;
    archive_read_support_filter_gzip(reader.handle);
    archive_read_support_format_tar(reader.handle);
    if (archive_read_open_memory(reader.handle, packed.data(), static_cast<size_t>(packed.size())) != ARCHIVE_OK)
        return QString("het archief kan niet gelezen worden");
    std::vector<File> files;
    archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(reader.handle, &entry);
        if (status == ARCHIVE_EOF)
            break;
        // Stricter than libarchive requires: a mere warning about an entry also refuses the whole
        // archive.
        if (status != ARCHIVE_OK)
            return QString("het archief is beschadigd");
        // The raw name is the fallback when libarchive has no UTF-8 form. If that is missing too,
        // the name becomes empty and is refused below, unless the entry is a folder.
        const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                                  : archive_entry_pathname(entry));
        const auto type = archive_entry_filetype(entry);
        // Nothing is made for a folder entry; putInPlace creates the parent folders that the files
        // need.
        if (type == AE_IFDIR)
            continue;
        // A tar hard link can present itself as a regular file, so the type alone does not settle
        // it.
        if (type != AE_IFREG || archive_entry_hardlink(entry) != nullptr)
            return "\"" + name + "\" is geen gewoon bestand";
        const std::optional<QString> target = pathInside(programFolder, name);
        if (!target || name.isEmpty())
            return "\"" + name + "\" ligt buiten de programmamap";
        // Must come before the buffer is allocated from this size. A file of exactly the limit
        // still passes.
        if (archive_entry_size(entry) > largestFile)
            return "\"" + name + "\" is te groot";
        QByteArray content(static_cast<qsizetype>(archive_entry_size(entry)), Qt::Uninitialized);
        // One comparison catches both a short read and a negative error code; an empty file passes
        // with 0 on both sides.
        if (archive_read_data(reader.handle, content.data(), static_cast<size_t>(content.size())) != content.size())
            return QString("het archief is beschadigd");
        files.push_back({normalPath(name), *target, std::move(content)});
    }
    return files;
}

/// The first line of a `Meta.ID`, as the program's definitions read it.
QString versionIn(const QByteArray& content)
{
    // For "4.2\r\nmore" the split leaves "4.2\r" and trimming gives "4.2". Empty content gives an
    // empty text, which versionRefusal treats as no version.
    return QString::fromUtf8(content.left(versionLength).split('\n').value(0)).trimmed();
}

/// Why the update's version may not replace the installed one; empty when it is newer.
QString versionRefusal(const std::vector<File>& files, const QString& programFolder)
{
    const auto stamp = std::ranges::find_if(
        files, [](const File& file) { return file.name.compare(versionFile, Qt::CaseInsensitive) == 0; });
    const QString version = stamp == files.end() ? QString() : versionIn(stamp->content);
    if (version.isEmpty())
        return QString("de update vermeldt geen versie in %1").arg(versionFile);
    const std::optional<QString> installedFile = orbelin::findFile(programFolder, versionFile);
    const QString installed = installedFile ? versionIn(readFile(*installedFile)) : QString();
    // Without an installed version, because the file is absent or its first line blank, any stated
    // version is accepted. The stamp is installed along with the other files, so the next update
    // is compared with this one.
    if (!installed.isEmpty() && !isLaterVersion(version, installed))
        return QString("de update (versie %1) is niet nieuwer dan het geïnstalleerde programma (versie %2)")
            .arg(version, installed);
    return {};
}

bool renamed(const QString& from, const QString& to)
{
    // A rename takes the place of whatever has the new name, in one step; QFile::rename would refuse it.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

/// Puts every file in place, or none: all are written under names of their own first, which is where a full disk or a
/// file that cannot be written stops the update, and then each takes its place by a rename, which needs no room. A
/// rename that fails puts back what was already swapped. Returns why it failed.
QString putInPlace(const std::vector<File>& files)
{
    // One tag serves the whole run. With tag 1a2b3c4d, "Meta.ID" gets "Meta.ID.new-1a2b3c4d" and
    // "Meta.ID.old-1a2b3c4d" beside it, so each rename stays within one folder.
    const QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    struct Placed {
        QString path;
        QString fresh;
        QString former; ///< empty when there was no file
    };
    std::vector<Placed> placed;
    const auto removeFresh = [&] {
        for (const Placed& file : placed)
            QFile::remove(file.fresh);
    };
    try {
        for (const File& file : files) {
            QDir().mkpath(QFileInfo(file.path).path());
            // Recorded before the write, so that removeFresh also clears a file that was only
            // partly written.
            placed.push_back({file.path, file.path + ".new-" + tag, {}});
            writeFile(placed.back().fresh, file.content);
        }
    } catch (const FileError& error) {
        removeFresh();
        return QString::fromUtf8(error.what());
    }

    // Puts back the former files of the first `count`, whose new ones took their place.
    const auto undo = [&](size_t count) {
        // Runs backwards over the completed swaps: a count of 2 handles index 1, then 0. The file
        // at index `count` is left alone, so the caller must have restored that one itself.
        while (count-- > 0) {
            if (placed[count].former.isEmpty())
                QFile::remove(placed[count].path);
            else
                renamed(placed[count].former, placed[count].path);
        }
        removeFresh();
    };
    for (size_t done = 0; done < placed.size(); ++done) {
        Placed& file = placed[done];
        const QFileInfo old(file.path);
        const QString former = file.path + ".old-" + tag;
        // exists() follows links and is false for one whose target is gone; the second test makes
        // sure such a link is set aside as well.
        const bool existed = old.exists() || old.isSymLink();
        if (existed && !renamed(file.path, former)) {
            undo(done);
            return QString("%1 kan niet vervangen worden").arg(QDir::toNativeSeparators(file.path));
        }
        // The former file has already been moved away here, and undo does not reach this index, so
        // it is put back first.
        if (!renamed(file.fresh, file.path)) {
            if (existed)
                renamed(former, file.path);
            undo(done);
            return QString("%1 kan niet vervangen worden").arg(QDir::toNativeSeparators(file.path));
        }
        // Set only after both renames succeeded, since undo reads it to choose between restoring a
        // former file and removing a new one.
        if (existed)
            file.former = former;
    }
    // The former files may go only now, because until the last swap any of them could be needed by
    // undo.
    for (const Placed& file : placed) {
        if (!file.former.isEmpty())
            QFile::remove(file.former);
    }
    return {};
}

// fromHex skips characters that are not hexadecimal, so the bytes are encoded again and compared.
// "12xz34" decodes to two bytes that give "1234", which differs, and is rejected. Capitals and
// surrounding spaces are accepted.
template <std::size_t Size>
std::optional<QByteArray> keyOf(const QString& text)
{
    const QByteArray key = QByteArray::fromHex(text.trimmed().toLatin1());
    if (key.size() != static_cast<qsizetype>(Size) || key.toHex() != text.trimmed().toLower().toLatin1())
        return std::nullopt;
    return key;
}

} // namespace

KeyPair makeKeyPair()
{
    // libsodium has to be initialised before its other functions are used; pack and check begin
    // the same way.
    startSodium();
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
    return {publicKey, secretKey};
}

QString keyText(const QByteArray& key)
{
    return QString::fromLatin1(key.toHex());
}

std::optional<QByteArray> publicKeyOf(const QString& text)
{
    return keyOf<crypto_sign_PUBLICKEYBYTES>(text);
}

// Differs from publicKeyOf only in length, 128 digits against 64, so a key of one kind is not
// taken for the other.
std::optional<QByteArray> secretKeyOf(const QString& text)
{
    return keyOf<crypto_sign_SECRETKEYBYTES>(text);
}

QByteArray pack(const QString& folder, const QByteArray& secretKey)
{
    startSodium();
    // The signing call takes no key length and would read past a shorter key.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
        throw std::invalid_argument("no secret key");
    QStringList names;
    QDirIterator files(folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << QDir(folder).relativeFilePath(files.next());
    // The iterator promises no order; sorting makes the order of entries depend on the names
    // alone.
    names.sort();

    QByteArray packed;
    {
        WriteArchive writer;
        archive_write_add_filter_gzip(writer.handle);
        archive_write_set_format_pax_restricted(writer.handle);
        // libarchive hands over its output in blocks. Returning the full size reports the block as
        // taken, and `packed` must outlive the writer.
        archive_write_open(
            writer.handle, &packed, nullptr,
            [](archive*, void* target, const void* bytes, size_t size) -> la_ssize_t {
                static_cast<QByteArray*>(target)->append(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
                return static_cast<la_ssize_t>(size);
            },
            nullptr);
        for (const QString& name : names) {
            const QByteArray content = readFile(folder + "/" + name);
            const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                                 archive_entry_free);
            archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            // Tar stores the size ahead of the content, so it has to be known before the header is
            // written.
            archive_entry_set_size(entry.get(), content.size());
            archive_write_header(writer.handle, entry.get());
            archive_write_data(writer.handle, content.constData(), static_cast<size_t>(content.size()));
        }
        // Closing flushes the compressed remainder and the archive's end into `packed`; signing
        // before this would cover an incomplete tar.
        archive_write_close(writer.handle);
    }

    QByteArray signature(signatureSize, Qt::Uninitialized);
    const QByteArray signedPart = QByteArray(magic) + packed;
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(signedPart.constData()),
                         static_cast<unsigned long long>(signedPart.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return QByteArray(magic) + signature + packed;
}

QString check(const QByteArray& update, const QByteArray& publicKey)
{
    startSodium();
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return "er is geen sleutel voor updates ingesteld (UPDATEKEY in kiv.ini)";
    // The length test guarantees a full signature below and keeps the slice in install within
    // bounds.
    if (!update.startsWith(magic) || update.size() < magicSize + signatureSize)
        return "het bestand is geen update van Orbelin";
    const QByteArray signature = update.mid(magicSize, signatureSize);
    // Rebuilds what pack signed by cutting the signature out: bytes 0 to 16 joined to everything
    // from 81 on.
    const QByteArray signedPart = update.left(magicSize) + update.mid(magicSize + signatureSize);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(signedPart.constData()),
                                    static_cast<unsigned long long>(signedPart.size()),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0)
        return "de handtekening klopt niet";
    return {};
}

QString install(const QByteArray& update, const QByteArray& publicKey, const QString& programFolder)
{
    // Has to stay first: it keeps unsigned bytes from the archive reader and ensures the offset
    // used next exists.
    if (QString refusal = check(update, publicKey); !refusal.isEmpty())
        return refusal;
    const auto entries = readEntries(QByteArrayView(update).sliced(magicSize + signatureSize), programFolder);
    if (const auto* refusal = std::get_if<QString>(&entries))
        return *refusal;
    const auto& files = std::get<std::vector<File>>(entries);
    if (QString refusal = versionRefusal(files, programFolder); !refusal.isEmpty())
        return refusal;
    return putInPlace(files);
}

} // namespace orbelin::update
