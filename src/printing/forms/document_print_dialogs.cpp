/*
 * Defines the print dialogs for orders, warehouse slips, delivery notes, return slips and quotes.
 * The first four derive from DocumentPrintDialog, which walks the range and calls their document()
 * and afterRun(); each document() has the rows built by a print function and wraps them with the
 * customer, the detail query and the field for the printed mark. The quote dialog derives from
 * KivMultiPrint and prints a single quote through printData. Choices made in the boxes are held in
 * members and read when the document is built.
 */
#include "printing/forms/document_print_dialogs.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/translation.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "printing/form_names.h"
#include "printing/order_print.h"
#include "printing/quote_print.h"
#include "printing/slip_print.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofhpx.h"
#include "schema/klpx.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

// Takes over the data and title of `print`, which the caller must not use afterwards. The record
// count comes from `lines`, which is not moved.
printing::PrintSource sourceOf(Context& ctx, printing::DocumentPrint&& print)
{
    return {.data = std::move(print.data),
            .lastRecord = qint64(print.lines.size()),
            .layoutFolder = ctx.appl.progdir,
            .title = std::move(print.title)};
}

/// The document number that the dialog is opened with, zero-filled; blank when none is given.
QString givenNumber(const QString& parameter)
{
    const QString given = parameter.trimmed();
    return given.isEmpty() ? QString() : NullLead(given, 8);
}

/// The choices with which the dialog of a note or a slip opens: those of its customer, dated today.
printing::NotePrintOptions openingChoices(Context& ctx, const QString& customer, bool returnSlip)
{
    printing::NotePrintOptions choices = printing::customerNoteOptions(ctx, customer, returnSlip);
    // Replaces whatever print date came with the customer's options.
    choices.printDate = ctx.clock.today();
    return choices;
}

/// What both dialogs of notes and slips read of the customer of the number shown: his certification formula.
bool customerFormula(Context& ctx, const QString& customer)
{
    return ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_form);
}

} // namespace

// Orders

OrderPrintDialog::OrderPrintDialog(Context& ctx)
    : DocumentPrintDialog(ctx, {.caption = "Afdrukken Klantenorders", .modal = true}, f_hopx::tag::code, f_hopx::ho_nr)
{
    m_settings.rapport = "order";
    m_settings.bestandscode = "ORD";
    m_settings.printheader = ctx.ms.ms_hdord;
    allowemail = true;
    declareRange({.fromCaption = "Van order", .toCaption = "Tot order", .lookup = formNames::serord});
    setSelections(Fields{
        declared.line(sel_van),
        declared.line(sel_tot),
        {"", check("Afdruk detailprijzen", sel_prijzen)},
    });
}

std::optional<DocumentPrintDialog::Document> OrderPrintDialog::document(const db::Row& header)
{
    using namespace f_hopx;
    // A working copy, as the header itself is const: the new coefficient is stored through it and
    // the print is made from it, so storing has to come before orderPrint.
    db::Row order = header;
    // The coefficient of the day is stored at every print, whatever the output.
    printing::storeHeaderFields(ctx, order,
                                {{&ho_omr, printing::exchangeCoefficient(ctx, order[ho_mnt], order[ho_dat])}});
    printing::DocumentPrint print =
        printing::orderPrint(ctx, order, {.prices = sel_prijzen, .printDate = ctx.clock.today()});
    return Document{
        .source = sourceOf(ctx, std::move(print)),
        .customer = order[ho_klt],
        .printed = printing::printedDocument(ctx, order, db::Query(f_dopx::table).where(f_dopx::do_nr == order[ho_nr])),
        .mark = &ho_afd};
}

// Warehouse slips

SlipPrintDialog::SlipPrintDialog(Context& ctx)
    : DocumentPrintDialog(ctx, {.caption = "Afdrukken Magazijnbons", .modal = true}, f_magpx::tag::code,
                          f_magpx::mg_code)
{
    m_settings.rapport = "magbon";
    m_settings.bestandscode = "MAG";
    declareRange({.fromCaption = "Van bon", .toCaption = "Tot bon", .lookup = formNames::sermag});
    setSelections(Fields{declared.line(sel_van), declared.line(sel_tot)});
}

std::optional<DocumentPrintDialog::Document> SlipPrintDialog::document(const db::Row& header)
{
    using namespace f_magpx;
    // The swap lasts for one document: print() calls document(), runs the print and then calls
    // afterRun, which puts the dialog's own printer back. In a range where only slip 3 is a direct
    // delivery, slip 4 is printed on the dialog's printer again.
    m_ownPrinter.reset();
    if (header[mg_direct]) {
        if (const auto list = printing::directDeliveryPrinter(ctx)) {
            // Saved before the two settings are overwritten; without a printer for direct
            // deliveries nothing is swapped and nothing needs restoring.
            m_ownPrinter = {m_settings.pprinter, m_settings.plade};
            m_settings.pprinter = list->printer;
            m_settings.plade = list->tray;
        }
    }
    // The detail rows of a slip are order lines, from the same table as those of an order but
    // found by slip number.
    return Document{.source = sourceOf(ctx, printing::slipPrint(ctx, header, ctx.clock.today())),
                    .customer = header[mg_klt],
                    .printed =
                        printing::printedDocument(ctx, header, db::Query(f_dopx::tag::magbon, {header[mg_code]})),
                    .mark = &mg_afd};
}

