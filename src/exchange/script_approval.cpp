#include "exchange/script_approval.h"

#include "core/appl.h"
#include "core/keyed_rows.h"
#include "core/permissions.h"
#include "exchange/script.h"
#include "platform/files/whole_file.h"
#include "schema/f_sysvar.h"

#include <QCryptographicHash>
#include <QDir>

namespace orbelin::exchange {

namespace {

/// The dossier setting that holds the stored text's hash: the script's place in the dossier's folder.
QString settingOf(Context& ctx, const QString& path)
{
    return "SCRIPT " + QDir(ctx.appl.progdir).relativeFilePath(QFileInfo(path).absoluteFilePath()).toUpper();
}

QString hashOf(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

db::Key keyOf(Context& ctx, const QString& path)
{
    return {settingOf(ctx, path), QString(), QString()};
}

} // namespace

bool mayWriteScripts(Context& ctx)
{
    return isAdministrator(ctx);
}

void recordStoredScript(Context& ctx, const QString& path, const QByteArray& text)
{
    if (text.isEmpty()) {
        ctx.db.remove(f_sysvar::table, f_sysvar::tag::setting.matches(keyOf(ctx, path)));
        return;
    }
    storeByKey(ctx.db, f_sysvar::tag::setting, keyOf(ctx, path), f_sysvar::sv_valuec, hashOf(text));
}

QByteArray approvedScript(Context& ctx, const QString& path)
{
    const QByteArray text = readFile(path);
    const QString stored = ctx.db.lookup(f_sysvar::tag::setting, keyOf(ctx, path), f_sysvar::sv_valuec);
    if (stored.isEmpty() || stored != hashOf(text))
        throw ScriptError(QString("Het script %1 werd niet door een beheerder bewaard; het loopt pas nadat een "
                                  "beheerder het in de code editor bewaarde.")
                              .arg(QDir::toNativeSeparators(QDir(ctx.appl.progdir).relativeFilePath(path)))
                              .toStdString());
    return text;
}

} // namespace orbelin::exchange
