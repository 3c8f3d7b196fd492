#pragma once

#include "finance/document_totals.h"
#include "printing/composition_lines.h"
#include "printing/document_print_family.h"
#include "printing/print_run.h"

// The print of an invoice or credit note, open (layout `factuur`) or from the history (layout `factuur2`): its print
// rows, sorted, with the values and tables that the layout reads, and what the print stores in its header.

namespace orbelin::printing {

/// Where the document is read from.
enum class InvoiceBook {
    Open,    ///< `f_hfpx`, `f_rfpx`, `f_dfpx`
    History, ///< `f_fhhpx`, `f_fhpx`
};

/// The text with which the reprint dialog opens. Left as it is, a copy prints it in the document's language.
inline constexpr char defaultReprintText[] = "Kopie op aanvraag van de klant";

/// What the dialog chose.
struct InvoicePrintChoices {
    LineWording afdart = LineWording::Description;
    /// `SEL_PRIJZEN`: the prices of the detail lines; a reprint always prints them.
    bool prices = true;
    /// `pv_form`: the amount to pay in words under the totals.
    bool formula = false;
    /// `Tekst`: the text that a reprint carries, such as "Kopie op aanvraag van de klant".
    QString reprintText;
    /// `sel_vanfak`, `sel_totfak`: the range of the dialog, for the layout.
    QString from;
    QString to;
};

/// One document, ready for its layout.
struct InvoicePrint {
    InvoiceBook book = InvoiceBook::Open;
    PrintSource source;
    /// The header as it was read, with an empty date and the exchange rate already filled in.
    db::Row header;
    /// The lines as they were read, to tell whether the document changed before the print is stored.
    std::vector<db::Row> lines;
    DocumentTotals totals;
    QString customer;
};

/// Reads the document of the kind ("F" or "K") and number and makes its print. Nothing when it is not there.
std::optional<InvoicePrint> invoicePrint(Context& ctx, InvoiceBook book, const QString& kind, const QString& number,
                                         const InvoicePrintChoices& choices);

enum class StoreEnd {
    Stored,
    /// Someone changed or removed the document since it was read; nothing was written.
    Changed,
    /// The database refused; nothing was written.
    Failed,
};

/// What a print writes into the document's header, when the document did not change since it was read: the date
/// that it was given and the exchange rate of that date; after a print on paper also the printed mark and, for an
/// open document, the postage. Told to the user when it could not be stored.
StoreEnd storeInvoicePrint(Context& ctx, const InvoicePrint& print, bool onPaper);

/// The document's number as the dialog's range walks it: eight digits.
QString invoiceNumber(qint64 number);

} // namespace orbelin::printing
