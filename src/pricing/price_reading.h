#pragma once

#include "core/currency.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "pricing/price_rules.h"

// What the price of one line and the prices of a catalogue read alike: for each kind of fact, the columns to select
// and the function that takes it from a record.

namespace orbelin::price_reading {

using Columns = std::vector<db::Expr>;

Columns joined(std::initializer_list<Columns> lists);

/// Of `klpx`, which may be left-joined.
const Columns& customerColumns();
CustomerTerms readCustomer(const Context& ctx, const QString& customer, const db::Record& record);
CustomerTerms loadCustomer(Context& ctx, const QString& customer);

/// Articles with their group, once for each supplier row that counts for the mean and at least once.
db::Query articlesWithSuppliers();
const Columns& articleColumns();
/// Without the record's supplier row.
ArticleTerms readArticle(const db::Record& record);
void addSupplier(ArticleTerms& article, const db::Record& record);

const Columns& groupColumns();
GroupTerms readGroup(const db::Record& record, int category);

/// The rows of `f_klprz` that fit, in stored order.
db::Query customerRules(const db::Expr& which);
bool isFixedPrice(const db::Record& rule);
FixedPrice readFixedPrice(const db::Record& rule);
RangeRule readRange(const db::Record& rule);

/// The promotion rows that hold on the request's day for the category, in stored order.
db::Query promotions(const Context& ctx, const PriceRequest& request, int category);
/// The same for every category, for a read sent before the category is known, and whether one holds for it.
db::Query promotionsOfEveryCategory(const Context& ctx, const PriceRequest& request);
bool holdsFor(const db::Record& promotion, int category);
PromotionTerms readPromotion(const db::Record& record);

/// Converts and rounds what the rules gave.
SellingPrice inCurrency(const Context& ctx, SellingPrice price, const std::optional<ExchangeRate>& rate);

} // namespace orbelin::price_reading
