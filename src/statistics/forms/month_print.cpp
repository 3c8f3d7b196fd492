#include "statistics/forms/month_print.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/values/clock.h"

namespace orbelin {

MonthPrint::MonthPrint(Context& ctx) : KivMultiPrint(ctx)
{
    const auto digits = [](const QString& mask) {
        return [mask](KivForm& form, Binding binding) -> Control& { return form.text(std::move(binding)).mask(mask); };
    };
    declared.add("sel_maand", sel_maand)
        .initially([&ctx] { return Value(ctx.clock.today().month()); })
        .edit(digits("99"));
    declared.add("sel_jaar", sel_jaar)
        .initially([&ctx] { return Value(ctx.clock.today().year()); })
        .edit(digits("9999"));
    declared.addWorked("sel_vorig", [this] { return Value(sel_jaar - 1); });
}

Labelled MonthPrint::monthField()
{
    return {"Maand/Jaar", declared.control(sel_maand), "/", declared.control(sel_jaar)};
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
}

} // namespace orbelin
