#include "statistics/forms/epo_print.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "platform/values/clock.h"
#include "schema/f_grpx.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

KivPrtEpo::KivPrtEpo(Context& ctx) : KivMultiPrint(ctx)
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "epo";
    ComboBox& from = combo(Binding(vangroep).like(f_grpx::gr_cod), groupChoices()).named("vangroep").always();
    from.allowEmpty();
    ComboBox& to = combo(Binding(totgroep).like(f_grpx::gr_cod), groupChoices()).named("totgroep").always();
    to.allowEmpty();
    std::vector<Labelled> fields;
    fields.emplace_back("Maand/Jaar", text(sel_maand).mask("99").named("sel_maand").always(), "/",
                        text(sel_jaar).mask("9999").named("sel_jaar").always());
    fields.emplace_back("Van groep", from);
    fields.emplace_back("Tot groep", to);
    setLists({{"EPO per agent", Group("Selecties", Fields(std::move(fields)))}}, {});
}

bool KivPrtEpo::initvar()
{
    const QDate today = ctx.clock.today();
    sel_maand = today.month();
    sel_jaar = today.year();
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> KivPrtEpo::printData()
{
    if (sel_maand < 1 || sel_maand > 12) {
        ctx.prompt.tell("Geef een maand van 1 tot 12 in.");
        return std::nullopt;
    }
    if (sel_jaar < 1000) {
        ctx.prompt.tell("Geef het jaar in vier cijfers in.");
        return std::nullopt;
    }
    ctx.prompt.notice("Even geduld. Bezig met opbouw rapport ... ");
    const EpoStatistics epo =
        epoPerAgent(ctx, {.sel_maand = sel_maand, .sel_jaar = sel_jaar, .vangroep = vangroep, .totgroep = totgroep});
    printing::PrintSource source;
    source.data.rows = epo.rows.rows();
    source.layoutFolder = ctx.appl.progdir;
    source.data.set("sel_maand", sel_maand)
        .set("sel_jaar", sel_jaar)
        .set("sel_vorig", sel_jaar - 1)
        .set("vangroep", vangroep)
        .set("totgroep", totgroep)
        .set("AlgEpo", epo.AlgEpo);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
