#pragma once

#include "platform/db/database.h"
#include "platform/db/row_set.h"

#include <QStringList>

namespace orbelin::db {

/// Brings a database in line with its catalogue and keeps it sound. The caller has the database for itself.
class Maintenance {
public:
    explicit Maintenance(Database& database) : m_database(database) {}

    /// Whether the table is missing, or its fields or indexes differ from the catalogue.
    bool needsUpdate(const Table& table);
    std::vector<const Table*> outdatedTables();
    /// Makes, adds and widens in one transaction (the caller's, if any). Fields and tables that the catalogue does not
    /// know are kept. A change that would cut a value is refused as Error (WouldLoseData).
    void update(const Table& table);
    void update();

    /// The faults that the engine finds in the table and its indexes; none when it is sound.
    QStringList check(const Table& table);
    /// Rebuilds the table's indexes.
    void repair(const Table& table);
    void repair();
    /// What went wrong in the last update, check or repair, for the user; empty when it went well.
    const QString& lastMessage() const { return m_lastMessage; }
    /// Empties the table's shadow table.
    void forgetDeletedRows(const Table& table);
    /// Empties every shadow table and gives free space back.
    void pack();
    /// Runs `work`, which adds very many rows to these tables, in one transaction and builds their indexes only at its
    /// end. That is several times quicker than keeping them up row by row, but `work` should not search the tables.
    void bulkLoad(const std::vector<const Table*>& tables, const std::function<void()>& work);
    /// Lets the engine's planner look at the data again, after a bulk load.
    void analyse();

    /// A named text that is kept with the structure, such as its version, and commits with the caller's transaction.
    QString note(const QString& name);
    void setNote(const QString& name, const QString& text);

    /// Copies every row, deleted ones and notes too, into an empty database of the same catalogue in one transaction,
    /// keeping ids; then compares both table by table and throws Error (Corrupt) on a difference.
    void copyTo(Database& target, const std::function<void(const Table&)>& onTable = {});

    /// Which rows of a table a partial copy takes.
    struct CopyChoice {
        bool copies = true; ///< false: the table stays empty
        Expr where = {};    ///< none: every row
    };
    struct PartialCopy {
        std::function<CopyChoice(const Table&)> choose;
        /// Changes a row on its way, when given.
        std::function<void(Row&)> adjust = {};
        std::function<void(const Table&)> onTable = {};
    };
    /// Copies into an empty database of the same catalogue the rows that `choose` takes, with their ids, and the
    /// notes; deleted rows stay behind. It reads one snapshot of this database, which holds none of its users back.
    void copySelectionTo(Database& target, const PartialCopy& copy);

private:
    template <class Work>
    auto reporting(Work&& work);

    Database& m_database;
    QString m_lastMessage;
};

} // namespace orbelin::db
