/*
 * Holds the rules for account numbers: the fiscal class a number implies, the check of a class
 * before saving, the test that keeps an account in use from being deleted, and the query for the
 * printed chart. The test goes through the VAT codes, then the journals and last the booked lines,
 * and stops at the first hit.
 */
#include "reference/accounts.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/btwak.h"
#include "schema/btwvk.h"
#include "schema/dbpx.h"
#include "schema/hipx.h"
#include "schema/rkpx.h"

namespace orbelin {
namespace {

// Both ends count, so book year 2020 searches 2010 to 2020, eleven years.
constexpr int yearsOfHistory = 10;

db::Expr anyOf(std::initializer_list<const db::TextField*> fields, const QString& number)
{
    // The chain starts from an empty condition and relies on `||` taking that as no condition.
    db::Expr condition;
    for (const db::TextField* field : fields)
        condition = condition || db::Expr(*field) == number;
    return condition;
}

bool bookedInRecentYears(Context& ctx, const QString& number)
{
    bool valid = false;
    const int currentYear = ctx.ms.ms_lbj.trimmed().toInt(&valid);
    // Without a numeric book year no history is searched and the account counts as not booked.
    if (!valid)
        return false;
    for (int year = currentYear - yearsOfHistory; year <= currentYear; ++year) {
        if (ctx.db.exists(hipx::tag::hi_i2, {Decimal(year), "A", number}))
            return true;
    }
    return false;
}

} // namespace

QString fiscalClassFor(const QString& number)
{
    if (number.startsWith('7'))
        return "O";
    if (number.startsWith('6'))
        return "K";
    if (number.startsWith('1'))
        return "P";
    return "A";
}

QString fiscalClassRefusal(const QString& fiscalClass)
{
    static const QStringList known{"O", "K", "A", "P"};
    return known.contains(fiscalClass) ? QString() : QStringLiteral("Code fiskale balans foutief ingebracht");
}

bool accountInUse(Context& ctx, const QString& number)
{
    using namespace btwak;
    using namespace btwvk;
    using namespace dbpx;
    if (ctx.db.exists(db::Query(btwak::table).where(anyOf({&btwa_rf1, &btwa_rf2, &btwa_rk1, &btwa_rk2}, number))))
        return true;
    if (ctx.db.exists(db::Query(btwvk::table).where(anyOf({&btwv_rf1, &btwv_rf2, &btwv_rk1, &btwv_rk2}, number))))
        return true;
    // These accounts count only in journals whose `db_typ` is "F".
    const db::Expr journalAccounts =
        anyOf({&db_ark, &db_ko6, &db_ko7, &db_om6, &db_om7, &db_bko, &db_bet6, &db_bet7}, number);
    if (ctx.db.exists(db::Query(dbpx::table).where(db::Expr(db_typ) == "F" && journalAccounts)))
        return true;
    return bookedInRecentYears(ctx, number);
}

QString accountInUseMessage()
{
    return QStringLiteral("Dit rekeningnummer wordt nog gebruikt en \nkan niet geschrapt worden!");
}

// Blanks do not count towards the length: "61" is left out, "610" is kept.
db::Query chartOfAccounts()
{
    return db::Query(rkpx::table).where(db::length(db::trimmed(rkpx::rk_cod)) > 2).orderBy({rkpx::rk_cod});
}

} // namespace orbelin
