#include "statistics/forms/customer_turnover_print.h"

#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "schema/agpx.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

printing::PrintSource customerTurnoverSource(const printing::PrintCursor& customers, bool totals)
{
    // The customers of one agent stand together.
    printing::PrintSource source;
    source.data.rows = totals ? customerTurnoverPerAgent(customers).rows() : customers.rows();
    return source;
}

KivPrtKlOmz::KivPrtKlOmz(Context& ctx) : MonthPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "kltomzet";
    ComboBox& agent = combo(Binding(sel_agent).like(agpx::ag_cod), inCapitals(agpx::ag_naam, agpx::ag_cod))
                          .named("sel_agent")
                          .always();
    agent.allowEmpty();
    Item selections =
        Group("Selecties",
              Column({
                  Fields{monthField(), {"Agent", agent}},
                  check("Enkel totalen", sel_totaal).named("sel_totaal").always(),
                  options(sel_gesel, {"Alle agenten", "Enkel de geselecteerde agenten"}).named("sel_gesel").always(),
              }));
    setLists({{"Vergelijkende omzet klanten per agent", std::move(selections)}}, {});
}

std::optional<printing::PrintSource> KivPrtKlOmz::printData()
{
    if (!monthGiven())
        return std::nullopt;
    const std::optional<printing::PrintCursor> customers = buildStoppableList(ctx, [&](Progress* progress) {
        return customerTurnover(
            ctx, {.sel_maand = sel_maand, .sel_jaar = sel_jaar, .sel_agent = sel_agent, .sel_gesel = sel_gesel},
            progress);
    });
    if (!customers)
        return std::nullopt; // nothing of a list stopped halfway is printed
    m_settings.rapport = sel_totaal ? "agtot" : "kltomzet";
    printing::PrintSource source = customerTurnoverSource(*customers, sel_totaal);
    setMonth(source);
    source.data.set("sel_agent", sel_agent).set("sel_gesel", sel_gesel).set("sel_totaal", sel_totaal);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
