#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "printing/print_cursor.h"

#include <QDate>

// The invoiced turnover of a date range per agent and origin, per origin and agent, or line by line per agent and
// origin. A customer's turnover counts for the agent that the customer names now.

namespace orbelin {

struct AgentTurnoverSelection {
    enum class List { AgentOrigin = 1, OriginAgent = 2, Lines = 3 };
    List list = List::AgentOrigin;
    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_agent;    ///< lists 1 and 3; empty: no agent chosen
    int sel_geselagt = 1; ///< without a chosen agent: 1 every agent, 2 only those marked for the statistics
    QString sel_oorspr;   ///< lists 2 and 3; empty: no origin chosen
    int sel_gesel = 1;    ///< 1 every origin, 2 only those marked for the statistics
};

/// The columns of `CrOmzAgent`, as the reports `agoorspr` and `histag` read them. List 2 holds the origin in the
/// agent's columns and the agent in the origin's, so that one order gives origin, then agent.
struct AgentTurnoverColumns : printing::CursorColumns {
    Column Agent = text("Agent", 6);
    Column AgNaam = text("AgNaam", 30);
    Column Klant = text("Klant", 6);
    Column KlNaam = text("KlNaam", 30);
    Column Totaal = number("Totaal", 4);
    Column Oorspr = text("Oorspr", 6);
    Column Oorsprong = text("Oorsprong", 30);
    Column PortKost = number("PortKost", 4);
    Column Dok = text("Dok", 1);
    Column Factuur = text("Factuur", 8);
    Column Datum = date("Datum");
};
const AgentTurnoverColumns& agentTurnoverColumns();

/// Where a line's origin is empty or unknown.
inline constexpr char unknownOrigin[] = "XXX";
inline constexpr char unknownOriginName[] = "ONBEKENDE/LEGE OORSPRONG";

/// One row per counted history line (the work cursor `OmzAgent`), ordered by `Agent`, then `Oorspr`. Lists 1 and 2 give
/// each invoice's freight on its first row; list 1 adds the levies to the lines. With `progress`, the user can stop
/// the reading; the list is then empty.
printing::PrintCursor agentTurnover(Context& ctx, AgentTurnoverSelection selection, Progress* progress = nullptr);
/// One row per agent and origin, the lines of which lie together, with their turnover and freight added up.
printing::PrintCursor agentTurnoverTotals(const printing::PrintCursor& lines, Progress* progress = nullptr);

} // namespace orbelin
