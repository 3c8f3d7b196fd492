#include "statistics/forms/agent_turnover_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "platform/values/clock.h"
#include "schema/oorspr.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

using List = AgentTurnoverSelection::List;

printing::PrintSource agentTurnoverSource(const printing::PrintCursor& lines, List list, Progress* progress)
{
    // The lines come ordered by agent and origin (or origin and agent), so that those of one printed row lie together.
    printing::PrintSource source;
    source.data.rows = list == List::Lines ? lines.rows() : agentTurnoverTotals(lines, progress).rows();
    return source;
}

KivPrtAgOmz::KivPrtAgOmz(Context& ctx) : KivMultiPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "agoorspr";
    // The period's boxes keep the names that their labels give them.
    declared.add("sel_vandat", sel_vandat)
        .initially([&ctx] { return Value(ctx.clock.today().addDays(-30)); })
        .controlName({})
        .asDate();
    declared.add("sel_totdat", sel_totdat)
        .initially([&ctx] { return Value(ctx.clock.today()); })
        .controlName({})
        .asDate();
    declared.add("sel_agent", sel_agent).agent();
    declared.add("sel_oorspr", sel_oorspr)
        .caption("Oorsprong")
        .like(oorspr::or_cod)
        .described(oorspr::or_oms)
        .codeKey({.mainindex = oorspr::tag::code,
                  .opzform = formNames::seroor,
                  .dataform = formNames::oorsprong,
                  .allowblank = true});
    declared.add("sel_gesel", sel_gesel)
        .asOptions({"Alle soorten oorsprong", "Enkel de geselecteerde soorten oorsprong"});
    declared.add("sel_port", sel_port).caption("Afdruk portkosten ?").asCheck();
    declared.add("sel_geselagt", sel_geselagt).asOptions({"Alle agenten", "Enkel de geselecteerde agenten"});
    setLists(
        {
            {"Cumul omzet per agent/oorsprong", selections(List::AgentOrigin)},
            {"Cumul omzet per oorsprong/agent", selections(List::OriginAgent)},
            {"Meeneembestellingen per agent", selections(List::Lines)},
        },
        {});
}

Item KivPrtAgOmz::selections(List list)
{
    std::vector<Labelled> fields;
    fields.emplace_back("Van datum", declared.control(sel_vandat), "tot", declared.control(sel_totdat));
    if (list != List::OriginAgent)
        fields.push_back(declared.line(sel_agent));
    if (list != List::AgentOrigin)
        fields.push_back(declared.line(sel_oorspr));
    std::vector<Item> items{Fields(std::move(fields)), declared.control(sel_gesel)};
    if (list != List::Lines)
        items.push_back(declared.control(sel_port));
    if (list != List::OriginAgent)
        items.push_back(declared.control(sel_geselagt));
    return Group("Selecties", Column(std::move(items)));
}

std::optional<printing::PrintSource> KivPrtAgOmz::printData()
{
    const auto list = List(lijst);
    std::optional<printing::PrintSource> built = buildStoppableList(ctx, [&](Progress* progress) {
        const printing::PrintCursor lines = agentTurnover(ctx,
                                                          {.list = list,
                                                           .sel_vandat = sel_vandat,
                                                           .sel_totdat = sel_totdat,
                                                           .sel_agent = sel_agent,
                                                           .sel_geselagt = sel_geselagt,
                                                           .sel_oorspr = sel_oorspr,
                                                           .sel_gesel = sel_gesel},
                                                          progress);
        return agentTurnoverSource(lines, list, progress);
    });
    if (!built)
        return std::nullopt; // nothing of a list stopped halfway is printed
    m_settings.rapport = list == List::Lines ? "histag" : "agoorspr";
    printing::PrintSource source = std::move(*built);
    source.layoutFolder = ctx.appl.progdir;
    source.data.set("lijst", lijst);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
