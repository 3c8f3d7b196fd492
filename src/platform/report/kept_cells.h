#pragma once

#include "platform/db/record.h"
#include "platform/report/code_table.h"
#include "platform/report/rank_order.h"
#include "platform/report/rows.h"
#include "platform/report/scattered_memory.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

// The cells of a long list kept for the rows that a layout reads later, for lists that sort or join their lines
// themselves rather than through the engine.

namespace orbelin {

using FieldList = std::vector<const db::AnyField*>;

/// Sets the cell to the text, but leaves a text that it already shares: the next row mostly has the customer,
/// document and name of the row before, and sharing a text once more costs more than comparing where it lies.
inline void assignShared(Value& cell, const QString& text)
{
    if (cell.type() != ValueType::Text || cell.text().constData() != text.constData() ||
        cell.text().size() != text.size())
        cell = text;
}

/// The cells of rows that a list keeps, far more compactly than a value each: eight bytes a cell, row after row in
/// blocks that never move, so that reading a row in the list's order touches few places. A text that many rows share
/// (or that the list sorts by) is kept as the number of its distinct UTF-8, whose text is made once, any other text as
/// where its UTF-8 lies in one block, a number as its units, a date as its day number. Each row ends in `extra` cells
/// of the caller's. The cells of a row are kept and set kind by kind, each kind in a loop of its own, which spares the
/// processor a jump that it cannot foresee for every cell.
class KeptCells {
public:
    /// `coded` are the text fields that the list sorts by, or that many rows share.
    KeptCells(const FieldList& fields, const FieldList& coded, size_t extra)
        : m_fields(fields.size()), m_width(fields.size() + extra),
          m_shift(std::bit_width(std::max<size_t>(1, blockBytes / sizeof(uint64_t) / std::max<size_t>(1, m_width))) - 1)
    {
        for (size_t at = 0; at < fields.size(); ++at) {
            const db::AnyField& field = *fields[at];
            if (field.type == ValueType::Text && std::ranges::find(coded, &field) != coded.end()) {
                m_coded.push_back({at, m_tables.size()});
                m_tables.emplace_back();
            } else {
                const Kind kind = field.type == ValueType::Text      ? Kind::Text
                                  : field.type == ValueType::Number  ? Kind::Number
                                  : field.type == ValueType::Date    ? Kind::Date
                                  : field.type == ValueType::Logical ? Kind::Logical
                                                                     : Kind::Moment;
                m_kinds[size_t(kind)].push_back({at, size_t(field.decimals)});
            }
        }
    }
    KeptCells(const KeptCells&) = delete; // a code table's texts stay where they were made

    size_t size() const { return m_size; }

    /// Keeps the current row of `cells`, whose columns from `first` on are the fields in their order.
    void keep(const db::Cells& cells, int first = 0)
    {
        if ((m_size & rowMask()) == 0)
            m_blocks.emplace_back((rowMask() + 1) * m_width * sizeof(uint64_t));
        uint64_t* row = rowAt(m_size++);
        const auto column = [&](const Place& place) { return first + int(place.field); };
        for (const Place& place : m_coded)
            row[place.field] = m_tables[place.detail].of(cells.utf8(column(place)));
        for (const Place& place : m_kinds[size_t(Kind::Text)]) {
            const std::string_view text = cells.utf8(column(place));
            if (text.size() > 0xffff || m_bytes.size() > 0xffffffffffff)
                throw std::length_error("A text of a long list is too long to keep");
            row[place.field] = uint64_t(m_bytes.size()) << 16 | text.size();
            m_bytes.append(text);
        }
        for (const Place& place : m_kinds[size_t(Kind::Number)]) {
            const Decimal::Units units = cells.number(column(place)).units(int(place.detail));
            if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
                throw std::range_error("A number of a long list is larger than its field");
            row[place.field] = uint64_t(qint64(units));
        }
        for (const Place& place : m_kinds[size_t(Kind::Date)]) {
            // the lines of one document come together, and so do their dates
            const qint64 digits = cells.dateDigits(column(place));
            if (digits != m_lastDate.first)
                m_lastDate = {digits, db::Cells::dateOf(digits).toJulianDay()};
            row[place.field] = uint64_t(m_lastDate.second);
        }
        for (const Place& place : m_kinds[size_t(Kind::Logical)])
            row[place.field] = cells.logical(column(place));
        for (const Place& place : m_kinds[size_t(Kind::Moment)]) {
            row[place.field] = m_moments.size();
            m_moments.push_back(cells.dateTime(column(place)));
        }
    }

