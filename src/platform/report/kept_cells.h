#pragma once

#include "platform/db/record.h"
#include "platform/report/code_table.h"
#include "platform/report/prefetch.h"
#include "platform/report/rank_order.h"
#include "platform/report/rows.h"
#include "platform/report/scattered_memory.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

/// The cells of rows that a list keeps, far more compactly than a value each: a row holds eight bytes for a number
/// or a text and four for a coded text, a date, a logical value, a moment or an extra cell, row after row in blocks
/// that never move and lie back to back, so that the rows use whole pages and reading a row in the list's order touches
/// few places. A text that many rows share (or that the list sorts by) is kept as the number of its distinct UTF-8,
/// whose text is made once, any other text as where its UTF-8 lies among the kept bytes, a number as its units, a date
/// as its day number. Each row ends in `extra` cells of the caller's. The cells of a row are kept and set kind by kind,
/// each kind in a loop of its own, which spares the processor a jump that it cannot foresee for every cell.
class KeptCells {
public:
    /// `coded` are the text fields that the list sorts by, or that many rows share.
    KeptCells(const FieldList& fields, const FieldList& coded, size_t extra) : m_fieldPlaces(fields.size())
    {
        std::array<std::vector<size_t>, kindCount> fieldsOf;
        for (size_t at = 0; at < fields.size(); ++at) {
            const db::AnyField& field = *fields[at];
            const Kind kind = field.type == ValueType::Text
                                  ? (std::ranges::find(coded, &field) != coded.end() ? Kind::Coded : Kind::Text)
                              : field.type == ValueType::Number  ? Kind::Number
                              : field.type == ValueType::Date    ? Kind::Date
                              : field.type == ValueType::Logical ? Kind::Logical
                                                                 : Kind::Moment;
            fieldsOf[size_t(kind)].push_back(at);
        }
        // The cells of eight bytes first, so that each lies on its own eight bytes.
        size_t offset = 0;
        for (const Kind kind : {Kind::Text, Kind::Number, Kind::Coded, Kind::Date, Kind::Logical, Kind::Moment})
            for (const size_t at : fieldsOf[size_t(kind)]) {
                size_t detail = 0;
                if (kind == Kind::Coded) {
                    detail = m_tables.size();
                    m_tables.emplace_back();
                } else if (kind == Kind::Number) {
                    detail = size_t(fields[at]->decimals);
                }
                const Place place{at, detail, offset};
                m_places[size_t(kind)].push_back(place);
                m_fieldPlaces[at] = {kind, place};
                offset += kind == Kind::Text || kind == Kind::Number ? sizeof(uint64_t) : sizeof(uint32_t);
            }
        m_extras = offset;
        m_rowBytes = std::max<size_t>(sizeof(uint64_t), (offset + extra * sizeof(uint32_t) + 7) / 8 * 8);
        m_shift = size_t(std::bit_width(std::max<size_t>(1, blockBytes / m_rowBytes))) - 1;
    }
    KeptCells(const KeptCells&) = delete; // a code table's texts stay where they were made

    size_t size() const { return m_size; }

    /// Keeps the current row of `cells`, whose columns from `first` on are the fields in their order.
    void keep(const db::Cells& cells, int first = 0)
    {
        if ((m_size & rowMask()) == 0)
            addBlock();
        char* row = rowAt(m_size++);
        const auto column = [&](const Place& place) { return first + int(place.field); };
        for (const Place& place : m_places[size_t(Kind::Coded)])
            put32(row, place, m_tables[place.detail].of(cells.utf8(column(place))));
        for (const Place& place : m_places[size_t(Kind::Text)])
            put64(row, place, keepText(cells.utf8(column(place))));
        for (const Place& place : m_places[size_t(Kind::Number)]) {
            const Decimal::Units units = cells.number(column(place)).units(int(place.detail));
            if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
                throw std::range_error("A number of a long list is larger than its field");
            put64(row, place, uint64_t(qint64(units)));
        }
        for (const Place& place : m_places[size_t(Kind::Date)]) {
            // the lines of one document come together, and so do their dates
            const qint64 digits = cells.dateDigits(column(place));
            if (digits != m_lastDate.first)
                m_lastDate = {digits, dayCell(db::Cells::dateOf(digits))};
            put32(row, place, m_lastDate.second);
        }
        for (const Place& place : m_places[size_t(Kind::Logical)])
            put32(row, place, cells.logical(column(place)) ? 1 : 0);
        for (const Place& place : m_places[size_t(Kind::Moment)]) {
            if (m_moments.size() >= std::numeric_limits<uint32_t>::max())
                throw std::length_error("Too many moments in a long list");
            put32(row, place, uint32_t(m_moments.size()));
            m_moments.push_back(cells.dateTime(column(place)));
        }
    }

    /// After the last row: makes each distinct coded text once.
    void finish()
    {
        for (const CodeTable& table : m_tables)
            m_madeTexts.push_back(table.texts());
        for (const Place& place : m_places[size_t(Kind::Coded)])
            if (m_tables[place.detail].size() > fewCodes)
                m_manyCodes.push_back(place);
    }

