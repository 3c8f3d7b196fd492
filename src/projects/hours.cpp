/*
 * Converts clock texts to minutes, calculates with them and writes the results back as clock
 * texts; it also hands out line codes and prices worked time. Both work-time procedures fill the
 * same two fields and treat an end without digits as no work at all. Renumbering and new codes
 * share one formatter, because codes are compared and stored as padded text.
 */
#include "projects/hours.h"

#include "core/times.h"
#include "platform/db/database.h"
#include "schema/f_rgpx.h"

#include <algorithm>

namespace orbelin {

namespace {

constexpr int codeStep = 20;
const QString noTime = "00:00";

QString lineCode(qint64 number)
{
    // Zeros up to the field's width make the text order of the codes equal to their number order.
    return QString::number(number).rightJustified(f_rgpx::rg_cod.width, u'0');
}

QString positiveOrNothing(const Decimal& minutes)
{
    return minutes > 0 ? Min2Uur(minutes, true) : noTime;
}

} // namespace

bool isBlankTime(const QString& time)
{
    return std::none_of(time.begin(), time.end(), [](QChar c) { return c.isDigit(); });
}

db::Row& WerkTijd2(db::Row& registration)
{
    using namespace f_rgpx;
    QString worked = noTime;
    // From 08:00 to 16:30 with a pause of 00:30 gives 990 - 480 - 30 = 480 minutes, "08:00".
    if (!isBlankTime(registration[rg_ew]))
        worked = positiveOrNothing(Uur2Min(registration[rg_ew]) - Uur2Min(registration[rg_bw]) -
                                   Uur2Min(registration[rg_pauze]));
    return registration.set(rg_werktijd, worked).set(rg_tottijd, worked);
}

void WerkTijd(Context& ctx, db::Row& registration)
{
    using namespace f_rgpx;
    if (isBlankTime(registration[rg_ew])) {
        registration.set(rg_werktijd, noTime).set(rg_tottijd, noTime);
    } else {
        const Decimal begin = Uur2Min(registration[rg_bw]);
        const Decimal end = Uur2Min(registration[rg_ew]);
        const Decimal pause = Uur2Min(registration[rg_pauze]);
        // From 08:05 to 12:10 without pause the total runs from 08:15 to 12:00, "03:45", while the
        // time worked is "04:05".
        registration.set(rg_tottijd, positiveOrNothing(RNDUren(end, true) - RNDUren(begin) - pause))
            .set(rg_werktijd, Min2Uur(end - begin - pause, true));
    }
    if (registration.isStored())
        ctx.db.save(registration);
}

void NrRGPX(Context& ctx)
{
    using namespace f_rgpx;
    ctx.db.transaction([&] {
        QDate day;
        qint64 number = 0;
        for (db::Row& row : ctx.db.rows(db::Query(tag::datum))) {
            // The zero test catches the first row, before any day is known.
            if (number == 0 || row[rg_dat] != day) {
                day = row[rg_dat];
                number = 0;
            }
            number += codeStep;
            // Rows that already carry the right code are not written.
            if (row[rg_cod] != lineCode(number)) {
                row.set(rg_cod, lineCode(number));
                ctx.db.save(row);
            }
        }
    });
}

QString nextLineCode(Context& ctx, const QString& employee, QDate day)
{
    using namespace f_rgpx;
    const qint64 registered = ctx.db.count(db::Query(f_rgpx::table).where(rg_wkn == employee && rg_dat == day));
    return lineCode(codeStep * (registered + 1));
}

Decimal performedValue(const QString& worked, const Decimal& ratePerHour)
{
    // Rounded once, after the division: 90 minutes at 50 is 4500 / 60 = 75.
    return (Uur2Min(worked) * ratePerHour / 60).rounded(2);
}

} // namespace orbelin
