#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

// Small values that the program remembers for a user or a workstation.

/// A value of a form or control on this workstation, such as a column's width; "-1" when nothing is stored.
QString userproperty_read(Context& ctx, const QString& property, const QString& objectPath);
void userproperty_write(Context& ctx, const QString& property, const QString& value, const QString& objectPath);

/// Switches a stored logical property of a screen object, for all users. `checked` is its value while none is stored.
void writeprop(Context& ctx, const QString& objectPath, const QString& property, bool checked);

/// A user's value under a key of 10 characters; empty when there is none.
QString RegRead(Context& ctx, const QString& key, const QString& user);
void RegSet(Context& ctx, const QString& key, const QString& user, const QString& value);

/// This PC's value under the first code that begins with `code`; empty when there is none.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString MachineRegisterKey(Context& ctx, const QString& code);
void MachineRegisterKey(Context& ctx, const QString& code, const QString& value);

} // namespace orbelin
