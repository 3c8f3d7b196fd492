#pragma once

#include "statistics/customer_turnover.h"
#include "statistics/forms/month_print.h"

namespace orbelin {

/// "Vergelijkende omzet klanten": per agent and customer, January up to a month and that month alone, beside the
/// year before. It stays open for another selection.
class KivPrtKlOmz : public MonthPrint {
public:
    explicit KivPrtKlOmz(Context& ctx);

    /// The selection values beside the month and the year.
    QString sel_agent;
    int sel_gesel = 1;
    bool sel_totaal = false;

protected:
    std::optional<printing::PrintSource> printData() override;
};

/// The rows of a report: for `kltomzet` the customers themselves, for `agtot` (`totals`) one row per agent.
printing::PrintSource customerTurnoverSource(const printing::PrintCursor& customers, bool totals,
                                             Progress* progress = nullptr);

} // namespace orbelin
