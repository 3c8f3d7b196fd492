#pragma once

#include "printing/forms/print_dialog.h"
#include "statistics/agent_turnover.h"

namespace orbelin {

/// "Omzet agenten": the turnover of a period per agent and origin, per origin and agent, or line by line. It stays
/// open for another selection.
class KivPrtAgOmz : public KivMultiPrint {
public:
    explicit KivPrtAgOmz(Context& ctx);

    /// The selection values; pages that show the same value share it.
    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_agent;
    int sel_geselagt = 1;
    QString sel_oorspr;
    int sel_gesel = 1;
    bool sel_port = false;

protected:
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(AgentTurnoverSelection::List list);
};

/// The rows of a report: for lists 1 and 2 (`agoorspr`) the lines added up per agent and origin, or per origin and
/// agent; for list 3 (`histag`) the lines themselves. With `progress` the user can stop the adding up.
printing::PrintSource agentTurnoverSource(const printing::PrintCursor& lines, AgentTurnoverSelection::List list,
                                          Progress* progress = nullptr);

} // namespace orbelin
