#pragma once

#include "ui/grid/grid_rows.h"

namespace orbelin {

/// How typing in one column searches.
struct KivBrowseText {
    /// What the column shows.
    db::Expr field = {};
    const db::Tag* order = nullptr;
    /// Searches in the order of the field in capitals, without a tag.
    bool createindex = false;
    /// The text is a number, filled with zeros to this many digits.
    int nullleadpos = 0;
    /// Every character other than "X" is inserted by itself: "XX.XXX".
    QString maskinput = {};
    /// The first step of the key, before the typed text.
    std::function<QString()> groep = {};
    bool order_reverse = false;

    bool searches() const { return order || createindex; }
};

/// Turns typing into a search on the rows of a grid, and keeps their order, range and filters.
class IncrementalSearch {
public:
    explicit IncrementalSearch(GridRows& rows) : m_rows(&rows) {}
    /// The grid shows other rows now: the search starts anew on them, without the range and filters of the former.
    void setRows(GridRows& rows);

    /// What was typed so far; all columns share it.
    QString zoekstr;
    /// After a character that begins no key, the row is sought again without it.
    bool searchexact = true;
    bool nosearch = false;
    /// The first steps of the key, before the typed text.
    std::function<db::Key()> masterkey;
    /// The group of a row. Searching without a tag goes by group first.
    db::Expr groep;
    bool createindexes = false;
    bool createindexes_no_groep = false;

    /// The user's filter. While there is one, columns search without their tags, and so without those tags' conditions.
    const db::Expr& filter() const { return m_filter; }
    void setFilter(db::Expr filter);
    /// Hides rows and leaves the tags in use.
    void setTableFilter(db::Expr filter);
    /// Orders by the tag, and shows the keys from `start` to `end`, which give first steps. Without `end` those that
    /// begin with `start`; without both, all.
    void setfilterkey(const db::Tag& tag, db::Key start = {}, db::Key end = {});
    void resetfilterkey();
    /// An order for the eye; the next typed key returns to that of its column.
    void sortBy(db::Order order);

    // Each sets up the box's order when another is in force, and then seeks. They throw TypeMismatch for a field that
    // can be put in no such order.
    void type(const KivBrowseText& box, const QString& character);
    void backspace(const KivBrowseText& box);
    void clear(const KivBrowseText& box);
    /// Seeks the text as it is.
    void repeat(const KivBrowseText& box);

private:
    bool usesTag(const KivBrowseText& box) const;
    bool takeOrder(const KivBrowseText& box);
    db::Expr rangeAsCondition() const;
    db::Key groupOf(const KivBrowseText& box) const;
    db::Key prefix(const KivBrowseText& box);
    void seek(const KivBrowseText& box);
    void seekText(const db::Key& prefix, const db::Tag& rest);
    bool standsOnText(const db::Tag& keys);
    void applyFilters();

    GridRows* m_rows;
    db::Expr m_filter;
    db::Expr m_tableFilter;
    const db::Tag* m_filterkeyindex = nullptr;
    db::Key m_filterkeystart;
    db::Key m_filterkeyend;
    /// The tag, or the box without one, whose order is in force.
    const void* m_searchedBy = nullptr;
};

} // namespace orbelin
