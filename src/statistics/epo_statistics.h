#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "printing/print_cursor.h"

// The EPO index per agent: the average monthly turnover of a year from January up to a month against the average
// month of the whole year before, as a percentage. Only the preferred article groups count.

namespace orbelin {

struct EpoSelection {
    int sel_maand = 12; ///< 1 to 12; any other month gives no rows
    int sel_jaar = 0;   ///< the previous year is the one before
    QString vangroep;   ///< empty: every preferred group
    QString totgroep;   ///< empty: no upper limit
};

/// The columns of `OmzAgent`, as the report `epo` reads them.
struct EpoColumns : printing::CursorColumns {
    Column Agent = text("Agent", 6);
    Column AgNaam = text("AgNaam", 30);
    Column TotLbj = number("TotLbj", 4);
    Column MaandLbj = number("MaandLbj", 4);
    Column TotVbj = number("TotVbj", 4);
    Column MaandVbj = number("MaandVbj", 4);
    Column Epo = number("Epo", 4);
};
const EpoColumns& epoColumns();

struct EpoStatistics {
    /// One row per agent whose turnover of either year is not 0, in agent-code order.
    printing::PrintCursor rows;
    /// The index over all agents listed; 0 when they sold nothing the year before.
    Decimal AlgEpo;
};

/// (`months` turnover / `months`) / (`previousYear` / 12) x 100, and 0 when `previousYear` is 0.
Decimal epoIndex(const Decimal& turnover, int months, const Decimal& previousYear);

/// Of the customers' current agents; a customer whose agent is unknown counts nowhere. With `progress`, the user can
/// stop the reading; the list is then empty.
EpoStatistics epoPerAgent(Context& ctx, const EpoSelection& selection, Progress* progress = nullptr);

} // namespace orbelin
