#include "statistics/order_margins.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "statistics/margin_statistics.h"

namespace orbelin {

namespace {

/// Where quotes and orders keep what the lists read: the same list over other tables.
struct DocumentFields {
    const db::Table& header;
    db::Expr number, date, name;
    /// The abbreviation of the document's currency and its rate, as the header stores them.
    db::Expr currency, rate;
    const db::Table& lines;
    db::Expr lineNumber;
    std::vector<db::Expr> lineOrder;
    db::Expr quantity, unit, price, discount, purchase, averagePurchase, system, group, article, description;
};

const DocumentFields& fieldsOf(SalesDocument kind)
{
    static const DocumentFields quotes{
        .header = f_ofhpx::table,
        .number = f_ofhpx::oh_nr,
        .date = f_ofhpx::oh_dat,
        .name = f_ofhpx::oh_naam1,
        .currency = f_ofhpx::oh_mntafk,
        .rate = f_ofhpx::oh_omr,
        .lines = f_ofdpx::table,
        .lineNumber = f_ofdpx::od_nr,
        .lineOrder = {f_ofdpx::od_rnr, f_ofdpx::od_lnr},
        .quantity = f_ofdpx::od_aant,
        .unit = f_ofdpx::od_vke,
        .price = f_ofdpx::od_vkp,
        .discount = f_ofdpx::od_kort,
        .purchase = f_ofdpx::od_akp,
        .averagePurchase = f_ofdpx::od_gak,
        .system = f_ofdpx::od_systeem,
        .group = f_ofdpx::od_grc,
        .article = f_ofdpx::od_art,
        .description = f_ofdpx::od_oms,
    };
    // The ordered quantity of an order line is what is still to deliver and what was delivered.
    static const DocumentFields orders{
        .header = f_hopx::table,
        .number = f_hopx::ho_nr,
        .date = f_hopx::ho_dat,
        .name = f_hopx::ho_naam,
        .currency = f_hopx::ho_mntafk,
        .rate = f_hopx::ho_omr,
        .lines = f_dopx::table,
        .lineNumber = f_dopx::do_nr,
        .lineOrder = {f_dopx::do_rnr, f_dopx::do_det},
        .quantity = f_dopx::do_aant + f_dopx::do_gelev,
        .unit = f_dopx::do_vke,
        .price = f_dopx::do_vkp,
        .discount = f_dopx::do_kort,
        .purchase = f_dopx::do_akp,
        .averagePurchase = f_dopx::do_gak,
        .system = f_dopx::do_systeem,
        .group = f_dopx::do_grc,
        .article = f_dopx::do_art,
        .description = f_dopx::do_oms,
    };
    return kind == SalesDocument::Quotes ? quotes : orders;
}

/// The headers dated from `from` with their lines, in the order of number and line.
db::Query documentLines(const DocumentFields& f, QDate from, bool withoutLines)
{
    db::Query query(f.header);
    if (withoutLines)
        query.leftJoin(f.lines, f.lineNumber == f.number);
    else
        query.join(f.lines, f.lineNumber == f.number);
    db::Order order{f.number, db::rowId(f.header)};
    for (const db::Expr& key : f.lineOrder)
        order.emplace_back(key);
    order.push_back(db::rowId(f.lines));
    return query.where(f.date >= from).orderBy(std::move(order));
}

} // namespace

const OrderMarginColumns& orderMarginColumns()
{
    static const OrderMarginColumns columns;
    return columns;
}

const QuoteMarginColumns& quoteMarginColumns()
{
    static const QuoteMarginColumns columns;
    return columns;
}

const AdHocColumns& adHocColumns()
{
    static const AdHocColumns columns;
    return columns;
}

printing::PrintCursor documentMargins(Context& ctx, const OrderMarginSelection& selection)
{
    const bool quotes = selection.kind == SalesDocument::Quotes;
    const QuoteMarginColumns& q = quoteMarginColumns();
    const OrderMarginColumns& c = quotes ? q : orderMarginColumns();
    printing::PrintCursor rows({}, c);
    const DocumentFields& f = fieldsOf(selection.kind);
    QString agentName;
    db::Query query = documentLines(f, selection.sel_datum, true);
    if (quotes && !selection.agent.isEmpty()) {
        agentName = ctx.db.lookup(agpx::tag::agent, {selection.agent}, agpx::ag_naam);
        query.where(f_ofhpx::oh_vtw == selection.agent);
    }
    const db::Expr document = db::rowId(f.header);
    const db::Expr purchase = selection.sel_afdruk == 2 ? f.averagePurchase : f.purchase;
    std::vector<db::Expr> fields{document,   f.number, f.name,  f.currency, f.rate,
                                 f.quantity, f.unit,   f.price, f.discount, purchase};
    if (quotes)
        fields.insert(fields.end(), {f_ofhpx::oh_oms, f_ofhpx::oh_dat});
    query.select(std::move(fields));

    db::Cells lines = ctx.db.cells(query);
    const int at_id = lines.indexOf(document), at_nr = lines.indexOf(f.number), at_name = lines.indexOf(f.name),
              at_currency = lines.indexOf(f.currency), at_rate = lines.indexOf(f.rate),
              at_quantity = lines.indexOf(f.quantity), at_unit = lines.indexOf(f.unit),
              at_price = lines.indexOf(f.price), at_discount = lines.indexOf(f.discount),
              at_purchase = lines.indexOf(purchase);
    const int at_oms = quotes ? lines.indexOf(f_ofhpx::oh_oms) : -1,
              at_dat = quotes ? lines.indexOf(f_ofhpx::oh_dat) : -1;
    std::optional<printing::PrintCursor::Line> row;
    // A document's totals are in its own currency; the list totals them all in the standard currency, each at the
    // rate that its document stores.
    Amount sale, cost;
    Decimal rate;
    const auto flush = [&] {
        row->set(c.Akp, cost.value())
            .set(c.Vkp, sale.value())
            .set(c.Marge, marginPercent(sale.value(), cost.value()))
            .set(c.Akp_st, inRatesCurrency(ctx, cost, rate).value())
            .set(c.Vkp_st, inRatesCurrency(ctx, sale, rate).value());
    };
    qint64 current = -1;
    while (lines.next()) {
        if (const qint64 id = lines.number(at_id).toInt(); id != current) {
            if (row)
                flush();
            current = id;
            const QString currency = lines.text(at_currency);
            sale = Amount(currency);
            cost = Amount(currency);
            rate = lines.number(at_rate);
            row.emplace(rows.add());
            row->set(c.OrderNr, lines.text(at_nr)).set(c.Klant, lines.text(at_name)).set(c.Munt, currency);
            if (quotes)
                row->set(q.Agent, agentName).set(q.Oms, lines.text(at_oms)).set(q.Datum, lines.date(at_dat));
        }
        // A fixed 2 decimals, whatever the settings; a text line and the missing line of an empty document add 0.
        const QString unit = lines.text(at_unit);
        const Decimal quantity = lines.number(at_quantity);
        const Decimal net = MinPercent(lines.number(at_price), lines.number(at_discount)).rounded(2);
        sale += Amount((quantity * PrEH(ctx, net, unit)).rounded(2), sale.currency());
        cost += Amount((quantity * PrEH(ctx, lines.number(at_purchase), unit)).rounded(2), cost.currency());
    }
    if (row)
        flush();
    return rows;
}

printing::PrintCursor adHocPrices(Context& ctx, const AdHocSelection& selection)
{
    const AdHocColumns& c = adHocColumns();
    printing::PrintCursor rows({}, c);
    const DocumentFields& f = fieldsOf(selection.kind);
    db::Query query = documentLines(f, selection.sel_datum, false);
    query.where(f.system != 0)
        .select({f.number, f.name, f.currency, f.rate, f.group, f.article, f.description, f.quantity, f.price,
                 f.discount, f.purchase, f.system});

    db::Cells lines = ctx.db.cells(query);
    const int at_nr = lines.indexOf(f.number), at_name = lines.indexOf(f.name), at_currency = lines.indexOf(f.currency),
              at_rate = lines.indexOf(f.rate), at_group = lines.indexOf(f.group), at_article = lines.indexOf(f.article),
              at_description = lines.indexOf(f.description), at_quantity = lines.indexOf(f.quantity),
              at_price = lines.indexOf(f.price), at_discount = lines.indexOf(f.discount),
              at_purchase = lines.indexOf(f.purchase), at_system = lines.indexOf(f.system);
    const int decimals = ctx.ms.ms_rndvkp;
    while (lines.next()) {
        // Prices that differ only beyond the decimals of a selling price are alike.
        const Decimal net = MinPercent(lines.number(at_price), lines.number(at_discount)).rounded(decimals);
        const Decimal& system = lines.number(at_system);
        if (!(net < system.rounded(decimals)))
            continue;
        const Decimal& quantity = lines.number(at_quantity);
        const Amount below(quantity * (net - system), lines.text(at_currency));
        rows.add()
            .set(c.OrderNr, lines.text(at_nr))
            .set(c.Art, lines.text(at_group) + "/" + lines.text(at_article))
            .set(c.Oms, lines.text(at_description))
            .set(c.Aantal, quantity)
            .set(c.Akp, lines.number(at_purchase))
            .set(c.Vkp, net)
            .set(c.Klant, lines.text(at_name))
            .set(c.Systeem, system)
            .set(c.Munt, below.currency())
            .set(c.Verschil_st, inRatesCurrency(ctx, below, lines.number(at_rate)).value());
    }
    return rows;
}

} // namespace orbelin
