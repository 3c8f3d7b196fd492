/*
 * Turns a sale into balanced ledger lines: the customer's debt against VAT, goods and levies, with
 * a row in the sales journal and, when it is paid, a cash statement whose customer line is matched
 * with the debt. `book` decides between paying and leaving open, and hands the rows to
 * `market.rows`. The cash journal's number and balance are saved directly instead, as the next
 * payment reads them back. An open amount is added to the market's own customer row, which
 * `Market::close` saves.
 */
#include "setup/sample/bookkeeping.h"

#include "core/due_date.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "schema/codes.h"
#include "schema/dbpx.h"
#include "schema/hfid.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/pepx.h"
#include "setup/model_dossier.h"

namespace orbelin::sample {

using namespace hipx;
using namespace klpx;

namespace {

// Both ends of a period count as part of it. The result is empty when no period covers the date,
// which `book` takes as a reason to book nothing.
std::optional<db::Row> periodOf(Context& ctx, QDate date)
{
    return ctx.db.first(db::Query(pepx::table).where(pepx::pe_bda <= date && pepx::pe_eda >= date));
}

/// What all lines of one booking share.
db::Row bookingOf(const db::Row& period, const QString& type, const QString& journal, const Decimal& number, QDate date)
{
    db::Row row(hipx::table);
    row.set(hi_bkj, period[pepx::pe_bkj]).set(hi_per, period[pepx::pe_per]).set(hi_typ, type).set(hi_afk, journal);
    row.set(hi_bnr, number).set(hi_stn, number).set(hi_bda, date).set(hi_dat, date).set(hi_mnt, model::euro);
    return row;
}

db::Row accountLine(db::Row booking, int lineNumber, const QString& account, const Decimal& debit)
{
    // `booking` is a copy, so the shared fields stay untouched for the next line. A credit is
    // passed as a negative debit.
    booking.set(hi_lnr, lineNumber).set(hi_cde, "A").set(hi_ark, account).set(hi_drk, account);
    booking.set(hi_bbf, debit).set(hi_bvm, debit);
    return booking;
}

db::Row customerLine(const db::Row& booking, int lineNumber, const Sale& sale, const Decimal& debit)
{
    // `hi_ark` keeps the general customers account 400000, while `hi_drk` becomes the customer's
    // own code, so the line can be found under both.
    db::Row line = accountLine(booking, lineNumber, model::customersAccount, debit);
    line.set(hi_cde, "K").set(hi_drk, sale.customer[kl_cod]);
    return line;
}

db::Row salesJournalRow(const db::Row& debt, const Sale& sale)
{
    using namespace hvkd;
    db::Row row(hvkd::table);
    // Taken from the debt line where possible, so that the sales journal and the ledger agree on
    // number, due date and total.
    row.set(hv_bkj, debt[hi_bkj]).set(hv_per, debt[hi_per]).set(hv_afk, debt[hi_afk]);
    row.set(hv_nr, NullLead(debt[hi_bnr], 6)).set(hv_datum, sale.date).set(hv_vvdat, debt[hi_vvd]);
    row.set(hv_klt, debt[hi_drk]).set(hv_naam, sale.customer[kl_nam]).set(hv_ref, sale.reference);
    row.set(hv_munt, model::euro).set(hv_totaal, debt[hi_bbf]);
    return row;
}

/// The last day of the book year of a period.
QDate lastDayOfBookYear(Context& ctx, const db::Row& period)
{
    const db::Query periods =
        db::Query(pepx::table).where(pepx::pe_bkj == period[pepx::pe_bkj]).select({maximum(pepx::pe_eda)});
    return ctx.db.value(periods).date();
}

/// Books the payment on the given date, and matches it with the debt.
void pay(Market& market, const Sale& sale, db::Row& debt, const db::Row& period, QDate date)
{
    using namespace dbpx;
    using namespace hfid;
    // The amount has the sign of the debt, so a credit note of -121 takes 121 out of the cash.
    const Decimal amount = debt[hi_bbf];
    db::Row journal = market.ctx.db.find(dbpx::tag::code, {"F", model::cashJournal}).value();
    const Decimal number = journal[db_lnr] + 1;

    db::Row statement(hfid::table);
    statement.set(hfi_bkj, period[pepx::pe_bkj]).set(hfi_per, period[pepx::pe_per]).set(hfi_datum, date);
    statement.set(hfi_afk, model::cashJournal).set(hfi_nr, NullLead(number, 6));
    statement.set(hfi_begsal, journal[db_sal]).set(hfi_einsal, journal[db_sal] + amount);
    // Saved at once and not through `market.rows`, because the next payment reads this row again.
    // With a balance of 100 and a payment of 121 the statement runs from 100 to 221, and the next
    // one starts at 221.
    market.ctx.db.save(journal.set(db_lnr, number).set(db_sal, statement[hfi_einsal]));
    market.rows.add(statement);

    const db::Row booking = bookingOf(period, "F", model::cashJournal, number, date);
    db::Row payment = customerLine(booking, 10, sale, -amount).set(hi_dok, "V");
    // Both lines get the same code and date, which is what matches them. The counter gives eight
    // digits, of which the last seven are kept: 00000012 becomes 0000012.
    const QString matchingCode = market.nextNumber("AFP").right(7);
    for (db::Row* line : {&debt, &payment})
        line->set(hi_aaz, "1").set(hi_afp, matchingCode).set(hi_afpdat, date);
    market.rows.add(accountLine(booking, 1, model::cashAccount, amount));
    market.rows.add(payment);
}

void leaveOpen(db::Row& customer, const db::Row& debt, QDate today)
{
    // A credit note is negative and lowers the open total. Only invoices count as overdue, and one
    // that is due today does not yet.
    customer.set(kl_totop, customer[kl_totop] + debt[hi_bbf]);
    if (debt[hi_dok] == codes::invoiceLetter && debt[hi_vvd] < today)
        customer.set(kl_totvv, customer[kl_totvv] + debt[hi_bbf]);
}

} // namespace

void book(Market& market, const Sale& sale, const QString& kind, const QString& number, bool settled)
{
    Context& ctx = market.ctx;
    const std::optional<db::Row> period = periodOf(ctx, sale.date);
    if (!period)
        return;

    const bool isInvoice = kind == codes::invoiceLetter;
    const int sign = isInvoice ? 1 : -1;
    const InvoiceTotals totals(ctx, sale);
    db::Row booking = bookingOf(*period, "V", isInvoice ? model::invoiceJournal : model::creditNoteJournal,
                                number.toInt(), sale.date);
    booking.set(hi_dok, kind).set(hi_vvd, VVDAT(ctx, sale.customer[kl_bvw], sale.date));

    const auto credit = [&](int lineNumber, const QString& account, const Decimal& amount) {
        // For totals of 100 goods, 21 VAT, no levies and 121 gross, an invoice gets 121 on the
        // customer, -21 and -100 here, and no line for the levies. A credit note reverses the
        // signs through `sign`.
        const QString vatCode = totals.vat.isZero() ? "ICL" : "21";
        if (!amount.isZero())
            market.rows.add(accountLine(booking, lineNumber, account, -amount * sign).set(hi_cbtw, vatCode));
    };
    credit(2, isInvoice ? model::vatOnInvoicesAccount : model::vatOnCreditNotesAccount, totals.vat);
    credit(21, model::salesAccount, totals.goods);
    credit(22, model::leviesAccount, totals.levies);

    db::Row debt = customerLine(booking, 1, sale, totals.gross() * sign);
    debt.set(hi_zcf, totals.net() * sign).set(hi_btw, totals.vat * sign);
    // The credit balances and the ageing read the current book year alone, so what was sold in an earlier one was
    // settled in it: paid when due, or on its last day when the due date lies beyond it, credit notes too.
    const QDate dueDate = debt[hi_vvd];
    const std::optional<db::Row> current = periodOf(ctx, ctx.clock.today());
    if (current && (*period)[pepx::pe_bkj] != (*current)[pepx::pe_bkj]) {
        const QDate lastDay = lastDayOfBookYear(ctx, *period);
        // With a book year that ends on 31 December, an invoice due on 19 January is paid on 31
        // December.
        const QDate paid = dueDate <= lastDay ? dueDate : lastDay;
        pay(market, sale, debt, periodOf(ctx, paid).value(), paid);
    } else if (isInvoice && dueDate < ctx.clock.today() && (settled || !market.dice.oneIn(8))) {
        // The dice are thrown only for an overdue invoice that is not `settled`; another order of
        // these conditions would change all later draws.
        pay(market, sale, debt, periodOf(ctx, dueDate).value(), dueDate);
    } else {
        leaveOpen(sale.customer, debt, ctx.clock.today());
    }
    market.rows.add(salesJournalRow(debt, sale));
    // Added after the payment, since `pay` still writes the matching code into it and `add` takes
    // a copy.
    market.rows.add(debt);
}

} // namespace orbelin::sample
