#pragma once

#include "platform/db/database.h"

namespace orbelin::db {

/// Walks a table in an order, by keyset: each move is one indexed statement that sees the table as it is then, and
/// nothing is loaded or counted. It is a cheap value; changing order, range or filter leaves it on its row.
class Cursor {
public:
    /// In stored order.
    Cursor(Database& database, const Table& table);
    Cursor(Database& database, const Tag& tag);

    Database& database() const { return *m_database; }
    const Table& table() const { return *m_table; }
    /// The tag in force, or null.
    const Tag* tag() const { return m_tag; }
    const Order& order() const { return m_order; }
    const Expr& filter() const { return m_filter; }

    /// These two lift the range. An order without an index behind it costs a scan for each move.
    void setOrder(const Tag& tag, bool reversed = false);
    void setOrder(Order order, bool reversed = false);
    void setFilter(Expr filter) { m_filter = std::move(filter); }
    /// Only the rows whose key has `key` as its first steps; an empty key lifts the range.
    void setRange(const Key& key) { setRange(key, key); }
    /// Only the rows from key `from` up to and including `to`, as the order runs when it is not reversed.
    void setRange(Key from, Key to);
    const Key& rangeFrom() const { return m_from; }
    const Key& rangeTo() const { return m_to; }

    bool onRow() const { return m_row.has_value(); }
    /// The row as it was read by the last move; throws std::bad_optional_access when there is none.
    const Row& row() const { return m_row.value(); }
    const std::optional<Row>& current() const { return m_row; }
    Key keyOf(const Row& row) const;

    /// Without rows these give false and leave the cursor on no row.
    bool first();
    bool last();
    /// At the end these give false and stay. From no row, next() gives false and previous() goes to the last row.
    bool next();
    bool previous();
    bool hasNext() const;
    bool hasPrevious() const;

    enum class Match {
        Exact,
        Prefix, ///< the key's last step, a text, need only be the beginning
    };
    /// Goes to the first row with that key. When there is none: false, and the cursor stands on the row with the next
    /// higher key, or on no row. A reversed order seeks as the plain one does.
    bool seek(const Key& key, Match match = Match::Exact);
    /// Goes to that row, even outside range and filter; false, without moving, when it is gone.
    bool goTo(RowId id);
    /// Stands on a row that the caller has read (or on none), without a statement.
    void standOn(std::optional<Row> row) { m_row = std::move(row); }
    /// Reads the row again; false when it is gone, and then next() and previous() go on from where it was.
    bool refresh();

    // Pages for grids. They do not move the cursor, and give the rows in the cursor's order.

    std::vector<Row> firstRows(int count) const;
    std::vector<Row> lastRows(int count) const;
    std::vector<Row> rowsAfter(const Row& row, int count) const;
    std::vector<Row> rowsBefore(const Row& row, int count) const;
    /// Starts at the row itself when that is still there.
    std::vector<Row> rowsFrom(const Row& row, int count) const;
    /// Everything that the cursor shows, in its order.
    Query query() const;

private:
    Order totalOrder(bool backward) const;
    Expr visibleRows() const;
    size_t fixedSteps() const;
    std::vector<Row> readFrom(const Key& anchor, bool inclusive, bool backward, int count) const;
    Key positionOf(const Row& row) const;
    bool moveToFirstOf(std::vector<Row> rows);

    Database* m_database;
    const Table* m_table;
    const Tag* m_tag = nullptr;
    Order m_order;
    bool m_reversed = false;
    Key m_from;
    Key m_to;
    Expr m_filter;
    std::optional<Row> m_row;
};

} // namespace orbelin::db
