#pragma once

#include "core/context.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <chrono>
#include <optional>

// The imports of the files that another dossier or another system leaves in the dossier's folder `Import`: articles
// from a table file, the delivery notes of the re-invoicing between dossiers, customers, sales invoices with their
// accounting lines, and the French re-invoicing. They write straight into the tables: no stock moves, no order
// history, no document totals. Each file is claimed, written in one transaction with its record among the files
// taken in, and only then copied to its history and removed; a file that is refused stays where it was.

namespace orbelin::exchange {

struct TextImportOptions {
    /// How long a delivery-note file must keep its size and time before it counts as written whole.
    std::chrono::milliseconds settle{1500};
};

/// What a run did, for the caller to show or log.
struct TextImportResult {
    /// Files whose content was written.
    int files = 0;
    /// What the user must know: refused files, skipped lines. Each names its file.
    QStringList notices;

    void add(const TextImportResult& other);
    bool ok() const { return notices.isEmpty(); }
};

/// `Import` in the dossier's folder.
QString importFolder(Context& ctx);

/// `appl.impartikels`: `artikels.dbf`.
TextImportResult importArticles(Context& ctx);
/// `appl.levbons`: every `vznotas_*.txt`, each a delivery note.
TextImportResult importDeliveryNotes(Context& ctx, const TextImportOptions& options = {});
/// `appl.import_klanten`: `klanten.txt`.
TextImportResult importCustomers(Context& ctx);
/// `appl.import_facturen`: `facturen.txt`.
TextImportResult importInvoiceBookings(Context& ctx);
/// `appl.import_facturen_france`: `facturen_france1.txt`, then `facturen_france2.txt`.
TextImportResult importFrenchInvoices(Context& ctx);
/// `appl.import`: the five above, in that order.
TextImportResult importAll(Context& ctx, const TextImportOptions& options = {});

// The readers of the files, for the imports and their tests.

/// The records of a file: lines that end in CR LF or a lone LF, or, for the delivery notes, records that end in the
/// bytes 04 05 and may hold line ends themselves. Blank records are left out, and so are the last two bytes or fewer
/// after the last record end (an end-of-file mark).
enum class RecordEnd { LineEnd, DeliveryNote };
QStringList importRecords(const QByteArray& content, RecordEnd end = RecordEnd::LineEnd);

/// The book year and period of a date: from the date's year + 1 down to its year - 2, the first book year that has
/// a period 1 and, among its first 24 periods, one around the date; the period is its place among them. Nothing
/// when no book year holds the date.
struct ImportPeriod {
    int year = 0;
    int period = 0;
};
std::optional<ImportPeriod> importPeriod(Context& ctx, QDate date);

} // namespace orbelin::exchange
