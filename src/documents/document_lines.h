#pragma once

#include "core/context.h"
#include "documents/document_kind.h"
#include "platform/db/row.h"

#include <QStringList>

// The rules of one line of a sales document: what it takes from its article, its price for the customer, the minimum
// margin, and its amounts. They change the row they are given and write nothing.

namespace orbelin {

struct LineArticleReads;

/// The values that a new or inserted line starts with, after its keys. `lastGroup` is that of the line before it.
void newLineDefaults(Context& ctx, DocumentKind kind, const db::Row& header, db::Row& line, const QString& lastGroup);

/// The article that the line's group and code name, read once for both articleRefusal() and chooseArticle(), with
/// what choosing it takes from the database (its levies, price and the document's rate) in the same exchange.
class LineArticle {
public:
    LineArticle(Context& ctx, DocumentKind kind, const db::Row& header, const db::Row& line);
    LineArticle(const LineArticle&) = delete;
    ~LineArticle();

    const std::optional<db::Row>& article() const { return m_article; }

    /// What was read with the article, for chooseArticle().
    LineArticleReads& reads() { return *m_reads; }

private:
    std::unique_ptr<LineArticleReads> m_reads;
    std::optional<db::Row> m_article;
};

/// Why the article (`code`, as read) cannot go on the document; empty when it can. A code that is no article is for
/// the look-up.
QString articleRefusal(DocumentKind kind, const QString& code, const std::optional<db::Row>& article);

struct LineChange {
    QStringList messages; ///< to be shown in this order
    Decimal posted;       ///< the quantity that stock moves by
};

/// The article of the line was chosen, or cleared when it is not found (`chosen` read it for this header and line).
/// What the previous article gave is reset first.
LineChange chooseArticle(Context& ctx, DocumentKind kind, const db::Row& header, db::Row& line, LineArticle& chosen);

/// The quantity was left with `quantity`; `entered` is what the field held when the cursor came in.
LineChange leaveQuantity(Context& ctx, DocumentKind kind, const db::Row& header, db::Row& line, const Decimal& entered,
                         bool undoing);

/// The lowest net price that the margin of the article's group allows; nothing when the group is not found.
std::optional<Decimal> minimumPrice(Context& ctx, DocumentKind kind, const db::Row& line);

struct PriceCheck {
    bool accepted = true;
    QString message;
};

/// A price was typed; `entered` is the price on entering the field. A new price is the net price: the discount goes.
PriceCheck leavePrice(Context& ctx, DocumentKind kind, db::Row& line, const Decimal& entered);
/// The same for the discount.
PriceCheck leaveDiscount(Context& ctx, DocumentKind kind, db::Row& line, const Decimal& entered);
/// A line with a special price of its own is closed to a user held to the margin.
bool priceIsLocked(const Context& ctx, DocumentKind kind, const db::Row& line);

/// What the lines page shows beside the current line.
struct LineInformation {
    QString stock;    ///< "In voorraad: 12/3"
    QString onOrder;  ///< "Bestelling leverancier: 4"
    QString reserved; ///< "Order klant: 2"
    QString packing;
    QString averageCost; ///< the quote's "Gem netto akp"
    QString lastPrice;
    QString lastQuote;
    Decimal netPrice;
    std::optional<Decimal> markup; ///< for those who may see purchase data
    std::optional<Decimal> margin;
};
LineInformation lineInformation(Context& ctx, DocumentKind kind, const db::Row& header, const db::Row& line);

/// The line's amount and cost as the lines page adds them up (pageAmounts); on an order of its open quantity.
Decimal lineAmount(const Context& ctx, DocumentKind kind, const db::Row& line);
Decimal lineCost(const Context& ctx, DocumentKind kind, const db::Row& line);
/// What the line adds to the services and kilometre totals of quotes and orders.
Decimal lineServices(const Context& ctx, DocumentKind kind, const db::Row& line, bool noProgramming);
Decimal lineKilometres(const Context& ctx, DocumentKind kind, const db::Row& line);

} // namespace orbelin
