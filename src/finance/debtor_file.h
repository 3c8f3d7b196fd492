#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <array>

// The monthly debtor file `LEV_1.TXT` for the credit-information body of the trade: per customer with a VAT number
// who owes more than 50,000 francs, his unsettled lines of the book year in four age columns.

namespace orbelin {

inline constexpr char debtorFileName[] = "LEV_1.TXT";

struct DebtorRecord {
    QString prefix;                 ///< `kl_eeg`
    QString vatNumber;              ///< `kl_nbtw`
    std::array<Decimal, 4> columns; ///< up to 30 days overdue (and payments), 31-60, 61-90, more
};

struct DebtorFile {
    std::vector<DebtorRecord> customers; ///< those who qualify, in customer-number order
    std::array<Decimal, 4> totals;       ///< signed sums of their columns
    QString currency;                    ///< the accounting currency's abbreviation
};

/// The customers that qualify, aged from the clock's today. Nothing, after a message, when the accounting currency is
/// missing from the currency table.
std::optional<DebtorFile> debtorFile(Context& ctx);

/// The records, each ended by CR LF: begin (32 characters), details (68), closing (80). `made` is the day of creation.
QString debtorFileText(const Context& ctx, const DebtorFile& file, QDate made);

/// The file in that folder, as typed or chosen ("C:\data", "/srv/infodeb/"). An existing file is replaced only by a
/// complete new one. False after telling the user why nothing was written.
bool writeDebtorFile(Context& ctx, const QString& folder);

} // namespace orbelin
