#pragma once

#include <QString>
#include <optional>

namespace orbelin {
class Context;
}

/// Changes to the catalogue of letters that more than one row or a typed code are involved in.
namespace orbelin::office {

/// Why a typed code cannot be a new letter's: longer than the field, or in use. Nothing for a good one.
std::optional<QString> refusedNewCode(Context& ctx, const QString& code);

/// Gives a letter another code everywhere it is named: its own row, the reminder and follow-up letters of every
/// definition, and the reminders of the dossier log, in one transaction. Only in an exclusive session. Returns the
/// refusal, or nothing when it was done.
std::optional<QString> changeLetterCode(Context& ctx, const QString& oldCode, const QString& newCode);

} // namespace orbelin::office
