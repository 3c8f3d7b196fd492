#include "core/forms/hot_key_actions.h"

#include "core/appl.h"
#include "core/common_files.h"
#include "core/file_system.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "platform/system/process.h"
#include "ui/form_registry.h"

#include <QFileInfo>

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
    const std::optional<QString> setUp = commonFile(ctx.appl, "printers_setup");
    if (!setUp)
        return;
    // The common files are the administrator's: a program among them runs, as the installation means it to; any
    // other file is shown, never executed.
    const QFileInfo file(*setUp);
    if (!file.isExecutable()) {
        FileOpen(ctx, *setUp);
        return;
    }
    // Not one that a colleague could have put there or changed.
    if (const QString refused = whyNotRunCommonFile(*setUp); !refused.isEmpty()) {
        ctx.prompt.warn("De printerinstelling " + *setUp + " wordt niet gestart: " + refused + ".");
        return;
    }
    if (!startProcess({*setUp, {}, file.absolutePath()}))
        ctx.prompt.warn("De printerinstelling " + *setUp + " kon niet gestart worden.");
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
