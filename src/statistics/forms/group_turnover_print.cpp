#include "statistics/forms/group_turnover_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/agpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

printing::PrintSource groupTurnoverSource(const printing::PrintCursor& lines, GroupTurnoverSelection::List list,
                                          Progress* progress)
{
    // The lines come ordered by group, agent and customer, so that the lines of one printed row lie together.
    printing::PrintSource source;
    source.data.rows = groupTurnoverTotals(lines, list, progress).rows();
    return source;
}

KivPrtGrOmz::KivPrtGrOmz(Context& ctx) : KivMultiPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "gromzet";
    setLists(
        {
            {"Cumulstatistiek per artikelgroep/agent", selections(GroupTurnoverSelection::List::Agents)},
            {"Cumulstatistiek per artikelgroep/klant", selections(GroupTurnoverSelection::List::Customers)},
        },
        {});
}

Item KivPrtGrOmz::selections(GroupTurnoverSelection::List list)
{
    ComboBox& from = combo(Binding(vangroep).like(f_grpx::gr_cod), groupChoices()).named("vangroep");
    from.allowEmpty();
    // A first group alone means that group.
    from.onLeave([this] {
        if (!vangroep.isEmpty() && totgroep.isEmpty())
            totgroep = vangroep;
    });
    ComboBox& to = combo(Binding(totgroep).like(f_grpx::gr_cod), groupChoices()).named("totgroep");
    to.allowEmpty();
    std::vector<Labelled> fields;
    fields.emplace_back("Maand/Jaar", text(SEL_MAAND).mask("99").named("SEL_MAAND"), "/",
                        text(SEL_JAAR).mask("9999").named("SEL_JAAR"));
    fields.emplace_back("Van groep", from);
    fields.emplace_back("Tot groep", to);
    if (list == GroupTurnoverSelection::List::Agents) {
        ComboBox& agent =
            combo(Binding(SEL_AGENT).like(agpx::ag_cod), inCapitals(agpx::ag_naam, agpx::ag_cod)).named("SEL_AGENT");
        agent.allowEmpty();
        fields.emplace_back("Agent", agent);
    } else {
        KeyInput& customer = keyInput(*this, Binding(klant).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .opzform = formNames::serklt,
                                       .filtform = formNames::filtklant,
                                       .dataform = formNames::klanten,
                                       .nulllead = true});
        customer.named("klant").upper();
        fields.emplace_back("Code klant", customer.described(klpx::kl_nam));
    }
    return Group("Selecties", Fields(std::move(fields)));
}

bool KivPrtGrOmz::initvar()
{
    const QDate today = ctx.clock.today();
    SEL_MAAND = today.month();
    SEL_JAAR = today.year();
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> KivPrtGrOmz::printData()
{
    if (SEL_JAAR < 1000) {
        ctx.prompt.tell("Geef het jaar in vier cijfers in.");
        return std::nullopt;
    }
    const auto list = GroupTurnoverSelection::List(lijst);
    if (!vangroep.isEmpty() && totgroep.isEmpty())
        totgroep = vangroep;
    std::optional<printing::PrintSource> built = buildStoppableList(ctx, [&](Progress* progress) {
        const printing::PrintCursor lines = groupTurnover(ctx,
                                                          {.list = list,
                                                           .SEL_MAAND = SEL_MAAND,
                                                           .SEL_JAAR = SEL_JAAR,
                                                           .vangroep = vangroep,
                                                           .totgroep = totgroep,
                                                           .SEL_AGENT = SEL_AGENT,
                                                           .klant = klant},
                                                          progress);
        return groupTurnoverSource(lines, list, progress);
    });
    if (!built)
        return std::nullopt; // nothing of a list stopped halfway is printed
    printing::PrintSource source = std::move(*built);
    source.layoutFolder = ctx.appl.progdir;
    source.data.set("SEL_LIJST", lijst)
        .set("SEL_MAAND", SEL_MAAND)
        .set("SEL_JAAR", SEL_JAAR)
        .set("SEL_VORIG", SEL_JAAR - 1)
        .set("vangroep", vangroep)
        .set("totgroep", totgroep)
        .set("SEL_AGENT", list == GroupTurnoverSelection::List::Agents ? SEL_AGENT : QString())
        .set("klant", list == GroupTurnoverSelection::List::Customers ? klant : QString())
        // The rows have a field "Klant" of their own, which would hide the dialog's value from the heading.
        .set("SEL_KLANT", list == GroupTurnoverSelection::List::Customers ? klant : QString())
        .set("SEL_AFDRUK", SEL_AFDRUK)
        .set("SEL_TOTAAL", SEL_TOTAAL);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
