/*
 * Keeps currency abbreviations countable for a duplicate check and creates, stores, removes and
 * lists exchange rates; `newRate` only builds a row, and `storeRate` decides whether it is
 * written.
 */
#include "reference/currencies.h"

#include "platform/db/database.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"

namespace orbelin {

// The edited row's stored value is left out and its screen value added, so a result above 1 means
// that another currency has the same abbreviation.
int currenciesWithAbbreviation(Context& ctx, const QString& abbreviation, const db::Row& edited)
{
    using namespace mntpx;
    // Stored text has no trailing blanks, so a padded comparison is a comparison of the trimmed texts.
    const QString wanted = abbreviation.trimmed();
    db::Expr others = db::Expr(mt_munt) == wanted;
    if (edited.isStored())
        others = others && db::Expr(db::rowId(table)) != edited.id();
    const qint64 stored = ctx.db.count(db::Query(table).where(others));
    return static_cast<int>(stored) + (edited[mt_munt].trimmed() == wanted ? 1 : 0);
}

db::Row newRate(const QString& currency, const QDate& date, const Decimal& perEuro)
{
    using namespace koersen;
    db::Row rate(table);
    rate.set(ks_munt, currency).set(ks_dat, date).set(ks_coef2, perEuro).set(ks_coef, Decimal());
    return rate;
}

bool storeRate(Context& ctx, db::Row rate)
{
    if (rate[koersen::ks_coef2].isZero())
        return false;
    ctx.db.insert(rate);
    return true;
}

void removeRate(Context& ctx, const db::Row& rate)
{
    ctx.db.remove(rate);
}

// Rates of the same date follow their row id, which keeps their order fixed.
std::vector<db::Row> ratesOf(Context& ctx, const QString& currency)
{
    using namespace koersen;
    return ctx.db.rows(
        db::Query(table).where(db::Expr(ks_munt) == currency).orderBy({db::descending(ks_dat), db::rowId(table)}));
}

} // namespace orbelin
