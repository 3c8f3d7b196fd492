/*
 * Storing a script records its text under a key made from its path; a run looks up the same key
 * and gets the text only if it matches.
 */
#include "exchange/script_approval.h"

#include "core/appl.h"
#include "core/approved_files.h"
#include "exchange/script.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::exchange {

namespace {

/// The dossier setting that holds the stored text's hash: the script's place in the dossier's folder.
QString settingOf(Context& ctx, const QString& path)
{
    // With progdir `/d`, `/d/exp/a.lua` gives `SCRIPT EXP/A.LUA`, so paths that differ only in
    // case share one record.
    return "SCRIPT " + QDir(ctx.appl.progdir).relativeFilePath(QFileInfo(path).absoluteFilePath()).toUpper();
}

} // namespace

bool mayWriteScripts(Context& ctx)
{
    return mayApproveFiles(ctx);
}

void recordStoredScript(Context& ctx, const QString& path, const QByteArray& text)
{
    recordApproval(ctx, settingOf(ctx, path), text);
}

QByteArray approvedScript(Context& ctx, const QString& path)
{
    // Read once: the bytes checked are the bytes returned, even if the file changes meanwhile.
    const QByteArray text = readFile(path);
    if (!isApproved(ctx, settingOf(ctx, path), text))
        throw ScriptError(QString("Het script %1 werd niet door een beheerder bewaard; het loopt pas nadat een "
                                  "beheerder het in de code editor bewaarde.")
                              .arg(QDir::toNativeSeparators(QDir(ctx.appl.progdir).relativeFilePath(path)))
                              .toStdString());
    return text;
}

} // namespace orbelin::exchange
