#pragma once

#include "platform/db/database.h"

namespace orbelin::db {

/// Rows of one table in memory, whose fields round and cut as stored ones do. It serves as a work table and, when it
/// was read from the database, as a table buffer whose changes are stored together.
class RowSet {
public:
    explicit RowSet(const Table& table) : m_table(&table) {}
    RowSet(Database& database, const Query& query);

    const Table& table() const { return *m_table; }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    Row& operator[](int index) { return m_rows.at(index); }
    const Row& operator[](int index) const { return m_rows.at(index); }
    auto begin() { return m_rows.begin(); }
    auto end() { return m_rows.end(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    Row& append() { return append(Row(*m_table)); }
    Row& append(Row row) { return insert(size(), std::move(row)); }
    Row& insert(int index, Row row);
    /// A stored row is deleted from the database by the next store().
    void remove(int index);
    /// Empties the set and forgets its changes.
    void clear();
    /// Rows with equal keys keep their places.
    void sort(const Order& order);
    /// The first row for which the condition holds, or -1.
    int indexOf(const Expr& condition) const;

    bool isChanged() const;
    enum class OnConflict { Overwrite, Refuse };
    /// Deletes, updates and inserts in one transaction. With Refuse it gives false, and stores nothing, when another
    /// user changed a field that was changed here.
    [[nodiscard]] bool store(Database& database, OnConflict onConflict = OnConflict::Overwrite);

private:
    const Table* m_table;
    std::vector<Row> m_rows;
    std::vector<Row> m_removed;
};

} // namespace orbelin::db
