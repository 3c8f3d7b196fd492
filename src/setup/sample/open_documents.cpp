/*
 * Makes the documents that are still open when the sample starts, from quotes to purchase orders.
 * addOpenDocuments spreads each kind over the last openDays days, and the add functions build the
 * rows, queue them in market.rows and update the balances and stock figures that go with them.
 * Those figures live in the customer rows and articles of the one Market, so each document sees
 * what the earlier ones left. The purchase orders come last because they are chosen by the stock
 * that the sales leave behind.
 */
#include "core/amounts.h"
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_pjhpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/ordhist.h"
#include "schema/pjrub.h"
#include "setup/model_dossier.h"
#include "setup/sample/sales_documents.h"
#include "setup/sample/trade.h"

namespace orbelin::sample {

using namespace f_dopx;
using namespace f_hopx;
using namespace klpx;

namespace {

// The sale is const but refers to the market's own customer row, so the new balance counts for his
// later documents too. A negative amount lowers it.
void addToBalance(const Sale& sale, const db::NumberField& balance, const Decimal& amount)
{
    sale.customer.set(balance, sale.customer[balance] + amount);
}

// Queues a project with a single module and returns its number, which the caller must put in the
// header of the quote or order before queueing that.
QString addProject(Market& market, const Sale& sale, const QString& status)
{
    using namespace f_pjhpx;
    const QString number = market.nextNumber("PRJ");
    db::Row project(f_pjhpx::table);
    project.set(ph_nr, number).set(ph_dat, sale.date).set(ph_stat, status).set(ph_werf, sale.customer[kl_wpl]);
    project.set(ph_klt, sale.customer[kl_cod]).set(ph_klnam, sale.customer[kl_opv]);
    project.set(ph_oms, sale.reference).set(ph_vkoms, sale.reference);
    market.rows.add(project);

    db::Row module(pjrub::table);
    module.set(pjrub::pr_pj, number).set(pjrub::pr_det, lineCode(0)).set(pjrub::pr_oms, "ALGEMENE PRESTATIES");
    market.rows.add(module.set(pjrub::pr_rubriek_code, model::fixedService));
    return number;
}

// A quote moves no stock and changes no balance of the customer; it only gets a project.
void addQuote(Market& market, const Sale& sale)
{
    Document quote = quoteFor(market, sale);
    quote.header.set(f_ofhpx::oh_pj, addProject(market, sale, "S"));
    quote.addTo(market.rows);
}

/// Stores the order with the balances that its lines hold, and reserves those.
void placeOrder(Market& market, const Sale& sale, Document& order)
{
    // The order must have been built from this same sale, because line and order line are matched
    // by position.
    for (size_t index = 0; index < order.lines.size(); ++index) {
        const SaleLine& line = sale.lines[index];
        // By now do_aant is what remains to be delivered: the full quantity of a new order, or
        // what addDeliveryNote left of it.
        const Decimal balance = order.lines[index][do_aant];
        // A line that was delivered in full has balance 0, so it is marked "J", reserves nothing
        // and adds nothing to kl_totord.
        order.lines[index].set(do_nulev, balance).set(do_afboekcode, balance.isZero() ? "J" : "");
        line.article.reserved += balance;
        line.article.figuresChanged = true;
        addToBalance(sale, kl_totord, (balance * line.price).rounded(2));
    }
    order.header.set(ho_pj, addProject(market, sale, "U"));
    order.addTo(market.rows);
}

// Has to run before placeOrder queues the order, since it still writes the slip number into the
// header and the lines. The whole quantity of each line is put down for delivery.
void putOnSlip(Market& market, const Sale& sale, Document& order)
{
    using namespace f_magpx;
    const QString number = market.nextNumber("MAG");
    db::Row slip(f_magpx::table);
    slip.set(mg_code, number).set(mg_dat, sale.date).set(mg_klt, order.header[ho_klt]);
    market.rows.add(slip.set(mg_naam, order.header[ho_naam]));
    order.header.set(ho_magnr, number);
    for (db::Row& line : order.lines)
        line.set(do_magnr, number).set(do_leveren, line[do_aant]);
}

void addOrder(Market& market, const Sale& sale, bool onSlip)
{
    Document order = orderFor(market, sale);
    if (onSlip)
        putOnSlip(market, sale, order);
    placeOrder(market, sale, order);
}

// Makes an order and the delivery note that fulfils it, wholly or up to a back order on the last
// line. The order gets the larger quantities and the note the delivered ones, after which the
// order lines are reduced to their remainder.
void addDeliveryNote(Market& market, const Sale& delivered, bool withBackOrder)
{
    using namespace f_dlpx;
    using namespace f_hlpx;
    // The copy has quantities of its own but still refers to the same customer and articles, so
    // balances and reservations end up in the market's figures.
    Sale ordered = delivered;
    // With 20 delivered and a packing of 10, the order says 30 and 10 stay open. The sale needs at
    // least one line for this.
    if (withBackOrder)
        ordered.lines.back().quantity += ordered.lines.back().article.packing;

    Document order = orderFor(market, ordered);
    Document note = deliveryNoteFor(market, delivered);
    for (size_t index = 0; index < delivered.lines.size(); ++index) {
        const SaleLine& line = delivered.lines[index];
        db::Row& orderLine = order.lines[index];
        // From here on do_aant holds the remainder, 30 - 20 = 10 in the example above, and both
        // dl_backorder and placeOrder read it as such.
        orderLine.set(do_gelev, line.quantity).set(do_aant, orderLine[do_aant] - line.quantity);
        note.lines[index]
            .set(dl_bonnr, order.number)
            .set(dl_bonrub, codes::standardSection)
            .set(dl_bondet, orderLine[do_det]);
        note.lines[index].set(dl_backorder, orderLine[do_aant]);

        market.moveStock(delivered, line, "L", note.number);
        db::Row history = orderHistoryRow(delivered, line);
        market.rows.add(history.set(ordhist::or_order, order.number).set(ordhist::or_levbon, note.number));
    }
    // Comes after the loop, because it reserves the remainders set there, and before the note's
    // header is filled, because it gives the order the project number that the note copies.
    placeOrder(market, ordered, order);

    note.header.set(hl_bonnr, order.number).set(hl_pj, order.header[ho_pj]).set(hl_totord, order.header[ho_totord]);
    note.header.set(hl_afd, "*");
    note.addTo(market.rows);
    market.notePrices(delivered);
    // Only what was delivered counts here; the value of the back order went to kl_totord in
    // placeOrder.
    addToBalance(delivered, kl_totlvb, delivered.goods());
}

// Serves invoices and credit notes alike: the kind picks the number series, tells moveStock
// whether goods go out or come in, and decides the sign of the balance.
void addInvoice(Market& market, const Sale& sale, const QString& kind, bool printed)
{
    using namespace ordhist;
    Document invoice = invoiceFor(market, sale, kind);
    invoice.header.set(f_hfpx::hf_afd, printed ? "*" : "");
    invoice.addTo(market.rows);
    for (const SaleLine& line : sale.lines) {
        market.moveStock(sale, line, kind, invoice.number);
        market.rows.add(orderHistoryRow(sale, line).set(or_dok, kind).set(or_factuur, invoice.number));
    }
    // A credit note of 150 lowers kl_totfak by 150, where an invoice of that amount raises it.
    addToBalance(sale, kl_totfak, kind == codes::invoiceLetter ? sale.goods() : -sale.goods());
}

// The reverse of a delivery: the stock comes back in and the value goes off the balance that
// delivery notes build up.
void addReturnSlip(Market& market, const Sale& sale)
{
    const Document slip = returnSlipFor(market, sale);
    slip.addTo(market.rows);
    for (const SaleLine& line : sale.lines)
        market.moveStock(sale, line, "R", slip.number);
    addToBalance(sale, kl_totlvb, -sale.goods());
}

db::Row purchaseLine(const QString& order, size_t index, const Article& article, const Decimal& quantity)
{
    using namespace f_bsdpx;
    db::Row line(f_bsdpx::table);
    line.set(bd_nr, order).set(bd_det, lineCode(index)).set(bd_lev, article.supplier).set(bd_updprijs, true);
    line.set(bd_grc, article.group).set(bd_art, article.code).set(bd_oms, article.dutchName);
    line.set(bd_ref, article.reference).set(bd_aant, quantity).set(bd_ake, article.dutchUnit);
    line.set(bd_prijs, article.grossPrice).set(bd_kort, article.supplierDiscount);
    line.set(bd_ntp, MinPercent(article.grossPrice, article.supplierDiscount));
    return line;
}

/// Orders from one supplier the first articles that are below their maximum and not on order yet.
void addPurchaseOrder(Market& market, QDate date, size_t mostLines)
{
    using namespace f_bshpx;
    std::vector<Article*> wanted;
    for (Article* article : market.assortment()) {
        // Skipping articles that are on order makes the next call move on to others. The first
        // article found settles the supplier, and articles from other suppliers are passed over.
        const bool isShort = article->stock < article->maximum && article->onOrder.isZero();
        if (isShort && (wanted.empty() || wanted.front()->supplier == article->supplier))
            wanted.push_back(article);
        if (wanted.size() == mostLines)
            break;
    }
    // Leaving before nextNumber is called means that no purchase order number is used up when
    // nothing is short.
    if (wanted.empty())
        return;

    const db::Row supplier = market.ctx.db.findOrBlank(lvpx::tag::lvcod, {wanted.front()->supplier});
    db::Row header(f_bshpx::table);
    header.set(bh_nr, market.nextNumber("BST")).set(bh_datc, date).set(bh_prz, true).set(bh_taal, "N");
    header.set(bh_lev, supplier[lvpx::lv_cod]).set(bh_levnaam, supplier[lvpx::lv_nam]);
    header.set(bh_bvw, supplier[lvpx::lv_bvw]).set(bh_munt, model::euro).set(bh_mntafk, "EUR");
    market.rows.add(header);
    for (size_t index = 0; index < wanted.size(); ++index) {
        Article& article = *wanted[index];
        // Fills the stock up to the maximum: with 20 in stock and a maximum of 50, 30 are ordered.
        // The quantity is above zero, since only articles below their maximum were chosen, and it
        // keeps the article out of later purchase orders.
        article.onOrder = article.maximum - article.stock;
        article.figuresChanged = true;
        market.rows.add(purchaseLine(header[bh_nr], index, article, article.onOrder));
    }
}

} // namespace

void addOpenDocuments(Market& market, const TradeVolume& volume)
{
    const auto day = [&](int index, int count) {
        // Runs from the oldest day up to today. Were openDays 31, then four documents would fall
        // 22, 15, 7 and 0 days back, as the division drops the fraction. The loops below don't
        // call this for a count of 0, so it never divides by zero.
        return market.ctx.clock.today().addDays(-(openDays - 1) * (count - 1 - index) / count);
    };
    const auto sale = [&](int index, int count) {
        return market.makeSale(day(index, count), market.dice.between(volume.fewestLines, volume.mostLines));
    };

    for (int index = 0; index < volume.quotes; ++index)
        addQuote(market, sale(index, volume.quotes));
    // The first note and every third one after it leave a back order.
    for (int index = 0; index < volume.deliveryNotes; ++index)
        addDeliveryNote(market, sale(index, volume.deliveryNotes), index % 3 == 0);
    for (int index = 0; index < volume.orders; ++index)
        addOrder(market, sale(index, volume.orders), index % 4 == 0);
    for (int index = 0; index < volume.invoices; ++index)
        addInvoice(market, sale(index, volume.invoices), "F", index % 2 == 0);
    // Credit notes have one line and return slips two, whatever line counts the volume asks for.
    for (int index = 0; index < volume.creditNotes; ++index)
        addInvoice(market, market.makeSale(day(index, volume.creditNotes), 1), "K", index % 2 == 0);
    for (int index = 0; index < volume.returnSlips; ++index)
        addReturnSlip(market, market.makeSale(day(index, volume.returnSlips), 2));
    // Runs after the sales, whose stock movements decide which articles are short. Calls that find
    // nothing short add no order.
    for (int index = 0; index < volume.purchaseOrders; ++index)
        addPurchaseOrder(market, day(index, volume.purchaseOrders), volume.mostLines);
}

} // namespace orbelin::sample
