#include "core/approved_files.h"

#include "core/keyed_rows.h"
#include "core/permissions.h"
#include "platform/files/file_error.h"
#include "platform/files/plain_files.h"
#include "schema/f_sysvar.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace orbelin {

namespace {

QString hashOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

/// A dossier's own row: no user's and no workstation's, so that only administrators write it.
db::Key keyOf(const QString& setting)
{
    return {setting, QString(), QString()};
}

} // namespace

bool mayApproveFiles(Context& ctx)
{
    return isAdministrator(ctx);
}

void recordApproval(Context& ctx, const QString& setting, const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        ctx.db.remove(f_sysvar::table, f_sysvar::tag::setting.matches(keyOf(setting)));
        return;
    }
    storeByKey(ctx.db, f_sysvar::tag::setting, keyOf(setting), f_sysvar::sv_valuec, hashOf(bytes));
}

bool isApproved(Context& ctx, const QString& setting, const QByteArray& bytes)
{
    const QString stored = ctx.db.lookup(f_sysvar::tag::setting, keyOf(setting), f_sysvar::sv_valuec);
    return !stored.isEmpty() && !bytes.isEmpty() && stored == hashOf(bytes);
}

QString programSetting(const QString& path)
{
    return "PROGRAM " + QFileInfo(path).fileName().toUpper();
}

void approveProgram(Context& ctx, const QString& path)
{
    const QByteArray bytes = readPlainFile(path);
    if (bytes.isEmpty())
        throw FileError::reading(path, "het bestand is leeg");
    recordApproval(ctx, programSetting(path), bytes);
}

void forgetProgram(Context& ctx, const QString& path)
{
    recordApproval(ctx, programSetting(path), {});
}

QString refusedProgram(Context& ctx, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QByteArray bytes;
    try {
        // A link would let the check read one file and the start run another.
        bytes = readPlainFile(path);
    } catch (const FileError&) {
        return QString("Het programma %1 is geen gewoon bestand en wordt niet gestart.").arg(shown);
    }
    if (isApproved(ctx, programSetting(path), bytes))
        return {};
    return QString("Het programma %1 werd niet door een beheerder goedgekeurd of werd sindsdien gewijzigd; het wordt "
                   "niet gestart. Een beheerder keurt het goed met orbelin-admin program.")
        .arg(shown);
}

} // namespace orbelin
