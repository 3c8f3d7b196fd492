#pragma once

#include "core/context.h"

#include <QString>

/// Routines for support work on a table. In their expressions a text field is filled to its width, as it is in a key.
namespace orbelin {

class WorkArea;

/// Brings back the deleted rows that pass `filter`, the newest first, unless their key is empty or a row has it under
/// `tag`. The table is left selected, in stored order. Returns how many came back.
/// One of the named procedures that the program offers; nothing in the program calls it now.
int xRecall(Context& ctx, const QString& alias, const QString& tag, const QString& keyExpression,
            const QString& filter = {});

/// Goes to the first row, or the next, in which a text field contains `text` in any case.
/// Gives "Record 12 Field KL_NAM", or "NOTHING FOUND".
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString SearchInDBF(Context& ctx, const QString& table, const QString& text, bool continueSearch = false);

/// Opens and selects "curBst": the rows whose key an earlier row has already, in key order. The window `checkunique`
/// shows them.
WorkArea& CheckUnique(Context& ctx, const QString& table, const QString& keyExpression);

/// The parts of a key expression as a list of sort columns.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString PlusIsComma(const QString& keyExpression);

} // namespace orbelin
