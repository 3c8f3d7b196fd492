/*
 * Prepares the data for three purchasing prints: purchase orders, open orders and price requests.
 * The dialogs collect the selections and turn them into a PrintSource holding the rows for the
 * layout, named values and a title; for orders and price requests helper functions add the
 * document head in the supplier's language. A price request's details are remembered when its data
 * is made, so that the request can be marked once it is on paper. The same helpers supply sample
 * data for layouts, and the dialogs are registered at the end.
 */
#include "purchasing/forms/purchasing_print_dialogs.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/keyed_rows.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "printing/document_print_family.h"
#include "purchasing/form_names.h"
#include "purchasing/purchasing_prints.h"
#include "schema/bwpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/f_usset.h"
#include "schema/lvpx.h"
#include "schema/lwpx.h"
#include "schema/nrpx.h"
#include "schema/users.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

/// A caption of the purchasing documents in the supplier's language.
QString word(const QString& language, const QString& nl, const QString& fr, const QString& en, const QString& de)
{
    // Dutch is the fallback: "F", "E" and "D" pick French, English and German, and any other code,
    // an empty one included, gives the Dutch text. The order of the parameters (nl, fr, en, de)
    // matters, as all four are plain strings and a swap would compile.
    return language == "F" ? fr : language == "E" ? en : language == "D" ? de : nl;
}

