#pragma once

namespace orbelin {

/// The points on which the kinds of sales document add up differently. The defaults are those of the invoice.
struct TotalsRules {
    /// When an amount opens a row of the VAT summary for a code that has none. "B" rows always open.
    enum class OpensRow { WithAmount, WithCodeOrAmount, Always };
    enum class Postage {
        None,
        Stored,         ///< what the header holds
        Tariff,         ///< worked out on every print, from the customer's price category
        StoredOrTariff, ///< worked out until a print has stored it
    };
    enum class PostageVat { ByCustomerKind, DefaultCode, VatStatus };

    bool zeroCountsAsOne = true; ///< a quantity of 0 is charged once
    int mostPriceDecimals = 4;
    bool leviesWithoutQuantity = false; ///< a line of quantity 0 carries its levies too
    bool leviesInCents = true;          ///< whatever the decimals of the other amounts
    bool vatSummary = true;             ///< and with it the global and the cash discount
    bool discountsEmpties = true;       ///< the global discount comes off the row of code "L" (empties) too
    OpensRow opensRow = OpensRow::WithAmount;
    bool pricesMayIncludeVat = false; ///< `ms_fakinc` is heeded
    Postage postage = Postage::StoredOrTariff;
    PostageVat postageVat = PostageVat::ByCustomerKind;
    bool postageNeedsLines = false;
    bool secondCurrency = true; ///< `ms_fk2munt` is heeded
};

namespace totalsRules {

using enum TotalsRules::OpensRow;
using enum TotalsRules::Postage;
using enum TotalsRules::PostageVat;

/// Invoices and credit notes.
inline constexpr TotalsRules invoice;
/// The invoice as it was printed: that print has fixed the postage. Prices that include VAT have it taken out.
inline constexpr TotalsRules booking{.pricesMayIncludeVat = true, .postage = Stored, .secondCurrency = false};
/// The same invoice from the history. It leaves the empties whole.
inline constexpr TotalsRules reprint{.discountsEmpties = false, .pricesMayIncludeVat = true, .postage = Stored};

inline constexpr TotalsRules order{
    .leviesWithoutQuantity = true,
    .opensRow = Always,
    .postage = Tariff,
    .postageVat = DefaultCode,
    .postageNeedsLines = true,
    .secondCurrency = false,
};
inline constexpr TotalsRules deliveryNote{
    .opensRow = WithCodeOrAmount,
    .postage = Tariff,
    .postageVat = VatStatus,
    .secondCurrency = false,
};
inline constexpr TotalsRules returnSlip{
    .mostPriceDecimals = 3,
    .leviesWithoutQuantity = true,
    .opensRow = WithCodeOrAmount,
    .postage = None,
    .secondCurrency = false,
};
inline constexpr TotalsRules quote{
    .zeroCountsAsOne = false,
    .leviesInCents = false,
    .vatSummary = false,
    .postage = None,
    .secondCurrency = false,
};

} // namespace totalsRules
} // namespace orbelin
