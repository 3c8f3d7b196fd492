#include "core/approved_files.h"

#include "core/keyed_rows.h"
#include "core/permissions.h"
#include "platform/files/file_error.h"
#include "platform/files/plain_files.h"
#include "schema/f_sysvar.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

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
    const QByteArray bytes = readPlainFile(path, largestProgramFile);
    if (bytes.isEmpty())
        throw FileError::reading(path, "het bestand is leeg");
    recordApproval(ctx, programSetting(path), bytes);
}

void forgetProgram(Context& ctx, const QString& path)
{
    recordApproval(ctx, programSetting(path), {});
}

namespace {

/// The bytes of the program at `path` when they are the ones approved; otherwise none, and `refusal` says why.
std::optional<QByteArray> approvedBytes(Context& ctx, const QString& path, QString& refusal)
{
    const QString shown = QDir::toNativeSeparators(path);
    QByteArray bytes;
    try {
        // A link would let the check read one file and the start run another; and every sender's program reads
        // what lies there, so never more than a program takes.
        bytes = readPlainFile(path, largestProgramFile);
    } catch (const FileError&) {
        const QFileInfo file(path);
        refusal = !file.isSymLink() && file.size() > largestProgramFile
                      ? QString("Het programma %1 is groter dan %2 bytes en wordt niet gestart.")
                            .arg(shown)
                            .arg(largestProgramFile)
                      : QString("Het programma %1 is geen gewoon bestand en wordt niet gestart.").arg(shown);
        return std::nullopt;
    }
    if (isApproved(ctx, programSetting(path), bytes))
        return bytes;
    refusal = QString("Het programma %1 werd niet door een beheerder goedgekeurd of werd sindsdien gewijzigd; het "
                      "wordt niet gestart. Een beheerder keurt het goed met orbelin-admin program.")
                  .arg(shown);
    return std::nullopt;
}

} // namespace

QString refusedProgram(Context& ctx, const QString& path)
{
    QString refusal;
    approvedBytes(ctx, path, refusal);
    return refusal;
}

ApprovedProgram::ApprovedProgram(Context& ctx, const QString& path)
{
    const std::optional<QByteArray> bytes = approvedBytes(ctx, path, m_refusal);
    if (!bytes)
        return;
    // A folder that only this user opens: the file written from the bytes that were checked stays those bytes. It
    // may be started where the program itself may.
    m_folder = std::make_unique<QTemporaryDir>();
    const QString copy = m_folder->isValid() ? m_folder->filePath(QFileInfo(path).fileName()) : QString();
    try {
        if (copy.isEmpty())
            throw FileError::writing(m_folder->path(), m_folder->errorString());
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(*bytes) != bytes->size() ||
            !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner |
                                 (QFileInfo(path).isExecutable() ? QFile::ExeOwner : QFile::Permissions())))
            throw FileError::writing(copy, file.errorString());
        file.close();
        m_path = copy;
    } catch (const FileError& error) {
        m_refusal = QString("Het programma %1 kan niet klaargezet worden: %2")
                        .arg(QDir::toNativeSeparators(path), error.message());
    }
}

ApprovedProgram::~ApprovedProgram() = default;

} // namespace orbelin