/// The lines of the supplier's address, for the envelope's window. Empty lines are left out.
QStringList supplierAddress(Context& ctx, const db::Row& supplier)
{
    using namespace lvpx;
    // Postcode and place form one line. The trim removes the joining space when one of them is
    // missing: "1000" without a place gives "1000", and when both are missing the line becomes
    // empty and is dropped below.
    QStringList lines = {supplier[lv_nam],
                         supplier[lv_nam2],
                         supplier[lv_nam3],
                         supplier[lv_str],
                         QString(supplier[lv_pnr] + ' ' + supplier[lv_wpl]).trimmed(),
                         printing::countryLine(ctx, supplier[lv_lnd])};
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

// An unknown code yields an empty supplier row instead of an error, so a document can still be
// made, with the supplier's fields blank. Callers therefore need no test of their own.
db::Row supplierRow(Context& ctx, const QString& code)
{
    return ctx.db.find(lvpx::tag::lvcod, {code}).value_or(db::Row(lvpx::table));
}

/// What a layout may show of a user: never his password or rights.
void addUser(report::Data& data, Context& ctx, const QString& initials)
{
    using namespace users;
    // Unknown initials give an empty row, so the values are still set, under the same names, and a
    // layout that mentions them finds them. Only the fields in the list below are handed over; a
    // field added there becomes visible to every layout that uses this data.
    const db::Row user = ctx.db.find(users::tag::code, {initials}).value_or(db::Row(users::table));
    for (const db::TextField* field : {&us_init, &us_naam2, &us_telefoon, &us_gsm, &us_email, &us_funktie})
        data.set(QString::fromLatin1(field->name), user.value(*field));
}

/// The description of a delivery or payment term in the document's language.
QString termText(const db::Row& row, const db::TextField& nl, const db::TextField& fr, const db::TextField& en,
                 const db::TextField& de, const QString& language)
{
    // A term without a translation is shown in Dutch rather than as a blank: for "F" with an empty
    // French description the result is the text of nl. A description of nothing but spaces counts
    // as empty.
    const QString shown = row[language == "F" ? fr : language == "E" ? en : language == "D" ? de : nl];
    return shown.trimmed().isEmpty() ? row[nl] : shown;
}

/// One purchase order as the layout `bestel` reads it: the rows of its lines with every field of header, supplier,
/// terms and article, the head of the document family and the maker of the order.
printing::PrintSource purchaseOrderSource(Context& ctx, const db::Row& order)
{
    using namespace f_bshpx;
    const db::Row supplier = supplierRow(ctx, order[bh_lev]);
    // The language comes from the order itself, not from the supplier's row, so an order whose
    // language was changed is printed in that language.
    const QString language = printing::documentLanguage(order[bh_taal]);
    printing::DocumentHead head{
        .title = word(language, "BESTELBON", "BON DE COMMANDE", "PURCHASE ORDER", "BESTELLUNG"),
        .number = order[bh_nr],
        .date = order[bh_dat],
        .language = language,
        .customer = order[bh_levnaam],
        .address = supplierAddress(ctx, supplier),
        .prices = order[bh_prz],
    };
    // Adds one caption with its value to the head. The facts stand in the order of these calls, so
    // moving a call moves the line in the list.
    const auto fact = [&](const QString& caption, const QString& value) { head.facts.push_back({caption, value}); };
    fact(word(language, "Datum", "Date", "Date", "Datum"), order[bh_dat].toString("dd/MM/yyyy"));
    fact(word(language, "Leverancier", "Fournisseur", "Supplier", "Lieferant"), order[bh_lev]);
    fact(printing::documentWord(ctx, language, "OREF"), order[bh_ref]);
    fact(word(language, "Project", "Projet", "Project", "Projekt"), order[bh_pj]);
    // The wanted delivery date is kept as three numbers, and a year of 0 means that none was
    // given; the fact is then left out. Day and month are filled up to two digits: 5, 3 and 2030
    // become "05/03/2030".
    if (order[bh_gevjj] > 0)
        fact(word(language, "Gewenste levering", "Livraison souhaitée", "Delivery wanted", "Gewünschte Lieferung"),
             QString("%1/%2/%3")
                 .arg(order[bh_gevdd].toInt(), 2, 10, QChar('0'))
                 .arg(order[bh_gevww].toInt(), 2, 10, QChar('0'))
                 .arg(order[bh_gevjj].toInt()));
    // A code that is not among the delivery terms adds no fact at all, so no caption stands
    // without a value. The payment term below works alike.
    if (const auto term = ctx.db.find(lwpx::tag::lwcod, {order[bh_lvw]}))
        fact(word(language, "Levering", "Livraison", "Delivery", "Lieferung"),
             termText(*term, lwpx::lw_oms, lwpx::lw_omsf, lwpx::lw_omse, lwpx::lw_omsd, language));
    if (const auto term = ctx.db.find(bwpx::tag::bwcod, {order[bh_bvw]}))
        fact(word(language, "Betaling", "Paiement", "Payment", "Zahlung"),
             termText(*term, bwpx::bw_oms, bwpx::bw_omsf, bwpx::bw_omse, bwpx::bw_omsd, language));

    // This title is for the user and follows the program's language, while the title in the head
    // follows the document's. A Dutch-speaking user printing a French order sees "Bestelbon" here
    // and "BON DE COMMANDE" in the head.
    printing::PrintSource source{
        .data = {},
        .layoutFolder = ctx.appl.progdir,
        .title =
            word(ctx.appl.taal, "Bestelbon", "Bon de commande", "Purchase order", "Bestellung") + ' ' + order[bh_nr]};
    source.data.rows = report::Rows(ctx.db, purchaseOrderPrint(order[bh_nr]));
    // The header's fields, which the mail's texts may name too, as "[bh_nr]".
    source.data.set(order).set("BestelNr", order[bh_nr]);
    printing::addDocumentHead(source.data, head);
    addUser(source.data, ctx, order[bh_opmaak]);
    // The delivery address becomes one text with a line break between its parts. The filter keeps
    // parts with at least one visible character, so an order with just a name and a place gives
    // two lines without a gap, and one without an address gives an empty text.
    source.data.set("doc_tekst", order[bh_tekst])
        .set("doc_levering", QStringList{order[bh_lanaam], order[bh_lastraat],
                                         QString(order[bh_lapnr] + ' ' + order[bh_lawpl]).trimmed()}
                                 .filter(QRegularExpression("\\S"))
                                 .join('\n'))
        .set("doc_munt", order[bh_mntafk]);
    return source;
}

/// One price request as the layout `prijsav` reads it: a row per line with the supplier's address and reference, the
/// head of the document family and the user who prints. Without the request, no rows and no head.
printing::PrintSource priceRequestSource(Context& ctx, const QString& number)
{
    using namespace f_pahpx;
    printing::PrintSource source{.data = {}, .layoutFolder = ctx.appl.progdir, .title = {}};
    const std::optional<db::Row> header = ctx.db.find(f_pahpx::tag::code, {number});
    // The lines are read only when the request exists; for an unknown number the list stays empty.
    const std::vector<PriceRequestLine> lines =
        header ? priceRequestPrint(ctx, number) : std::vector<PriceRequestLine>{};
    // The names are matched by position with the values pushed below: fifteen columns, fifteen
    // values, in the same order. A column added or moved here needs the same change there, or
    // values end up under another name. PR_AANT is the one column declared as a number.
    const std::vector<report::Column> columns = {"PR_LEV",
                                                 "PR_LVNAM",
                                                 "PR_LVNAM2",
                                                 "PR_LVNAM3",
                                                 "PR_LVSTR",
                                                 "PR_LVWPL",
                                                 "PR_LVPNR",
                                                 "PR_NUMMER",
                                                 "PR_GRC",
                                                 "PR_ART",
                                                 "PR_OMS",
                                                 "PR_REF",
                                                 report::Column("PR_AANT", ValueType::Number, 0),
                                                 "PR_TEL",
                                                 "PR_FAX"};
    std::vector<report::Values> rows;
    for (const PriceRequestLine& l : lines)
        rows.push_back({l.PR_LEV, l.PR_LVNAM, l.PR_LVNAM2, l.PR_LVNAM3, l.PR_LVSTR, l.PR_LVWPL, l.PR_LVPNR, l.PR_NUMMER,
                        l.PR_GRC, l.PR_ART, l.PR_OMS, l.PR_REF, l.PR_AANT, l.PR_TEL, l.PR_FAX});
    // The rows are set before the test on the header, so that the column names are present even
    // when the request is not found and the source goes back without head or title.
    source.data.rows = report::Rows(columns, std::move(rows));
    if (!header)
        return source;

    // A price request takes its language from the supplier's row, unlike a purchase order, which
    // has one of its own. The date is that of today, so a reprint carries the day on which it is
    // made.
    const db::Row supplier = supplierRow(ctx, (*header)[ah_lev]);
    const QString language = printing::documentLanguage(supplier[lvpx::lv_t]);
    printing::DocumentHead head{
        .title = word(language, "PRIJSAANVRAAG", "DEMANDE DE PRIX", "REQUEST FOR QUOTATION", "PREISANFRAGE"),
        .number = number,
        .date = ctx.clock.today(),
        .language = language,
        .customer = supplier[lvpx::lv_nam],
        .address = supplierAddress(ctx, supplier),
        .prices = false,
    };
    head.facts = {
        {word(language, "Datum", "Date", "Date", "Datum"), ctx.clock.today().toString("dd/MM/yyyy")},
        {word(language, "Leverancier", "Fournisseur", "Supplier", "Lieferant"), (*header)[ah_lev]},
        {word(language, "Tel.", "Tél.", "Phone", "Tel."), supplier[lvpx::lv_tel]},
        {word(language, "Fax", "Fax", "Fax", "Fax"), supplier[lvpx::lv_fax]},
    };
    printing::addDocumentHead(source.data, head);
    addUser(source.data, ctx, ctx.appl.user);
    // The standing text for price requests is kept with the master counter "PAV". Without such a
    // row the text is empty, but doc_tekst is still set, so the layout finds the name.
    const auto counter = ctx.db.first(db::Query(nrpx::table).where(nrpx::nr_cod == "PAV" && nrpx::nr_master == true));
    source.data.set("doc_tekst", counter ? (*counter)[nrpx::nr_tekst] : QString()).set("SEL_NR", number);
    source.title =
        word(ctx.appl.taal, "Prijsaanvraag", "Demande de prix", "Request for quotation", "Preisanfrage") + ' ' + number;
    return source;
}

} // namespace

