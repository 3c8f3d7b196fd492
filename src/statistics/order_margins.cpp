#include "statistics/order_margins.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "statistics/margin_statistics.h"

#include <iterator>
#include <string>
#include <unordered_map>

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

/// The headers dated from `from` with their lines, read in any order: the lists put them in order once read.
db::Query documentLines(const DocumentFields& f, QDate from, bool withoutLines)
{
    db::Query query(f.header);
    if (withoutLines)
        query.leftJoin(f.lines, f.lineNumber == f.number);
    else
        query.join(f.lines, f.lineNumber == f.number);
    return query.where(f.date >= from);
}

/// The amount rule of the margin checks: a line adds its quantity times the net price of one piece to the sale, and
/// times the purchase price of one piece to the purchase, each rounded to a fixed 2 decimals, whatever the settings.
/// A text line, and the missing line of a document without lines, add 0.
class DocumentLineAmount {
public:
    DocumentLineAmount(Context& ctx, const DocumentFields& f, int sel_afdruk)
        : m_ctx(ctx), m_f(f), m_purchase(sel_afdruk == 2 ? f.averagePurchase : f.purchase)
    {
    }

    std::vector<db::Expr> fields() const { return {m_f.quantity, m_f.unit, m_f.price, m_f.discount, m_purchase}; }
    void bind(const db::Cells& lines)
    {
        m_at_quantity = lines.indexOf(m_f.quantity);
        m_at_unit = lines.indexOf(m_f.unit);
        m_at_price = lines.indexOf(m_f.price);
        m_at_discount = lines.indexOf(m_f.discount);
        m_at_purchase = lines.indexOf(m_purchase);
    }

    /// Adds the current line of `lines` to the sale and the purchase of its document.
    void addTo(const db::Cells& lines, Amount& sale, Amount& cost) const
    {
        const QString unit = lines.text(m_at_unit);
        const Decimal quantity = lines.number(m_at_quantity);
        const Decimal net = MinPercent(lines.number(m_at_price), lines.number(m_at_discount)).rounded(2);
        sale += Amount((quantity * PrEH(m_ctx, net, unit)).rounded(2), sale.currency());
        cost += Amount((quantity * PrEH(m_ctx, lines.number(m_at_purchase), unit)).rounded(2), cost.currency());
    }

private:
    Context& m_ctx;
    const DocumentFields& m_f;
    const db::Expr m_purchase;
    int m_at_quantity = -1, m_at_unit = -1, m_at_price = -1, m_at_discount = -1, m_at_purchase = -1;
};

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

printing::PrintCursor documentMargins(Context& ctx, const OrderMarginSelection& selection, Progress* progress)
{
    const bool quotes = selection.kind == SalesDocument::Quotes;
    const QuoteMarginColumns& q = quoteMarginColumns();
    const OrderMarginColumns& c = quotes ? q : orderMarginColumns();
    const DocumentFields& f = fieldsOf(selection.kind);
    QString agentName;
    db::Query query = documentLines(f, selection.sel_datum, true);
    if (quotes && !selection.agent.isEmpty()) {
        agentName = ctx.db.lookup(agpx::tag::agent, {selection.agent}, agpx::ag_naam);
        query.where(f_ofhpx::oh_vtw == selection.agent);
    }
    // Every line of a document adds to its totals, which are kept by the header's row id.
    enum { at_id, at_nr, at_name, at_currency, at_rate, at_oms, at_dat };
    std::vector<db::Expr> fields{db::rowId(f.header), f.number, f.name, f.currency, f.rate};
    if (quotes)
        fields.insert(fields.end(), {f_ofhpx::oh_oms, f_ofhpx::oh_dat});
    DocumentLineAmount amounts(ctx, f, selection.sel_afdruk);
    // A document's totals are in its own currency; the list totals them all in the standard currency, each at the
    // rate that its document stores.
    struct Document {
        qint64 id;
        std::string number; ///< as the engine gave it
        QString name, currency, description;
        Decimal rate;
        QDate date;
        Amount sale, cost;
    };
    std::vector<Document> documents;
    std::unordered_map<qint64, size_t> placeOf;
    size_t current = 0; ///< the document of the last line, which the next line mostly shares
    const auto keep = [&](const db::Cells& lines) {
        const qint64 id = lines.number(at_id).toInt();
        if (documents.empty() || documents[current].id != id) {
            const auto [place, added] = placeOf.try_emplace(id, documents.size());
            current = place->second;
            if (added) {
                const QString currency = lines.text(at_currency);
                documents.push_back({.id = id,
                                     .number = std::string(lines.utf8(at_nr)),
                                     .name = lines.text(at_name),
                                     .currency = currency,
                                     .description = quotes ? lines.text(at_oms) : QString(),
                                     .rate = lines.number(at_rate),
                                     .date = quotes ? lines.date(at_dat) : QDate(),
                                     .sale = Amount(currency),
                                     .cost = Amount(currency)});
            }
        }
        amounts.addTo(lines, documents[current].sale, documents[current].cost);
    };
    // By number, and as stored.
    const auto orderOf = [&] {
        return ListOrder{
            {byText(documents, [](const Document& document) -> const std::string& { return document.number; })},
            valuesOf(documents, [](const Document& document) { return document.id; })};
    };
    const auto rows = [&] {
        printing::PrintCursor rows({}, c);
        rows.reserve(documents.size());
        for (const Document& document : documents) {
            printing::PrintCursor::Line row = rows.add();
            row.set(c.OrderNr, db::Cells::textOf(document.number))
                .set(c.Klant, document.name)
                .set(c.Munt, document.currency)
                .set(c.Akp, document.cost.value())
                .set(c.Vkp, document.sale.value())
                .set(c.Marge, marginPercent(document.sale.value(), document.cost.value()))
                .set(c.Akp_st, inRatesCurrency(ctx, document.cost, document.rate).value())
                .set(c.Vkp_st, inRatesCurrency(ctx, document.sale, document.rate).value());
            if (quotes)
                row.set(q.Agent, agentName).set(q.Oms, document.description).set(q.Datum, document.date);
        }
        return rows;
    };
    return HistoryList(progress)
        .read(ctx.db, {std::move(query), std::move(fields)}, amounts, keep)
        .order(documents, orderOf)
        .rows(printing::PrintCursor({}, c), rows);
}

