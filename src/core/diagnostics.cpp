/*
 * Turns a caught failure into a message text, which needs no context, and holds small helpers that
 * act through the context's settings, prompt and database.
 */
#include "core/diagnostics.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "schema/userlog.h"

#include <QtDebug>

namespace orbelin {

QString tryErrorMessage(const std::exception& failure, SourcePlace place)
{
    const auto number = [](qint64 value) { return QString::number(value).rightJustified(10); };
    // A failure that is no db::Error gets number 0, so the kinds of db::Error move up by one: kind
    // 0 shows as 1, padded to ten characters.
    const auto* dataError = dynamic_cast<const db::Error*>(&failure);
    const QStringList lines = {
        "Nested CATCH message: Unable to handle",
        "  Error: " + number(dataError ? dataError->kind() + 1 : 0),
        "  LineNo: " + number(place.line),
        "  Message: " + QString::fromUtf8(failure.what()),
        "  Procedure: " + QString::fromUtf8(place.function),
        "  Details: " + (dataError ? dataError->detail() : QString()),
        "  StackLevel: " + number(0),
        "  LineContents: " + QFileInfo(place.file).fileName(),
        "  UserValue: ",
    };
    return lines.join('\r');
}

void DSP_Debug(Context& ctx, const QString& message)
{
    if (ctx.appl.debug)
        ctx.prompt.tell(message);
}

void SetAssert(const Context& ctx, bool condition, const QString& message)
{
    if (condition && ctx.appl.creation)
        qWarning().noquote() << message;
}

void ErrorUserLog(Context& ctx)
{
    // Emptying the table and adding the blank row go together, so that a failure between them does
    // not leave the log without a row.
    ctx.db.transaction([&] {
        ctx.db.discard(userlog::table, {});
        ctx.db.insert(db::Row(userlog::table));
    });
}

} // namespace orbelin
