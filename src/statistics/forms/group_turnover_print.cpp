#include "statistics/forms/group_turnover_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "platform/values/clock.h"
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
    using List = GroupTurnoverSelection::List;
    const auto digits = [](const QString& mask) {
        return [mask](KivForm& form, Binding binding) -> Control& { return form.text(std::move(binding)).mask(mask); };
    };
    declared.add("SEL_MAAND", SEL_MAAND)
        .initially([&ctx] { return Value(ctx.clock.today().month()); })
        .edit(digits("99"));
    declared.add("SEL_JAAR", SEL_JAAR)
        .initially([&ctx] { return Value(ctx.clock.today().year()); })
        .edit(digits("9999"));
    declared.add("SEL_AGENT", SEL_AGENT).agent().reportedAs([this] {
        return Value(List(lijst) == List::Agents ? SEL_AGENT : QString());
    });
    declared.groupRange(vangroep, totgroep, {.firstAloneIsTheGroup = true});
    declared.add("SEL_AFDRUK", SEL_AFDRUK);
    declared.add("SEL_TOTAAL", SEL_TOTAAL);
    declared.addWorked("SEL_LIJST", [this] { return Value(lijst); });
    declared.addWorked("SEL_VORIG", [this] { return Value(SEL_JAAR - 1); });
    // The rows have a field "Klant" of their own, which would hide the dialog's value from the heading.
    declared.addWorked("SEL_KLANT", [this] { return Value(List(lijst) == List::Customers ? klant : QString()); });
    setLists(
        {
            {"Cumulstatistiek per artikelgroep/agent", selections(GroupTurnoverSelection::List::Agents)},
            {"Cumulstatistiek per artikelgroep/klant", selections(GroupTurnoverSelection::List::Customers)},
        },
        {});
}

Item KivPrtGrOmz::selections(GroupTurnoverSelection::List list)
{
    std::vector<Labelled> fields;
    fields.emplace_back("Maand/Jaar", declared.control(SEL_MAAND), "/", declared.control(SEL_JAAR));
    fields.push_back(declared.line(vangroep));
    fields.push_back(declared.line(totgroep));
    if (list == GroupTurnoverSelection::List::Agents) {
        fields.push_back(declared.line(SEL_AGENT));
    } else {
        KeyInput& customer = customerKeyInput(*this, Binding(klant), {.dataForm = true});
        customer.named("klant");
        fields.emplace_back("Code klant", customer.described(klpx::kl_nam));
    }
    return Group("Selecties", Fields(std::move(fields)));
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
    source.data.set("klant", list == GroupTurnoverSelection::List::Customers ? klant : QString());
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
