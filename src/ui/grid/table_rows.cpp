/*
 * Shows a database table through a window of about one page, m_page, without counting the rows.
 * Cursors read rows around those already held, and m_atStart and m_atEnd tell whether the window
 * is known to touch an end of the list. After putFirst() the list has two runs, m_cursor's and
 * then m_rest's, which the reading methods join so that the rest of the code sees one list. A new
 * arrangement just drops the page, and the next access reads it.
 */
#include "ui/grid/grid_rows.h"

namespace orbelin {
namespace {

/// A table is not counted, so the scroll bar knows only its start, its end, and somewhere between.
constexpr int scrollRange = 100;
// With a range of 100, values up to 5 go to the start and values from 95 to the end.
constexpr int nearAnEnd = 5;

} // namespace

void GridRows::arrange(Arrangement arrangement)
{
    m_arrangement = std::move(arrangement);
    rearranged();
}

void TableRows::putFirst(db::Expr condition)
{
    m_first = std::move(condition);
    rearranged();
}

void TableRows::rearranged()
{
    const Arrangement& wanted = arrangement();
    // Both cursors get the same order and range, and differ only in their filter below. Each run
    // is thus sorted in itself, with the second following the first.
    for (db::Cursor* cursor : {&m_cursor, &m_rest}) {
        if (wanted.tag)
            cursor->setOrder(*wanted.tag);
        else
            cursor->setOrder(wanted.order);
        cursor->setRange(wanted.from, wanted.to);
    }
    m_cursor.setFilter(hasRuns() ? wanted.filter && m_first : wanted.filter);
    if (hasRuns())
        m_rest.setFilter(wanted.filter && !m_first);
    m_page.clear();
    m_read = false;
}

std::vector<db::Row> TableRows::firstRows(int count) const
{
    std::vector<db::Row> rows = m_cursor.firstRows(count);
    // What the first run lacks comes from the start of the second: for 10 rows, 4 from the first
    // leave 6 to ask of m_rest.
    if (hasRuns() && std::ssize(rows) < count)
        std::ranges::move(m_rest.firstRows(count - static_cast<int>(rows.size())), std::back_inserter(rows));
    return rows;
}

std::vector<db::Row> TableRows::lastRows(int count) const
{
    if (!hasRuns())
        return m_cursor.lastRows(count);
    // The end of the list lies in the second run, so that is read first; rows missing there come
    // from the end of the first run and go above.
    std::vector<db::Row> rows = m_rest.lastRows(count);
    if (std::ssize(rows) < count) {
        std::vector<db::Row> above = m_cursor.lastRows(count - static_cast<int>(rows.size()));
        rows.insert(rows.begin(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
    }
    return rows;
}

std::vector<db::Row> TableRows::rowsAfter(const db::Row& row, int count) const
{
    if (inLaterRun(row))
        return m_rest.rowsAfter(row, count);
    std::vector<db::Row> rows = m_cursor.rowsAfter(row, count);
    if (hasRuns() && std::ssize(rows) < count)
        std::ranges::move(m_rest.firstRows(count - static_cast<int>(rows.size())), std::back_inserter(rows));
    return rows;
}

std::vector<db::Row> TableRows::rowsBefore(const db::Row& row, int count) const
{
    if (!inLaterRun(row))
        return m_cursor.rowsBefore(row, count);
    std::vector<db::Row> rows = m_rest.rowsBefore(row, count);
    if (std::ssize(rows) < count) {
        std::vector<db::Row> above = m_cursor.lastRows(count - static_cast<int>(rows.size()));
        rows.insert(rows.begin(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
    }
    return rows;
}

std::vector<db::Row> TableRows::rowsFrom(const db::Row& row, int count) const
{
    if (inLaterRun(row))
        return m_rest.rowsFrom(row, count);
    // Unlike rowsAfter(), this can give back the row itself, which show() counts on to make it
    // current.
    std::vector<db::Row> rows = m_cursor.rowsFrom(row, count);
    if (hasRuns() && std::ssize(rows) < count)
        std::ranges::move(m_rest.firstRows(count - static_cast<int>(rows.size())), std::back_inserter(rows));
    return rows;
}

void TableRows::readIfNeeded()
{
    if (!m_read)
        first();
}

void TableRows::first()
{
    m_page = firstRows(m_pageSize);
    m_current = 0;
    m_read = true;
    m_atStart = true;
    // A short page proves the end. A page that is exactly full leaves this false even when nothing
    // follows; move() finds that out when it gets fewer rows than it wants.
    m_atEnd = size() < m_pageSize;
}

void TableRows::last()
{
    m_page = lastRows(m_pageSize);
    m_current = std::max(size() - 1, 0);
    m_read = true;
    m_atStart = size() < m_pageSize;
    m_atEnd = true;
}

void TableRows::readFrom(const db::Row& top)
{
    // The caller must have set m_atStart, which decides below whether a short page is filled from
    // above. It must also set m_current again afterwards, since rows put in above shift the
    // places.
    m_page = rowsFrom(top, m_pageSize);
    m_read = true;
    m_atEnd = size() < m_pageSize;
    if (m_page.empty())
        last();
    else if (m_atEnd && !m_atStart)
        fillUpwards();
}

void TableRows::fillUpwards()
{
    // Needs at least one row on the page. If 4 of 10 rows were read, up to 6 are put above them,
    // and fewer than 6 mean that the start is reached.
    std::vector<db::Row> above = rowsBefore(m_page.front(), m_pageSize - size());
    m_page.insert(m_page.begin(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
    m_atStart = size() < m_pageSize;
}

bool TableRows::makeCurrent(db::RowId id)
{
    const auto found = std::ranges::find(m_page, id, &db::Row::id);
    if (found != m_page.end())
        m_current = static_cast<int>(found - m_page.begin());
    return found != m_page.end();
}

void TableRows::show(const db::Row& row)
{
    // A row already on the page becomes current without reading, so the page does not jump.
    if (makeCurrent(row.id()))
        return;
    m_atStart = false;
    m_current = 0;
    readFrom(row);
    makeCurrent(row.id());
}

void TableRows::setPageSize(int rows)
{
    const int before = std::exchange(m_pageSize, rows);
    if (rows > before) {
        reload();
    } else if (size() > rows) {
        // Rows go from the top only as far as the current row needs. Shrinking from 10 to 4 with
        // place 7 current drops 4 above and keeps places 4 to 7; the current place becomes 3.
        const int above = std::max(m_current - rows + 1, 0);
        m_atStart = m_atStart && above == 0;
        m_atEnd = m_atEnd && above + rows == size();
        m_page.erase(m_page.begin(), m_page.begin() + above);
        m_page.erase(m_page.begin() + rows, m_page.end());
        m_current -= above;
    }
}

void TableRows::reload()
{
    if (m_page.empty()) {
        m_read = false;
        return;
    }
    // Copies, because reading replaces m_page. They are reverted so that unsaved edits do not
    // steer where reading starts.
    db::Row standing = m_page[m_current];
    db::Row top = m_page.front();
    standing.revert();
    top.revert();
    const int place = m_current;
    // At the start the page is read from the start again, not from the old top row, or rows that
    // now sort before it would stay out of view.
    if (m_atStart)
        first();
    else
        readFrom(top);
    if (makeCurrent(standing.id()))
        return;

    // The row has left the page: follow it to its new place, or stay at this one when it is no longer shown.
    if (!locate(db::rowId(table()) == standing.id()))
        m_current = std::max(std::min(place, size() - 1), 0);
}

std::vector<GridRows::Shown> TableRows::page()
{
    readIfNeeded();
    // The pointers lead into m_page, so they hold only until the page is next read, shifted or
    // cut.
    std::vector<Shown> shown;
    for (int place = 0; place < size(); ++place)
        shown.push_back({&m_page[place], m_page[place].id(), place == m_current});
    return shown;
}

db::Row* TableRows::current()
{
    readIfNeeded();
    return m_page.empty() ? nullptr : &m_page[m_current];
}

void TableRows::store()
{
    db::Row* row = current();
    if (row && row->isChanged())
        m_cursor.database().save(*row);
}

void TableRows::move(int rows)
{
    // Besides testing for an empty list, this reads the page if that has not been done yet.
    if (!current())
        return;
    const int target = m_current + rows;
    if (target >= size()) {
        // With 10 rows and place 3 current, a move by 10 aims at place 13 and wants 4 rows more.
        // The page slides down by those found, and its last row becomes current even when there
        // were fewer.
        const int wanted = target - size() + 1;
        std::vector<db::Row> below = rowsAfter(m_page.back(), wanted);
        m_atEnd = std::ssize(below) < wanted;
        std::ranges::move(below, std::back_inserter(m_page));
        const int surplus = std::max(size() - m_pageSize, 0);
        m_page.erase(m_page.begin(), m_page.begin() + surplus);
        m_atStart = m_atStart && surplus == 0;
        m_current = size() - 1;
    } else if (target < 0) {
        std::vector<db::Row> above = rowsBefore(m_page.front(), -target);
        m_atStart = std::ssize(above) < -target;
        m_page.insert(m_page.begin(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
        // Must come before the rows below are cut off: the end stays in view only if nothing has
        // to go.
        m_atEnd = m_atEnd && size() <= m_pageSize;
        m_page.erase(m_page.begin() + std::min(size(), m_pageSize), m_page.end());
        m_current = 0;
    } else {
        m_current = target;
    }
}

void TableRows::seek(const db::Key& key)
{
    if (key.empty()) {
        first();
        return;
    }
    // A key ending in text matches by its beginning, so ("A", "Jan") also finds "Jansen". Other
    // types must match in full.
    const bool endsInText = key.back().type() == ValueType::Text;
    const db::Cursor::Match match = endsInText ? db::Cursor::Match::Prefix : db::Cursor::Match::Exact;
    if (!hasRuns()) {
        m_cursor.seek(key, match);
        if (m_cursor.onRow())
            show(m_cursor.row());
        else
            last();
        return;
    }
    // The first run that holds the key shows it; when neither does, the next higher key of the first run that has one.
    const bool inFirst = m_cursor.seek(key, match);
    // When the first run lacks the key, m_rest is sought too, so the onRow() tests below see both
    // cursors placed for this key.
    if (!inFirst && m_rest.seek(key, match))
        show(m_rest.row());
    else if (m_cursor.onRow())
        show(m_cursor.row());
    else if (m_rest.onRow())
        show(m_rest.row());
    else
        last();
}

bool TableRows::locate(const db::Expr& condition)
{
    db::Database& database = m_cursor.database();
    // Asks the database instead of searching the page, so a row far outside the page is found too.
    // Without a match the page and current row stay as they are.
    std::optional<db::Row> found = database.first(m_cursor.query().where(condition));
    if (!found && hasRuns())
        found = database.first(m_rest.query().where(condition));
    if (found)
        show(*found);
    return found.has_value();
}

GridRows::Position TableRows::position()
{
    readIfNeeded();
    if (m_atStart && m_atEnd)
        return {0, 0};
    if (m_atStart && m_current == 0)
        return {0, scrollRange};
    // Away from both ends the value is 50, whatever the real distance.
    return {m_atEnd && m_current == size() - 1 ? scrollRange : scrollRange / 2, scrollRange};
}

void TableRows::setPosition(int value)
{
    if (value <= nearAnEnd)
        first();
    else if (value >= scrollRange - nearAnEnd)
        last();
    else
        move(value < position().value ? -m_pageSize : m_pageSize);
}

} // namespace orbelin
