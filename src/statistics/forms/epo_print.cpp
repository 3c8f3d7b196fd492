#include "statistics/forms/epo_print.h"

#include "core/prompt.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

KivPrtEpo::KivPrtEpo(Context& ctx) : MonthPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "epo";
    declared.groupRange(vangroep, totgroep, {.combo = {.always = true}});
    setLists(
        {{"EPO per agent", Group("Selecties", Fields{monthField(), declared.line(vangroep), declared.line(totgroep)})}},
        {});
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
    source.data.set("AlgEpo", epo->AlgEpo);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