    /// After the last row: makes each distinct coded text once.
    void finish()
    {
        for (const CodeTable& table : m_tables)
            m_madeTexts.push_back(table.texts());
    }

    /// Sets the cells of the row's fields that have a column in `columnOf` (-1: none) to their values, in place: a
    /// text that no one shares keeps its buffer, and a coded text that the cell already holds is left.
    void set(size_t line, const std::vector<int>& columnOf, report::Values& values) const
    {
        const uint64_t* row = rowAt(line);
        for (const Place& place : m_coded)
            if (const int column = columnOf[place.field]; column >= 0)
                assignShared(values[size_t(column)], m_madeTexts[place.detail][row[place.field]]);
        for (const Place& place : m_kinds[size_t(Kind::Text)])
            if (const int column = columnOf[place.field]; column >= 0) {
                Value& cell = values[size_t(column)];
                if (cell.type() != ValueType::Text)
                    cell = QString();
                const uint64_t kept = row[place.field];
                cell.setUtf8(m_bytes.data() + (kept >> 16), qsizetype(kept & 0xffff));
            }
        for (const Place& place : m_kinds[size_t(Kind::Number)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = Decimal::fromUnits(qint64(row[place.field]), int(place.detail));
        for (const Place& place : m_kinds[size_t(Kind::Date)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = QDate::fromJulianDay(qint64(row[place.field]));
        for (const Place& place : m_kinds[size_t(Kind::Logical)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = row[place.field] != 0;
        for (const Place& place : m_kinds[size_t(Kind::Moment)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = m_moments[row[place.field]];
    }

    /// The kept cell as it is: for a coded text the number of its text, for a date its day number, which orders as
    /// the dates do (the empty one first).
    uint64_t cell(size_t line, size_t field) const { return rowAt(line)[field]; }
    uint64_t& extra(size_t line, size_t at) { return rowAt(line)[m_fields + at]; }
    uint64_t extra(size_t line, size_t at) const { return rowAt(line)[m_fields + at]; }
    /// For a coded field: the UTF-8 of a number, and for each number its place among the texts by code point.
    std::string_view utf8(size_t field, uint32_t code) const { return m_tables[tableOf(field)].utf8(code); }
    std::vector<uint32_t> ranks(size_t field) const { return m_tables[tableOf(field)].ranks(); }
    /// For a coded field: each line's rank of its text among the field's texts by code point, as a key of the
    /// lines' order (orderByRanks).
    RankKey rankKey(size_t field) const
    {
        const std::vector<uint32_t> rank = ranks(field);
        RankKey key{std::vector<uint32_t>(m_size), rank.size()};
        for (size_t line = 0; line < m_size; ++line)
            key.rankOf[line] = rank[cell(line, field)];
        return key;
    }
    /// For a coded field: how many distinct texts it holds, numbered from 0.
    size_t codes(size_t field) const { return m_tables[tableOf(field)].size(); }
    /// For a text that is not coded: its UTF-8 on the line.
    std::string_view textAt(size_t line, size_t field) const
    {
        const uint64_t kept = cell(line, field);
        return std::string_view(m_bytes).substr(kept >> 16, kept & 0xffff);
    }

private:
    enum class Kind { Text, Number, Date, Logical, Moment };
    static constexpr size_t kindCount = 5;
    static constexpr size_t blockBytes = size_t(2) << 20;
    struct Place {
        size_t field;
        /// A coded text's table, a number's decimals.
        size_t detail;
    };

    size_t rowMask() const { return (size_t(1) << m_shift) - 1; }
    uint64_t* rowAt(size_t line) const
    {
        return static_cast<uint64_t*>(m_blocks[line >> m_shift].get()) + (line & rowMask()) * m_width;
    }
    size_t tableOf(size_t field) const { return std::ranges::find(m_coded, field, &Place::field)->detail; }

    size_t m_fields;
    size_t m_width;
    /// A block holds 2 to the power of this many rows.
    size_t m_shift;
    std::vector<Place> m_coded;
    std::array<std::vector<Place>, kindCount> m_kinds;
    std::deque<CodeTable> m_tables;
    std::vector<std::vector<QString>> m_madeTexts;
    std::vector<ScatteredMemory> m_blocks;
    size_t m_size = 0;
    std::string m_bytes;
    std::vector<QDateTime> m_moments;
    std::pair<qint64, qint64> m_lastDate{0, QDate().toJulianDay()};
};

} // namespace orbelin
