/*
 * Runs one typed command as a script when development or debug mode is on, and turns an exception
 * into a message and false.
 */
#include "exchange/debug_command.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "exchange/script.h"

namespace orbelin::exchange {

bool DBCmd(Context& ctx, const QString& command)
{
    // Either flag is enough; with both off the command is dropped without a message.
    if (!ctx.appl.creation && !ctx.appl.debug)
        return false;
    try {
        Script script(ctx, command.toUtf8(), "DBCmd");
        script.run({});
        return true;
    } catch (const std::exception& failure) {
        ctx.prompt.tell(QString::fromUtf8(failure.what()));
        return false;
    }
}

} // namespace orbelin::exchange
