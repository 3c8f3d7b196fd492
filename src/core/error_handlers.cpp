/*
 * Translates a caught failure into a number, and holds handlers that record a failure in `appl` or
 * tell the user of it.
 */
#include "core/error_handlers.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/db/error.h"

namespace orbelin {

int errorNumberOf(const std::exception& failure)
{
    // Busy and InUse share the number that ErrorDbtool tests for; another kind gives its own value
    // plus one.
    if (const auto* data = dynamic_cast<const db::Error*>(&failure))
        return data->kind() == db::Error::Busy || data->kind() == db::Error::InUse ? errorNumbers::fileInUse
                                                                                   : data->kind() + 1;
    return 0;
}

void ErrorProc(Context& ctx, int number)
{
    ctx.appl.lasterror = number;
}

void WinsockError(Context& ctx, int)
{
    ctx.appl.winsockerror = true;
}

bool ErrorDbtool(Context& ctx, int number)
{
    if (number != errorNumbers::fileInUse)
        return true;
    Dsp_Message(ctx, "Programma is momenteel in gebruik !", MessageKind::Information);
    return false;
}

void ErrorPack(Context& ctx, int number)
{
    // Any other number leaves an earlier `lasterror` standing.
    if (number == errorNumbers::memoFile)
        ctx.appl.lasterror = number;
}

} // namespace orbelin
