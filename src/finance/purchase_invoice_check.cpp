/*
 * Compares, per supplier, the value of goods received with what the purchase journal booked over
 * the same periods. received and booked each add up one side into a hash keyed by supplier code,
 * and purchaseInvoiceCheck walks the suppliers in the chosen order and joins the two. The receipts
 * are chosen by date and the bookings by period number, so both ends of the selection must carry
 * days that belong to their periods.
 */
#include "finance/purchase_invoice_check.h"

#include "core/amounts.h"
#include "platform/db/database.h"
#include "schema/f_bvpx.h"
#include "schema/hipx.h"
#include "schema/lvpx.h"
#include "schema/pepx.h"

#include <QHash>

namespace orbelin {

namespace {

constexpr int cents = 2;

/// Quantity times purchase price of each receipt of a purchase, per supplier.
QHash<QString, Decimal> received(Context& ctx, const PurchaseInvoiceCheckSelection& selection)
{
    using namespace f_bvpx;
    db::Query receipts(f_bvpx::table);
    receipts.select({bv_lev, bv_aant, bv_akp, bv_ehc})
        .where(bv_dok == "A" && between(bv_dat, selection.from.first, selection.to.last) && bv_bew == "I");
    // Blanks alone mean no filter, but a filled code is compared as given, untrimmed.
    if (!selection.supplier.trimmed().isEmpty())
        receipts.where(bv_lev == selection.supplier);
    QHash<QString, Decimal> amounts;
    ctx.db.each(receipts, [&](const db::Record& receipt) {
        // Each receipt is rounded before it is added: three receipts of 0.333 give 0.99, not 1.00.
        amounts[receipt[bv_lev]] += PrEH(ctx, receipt[bv_aant] * receipt[bv_akp], receipt[bv_ehc]).rounded(cents);
    });
    return amounts;
}

/// The amounts without VAT of the supplier lines of the purchase journal, per supplier.
QHash<QString, Decimal> booked(Context& ctx, const PurchaseInvoiceCheckSelection& selection)
{
    using namespace hipx;
    db::Query lines(hipx::table);
    lines.select({hi_drk, sum(hi_zcf)})
        .where(hi_bkj == Decimal(selection.bookYear) && hi_cde == "L" &&
               between(hi_per, Decimal(selection.from.period), Decimal(selection.to.period)) && hi_typ == "A")
        .groupBy({hi_drk});
    if (!selection.supplier.trimmed().isEmpty())
        lines.where(hi_drk == selection.supplier);
    QHash<QString, Decimal> amounts;
    // The grouping gives one record per supplier, so insert overwrites nothing; the sum is read by
    // its position, the second in the select.
    ctx.db.each(lines, [&](const db::Record& line) { amounts.insert(line[hi_drk], line.at(1).number()); });
    return amounts;
}

db::Order supplierOrder(SupplierOrder order)
{
    using namespace lvpx;
    switch (order) {
    case SupplierOrder::SearchName:
        // Upper case makes the order ignore case, and the code settles equal names.
        return {db::upper(lv_opv), lv_cod};
    case SupplierOrder::Code:
        return {lv_cod};
    default:
        return {lv_nam, lv_cod};
    }
}

} // namespace

std::vector<BookYearPeriod> periodsWithDays(Context& ctx, int bookYear)
{
    using namespace pepx;
    std::vector<BookYearPeriod> periods;
    const db::Query query = db::Query(pepx::tag::code, {Decimal(bookYear)});
    for (const db::Row& row : ctx.db.rows(query)) {
        // A period that lacks either day is left out, since its days are needed to select
        // receipts.
        if (row[pe_bda].isValid() && row[pe_eda].isValid())
            periods.push_back({int(row[pe_per].toInt()), row[pe_bda], row[pe_eda]});
    }
    return periods;
}

std::vector<SupplierInvoiceCheck> purchaseInvoiceCheck(Context& ctx, const PurchaseInvoiceCheckSelection& selection)
{
    using namespace lvpx;
    const QHash<QString, Decimal> goods = received(ctx, selection);
    const QHash<QString, Decimal> invoices = booked(ctx, selection);
    db::Query suppliers(lvpx::table);
    suppliers.select({lv_cod, lv_nam}).orderBy(supplierOrder(selection.order));
    if (!selection.supplier.trimmed().isEmpty())
        suppliers.where(lv_cod == selection.supplier);

    std::vector<SupplierInvoiceCheck> rows;
    ctx.db.each(suppliers, [&](const db::Record& supplier) {
        const Decimal value = goods.value(supplier[lv_cod]);
        // Also true when receipts cancel out, such as 50 and -50, and for a supplier absent from
        // the hash, for whom value() gives a default Decimal.
        if (value.isZero())
            return;
        // Without bookings this is 0, so the difference is the whole value: 500 received and 450
        // booked leave 50, and 500 with nothing booked leaves 500.
        const Decimal invoiced = invoices.value(supplier[lv_cod]);
        rows.push_back({.Klant = supplier[lv_cod],
                        .Naam = supplier[lv_nam],
                        .BedragFak = value,
                        .BedragBoek = invoiced,
                        .Verschil = value - invoiced});
    });
    return rows;
}

} // namespace orbelin
