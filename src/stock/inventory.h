#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

// An inventory is a dated snapshot of the stock (`f_ivhpx`, its lines `f_ivdpx`), which the warehouse then corrects
// to what it counted. Each line has two sets of quantity and price, B and W. Nothing here touches the article file
// or the stock movement log.

/// Which of a line's two sets of quantity and price is shown and edited.
enum class InventorySet { B, W };

struct InventorySetFields {
    const db::NumberField* quantity;
    const db::NumberField* price;
};
InventorySetFields inventorySetFields(InventorySet set);

/// Takes a new inventory: a header of now, and a line for every article with stock above 0 in both warehouses
/// together, at its average purchase price, in the order of the article file; one statement, one transaction.
/// Returns the header.
db::Row takeInventory(Context& ctx);

/// Deletes an inventory with its lines; false when it was gone already.
bool deleteInventory(Context& ctx, const QString& link);

/// Whether the inventory has a line of this article; a line without article code is never there already.
bool inventoryHasArticle(Context& ctx, const QString& link, const QString& grc, const QString& art);

/// What a new line of the article proposes: description, brand and purchase price (the average of a stock article
/// when it has one, else the mean purchase price). An unknown article gives an empty description, brand and price.
struct InventoryArticle {
    QString description;
    QString brand;
    Decimal price;
};
InventoryArticle inventoryArticle(Context& ctx, const QString& grc, const QString& art);

/// A line typed in the add dialog, in set B.
struct InventoryLine {
    QString grc;
    QString art;
    QString description;
    QString brand;
    Decimal quantity;
    Decimal price;
};

/// Adds the line to the inventory with set W equal to set B. False, and nothing written, when the article is in the
/// inventory already.
bool addInventoryLine(Context& ctx, const QString& link, const InventoryLine& line);

/// The lines to print: every line field with its group's fields (empty where the group is missing), the
/// description in capitals first; by group and article, or by group and that description.
enum class InventoryPrintOrder { Article, Description };
db::Query inventoryPrintQuery(const QString& link, InventoryPrintOrder order, bool withoutZeroLines);

} // namespace orbelin
