#include "statistics/forms/customer_turnover_print.h"

#include "core/prompt.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

printing::PrintSource customerTurnoverSource(const printing::PrintCursor& customers, bool totals, Progress* progress)
{
    // The customers of one agent stand together.
    printing::PrintSource source;
    source.data.rows = totals ? customerTurnoverPerAgent(customers, progress).rows() : customers.rows();
    return source;
}

KivPrtKlOmz::KivPrtKlOmz(Context& ctx) : MonthPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "kltomzet";
    declared.add("sel_agent", sel_agent).agent();
    declared.add("sel_totaal", sel_totaal).caption("Enkel totalen").asCheck();
    declared.add("sel_gesel", sel_gesel).asOptions({"Alle agenten", "Enkel de geselecteerde agenten"});
    Item selections = Group("Selecties", Column({
                                             Fields{monthField(), declared.line(sel_agent)},
                                             declared.control(sel_totaal),
                                             declared.control(sel_gesel),
                                         }));
    setLists({{"Vergelijkende omzet klanten per agent", std::move(selections)}}, {});
}

std::optional<printing::PrintSource> KivPrtKlOmz::printData()
{
    if (!monthGiven())
        return std::nullopt;
    std::optional<printing::PrintSource> built = buildStoppableList(ctx, [&](Progress* progress) {
        const printing::PrintCursor customers = customerTurnover(
            ctx, {.sel_maand = sel_maand, .sel_jaar = sel_jaar, .sel_agent = sel_agent, .sel_gesel = sel_gesel},
            progress);
        return customerTurnoverSource(customers, sel_totaal, progress);
    });
    if (!built)
        return std::nullopt; // nothing of a list stopped halfway is printed
    m_settings.rapport = sel_totaal ? "agtot" : "kltomzet";
    printing::PrintSource source = std::move(*built);
    setMonth(source);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
