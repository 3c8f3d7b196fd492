#pragma once

#include "core/context.h"
#include "documents/document_kind.h"
#include "platform/db/row.h"

#include <functional>
#include <optional>

// What the lines page shows of a document's lines, and how each input of the current line stands: which exist for the
// kind, which are shown, open, to be filled in or marked, as the kind, the settings, the header and the line say.
// The window binds them; it decides none of them itself.

namespace orbelin {

/// An input of the current line, or a value shown beside it, whose state is more than the form's own.
enum class LineInput {
    Group,
    Article,
    Unit,
    Price, ///< also the discount, which opens and closes with it
    NetPrice,
    DeliveryDay, ///< the promised day, week and year of the line
    Vat,
    Account,
    Commission,
    ProgrammingUnits,
    Purchase, ///< the purchase price, and the average cost beside it
    Margin,   ///< the markup and the margin of the line
};

/// How an input of the current line stands.
struct LineInputState {
    bool shown = true;
    bool editable = true;
    bool required = false; ///< the cursor does not go on to the next line while it is empty
    bool marked = false;   ///< in red: a net price that is not the one the system gave the line
    bool operator==(const LineInputState&) const = default;
};

/// Whether the lines page of the kind has the input at all.
bool hasLineInput(DocumentKind kind, LineInput input);
/// Whether the kind lets the user type into the input at all; a value only shown, or the unit that comes from the
/// article, never opens.
bool lineInputOpens(DocumentKind kind, LineInput input);

/// The state of the input while `line` is the current line of the document with `header`; `line` is null while the
/// list holds no line. Only the form's own state comes on top: nothing is editable while the form is not.
LineInputState lineInputState(const Context& ctx, DocumentKind kind, const db::Row& header, const db::Row* line,
                              LineInput input);

/// A column of the list of lines.
struct LineColumn {
    QString title;
    /// Shown as it stands, or the field whose width and decimals a computed value takes.
    const db::AnyField* field;
    /// Null shows `field`.
    std::function<Value(Context& ctx, const db::Row& line)> computed;
    std::optional<int> width;
};

/// The columns of the list of lines of the kind, in their order. A kind whose lines deliver in parts shows what is
/// still open as "Saldo" and what was ordered as "Besteld".
std::vector<LineColumn> lineColumns(DocumentKind kind);

/// What the line was ordered as: its open quantity and what was delivered of it. Only for a kind whose lines deliver
/// in parts.
Decimal orderedQuantity(DocumentKind kind, const db::Row& line);

} // namespace orbelin
