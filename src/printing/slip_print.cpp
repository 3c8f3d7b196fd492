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

PrintCursor slipCursor()
{
    using enum ValueType;
    std::vector<CursorColumn> columns = documentLineColumns();
    columns.insert(columns.end(), {{"vke", Text, 4},
                                   {"prijs", Number, 0, 3},
                                   {"totprijs", Number, 0, 3},
                                   {"klein", Logical},
                                   {"magazijn", Text, 20},
                                   {"voorr", Number, 0, 0},
                                   {"reflev", Text, 20},
                                   {"wijze", Text, 1},
                                   {"bobnr", Text, 25},
                                   {"order", Text, 8},
                                   {"lanaam", Text, 40},
                                   {"lastraat", Text, 40},
                                   {"lawpl", Text, 60},
                                   {"laopm", Text, 50},
                                   {"voorr2", Number, 0, 0},
                                   {"levdat", Text, 10},
                                   {"magazijn2", Text, 20},
                                   {"bvw", Text, 6}});
    return PrintCursor("fk_", std::move(columns));
}

QString placeText(const QString& postcode, const QString& town)
{
    return postcode.trimmed() + ' ' + town.trimmed();
}

/// Where the line's order goes: the customer's stored address that it names, else the address typed on it.
void setDeliveryAddress(Context& ctx, PrintCursor::Line& row, const db::Row& order)
{
    using namespace f_hopx;
    if (order[ho_levad].isEmpty()) {
        row.set("lanaam", order[ho_lanaam])
            .set("lastraat", order[ho_lastraat])
            .set("lawpl", placeText(order[ho_lapnr], order[ho_lawpl]));
        return;
    }
    using namespace f_kapx;
    if (const auto address = ctx.db.find(f_kapx::tag::adres, {order[ho_klt], order[ho_levad]})) {
        row.set("lanaam", (*address)[ka_nam])
            .set("lastraat", (*address)[ka_str])
            .set("lawpl", placeText((*address)[ka_pnr], (*address)[ka_gem]))
            .set("laopm", (*address)[ka_opm]);
    }
}

} // namespace

DocumentPrint slipPrint(Context& ctx, const db::Row& slip, QDate printDate)
{
    using namespace f_magpx;
    const DocumentParty party = documentParty(ctx, slip[mg_klt]);
    const std::optional<db::Row>& customer = party.customer;
    const QString& language = party.taal;

    PrintCursor cursor = slipCursor();
    Decimal firstWarehouseStock;
    std::map<QString, std::optional<db::Row>> orders;
    for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::tag::magbon, {slip[mg_code]}))) {
        PrintCursor::Line row = cursor.add();
        row.set("det", line[do_det])
            .set("taal", language)
            .set("gro", line[do_grc])
            .set("art", line[do_art])
            .set("afdpr", true)
            .set("btw", line[do_btw])
            .set("kort", line[do_kort])
            .set("doms", line[do_oms].trimmed())
            .set("aant", line[do_nulev])
            .set("vke", line[do_vke])
            .set("magazijn", line[do_magazijn])
            .set("wijze", line[do_wijze])
            .set("bobnr", line[do_vanbob])
            .set("order", line[do_nr])
            .set("levdat", deliveryDateText(line[do_levdd], line[do_levww], line[do_levjj]));
        if (const auto article = lineArticle(ctx, line[do_grc], line[do_art])) {
            using namespace f_arpx;
            row.set("voorr", (*article)[ar_vor].rounded(0))
                .set("voorr2", (*article)[ar_vor2].rounded(0))
                .set("reflev", (*article)[ar_fabcode])
                .set("magazijn2", (*article)[ar_magazijn2]);
            firstWarehouseStock += (*article)[ar_vor];
        }
        auto [found, added] = orders.try_emplace(line[do_nr]);
        if (added)
            found->second = ctx.db.find(f_hopx::tag::code, {line[do_nr]});
        if (const std::optional<db::Row>& order = found->second) {
            row.set("bvw", (*order)[f_hopx::ho_bvw]);
            setDeliveryAddress(ctx, row, *order);
        }
    }
    cursor.sortBy({"magazijn"});

    DocumentPrint print{.lines = std::move(cursor), .title = jobTitle(ctx, "MAG", slip[mg_code])};
    report::Data& data = print.data;
    data.rows = print.lines.rows();
    DocumentHead head = customerHead(ctx, party, "MAG", slip[mg_code], slip[mg_dat], slip[mg_naam], {});
    head.prices = false;
    if (slip[mg_direct])
        addFact(ctx, head, "LEVER",
                Kt(head.language, "Rechtstreeks door de leverancier", "Directement par le fournisseur",
                   "Directly by the supplier", "Direkt vom Lieferanten"));
    addDocumentHead(data, head);
    data.set(slip);
    setRecord(data, klpx::table, customer);
    setCounter(ctx, data, "ORD");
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
    const auto row = ctx.db.find(f_usset::tag::code, fittedKey(f_usset::tag::code, {ctx.appl.machine, "LST"}));
    if (!row)
        return std::nullopt;
    return ListPrinter{(*row)[uss_set1], int((*row)[uss_lade].toInt())};
}

} // namespace orbelin::printing
