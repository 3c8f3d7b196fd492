#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

namespace orbelin {

// What other subsystems and layouts ask about an article. An article key is the group in 3 positions and the code.

/// The Dutch name.
QString getArtikel_Oms(Context& ctx, const QString& article);

/// What is left on the article's cable reels.
Decimal TotLengte(Context& ctx, const QString& article);

/// A unit's name in a language; the unit itself when it has none.
QString TaalEH(Context& ctx, const QString& language, const QString& unit);

/// The unit in which a batch of goods was bought.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString ReturnAkpEenheid(Context& ctx, const QString& batch);

/// The rounding amount for a price of 0.00 to 0.99; for any other 0, after a message. The first call fills the table.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal prijsbepaling(Context& ctx, const Decimal& price);

/// `getArtikel_Oms`, `TotLengte` and `TaalEH` for the expressions of layouts and texts.
void addArticleFunctions(expr::Functions& functions, Context& ctx);

} // namespace orbelin
