#pragma once

#include "finance/totals_rules.h"
#include "platform/values/decimal.h"

#include <array>
#include <optional>
#include <vector>

// All that the amounts of a sales document depend on, apart from the settings. What a kind of document lacks stays
// empty. Amounts are in the document's currency, discounts in percent.

namespace orbelin {

struct LineFigures {
    Decimal quantity; ///< on an order the quantity first ordered
    QString unit;
    Decimal price; ///< before the discount
    Decimal discount;
    QString vatCode;
    std::array<Decimal, 3> levies; ///< per unit
    Decimal programmingUnits;      ///< per unit
    Decimal programmingTariff;
    Decimal backOrder;          ///< of a delivery: a line that is wholly on back order costs nothing
    bool isProgramming = false; ///< the history keeps the programming of a line as a line of its own
};

struct HeaderFigures {
    QString vatStatus;    ///< decides the VAT code of levies and programming
    QString customerKind; ///< decides the VAT code of the postage
    bool fiscalRepresentation = false;
    Decimal fiscalRate; ///< of the VAT code "B"
    Decimal reduction;  ///< on every line price, after its own discount
    Decimal globalDiscount;
    Decimal cashDiscount;
    bool noProgramming = false;
    bool chargesTransport = false;
    Decimal storedPostage;
    Decimal orderTotal; ///< when filled, it decides the postage in place of the VAT base
};

/// The document's currency with the decimals that follow from it.
struct CurrencyFigures {
    QString abbreviation; ///< empty when the currency does not exist
    int priceDecimals = 2;
    int MntRND = 2;    ///< of line totals, discounts and VAT
    int MntRndTot = 2; ///< with which the document's total is shown
};

/// The postage of a price category.
struct PostageTariff {
    Decimal threshold;
    Decimal below;
    Decimal fromThreshold;
};

/// The fixed numbers of units for one euro, both above 0.
struct SecondCurrency {
    Decimal documentPerEuro;
    Decimal secondPerEuro;
    QString abbreviation; ///< of the second currency
};

struct SalesFigures {
    TotalsRules rules;
    HeaderFigures header;
    CurrencyFigures currency;
    std::vector<LineFigures> lines;
    std::optional<PostageTariff> postageTariff;   ///< nothing for a customer without a valid price category
    std::optional<SecondCurrency> secondCurrency; ///< nothing unless the document is laid out in two currencies
};

} // namespace orbelin
