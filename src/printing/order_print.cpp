#include "printing/order_print.h"

#include "core/global_settings.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"

namespace orbelin::printing {

namespace {

using namespace f_hopx;
using namespace f_dopx;
using Kind = Charge::Kind;

/// The rows of an order: the document's line columns, then the order's own.
struct OrderColumns : DocumentLineColumns {
    Column vke = text("vke", 6);
    Column prijs = number("prijs", 4);
    Column totprijs = number("totprijs", 2);
    Column gewicht = number("gewicht", 3);
    Column klein = logical("klein");
    Column levjj = number("levjj", 0);
    Column levww = number("levww", 0);
    Column levdat = text("levdat", 10);
    Column reflev = text("reflev", 25);
};
const OrderColumns column;

class OrderRows {
public:
    OrderRows(Context& ctx, const db::Row& order, const OrderPrintOptions& options, const QString& language,
              const QString& currency)
        : m_ctx(ctx), m_order(order), m_options(options), m_language(language), m_currency(currency)
    {
    }

    void addLine(const db::Row& line, const std::vector<Charge>& charges);
    void addGlobalDiscount(const Decimal& total);
    PrintCursor take()
    {
        m_cursor.sortBy({column.rnr, column.det});
        return std::move(m_cursor);
    }

private:
    PrintCursor::Line start(const db::Row& line);
    void addParts(const db::Row& line, const db::Row& article);

    Context& m_ctx;
    const db::Row& m_order;
    const OrderPrintOptions& m_options;
    QString m_language;
    QString m_currency;
    PrintCursor m_cursor{"fk_", column};
};

PrintCursor::Line OrderRows::start(const db::Row& line)
{
    PrintCursor::Line row = m_cursor.add();
    row.set(column.taal, m_language)
        .set(column.rnr, codes::standardSection)
        .set(column.det, line[do_det])
        .set(column.afddet, true);
    return row;
}

void OrderRows::addLine(const db::Row& line, const std::vector<Charge>& charges)
{
    const std::optional<db::Row> article = lineArticle(m_ctx, line[do_grc], line[do_art]);
    const std::array<QString, 3> levyTexts = lineLevyTexts(m_ctx, article, line[do_grc], line[do_art]);
    for (const Charge& charge : charges) {
        PrintCursor::Line row = start(line);
        row.set(column.munt, m_currency).set(column.afdpr, m_options.prices).set(column.btw, charge.vatCode);
        setCharge(row, column, charge, levyTexts);
        if (charge.kind == Kind::Line) {
            // The line shows the order's VAT status; its amount counts under the line's own code.
            row.set(column.gro, line[do_grc])
                .set(column.art, line[do_art])
                .set(column.btw, m_order[ho_stbtw])
                .set(column.kort, line[do_kort])
                .set(column.vke, line[do_vke])
                .set(column.levjj, line[do_levjj])
                .set(column.levww, line[do_levww])
                .set(column.levdat, deliveryDateText(line[do_levdd], line[do_levww], line[do_levjj]))
                .set(column.doms, line[do_oms].trimmed())
                .set(column.reflev, article ? (*article)[f_arpx::ar_fabcode] : QString());
        }
    }
    if (line[do_afddet] && article)
        addParts(line, *article);
}

/// The parts print without price, with their quantity per unit of the composite article.
void OrderRows::addParts(const db::Row& line, const db::Row& article)
{
    using namespace f_sarpx;
    for (const db::Row& part : compositionOf(m_ctx, article)) {
        start(line)
            .set(column.gro, part[sar_grc])
            .set(column.art, part[sar_art])
            .set(column.btw, line[do_btw])
            .set(column.klein, true)
            .set(column.doms, part[sar_omn])
            .set(column.vke, part[sar_vke])
            .set(column.aant, part[sar_aant]);
    }
}

void OrderRows::addGlobalDiscount(const Decimal& total)
{
    printing::addGlobalDiscount(m_cursor, column, total, m_order[ho_glkort], m_language, m_currency);
}

} // namespace

DocumentPrint orderPrint(Context& ctx, const db::Row& order, const OrderPrintOptions& options)
{
    const DocumentParty party = documentParty(ctx, order[ho_klt]);
    const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::munt, {order[ho_mnt]});

    const LoadedDocument document = loadOrder(ctx, order);
    DocumentTotals totals = documentTotals(ctx, document.figures);
    OrderRows rows(ctx, order, options, party.taal, document.figures.currency.abbreviation);
    for (size_t index = 0; index < document.lines.size(); ++index)
        rows.addLine(document.lines[index], totals.lines[index]);
    rows.addGlobalDiscount(totals.tFakBTW.TotKort.value());

    DocumentPrint print{.lines = rows.take(), .title = jobTitle(ctx, "ORD", order[ho_nr])};
    report::Data& data = print.data;
    data.rows = print.lines.rows();
    DocumentHead head = customerHead(ctx, party, "ORD", order[ho_nr], order[ho_dat], order[ho_naam], order[ho_ref]);
    if (order[ho_levww] > 0)
        addFact(ctx, head, "LEVER",
                QString("%1 %2/%3")
                    .arg(documentWord(ctx, head.language, "WK"), xSTR(order[ho_levww]), xSTR(order[ho_levjj])));
    addFact(ctx, head, "LVA",
            deliveryAddressLine(ctx, order[ho_klt], order[ho_levad],
                                {order[ho_lanaam], order[ho_lastraat], order[ho_lapnr] + ' ' + order[ho_lawpl]}));
    addTermFacts(ctx, head, order[ho_lvw], order[ho_bvw]);
    addDocumentHead(data, head);
    data.set(order);
    setRecord(data, mntpx::table, currency);
    setRecord(data, klpx::table, party.customer);
    setRecord(data, f_kapx::table, ctx.db.find(f_kapx::tag::adres, {order[ho_klt], order[ho_levad]}));
    setRecord(data, lwpx::table, ctx.db.find(lwpx::tag::lwcod, {order[ho_lvw]}));
    setRecord(data, bwpx::table, ctx.db.find(bwpx::tag::bwcod, {order[ho_bvw]}));
    setCounter(ctx, data, "ORD");
    setRecord(data, ldpx::table,
              party.customer ? ctx.db.find(ldpx::tag::ldcod, {(*party.customer)[klpx::kl_lnd]})
                             : std::optional<db::Row>());
    addDocumentTotals(ctx, data, totals, document.figures.currency, head.language);
    setCurrencyValues(data, document.figures.currency);
    data.set("FakNr", order[ho_nr])
        .set("AfdDat", options.printDate)
        .set("AfdArt", 1)
        .set("AfdPr", true)
        .set("pv_form", false)
        .set("sel_prijzen", options.prices)
        .set("Taal", party.taal)
        .set("MntOmr", exchangeCoefficient(ctx, order[ho_mnt], order[ho_dat]))
        .set("Port", totals.Port.value());
    print.totals = std::move(totals);
    return print;
}

} // namespace orbelin::printing
