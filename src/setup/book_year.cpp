/*
 * Opens a book year in one transaction: it first refuses a clash, then adds the periods if the
 * year has none, then the journals. Only after that does it move the current year in the settings,
 * when today falls in the opened year. Reopening a year with the same first month adds no second
 * set of periods.
 */
#include "setup/book_year.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/dbpx.h"
#include "schema/pepx.h"
#include "setup/model_dossier.h"
#include "setup/setup_error.h"

namespace orbelin {

namespace {

constexpr int periodsInYear = 12;

void refuseClash(db::Database& database, const BookYear& bookYear)
{
    using namespace pepx;
    // Two spans overlap when each begins no later than the other ends. With 2024 running from July
    // to June 2025, opening 2025 from January is refused. The year's own periods are left out, or
    // reopening would always fail.
    const db::Expr overlaps = pe_bda <= bookYear.lastDay() && pe_eda >= bookYear.firstDay();
    if (const auto other = database.first(db::Query(table).where(overlaps && pe_bkj != bookYear.year)))
        throw SetupError("These months overlap book year " + (*other)[pe_bkj].toString() + ".");

    // The overlap test skips the year's own periods, so a different start month for the same year
    // is caught here, by the first day of period 1.
    const auto firstPeriod = database.find(tag::code, {bookYear.year, 1});
    if (firstPeriod && (*firstPeriod)[pe_bda] != bookYear.firstDay()) {
        throw SetupError(QString("Book year %1 is open already, from %2.")
                             .arg(bookYear.year)
                             .arg((*firstPeriod)[pe_bda].toString(Qt::ISODate)));
    }
}

void addPeriods(db::Database& database, const BookYear& bookYear)
{
    std::vector<db::Row> periods;
    for (int period = 1; period <= periodsInYear; ++period) {
        // Counting from day 1 keeps month ends right: for a year from July 2024, period 8 runs
        // from 1 to 28 February 2025.
        const QDate firstDay = bookYear.firstDay().addMonths(period - 1);
        periods.emplace_back(pepx::table)
            .set(pepx::pe_bkj, bookYear.year)
            .set(pepx::pe_per, period)
            .set(pepx::pe_bda, firstDay)
            .set(pepx::pe_eda, firstDay.addMonths(1).addDays(-1))
            .set(pepx::pe_act, true)
            .set(pepx::pe_euro, true);
    }
    database.insertAll(periods);
}

void addJournal(Context& ctx, const QString& type, const QString& code, const QString& account = {})
{
    // A journal that the settings leave blank is skipped.
    if (code.isEmpty())
        return;
    db::Row journal(dbpx::table);
    journal.set(dbpx::db_typ, type)
        .set(dbpx::db_afk, code)
        .set(dbpx::db_mnt, ctx.ms.ms_muntbh)
        .set(dbpx::db_ark, account);
    ctx.db.insertIfAbsent(journal);
}

} // namespace

void openBookYear(Context& ctx, const BookYear& bookYear)
{
    if (bookYear.year < 2000 || bookYear.year > 2999 || !bookYear.firstDay().isValid())
        throw SetupError("A book year has four digits, from 2000 on, and begins in month 1 to 12.");

    ctx.db.transaction([&] {
        refuseClash(ctx.db, bookYear);
        if (!ctx.db.exists(pepx::tag::code, {bookYear.year}))
            addPeriods(ctx.db, bookYear);
        addJournal(ctx, "V", ctx.ms.ms_dbvkf);
        addJournal(ctx, "V", ctx.ms.ms_dbvkn);
        addJournal(ctx, "F", ctx.sysvar.findb, model::cashAccount);
    });

    const QDate today = ctx.clock.today();
    if (today >= bookYear.firstDay() && today <= bookYear.lastDay()) {
        ctx.ms.ms_lbj = QString::number(bookYear.year);
        ctx.ms.save(ctx.appl.progdir);
    }
}

} // namespace orbelin