// Purchase orders

PurchaseOrderPrintDialog::PurchaseOrderPrintDialog(Context& ctx)
    : DocumentPrintDialog(ctx, {.caption = "Afdrukken bestelling", .modal = true}, f_bshpx::tag::bhnr, f_bshpx::bh_nr),
      AfdDat(ctx.clock.today())
{
    m_settings.rapport = "bestel";
    m_settings.bestandscode = "BST";
    m_settings.printheader = ctx.ms.ms_hdbes;
    m_tellMissing = true;
    allowemail = true;
    // The range must be declared before setSelections, which asks for the lines of both numbers.
    declareRange({.from = "sel_vanbst",
                  .to = "sel_totbst",
                  .fromCaption = "Van bestelbon",
                  .toCaption = "Tot bestelbon",
                  .lookup = formNames::bestel_search,
                  // An order chosen proposes the date of its last print.
                  .fromChanged = [this] {
                      // An order printed on 4 March proposes 4 March again; one without a valid
                      // print date, or a number that is not found, proposes today. The member is
                      // reached through this->ctx because plain ctx would mean the constructor's
                      // parameter, which the lambda does not capture.
                      const QDate printed = this->ctx.db.lookup(f_bshpx::tag::bhnr, {sel_van}, f_bshpx::bh_dat);
                      AfdDat = printed.isValid() ? printed : this->ctx.clock.today();
                      return true;
                  }});
    setSelections(Fields{{"Datum afdruk", date(AfdDat)}, declared.line(sel_van), declared.line(sel_tot)});
}

