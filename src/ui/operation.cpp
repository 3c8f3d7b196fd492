#include "ui/operation.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/error_log.h"
#include "core/prompt.h"
#include "platform/db/error.h"

#include <QScopedValueRollback>

namespace orbelin {

namespace {

int runningOperations = 0;

Message messageFor(const db::Error& error)
{
    if (error.kind() == db::Error::DeleteRefused)
        return {"Record heeft nog referentie's. Het kan niet worden geschrapt !", MessageKind::Warning, {}};
    if (error.kind() == db::Error::Conflict)
        return {error.message(), MessageKind::Warning, "Update Conflict"};
    return {error.message(), MessageKind::Stop, {}};
}

std::optional<Message> failureOf(const Action& operation)
{
    const QString aborted = "De bewerking werd afgebroken.";
    try {
        operation();
        return {};
    } catch (const db::Error& error) {
        return messageFor(error);
    } catch (const std::exception& error) {
        return Message{aborted + "\n\n" + QString::fromUtf8(error.what()), MessageKind::Stop, {}};
    } catch (...) {
        return Message{aborted, MessageKind::Stop, {}};
    }
}

} // namespace

bool runOperation(Context& ctx, const QString& where, const Action& operation)
{
    const QScopedValueRollback running(runningOperations, runningOperations + 1);
    const std::optional<Message> failure = failureOf(operation);
    if (!failure)
        return true;
    logError(ctx, where, failure->text);
    ctx.prompt.message(*failure);
    if (ctx.cancel)
        ctx.cancel(ctx);
    return false;
}

bool operationIsRunning()
{
    return runningOperations > 0;
}

SuspendedOperations::SuspendedOperations() : m_depth(std::exchange(runningOperations, 0)) {}

SuspendedOperations::~SuspendedOperations()
{
    runningOperations = m_depth;
}

} // namespace orbelin
