#include "claims/exchange.h"
#include "core/appl.h"
#include "core/context.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/files/plain_files.h"
#include "platform/values/number_text.h"
#include "schema/dossiers2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::claims {

namespace {

/// A received photo set: the assignment number up to the first point, then one character, then the photo type.
struct PhotoSet {
    Decimal assignment;
    QString type;
};

PhotoSet photoSetOf(const QString& folderName)
{
    const qsizetype point = folderName.indexOf('.');
    return {xVAL(point < 0 ? folderName : folderName.left(point)), point < 0 ? QString() : folderName.mid(point + 2)};
}

} // namespace

void KivInformex::decodefoto(const QString& file)
{
    const QDir root = QFileInfo(file).absoluteDir();
    const QString photos = ctx.appl.fotos_path;
    // Without a photo root there is no dossier folder to put them in; they stay where they were received.
    if (photos.trimmed().isEmpty())
        return;
    // What the platform left: a link among its folders or photos brings nothing from elsewhere into the photos.
    for (const QFileInfo& folder : plainFoldersIn(root)) {
        if (folder.fileName().startsWith('.'))
            continue;
        const PhotoSet set = photoSetOf(folder.fileName());
        // The type becomes a folder of its own: a name that would lead elsewhere is no photo type.
        if (!set.type.isEmpty() && !isBareFileName(set.type))
            continue;
        std::optional<db::Row> dossier;
        if (!set.assignment.isZero())
            dossier = ctx.db.find(dossiers2::tag::inform, {set.assignment});
        QStringList steps{dossier ? "A" + (*dossier)[dossiers2::ds_code] : "I" + xSTR(set.assignment), "Informex"};
        if (!set.type.isEmpty())
            steps << set.type;
        // The dossier's folders are every user's: a link in place of one of them would put the photos elsewhere.
        const std::optional<PlainFolder> target = PlainFolder::make(photos, steps);
        if (!target)
            continue;
        const QDir from(folder.filePath());
        for (const QFileInfo& photo : plainFilesIn(from, {"*.jpg"})) {
            const QString copy = target->filePath(photo.fileName());
            QFile::remove(copy);
            copyPlainFile(photo.filePath(), copy);
        }
    }
}

} // namespace orbelin::claims
