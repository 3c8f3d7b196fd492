/*
 * Converts between times written as text and decimal minutes, and calculates with them. Uur2Min()
 * and Min2Uur() are the two directions on which the other calculations build. The present moment
 * comes from the Clock passed in, except in GetServerTime(), which reads it from the time stamp of
 * a file it creates.
 */
#include "core/times.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/number_text.h"

namespace orbelin {

namespace {

QString twoDigits(qint64 number)
{
    return QString::number(number).rightJustified(2, u'0');
}

} // namespace

Decimal Uur2Min(const QString& time)
{
    // The sign is set aside and applied to the total; otherwise "-1:30" would be -60 + 30 instead
    // of -90.
    const bool negative = time.trimmed().startsWith('-');
    QStringList parts = time.trimmed().mid(negative ? 1 : 0).split(':');
    // A single digit after the colon counts as tens, so "8:3" is 510 minutes. With seconds present
    // it does not: "8:3:00" is 483.
    if (parts.size() == 2 && parts[1].size() == 1)
        parts[1] += '0';
    const Decimal minutes = xVAL(parts[0]) * 60 + xVAL(parts.value(1)) + (xVAL(parts.value(2)) / 60).rounded(2);
    return negative ? -minutes : minutes;
}

QString Min2Uur(const Decimal& minutes, bool withoutSeconds)
{
    // Rounding undoes the two decimals of Uur2Min: 20 seconds are 0.33 minutes.
    const qint64 seconds = (minutes.abs() * 60).rounded().toInt();
    const QString time = (minutes < 0 ? "-" : "") + twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60);
    return withoutSeconds ? time : time + ':' + twoDigits(seconds % 60);
}

Decimal RNDUren(const Decimal& minutes, bool down)
{
    // 50 minutes are 3.33 quarters, which gives 60 rounded up and 45 rounded down.
    const Decimal quarters = minutes / 15;
    return (down ? quarters.floor() : quarters.ceiling()) * 15;
}

Decimal MinutesFromNow(const Clock& clock, QDate date, const QString& time)
{
    // At 23:50:00, a time of "00:10" tomorrow gives 1440 + 10 - 1430 = 20.
    return clock.today().daysTo(date) * 24 * 60 + Uur2Min(time) - Uur2Min(xTime(clock));
}

QString Bepaal_Eindtijd(const QString& start, const Decimal& minutes)
{
    // The end may pass midnight: "23:30" plus 45 minutes gives "24:15".
    return Min2Uur(Uur2Min(start) + minutes, true);
}

QString xTime(const Clock& clock)
{
    return clock.now().toString("HH:mm:ss");
}

QDateTime GetServerTime(const Context& ctx, const QString& folder)
{
    // NewOnly refuses a name that already exists, so no other file is overwritten. The time stamp
    // has to be read after the close and before the removal, and its fraction of a second is
    // dropped.
    QFile probe(resolvePath(UniqueFileName("time"), folder.isEmpty() ? ctx.appl.exedir : resolvePath(folder)));
    if (ctx.appl.creation || !probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return ctx.clock.now();
    probe.write(ctx.appl.user.toUtf8());
    probe.close();
    const QDateTime written = QFileInfo(probe).lastModified();
    probe.remove();
    return written.isValid() ? QDateTime::fromSecsSinceEpoch(written.toSecsSinceEpoch()) : ctx.clock.now();
}

} // namespace orbelin
