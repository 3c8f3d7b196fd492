#pragma once

#include "core/context.h"
#include "platform/db/row.h"

// A composition broken down into indented print lines under a delivery-note or invoice line.

namespace orbelin {

/// What a print line says of its article; the numbers are those of `afdart`.
enum class LineWording { Description = 1, Code = 2, Both = 3 };

/// The document line under which the parts come.
struct BreakdownPlace {
    const db::Row& header;
    const db::Row& section;
    const db::Row& line;
    LineWording afdart = LineWording::Description;
    bool afdpr = true; ///< the delivery note prints prices at all
};

struct BreakdownOptions {
    int level = 0; ///< two blanks of indentation each
    bool print = false;
    bool prices = false;
};

struct PartLine {
    QString section;
    QString sectionTitle;
    bool sectionDetail = false;
    bool sectionPrices = false;
    QString vatCode;
    QString group; ///< indented
    QString article;
    QString description; ///< indented
    QString unit;
    Decimal quantity;
    Decimal price;
    Decimal backOrder;
};

struct Breakdown {
    Decimal price; ///< of the whole composition, from the line's markups and the header's labour cost
    std::vector<PartLine> lines;
};

/// Under a line of a delivery note. Throws CircularComposition.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Breakdown lbDetailLijn(Context& ctx, const BreakdownPlace& place, const QString& link, const BreakdownOptions& options);
/// Under a line of an invoice.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Breakdown fkDetailLijn(Context& ctx, const BreakdownPlace& place, const QString& link, const BreakdownOptions& options);

} // namespace orbelin
