#pragma once

#include "printing/forms/print_dialog.h"
#include "statistics/customer_turnover.h"

namespace orbelin {

/// "Vergelijkende omzet klanten": per agent and customer, January up to a month and that month alone, beside the
/// year before. It stays open for another selection.
class KivPrtKlOmz : public KivMultiPrint {
public:
    explicit KivPrtKlOmz(Context& ctx);

    /// The selection values.
    int sel_maand = 0;
    int sel_jaar = 0;
    QString sel_agent;
    int sel_gesel = 1;
    bool sel_totaal = false;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

/// The rows of a report: for `kltomzet` the customers themselves, for `agtot` (`totals`) one row per agent.
printing::PrintSource customerTurnoverSource(const printing::PrintCursor& customers, bool totals);

} // namespace orbelin
