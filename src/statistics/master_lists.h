#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/report/rows.h"
#include "printing/print_cursor.h"

#include <QDate>
#include <optional>

// The lists of the pricing and article masters: a customer's net prices, the customers' special prices, the new
// purchase prices waiting to be applied, the article groups, and the articles by a date of their life.

namespace orbelin {

/// The columns of `ArtLijst`, as the report `netprijs` reads them.
struct NetPriceColumns : printing::CursorColumns {
    Column Klant = text("Klant", 6);
    Column Naam = text("Naam", 40);
    Column Groep = text("Groep", 3);
    /// The whole article code, so that two articles never print alike.
    Column Art = text("Art", 25);
    Column Oms = text("Oms", 50);
    Column Fabcode = text("Fabcode", 25);
    Column Prijs = number("Prijs", 4);
};
const NetPriceColumns& netPriceColumns();

struct NetPriceSelection {
    enum class Order { Article = 1, Description, ManufacturerCode };
    QString customer; ///< empty: every customer
    QString fromGroup;
    QString toGroup; ///< empty: the first group alone
    /// Compared by the number that their leading digits form; a first code without a last one is itself left out.
    QString fromArticle;
    QString toArticle;
    bool stockOnly = false;
    Order order = Order::Article;
};

/// Per customer, the net price of each article of the selection: the price that a new sales line of that customer
/// gets today in his currency, without promotions, less its discount; ordered by group and then the chosen order,
/// the customers' rows side by side. Shows progress; nothing when the user stopped it.
std::optional<printing::PrintCursor> netPriceList(Context& ctx, const NetPriceSelection& selection);

/// The customers' price rules with the customer's name and the group's description, by customer, kind, group and first
/// article; an empty code gives every customer's.
db::Query customerPriceRules(const QString& customer);
/// Each customer that has a price rule of the group (of any group when empty) once, with his address, by code.
db::Query customersWithPriceRules(const QString& group);

struct NewPriceSelection {
    QString fromGroup; ///< empty: every group
    QString toGroup;   ///< empty: the first group and every one after it
    /// Only records whose discount changes, and that have a new price.
    bool changedDiscountOnly = false;
};

/// The supplier price records with a new price or discount waiting, with every field of their article and group, and
/// `Artikel` (the code zero-padded to 25), ordered by group and `Artikel`. Groups left out of article lists stay out.
report::Rows newPurchasePrices(Context& ctx, const NewPriceSelection& selection);

/// Every article group by code.
db::Query articleGroups();

struct ArticleDateSelection {
    enum class DateField { LastSold = 1, LastChanged, Created };
    enum class Order { Code = 1, Description };
    DateField field = DateField::LastSold;
    QDate from;
    QDate to;
    QString group; ///< empty: every group
    Order order = Order::Code;
};

/// The articles whose date lies in the range, both days included, with every field of their group.
db::Query articlesByDate(const ArticleDateSelection& selection);
/// The heading of that list: "Artikels laatst verkocht tussen 1.3.26 en 31.3.26".
QString articlesByDateTitle(const ArticleDateSelection& selection);

} // namespace orbelin
