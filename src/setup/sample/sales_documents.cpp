/*
 * Turns a Sale into the rows of a quote, order, delivery note, return slip or invoice. Each
 * builder takes the next number of its series and hands its tables to documentOf, which makes a
 * header, one section and the lines; the builder then sets what is special to its kind. One list
 * of values serves the different tables because their fields share suffixes. A built document is
 * only held in memory until the caller queues it with addTo, so callers can still change its rows.
 */
#include "setup/sample/sales_documents.h"

#include "core/global_settings.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_ropx.h"
#include "schema/f_rrpx.h"
#include "schema/klpx.h"
#include "schema/ordhist.h"
#include "setup/model_dossier.h"

namespace orbelin::sample {

using namespace klpx;

namespace {

/// Values by the suffix that their fields have in every kind of document.
using SharedValues = std::initializer_list<std::pair<const char*, Value>>;

/// A row with the given primary key and with those of the values for which its table has a field.
db::Row rowOf(const db::Table& table, const QStringList& key, SharedValues values)
{
    // The key parts go to the fields of the primary tag in the same order, so a key must list them
    // as the table does and may not be longer.
    db::Row row(table);
    const db::Order& keyFields = table.primaryTag()->keys;
    for (qsizetype step = 0; step < key.size(); ++step)
        row.setValue(*keyFields.at(step).expr.field(), key[step]);

    // The prefix is read from the table's first field, up to the underscore: "ho_" turns the
    // suffix "klt" into "ho_klt".
    const QString prefix = QString(table.fields().front()->name).section('_', 0, 0) + '_';
    for (const auto& [suffix, value] : values) {
        // A value whose field the table lacks is passed over, which lets one list serve several
        // tables. A mistyped suffix is therefore dropped without any message.
        if (const db::AnyField* field = table.findField(QString(prefix + suffix)))
            row.setValue(*field, value);
    }
    return row;
}

// Lists more than a single table may have, since rowOf leaves out what doesn't fit. Values go in
// as they are on the customer at this moment.
db::Row headerOf(const db::Table& table, const QStringList& key, const Sale& sale)
{
    const db::Row& customer = sale.customer;
    return rowOf(table, key,
                 {
                     {"klt", customer[kl_cod]},
                     {"naam", customer[kl_opv]},
                     {"wpl", customer[kl_wpl]},
                     {"taal", customer[kl_t]},
                     {"srt", customer[kl_srt]},
                     {"bvw", customer[kl_bvw]},
                     {"lvw", customer[kl_lvw]},
                     {"agent", customer[kl_agt]},
                     {"kkon", customer[kl_kkon]},
                     {"glkort", customer[kl_kort]},
                     {"dat", sale.date},
                     {"datc", sale.date},
                     {"ref", sale.reference},
                     {"oorspr", sale.origin},
                     {"stbtw", sale.vatCode},
                     {"stimp", model::salesAccount},
                     {"mnt", model::euro},
                     {"mntafk", "EUR"},
                     {"omr", 1},
                     {"detail", true},
                 });
}

// The sale's price goes into both "vkp" and "systeem", and the article's cost into both "akp" and
// "gak", so a new line starts without a difference between them.
db::Row lineOf(const db::Table& table, const QStringList& key, const Sale& sale, const SaleLine& line)
{
    return rowOf(table, key,
                 {
                     {"key", key.join("")},
                     {"klt", sale.customer[kl_cod]},
                     {"grc", line.article.group},
                     {"art", line.article.code},
                     {"oms", line.description},
                     {"aant", line.quantity},
                     {"vke", line.unit},
                     {"vkp", line.price},
                     {"systeem", line.price},
                     {"akp", line.article.cost},
                     {"gak", line.article.cost},
                     {"recupel", line.article.levy},
                     {"bijdrage2", line.article.secondLevy},
                     {"magazijn", line.article.location},
                     {"btw", sale.vatCode},
                     {"imp", model::salesAccount},
                     {"oorspr", sale.origin},
                 });
}

struct Tables {
    const db::Table& header;
    const db::Table& sections;
    // Null for a document that is made without lines, such as a booked invoice.
    const db::Table* lines;
};

// The last part of the key must be the document's number. For an order that is the only part; for
// an invoice the kind comes before it.
Document documentOf(const Tables& tables, const QStringList& key, const Sale& sale)
{
    // The keys grow by one part per level: the document's key, then the section, then the line
    // code. That is what ties a line to its section and header.
    const QStringList sectionKey = key + QStringList{codes::standardSection};
    Document document{
        .number = key.last(),
        .header = headerOf(tables.header, key, sale),
        .section = rowOf(tables.sections, sectionKey, {{"oms", "Standaardrubriek"}, {"afdpr", true}, {"afddet", true}}),
    };
    // Lines come in the order of the sale, and addDeliveryNote and placeOrder rely on that when
    // they match them by index.
    for (size_t index = 0; tables.lines && index < sale.lines.size(); ++index) {
        const QStringList lineKey = sectionKey + QStringList{lineCode(index)};
        document.lines.push_back(lineOf(*tables.lines, lineKey, sale, sale.lines[index]));
    }
    return document;
}

// Invoices and credit notes count in separate series, so both can have the same number; the kind
// in the key keeps them apart.
QStringList nextInvoiceKey(Market& market, const QString& kind)
{
    return {kind, market.nextNumber(kind == codes::invoiceLetter ? "FAK" : "KDN")};
}

} // namespace

// The section goes in even when there are no lines, so a booked invoice gives exactly two rows.
void Document::addTo(BulkWriter& rows) const
{
    rows.add(header);
    rows.add(section);
    for (const db::Row& line : lines)
        rows.add(line);
}

Document quoteFor(Market& market, const Sale& sale)
{
    using namespace f_ofhpx;
    const db::Row& customer = sale.customer;
    Document quote = documentOf({f_ofhpx::table, f_ofrpx::table, &f_ofdpx::table}, {market.nextNumber("OFT")}, sale);
    quote.header.set(oh_naam1, customer[kl_nam]).set(oh_opv, customer[kl_opv]).set(oh_straat, customer[kl_str]);
    quote.header.set(oh_pnr, customer[kl_pnr]).set(oh_tel, customer[kl_tel]).set(oh_email, customer[kl_email]);
    quote.header.set(oh_vtw, customer[kl_agt]).set(oh_oms, sale.reference).set(oh_det, true);
    quote.header.set(oh_prttot, true).set(oh_omstotaal, customer[kl_t] == "F" ? "Total" : "Totaal");
    // Replaces the standard text from documentOf with one in the customer's language.
    quote.section.set(f_ofrpx::or_oms, customer[kl_t] == "F" ? "Matériel électrique" : "Elektrische materialen");
    return quote;
}

Document orderFor(Market& market, const Sale& sale)
{
    Document order = documentOf({f_hopx::table, f_ropx::table, &f_dopx::table}, {market.nextNumber("ORD")}, sale);
    // The total of the sale as ordered, back order included. addDeliveryNote copies it to the
    // note's header.
    order.header.set(f_hopx::ho_totord, sale.goods());
    return order;
}

Document deliveryNoteFor(Market& market, const Sale& sale)
{
    return documentOf({f_hlpx::table, f_rlpx::table, &f_dlpx::table}, {market.nextNumber("LVB")}, sale);
}

Document returnSlipFor(Market& market, const Sale& sale)
{
    Document slip = documentOf({f_hrpx::table, f_rrpx::table, &f_drpx::table}, {market.nextNumber("RET")}, sale);
    slip.header.set(f_hrpx::hr_vermind, sale.customer[kl_onkost]);
    return slip;
}

Document invoiceFor(Market& market, const Sale& sale, const QString& kind)
{
    Document invoice = documentOf({f_hfpx::table, f_rfpx::table, &f_dfpx::table}, nextInvoiceKey(market, kind), sale);
    // Goes with addInvoice, which moves the stock for each line of such an invoice.
    invoice.header.set(f_hfpx::hf_stock, true);
    return invoice;
}

// Has no line rows from which totals could be added up, so these are worked out from the sale and
// put in the header.
Document bookedInvoiceFor(Market& market, const Sale& sale, const QString& kind)
{
    using namespace f_fhhpx;
    const InvoiceTotals totals(market.ctx, sale);
    Document invoice = documentOf({f_fhhpx::table, f_rfpx::table, nullptr}, nextInvoiceKey(market, kind), sale);
    // Must follow documentOf, since headerOf has just copied the customer's own kl_kkon and
    // kl_kort into these two fields.
    invoice.header.set(fhh_afd, "*").set(fhh_kkon, 0).set(fhh_glkort, 0);
    invoice.header.set(fhh_totex, totals.net()).set(fhh_totbtw, totals.vat).set(fhh_totin, totals.gross());
    return invoice;
}

// Leaves the document numbers blank, because they differ by caller: addDeliveryNote adds the order
// and the note, addInvoice the kind and the invoice number.
db::Row orderHistoryRow(const Sale& sale, const SaleLine& line)
{
    using namespace ordhist;
    db::Row row(ordhist::table);
    row.set(or_klant, sale.customer[kl_cod]).set(or_naam, sale.customer[kl_opv]).set(or_ref, sale.reference);
    row.set(or_grc, line.article.group).set(or_art, line.article.code).set(or_oms, line.description);
    row.set(or_aantal, line.quantity).set(or_datum, sale.date);
    return row;
}

InvoiceTotals::InvoiceTotals(Context& ctx, const Sale& sale) : goods(sale.goods()), levies(sale.levies())
{
    // VAT is charged only when the sale has the firm's standard code; for another code vat keeps
    // its initial value. With a net amount of 200 and a rate of 21 it becomes 42.00. Goods and
    // levies are filled in beforehand, because net() is asked for here.
    if (sale.vatCode == ctx.ms.ms_btw)
        vat = (net() * ctx.ms.ms_btw3 / 100).rounded(2);
}

} // namespace orbelin::sample
