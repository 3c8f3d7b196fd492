/*
 * Makes sales from the oldest day to the newest until the asked number of lines is reached. Each
 * sale becomes an invoice or credit note with its detail lines; by its age it also gets a delivery
 * with stock movements, and a booking. All chance comes from `market.dice`, so the order of the
 * steps helps decide the outcome.
 */
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "schema/ordhist.h"
#include "schema/pepx.h"
#include "setup/book_year.h"
#include "setup/model_dossier.h"
#include "setup/sample/bookkeeping.h"
#include "setup/sample/trade.h"

namespace orbelin::sample {

namespace {

void addHistoryLines(Market& market, const Sale& sale, const QString& kind, const QString& number)
{
    using namespace f_fhpx;
    db::Row row(f_fhpx::table);
    row.set(fh_dok, kind).set(fh_nrf, number).set(fh_rnr, codes::standardSection).set(fh_dat, sale.date);
    row.set(fh_klt, sale.customer[klpx::kl_cod]).set(fh_agent, sale.customer[klpx::kl_agt]);
    row.set(fh_mnt, model::euro)
        .set(fh_omr, 1)
        .set(fh_euro, true)
        .set(fh_btw, sale.vatCode)
        .set(fh_oorspr, sale.origin);

    // One row serves all lines: the fields of the document stay, and those of the line are
    // overwritten each time.
    for (size_t index = 0; index < sale.lines.size(); ++index) {
        const SaleLine& line = sale.lines[index];
        row.set(fh_det, lineCode(index)).set(fh_gro, line.article.group).set(fh_art, line.article.code);
        row.set(fh_oms, line.description).set(fh_aan, line.quantity).set(fh_ehc, line.unit);
        row.set(fh_evv, line.price).set(fh_bedbf, line.price).set(fh_akp, line.article.cost);
        row.set(fh_recupel, line.article.levy).set(fh_bijdrage2, line.article.secondLevy);
        market.rows.add(row);
    }
}

/// What the delivery note or return slip behind the document left in the stock and the order history.
void addDelivery(Market& market, const Sale& sale, const QString& kind, const QString& number)
{
    using namespace ordhist;
    const bool isInvoice = kind == codes::invoiceLetter;
    const QString source = market.nextNumber(isInvoice ? "LVB" : "RET");
    for (const SaleLine& line : sale.lines) {
        market.moveStock(sale, line, isInvoice ? "L" : "R", source);
        market.rows.add(orderHistoryRow(sale, line).set(or_levbon, source).set(or_dok, kind).set(or_factuur, number));
    }
    // Returns are left out, so a credit note does not change the last price a customer paid.
    if (isInvoice)
        market.notePrices(sale);
}

/// Opens the book years from that of the first day of the history on, so that all that it sold can be booked.
void openBookYearsOfHistory(Context& ctx, QDate firstDay)
{
    // Years that already have periods are skipped, so none is opened twice.
    for (int year = firstDay.year(); year <= ctx.clock.today().year(); ++year) {
        if (!ctx.db.exists(pepx::tag::code, {year}))
            openBookYear(ctx, {.year = year});
    }
}

} // namespace

void addHistory(Market& market, const TradeVolume& volume)
{
    const QDate lastDay = market.ctx.clock.today().addDays(-openDays);
    if (volume.bookWholeHistory)
        openBookYearsOfHistory(market.ctx, lastDay.addDays(-volume.historyDays));
    // At least `detailedDays`, so that a sale with a delivery is within the booked days too.
    const int bookedDays =
        volume.bookWholeHistory ? volume.historyDays : std::max(volume.detailedDays, volume.bookedDays);
    // Without a limit of its own this equals `bookedDays`, and then no booked sale is old enough
    // to be forced to `settled`.
    const int openItemDays = volume.openItemDays > 0 ? volume.openItemDays : bookedDays;
    for (int linesLeft = volume.historyLines; linesLeft > 0;) {
        // Spreads the sales evenly: with 365 days and 1000 lines, 1000 lines left give 365 days
        // back, 500 give 182 and the last gives 0. `qint64` keeps the product from overflowing an
        // `int`.
        const QDate date = lastDay.addDays(-qint64(volume.historyDays) * linesLeft / volume.historyLines);
        const QString kind = market.dice.oneIn(25) ? codes::creditNoteLetter : codes::invoiceLetter;
        const int lineCount =
            kind == codes::creditNoteLetter ? 1 : market.dice.between(volume.fewestLines, volume.mostLines);
        // The limit of `linesLeft` makes the loop end on exactly the asked number of lines.
        const Sale sale = market.makeSale(date, std::min(lineCount, linesLeft));
        linesLeft -= static_cast<int>(sale.lines.size());

        const Document invoice = bookedInvoiceFor(market, sale, kind);
        invoice.addTo(market.rows);
        addHistoryLines(market, sale, kind, invoice.number);
        // Sales come in order of date, so the customer ends with the date of his latest one.
        sale.customer.set(klpx::kl_datv, sale.date);
        const qint64 age = sale.date.daysTo(lastDay);
        if (age <= volume.detailedDays)
            addDelivery(market, sale, kind, invoice.number);
        if (age <= bookedDays)
            book(market, sale, kind, invoice.number, age > openItemDays);
    }
}

} // namespace orbelin::sample
