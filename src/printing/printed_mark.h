#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/db/row.h"

// The printed mark of a document: set only when the printer took the print, and only while the document is still as
// it was printed, so that a document changed meanwhile goes out again.

namespace orbelin::printing {

/// A document header with its lines, as they were read for a print.
struct PrintedDocument {
    db::Row header;
    db::Query lines;
    std::vector<std::vector<Value>> lineValues;
};

/// Reads the lines of the header as they are now.
PrintedDocument printedDocument(Context& ctx, const db::Row& header, const db::Query& lines);

/// The fields to write to a printed header.
using HeaderFields = std::vector<std::pair<const db::AnyField*, Value>>;

enum class MarkOutcome {
    Marked,
    Changed, ///< the header or its lines changed since they were read: not marked
    Gone,
};

/// In one transaction: writes `always`, and the mark "*" in `mark` when the document is unchanged. The mark is left
/// out when `mark` is null.
MarkOutcome markPrinted(Context& ctx, const PrintedDocument& printed, const db::AnyField* mark,
                        const HeaderFields& always = {});

/// Writes these fields of the header at once, as it is stored now; the header keeps the values.
void storeHeaderFields(Context& ctx, db::Row& header, const HeaderFields& fields);

} // namespace orbelin::printing
