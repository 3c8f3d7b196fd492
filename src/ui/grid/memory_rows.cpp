/*
 * Shows rows held in memory filtered, cut to a key range and sorted, without moving the rows
 * themselves. selectAndSort() lists the indexes of the shown rows in m_shown, in display order;
 * while m_shown is unset, all rows show as they stand. Two numbers are therefore in use: an index
 * finds a row in store, a place is its position among those shown, and indexAt() leads from place
 * to index.
 */
#include "ui/grid/grid_rows.h"

namespace orbelin {
namespace {

db::Key keyOf(const db::Order& order, const db::Row& row)
{
    db::Key key;
    for (const db::OrderKey& step : order)
        key.push_back(step.expr.evaluate(row));
    return key;
}

/// Over the steps that both keys have.
std::strong_ordering compare(const db::Order& order, const db::Key& a, const db::Key& b)
{
    // A bound shorter than the row's key counts as equal once its steps run out. So from (3) to
    // (3) keeps both (3, 1) and (3, 8), and an empty bound shuts nothing out.
    for (size_t step = 0; step < std::min(a.size(), b.size()); ++step) {
        const auto comparison = order[step].descending ? b[step] <=> a[step] : a[step] <=> b[step];
        if (comparison != 0)
            return comparison;
    }
    return std::strong_ordering::equal;
}

} // namespace

void IndexedRows::rearranged()
{
    selectAndSort();
    first();
}

void IndexedRows::reload()
{
    // Taken before sorting, because afterwards the current row may be hidden; the row that then
    // has this place becomes current.
    const int before = place();
    selectAndSort();
    if (m_shown && std::ranges::find(*m_shown, currentIndex()) == m_shown->end())
        setPosition(before);
}

void IndexedRows::selectAndSort()
{
    const Arrangement& wanted = arrangement();
    const db::Order& order = wanted.keys();
    m_countWhenSorted = count();
    m_shown.reset();
    if (order.empty() && wanted.filter.isNone())
        return;

    std::vector<std::pair<db::Key, int>> entries;
    for (int index = 0; index < count(); ++index) {
        const db::Row& row = at(index);
        if (!wanted.filter.holdsFor(row) || (wanted.tag && !wanted.tag->where.holdsFor(row)))
            continue;
        db::Key key = keyOf(order, row);
        if (compare(order, key, wanted.from) >= 0 && compare(order, key, wanted.to) <= 0)
            entries.emplace_back(std::move(key), index);
    }
    std::ranges::stable_sort(entries,
                             [&](const auto& a, const auto& b) { return compare(order, a.first, b.first) < 0; });
    m_shown.emplace();
    for (const auto& entry : entries)
        m_shown->push_back(entry.second);
}

int IndexedRows::shownCount()
{
    // A changed count reveals added or removed rows. An edit within a row does not change it, so
    // the row moves to its new place only after reload() or a new arrangement.
    if (m_countWhenSorted != count())
        selectAndSort();
    return m_shown ? static_cast<int>(m_shown->size()) : count();
}

/// Where the current row stands among those shown.
int IndexedRows::place()
{
    const int shown = shownCount();
    if (!m_shown)
        return std::max(std::min(currentIndex(), shown - 1), 0);
    const auto found = std::ranges::find(*m_shown, currentIndex());
    return found == m_shown->end() ? 0 : static_cast<int>(found - m_shown->begin());
}

int IndexedRows::index()
{
    return shownCount() == 0 ? -1 : indexAt(place());
}

std::vector<GridRows::Shown> IndexedRows::page()
{
    const int total = shownCount();
    const int standing = place();
    // Scrolls just far enough to show the current row; the next line keeps the last page full.
    // With 10 rows a page and place 25 current, a top of 0 becomes 16. With 22 rows left and place
    // 21 current, a top of 20 becomes 12.
    m_top = std::clamp(m_top, standing - m_pageSize + 1, standing);
    m_top = std::max(std::min(m_top, total - m_pageSize), 0);
    std::vector<Shown> shown;
    for (int place = m_top; place < std::min(m_top + m_pageSize, total); ++place)
        shown.push_back({&at(indexAt(place)), indexAt(place), place == standing});
    return shown;
}

void IndexedRows::seek(const db::Key& key)
{
    const db::Order& order = arrangement().keys();
    if (shownCount() == 0 || !m_shown)
        return;
    // The binary search needs m_shown sorted by this same order. It finds the first row not before
    // the key; past the end, setPosition() settles on the last row.
    const auto found = std::ranges::partition_point(
        *m_shown, [&](int index) { return compare(order, keyOf(order, at(index)), key) < 0; });
    setPosition(static_cast<int>(found - m_shown->begin()));
}

bool IndexedRows::locate(const db::Expr& condition)
{
    for (int place = 0; place < shownCount(); ++place) {
        if (condition.holdsFor(at(indexAt(place)))) {
            setPosition(place);
            return true;
        }
    }
    return false;
}

GridRows::Position IndexedRows::position()
{
    if (shownCount() <= m_pageSize)
        return {0, 0};
    return {place(), shownCount() - 1};
}

void IndexedRows::setPosition(int value)
{
    if (shownCount() > 0)
        setCurrentIndex(indexAt(std::clamp(value, 0, shownCount() - 1)));
}

db::Row* MemoryRows::current()
{
    const int standing = index();
    return standing < 0 ? nullptr : &m_rows[standing];
}

} // namespace orbelin
