#include "statistics/forms/epo_print.h"

#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "schema/f_grpx.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

KivPrtEpo::KivPrtEpo(Context& ctx) : MonthPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "epo";
    ComboBox& from = combo(Binding(vangroep).like(f_grpx::gr_cod), groupChoices()).named("vangroep").always();
    from.allowEmpty();
    ComboBox& to = combo(Binding(totgroep).like(f_grpx::gr_cod), groupChoices()).named("totgroep").always();
    to.allowEmpty();
    setLists({{"EPO per agent", Group("Selecties", Fields{monthField(), {"Van groep", from}, {"Tot groep", to}})}}, {});
}

std::optional<printing::PrintSource> KivPrtEpo::printData()
{
    if (!monthGiven())
        return std::nullopt;
    const std::optional<EpoStatistics> epo = buildStoppableList(ctx, [&](Progress* progress) {
        return epoPerAgent(
            ctx, {.sel_maand = sel_maand, .sel_jaar = sel_jaar, .vangroep = vangroep, .totgroep = totgroep}, progress);
    });
    if (!epo)
        return std::nullopt; // nothing of a list stopped halfway is printed
    printing::PrintSource source;
    source.data.rows = epo->rows.rows();
    setMonth(source);
    source.data.set("vangroep", vangroep).set("totgroep", totgroep).set("AlgEpo", epo->AlgEpo);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
