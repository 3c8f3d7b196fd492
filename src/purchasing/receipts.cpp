/*
 * Books goods that come in, against open order lines or as a manual line without an order.
 * `receiptLines` gives a snapshot of the open lines; `receiveOrderLine` takes one with what the
 * user typed, locks its order, finds the rate and calls `bookLine`, which checks the snapshot
 * against the stored line and books it inside one transaction. There the average price comes
 * before the stock movement, because it needs the stock from before the receipt. The manual path
 * stands apart: `manualReceiptStart` proposes prices and `receiveManually` makes one stock
 * movement.
 */
#include "purchasing/receipts.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_larpx.h"
#include "stock/movement.h"

namespace orbelin {

namespace {

using namespace f_bsdpx;

QString lineName(const db::Row& line)
{
    QString name = "Bestelbon " + line[bd_nr] + " lijn " + line[bd_det];
    if (!line[bd_art].isEmpty())
        name += " (" + line[bd_grc] + " / " + line[bd_art] + ")";
    return name;
}

/// Whether the line is still as the list showed it, so that what the user typed still applies to it.
bool unchangedSince(const db::Row& read, const db::Row& now)
{
    // The price and the discount are not compared, since `bookingOf` takes them from the line as
    // it is now.
    return !now[bd_annul] && now[bd_aant] == read[bd_aant] && now[bd_gelev] == read[bd_gelev] &&
           now[bd_annul] == read[bd_annul] && now[bd_grc] == read[bd_grc] && now[bd_art] == read[bd_art];
}

struct Booking {
    Decimal mag1, mag2, received;
    Decimal rest;    ///< R: cancelled, never below 0
    Decimal counted; ///< C: taken off the order, at most what is outstanding
    Decimal price;   ///< P: net, in the standard currency
};

// With 10 ordered, 4 received before and 3 + 2 typed with the rest cancelled, `received` is 5 and
// `rest` is 10 - 4 - 5 = 1. Typing 8 would give -2, which becomes 0.
Booking bookingOf(const db::Row& line, const ReceiptEntry& entry, const ExchangeRate& rate)
{
    Booking booking{.mag1 = entry.mag1, .mag2 = entry.mag2, .received = entry.mag1 + entry.mag2};
    const Decimal outstanding = openQuantity(line);
    if (entry.cancelRest) {
        const Decimal rest = line[bd_aant] - line[bd_gelev] - booking.received;
        booking.rest = rest > 0 ? rest : Decimal(0);
    }
    // More may come in than is outstanding: the surplus goes into stock but not off the order.
    // With 6 outstanding and 8 received, 6 count.
    booking.counted = std::min(booking.received, outstanding);
    booking.price = MinPercent(rate.toStandard(line[bd_prijs]), line[bd_kort]);
    return booking;
}

// Must run before `moveReceivedStock`: `averagePurchasePrice` adds the received quantity to the
// stock itself, so a stock that already held it would count it twice.
void updateAveragePrice(Context& ctx, const db::Row& line, const Booking& booking)
{
    using f_arpx::ar_gak;
    if (!line[bd_updprijs] || line[bd_art].isEmpty())
        return;
    const std::optional<db::Row> article = ctx.db.findForUpdate(f_arpx::tag::arcod, {line[bd_grc], line[bd_art]});
    if (!article)
        return;
    const Decimal average = averagePurchasePrice((*article)[f_arpx::ar_vor] + (*article)[f_arpx::ar_vor2],
                                                 (*article)[ar_gak], booking.received, booking.price);
    if (average != (*article)[ar_gak])
        ctx.db.update(f_arpx::table, db::rowId(f_arpx::table) == article->id(), {db::assign(ar_gak, average)});
}

// Unlike the average, this does not depend on `bd_updprijs`. Only an existing record of the
// supplier for the article is updated; none is created.
void recordLastPrice(Context& ctx, const db::Row& line, const QString& supplier, const Decimal& price)
{
    if (line[bd_art].isEmpty())
        return;
    std::optional<db::Row> offer = ctx.db.find(f_larpx::tag::larlevart, {supplier, line[bd_grc], line[bd_art]});
    if (!offer)
        return;
    offer->set(f_larpx::lar_akdat, ctx.clock.today()).set(f_larpx::lar_ltakp, price);
    ctx.db.save(*offer);
}

/// The rest and the counted quantity reach the stock once, with the first movement of the line.
void moveReceivedStock(Context& ctx, const db::Row& line, const db::Row& header, const Booking& booking)
{
    StockMovement movement{.grc = line[bd_grc],
                           .art = line[bd_art],
                           .vtype = MovementType::A,
                           .document = header[f_bshpx::bh_nr],
                           .pj = header[f_bshpx::bh_pj],
                           .akp = booking.price,
                           .levcod = header[f_bshpx::bh_lev],
                           .annul = booking.rest,
                           .aantbes = booking.counted};
    // The procedure takes the received quantity off the order when it is told no counted one; where nothing was
    // outstanding, nothing may come off, as for goods that came without an order.
    if (booking.counted.isZero() && !booking.mag1.isZero())
        movement.klcod = "MAN";
    // Also true when both quantities are 0, because a cancelled rest alone still needs a movement.
    // With 3 and 2 typed, a rest of 1 and 5 counted, the first movement carries 3, 1 and 5, the
    // second 2, 0 and 0. When only the second warehouse receives, `UpdVrr2` carries the rest and
    // the counted quantity.
    if (!booking.mag1.isZero() || booking.mag2.isZero()) {
        StockMovement first = movement;
        first.aantal = booking.mag1;
        first.vkeh = line[bd_ake];
        UpdVrr(ctx, first);
        movement.annul = 0;
        movement.aantbes = 0;
    }
    if (!booking.mag2.isZero()) {
        movement.aantal = booking.mag2;
        movement.klcod.clear();
        UpdVrr2(ctx, movement);
    }
}

/// False when the line changed since it was read.
bool bookLine(Context& ctx, const db::Row& read, const ReceiptEntry& entry, const db::Row& header,
              const ExchangeRate& rate)
{
    // Re-read and locked inside the transaction, so that the comparison and the update see the
    // same line. The false return comes before the first write, so nothing needs undoing.
    std::optional<db::Row> line = ctx.db.first(db::Query(table).where(db::rowId(table) == read.id()).forUpdate());
    if (!line || !unchangedSince(read, *line))
        return false;
    const Booking booking = bookingOf(*line, entry, rate);

    if (!header[f_bshpx::bh_afboek])
        ctx.db.update(f_bshpx::table, db::rowId(f_bshpx::table) == header.id(), {db::assign(f_bshpx::bh_afboek, true)});
    updateAveragePrice(ctx, *line, booking);
    recordLastPrice(ctx, *line, header[f_bshpx::bh_lev], booking.price);
    moveReceivedStock(ctx, *line, header, booking);

    // The line closes when the received total reaches the ordered quantity or the rest is
    // cancelled: with 10 ordered and 4 received before, 6 more close it and 5 more leave it open.
    const Decimal received = (*line)[bd_gelev] + booking.received;
    line->set(bd_gelev, received)
        .set(bd_annul, received >= (*line)[bd_aant] || entry.cancelRest)
        .set(bd_afboek, entry.cancelRest)
        .set(bd_temp, 0)
        .set(bd_temp2, 0);
    ctx.db.save(*line);
    return true;
}

} // namespace

Decimal receiptBalance(const db::Row& line)
{
    return line[bd_aant] - line[bd_gelev];
}

Decimal ReceiptLine::saldo() const
{
    return receiptBalance(line);
}

db::Query receiptListQuery(const ReceiptSelection& selection)
{
    db::Query query(table);
    query.join(f_bshpx::table, f_bshpx::bh_nr == bd_nr).where(!db::Expr(bd_annul));
    if (!selection.lev.isEmpty())
        query.where(f_bshpx::bh_lev == selection.lev);
    if (!selection.grc.isEmpty())
        query.where(bd_grc == selection.grc);
    if (!selection.art.isEmpty())
        query.where(bd_art == selection.art);
    if (!selection.bst.isEmpty())
        query.where(bd_nr == selection.bst);
    return query.orderBy({bd_nr, bd_det});
}

std::vector<ReceiptLine> receiptLines(Context& ctx, const ReceiptSelection& selection)
{
    std::vector<ReceiptLine> lines;
    for (const db::Record& record : ctx.db.records(receiptListQuery(selection))) {
        const db::Row header = record.row(f_bshpx::table);
        lines.push_back({.line = record.row(table),
                         .supplier = header[f_bshpx::bh_lev],
                         .supplierName = header[f_bshpx::bh_levnaam],
                         .orderReference = header[f_bshpx::bh_ref],
                         .currency = header[f_bshpx::bh_munt]});
    }
    return lines;
}

ReceiptOutcome receiveOrderLine(Context& ctx, const db::Row& read, const ReceiptEntry& entry)
{
    if (entry.isEmpty())
        return {ReceiptOutcome::NothingToBook, {}};
    const QString name = lineName(read);
    const std::optional<db::Row> found = ctx.db.find(f_bshpx::tag::bhnr, {read[bd_nr]});
    if (!found)
        return {ReceiptOutcome::Changed, name + ": de bestelbon bestaat niet meer, niet afgeboekt"};
    // The order form takes the same lock: an order being edited is not received, and a received one is not edited.
    const db::EditLock lock = ctx.db.tryLock(*found);
    if (!lock)
        return {ReceiptOutcome::OrderInUse, name + ": de bestelbon is in gebruik, niet afgeboekt"};
    // The first read only served to find what to lock. The order can have changed or gone before
    // the lock was held, so the fields used for booking are read again.
    const std::optional<db::Row> header = ctx.db.find(f_bshpx::table, found->id());
    if (!header)
        return {ReceiptOutcome::Changed, name + ": de bestelbon bestaat niet meer, niet afgeboekt"};
    const std::optional<ExchangeRate> rate = ExchangeRate::find(ctx, ctx.clock.today(), (*header)[f_bshpx::bh_munt]);
    if (!rate)
        return {ReceiptOutcome::NotBooked, name + ": geen koers, niet afgeboekt"};

    // Two results are kept apart: `retryWhileInUse` returns false when the attempt was given up,
    // while `booked` stays false when `bookLine` found the line changed.
    bool booked = false;
    if (!retryWhileInUse(ctx, read[bd_grc], read[bd_art], [&] {
            booked = ctx.db.transaction([&] { return bookLine(ctx, read, entry, *header, *rate); });
        }))
        return {ReceiptOutcome::NotBooked, name + ": niet afgeboekt"};
    if (!booked)
        return {ReceiptOutcome::Changed, name + ": werd intussen gewijzigd, niet afgeboekt"};
    return {ReceiptOutcome::Booked, {}};
}

// Lines and entries belong together by position; surplus ones on either side are ignored. A row
// with nothing to book has an empty message and so is not reported.
QStringList receiveOrderLines(Context& ctx, const std::vector<ReceiptLine>& lines,
                              const std::vector<ReceiptEntry>& entries)
{
    QStringList refused;
    for (size_t i = 0; i < lines.size() && i < entries.size(); ++i)
        if (const ReceiptOutcome outcome = receiveOrderLine(ctx, lines[i].line, entries[i]); !outcome.message.isEmpty())
            refused << outcome.message;
    return refused;
}

// Only marks that differ from the list are written, so taking a mark away is stored too. Lines
// closed since the list was read are left alone, and typed quantities are not kept.
void keepCancelMarks(Context& ctx, const std::vector<ReceiptLine>& lines, const std::vector<ReceiptEntry>& entries)
{
    ctx.db.transaction([&] {
        for (size_t i = 0; i < lines.size() && i < entries.size(); ++i)
            if (entries[i].cancelRest != lines[i].line[bd_afboek])
                ctx.db.update(table, db::rowId(table) == lines[i].line.id() && !db::Expr(bd_annul),
                              {db::assign(bd_afboek, entries[i].cancelRest)});
    });
}

// For example, 10 in stock at 2.00 and 5 received at 3.50 give (20 + 17.50) / 15 = 2.50.
Decimal averagePurchasePrice(const Decimal& stock, const Decimal& average, const Decimal& received,
                             const Decimal& price)
{
    if (received.isZero())
        return average;
    const Decimal after = stock + received;
    // Reached when the stock was as far below 0 as the receipt brings in, such as -5 and 5; the
    // division below would then be by 0.
    if (after.isZero())
        return price.rounded(2);
    return ((stock * average + received * price) / after).rounded(2);
}

ManualReceiptStart manualReceiptStart(Context& ctx, const QString& lev, const QString& grc, const QString& art)
{
    ManualReceiptStart start{.description = "Manuele lijn"};
    const std::optional<db::Row> article = ctx.db.find(f_arpx::tag::arcod, {grc, art});
    if (article) {
        start.description = (*article)[f_arpx::ar_omn];
        start.meanGross = (*article)[f_arpx::ar_vkp];
        start.meanNet = (*article)[f_arpx::ar_akp];
    }
    if (const std::optional<db::Row> offer = ctx.db.find(f_larpx::tag::larlev, {grc, art, lev})) {
        start.price = (*offer)[f_larpx::lar_btp];
        start.discount = (*offer)[f_larpx::lar_kor];
    }
    // The margin is a percentage on the net price, rounded only at the end: net 180 and margin 25
    // give 180 + 45 = 225. Without an article the margin is 0 and the rounded net price is
    // proposed.
    const Decimal net = MinPercent(start.price, start.discount);
    const Decimal margin = article ? (*article)[f_arpx::ar_bwp] : Decimal(0);
    start.sellingPrice = (net + net * margin / 100).rounded(0);
    return start;
}

namespace {

PriceComparison comparedAt(const Decimal& gross, const Decimal& discount)
{
    return {.gross = gross, .discount = discount, .net = MinPercent(gross, discount).rounded(0)};
}

} // namespace

PriceComparison currentSupplierPrice(const ManualReceiptStart& start)
{
    return comparedAt(start.price, start.discount);
}

PriceComparison receiptPrice(Context& ctx, const QString& currency, const Decimal& price, const Decimal& discount)
{
    // When no conversion can be made, the price stays as typed.
    const Decimal converted = PrMunt(ctx, ctx.clock.today(), currency, price, Conversion::ToStandard).value_or(price);
    return comparedAt(converted, discount);
}

bool takesSecondWarehouse(Context& ctx, const QString& grc, const QString& art)
{
    const std::optional<db::Row> article = ctx.db.find(f_arpx::tag::arcod, {grc, art});
    return !article || !(*article)[f_arpx::ar_magazijn2].isEmpty();
}

// Makes a single movement and passes no order number. The average price and the supplier's last
// price are not set here.
bool receiveManually(Context& ctx, const ManualReceipt& receipt)
{
    // A manual line has nothing outstanding, so there is no rest to cancel: the quantity on order stays.
    return retryWhileInUse(ctx, receipt.grc, receipt.art, [&] {
        UpdVrr(ctx, {.grc = receipt.grc,
                     .art = receipt.art,
                     .aantal = receipt.quantity,
                     .vtype = MovementType::A,
                     .pj = receipt.pj,
                     .vkp = receipt.sellingPrice,
                     .levcod = receipt.lev,
                     .klcod = "MAN"});
    });
}

} // namespace orbelin
