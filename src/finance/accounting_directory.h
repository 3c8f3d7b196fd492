#pragma once

#include "core/context.h"
#include "finance/accounting_periods.h"
#include "finance/sales_booking.h"
#include "platform/db/row.h"
#include "platform/files/table_file.h"

#include <QSet>

// The bookings handed to a separate accounting data set. When `MS_DirBH` names its folder, the transfer appends the
// booking lines of each document to the table file `hiWinPx` there, and after the run every customer, supplier and
// general account to `klWinPx`, `lvWinPx` and `rkWinPx`, for the accounting program of that data set to take over
// and empty. Each append is whole or nothing, and a document's booking is never appended twice. See docs/totals.md.

namespace orbelin {

/// One document as the transfer has read and checked it.
struct DirectoryDocument {
    const db::Row& header; ///< the open invoice or credit note
    const SalesFigures& figures;
    /// As for the dossier's own accounting; here the amounts are converted at the document's own rate `hf_omr`.
    BookingFacts facts;
    BookPeriod period;
    QString journal;
    qint64 bookingNumber = 0;
    QDate dueDate;
};

class AccountingDirectory {
public:
    /// The four tables in the folder of `MS_DirBH`. Nothing, after a message that names what is missing.
    static std::optional<AccountingDirectory> open(Context& ctx);

    /// Appends the document's booking lines, all or none; nothing when `hiWinPx` holds its booking already (a run that
    /// was cut off after the append). A document that cannot be booked, also for a value too wide for its field, gives
    /// the message why, and nothing is appended. Throws FileError when the table cannot be written.
    std::optional<QString> post(Context& ctx, const DirectoryDocument& document);

    /// Appends every customer, supplier and general account, each table whole or not at all, but for a row with a
    /// value too wide for its field: that row is left out, after a message that names it and the field. Throws
    /// FileError when a table cannot be written.
    void exportMasterData(Context& ctx);

private:
    AccountingDirectory(TableFile bookings, TableFile customers, TableFile suppliers, TableFile accounts);

    /// Takes in the bookings of the lines that others appended since the last look.
    void readBookings();

    TableFile m_bookings;
    TableFile m_customers;
    TableFile m_suppliers;
    TableFile m_accounts;
    QSet<QString> m_booked; ///< book year, journal and booking number of each booking in `hiWinPx`
    qint64 m_read = 0;      ///< the lines of `hiWinPx` looked at
};

} // namespace orbelin
