#include "statistics/forms/agent_turnover_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "platform/values/clock.h"
#include "schema/agpx.h"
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
    fields.emplace_back("Van datum", date(sel_vandat).always(), "tot", date(sel_totdat).always());
    if (list != List::OriginAgent) {
        ComboBox& agent = combo(Binding(sel_agent).like(agpx::ag_cod), inCapitals(agpx::ag_naam, agpx::ag_cod))
                              .named("sel_agent")
                              .always();
        agent.allowEmpty();
        fields.emplace_back("Agent", agent);
    }
    if (list != List::AgentOrigin) {
        KeyInput& origin = keyInput(*this, Binding(sel_oorspr).like(oorspr::or_cod),
                                    {.mainindex = oorspr::tag::code,
                                     .opzform = formNames::seroor,
                                     .dataform = formNames::oorsprong,
                                     .allowblank = true});
        origin.named("sel_oorspr").upper().always();
        fields.emplace_back("Oorsprong", origin.described(oorspr::or_oms));
    }
    std::vector<Item> items{
        Fields(std::move(fields)),
        options(sel_gesel, {"Alle soorten oorsprong", "Enkel de geselecteerde soorten oorsprong"})
            .named("sel_gesel")
            .always(),
    };
    if (list != List::Lines)
        items.emplace_back(check("Afdruk portkosten ?", sel_port).named("sel_port").always());
    if (list != List::OriginAgent)
        items.emplace_back(
            options(sel_geselagt, {"Alle agenten", "Enkel de geselecteerde agenten"}).named("sel_geselagt").always());
    return Group("Selecties", Column(std::move(items)));
}

bool KivPrtAgOmz::initvar()
{
    sel_totdat = ctx.clock.today();
    sel_vandat = sel_totdat.addDays(-30);
    return KivMultiPrint::initvar();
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
    source.data.set("lijst", lijst)
        .set("sel_vandat", sel_vandat)
        .set("sel_totdat", sel_totdat)
        .set("sel_agent", sel_agent)
        .set("sel_geselagt", sel_geselagt)
        .set("sel_oorspr", sel_oorspr)
        .set("sel_gesel", sel_gesel)
        .set("sel_port", sel_port);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
