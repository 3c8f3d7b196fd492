#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

// New articles made from existing ones: a copy of an article with its supplier rows and composition, and a composite
// article over a copy of a composition. Each is written whole in one transaction or not at all.

namespace orbelin {

/// Told when the new group and code are an article already, also when another user took them meanwhile.
inline constexpr char articleExists[] = "Artikel bestaat reeds";

enum class CopyOutcome {
    Copied,
    Refused, ///< the user was told why; nothing was written
};

/// Copies the article to the new key, with stock, minimum, maximum, ordered and reserved at 0, its supplier rows and
/// its own copy of its composition.
CopyOutcome copyArticle(Context& ctx, const ArticleKey& source, const ArticleKey& target);

/// What the user gives a new composite article.
struct CompositeArticle {
    ArticleKey key;
    QString description; ///< Dutch and French
    QString supplier;
    QString vat;
    QString material;
    bool stock = true;
    Decimal copper;
    QString unit; ///< Dutch and French
};

/// A new composite article whose parts are a copy of the composition `link`.
CopyOutcome link2art(Context& ctx, const CompositeArticle& article, const QString& link);

} // namespace orbelin
