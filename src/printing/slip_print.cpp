/*
 * Builds the data a warehouse slip is printed from, and looks up the printer that direct
 * deliveries use. `slipPrint` first reads the customer and language, then turns each order line of
 * the slip into a row, filled up from the line's article and order. Only when all rows are there
 * are they sorted and handed to the report data, followed by the document head and the separate
 * fields of the layout. Lookups that find nothing leave their columns unset, and the line is still
 * printed. The database is only read.
 */
#include "printing/slip_print.h"

#include "core/appl.h"
#include "core/keyed_rows.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_magpx.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/nrpx.h"

namespace orbelin::printing {

namespace {

using namespace f_dopx;

/// The rows of a warehouse slip: the document's line columns, then the slip's own.
struct SlipColumns : DocumentLineColumns {
    Column vke = text("vke", 4);
    Column prijs = number("prijs", 3);
    Column totprijs = number("totprijs", 3);
    Column klein = logical("klein");
    Column magazijn = text("magazijn", 20);
    Column voorr = number("voorr", 0);
    Column reflev = text("reflev", 20);
    Column wijze = text("wijze", 1);
    Column bobnr = text("bobnr", 25);
    Column order = text("order", 8);
    Column lanaam = text("lanaam", 40);
    Column lastraat = text("lastraat", 40);
    Column lawpl = text("lawpl", 60);
    Column laopm = text("laopm", 50);
    Column voorr2 = number("voorr2", 0);
    Column levdat = text("levdat", 10);
    Column magazijn2 = text("magazijn2", 20);
    Column bvw = text("bvw", 6);
};
// The one set of column names: the cursor is built from it and every `row.set` refers to it, so a
// new column is declared in the struct and then filled by name.
const SlipColumns column;

// Trims both parts because stored texts may carry padding: "2000  " and "Gent   " give "2000
// Gent". The space between them stays even when one part is blank.
QString placeText(const QString& postcode, const QString& town)
{
    return postcode.trimmed() + ' ' + town.trimmed();
}

/// Where the line's order goes: the customer's stored address that it names, else the address typed on it.
void setDeliveryAddress(Context& ctx, PrintCursor::Line& row, const db::Row& order)
{
    using namespace f_hopx;
    // An order without an address code uses the address typed on it. That address brings no
    // remark, so `laopm` stays unset here.
    if (order[ho_levad].isEmpty()) {
        row.set(column.lanaam, order[ho_lanaam])
            .set(column.lastraat, order[ho_lastraat])
            .set(column.lawpl, placeText(order[ho_lapnr], order[ho_lawpl]));
        return;
    }
    using namespace f_kapx;
    // Stored addresses are found by customer and address code together. When the code is not found
    // the address columns stay unset; the typed address is not used instead.
    if (const auto address = ctx.db.find(f_kapx::tag::adres, {order[ho_klt], order[ho_levad]})) {
        row.set(column.lanaam, (*address)[ka_nam])
            .set(column.lastraat, (*address)[ka_str])
            .set(column.lawpl, placeText((*address)[ka_pnr], (*address)[ka_gem]))
            .set(column.laopm, (*address)[ka_opm]);
    }
}

} // namespace

DocumentPrint slipPrint(Context& ctx, const db::Row& slip, QDate printDate)
{
    using namespace f_magpx;
    const DocumentParty party = documentParty(ctx, slip[mg_klt]);
    const std::optional<db::Row>& customer = party.customer;
    const QString& language = party.taal;

    PrintCursor cursor("fk_", column);
    Decimal firstWarehouseStock;
    // Orders already looked up, by number. An empty value means that the order was looked for and
    // not found, so that search is not repeated either.
    std::map<QString, std::optional<db::Row>> orders;
    for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::tag::magbon, {slip[mg_code]}))) {
        PrintCursor::Line row = cursor.add();
        row.set(column.det, line[do_det])
            .set(column.taal, language)
            .set(column.gro, line[do_grc])
            .set(column.art, line[do_art])
            .set(column.afdpr, true)
            .set(column.btw, line[do_btw])
            .set(column.kort, line[do_kort])
            .set(column.doms, line[do_oms].trimmed())
            .set(column.aant, line[do_nulev])
            .set(column.vke, line[do_vke])
            .set(column.magazijn, line[do_magazijn])
            .set(column.wijze, line[do_wijze])
            .set(column.bobnr, line[do_vanbob])
            .set(column.order, line[do_nr])
            .set(column.levdat, deliveryDateText(line[do_levdd], line[do_levww], line[do_levjj]));
        // A line without a known article keeps its own texts and quantity; it only lacks the
        // stock, location and supplier reference, and adds nothing to the stock total.
        if (const auto article = lineArticle(ctx, line[do_grc], line[do_art])) {
            using namespace f_arpx;
            row.set(column.voorr, (*article)[ar_vor].rounded(0))
                .set(column.voorr2, (*article)[ar_vor2].rounded(0))
                .set(column.reflev, (*article)[ar_fabcode])
                .set(column.magazijn2, (*article)[ar_magazijn2]);
            // Adds the stock before rounding, while the row shows it without decimals: stocks of
            // 1.4 and 1.4 print as 1 and 1 but make 2.8 in `AantVoor`.
            firstWarehouseStock += (*article)[ar_vor];
        }
        // `added` is true only the first time a number comes by, so lines of orders A, A and B
        // cost two searches.
        auto [found, added] = orders.try_emplace(line[do_nr]);
        if (added)
            found->second = ctx.db.find(f_hopx::tag::code, {line[do_nr]});
        if (const std::optional<db::Row>& order = found->second) {
            row.set(column.bvw, (*order)[f_hopx::ho_bvw]);
            setDeliveryAddress(ctx, row, *order);
        }
    }
    // Must come before the rows are copied into the report data below, or the slip would print in
    // reading order instead of by warehouse location.
    cursor.sortBy({column.magazijn});

    // The cursor is moved into the result here, so from this point the rows are reached through
    // `print.lines` and no longer through `cursor`.
    DocumentPrint print{.lines = std::move(cursor), .title = jobTitle(ctx, "MAG", slip[mg_code])};
    report::Data& data = print.data;
    data.rows = print.lines.rows();
    DocumentHead head = customerHead(ctx, party, "MAG", slip[mg_code], slip[mg_dat], slip[mg_naam], {});
    // Has to be set before `addDocumentHead` takes over the head.
    head.prices = false;
    if (slip[mg_direct])
        addFact(ctx, head, "LEVER",
                Kt(head.language, "Rechtstreeks door de leverancier", "Directement par le fournisseur",
                   "Directly by the supplier", "Direkt vom Lieferanten"));
    addDocumentHead(data, head);
    data.set(slip);
    setRecord(data, klpx::table, customer);
    setCounter(ctx, data, "ORD");
    // The country is searched only when there is a customer, since an empty `customer` may not be
    // dereferenced; otherwise an empty record is passed.
    setRecord(data, ldpx::table,
              customer ? ctx.db.find(ldpx::tag::ldcod, {(*customer)[klpx::kl_lnd]}) : std::optional<db::Row>());
    data.set("FakNr", slip[mg_code])
        .set("AfdDat", printDate)
        .set("AfdArt", 1)
        .set("AfdPr", true)
        .set("pv_form", false)
        .set("Taal", language)
        .set("AantVoor", firstWarehouseStock);
    return print;
}

std::optional<ListPrinter> directDeliveryPrinter(Context& ctx)
{
    using namespace f_usset;
    // The setting is stored per machine under "LST"; the key parts are fitted to the index before
    // the search.
    const auto row = ctx.db.find(f_usset::tag::code, fittedKey(f_usset::tag::code, {ctx.appl.machine, "LST"}));
    if (!row)
        return std::nullopt;
    return ListPrinter{(*row)[uss_set1], int((*row)[uss_lade].toInt())};
}

} // namespace orbelin::printing
