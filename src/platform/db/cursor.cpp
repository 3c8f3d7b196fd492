/*
 * Turns a place in an ordered table into conditions on its key, so that a move or a page is read
 * from that place on instead of by counting rows. Range, tag condition and filter are combined in
 * visibleRows; readFrom adds the anchor and the direction, and the moves and pages go through it.
 * The order is made total with the row id, without which rows of equal key would be skipped or
 * repeated. The moves differ mainly in whether they let go of the current row before they read.
 */
#include "platform/db/cursor.h"

#include "platform/db/node.h"

namespace orbelin::db {

namespace {

/// Rows that the step puts after the value.
Expr beyond(const OrderKey& step, const Value& value, bool inclusive)
{
    // On a descending step the later rows hold the smaller values.
    if (step.descending)
        return inclusive ? step.expr <= value : step.expr < value;
    return inclusive ? step.expr >= value : step.expr > value;
}

Order turned(Order order)
{
    for (OrderKey& step : order)
        step.descending = !step.descending;
    return order;
}

/// Rows at or after `key`, judged from step `first` on. The bound on that step stands alone, for the index's sake.
Expr atOrAfter(const Order& order, const Key& key, size_t first)
{
    // For the key (3, 5) on ascending steps a and b this gives: a >= 3, and either a > 3 or b
    // judged against 5 in the same way.
    if (first >= key.size())
        return {};
    const Expr bound = beyond(order.at(first), key[first], true);
    return bound && (beyond(order[first], key[first], false) || atOrAfter(order, key, first + 1));
}

Key asStored(const Order& order, Key key)
{
    // Range and seek keys are brought to one form, without trailing blanks, so that they compare
    // equal to the keys of rows treated likewise. A key may have fewer steps than the order, but
    // not more.
    for (size_t step = 0; step < key.size(); ++step) {
        key[step] = asKeyValue(order.at(step), key[step]);
        if (key[step].type() == ValueType::Text)
            key[step] = withoutTrailingBlanks(key[step].text());
    }
    return key;
}

std::vector<Row> reversed(std::vector<Row> rows)
{
    std::ranges::reverse(rows);
    return rows;
}

} // namespace

// With no order set, the row id that totalOrder adds is the only step, which gives the stored
// order.
Cursor::Cursor(Database& database, const Table& table) : m_database(&database), m_table(&table) {}

Cursor::Cursor(Database& database, const Tag& tag) : Cursor(database, *tag.table)
{
    setOrder(tag);
}

void Cursor::setOrder(const Tag& tag, bool reversed)
{
    // The other overload clears m_tag, so the tag is set after it.
    setOrder(tag.keys, reversed);
    m_tag = &tag;
}

void Cursor::setOrder(Order order, bool reversed)
{
    m_tag = nullptr;
    m_order = std::move(order);
    m_reversed = reversed;
    // The old range was made for the steps of the old order and means nothing in the new one.
    setRange({});
}

void Cursor::setRange(Key from, Key to)
{
    m_from = asStored(m_order, std::move(from));
    m_to = asStored(m_order, std::move(to));
}

Key Cursor::keyOf(const Row& row) const
{
    Key key;
    for (const OrderKey& step : m_order)
        key.push_back(step.expr.evaluate(row));
    return key;
}

/// The order with the row id as its last step, unless the key is unique by itself.
Order Cursor::totalOrder(bool backward) const
{
    Order order = m_order;
    if (!m_tag || !m_tag->isUnique())
        order.push_back(rowId(*m_table));
    // Going backward through a reversed order is the plain order again, so two turns cancel out.
    // The row id turns along with the other steps.
    return backward != m_reversed ? turned(std::move(order)) : order;
}

Key Cursor::positionOf(const Row& row) const
{
    // Unlike keyOf, this includes the row id where the order needs it, so that rows with the same
    // key have different positions.
    Key position;
    for (const OrderKey& step : totalOrder(false))
        position.push_back(step.expr.evaluate(row));
    return position;
}

/// How many steps of the order have one value throughout the range.
size_t Cursor::fixedSteps() const
{
    // From (7, 1) to (7, 9) gives 1, a range set by a single key gives all its steps, and no range
    // gives 0.
    return std::ranges::mismatch(m_from, m_to).in1 - m_from.begin();
}

Expr Cursor::visibleRows() const
{
    Expr condition = m_tag ? literally(m_tag->where) : Expr();
    const size_t fixed = fixedSteps();
    for (size_t step = 0; step < fixed; ++step)
        condition = condition && m_order[step].expr == m_from[step];
    // Fixed steps have become equalities above; only the steps after them need bounds. The upper
    // bound is the same test in the turned order, where "at or after" means up to and including
    // m_to.
    return condition && atOrAfter(m_order, m_from, fixed) && atOrAfter(turned(m_order), m_to, fixed) && m_filter;
}

Query Cursor::query() const
{
    return Query(*m_table).where(visibleRows()).orderTotallyBy(totalOrder(false));
}

/// The rows past an anchor (a, b, c) are those with equal a and b and a later c, then those with equal a and a later
/// b, then those with a later a. Each of these is one stretch of the index, however many rows share a key.
std::vector<Row> Cursor::readFrom(const Key& anchor, bool inclusive, bool backward, int count) const
{
    const Order order = totalOrder(backward);
    const Expr visible = visibleRows();
    const auto stretch = [&](const Expr& where) {
        return Query(*m_table).where(where && visible).orderTotallyBy(order);
    };

    // An anchor that differs from the range in a fixed step lies before or after all of it.
    const size_t fixed = std::min(fixedSteps(), anchor.size());
    // `order` already has the direction of reading in it. With the range fixed at 5 and the anchor
    // at 3, reading upward finds the whole range ahead, and reading downward finds nothing.
    for (size_t step = 0; step < fixed; ++step)
        if (anchor[step] != m_from[step])
            return (anchor[step] < m_from[step]) != order[step].descending ? m_database->rows({stretch({})}, count)
                                                                           : std::vector<Row>();
    // No step is left to compare: either the anchor is empty, as for the first and last rows, or
    // it lies wholly in the fixed steps.
    if (fixed == anchor.size())
        return inclusive ? m_database->rows({stretch({})}, count) : std::vector<Row>();

    std::vector<Query> stretches;
    Expr equalSoFar;
    // The anchor (3, 5, id 12) gives a > 3, then a = 3 with b > 5, then a = 3, b = 5 with id > 12.
    // Only the last of these can include the anchor itself. Fixed steps are skipped because
    // visibleRows already holds them.
    for (size_t step = fixed; step < anchor.size(); ++step) {
        stretches.push_back(
            stretch(equalSoFar && beyond(order[step], anchor[step], inclusive && step + 1 == anchor.size())));
        equalSoFar = equalSoFar && order[step].expr == anchor[step];
    }
    // The stretch nearest to the anchor was added last but must be read first, or the limit would
    // cut off the wrong rows.
    std::ranges::reverse(stretches);
    return m_database->rows(std::move(stretches), count);
}

std::vector<Row> Cursor::firstRows(int count) const
{
    return readFrom({}, true, false, count);
}

std::vector<Row> Cursor::lastRows(int count) const
{
    // Read backward from the end so that the limit keeps the last rows, then put back in the
    // cursor's order.
    return reversed(readFrom({}, true, true, count));
}

std::vector<Row> Cursor::rowsAfter(const Row& row, int count) const
{
    return readFrom(positionOf(row), false, false, count);
}

std::vector<Row> Cursor::rowsBefore(const Row& row, int count) const
{
    return reversed(readFrom(positionOf(row), false, true, count));
}

std::vector<Row> Cursor::rowsFrom(const Row& row, int count) const
{
    return readFrom(positionOf(row), true, false, count);
}

bool Cursor::moveToFirstOf(std::vector<Row> rows)
{
    // An empty result leaves m_row alone; this is how next() stays at the end, while first() and
    // last() reset it beforehand.
    if (!rows.empty())
        m_row = std::move(rows.front());
    return !rows.empty();
}

bool Cursor::first()
{
    m_row.reset();
    return moveToFirstOf(firstRows(1));
}

bool Cursor::last()
{
    m_row.reset();
    return moveToFirstOf(lastRows(1));
}

bool Cursor::next()
{
    return m_row && moveToFirstOf(rowsAfter(*m_row, 1));
}

bool Cursor::previous()
{
    return m_row ? moveToFirstOf(rowsBefore(*m_row, 1)) : last();
}

bool Cursor::hasNext() const
{
    return m_row && !rowsAfter(*m_row, 1).empty();
}

bool Cursor::hasPrevious() const
{
    return !(m_row ? rowsBefore(*m_row, 1) : lastRows(1)).empty();
}

bool Cursor::seek(const Key& key, Match match)
{
    const Key sought = asStored(m_order, key);
    const bool byPrefix = match == Match::Prefix && !key.empty() && key.back().type() == ValueType::Text;
    Key anchor = sought;
    // In a descending step the texts that begin with "AB" start with the highest one, which lies
    // before "AB" itself. The highest code point puts the anchor ahead of them.
    if (byPrefix && m_order[key.size() - 1].descending)
        anchor.back() = QString(anchor.back().text() + QString::fromUcs4(U"\U0010FFFF"));

    // Passing m_reversed as the direction cancels the reversal, so the search runs in the plain
    // order.
    std::vector<Row> found = readFrom(anchor, true, m_reversed, 1);
    m_row.reset();
    if (!moveToFirstOf(std::move(found)))
        return false;

    const Key reached = asStored(m_order, keyOf(*m_row));
    if (!byPrefix)
        return std::equal(sought.begin(), sought.end(), reached.begin());
    const size_t last = key.size() - 1;
    // Blanks at the end of the prefix count here, although the anchor lost them. The prefix "AB "
    // matches a stored "AB", which is padded to three characters, but not "ABC".
    const QString prefix = asKeyValue(m_order[last], key.back()).text();
    return std::equal(sought.begin(), sought.end() - 1, reached.begin()) &&
           reached[last].text().leftJustified(prefix.size()).startsWith(prefix);
}

bool Cursor::goTo(RowId id)
{
    std::optional<Row> row = m_database->find(*m_table, id);
    if (!row)
        return false;
    m_row = std::move(row);
    return true;
}

bool Cursor::refresh()
{
    return m_row && goTo(m_row->id());
}

} // namespace orbelin::db
