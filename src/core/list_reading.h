#pragma once

#include "core/prompt.h"
#include "platform/db/record.h"

// How a long list reads its lines, so that every list stops the same way when the user asks it to.

namespace orbelin {

/// Hands every line of `lines` to `keep`, asking `progress` every `stepLines` lines, the first line too, whether the
/// user wants to go on. False once he stopped it: the lines are then not all read, and the list gives no row.
template <class Keep>
bool readLines(db::Cells& lines, Progress* progress, Keep&& keep)
{
    for (qint64 read = 0; lines.next(); ++read) {
        if (progress && read % stepLines == 0 && !progress->step())
            return false;
        keep();
    }
    return true;
}

} // namespace orbelin