    /// Sets the cells of the row's fields that have a column in `columnOf` (-1: none) to their values, in place: a
    /// text that no one shares keeps its buffer, and a coded text that the cell already holds is left.
    void set(size_t line, const std::vector<int>& columnOf, report::Values& values) const
    {
        const char* row = rowAt(line);
        for (const Place& place : m_places[size_t(Kind::Coded)])
            if (const int column = columnOf[place.field]; column >= 0)
                assignShared(values[size_t(column)], m_madeTexts[place.detail][get32(row, place)]);
        for (const Place& place : m_places[size_t(Kind::Text)])
            if (const int column = columnOf[place.field]; column >= 0) {
                Value& cell = values[size_t(column)];
                if (cell.type() != ValueType::Text)
                    cell = QString();
                const std::string_view text = textOf(get64(row, place));
                cell.setUtf8(text.data(), qsizetype(text.size()));
            }
        for (const Place& place : m_places[size_t(Kind::Number)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = Decimal::fromUnits(qint64(get64(row, place)), int(place.detail));
        for (const Place& place : m_places[size_t(Kind::Date)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = QDate::fromJulianDay(dayOf(get32(row, place)));
        for (const Place& place : m_places[size_t(Kind::Logical)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = get32(row, place) != 0;
        for (const Place& place : m_places[size_t(Kind::Moment)])
            if (const int column = columnOf[place.field]; column >= 0)
                values[size_t(column)] = m_moments[get32(row, place)];
    }

    /// Asks for the row ahead of its use, as a list that reads its rows in its own order does some rows before.
    void prefetchRow(size_t line) const
    {
        const char* row = rowAt(line);
        for (size_t at = 0; at < m_rowBytes; at += 64)
            prefetchLine(row + at);
        prefetchLine(row + m_rowBytes - 1);
    }
    /// Asks for the row's texts, once the row itself has come: the bytes of those that are not coded, and the made
    /// text of each coded one.
    void prefetchTexts(size_t line) const
    {
        const char* row = rowAt(line);
        for (const Place& place : m_places[size_t(Kind::Text)])
            if (const uint64_t text = get64(row, place))
                prefetchLine(textOf(text).data());
        for (const Place& place : m_manyCodes)
            prefetchLine(&m_madeTexts[place.detail][get32(row, place)]);
    }

    /// The kept cell as it is: for a coded text the number of its text, for a date its day number, which orders as
    /// the dates do (the empty one first).
    uint64_t cell(size_t line, size_t field) const
    {
        const auto& [kind, place] = m_fieldPlaces[field];
        const char* row = rowAt(line);
        switch (kind) {
        case Kind::Text:
        case Kind::Number:
            return get64(row, place);
        case Kind::Date:
            return uint64_t(dayOf(get32(row, place)));
        default:
            return get32(row, place);
        }
    }
    /// For a coded field: the number of the line's text.
    uint32_t code(size_t line, size_t field) const { return get32(rowAt(line), m_fieldPlaces[field].second); }
    uint32_t& extra(size_t line, size_t at) { return cellAt<uint32_t>(rowAt(line) + m_extras + at * sizeof(uint32_t)); }
    uint32_t extra(size_t line, size_t at) const
    {
        return cellAt<const uint32_t>(rowAt(line) + m_extras + at * sizeof(uint32_t));
    }
    /// For a coded field: the UTF-8 of a number, and for each number its place among the texts by code point.
    std::string_view utf8(size_t field, uint32_t code) const { return m_tables[tableOf(field)].utf8(code); }
    std::vector<uint32_t> ranks(size_t field) const { return m_tables[tableOf(field)].ranks(); }
    /// For a coded field: each line's rank of its text among the field's texts by code point, as a key of the
    /// lines' order (orderByRanks).
    RankKey rankKey(size_t field) const
    {
        const std::vector<uint32_t> rank = ranks(field);
        const Place& place = m_fieldPlaces[field].second;
        RankKey key{std::vector<uint32_t>(m_size), rank.size()};
        for (size_t line = 0; line < m_size; ++line)
            key.rankOf[line] = rank[get32(rowAt(line), place)];
        return key;
    }
    /// For a coded field: how many distinct texts it holds, numbered from 0.
    size_t codes(size_t field) const { return m_tables[tableOf(field)].size(); }
    /// For a text field, coded or not: its UTF-8 on the line.
    std::string_view textAt(size_t line, size_t field) const
    {
        const auto& [kind, place] = m_fieldPlaces[field];
        if (kind == Kind::Coded)
            return m_tables[place.detail].utf8(get32(rowAt(line), place));
        return textOf(get64(rowAt(line), place));
    }

private:
    enum class Kind { Coded, Text, Number, Date, Logical, Moment };
    static constexpr size_t kindCount = 6;
    /// A block holds as many rows as fit in this, a power of two of them.
    static constexpr size_t blockBytes = size_t(2) << 20;
    /// The blocks lie back to back in memory of about this size, of whose pages only those written are made.
    static constexpr size_t chunkBytes = size_t(32) << 20;
    /// The kept bytes of texts lie in pieces that grow from the first to the last size.
    static constexpr size_t firstTextBytes = size_t(64) << 10, lastTextBytes = size_t(8) << 20;
    /// The made texts of no more codes than this stay in the processor's cache.
    static constexpr size_t fewCodes = 4096;
    struct Place {
        size_t field;
        /// A coded text's table, a number's decimals.
        size_t detail;
        /// Where in the row it lies, in bytes.
        size_t offset;
    };

    template <class Cell>
    static Cell& cellAt(auto* at)
    {
        return *reinterpret_cast<Cell*>(at);
    }
    static uint64_t get64(const char* row, const Place& place) { return cellAt<const uint64_t>(row + place.offset); }
    static uint32_t get32(const char* row, const Place& place) { return cellAt<const uint32_t>(row + place.offset); }
    static void put64(char* row, const Place& place, uint64_t cell) { cellAt<uint64_t>(row + place.offset) = cell; }
    static void put32(char* row, const Place& place, uint32_t cell) { cellAt<uint32_t>(row + place.offset) = cell; }

    /// A date's day number in four bytes; the empty date is the lowest of them.
    static uint32_t dayCell(QDate date)
    {
        if (!date.isValid())
            return uint32_t(std::numeric_limits<int32_t>::min());
        const qint64 day = date.toJulianDay();
        if (day <= std::numeric_limits<int32_t>::min() || day > std::numeric_limits<int32_t>::max())
            throw std::range_error("A date of a long list lies too far away");
        return uint32_t(int32_t(day));
    }
    static qint64 dayOf(uint32_t cell)
    {
        const auto day = int32_t(cell);
        return day == std::numeric_limits<int32_t>::min() ? QDate().toJulianDay() : qint64(day);
    }

    size_t rowMask() const { return (size_t(1) << m_shift) - 1; }
    char* rowAt(size_t line) const { return m_blocks[line >> m_shift] + (line & rowMask()) * m_rowBytes; }
    size_t tableOf(size_t field) const { return m_fieldPlaces[field].second.detail; }

    void addBlock()
    {
        const size_t bytes = (rowMask() + 1) * m_rowBytes;
        if (m_room < bytes) {
            const size_t chunk = std::max<size_t>(1, chunkBytes / bytes) * bytes;
            m_memory.emplace_back(chunk);
            m_free = static_cast<char*>(m_memory.back().get());
            m_room = chunk;
        }
        m_blocks.push_back(m_free);
        m_free += bytes;
        m_room -= bytes;
    }

    /// A text's cell: the number of its piece, where it starts there and its size, 16, 32 and 16 bits; 0 for the
    /// empty text. A text never runs from one piece into the next.
    uint64_t keepText(std::string_view text)
    {
        if (text.empty())
            return 0; // points nowhere
        if (m_textRoom < text.size())
            addTextPiece(text.size());
        std::memcpy(static_cast<char*>(m_texts.back().get()) + m_textUsed, text.data(), text.size());
        const uint64_t cell = uint64_t(m_texts.size() - 1) << 48 | uint64_t(m_textUsed) << 16 | text.size();
        m_textUsed += text.size();
        m_textRoom -= text.size();
        return cell;
    }
    /// A new piece of the kept bytes, with room for a text of that size.
    [[gnu::noinline]] void addTextPiece(size_t size)
    {
        if (size > 0xffff)
            throw std::length_error("A text of a long list is too long to keep");
        if (m_texts.size() > 0xffff)
            throw std::length_error("Too many texts in a long list");
        const size_t bytes =
            std::max(size, std::min(lastTextBytes, firstTextBytes << std::min<size_t>(m_texts.size(), 16)));
        m_texts.emplace_back(bytes);
        m_textUsed = 0;
        m_textRoom = bytes;
    }
    std::string_view textOf(uint64_t cell) const
    {
        if ((cell & 0xffff) == 0)
            return {};
        return {static_cast<const char*>(m_texts[cell >> 48].get()) + ((cell >> 16) & 0xffffffff),
                size_t(cell & 0xffff)};
    }

    std::array<std::vector<Place>, kindCount> m_places;
    std::vector<std::pair<Kind, Place>> m_fieldPlaces;
    /// Where the extra cells start in a row, and the bytes of a row, a multiple of eight.
    size_t m_extras = 0;
    size_t m_rowBytes = 0;
    /// A block holds 2 to the power of this many rows.
    size_t m_shift = 0;
    std::deque<CodeTable> m_tables;
    std::vector<std::vector<QString>> m_madeTexts;
    /// The coded fields whose made texts are worth asking for ahead.
    std::vector<Place> m_manyCodes;
    std::vector<ScatteredMemory> m_memory;
    std::vector<char*> m_blocks;
    char* m_free = nullptr;
    size_t m_room = 0;
    size_t m_size = 0;
    std::vector<ScatteredMemory> m_texts;
    size_t m_textUsed = 0, m_textRoom = 0;
    std::vector<QDateTime> m_moments;
    std::pair<qint64, uint32_t> m_lastDate{0, uint32_t(std::numeric_limits<int32_t>::min())};
};

} // namespace orbelin
