#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "printing/print_cursor.h"

#include <QDate>

// The margin of the quotes and customer orders on file, and their lines sold below the price that the system proposed
// (an ad-hoc price). The figures are those of the documents as they stand; nothing is written. A list that the user
// stopped through its `progress` has no rows.

namespace orbelin {

/// The kind of document that a list reads.
enum class SalesDocument { Quotes = 1, Orders = 2 };

struct OrderMarginSelection {
    SalesDocument kind = SalesDocument::Orders;
    /// The documents dated on or after it.
    QDate sel_datum;
    /// The purchase price: 1 the line's net purchase price, 2 its weighted average purchase price.
    int sel_afdruk = 1;
    /// Quotes only: those followed up by that agent; empty takes every quote.
    QString agent;
};

/// The columns of `CrMarge` of the margin check of orders, as the report `ormarge` reads them. A document's totals
/// are in its own currency `Munt`; `Akp_st` and `Vkp_st` are the same in the standard currency at the document's rate,
/// which the list adds up over documents of several currencies.
struct OrderMarginColumns : printing::CursorColumns {
    Column OrderNr = text("OrderNr", 8);
    Column Akp = number("Akp", 4);
    Column Vkp = number("Vkp", 4);
    Column Marge = number("Marge", 4);
    Column Klant = text("Klant", 30);
    Column Munt = text("Munt", 3);
    Column Akp_st = number("Akp_st", 4);
    Column Vkp_st = number("Vkp_st", 4);
};
/// Those of the quotes, for `ofmarge`: the chosen agent's name on every row, the description and the date.
struct QuoteMarginColumns : OrderMarginColumns {
    Column Agent = text("Agent", 30);
    Column Oms = text("Oms", 30);
    Column Datum = date("Datum");
};
const OrderMarginColumns& orderMarginColumns();
const QuoteMarginColumns& quoteMarginColumns();

/// A row per document dated from the start date, also one without lines, in number order: its sale and purchase
/// totals in its own currency, each line's quantity times the price of one piece rounded to 2 decimals, the margin on
/// the purchase, and both totals in the standard currency at the document's rate.
printing::PrintCursor documentMargins(Context& ctx, const OrderMarginSelection& selection,
                                      Progress* progress = nullptr);

struct AdHocSelection {
    SalesDocument kind = SalesDocument::Quotes;
    /// The documents dated on or after it.
    QDate sel_datum;
};

/// The columns of `CrMarge` of the ad-hoc prices, as the report `ad-hoc` reads them. Prices are in the document's
/// currency `Munt`; `Verschil_st`, the line's quantity times its price under the system price, is in the standard
/// currency at the document's rate, for the total over documents of several currencies.
struct AdHocColumns : printing::CursorColumns {
    Column OrderNr = text("OrderNr", 8);
    Column Art = text("Art", 25);
    Column Oms = text("Oms", 50);
    Column Aantal = number("Aantal", 2);
    Column Akp = number("Akp", 4);
    Column Vkp = number("Vkp", 4);
    Column Klant = text("Klant", 30);
    Column Systeem = number("Systeem", 4);
    Column Munt = text("Munt", 3);
    Column Verschil_st = number("Verschil_st", 4);
};
const AdHocColumns& adHocColumns();

/// A row per line of a document dated from the start date whose net price, to `ms_rndvkp` decimals, lies below the
/// system price rounded alike: documents in number order, each one's lines in their order. A line that the system never
/// priced (system price 0) is not listed.
printing::PrintCursor adHocPrices(Context& ctx, const AdHocSelection& selection, Progress* progress = nullptr);

} // namespace orbelin
