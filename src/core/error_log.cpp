/*
 * Appends failures to a text file as lines of tab-separated columns.
 */
#include "core/error_log.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"

#include <QDir>
#include <QFile>

namespace orbelin {

QString errorLogPath(const Context& ctx)
{
    return QDir(ctx.appl.progdir.isEmpty() ? ctx.appl.exedir : ctx.appl.progdir).filePath("errors.log");
}

void logError(Context& ctx, const QString& where, const QString& what)
{
    QFile log(errorLogPath(ctx));
    // With the setting off the file is not opened, so none is made.
    if (!ctx.sysvar.logerrors || !log.open(QIODevice::Append))
        return;
    // simplified() turns tabs and line breaks into spaces, which keeps a message of several lines
    // in one column.
    const QStringList columns{ctx.clock.now().toString(Qt::ISODate), ctx.appl.user, ctx.appl.machine, where,
                              what.simplified()};
    log.write(columns.join('\t').toUtf8() + '\n');
}

} // namespace orbelin
