#pragma once

#include "core/context.h"

#include <QString>

#include <functional>
#include <vector>

namespace orbelin::quickmenu {

/// A command of the quick menu as the table `menu` holds it: the catalogue (owner "*SYSTEEM") offers the commands, and
/// each user, or "*ALLUSERS", picks codes from it.
struct Entry {
    QString code;
    QString label;
    QString action;
};
/// The owner of the entries that every user's quick menu starts with.
inline constexpr char allUsers[] = "*ALLUSERS";

/// The entries of `*ALLUSERS`, then those of the user, in their order, with their catalogue rows.
std::vector<Entry> entriesOf(Context& ctx, const QString& user);
/// The catalogue in its order, without the commands whose condition holds now. A condition is an expression that
/// reads only.
std::vector<Entry> catalogue(Context& ctx);
/// Replaces the owner's entries by these codes, in this order.
void saveEntries(Context& ctx, const QString& owner, const QStringList& codes);

struct ImportResult {
    int taken = 0;
    int skipped = 0;
};
/// Reads a file of menu definitions into the catalogue: "code;prompt;command;condition;position". Lines that start
/// with "*" and lines that lack a field are passed by; so are those whose command `isCommand` refuses and those whose
/// condition is no expression. Throws FileError.
ImportResult importFile(Context& ctx, const QString& path, const std::function<bool(const QString&)>& isCommand);

} // namespace orbelin::quickmenu
