#pragma once

#include "finance/vat_summary.h"

// Every amount of a sales document, for its print, its booking and its reprint alike. See docs/totals.md.

namespace orbelin {

/// One priced row of the print.
struct Charge {
    enum class Kind { Line, Levy, Programming };
    struct InSecondCurrency {
        Decimal price;
        Decimal total;
    };

    Kind kind = Kind::Line;
    int levy = 0; ///< which of the line's levies, 0 to 2
    QString vatCode;
    Decimal quantity; ///< as it is printed: 0 stays 0, also where it is charged once
    Decimal price;    ///< net
    /// A line's price before its own discount (after the document's reduction), which a print shows beside that
    /// discount; the net price where the line has none.
    Decimal gross;
    Decimal total;
    std::optional<InSecondCurrency> second; ///< for a row with a price, on a document in two currencies
};

/// The totals are in the document's currency (its abbreviation), those of `tFakBTW2` in the second currency.
struct DocumentTotals {
    /// For each line of the document: the line itself, its levies, its programming.
    std::vector<std::vector<Charge>> lines;
    Amount linesTotal; ///< of all those, before any discount on the whole
    VatSummary tFakBTW;
    std::optional<VatSummary> tFakBTW2; ///< in the second currency, without the postage
    Amount linesTotal2;                 ///< with it: the rows' totals in the second currency
    Amount Port;                        ///< the postage, which `tFakBTW` includes
    QString PortBtw;                    ///< its VAT code
};

/// Reads nothing but its arguments and the settings.
DocumentTotals documentTotals(const Context& ctx, const SalesFigures& document);

/// The VAT code of programming, which counts as a service abroad.
QString programmingVatCode(const Context& ctx, const QString& vatStatus);

/// The figures that a lines page adds up while lines are typed, and that an order stores as its total: plain line
/// amounts in cents, without the levies, the document's reduction, the currency's decimals or the charge-once rule of a
/// quantity 0 that the printed totals know.
namespace pageAmounts {

/// The quantity times the price per sales unit of the net price, rounded to `ms_prtdec` first.
Decimal lineAmount(const Context& ctx, const Decimal& quantity, const Decimal& price, const Decimal& discount,
                   const QString& unit);
/// The quantity times the average purchase price per sales unit.
Decimal lineCost(const Context& ctx, const Decimal& quantity, const Decimal& averageCost, const QString& unit);
/// Programming as a service: a line whose units come to 0 still counts one unit.
Decimal programming(const Decimal& units, const Decimal& tariff);

} // namespace pageAmounts

} // namespace orbelin
