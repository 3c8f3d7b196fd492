#pragma once

#include "core/context.h"
#include "core/quick_menu_entries.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

/// The quick menu on a right click of the main window: the commands that each user picked from the catalogue
/// (`core/quick_menu_entries.h`). A command can only open a form of this program or run a procedure of a fixed list,
/// with literal arguments, and only under the main menu's module right; it is never program text.
namespace quickmenu {

/// A command as the catalogue holds it, such as `form kivopties` or `form factuur "F"`.
struct Command {
    enum class Kind { Form, Procedure };
    Kind kind;
    QString name;
    QStringList arguments;
};
/// Nothing when the text is no command of that form.
std::optional<Command> parse(const QString& text);
/// Whether the user may run it now: its form is registered and the menu's module right of that form holds.
bool mayRun(Context& ctx, const Command& command);
/// Runs it; false when it is not allowed.
bool run(Context& ctx, const Command& command);

/// Reads a file of menu definitions into the catalogue, taking only the commands that parse() knows.
ImportResult importFile(Context& ctx, const QString& path);

} // namespace quickmenu

/// The right click on the main window: Space before it defines the user's menu, "A" that of all users.
void showQuickMenu(Context& ctx, int lastKey);

} // namespace orbelin