// Puts the print date back to today before the base class prepares the dialog, so that a date
// proposed for an earlier order does not linger.
bool PurchaseOrderPrintDialog::initvar()
{
    AfdDat = ctx.clock.today();
    return DocumentPrintDialog::initvar();
}

std::optional<DocumentPrintDialog::Document> PurchaseOrderPrintDialog::document(const db::Row& header)
{
    using namespace f_bshpx;
    // A copy, because the header handed in is constant while storeHeaderFields works on the row.
    // The date has to be stored before the source is made: purchaseOrderSource takes the
    // document's date from bh_dat.
    db::Row order = header;
    // The print date is written for every output; the mark only for paper that the printer took.
    printing::storeHeaderFields(ctx, order, {{&bh_dat, AfdDat}});
    // The query on the order's lines goes along with the header in printedDocument, and mark names
    // the header field that records the printing.
    return Document{
        .source = purchaseOrderSource(ctx, order),
        .supplier = order[bh_lev],
        .printed = printing::printedDocument(ctx, order, db::Query(f_bsdpx::tag::bstnr, {order[bh_nr]})),
        .mark = &bh_afd,
    };
}

// Open orders

OpenOrdersPrintDialog::OpenOrdersPrintDialog(Context& ctx)
    : KivPrintForm(ctx, {.caption = "Afdrukken openstaande bestellingen", .modal = true})
{
    m_settings.rapport = "opbst";
    allowemail = true;
    // pv_lev is a plain variable, not a field of a record, so the binding borrows the properties
    // of the supplier code from lv_cod.
    KeyInput& supplier = keyInput(*this, Binding(pv_lev).like(lvpx::lv_cod),
                                  {.mainindex = lvpx::tag::lvcod, .opzform = formNames::serlev, .nulllead = true});
    supplier.mask("!!!!!!");
    // These controls keep the names that their captions give them.
    declared.add("sel_aantdagen", sel_aantdagen).controlName({}).edit([](KivForm& form, Binding binding) -> Control& {
        return form.spinner(std::move(binding));
    });
    // The captions of this choice and of the check box below go with the two values that printData
    // copies into the selection.
    declared.add("sel_soort", SEL_SOORT)
        .controlName({})
        .asOptions({"Enkel de gewone bestelbons", "Enkel bestelbons op afroep", "Enkel directe leveringen bij klant",
                    "Alle openstaande bestelbons"});
    declared.add("sel_manueel", SEL_MANUEEL).controlName({}).caption("Enkel lijnen zonder artikelnr").asCheck();
    setSelections(Column{
        Fields{{"Leverancier", supplier.described(lvpx::lv_nam)}},
        Row{label("Alle artikels die langer dan"), declared.control(sel_aantdagen), label("dagen open staan."),
            Stretch()},
        declared.control(SEL_SOORT),
        declared.control(SEL_MANUEEL),
    });
}

// Turns the choices into a selection and leaves the filtering to the query of openOrderLines.
// Today's date is passed along as the day from which the number of days is counted. There is no
// document head here: the layout gets the rows and the supplier chosen.
std::optional<printing::PrintSource> OpenOrdersPrintDialog::printData()
{
    const OpenOrderSelection selection{
        .supplier = pv_lev, .days = sel_aantdagen, .kind = SEL_SOORT, .freeLinesOnly = SEL_MANUEEL};
    printing::PrintSource source{.data = {}, .layoutFolder = ctx.appl.progdir, .title = {}};
    source.data.rows = report::Rows(ctx.db, openOrderLines(selection, ctx.clock.today()));
    source.data.set("pv_lev", pv_lev);
    return source;
}

// Price requests

