#pragma once

#include "core/context.h"
#include "finance/document_totals.h"
#include "platform/db/row.h"
#include "platform/report/data.h"

#include <QDate>

// What every printed sales document shares: its language, the head with the address in the envelope's window and the
// facts under the title, the VAT block with the totals, and the legal mentions. The layouts `document` and
// `vat_summary` print it; docs/reports.md shows how a document print uses it.

namespace orbelin::printing {

/// "N", "F", "E" or "D": a document speaks its customer's language, Dutch when he has none of these.
QString documentLanguage(const QString& code);

/// A fixed word of documents ("FAK", "KLT", "UREF", ...) in a language: the dossier's translation, else the
/// program's own.
QString documentWord(Context& ctx, const QString& language, const QString& key);

/// What a printed document is called in the print queue, the preview and the file it is written to: its kind in the
/// user's language and its number, "Factuur 00000903".
QString jobTitle(Context& ctx, const QString& key, const QString& number);

/// The VAT number as the customer's country writes it in front: "BE 0412.345.678". Empty without a number.
QString vatNumberText(const QString& prefix, const QString& number);

/// The line of a country in an address: its name in capitals; empty for Belgium and for no country.
QString countryLine(Context& ctx, const QString& country);

/// The lines of the customer's postal address, for the envelope's window: names, streets, postcode and town, and the
/// country when it is not Belgium. Empty lines are left out. A `name` takes the place of the customer's own.
QStringList postalAddress(Context& ctx, const db::Row& customer, const std::optional<QString>& name = std::nullopt);

/// One row of a document's print: an article or text line, a levy, the programming, a part of a composition, a line
/// in the second currency, the global discount. What a kind of print does not fill stays empty.
struct PrintLine {
    QString FK_RNR;  ///< section
    QString FK_DET;  ///< detail number
    QString FK_ROMS; ///< section title
    QString FK_OMSTOT;
    bool FK_AFDDET = true;
    QString FK_Munt;
    QString FK_Taal;
    QString FK_GRO;
    QString FK_ART;
    bool FK_AfdPr = true; ///< its prices print
    Decimal FK_BackOrder;
    QString FK_Btw;
    Decimal FK_Kort;
    bool FK_AfdHf = false; ///< its section title prints
    QString FK_LNR;
    QString FK_DOMS; ///< the text; lines end in CR LF
    Decimal FK_AANT;
    QString FK_VKE;
    Decimal FK_PRIJS;
    Decimal FK_TOTPRIJS;
    bool FK_KLEIN = false; ///< small print
    Decimal FK_Gewicht;
    Decimal FK_ALG;
    bool FK_Fisk = false;
    QString FK_BONNR;
    QString FK_LEVREF;
    QString FK_SORTART;
    /// The title of the row's section and whether it prints, also on rows that show no title of their own: the
    /// heading that comes again on each page reads them (`doc_rubriek`, `doc_rubriektonen`).
    QString sectionTitle;
    bool sectionShown = false;
};

/// The rows that the family's `document` layout runs over, under the names above in small letters.
report::Rows printRows(std::vector<PrintLine> lines);

/// In section, source document, group and article, detail number; rows with equal keys keep their order.
void sortPrintLines(std::vector<PrintLine>& lines);

/// One caption and value in the block under the document's title.
struct DocumentFact {
    QString caption;
    QString value;
};

struct DocumentHead {
    /// In capitals on the first page, and before the number on the next ones.
    QString title;
    QString number;
    QDate date;
    QString language = "N";
    /// Under the title on the next pages.
    QString customer;
    /// Beside the title, such as the text of a copy.
    QString note;
    QStringList address;
    /// Whether the document shows prices at all: the headings of their columns.
    bool prices = true;
    /// In the order in which they print; a fact without a value is left out.
    std::vector<DocumentFact> facts;
};

/// The head as the layout `document` reads it: `doc_title`, `doc_number`, `doc_date` (and `doc_datum`, written as
/// the facts write it), `doc_customer`, `doc_note`, `doc_address`, `doc_prijzen` and the table `doc_facts`
/// (`caption`, `value`). The job's language becomes the document's.
void addDocumentHead(report::Data& data, const DocumentHead& head);

/// Adds a fact with the caption of a document word.
void addFact(Context& ctx, DocumentHead& head, const QString& key, const QString& value);

/// The VAT block and the totals as the layout `vat_summary` reads them, from the one totals module:
/// - the table `doc_summary`: the VAT rows (`code`, `tarief`, `goederen`, `basis`, `btw`) beside the way from the goods
/// to
///   the VAT base (`caption`, `amount`: goods, global discount, postage, cash discount when it lowered the base, base,
///   VAT), as long as the longer of the two;
/// - the table `btw` with the VAT rows alone (`code`, `tarief`, `goederen`, `basis`, `btw`, `korting`, `port`), and
///   `btw2` in the second currency;
/// - `tot_goederen` (the lines before the global discount), `tot_korting`, `tot_port`, `tot_basis`, `tot_btw`,
///   `tot_kontant` (the cash discount), `tot_tebetalen`, and in the second currency `tot_tebetalen2` when
///   `tot_tweede`; `doc_munt` and `doc_munt2` are the currencies' abbreviations; `doc_tebetalen` as below;
/// - `doc_vatnotes`, `doc_formule` and `doc_voorwaarden` empty, unless the print set them already.
struct TotalsOnPaper {
    const DocumentTotals& totals;
    const CurrencyFigures& currency;
    QString language = "N";
    QString secondCurrency = {};
    /// Only an invoice asks to be paid (`doc_tebetalen`); a credit note, an order or a note shows its total.
    bool payable = false;
};
void addTotals(report::Data& data, const TotalsOnPaper& paper);

/// The mentions that the law asks for the VAT codes of the summary: exemption of an intra-community delivery or an
/// export, VAT due by the co-contractor. One line each, in the document's language; `doc_vatnotes` in the layout.
QString vatMentions(Context& ctx, const QString& language, const VatSummary& summary);

} // namespace orbelin::printing
