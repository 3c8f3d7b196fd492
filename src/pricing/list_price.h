#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

#include <QDate>

// The second price system, which starts from the selling prices stored in the article. Project invoicing and the
// price history use it; sales lines use selling_price.h.

namespace orbelin {

struct ListPriceRequest {
    QString customer; ///< a customer code, or one character for a price category
    ArticleKey article;
    bool withVat = false;
    QString currency;
    QDate date; ///< empty is today
    bool withLevies = false;
    bool withDiscount = false; ///< look the discount up too
};

/// The numbers are those that prijstype() puts into words.
enum class ListPriceKind { Category = 0, Special = 1, Promotion = 2 };

struct ListPrice {
    Decimal price;    ///< to `ms_prtdec` decimals; 0 when the article does not exist or the currency has no rate
    Decimal discount; ///< not deducted from the price
    ListPriceKind kind = ListPriceKind::Category;
};

/// The customer's special price, else the article's promotion price, else its price for the customer's category.
ListPrice KlPrijsArt(Context& ctx, const ListPriceRequest& request);

/// The customer's discount % on the article, else on its group, else the group's for his category. The article's code
/// may be empty.
Decimal KlKortArt(Context& ctx, const QString& customer, const ArticleKey& article, QDate date = {});

/// 0 when article promotions are switched off or none holds.
Decimal ArtikelPrijsPromotie(Context& ctx, const ArticleKey& article, QDate date = {});

} // namespace orbelin
