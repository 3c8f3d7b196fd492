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

/// The VAT number as the customer's country writes it in front: "BE 0412.345.678". Empty without a number.
QString vatNumberText(const QString& prefix, const QString& number);

/// The lines of the customer's postal address, for the envelope's window: names, streets, postcode and town, and the
/// country when it is not Belgium. Empty lines are left out.
QStringList postalAddress(Context& ctx, const db::Row& customer);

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
    QStringList address;
    /// Whether the document shows prices at all: the headings of their columns.
    bool prices = true;
    /// In the order in which they print; a fact without a value is left out.
    std::vector<DocumentFact> facts;
};

/// The head as the layout `document` reads it: `doc_title`, `doc_number`, `doc_date`, `doc_customer`, `doc_address`,
/// `doc_prijzen` and the table `doc_facts` (`caption`, `value`). The job's language becomes the document's.
void addDocumentHead(report::Data& data, const DocumentHead& head);

/// Adds a fact with the caption of a document word.
void addFact(Context& ctx, DocumentHead& head, const QString& key, const QString& value);

/// The VAT block and the totals as the layout `vat_summary` reads them, from the one totals module:
/// - the table `doc_summary`: the VAT rows (`tarief`, `goederen`, `basis`, `btw`) beside the way from the goods to
///   the VAT base (`caption`, `amount`: goods, global discount, postage, cash discount when it lowered the base, base,
///   VAT), as long as the longer of the two;
/// - the table `btw` with the VAT rows alone (`code`, `tarief`, `goederen`, `basis`, `btw`, `korting`, `port`), and
///   `btw2` in the second currency;
/// - `tot_goederen` (the lines before the global discount), `tot_korting`, `tot_port`, `tot_basis`, `tot_btw`,
///   `tot_kontant` (the cash discount), `tot_tebetalen`, and in the second currency `tot_tebetalen2` when
///   `tot_tweede`; `doc_munt` and `doc_munt2` are the currencies' abbreviations.
struct TotalsOnPaper {
    const DocumentTotals& totals;
    const CurrencyFigures& currency;
    QString language = "N";
    QString secondCurrency = {};
};
void addTotals(report::Data& data, const TotalsOnPaper& paper);

/// The mentions that the law asks for the VAT codes of the summary: exemption of an intra-community delivery or an
/// export, VAT due by the co-contractor. One line each, in the document's language; `doc_vatnotes` in the layout.
QString vatMentions(Context& ctx, const QString& language, const VatSummary& summary);

} // namespace orbelin::printing
