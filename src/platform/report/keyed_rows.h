#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/kept_cells.h"
#include "platform/report/prefetch.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// The rows of a table that the lines of a long list join by key, read once rather than looked up for every line.

namespace orbelin {

/// Appends a part of a key of several texts, after its length, so that no two keys of different parts run together.
inline void addKeyPart(std::string& key, std::string_view part)
{
    const auto size = uint32_t(part.size());
    key.append(reinterpret_cast<const char*>(&size), sizeof size).append(part);
}

/// The rows of a table that the lines join by its key, read once and each found by its key's UTF-8, so that the
/// engine need not look one up for every line. The key is unique, so a line finds one row or none. The keys lie in one
/// block, each after its row and size, and are found through a table of places without a node per key: the lines look
/// up some hundred thousand articles in no order, and each miss of the processor's cache counts. A caller that looks up
/// many keys asks for their places ahead (`prefetch`), so that the misses of several keys overlap.
class KeyedRows {
public:
    /// `coded` as for KeptCells: texts that many lines share, such as a customer's name.
    KeyedRows(db::Database& database, db::Query query, const std::vector<db::Expr>& keys, const FieldList& fields,
              const FieldList& coded = {})
        : KeyedRows(open(database, std::move(query), keys, fields), keys.size(), fields, coded)
    {
    }

    /// The rows of the query as the constructor reads them: its `keys`, then its fields.
    static db::Cells open(db::Database& database, db::Query query, const std::vector<db::Expr>& keys,
                          const FieldList& fields)
    {
        std::vector<db::Expr> columns = keys;
        for (const db::AnyField* field : fields)
            columns.emplace_back(*field);
        return database.cells(query.select(std::move(columns)).inAnyOrder());
    }

    /// Reads rows that `open` opened, where the database lets them be read apart from it (Database::readsSideBySide)
    /// perhaps on a thread of its own; `keys` is the number of their keys.
    KeyedRows(db::Cells rows, size_t keys, const FieldList& fields, const FieldList& coded = {})
        : m_cells(fields, coded, 0)
    {
        std::string key;
        std::vector<size_t> starts;
        while (rows.next()) {
            key.clear();
            for (int at = 0; at < int(keys); ++at)
                addKeyPart(key, rows.utf8(at));
            starts.push_back(m_bytes.size());
            const Stored stored{uint32_t(m_cells.size()), uint32_t(key.size())};
            m_bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored).append(key);
            m_cells.keep(rows, int(keys));
        }
        if (m_bytes.size() >= offsets)
            throw std::length_error("Too many rows to join by key");
        m_places.assign(std::bit_ceil(starts.size() * 2 + 1), 0);
        for (const size_t start : starts) {
            const std::string_view stored = keyAt(start);
            const size_t hash = hashOf(stored);
            uint64_t& place = m_places[slotOf(stored, hash)];
            if (place == 0)
                place = (hash & ~(offsets - 1)) | (start + 1); // a unique key has no second row
        }
        m_cells.finish();
    }

    static size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    /// Asks for the place of a key of that hash ahead of finding it.
    void prefetch(size_t hash) const { prefetchLine(&m_places[hash & (m_places.size() - 1)]); }
    /// Asks for the key that most likely has that hash, once its place asked for by prefetch() has come: the first
    /// key in its place.
    void prefetchKey(size_t hash) const
    {
        if (const uint64_t place = m_places[hash & (m_places.size() - 1)])
            prefetchLine(m_bytes.data() + (place & (offsets - 1)) - 1);
    }
    /// The row with that key, of that hash, counted from 1; 0 when there is none.
    uint32_t find(std::string_view key, size_t hash) const
    {
        const uint64_t place = m_places[slotOf(key, hash)];
        return place == 0 ? 0 : rowAt((place & (offsets - 1)) - 1) + 1;
    }
    uint32_t find(std::string_view key) const { return find(key, hashOf(key)); }
    /// The cells of the rows, counted from 0.
    const KeptCells& cells() const { return m_cells; }

private:
    /// What a key's UTF-8 follows in the block.
    struct Stored {
        uint32_t row, size;
    };
    /// A place holds where its key starts in the block, plus 1, under the upper bits of its hash.
    static constexpr uint64_t offsets = uint64_t(1) << 40;

