/*
 * Proposes a minimum stock per article from the quantities invoiced over a period.
 * minimumStockPeriod() derives such a period from today, with its end from
 * minimumStockPeriodEnd(); minimumStockProposal() has the database net and sort the sales and then
 * computes the minimum row by row.
 */
#include "stock/minimum_stock.h"

#include "platform/db/database.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"

namespace orbelin {

QDate minimumStockPeriodEnd(const QDate& from)
{
    // Stepping back one day from a first of the month needs no month lengths: 17 May 2023 gives 1
    // May 2024, then 30 April 2024.
    const QDate firstOfStartMonth(from.year(), from.month(), 1);
    // The month before the start's, a year later; December of the start's own year for a start in January.
    return firstOfStartMonth.addYears(1).addDays(-1);
}

MinimumStockPeriod minimumStockPeriod(const QDate& today)
{
    // For 10 March 2024 this is 1 March 2023, and the period ends on 29 February 2024.
    const QDate from = QDate(today.year(), today.month(), 1).addYears(-1);
    return {from, minimumStockPeriodEnd(from)};
}

std::vector<MinimumStockRow> minimumStockProposal(Context& ctx, const MinimumStockPeriod& period, const QString& group)
{
    using namespace f_arpx;
    using namespace f_fhpx;
    using namespace f_grpx;
    // A rotation of 0 on the article means that the group's counts; when that is 0 too, the
    // condition below drops the article.
    const db::Expr rotation = iif(db::Expr(ar_rotatie) != Decimal(0), ar_rotatie, gr_rotatie);
    // Every letter but the invoice letter counts as negative: 10 invoiced and 3 credited give 7.
    const db::Expr sold = sum(iif(db::Expr(fh_dok) == codes::invoiceLetter, fh_aan, Decimal(0) - fh_aan));
    db::Expr condition = rotation != Decimal(0);
    if (!group.trimmed().isEmpty())
        condition = condition && ar_grc == group;
    const db::Query query =
        db::Query(f_arpx::table)
            .join(f_grpx::table, gr_cod == ar_grc)
            .join(f_fhpx::table, fh_gro == ar_grc && fh_art == ar_cod && between(fh_dat, period.from, period.to))
            .where(condition)
            .groupBy({ar_grc, ar_cod, gr_oms, ar_fabcode, ar_omn, ar_min, rotation})
            .having(sold != Decimal(0))
            .select({ar_grc, gr_oms, ar_cod, ar_fabcode, ar_omn, sold, rotation, ar_min})
            .orderBy({ar_grc, ar_cod});
    std::vector<MinimumStockRow> rows;
    ctx.db.each(query, [&](const db::Record& record) {
        MinimumStockRow row{.groep = record.at(0).text(),
                            .groepsOms = record.at(1).text(),
                            .artikel = record.at(2).text(),
                            .fabCode = record.at(3).text(),
                            .oms = record.at(4).text(),
                            .aantal = record.at(5).number(),
                            .rotatie = record.at(6).number(),
                            .artmin = record.at(7).number()};
        // 100 sold with a rotation of 2 months gives 200 / 12, rounded to 16.667.
        row.minStock = (row.aantal * row.rotatie / 12).rounded(3);
        rows.push_back(std::move(row));
    });
    return rows;
}

} // namespace orbelin
