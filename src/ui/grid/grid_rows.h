#pragma once

#include "platform/db/cursor.h"
#include "platform/db/row_set.h"

namespace orbelin {

/// Which rows a grid shows, and in what order.
struct Arrangement {
    /// Gives the order and its own condition. Without it `order` holds, and without that the rows' own order.
    const db::Tag* tag = nullptr;
    db::Order order = {};
    db::Expr filter = {};
    /// The first steps of the lowest and the highest key shown; empty for all.
    db::Key from = {};
    db::Key to = {};

    const db::Order& keys() const { return tag ? tag->keys : order; }
};

/// The rows of a grid: a page of as many as fit, on which the current row always stands.
class GridRows {
public:
    virtual ~GridRows() = default;

    virtual const db::Table& table() const = 0;
    const Arrangement& arrangement() const { return m_arrangement; }
    /// The first row becomes current.
    void arrange(Arrangement arrangement);
    virtual void setPageSize(int rows) = 0;
    /// Takes in what has changed, and stays on the current row or near it.
    virtual void reload() = 0;

    struct Shown {
        const db::Row* row;
        qint64 identity; ///< the same for the same row, until `reload`
        bool isCurrent;
    };
    /// Valid until the next call of anything else.
    virtual std::vector<Shown> page() = 0;
    /// Null when there are no rows. Follow a change by `store`.
    virtual db::Row* current() = 0;
    virtual void store() {}

    /// Stops at the first or the last row.
    virtual void move(int rows) = 0;
    virtual void first() = 0;
    virtual void last() = 0;
    /// To the first row whose key is not below `key`, or else to the last row.
    virtual void seek(const db::Key& key) = 0;
    /// To the first row for which the condition holds; false, without moving, when there is none.
    virtual bool locate(const db::Expr& condition) = 0;

    /// For the scroll bar; `maximum` is 0 when all rows are on the page.
    struct Position {
        int value;
        int maximum;
    };
    virtual Position position() = 0;
    virtual void setPosition(int value) = 0;

protected:
    virtual void rearranged() = 0;

private:
    Arrangement m_arrangement;
};

/// The rows of a stored table. Only the page is ever read, by keyset, and nothing is counted.
class TableRows : public GridRows {
public:
    TableRows(db::Database& database, const db::Table& table) : m_cursor(database, table), m_rest(database, table) {}

    /// The rows for which the condition holds come first, then the others, each run in the arrangement's order; no
    /// condition shows them all in one run. It lasts through later arrangements. The first row becomes current.
    void putFirst(db::Expr condition);

    const db::Table& table() const override { return m_cursor.table(); }
    void setPageSize(int rows) override;
    void reload() override;
    std::vector<Shown> page() override;
    db::Row* current() override;
    void store() override;
    void move(int rows) override;
    void first() override;
    void last() override;
    void seek(const db::Key& key) override;
    bool locate(const db::Expr& condition) override;
    Position position() override;
    void setPosition(int value) override;

protected:
    void rearranged() override;

private:
    int size() const { return static_cast<int>(m_page.size()); }
    void readIfNeeded();
    void readFrom(const db::Row& top);
    void fillUpwards();
    bool makeCurrent(db::RowId id);
    void show(const db::Row& row);

    // The rows in the order shown, across both runs.
    bool hasRuns() const { return !m_first.isNone(); }
    bool inLaterRun(const db::Row& row) const { return hasRuns() && !m_first.holdsFor(row); }
    std::vector<db::Row> firstRows(int count) const;
    std::vector<db::Row> lastRows(int count) const;
    std::vector<db::Row> rowsAfter(const db::Row& row, int count) const;
    std::vector<db::Row> rowsBefore(const db::Row& row, int count) const;
    std::vector<db::Row> rowsFrom(const db::Row& row, int count) const;

    /// All the rows, or those of the first run.
    db::Cursor m_cursor;
    /// The rows of the later run.
    db::Cursor m_rest;
    db::Expr m_first;
    std::vector<db::Row> m_page;
    int m_pageSize = 20;
    int m_current = 0;
    bool m_read = false;
    bool m_atStart = false;
    bool m_atEnd = false;
};

/// Rows in memory. An arrangement changes only what is shown, never the rows themselves.
class IndexedRows : public GridRows {
public:
    /// Among all the rows, in their own order; -1 when none is shown.
    int index();

    void setPageSize(int rows) override { m_pageSize = rows; }
    void reload() override;
    std::vector<Shown> page() override;
    void move(int rows) override { setPosition(place() + rows); }
    void first() override { setPosition(0); }
    void last() override { setPosition(shownCount() - 1); }
    void seek(const db::Key& key) override;
    bool locate(const db::Expr& condition) override;
    Position position() override;
    void setPosition(int value) override;

protected:
    virtual int count() const = 0;
    virtual const db::Row& at(int index) const = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0;
    void rearranged() override;

private:
    void selectAndSort();
    int shownCount();
    int indexAt(int place) const { return m_shown ? m_shown->at(place) : place; }
    int place();

    /// The indexes in the order shown; nothing when that is all rows as they are.
    std::optional<std::vector<int>> m_shown;
    int m_countWhenSorted = 0;
    int m_top = 0;
    int m_pageSize = 20;
};

/// The rows of a row set, which must outlive the grid.
class MemoryRows : public IndexedRows {
public:
    explicit MemoryRows(db::RowSet& rows) : m_rows(rows) {}

    const db::Table& table() const override { return m_rows.table(); }
    db::Row* current() override;

protected:
    int count() const override { return m_rows.size(); }
    const db::Row& at(int index) const override { return m_rows[index]; }
    int currentIndex() const override { return m_current; }
    void setCurrentIndex(int index) override { m_current = index; }

private:
    db::RowSet& m_rows;
    int m_current = 0;
};

} // namespace orbelin
