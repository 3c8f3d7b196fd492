#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

#include <QDate>

#include <vector>

namespace orbelin {

enum class PriceBasis { Net, Gross };

/// The mean prices over the supplier rows of an article that count for the mean (`lar_gem`); 0 without such rows.
class SupplierMeans {
public:
    void add(const Decimal& grossPrice, const Decimal& discount);
    Decimal mean(PriceBasis basis, int decimals) const;

private:
    Decimal m_gross;
    Decimal m_net;
    int m_count = 0;
};

struct SupplierPrice {
    Decimal gross;
    Decimal discount;
};

/// The prices of the supplier rows that count for the mean; nothing when the article does not exist.
std::optional<std::vector<SupplierPrice>> pricesForMean(Context& ctx, const ArticleKey& article);

/// The article's mean supplier price to `ms_rndakp` decimals; -1 when the article does not exist.
Decimal VykLinkKost(Context& ctx, const ArticleKey& article, PriceBasis basis = PriceBasis::Net);

struct PurchaseRequest {
    QString supplier;
    ArticleKey article;
    QString currency;
    QDate date; ///< empty is today
    Decimal quantity;
    bool noPromotions = false;
};

struct PurchasePrice {
    Decimal price;       ///< gross, to `ms_rndvkp` decimals
    Decimal discount;    ///< the supplier's discount % with that of the promotion or zone in cascade
    bool noRate = false; ///< the currency has no rate: the user was told, and the price is 0
};

/// The price that a purchase-order line gets.
PurchasePrice AkpArt(Context& ctx, const PurchaseRequest& request);

/// The net price of a supplier row, to 4 decimals.
Decimal PrLevArt(const Decimal& price, const Decimal& discount);
/// The day's net price of a supplier row. Copper runs keep the row itself up to date, so it is the same.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal PrDagArt(const Decimal& price, const Decimal& discount);

/// The article's stored purchase price; in a currency, to 2 decimals. 0 when the article does not exist.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal KlAkpArt(Context& ctx, const ArticleKey& article, bool withVat, const QString& currency = {}, QDate date = {});

} // namespace orbelin
