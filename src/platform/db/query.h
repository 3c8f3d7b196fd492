#pragma once

#include "platform/db/table.h"

namespace orbelin::db {

/// A read, described: `Query(f_dlpx::table).where(f_dlpx::dl_nrl == number).orderBy(f_dlpx::tag::code)`.
/// Unless it groups, the row id is its last order key, so without an order it gives the stored order.
class Query {
public:
    struct Join {
        const Table* table;
        Expr on;
        bool optional;
    };
    struct Parts {
        const Table* table;
        std::vector<Join> joins;
        std::vector<Expr> columns;
        Expr where;
        std::vector<Expr> groups;
        Expr having;
        Order order;
        bool orderIsTotal = false;
        bool distinct = false;
        bool deletedRows = false;
        bool forUpdate = false;
        qint64 limit = -1;
    };

    explicit Query(const Table& table);
    /// The rows of a tag in its order; with a key, those whose key is, or has as first steps, `key`.
    explicit Query(const Tag& tag, const Key& key = {});

    /// Adds a condition to those already there.
    Query& where(const Expr& condition);
    Query& join(const Table& table, Expr on);
    /// Where no row of `table` fits, its fields are empty.
    Query& leftJoin(const Table& table, Expr on);
    /// Without it, a record holds every field of every table.
    Query& select(std::vector<Expr> columns);
    Query& groupBy(std::vector<Expr> groups);
    Query& having(Expr condition);
    Query& distinct();
    /// Replaces the order.
    Query& orderBy(Order order);
    /// Replaces the order, and adds the tag's condition.
    Query& orderBy(const Tag& tag);
    /// An order in which no two rows are equal, so that nothing is added to it.
    Query& orderTotallyBy(Order order);
    Query& limit(qint64 rows);
    /// Inside a transaction: other writers of the main table's rows found wait until it ends.
    Query& forUpdate();
    /// Reads the main table's shadow table.
    Query& deletedRows();

    const Parts& parts() const { return m_parts; }

private:
    Parts m_parts;
};

} // namespace orbelin::db
