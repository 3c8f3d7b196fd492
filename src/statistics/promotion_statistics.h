#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "platform/db/query.h"
#include "printing/print_cursor.h"

#include <QDate>

// The promotion lists: the history lines sold at a promotion price, per promotion and agent; the supplier-promotion
// points that the order purge logged; and the amounts per customer of the article groups that carry points.

namespace orbelin {

/// The columns of `OmzAgent`, as the reports `promagt` and `promagtd` read them.
struct PromotionLineColumns : printing::CursorColumns {
    Column Agent = text("Agent", 6);
    Column AgNaam = text("AgNaam", 30);
    Column Klant = text("Klant", 6);
    Column KlNaam = text("KlNaam", 30);
    Column Totaal = number("Totaal", 4);
    Column Aantal = number("Aantal", 2);
    Column Ehp = number("Ehp", 4);
    Column Dok = text("Dok", 1);
    Column Factuur = text("Factuur", 8);
    Column Datum = date("Datum");
    Column Groep = text("Groep", 3);
    Column Art = text("Art", 25);
    Column Oms = text("Oms", 100);
    Column Promo = text("Promo", 6);
    Column PromOms = text("PromOms", 40);
};
const PromotionLineColumns& promotionLineColumns();

struct PromotionLineSelection {
    QDate from;
    QDate to;
    QString promotion; ///< empty: every promotion, and the lines without a code
    QString agent;     ///< the customer's `kl_agt`; empty: every customer
};

/// Gives the history lines sold at a promotion price without a promotion code the code of the customer promotion
/// that holds their article (the one whose article row was stored first), in one statement of its own transaction.
/// A code once given stays. Returns the number of lines that got one.
qint64 fillPromotionCodes(Context& ctx);

/// The history lines sold at a promotion price of the customers in the selection, dated in its range, a row each,
/// ordered by promotion, agent, group and article. The agent is the customer's current one, empty when the agents do
/// not know it; the price is that of the history line amount, per piece. None once the user stopped it through
/// `progress`.
printing::PrintCursor promotionLines(Context& ctx, const PromotionLineSelection& selection,
                                     Progress* progress = nullptr);

/// The lines of promotionLines() added up per promotion, agent, group and article, for the list without detail: one
/// row each, with the quantity and total of its lines. Stopped by the user, it gives no row.
printing::PrintCursor promotionArticleTotals(const printing::PrintCursor& lines, Progress* progress = nullptr);

/// The points logged for supplier promotions, with every field of the promotion and of the customer (empty where
/// either is gone), ordered by customer and promotion; an empty code selects every one.
db::Query promotionPoints(const QString& promotion, const QString& customer);

/// The columns of `CrPromo`, as the report `grpromo` reads them.
struct GroupPromotionColumns : printing::CursorColumns {
    Column KlCode = text("KlCode", 6);
    Column Klant = text("Klant", 40);
    Column GrCode = text("GrCode", 3);
    Column Groep = text("Groep", 50);
    Column Bedrag = number("Bedrag", 2);
    Column Punten = number("Punten", 0);
};
const GroupPromotionColumns& groupPromotionColumns();

struct GroupPromotionSelection {
    QDate from;
    QDate to;
    QString customer; ///< empty: every customer
};

/// Per customer and article group that carries points, the amount of the customer's history lines dated in the range,
/// ordered by customer and group. A line counts by the history line amount without the global discount; a
/// credit-note line lowers the amount. None once the user stopped it through `progress`.
printing::PrintCursor groupPromotions(Context& ctx, const GroupPromotionSelection& selection,
                                      Progress* progress = nullptr);

} // namespace orbelin
