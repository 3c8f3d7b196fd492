#pragma once

#include "exchange/price_file_import.h"
#include "platform/db/row.h"

#include <QSet>

#include <optional>
#include <vector>

class QFile;
class QTemporaryFile;

namespace orbelin::exchange {

struct MapRow;

/// The rows of the map that write into one table, with their fields.
struct TableMap {
    struct Entry {
        const MapRow* row;
        const db::AnyField* field;
    };
    std::vector<Entry> entries;

    explicit TableMap(const db::Table& table);
};

/// One run of a supplier's price file over the articles of a group: refused before anything changes when the
/// profile cannot place its lines, then read in batches of one transaction each, a line at a time.
class PriceFileRun {
public:
    PriceFileRun(Context& ctx, const PriceFileProfile& profile, const PriceFileOptions& options);

    PriceFileResult run(const PriceFileHooks& hooks);

    /// What the lines of one batch did.
    struct BatchCounts {
        qint64 read = 0;
        qint64 added = 0;
        qint64 updated = 0;
        QSet<QString> met;             ///< codes of the profile's group
        bool referenceMissing = false; ///< a line without reference ended the file
    };
    /// Takes what every line needs: the group's price method and the supplier's name.
    void begin();
    /// One line of the file, inside the caller's transaction: its article updated, or added, with the supplier's
    /// row. Throws std::runtime_error for a value that a field cannot take.
    void processLine(const QString& line, BatchCounts& counts);

private:
    /// Why the profile cannot be run; empty when it can.
    QString refusal() const;
    /// The file to read, opened (a table file as text in `copied`); null after telling why not.
    QIODevice* openSource(QFile& plain, QTemporaryFile& copied);
    /// Reads the lines in batches of one transaction each, a line at a time through processLine(). False when the
    /// run stopped before the file's end: by the user, a failure, or a line without reference that has more after
    /// it.
    bool readLines(QIODevice& source, const PriceFileHooks& hooks, PriceFileCounts& counts);
    /// One batch in its transaction; nothing after telling the failure that undid it.
    std::optional<BatchCounts> writeBatch(const std::vector<QString>& batch, qint64 firstLine);

    void fill(db::Row& row, const TableMap& map, const QString& line, bool onlyOverwriting) const;
    QString reference(const QString& line) const;
    /// The group that the line's selector gives, empty to skip the line; the profile's group without selection.
    QString lookupGroup(const QString& line) const;
    void addArticle(const QString& lookup, const QString& reference, const QString& line, db::Row& article);
    void applyCopper(db::Row& article);
    void writeSupplierRow(const db::Row& article, const QString& line);
    bool anyReferenceLeft(PriceFileLines& lines) const;
    qint64 discontinueUnmet();

    Context& ctx;
    const PriceFileProfile& profile;
    const PriceFileOptions& options;
    const bool separated;
    const QString group;
    const QString supplier;
    const Decimal perQuantity;
    const bool perHundred;
    const TableMap articleMap;
    const TableMap supplierMap;
    QString supplierName;
    Decimal groupMethod;
    QSet<QString> met; ///< codes of the profile's group that the file holds
    qint64 lineNumber = 0;
};

} // namespace orbelin::exchange
