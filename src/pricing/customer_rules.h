#pragma once

#include "core/context.h"
#include "platform/db/row.h"

// Upkeep of the customers' own price rules (`f_klprz`).

namespace orbelin {

/// The values of `kp_code`.
inline constexpr char fixedPriceRule[] = "K";
inline constexpr char rangeRule[] = "S";

/// Gives a fixed price its margin over the article's net purchase price. Without such a price the row is marked, so
/// that recomputing never takes its margin of 0 for an agreed one.
void setMargin(Context& ctx, db::Row& rule);

/// Adds a blank rule of the given kind for a customer.
void addCustomerRule(Context& ctx, const char* kind, const QString& customer);

/// Stores the changes to a rule.
void saveCustomerRule(Context& ctx, db::Row& rule);

/// Deletes a rule, unless somebody is changing it: then the user is told, and it stays.
bool deleteCustomerRule(Context& ctx, const db::Row& rule);

/// Gives a customer all the rules of another. False, and nothing copied, when he has rules already.
[[nodiscard]] bool copyCustomerRules(Context& ctx, const QString& source, const QString& target);

/// Sets every fixed price to today's net purchase price plus its stored margin.
void recomputeFixedPrices(Context& ctx);

/// Gives every fixed price its margin over today's net purchase price.
void recomputeMargins(Context& ctx);

} // namespace orbelin
