#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/report/rows.h"

#include <QString>

// The lists of the article master: a price list (with a flat sheet of shop and resale prices), a stock list and the
// composite articles with their parts. Each is one streamed read of the articles with their group and main supplier.

namespace orbelin {

enum class ArticleList { Prices = 1, Stock, Composites };

/// "Omschrijving", "Artikelcode", "Plaats magazijn/Artikelcode", "Plaats magazijn/Omschrijving": each within the group.
enum class ArticleOrder { Description = 1, Code, LocationCode, LocationDescription };

struct ArticleListSelection {
    ArticleList list = ArticleList::Prices;
    ArticleOrder order = ArticleOrder::Description;
    QString fromGroup;
    QString toGroup; ///< blank: no upper limit
    /// Compared by the number that their leading digits form; see articleCodeValue().
    QString fromArticle;
    QString toArticle;
    QString type;              ///< `ar_type`; blank: every status
    bool stockOnly = false;    ///< stock articles only
    bool inStockOnly = false;  ///< only articles with stock above 0
    bool netOnly = false;      ///< the price list: only articles priced on the net purchase price
    bool belowMinimum = false; ///< the stock list: stock at or below the minimum
    /// The price list's price category, "1" to "9".
    QString category = "5";
};

/// The number that the leading digits of an article code form, as its digits without leading zeros ("0090A" is
/// "90"); empty, which counts as 0, when the code does not start with a digit.
QString articleCodeValue(const QString& code);

/// Whether the code lies in the article range of the selection (see the rules in articleRange()).
class ArticleRange {
public:
    explicit ArticleRange(const ArticleListSelection& selection);
    bool contains(const QString& code) const;
    /// Whether the range restricts the codes at all.
    bool restricts() const { return m_kind != Kind::All; }

private:
    enum class Kind { All, Above, Between };
    Kind m_kind = Kind::All;
    QString m_low;
    QString m_high;
};

/// The rows of the chosen list, in its order: every field of the article, its group and main supplier (and of each
/// part of the composition, one row with empty part fields for an article without parts), then `Artikel` (the code
/// zero-padded to 25), and for the price list `bruto` and `prijs`: the price that a sales line of the category gets,
/// before and after its discount and without promotions, in `currency` (empty: the own currency). An article whose
/// group is missing or not printed on article lists is left out.
report::Rows articleListRows(Context& ctx, const ArticleListSelection& selection, const QString& currency = {});

/// The flat sheet of the price list: `Groep`, `Artikel`, `Omschrijving`, and the shop and resale prices without and
/// with 21 % VAT, each rounded to whole units from the unrounded price.
report::Rows priceSheetRows(Context& ctx, const ArticleListSelection& selection);

} // namespace orbelin
