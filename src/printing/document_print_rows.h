#pragma once

#include "core/context.h"
#include "finance/document_totals.h"
#include "finance/sales_document.h"
#include "platform/db/row.h"
#include "platform/report/data.h"
#include "printing/document_print_family.h"
#include "printing/print_cursor.h"

#include <optional>

// What the prints of orders, slips, quotes, delivery notes and return slips share in making their rows.

namespace orbelin::printing {

/// A document made ready for its layout.
struct DocumentPrint {
    /// Sorted as the layout prints them; also `data.rows`.
    PrintCursor lines;
    /// The values, records and tables that the layout reads.
    report::Data data;
    /// The totals of a priced document.
    std::optional<DocumentTotals> totals;
    /// Its kind and number, for the print queue and the file that it is written to.
    QString title;
};

/// "Globale documentkorting,  5.00 %": the line of the discount on the whole document, in the document's language
/// (Dutch, French, English or German).
QString globalDiscountText(const Decimal& percentage, const QString& language);

/// The expected delivery as day/week/year, each as a plain number: "0/27/2026".
QString deliveryDateText(const Decimal& day, const Decimal& week, const Decimal& year);

/// The article of a document line, looked up by group and code.
std::optional<db::Row> lineArticle(Context& ctx, const QString& group, const QString& code);
/// The texts of the levy rows under a line: those of its article, blank for a line whose article is not known.
std::array<QString, 3> lineLevyTexts(Context& ctx, const std::optional<db::Row>& article, const QString& group,
                                     const QString& code);

/// Whether a print shows a line's discount beside its price: then the price is the one before that discount.
enum class DiscountShown { No, BesideThePrice };

/// Fills the row of one charge of a line with what every print shows of it: its quantity, price and total, and for a
/// levy or the programming its text. The line's own row takes its text from the line. `Columns` is the print's set.
template <class Columns>
void setCharge(PrintCursor::Line& row, const Columns& column, const Charge& charge,
               const std::array<QString, 3>& levyTexts, DiscountShown discount = DiscountShown::BesideThePrice)
{
    const bool beforeDiscount = discount == DiscountShown::BesideThePrice && charge.kind == Charge::Kind::Line;
    row.set(column.aant, charge.quantity)
        .set(column.prijs, beforeDiscount ? charge.gross : charge.price)
        .set(column.totprijs, charge.total);
    if (charge.kind == Charge::Kind::Levy)
        row.set(column.doms, levyTexts[size_t(charge.levy)]);
    else if (charge.kind == Charge::Kind::Programming)
        row.set(column.doms, programmingText);
}

/// The row of the discount on the whole document, which sorts after every other; none without a discount.
template <class Columns>
void addGlobalDiscount(PrintCursor& cursor, const Columns& column, const Decimal& total, const Decimal& percentage,
                       const QString& language, const QString& currency)
{
    if (total <= 0)
        return;
    constexpr char last[] = "999999";
    cursor.add()
        .set(column.rnr, last)
        .set(column.det, last)
        .set(column.taal, language)
        .set(column.munt, currency)
        .set(column.afddet, true)
        .set(column.afdpr, true)
        .set(column.doms, globalDiscountText(percentage, language))
        .set(column.totprijs, total);
}

/// The parts of the article's composition, one level deep, in their order; none for an article without one.
std::vector<db::Row> compositionOf(Context& ctx, const db::Row& article);

/// The master row of a counter, which holds the fixed text of its documents.
std::optional<db::Row> counterRow(Context& ctx, const QString& code);
/// That row for the layout, with its fixed text as `doc_voorwaarden`.
void setCounter(Context& ctx, report::Data& data, const QString& code);

/// Every field of the row that was found, or of an empty row of the table, so that the layout reads blanks for what
/// is missing.
void setRecord(report::Data& data, const db::Table& table, const std::optional<db::Row>& found);

/// The customer of a document and what its head shows of him.
struct DocumentParty {
    std::optional<db::Row> customer;
    /// The customer's own letter, as the rows carry it.
    QString taal;
    /// That of the document: "N", "F", "E" or "D".
    QString language = "N";
};
DocumentParty documentParty(Context& ctx, const QString& customer);

/// The head of a document for its customer: the title (a document word), the address in the window and the facts
/// that every document shows: number, date, customer, VAT number and reference.
DocumentHead customerHead(Context& ctx, const DocumentParty& party, const QString& titleWord, const QString& number,
                          QDate date, const QString& name, const QString& reference);

/// The delivery and payment terms, in the document's language.
void addTermFacts(Context& ctx, DocumentHead& head, const QString& deliveryTerm, const QString& paymentTerm);

/// A delivery address on one line: the customer's stored address of that code, else the one typed on the document.
QString deliveryAddressLine(Context& ctx, const QString& customer, const QString& code, const QStringList& typed);

/// The totals of a priced document as the family prints them, also as `tFakBTW` and `tVznBTW`, with the mentions of
/// the law for its VAT codes.
void addDocumentTotals(Context& ctx, report::Data& data, const DocumentTotals& totals, const CurrencyFigures& currency,
                       const QString& language);

/// The certification formula at the foot of the document, when the customer asks for it.
QString certificationFormula(const QString& language);

/// The rate that the document's header stores: that of its currency on its date, 1 for a currency that is not found.
Decimal exchangeCoefficient(Context& ctx, const QString& currency, QDate date);

/// The decimals of the document's currency: `MntRND` for amounts and `MntRndTot` for the totals.
void setCurrencyValues(report::Data& data, const CurrencyFigures& currency);

} // namespace orbelin::printing
