#pragma once

#include "core/context.h"

#include <QByteArray>
#include <QString>

// An export's writer script and an after-import script run for whoever starts the run, an administrator or an
// unattended run too, with that user's connection. So only an administrator writes them, and a run takes a script
// only when its text is the one that an administrator stored: a script copied into the folder, written before or
// changed outside the program waits until an administrator has opened and stored it in the code editor. The record
// of each stored text is a setting of the dossier, which only administrators write.

namespace orbelin::exchange {

/// Whether the user may write the scripts that other users' runs execute.
bool mayWriteScripts(Context& ctx);

/// Records that an administrator stored `text` at `path`, or that he removed the script when `text` is empty.
void recordStoredScript(Context& ctx, const QString& path, const QByteArray& text);

/// The text of the script at `path` when it is the one that an administrator stored; otherwise a ScriptError that
/// names the file.
QByteArray approvedScript(Context& ctx, const QString& path);

} // namespace orbelin::exchange
