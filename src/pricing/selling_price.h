#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

#include <QDate>

namespace orbelin::db {
class ReadsTogether;
} // namespace orbelin::db

namespace orbelin {

class ExchangeRateRead;

struct PriceRequest {
    QString customer; ///< a customer code, or one character for a price category
    ArticleKey article;
    QString currency; ///< empty leaves the price in the standard currency
    QDate date;       ///< chooses the promotion and the exchange rate; empty is today
    Decimal quantity;
    bool noPromotions = false;
};

struct SellingPrice {
    Decimal price;        ///< before the line discount, to `ms_rndvkp` decimals
    Decimal discount;     ///< line discount %
    Decimal markup;       ///< the markup % that holds, also when the price is not made from it
    QString info;         ///< "PROMOTIEPRIJS", or the text of a fixed customer price
    bool special = false; ///< one of the customer's own rules applied
    QString promotion;    ///< code of the customer promotion that applied
    bool noRate = false;  ///< the currency has no rate: the user was told, and the price is 0

    bool isPromotion() const { return !promotion.isEmpty(); }
    bool operator==(const SellingPrice&) const = default;
};

/// The price that a sales line gets, with the rule that gave it. For many articles see catalogue_prices.h.
SellingPrice VykKlPrijsArt(Context& ctx, const PriceRequest& request);

/// The same, read together with other reads: made before they run, and asked for its price once after. A rate read
/// with them serves for the price when it is that of the request's day and currency.
class SellingPriceRead {
public:
    SellingPriceRead(Context& ctx, const PriceRequest& request, db::ReadsTogether& reads,
                     const ExchangeRateRead* rate = nullptr);
    SellingPriceRead(const SellingPriceRead&) = delete;
    ~SellingPriceRead();

    /// Reads what more the price needs (the customer's rules, a promotion), only where it has them.
    SellingPrice price(Context& ctx);

private:
    struct Reads;

    std::unique_ptr<Reads> m_reads;
    Decimal m_quantity;
};

} // namespace orbelin