    uint32_t rowAt(size_t start) const
    {
        Stored stored;
        std::memcpy(&stored, m_bytes.data() + start, sizeof stored);
        return stored.row;
    }
    std::string_view keyAt(size_t start) const
    {
        Stored stored;
        std::memcpy(&stored, m_bytes.data() + start, sizeof stored);
        return std::string_view(m_bytes).substr(start + sizeof stored, stored.size);
    }

    /// The slot of the key, or the empty slot where it would go, by linear probing; only a key under the same upper
    /// bits of its hash is compared.
    size_t slotOf(std::string_view key, size_t hash) const
    {
        const size_t mask = m_places.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const uint64_t place = m_places[slot];
            if (place == 0 || ((place ^ hash) < offsets && keyAt((place & (offsets - 1)) - 1) == key))
                return slot;
        }
    }

    KeptCells m_cells;
    std::string m_bytes;
    std::vector<uint64_t> m_places;
};

/// Joins each kept line to the row of `rows` whose key is its texts at `first` and `second`, into its extra cell
/// `joined`. The place of a key is asked for some lines before it is needed, and then the key in that place, so that
/// the misses of the processor's cache overlap rather than follow one another.
inline void joinByKey(const KeyedRows& rows, KeptCells& kept, size_t first, size_t second, size_t joined)
{
    constexpr size_t ahead = 16;
    std::array<std::string, ahead> keys;
    std::array<size_t, ahead> hashes{};
    const auto prepare = [&](size_t line) {
        std::string& key = keys[line % ahead];
        key.clear();
        addKeyPart(key, kept.textAt(line, first));
        addKeyPart(key, kept.textAt(line, second));
        hashes[line % ahead] = KeyedRows::hashOf(key);
        rows.prefetch(hashes[line % ahead]);
    };
    const size_t lines = kept.size();
    for (size_t line = 0; line < std::min(ahead, lines); ++line)
        prepare(line);
    for (size_t line = 0; line < lines; ++line) {
        if (line + ahead / 2 < lines)
            rows.prefetchKey(hashes[(line + ahead / 2) % ahead]);
        kept.extra(line, joined) = rows.find(keys[line % ahead], hashes[line % ahead]);
        if (line + ahead < lines)
            prepare(line + ahead);
    }
}

/// The row of `rows` whose key is each of `count` codes, numbered from 0, whose UTF-8 `utf8Of(number)` gives: counted
/// from 1, 0 for a code that has none.
template <class Utf8Of>
std::vector<uint32_t> rowsOfCodes(const KeyedRows& rows, size_t count, Utf8Of utf8Of)
{
    std::vector<uint32_t> rowOf(count);
    std::string key;
    for (uint32_t code = 0; code < rowOf.size(); ++code) {
        key.clear();
        addKeyPart(key, utf8Of(code));
        rowOf[code] = rows.find(key);
    }
    return rowOf;
}

/// The same of the codes of a code table, by their numbers.
inline std::vector<uint32_t> rowsOfCodes(const KeyedRows& rows, const CodeTable& codes)
{
    return rowsOfCodes(rows, codes.size(), [&](uint32_t code) { return codes.utf8(code); });
}

/// The same of the codes of a coded field of kept lines, by their numbers: a line then finds its row through its code,
/// without a cell of its own.
inline std::vector<uint32_t> rowsOfCodes(const KeyedRows& rows, const KeptCells& kept, size_t field)
{
    return rowsOfCodes(rows, kept.codes(field), [&](uint32_t code) { return kept.utf8(field, code); });
}

/// Joins each kept line to the row of `rows` whose key is its coded text at `field`, into its extra cell `joined`: each
/// distinct text is looked up once.
inline void joinByCode(const KeyedRows& rows, KeptCells& kept, size_t field, size_t joined)
{
    const std::vector<uint32_t> rowOf = rowsOfCodes(rows, kept, field);
    for (size_t line = 0; line < kept.size(); ++line)
        kept.extra(line, joined) = rowOf[kept.code(line, field)];
}

} // namespace orbelin
