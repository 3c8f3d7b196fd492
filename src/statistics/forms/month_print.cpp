#include "statistics/forms/month_print.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/values/clock.h"

namespace orbelin {

bool MonthPrint::initvar()
{
    const QDate today = ctx.clock.today();
    sel_maand = today.month();
    sel_jaar = today.year();
    return KivMultiPrint::initvar();
}

Labelled MonthPrint::monthField()
{
    return {"Maand/Jaar", text(sel_maand).mask("99").named("sel_maand").always(), "/",
            text(sel_jaar).mask("9999").named("sel_jaar").always()};
}

bool MonthPrint::monthGiven()
{
    if (sel_maand < 1 || sel_maand > 12) {
        ctx.prompt.tell("Geef een maand van 1 tot 12 in.");
        return false;
    }
    if (sel_jaar < 1000) {
        ctx.prompt.tell("Geef het jaar in vier cijfers in.");
        return false;
    }
    return true;
}

void MonthPrint::setMonth(printing::PrintSource& source) const
{
    source.layoutFolder = ctx.appl.progdir;
    source.data.set("sel_maand", sel_maand).set("sel_jaar", sel_jaar).set("sel_vorig", sel_jaar - 1);
}

} // namespace orbelin
