#pragma once

#include "core/prompt.h"
#include "statistics/customer_turnover.h"

// The turnover of each article group from January up to a month, beside the same months of the year before and beside
// that month alone, per agent or per customer: one row per history line, which the report adds up.

namespace orbelin {

struct GroupTurnoverSelection {
    enum class List { Agents = 1, Customers = 2 };
    List list = List::Agents;
    int SEL_MAAND = 12; ///< the last month; above 12 counts every month
    int SEL_JAAR = 0;   ///< the previous year is the one before
    QString vangroep;   ///< empty: every group
    QString totgroep;   ///< empty with `vangroep` given: that group alone
    QString SEL_AGENT;  ///< of the agent list; empty: all
    QString klant;      ///< of the customer list; empty: all
};

/// The columns of `CrOmzAgent`, as the report `gromzet` reads them: those of the customers' turnover, then the group.
struct GroupTurnoverColumns : CustomerTurnoverColumns {
    Column Groep = text("Groep", 3);
    Column GroepsOms = text("GroepsOms", 30);
};
const GroupTurnoverColumns& groupTurnoverColumns();

/// The description of a group that the groups do not know.
inline constexpr char unknownGroup[] = "ONBEKENDE/GEEN GROEP";

/// The rows of the list (the work cursor `OmzAgent`), ordered by group, agent and customer, also on the customer
/// list. One history line gives a row when it counts in either year; the agent is the customer's current one, blank
/// when the agents do not know it. With `progress`, the user can stop the reading; the list is then empty.
printing::PrintCursor groupTurnover(Context& ctx, GroupTurnoverSelection selection, Progress* progress = nullptr);
/// One row per group and agent (list 1) or customer (list 2), whose lines lie together, with their figures added up,
/// in the order of the lines; the customer list's by group and customer code.
printing::PrintCursor groupTurnoverTotals(const printing::PrintCursor& lines, GroupTurnoverSelection::List list,
                                          Progress* progress = nullptr);

} // namespace orbelin