PriceRequestPrintDialog::PriceRequestPrintDialog(Context& ctx)
    : KivPrintForm(ctx, {.caption = "Afdruk prijsaanvragen", .modal = true})
{
    m_settings.rapport = "prijsav";
    m_settings.printheader = ctx.ms.ms_hdpav;
    allowemail = true;
    // The choices are given as a function that reads the request numbers from the database, not as
    // a fixed list. The number serves both as the text shown and as the value stored in SEL_NR.
    const Choices requests([](Context& context) {
        std::vector<Choice> numbers;
        context.db.each(db::Query(f_pahpx::table).select({f_pahpx::ah_nr}), [&](const db::Record& r) {
            numbers.push_back({r[f_pahpx::ah_nr], r[f_pahpx::ah_nr]});
        });
        return numbers;
    });
    setSelections(Fields{{"Prijsaanvraag", combo(SEL_NR, requests)}});
}

bool PriceRequestPrintDialog::initvar()
{
    // Another form can pass the request's number as the first parameter and a flag for closing
    // directly as the second. A blank number leaves the choice empty; any other goes through
    // NullLead before it is put in SEL_NR.
    const QString given = parameters().text(1).trimmed();
    SEL_NR = given.isEmpty() ? QString() : NullLead(given, 8);
    m_settings.directcloseparameter = parameters().flag(2);
    // This PC's own printer for price requests, when it has one; else that of its lists.
    const auto own = ctx.db.find(f_usset::tag::code, fittedKey(f_usset::tag::code, {ctx.appl.machine, "PAV"}));
    // A settings row whose uss_set1 is blank counts as no printer of its own, so "LST" is used
    // then as well. The row is tested first because it may not exist.
    m_settings.bestandscode = own && !(*own)[f_usset::uss_set1].trimmed().isEmpty() ? "PAV" : "LST";
    return KivPrintForm::initvar();
}

std::optional<printing::PrintSource> PriceRequestPrintDialog::printData()
{
    // Both are cleared first, since the dialog can print more than once: without this, a number
    // that is not found would leave the previous request and its supplier in place.
    m_request.reset();
    oemail.reset();
    printing::PrintSource source = priceRequestSource(ctx, SEL_NR);
    // The supplier goes to the mail settings, and the request is remembered for printed(), which
    // runs after the output and no longer has the header at hand.
    if (const std::optional<db::Row> header = ctx.db.find(f_pahpx::tag::code, {SEL_NR})) {
        oemail.lev = (*header)[f_pahpx::ah_lev];
        m_request = printing::printedDocument(ctx, *header, db::Query(f_padpx::tag::code, {SEL_NR}));
    }
    return source;
}

// Marks the request when the run put it on paper; for other output the mark stays as it was. The
// remembered request is dropped in both cases, so that a later call cannot mark it again without
// new data.
void PriceRequestPrintDialog::printed(const printing::RunResult& run)
{
    if (m_request && printedOnPaper(run, output_type))
        printing::markPrinted(ctx, *m_request, &f_pahpx::ah_afd);
    m_request.reset();
}

// Fills the sample with the data of the document with the highest number, made by the same
// functions as a real print, so a layout sees the same names. The answer is false for a layout
// that does not belong here, and the sample is then left untouched.
bool purchasingLayoutSample(Context& ctx, const QString& layout, report::Data& sample)
{
    // Sorting downwards with a limit of 1 fetches just one row. An empty table gives an empty row,
    // so the callers below can read its number without a test.
    const auto latest = [&](const db::Table& table, const db::TextField& number) {
        return ctx.db.first(db::Query(table).orderBy({db::descending(number)}).limit(1)).value_or(db::Row(table));
    };
    if (layout == "bestel") {
        sample = purchaseOrderSource(ctx, latest(f_bshpx::table, f_bshpx::bh_nr)).data;
        return true;
    }
    if (layout == "prijsav") {
        sample = priceRequestSource(ctx, latest(f_pahpx::table, f_pahpx::ah_nr)[f_pahpx::ah_nr]).data;
        return true;
    }
    return false;
}

// The purchase order form opens the list of open orders by the name bestel_open_print, so that
// name must be registered before its menu item is used.
void registerPurchasingPrints(FormRegistry& forms)
{
    forms.add<PurchaseOrderPrintDialog>(formNames::bestel_print);
    forms.add<OpenOrdersPrintDialog>(formNames::bestel_open_print);
    forms.add<PriceRequestPrintDialog>(formNames::prtpav);
}

} // namespace orbelin
