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
        bool anyOrder = false;
        bool distinct = false;
        bool deletedRows = false;
        bool forUpdate = false;
        qint64 limit = -1;
        /// The queries whose records follow this one's (UNION ALL), and the order of the whole.
        std::vector<Query> branches;
        Order branchOrder;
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
    /// No order at all, not even the stored one: for a long read whose reader orders what it keeps, so that the engine
    /// need not sort every row first. Two runs may give the rows in another order.
    Query& inAnyOrder();
    Query& limit(qint64 rows);
    /// Inside a transaction: other writers of the main table's rows found wait until it ends.
    Query& forUpdate();
    /// Reads the main table's shadow table.
    Query& deletedRows();
    /// Adds the records of `branch` to this query's (UNION ALL). The branch selects as many columns as this query, each
    /// of the same type as this query's column at its place; the records take this query's columns. The whole is
    /// ordered by orderBranchesBy(); records that are equal there keep the order of their query, and each query's
    /// records its own order. The limit of this query counts for the whole; a branch has none of its own.
    Query& unionAll(Query branch);
    /// The order of this query and its branches, by some of this query's own selected columns.
    Query& orderBranchesBy(Order columns);

    const Parts& parts() const { return m_parts; }

private:
    Parts m_parts;
};

} // namespace orbelin::db
