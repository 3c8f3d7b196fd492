#include "core/print_marks.h"

#include "core/appl.h"
#include "core/permissions.h"
#include "core/prompt.h"

namespace orbelin {

QString Copie(Context& ctx, bool reset)
{
    const bool begun = std::exchange(ctx.appl.copie_begun, !reset);
    return begun && !reset ? "COPIE" : "";
}

bool alternate(Context& ctx)
{
    ctx.appl.pv_switch = !ctx.appl.pv_switch;
    return ctx.appl.pv_switch;
}

void ModifyReport(Context& ctx)
{
    // Layouts saved in design mode are what every user's prints read.
    if (!ctx.appl.modifyreport && !requireReportDesign(ctx))
        return;
    ctx.appl.modifyreport = !ctx.appl.modifyreport;
    ctx.prompt.notice(ctx.appl.modifyreport ? "Modify Report ON" : "Modify Report OFF");
}

} // namespace orbelin
