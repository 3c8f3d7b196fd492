#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/db/row.h"
#include "pricing/quantity_zones.h"

#include <span>

// Upkeep of the promotions: periods, each with its articles. Those for customers and those of suppliers work alike.

namespace orbelin {

/// Where one kind of promotion is stored.
struct PromotionTables {
    struct Periods {
        const db::Table& table;
        const db::Tag& byCode;
        const db::Tag& byDescription;
        const db::TextField& code;
        const db::TextField& description;
        const db::DateField& firstDay;
        const db::DateField& lastDay;
        const db::LogicalField& withPrices;
        std::span<const db::LogicalField* const> categories; ///< none for suppliers
    };
    /// Every tag begins with the period's code.
    struct Articles {
        const db::Table& table;
        const db::Tag& byKey;
        const db::Tag& byGroup;
        const db::Tag& byArticle;
        const db::Tag& byDescription;
        const db::TextField& period;
        const db::TextField& group;
        const db::TextField& article;
        const db::TextField& description;
        const ZoneFields& minimums;
        const ZoneFields& discounts;
        const ZoneFields& prices;
        const db::NumberField& baseDiscount;
        const db::NumberField& basePrice;
    };

    const char* counter;
    Periods periods;
    Articles articles;
};

const PromotionTables& customerPromotions();
const PromotionTables& supplierPromotions();

/// A new period gets the next code of its counter.
void savePeriod(Context& ctx, const PromotionTables& tables, db::Row& period);

/// With its articles.
void deletePeriod(Context& ctx, const PromotionTables& tables, const QString& code);

enum class ArticleAdded { Yes, NoArticle, AlreadyThere, NoPeriod };

/// Stores a new article row of a period.
[[nodiscard]] ArticleAdded addToPromotion(Context& ctx, const PromotionTables& tables, db::Row& article);

/// Stores the changes to an article row of a period.
void savePromotionArticle(Context& ctx, db::Row& article);

/// Takes one article out of its period.
void removeFromPromotion(Context& ctx, const db::Row& article);

/// What the promotions list prints: every field of a period with each of its articles, and once when it has none.
/// The empty code means all periods.
db::Query CrPromos(const PromotionTables& tables, const QString& code);

} // namespace orbelin
