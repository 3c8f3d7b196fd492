#pragma once

#include "printing/forms/print_dialog.h"
#include "statistics/group_turnover.h"

namespace orbelin {

/// "Cumulstatistiek per artikelgroep": the turnover of each group from January up to a month against the year before,
/// per agent or per customer. It stays open, so that one month can follow another.
class KivPrtGrOmz : public KivMultiPrint {
public:
    explicit KivPrtGrOmz(Context& ctx);

    /// The selection values, shared by both pages.
    int SEL_MAAND = 0;
    int SEL_JAAR = 0;
    QString vangroep;
    QString totgroep;
    QString SEL_AGENT;
    QString klant;
    int SEL_AFDRUK = 1;
    bool SEL_TOTAAL = false;

protected:
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(GroupTurnoverSelection::List list);
};

/// The rows of the report `gromzet`: the history lines added up per group and per agent (list 1) or customer (list 2).
printing::PrintSource groupTurnoverSource(const printing::PrintCursor& lines, GroupTurnoverSelection::List list,
                                          Progress* progress = nullptr);

} // namespace orbelin