printing::HeaderFields SlipPrintDialog::afterRun(const db::Row&, const printing::RunResult&)
{
    // Done whatever the result of the run, so that a failed print does not leave the direct
    // delivery printer in the settings.
    if (m_ownPrinter)
        std::tie(m_settings.pprinter, m_settings.plade) = *m_ownPrinter;
    m_ownPrinter.reset();
    // No header fields to store, so print() writes to the slip only when it reached paper.
    return {};
}

// Delivery notes

DeliveryNotePrintDialog::DeliveryNotePrintDialog(Context& ctx)
    : DocumentPrintDialog(ctx, {.caption = "Afdrukken leveringsbon", .modal = true}, f_hlpx::tag::code, f_hlpx::hl_nrl)
{
    m_settings.rapport = "levbon";
    m_settings.bestandscode = "LVB";
    m_settings.printheader = ctx.ms.ms_hdlvb;
    allowemail = true;
    // One note: the range runs from its number to its number.
    declareRange({.fromCaption = "Nr leveringsbon",
                  .lookup = formNames::levbon_search,
                  .mask = "!!!!!!!!",
                  .fromChanged = [this] {
                      // The last number has no box here, so it has to follow the first. Otherwise
                      // a dialog opened on 100 and changed to 90 would select 90 to 100.
                      sel_tot = sel_van;
                      takeFormula();
                      return true;
                  }});
    setSelections(Fields{
        declared.line(sel_van),
        {"Datum afdruk", date(choices.printDate)},
        {"", options(AfdArt, {"Omschrijving afdrukken", "Artikelcode afdrukken", "Omschrijving + Artcode afdruk."})},
        {"", Row{check("Prijzen", choices.prices), check("' Voor waar en ..'", choices.formula),
                 check("Totalen", choices.totals), Stretch()}},
    });
}

bool DeliveryNotePrintDialog::initvar()
{
    // Reads the number from the parameter because `sel_van` is not filled until the base class's
    // initvar, called last.
    const QString customer = ctx.db.lookup(f_hlpx::tag::code, {givenNumber(parameters().text(1))}, f_hlpx::hl_klt);
    choices = openingChoices(ctx, customer, false);
    AfdArt = int(choices.wording);
    return DocumentPrintDialog::initvar();
}

void DeliveryNotePrintDialog::takeFormula()
{
    // Only the formula follows a change of number; prices, totals, wording and print date stay as
    // they are in the dialog.
    choices.formula = customerFormula(ctx, ctx.db.lookup(f_hlpx::tag::code, {sel_van}, f_hlpx::hl_klt));
}

std::optional<DocumentPrintDialog::Document> DeliveryNotePrintDialog::document(const db::Row& header)
{
    using namespace f_hlpx;
    db::Row note = header;
    // Stored before the note is built, as for an order, and through the same copy that
    // deliveryNotePrint receives.
    printing::storeHeaderFields(ctx, note, {{&hl_omr, printing::exchangeCoefficient(ctx, note[hl_mnt], note[hl_dat])}});
    printing::NotePrintOptions options = choices;
    // The wording chosen in the dialog lives in AfdArt, not in `choices`, and is put into a copy
    // of the options here.
    options.wording = printing::NoteWording(AfdArt);
    printing::DocumentPrint print = printing::deliveryNotePrint(ctx, note, options);
    // Kept until afterRun, which print() calls for this same note before it goes on to the next.
    // Relies on deliveryNotePrint having filled the totals.
    m_postage = print.totals->Port.value();
    return Document{.source = sourceOf(ctx, std::move(print)),
                    .customer = note[hl_klt],
                    .printed = printing::printedDocument(ctx, note, db::Query(f_dlpx::tag::code, {note[hl_nrl]})),
                    .mark = &hl_afd};
}

// Because a field is returned, print() stores the postage for any output, while the printed mark
// still needs paper.
printing::HeaderFields DeliveryNotePrintDialog::afterRun(const db::Row&, const printing::RunResult&)
{
    // The invoice made from the note charges the postage that its print stored.
    return {{&f_hlpx::hl_port, m_postage}};
}

// Return slips

ReturnSlipPrintDialog::ReturnSlipPrintDialog(Context& ctx)
    : DocumentPrintDialog(ctx, {.caption = "Afdrukken retourbon", .modal = true}, f_hrpx::tag::code, f_hrpx::hr_nr)
{
    m_settings.rapport = "retbon";
    // The document settings keep the printer of return slips under their own code.
    m_settings.bestandscode = "RET";
    m_settings.printheader = ctx.ms.ms_hdrtb;
    // The layout of return slips reads its range under these names instead of the default
    // sel_vanfak and sel_totfak.
    declareRange({.from = "Sel_VanRet",
                  .to = "Sel_TotRet",
                  .fromCaption = "Van retourbon",
                  .toCaption = "Tot retourbon",
                  .lookup = formNames::retour_search,
                  .fromChanged = [this] {
                      // The formula follows the first number only, and the one set of choices
                      // serves the whole range: for slips 5 to 8, changing the first number to 5
                      // sets the formula by the customer of slip 5. Unlike the delivery note, the
                      // last number has its own box and is left alone.
                      takeFormula();
                      return true;
                  }});
    setSelections(Fields{
        declared.line(sel_van),
        declared.line(sel_tot),
        {"Datum afdruk", date(choices.printDate)},
        {"", Row{check("Prijzen", choices.prices), check("' Voor waar en ..'", choices.formula), Stretch()}},
    });
}

