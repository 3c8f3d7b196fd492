#pragma once

#include "finance/document_totals.h"

// How a printed invoice or credit note is booked: the amounts of its print, spread over the accounts. It reads
// nothing but its arguments and the settings, so the booking can be checked against the print. See docs/totals.md.

namespace orbelin {

/// What the booking needs besides the document's amounts.
struct BookingFacts {
    bool creditNote = false;
    /// Document units for one unit of the accounting currency; 1 when the document is in that currency.
    Decimal divisor = 1;
    /// A rate in francs per unit, as in a dossier kept in francs, multiplies.
    RateRule rule = RateRule::Divides;
    bool inAccountingCurrency = true;
    Decimal exchangeCoefficient; ///< `hf_omr`, for the per-kilogram levy in the document's currency
    /// The sales account of each document line, in the order of SalesFigures::lines.
    std::vector<QString> lineAccounts;
    QString foreignVatAccount; ///< of the customer's country, for the VAT of code "B"
    Decimal kilograms;         ///< weight that carries the per-kilogram levy, when that is on
};

/// One general-account line. Amounts are as booked: positive is debit.
struct BookingLine {
    enum class Role { Vat, Revenue, CashDiscount, KilogramLevy };

    Role role = Role::Revenue;
    QString documentCode; ///< the document's own VAT code, of VAT and revenue lines
    int number = 0;
    QString account;
    QString vatCode; ///< the accounting's code
    Decimal amount;  ///< in the accounting currency
    bool dueDate = false;
    bool inFrancs = false; ///< the per-kilogram levy, kept in the old currency
};

struct SalesBooking {
    std::vector<BookingLine> lines;
    /// The customer's line, positive for an invoice: the amount to pay in the accounting currency, with the levy.
    Decimal total;
    Decimal documentTotal; ///< the same in the document's currency
    Decimal revenue;       ///< booked on revenue accounts, unsigned
    Decimal vat;           ///< all but that of code "B", unsigned
};

/// The booking lines of a document. Together with the customer's line they sum to 0.
SalesBooking salesBooking(const Context& ctx, const SalesFigures& document, const DocumentTotals& totals,
                          const BookingFacts& facts);

} // namespace orbelin
