#pragma once

#include "ui/grid/grid_rows.h"

// The rows of the archive search's keyword list.

namespace orbelin::office {

/// The logged documents that the keyword search found: read from the log a page at a time, or, where a text term left
/// more documents than a statement can name, kept in memory.
class ArchiveKeywordRows : public GridRows {
public:
    ArchiveKeywordRows(db::Database& database, const db::Table& table);

    /// The log's rows, as the grid's filter and order choose them.
    void readLog();
    /// These rows in their order, in place of the log's.
    void keep(db::RowSet rows);

    const db::Table& table() const override { return m_log.table(); }
    void setPageSize(int rows) override;
    void reload() override { active().reload(); }
    std::vector<Shown> page() override { return active().page(); }
    db::Row* current() override { return active().current(); }
    void move(int rows) override { active().move(rows); }
    void first() override { active().first(); }
    void last() override { active().last(); }
    void seek(const db::Key& key) override { active().seek(key); }
    bool locate(const db::Expr& condition) override { return active().locate(condition); }
    Position position() override { return active().position(); }
    void setPosition(int value) override { active().setPosition(value); }

protected:
    void rearranged() override { active().arrange(arrangement()); }

private:
    GridRows& active() { return m_inMemory ? static_cast<GridRows&>(m_memory) : m_log; }

    TableRows m_log;
    db::RowSet m_kept;
    MemoryRows m_memory{m_kept};
    bool m_inMemory = false;
};

} // namespace orbelin::office
