#include "exchange/taken_in_files.h"

#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "schema/ingelezen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace orbelin::exchange {

namespace {

/// A claimed file is its own name followed by this and the moment of the claim.
constexpr char claimMark[] = ".claimed.";

/// The claim's own name goes into the hash: the same content sent again later is a file of its own.
QString hashOf(const QString& claimed, const QByteArray& content)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QFileInfo(claimed).fileName().toUtf8() + '\n');
    hash.addData(content);
    return QString::fromLatin1(hash.result().toHex());
}

QString fitted(const QString& text, const db::AnyField& field)
{
    return text.left(field.width);
}

} // namespace

QString ClaimedFile::fileName() const
{
    return QFileInfo(path).fileName();
}

void ClaimedFile::giveBack() const
{
    if (!QFile::exists(path))
        QFile::rename(claimed, path);
}

void ClaimedFile::remove() const
{
    if (!QFile::remove(claimed) && QFile::exists(claimed))
        throw FileError::writing(claimed, "het bestand kan niet worden verwijderd");
}

std::optional<IntakeFolder> IntakeFolder::open(const QString& folder, const QString& lockName)
{
    const QDir dir(folder);
    std::optional<FileLock> lock = FileLock::waitFor(dir.filePath(lockName), std::chrono::seconds(5));
    if (!lock)
        return std::nullopt;
    return IntakeFolder(dir, std::move(*lock));
}

std::vector<ClaimedFile> IntakeFolder::claim(Context& ctx, const QString& pattern, const QString& kind) const
{
    std::vector<ClaimedFile> files;
    const auto take = [&](const QString& path, const QString& claimed) {
        ClaimedFile file{.path = path, .claimed = claimed};
        try {
            // Read as the plain file that it was listed as, never through a link put in its place since.
            file.content = readPlainFile(claimed);
        } catch (const FileError&) {
            file.giveBack();
            return;
        }
        file.hash = hashOf(claimed, file.content);
        file.readBefore = ctx.db.exists(ingelezen::tag::code, {kind, file.hash});
        files.push_back(std::move(file));
    };
    // While this run holds the folder, a claim that is there was left by a run that died.
    // The folder's own files only: a link there would read a file from elsewhere into the dossier.
    for (const QFileInfo& entry : plainFilesIn(m_dir, {pattern + claimMark + "*"}, QDir::Hidden)) {
        const QString name = entry.fileName();
        const QString original = name.left(name.indexOf(claimMark));
        take(m_dir.filePath(original), m_dir.filePath(name));
    }
    const QString moment = ctx.clock.now().toString("yyyyMMddHHmmsszzz");
    for (const QFileInfo& entry : plainFilesIn(m_dir, {pattern}, QDir::Hidden)) {
        const QString path = m_dir.filePath(entry.fileName());
        // The moment names the claim for people; the rest makes it one of its own, also within a millisecond.
        const QString claimed = path + claimMark + moment + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
        if (QFile::rename(path, claimed))
            take(path, claimed);
    }
    return files;
}

void recordTakenIn(Context& ctx, const ClaimedFile& file, const QString& kind)
{
    using namespace ingelezen;
    db::Row row(table);
    row.set(ig_hash, file.hash)
        .set(ig_soort, kind)
        .set(ig_bestand, fitted(file.path, ig_bestand))
        .set(ig_user, fitted(ctx.appl.user, ig_user))
        .set(ig_datum, ctx.clock.now());
    ctx.db.insert(row);
}

} // namespace orbelin::exchange
