#pragma once

#include "platform/db/cursor.h"
#include "platform/db/row_set.h"

#include <map>

namespace orbelin {

/// A table that is open under an alias, with an order, a filter and a current row.
class WorkArea {
public:
    WorkArea(QString alias, const db::Table& table);
    virtual ~WorkArea() = default;

    /// In small letters.
    const QString& alias() const { return m_alias; }
    const db::Table& table() const { return m_blank.table(); }

    /// Past the last row this is a row of empty values.
    const db::Row& row() const;
    bool eof() const { return current() == nullptr; }
    /// 0 past the last row.
    virtual db::RowId recordNumber() const = 0;
    /// Whether there is such a record, deleted or not.
    virtual bool hasRecord(db::RowId number) const = 0;

    // Each move tells whether it ended on a row.
    virtual bool goTop() = 0;
    /// From the last row it goes past the end.
    virtual bool skip() = 0;
    virtual void goPastEnd() = 0;
    /// Whatever the filter. It stays where it is when that record is gone.
    virtual bool goTo(db::RowId number) = 0;

    /// Null in stored order.
    virtual const db::Tag* tag() const { return nullptr; }
    /// Only stored tables have orders; the empty name is the stored order.
    virtual void setOrder(const QString& tag);

    const QString& filter() const { return m_filter; }
    /// An expression over the table's fields, or "". Throws expr::Error.
    void setFilter(const QString& filter);

    /// Whether no row passes the filter.
    virtual bool isEmpty() const = 0;
    /// The rows that pass it, in the area's order.
    virtual db::RowSet rows() const = 0;

protected:
    virtual const db::Row* current() const = 0;
    virtual void applyFilter(const QString& filter) = 0;

private:
    QString m_alias;
    db::Row m_blank;
    QString m_filter;
};

/// An area on a table of the database.
class TableArea : public WorkArea {
public:
    TableArea(db::Database& database, const db::Table& table);

    db::RowId recordNumber() const override { return row().id(); }
    bool hasRecord(db::RowId number) const override;
    bool goTop() override { return m_cursor.first(); }
    bool skip() override;
    void goPastEnd() override { m_cursor.standOn(std::nullopt); }
    bool goTo(db::RowId number) override { return m_cursor.goTo(number); }
    const db::Tag* tag() const override { return m_cursor.tag(); }
    void setOrder(const QString& tag) override;
    bool isEmpty() const override { return m_cursor.firstRows(1).empty(); }
    db::RowSet rows() const override;

    /// For ranges, and for moving backwards.
    db::Cursor& cursor() { return m_cursor; }

    /// While buffering is on, write() keeps rows back until commit().
    void setBuffering(bool on) { m_buffering = on; }
    /// Stores the changed fields of a stored row of this table, or keeps them back.
    void write(db::Row row);
    /// The row with the changes that are kept back for it, if any.
    const db::Row& withPendingChanges(const db::Row& stored) const;
    /// Stores what was kept back. A row that is gone, is being edited or, with Refuse, was changed by another user
    /// stays pending, and the result is false.
    [[nodiscard]] bool commit(db::RowSet::OnConflict onConflict);
    /// Drops what was kept back.
    void revert() { m_pending.clear(); }

private:
    const db::Row* current() const override;
    void applyFilter(const QString& filter) override;
    bool store(db::Row& row, db::RowSet::OnConflict onConflict);
    void showIfCurrent(const db::Row& row);

    db::Cursor m_cursor;
    bool m_buffering = false;
    std::map<db::RowId, db::Row> m_pending;
};

/// An area on rows in memory; their places are their record numbers.
class MemoryArea : public WorkArea {
public:
    MemoryArea(const QString& alias, db::RowSet rows);

    db::RowId recordNumber() const override { return eof() ? 0 : m_index + 1; }
    bool hasRecord(db::RowId number) const override { return number >= 1 && number <= m_rows.size(); }
    bool goTop() override { return goToFirstFrom(0); }
    bool skip() override { return goToFirstFrom(m_index + 1); }
    void goPastEnd() override { m_index = m_rows.size(); }
    bool goTo(db::RowId number) override;
    bool isEmpty() const override { return m_rows.indexOf(m_condition) < 0; }
    db::RowSet rows() const override;

    /// Whatever the filter.
    int size() const { return m_rows.size(); }

private:
    const db::Row* current() const override { return m_index < m_rows.size() ? &m_rows[m_index] : nullptr; }
    void applyFilter(const QString& filter) override;
    bool goToFirstFrom(int index);

    db::RowSet m_rows;
    db::Expr m_condition;
    int m_index = 0;
};

/// The record of a look-up that found nothing: every value is empty, also those that a new row starts with.
db::Row blankRow(const db::Table& table);

} // namespace orbelin
