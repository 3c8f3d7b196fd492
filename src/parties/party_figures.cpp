/*
 * Calculates a party's turnover and open balance from its booking lines, and a second turnover
 * from the invoice history. The sales journal is added up line by line because some lines need
 * conversion first, whereas the history is summed by the database. The open balance gathers the
 * open and overdue totals in one pass, then sets the cheques against them.
 */
#include "parties/party_figures.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/cheque.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/hipx.h"
#include "schema/pepx.h"

namespace orbelin {

using namespace hipx;

namespace {

// Francs are divided by this rate: 1000 francs become 24.79 euro.
constexpr Decimal francsPerEuro = 40.3399_d;

db::Expr fallsIn(const db::DateField& date, int year)
{
    return between(date, QDate(year, 1, 1), QDate(year, 12, 31));
}

// The tests run from specific to general. A credit note counts at once, an invoice by its hi_vvd,
// and other lines only for customers: at once when the amount is zero or negative, otherwise by
// hi_vvd, or by hi_dat when that is missing.
bool countsAsOverdue(const db::Record& line, QDate lastDayInTime)
{
    if (line[hi_dok] == codes::creditNoteLetter)
        return true;
    if (line[hi_dok] == codes::invoiceLetter)
        return line[hi_vvd] < lastDayInTime;
    if (line[hi_cde] != "K")
        return false;
    return line[hi_bbf] <= 0 || (line[hi_vvd].isValid() ? line[hi_vvd] : line[hi_dat]) < lastDayInTime;
}

} // namespace

Decimal Omzet_Per_Klant(Context& ctx, const QString& customer, int year, const QString& kind)
{
    db::Query sales(table);
    // Joining on period 1 alone keeps the other periods of the book year from repeating a line.
    // The condition sits in the join, so lines without such a period remain.
    sales.leftJoin(pepx::table, pepx::pe_bkj == hi_bkj && pepx::pe_per == 1)
        .where(hi_cde == "K" && hi_drk == customer && fallsIn(hi_dat, year) && hi_typ == "V")
        .select({hi_zcf, pepx::pe_per, pepx::pe_euro});
    if (!kind.isEmpty())
        sales.where(hi_dok == kind);

    Decimal turnover;
    ctx.db.each(sales, [&](const db::Record& line) {
        // Testing pe_per tells a joined period from a missing one; a line without a period is
        // taken as euro.
        const bool keptInFrancs = line[pepx::pe_per] == 1 && !line[pepx::pe_euro];
        // Rounding is done per line, so the total can differ by cents from converting the sum at
        // once.
        turnover += keptInFrancs ? (line[hi_zcf] / francsPerEuro).rounded(2) : line[hi_zcf];
    });
    return turnover;
}

Decimal Omzet_Per_Klant_velmor(Context& ctx, const QString& customer, int year)
{
    using namespace f_fhhpx;
    db::Query total(f_fhhpx::table);
    total.where(fhh_klt == customer && fallsIn(fhh_dat, year) && fhh_afdeling == "F")
        .select({sum(iif(fhh_doc == codes::invoiceLetter, fhh_totex, 0 - fhh_totex))});
    return ctx.db.value(total).number();
}

OpenBalance Openstaand_Bedrag(Context& ctx, const QString& kind, const QString& party, const BalanceOptions& options)
{
    db::Query unsettled(tag::hi_i3, {ctx.ms.ms_lbj.toInt(), kind, party});
    unsettled.where(hi_aaz != "1").select({hi_cde, hi_dok, hi_dat, hi_vvd, hi_bbf});
    // With 10 days of grace on 20 May this is 10 May: an invoice with hi_vvd 9 May is overdue, one
    // of 10 May is not.
    const QDate lastDayInTime = ctx.clock.today().addDays(-options.daysOfGrace);

    Decimal open;
    Decimal overdue;
    ctx.db.each(unsettled, [&](const db::Record& line) {
        open += line[hi_bbf];
        if (countsAsOverdue(line, lastDayInTime))
            overdue += line[hi_bbf];
    });

    Decimal cheques;
    if (kind == "K" && !options.withoutCheques)
        cheques = ctx.db.value(db::Query(cheque::table).where(cheque::ch_klt == party).select({sum(cheque::ch_bedrag)}))
                      .number();
    // With 1000 open, cheques of 900 leave 100, but cheques of 970 exceed 960 and give 0. The
    // overdue amount is returned without taking the cheques off.
    return {open * 0.96_d > cheques ? open - cheques : 0, overdue, overdue > cheques};
}

} // namespace orbelin
