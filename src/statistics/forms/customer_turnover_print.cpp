#include "statistics/forms/customer_turnover_print.h"

#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "schema/agpx.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

#include <array>

namespace orbelin {

printing::PrintSource customerTurnoverSource(const printing::PrintCursor& customers, bool totals)
{
    printing::PrintSource source;
    if (!totals) {
        source.data.rows = customers.rows();
        return source;
    }
    // The customers of one agent stand together.
    const CustomerTurnoverColumns& c = customerTurnoverColumns();
    printing::PrintCursor agents({}, c);
    const std::array figures{c.TotLbj, c.MaandLbj, c.TotVbj, c.MaandVbj};
    const std::array<QString, 4> names{"TotLbj", "MaandLbj", "TotVbj", "MaandVbj"};
    std::array<Decimal, 4> sums;
    for (size_t at = 0; at < customers.size(); ++at) {
        for (size_t figure = 0; figure < figures.size(); ++figure)
            sums[figure] += customers.number(at, names[figure]);
        if (at + 1 < customers.size() && customers.text(at + 1, "Agent") == customers.text(at, "Agent"))
            continue;
        printing::PrintCursor::Line row = agents.add();
        row.set(c.Agent, customers.text(at, "Agent")).set(c.AgNaam, customers.text(at, "AgNaam"));
        for (size_t figure = 0; figure < figures.size(); ++figure)
            row.set(figures[figure], sums[figure]);
        sums = {};
    }
    source.data.rows = agents.rows();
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
