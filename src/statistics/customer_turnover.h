#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "printing/print_cursor.h"

// The invoiced turnover of each customer from January up to a month and of that month alone, beside the same two
// figures of the year before, under the agent that the customer names now.

namespace orbelin {

struct CustomerTurnoverSelection {
    int sel_maand = 12; ///< 1 to 12; any other month gives no rows
    int sel_jaar = 0;   ///< the previous year is the one before
    QString sel_agent;  ///< empty: no agent chosen
    int sel_gesel = 1;  ///< without a chosen agent: 1 every agent, 2 only those marked for the statistics
};

/// The columns of `OmzAgent`, as the reports `kltomzet` and `agtot` read them.
struct CustomerTurnoverColumns : printing::CursorColumns {
    Column Agent = text("Agent", 6);
    Column AgNaam = text("AgNaam", 30);
    Column Klant = text("Klant", 6);
    Column KlNaam = text("KlNaam", 30);
    Column TotLbj = number("TotLbj", 4);
    Column MaandLbj = number("MaandLbj", 4);
    Column TotVbj = number("TotVbj", 4);
    Column MaandVbj = number("MaandVbj", 4);
};
const CustomerTurnoverColumns& customerTurnoverColumns();
/// One row per agent, whose customers lie together, with their four figures added up. Stopped by the user, it gives no
/// row.
printing::PrintCursor customerTurnoverPerAgent(const printing::PrintCursor& customers, Progress* progress = nullptr);

/// One row per customer whose turnover of the selected or the previous year, up to the month, is not 0: by agent
/// code, and the customers of one agent in the order in which they were stored. A customer whose agent is unknown
/// counts nowhere. The name is the one on the customer's oldest document of the history. With `progress`, the user
/// can stop the reading; the list is then empty.
printing::PrintCursor customerTurnover(Context& ctx, const CustomerTurnoverSelection& selection,
                                       Progress* progress = nullptr);

} // namespace orbelin
