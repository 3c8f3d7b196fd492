#include "core/forms/hot_key_actions.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

void showIfPresent(Context& ctx, const QString& form)
{
    if (formsOf(ctx).isRegistered(form))
        formsOf(ctx).show(form);
}

} // namespace

void Printers_Setup(Context& ctx)
{
    showIfPresent(ctx, "printers_setup");
}

void showMessageServer(Context& ctx)
{
    if (ctx.appl.messageserver)
        showIfPresent(ctx, "messageserver");
}

void kivDigitaalArchiefOpties(Context& ctx)
{
    showIfPresent(ctx, "kivDigitaalArchiefOpties");
}

void downloadUpdate(Context& ctx)
{
    showIfPresent(ctx, formNames::kivdownload);
}

} // namespace orbelin
