#pragma once

#include "platform/values/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

class Context;
class FormRegistry;

/// A field of a row that another user changed while this user edited it.
struct FieldConflict {
    QString field;
    Value read;    ///< as it was when the edit began
    Value current; ///< as the other user stored it
    Value own;     ///< as this user has it on screen
};

/// Shows the conflicts of a save in `kivupdatecheck`. True when the user writes their values over the row as it is
/// now, false when they go on editing; empty when the dialog cannot be made.
std::optional<bool> kivUpdateCheck(Context& ctx, const std::vector<FieldConflict>& conflicts);

void registerUpdateCheck(FormRegistry& forms);

} // namespace orbelin