printing::PrintCursor adHocPrices(Context& ctx, const AdHocSelection& selection, Progress* progress)
{
    const AdHocColumns& c = adHocColumns();
    const DocumentFields& f = fieldsOf(selection.kind);
    db::Query query = documentLines(f, selection.sel_datum, false);
    query.where(f.system != 0);
    enum {
        at_id,
        at_nr,
        at_name,
        at_currency,
        at_rate,
        at_group,
        at_article,
        at_description,
        at_quantity,
        at_price,
        at_discount,
        at_purchase,
        at_system,
        at_line,
        at_section,
        at_code
    };
    std::vector<db::Expr> fields{
        db::rowId(f.header), f.number,   f.name,  f.currency, f.rate,     f.group,  f.article,
        f.description,       f.quantity, f.price, f.discount, f.purchase, f.system, db::rowId(f.lines)};
    std::ranges::copy(f.lineOrder, std::back_inserter(fields));

    // The lines sold below their system price, with what their rows show.
    struct Line {
        qint64 document, id;               ///< the row ids of the header and of the line
        std::string number, section, code; ///< of the document, the section and the line, as the engine gave them
        QString name, article, description;
        Decimal quantity, purchase, net, system;
        Amount below; ///< in the document's currency
        Decimal rate;
    };
    std::vector<Line> listed;
    const int decimals = ctx.ms.ms_rndvkp;
    const auto keep = [&](const db::Cells& lines) {
        // Prices that differ only beyond the decimals of a selling price are alike.
        const Decimal net = MinPercent(lines.number(at_price), lines.number(at_discount)).rounded(decimals);
        const Decimal& system = lines.number(at_system);
        if (!(net < system.rounded(decimals)))
            return;
        const Decimal& quantity = lines.number(at_quantity);
        listed.push_back({.document = lines.number(at_id).toInt(),
                          .id = lines.number(at_line).toInt(),
                          .number = std::string(lines.utf8(at_nr)),
                          .section = std::string(lines.utf8(at_section)),
                          .code = std::string(lines.utf8(at_code)),
                          .name = lines.text(at_name),
                          .article = lines.text(at_group) + "/" + lines.text(at_article),
                          .description = lines.text(at_description),
                          .quantity = quantity,
                          .purchase = lines.number(at_purchase),
                          .net = net,
                          .system = system,
                          .below = Amount(quantity * (net - system), lines.text(at_currency)),
                          .rate = lines.number(at_rate)});
    };
    // The documents by number and as stored, each one's lines by section and line code, and as stored.
    const auto orderOf = [&] {
        return ListOrder{{byText(listed, [](const Line& line) -> const std::string& { return line.number; }),
                          byValue(listed, [](const Line& line) { return line.document; }),
                          byText(listed, [](const Line& line) -> const std::string& { return line.section; }),
                          byText(listed, [](const Line& line) -> const std::string& { return line.code; })},
                         valuesOf(listed, [](const Line& line) { return line.id; })};
    };
    const auto rows = [&] {
        printing::PrintCursor rows({}, c);
        rows.reserve(listed.size());
        for (const Line& line : listed)
            rows.add()
                .set(c.OrderNr, db::Cells::textOf(line.number))
                .set(c.Art, line.article)
                .set(c.Oms, line.description)
                .set(c.Aantal, line.quantity)
                .set(c.Akp, line.purchase)
                .set(c.Vkp, line.net)
                .set(c.Klant, line.name)
                .set(c.Systeem, line.system)
                .set(c.Munt, line.below.currency())
                .set(c.Verschil_st, inRatesCurrency(ctx, line.below, line.rate).value());
        return rows;
    };
    return HistoryList(progress)
        .read(ctx.db, {std::move(query), std::move(fields)}, keep)
        .order(listed, orderOf)
        .rows(printing::PrintCursor({}, c), rows);
}

} // namespace orbelin
