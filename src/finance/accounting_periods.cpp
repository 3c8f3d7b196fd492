/*
 * Answers questions about book periods, journals, accounts and customers from the accounting's
 * tables. The period search goes through the rows of one candidate book year after another and
 * returns the first period that encloses the date. The other functions stand alone and share no
 * state. Claiming a journal is the one operation that writes, and its claim lasts as long as the
 * lock handed to the caller.
 */
#include "finance/accounting_periods.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/hipx.h"
#include "schema/logging_boekingen.h"
#include "schema/pepx.h"
#include "schema/rkpx.h"

namespace orbelin {

namespace {

constexpr int yearsBack = 3;
constexpr int mostPeriods = 18;
constexpr int earlierBookYears = 5;

} // namespace

std::optional<BookPeriod> findBookPeriod(Context& ctx, QDate date)
{
    using namespace pepx;
    if (!date.isValid())
        return std::nullopt;
    // For 10 March 2024 the years 2024, 2023, 2022 and 2021 are tried in that order.
    for (int year = date.year(); year >= date.year() - yearsBack; --year) {
        if (!ctx.db.exists(pepx::tag::code, {Decimal(year), Decimal(1)}))
            continue;
        // Only the periods of this book year count, so a short year never lends the periods of the next one.
        const db::Query periods =
            db::Query(pepx::table).where(pe_bkj == Decimal(year)).orderBy(pepx::tag::code).limit(mostPeriods);
        for (const db::Row& row : ctx.db.rows(periods)) {
            const QDate first = row[pe_bda];
            const QDate last = row[pe_eda];
            // Both bounds count as inside; a row without a valid first or last day never matches.
            if (first.isValid() && last.isValid() && first <= date && date <= last)
                return BookPeriod{year, static_cast<int>(row[pe_per].toInt())};
        }
    }
    return std::nullopt;
}

QDate Get_Datum_Periode(Context& ctx, int year, int period, const QString& kind)
{
    const std::optional<db::Row> row = ctx.db.find(pepx::tag::code, {Decimal(year), Decimal(period)});
    if (!row)
        return {};
    return kind == "B" ? (*row)[pepx::pe_bda] : (*row)[pepx::pe_eda];
}

QString Logging_Dagboek(Context& ctx, const QString& journal, db::EditLock& claim)
{
    using namespace logging_boekingen;
    // A lock that the caller already holds counts as granted, and nothing is written.
    if (claim)
        return {};
    std::optional<db::Row> row = ctx.db.find(logging_boekingen::tag::code, {journal});
    if (!row) {
        db::Row added(logging_boekingen::table);
        added.set(lb_dagboek, journal);
        // When the insert finds a row in place after all, that row is read and used instead.
        if (!ctx.db.insertIfAbsent(added))
            row = ctx.db.find(logging_boekingen::tag::code, {journal});
        else
            row = added;
    }
    if (!row)
        return {};
    db::EditLock lock = ctx.db.tryLock(*row);
    if (!lock)
        return "Gebruiker " + (*row)[lb_user] + " is aan het boeken";
    // Written under the lock, so that a user who is refused reads the name of the latest claimant.
    row->set(lb_user, ctx.appl.user).set(lb_datetime, ctx.clock.now());
    ctx.db.save(*row);
    claim = std::move(lock);
    return {};
}

QString Bepaal_Btw_Info_Aankoop(Context& ctx, const QString& account)
{
    const QString stored = ctx.db.lookup(rkpx::tag::code, {account}, rkpx::rk_btwinfo);
    if (!stored.trimmed().isEmpty())
        return stored;
    if (account.startsWith("60"))
        return "H";
    // Accounts 20 to 27; 28 and 29 fall through to "B". The size test comes first because both
    // characters are indexed.
    if (account.size() >= 2 && account[0] == '2' && account[1] >= '0' && account[1] <= '7')
        return "I";
    if (account.startsWith("61"))
        return "D";
    return "B";
}

bool KlantInBoekhouding(Context& ctx, const QString& customer)
{
    const int current = ctx.ms.ms_lbj.trimmed().toInt();
    for (int year = current; year >= current - earlierBookYears; --year) {
        if (ctx.db.exists(hipx::tag::hi_i2, {Decimal(year), "K", customer}))
            return true;
    }
    return false;
}

QString ogm_formaat(const QString& digits)
{
    // Characters after the twelfth are dropped, and shorter input leaves the later groups short or
    // empty.
    const QString text = digits.trimmed();
    return "***" + text.mid(0, 3) + "/" + text.mid(3, 4) + "/" + text.mid(7, 5) + "***";
}

} // namespace orbelin
