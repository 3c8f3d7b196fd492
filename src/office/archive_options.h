#pragma once

#include "core/context.h"

// The archive's settings as its options dialog keeps them, and the change of one index entry of a stored document.

namespace orbelin::office {

/// Whether the options dialog opens: not without a connection string, unless the archive is switched off; a server
/// that does not answer is said, and the dialog opens all the same.
bool treskOptionsMayOpen(Context& ctx);

/// Makes the document folder and the input folder when they are missing, telling which could not be made, and saves
/// the settings.
void storeTreskOptions(Context& ctx);

/// Whether the index-key dialog opens: only with a connection string.
bool treskKeyChangeMayOpen(Context& ctx);

enum class KeyChange { Changed, NoConnection, Failed };

/// Sets the value of the index entry `name` of the stored document `documentId`, telling why when it could not.
KeyChange changeTreskKey(Context& ctx, const QString& name, const QString& value, const QString& documentId);

} // namespace orbelin::office