bool ReturnSlipPrintDialog::initvar()
{
    // The same order as for delivery notes: the customer is found from the parameter, as the range
    // is still to be filled.
    const QString customer = ctx.db.lookup(f_hrpx::tag::code, {givenNumber(parameters().text(1))}, f_hrpx::hr_klt);
    choices = openingChoices(ctx, customer, true);
    return DocumentPrintDialog::initvar();
}

void ReturnSlipPrintDialog::takeFormula()
{
    choices.formula = customerFormula(ctx, ctx.db.lookup(f_hrpx::tag::code, {sel_van}, f_hrpx::hr_klt));
}

std::optional<DocumentPrintDialog::Document> ReturnSlipPrintDialog::document(const db::Row& header)
{
    using namespace f_hrpx;
    // The header is used as it was read: no exchange coefficient is stored for a return slip, and
    // without an afterRun of its own only the printed mark is written.
    return Document{.source = sourceOf(ctx, printing::returnSlipPrint(ctx, header, choices)),
                    .customer = header[hr_klt],
                    .printed = printing::printedDocument(ctx, header, db::Query(f_drpx::tag::code, {header[hr_nr]})),
                    .mark = &hr_afd};
}

// Quotes

QuotePrintDialog::QuotePrintDialog(Context& ctx)
    : KivMultiPrint(ctx, {.caption = "Afdrukken offerte", .modal = true}), datum(ctx.clock.today())
{
    m_settings.rapport = "offerte";
    m_settings.bestandscode = "OFT";
    m_settings.printheader = ctx.ms.ms_hdoff;
    m_settings.printcopies = true;
    // The settings give only the starting value; the box below can change it for this dialog.
    detailPrices = ctx.ms.ms_ehpoff;
    // The number is zero-filled to eight characters, the same form that givenNumber makes of a
    // parameter, so both find the quote by the same key.
    KeyInput& number = keyInput(*this, Binding(offerte).like(f_ofhpx::oh_nr),
                                {.mainindex = f_ofhpx::tag::ofcod,
                                 .opzform = formNames::offerte_search,
                                 .dataform = formNames::offerte,
                                 .nulllead = true,
                                 .nullleadpos = 8});
    number.mask("!!!!!!!!");
    setLists({{"Offerte",
               Column{
                   Group("Selecties",
                         Fields{{"Offertenr", number.described(f_ofhpx::oh_oms)}, {"Datum offerte", date(datum)}}),
                   Group("Opties", Fields{{"", check("Prijs per detaillijn afdrukken", detailPrices)},
                                          {"", check("Afdrukken fabricagecode", print_fabcode)}}),
               }}},
             {"Detail"}, Kt(taal(), "Type afdruk", "Type d'impression"));
}

bool QuotePrintDialog::initvar()
{
    // Only the number and the direct-close flag are set here; the date and the detail price option
    // keep what the constructor or the user gave them.
    offerte = givenNumber(parameters().text(1));
    m_settings.directcloseparameter = parameters().flag(2);
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> QuotePrintDialog::printData()
{
    const std::optional<db::Row> quote = ctx.db.find(f_ofhpx::tag::ofcod, {offerte});
    // An unknown number goes on with a blank header row, so that the fields read below exist and
    // are empty.
    const db::Row header = quote ? *quote : db::Row(f_ofhpx::table);
    std::optional<printing::DocumentPrint> print = printing::quotePrint(
        ctx, header, {.datum = datum, .detailPrices = detailPrices, .print_fabcode = print_fabcode});
    if (!print)
        return std::nullopt;
    // Without a quote the source keeps its other data but has no rows to print.
    if (!quote)
        print->data.rows = {};
    // Cleared first so that nothing of an earlier quote's mail remains; the customer is then the
    // only party set.
    oemail.reset();
    oemail.klt = header[f_ofhpx::oh_klt];
    return sourceOf(ctx, std::move(*print));
}

void registerDocumentPrints(FormRegistry& forms)
{
    // Ties each dialog to the name by which it is opened; these names must agree with the ones
    // used by the code that opens them.
    forms.add<OrderPrintDialog>(formNames::prtord);
    forms.add<SlipPrintDialog>(formNames::prtmag);
    forms.add<DeliveryNotePrintDialog>(formNames::prtlvb);
    forms.add<ReturnSlipPrintDialog>(formNames::retour_print);
    forms.add<QuotePrintDialog>(formNames::offerte_print);
}

} // namespace orbelin
