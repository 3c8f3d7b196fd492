/*
 * Searches the rows while a text is typed: zoekstr grows or shrinks, takeOrder puts the rows in
 * the order that suits the box, and seek goes to the first row not below the typed text. takeOrder
 * has to come first, as prefix and seek read the arrangement it leaves. m_searchedBy holds what
 * that order was taken from; the other methods that arrange the rows clear it, so that the next
 * search takes its order anew.
 */
#include "ui/grid/incremental_search.h"

#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"
#include "platform/values/number_text.h"

namespace orbelin {
namespace {

constexpr int longestKey = 100;

db::Expr inCapitals(const db::Expr& text)
{
    const db::AnyField* field = text.field();
    const bool tooLong = field && (field->isMemo() || field->width > longestKey);
    return db::upper(tooLong ? db::substring(text, 1, longestKey) : text);
}

bool isLiteral(const QString& mask, qsizetype position)
{
    // Positions out of range give false, so callers need not test them. In the mask XX-XXX
    // position 2 is literal.
    return position >= 0 && position < mask.size() && mask[position].toUpper() != u'X';
}

} // namespace

void IncrementalSearch::setFilter(db::Expr filter)
{
    m_filter = std::move(filter);
    applyFilters();
}

void IncrementalSearch::setTableFilter(db::Expr filter)
{
    m_tableFilter = std::move(filter);
    applyFilters();
}

void IncrementalSearch::applyFilters()
{
    const Arrangement& now = m_rows->arrangement();
    m_searchedBy = nullptr;
    if (m_filterkeyindex)
        resetfilterkey();
    else
        m_rows->arrange({.tag = now.tag, .order = now.order, .filter = m_filter && m_tableFilter});
}

void IncrementalSearch::setfilterkey(const db::Tag& tag, db::Key start, db::Key end)
{
    m_filterkeyindex = &tag;
    // Must come before the next line, which moves start away. An empty end makes a range of the
    // one key.
    m_filterkeyend = end.empty() ? start : std::move(end);
    m_filterkeystart = std::move(start);
    resetfilterkey();
}

void IncrementalSearch::resetfilterkey()
{
    if (!m_filterkeyindex)
        return;
    m_searchedBy = nullptr;
    m_rows->arrange({m_filterkeyindex, {}, m_filter && m_tableFilter, m_filterkeystart, m_filterkeyend});
}

void IncrementalSearch::sortBy(db::Order order)
{
    const db::Tag* tag = m_rows->arrangement().tag;
    // A tag's own condition and the key range are not part of the filter, so they are added when a
    // free order replaces the tag.
    const db::Expr shown = m_rows->arrangement().filter && (tag ? tag->where && rangeAsCondition() : db::Expr());
    m_searchedBy = nullptr;
    m_rows->arrange({.order = std::move(order), .filter = shown});
}

/// The key range, for an order in which its rows do not lie together.
db::Expr IncrementalSearch::rangeAsCondition() const
{
    if (m_filterkeystart.empty() && m_filterkeyend.empty())
        return {};
    if (m_filterkeystart == m_filterkeyend)
        return m_filterkeyindex->matches(m_filterkeystart);

    // Built from the last step back: a start of (5, 3) becomes a > 5, or a = 5 with b not below 3.
    // In a descending step the sides swap, so a start of 9 looks below 9.
    const auto bound = [&](const db::Key& key, bool isEnd) {
        db::Expr within;
        for (size_t step = key.size(); step-- > 0;) {
            const db::OrderKey& part = m_filterkeyindex->keys[step];
            const db::Expr inside = isEnd != part.descending ? part.expr < key[step] : part.expr > key[step];
            within = inside || (part.expr == key[step] && within);
        }
        return within;
    };
    return m_filterkeyindex->where && bound(m_filterkeystart, false) && bound(m_filterkeyend, true);
}

bool IncrementalSearch::usesTag(const KivBrowseText& box) const
{
    return box.order && !box.createindex && !createindexes && m_filter.isNone();
}

/// True when the order changed.
bool IncrementalSearch::takeOrder(const KivBrowseText& box)
{
    // Boxes with the same tag share one order, and the typed text goes on between them; a box that
    // uses no tag is known by its own address.
    const void* wanted = usesTag(box) ? static_cast<const void*>(box.order) : &box;
    if (wanted == m_searchedBy)
        return false;

    if (usesTag(box)) {
        m_rows->arrange({box.order, {}, m_tableFilter, m_filterkeystart, m_filterkeyend});
    } else {
        db::Order order{inCapitals(box.field)};
        if (!groep.isNone() && !createindexes_no_groep && !groupOf(box).empty())
            order.insert(order.begin(), groep);
        m_rows->arrange({.order = order, .filter = m_filter && m_tableFilter && rangeAsCondition()});
    }
    m_searchedBy = wanted;
    return true;
}

void IncrementalSearch::type(const KivBrowseText& box, const QString& character)
{
    if (takeOrder(box))
        zoekstr.clear();
    zoekstr += capitals(character);
    // With the mask XX-XXX, typing A and B gives AB-.
    if (isLiteral(box.maskinput, zoekstr.size()))
        zoekstr += box.maskinput[zoekstr.size()];
    seek(box);
}

void IncrementalSearch::backspace(const KivBrowseText& box)
{
    if (takeOrder(box))
        zoekstr.clear();
    zoekstr.chop(1);
    // Takes the literal along with the character after it: AB-1 becomes AB.
    if (isLiteral(box.maskinput, zoekstr.size() - 1))
        zoekstr.chop(1);
    seek(box);
}

void IncrementalSearch::clear(const KivBrowseText& box)
{
    zoekstr.clear();
    repeat(box);
}

void IncrementalSearch::repeat(const KivBrowseText& box)
{
    // Unlike type, this keeps the text when the order changes.
    takeOrder(box);
    seek(box);
}

db::Key IncrementalSearch::groupOf(const KivBrowseText& box) const
{
    db::Key group;
    if (masterkey)
        group = masterkey();
    else if (box.groep)
        group = {box.groep()};
    return std::ranges::all_of(group, &Value::isEmpty) ? db::Key() : group;
}

/// The steps of the key that come before the typed text.
db::Key IncrementalSearch::prefix(const KivBrowseText& box)
{
    if (!usesTag(box))
        return m_rows->arrangement().order.size() > 1 ? groupOf(box) : db::Key();
    if (m_filterkeystart.empty())
        return groupOf(box);
    if (m_filterkeystart == m_filterkeyend || !m_rows->current())
        return m_filterkeystart;
    // In a range of several keys the search stays with the current row's first steps: a start of
    // (A, 1) and a row at (B, 4, 7) give (B, 4).
    db::Key key = box.order->keyOf(*m_rows->current());
    key.resize(std::min(key.size(), m_filterkeystart.size()));
    return key;
}

void IncrementalSearch::seek(const KivBrowseText& box)
{
    if (box.nullleadpos > 0)
        zoekstr = NullLead(xVAL(zoekstr).truncated().abs(), box.nullleadpos);

    const db::Key before = prefix(box);
    const db::Order& keys = m_rows->arrangement().keys();
    const auto firstFree = keys.begin() + static_cast<qsizetype>(std::min(before.size(), keys.size()));
    // Holds the steps after the prefix, to which the typed text belongs: in an order of group and
    // name with the group given, name remains.
    const db::Tag rest{&m_rows->table(), "", db::Tag::Plain, db::Order(firstFree, keys.end()), {}};
    seekText(before, rest);
    if (!before.empty() || box.nullleadpos > 0 || keys.front().expr.type() == ValueType::Number)
        return;

    // A character that begins no key is taken back.
    while (!zoekstr.isEmpty() && !standsOnText(rest)) {
        zoekstr.chop(1);
        // Without searchexact one character goes and the row stays where the seek ended; with it
        // the text is shortened until the row found begins with it or nothing is left.
        if (zoekstr.isEmpty() || !searchexact)
            return;
        seekText(before, rest);
    }
}

void IncrementalSearch::seekText(const db::Key& prefix, const db::Tag& rest)
{
    db::Key key = prefix;
    if (!zoekstr.isEmpty() && !rest.keys.empty()) {
        const bool isNumber = rest.keys.front().expr.type() == ValueType::Number;
        std::ranges::copy(isNumber ? db::Key{xVAL(zoekstr)} : rest.keyFromText(zoekstr), std::back_inserter(key));
    }
    m_rows->seek(key);
}

bool IncrementalSearch::standsOnText(const db::Tag& keys)
{
    const db::Row* row = m_rows->current();
    return row && padRight(keys.keyText(*row), zoekstr.size()) == zoekstr;
}

void IncrementalSearch::setRows(GridRows& rows)
{
    // Filters, range and text belonged to the former rows and must be given anew; nothing is
    // arranged here.
    m_rows = &rows;
    m_filter = {};
    m_tableFilter = {};
    m_filterkeyindex = nullptr;
    m_filterkeystart.clear();
    m_filterkeyend.clear();
    m_searchedBy = nullptr;
    zoekstr.clear();
}

} // namespace orbelin
