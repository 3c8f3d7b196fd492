#pragma once

#include "core/context.h"
#include "finance/sales_figures.h"
#include "platform/values/amount.h"

namespace orbelin {

struct VatAmounts {
    Decimal goods; ///< less the global discount; a row that only the postage opened holds the postage
    Decimal base;  ///< less the cash discount under `ms_btwber`, plus the postage
    Decimal vat;
    Decimal cashDiscount;
};

/// The totals of a summary, in its currency.
struct VatTotals {
    Amount goods;
    Amount base;
    Amount vat;
    Amount cashDiscount;
};

/// The amounts of one VAT code, in the summary's currency.
struct VatRow : VatAmounts {
    QString code;
    QString rateText; ///< "21.00 %", or the label of a letter code
    Decimal rate;
    Decimal postage;
};

/// A document's amounts by VAT code. Under fiscal representation several rows can have the code "B".
struct VatSummary {
    std::vector<VatRow> rows; ///< any number, in the order in which their codes first occur
    VatTotals total;
    Amount TotKort; ///< the global discount
    /// The base and the VAT, with the cash discount that was taken off the base: that is earned only by paying early.
    /// It is what gets booked, so never show it with fewer decimals than it has.
    Amount toPay;
};

/// The global discount on an amount.
Decimal globalDiscountOn(const HeaderFigures& header, const Decimal& amount, int decimals);
/// The cash discount on what is left of it. Code "B" and fiscal representation have none.
Decimal cashDiscountOn(const HeaderFigures& header, const QString& code, const Decimal& amount, int decimals);

/// Fills a VatSummary: add the amounts, close it, then add the postage.
class VatSummaryBuilder {
public:
    /// Amounts in `currency`, rounded to `decimals`.
    VatSummaryBuilder(const Context& ctx, const SalesFigures& document, int decimals, const QString& currency);

    /// Adds an amount under a VAT code. A `fiscal` amount whose code has no row opens a "B" row.
    void btw_verwerking(const Decimal& amount, const QString& code, bool fiscal);
    /// Works out the discounts, the VAT and the totals.
    void close();
    /// Postage gets neither discount.
    void addPostage(const Decimal& postage, const QString& code);

    const VatSummary& summary() const { return m_summary; }

private:
    VatRow* rowOf(const QString& code);
    VatRow& openRow(const QString& code, const QString& rateText);
    bool opensRow(const Decimal& amount, const QString& code) const;
    bool pricesIncludeVat() const;
    void closeRow(VatRow& row);
    Decimal vatOnBase(const VatRow& row) const;
    void addUp();

    const GlobalSettings& m_ms;
    const SalesFigures& m_document;
    int m_decimals;
    QString m_currency;
    VatSummary m_summary;
};

} // namespace orbelin
