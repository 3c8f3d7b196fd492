#pragma once

#include "core/context.h"
#include "exchange/script.h"

#include <QString>

#include <optional>

// A firm's own code at the program's fixed points: a Lua script in the dossier's folder `PROG`, in the sandbox of the
// exchange scripts (docs/exchange.md), which runs only when an administrator stored it there. Without its file a point
// does nothing. A script that fails is told to the user, and the program goes on without it.

namespace orbelin::firmcode {

/// The dossier's folder of the firm's scripts.
inline constexpr char folder[] = "PROG";

/// `PROG/<name>.lua` in the dossier, found without regard to case; nothing when it is not there or empty.
std::optional<QString> scriptOf(Context& ctx, const QString& name);

/// Runs the script of that name with what its place offers. True when it ran or there is none.
bool run(Context& ctx, const QString& name, const exchange::ScriptBindings& bindings = {});

/// The end of a successful start-up: the script `startupdos`, with the tables and `appl`. The settings of the
/// dossier are read after it.
void startupdos(Context& ctx);

/// Just before the session's loop, with the main window up: the script `screen_setup`, which may also write on the
/// main window (`Screen_AddLabel(caption, left, top, width, alignment, bold)`) and open forms (`DoForm(name, ...)`).
void screen_setup(Context& ctx);

/// The last step of ending the session: the script `cleanup`.
void cleanup(Context& ctx);
/// Before the forms close at the firm's closing time: the script `afsluitprocedure`.
void afsluitprocedure(Context& ctx);
/// A parameter that was left for the session's message check: the script `user_message_event`, which receives it as
/// `...`.
void user_message_event(Context& ctx, const QString& parameter);

/// A failure that abandoned the running work, once the user was told: the script `cancel`.
void cancel(Context& ctx);

/// The stock hook of a movement while `sysvar.magvoor` is on: the script `SamUpdVrr`, which receives the article key
/// (`local key = ...`) and runs in the movement's transaction.
void SamUpdVrr(Context& ctx, const QString& articleKey);

} // namespace orbelin::firmcode
