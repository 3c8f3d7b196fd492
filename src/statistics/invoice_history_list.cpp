#include "statistics/invoice_history_list.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "statistics/code_table.h"
#include "statistics/history_line_amount.h"
#include "statistics/scattered_memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>

namespace orbelin {

namespace {

using namespace f_fhpx;
using Fields = std::vector<const db::AnyField*>;

bool given(const QString& value)
{
    return !value.trimmed().isEmpty();
}

/// The fields of `all` that the names read, in their order.
Fields readFields(const Fields& all, const QSet<QString>& names)
{
    Fields read;
    std::ranges::copy_if(all, std::back_inserter(read),
                         [&](const db::AnyField* field) { return report::readsField(names, *field); });
    return read;
}

/// Sets the cell to the text, but leaves a text that it already shares: the next row mostly has the customer,
/// document and name of the row before, and sharing a text once more costs more than comparing where it lies.
void assignShared(Value& cell, const QString& text)
{
    if (cell.type() != ValueType::Text || cell.text().constData() != text.constData() ||
        cell.text().size() != text.size())
        cell = text;
}

/// Appends a part of a key of several texts, after its length, so that no two keys of different parts run together.
void addKeyPart(std::string& key, std::string_view part)
{
    const auto size = uint32_t(part.size());
    key.append(reinterpret_cast<const char*>(&size), sizeof size).append(part);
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
    KeptCells(const Fields& fields, const Fields& coded, size_t extra)
        : m_fields(fields.size()), m_width(fields.size() + extra),
          m_shift(std::bit_width(std::max<size_t>(1, blockBytes / sizeof(uint64_t) / m_width)) - 1)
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

/// The rows of a table that the lines join by its key, read once and each found by its key's UTF-8, so that the
/// engine need not look one up for every line. The key is unique, so a line finds one row or none. The keys lie in one
/// block, each after its row and size, and are found through a table of places without a node per key: the lines look
/// up some hundred thousand articles in no order, and each miss of the processor's cache counts. A caller that looks up
/// many keys asks for their places ahead (`prefetch`), so that the misses of several keys overlap.
class KeyedRows {
public:
    /// `coded` as for KeptCells: texts that many lines share, such as a customer's name.
    KeyedRows(db::Database& database, db::Query query, std::vector<db::Expr> keys, const Fields& fields,
              const Fields& coded = {})
        : m_cells(fields, coded, 0)
    {
        std::vector<db::Expr> columns = keys;
        for (const db::AnyField* field : fields)
            columns.emplace_back(*field);
        db::Cells rows = database.cells(query.select(std::move(columns)).inAnyOrder());
        std::string key;
        std::vector<size_t> starts;
        while (rows.next()) {
            key.clear();
            for (int at = 0; at < int(keys.size()); ++at)
                addKeyPart(key, rows.utf8(at));
            starts.push_back(m_bytes.size());
            const Stored stored{uint32_t(m_cells.size()), uint32_t(key.size())};
            m_bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored).append(key);
            m_cells.keep(rows, int(keys.size()));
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
    void prefetch(size_t hash) const { __builtin_prefetch(&m_places[hash & (m_places.size() - 1)]); }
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
/// `joined`. The place of a key is asked for some lines before it is needed, so that the misses of the processor's
/// cache overlap rather than follow one another.
void joinByKey(const KeyedRows& rows, KeptCells& kept, size_t first, size_t second, size_t joined)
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
        kept.extra(line, joined) = rows.find(keys[line % ahead], hashes[line % ahead]);
        if (line + ahead < lines)
            prepare(line + ahead);
    }
}

/// The rows that the lines join by key.
enum Joined { Customer, Currency, Article, Header, joinedTables };

/// The list once read: what it kept of each line, the rows that the lines join, and the order of the lines.
struct History {
    History(const Fields& keptFields, const Fields& coded) : kept(keptFields, coded, joinedTables) {}

    /// For each kept field and each field of a joined table, its column in the list; -1 for none.
    std::vector<int> columnOfKept;
    std::array<std::vector<int>, joinedTables> columnOfJoined;
    /// The empty value of each column, for a line that joins no row of its table.
    report::Values empty;
    KeptCells kept;
    /// Each line's row of each joined table is kept after its own cells, counted from 1, 0 where it joins none.
    std::array<std::optional<KeyedRows>, joinedTables> joined;
    /// The lines in the list's order.
    std::vector<uint32_t> order;

    void fill(size_t line, report::Values& row) const
    {
        row.resize(empty.size());
        kept.set(line, columnOfKept, row);
        for (size_t table = 0; table < joinedTables; ++table) {
            if (!joined[table])
                continue;
            if (const uint64_t joinedRow = kept.extra(line, table)) {
                joined[table]->cells().set(joinedRow - 1, columnOfJoined[table], row);
            } else {
                for (const int column : columnOfJoined[table])
                    if (column >= 0)
                        row[size_t(column)] = empty[size_t(column)];
            }
        }
    }
};

/// The lines of the history that pass the selection, but for the project, which their header holds.
db::Query linesOf(const InvoiceHistorySelection& selection)
{
    db::Query lines(f_fhpx::table);
    if (selection.from.isValid())
        lines.where(fh_dat >= selection.from);
    if (given(selection.customer))
        lines.where(fh_klt == selection.customer);
    if (given(selection.article))
        lines.where(fh_gro == selection.group && fh_art == selection.article);
    else if (given(selection.group))
        lines.where(fh_gro == selection.group);
    if (given(selection.number))
        lines.where(fh_dok == selection.kind && fh_nrf == selection.number);
    if (selection.kinds == HistoryKinds::Invoices)
        lines.where(fh_dok == codes::invoiceLetter);
    else if (selection.kinds == HistoryKinds::CreditNotes)
        lines.where(fh_dok == codes::creditNoteLetter);
    return lines.inAnyOrder();
}

/// The articles that the lines may name: only those of the selection's group or article.
/// The lines of a list up to this many find their articles through the engine; a longer one reads every article once,
/// which costs about as much as the engine's look-ups of this many lines.
constexpr size_t fewLines = 20'000;

/// The articles that `lines` lines name: for a few lines those that the engine finds for them, else those of the
/// selection's group or article.
db::Query articlesOf(const InvoiceHistorySelection& selection, size_t lines)
{
    using namespace f_arpx;
    if (lines <= fewLines) {
        db::Query named = linesOf(selection).join(f_arpx::table, ar_grc == fh_gro && ar_cod == fh_art);
        if (given(selection.project))
            named.join(f_fhhpx::table, f_fhhpx::fhh_doc == fh_dok && f_fhhpx::fhh_nr == fh_nrf)
                .where(f_fhhpx::fhh_pj == selection.project);
        return named.distinct();
    }
    db::Query articles(f_arpx::table);
    if (given(selection.article))
        articles.where(ar_grc == selection.group && ar_cod == selection.article);
    else if (given(selection.group))
        articles.where(ar_grc == selection.group);
    return articles;
}

} // namespace

report::Rows invoiceHistory(db::Database& database, const InvoiceHistorySelection& selection,
                            const QSet<QString>& names, Progress* progress)
{
    using namespace f_fhhpx;

    // The line's fields that the list shows, and those that it sorts and joins by.
    const Fields lineFields = readFields(f_fhpx::table.fields(), names);
    const Fields customerFields = readFields(klpx::table.fields(), names);
    const Fields currencyFields = readFields(mntpx::table.fields(), names);
    const Fields articleFields = readFields({&f_arpx::ar_fabcode}, names);
    const Fields headerFields = readFields({&fhh_pj}, names);
    const bool byProject = given(selection.project);
    Fields keptFields = lineFields;
    Fields sortsAndJoinsBy{&fh_klt, &fh_dat, &fh_dok, &fh_nrf, &fh_det};
    if (!currencyFields.empty())
        sortsAndJoinsBy.push_back(&fh_mnt);
    if (!articleFields.empty())
        sortsAndJoinsBy.insert(sortsAndJoinsBy.end(), {&fh_gro, &fh_art});
    for (const db::AnyField* field : sortsAndJoinsBy)
        if (std::ranges::find(keptFields, field) == keptFields.end())
            keptFields.push_back(field);
    const auto keptAt = [&](const db::AnyField& field) {
        return int(std::ranges::find(keptFields, &field) - keptFields.begin());
    };
    // The texts that the list sorts by, and the currency, which it looks up per code.
    auto history = std::make_shared<History>(keptFields, Fields{&fh_klt, &fh_dok, &fh_nrf, &fh_det, &fh_mnt});

    // The columns in the order of the line's, the customer's and the currency's fields, then the article's and the
    // header's.
    std::vector<report::Column> columns;
    history->columnOfKept.assign(keptFields.size(), -1);
    for (const db::AnyField* field : lineFields) {
        history->columnOfKept[size_t(keptAt(*field))] = int(columns.size());
        columns.emplace_back(*field);
        history->empty.push_back(Value::empty(field->type));
    }
    const auto joinedColumns = [&](const Fields& fields, Joined joined) {
        for (const db::AnyField* field : fields) {
            history->columnOfJoined[joined].push_back(int(columns.size()));
            columns.emplace_back(*field);
            history->empty.push_back(Value::empty(field->type));
        }
    };
    joinedColumns(customerFields, Customer);
    joinedColumns(currencyFields, Currency);
    joinedColumns(articleFields, Article);
    joinedColumns(headerFields, Header);
    if (headerFields.empty())
        history->columnOfJoined[Header] = {-1}; // the project that a selection asks for, which the list does not show

    auto& [customers, currencies, articles, headers] = history->joined;
    if (!customerFields.empty())
        customers.emplace(database, db::Query(klpx::table), std::vector<db::Expr>{klpx::kl_cod}, customerFields,
                          customerFields);
    if (!currencyFields.empty())
        currencies.emplace(database, db::Query(mntpx::table), std::vector<db::Expr>{mntpx::mt_cod}, currencyFields,
                           currencyFields);
    if (byProject || !headerFields.empty()) {
        // Only the headers with a project matter: a line without one reads an empty project either way.
        db::Query withProject(f_fhhpx::table);
        withProject.where(byProject ? fhh_pj == selection.project : !db::isEmpty(fhh_pj));
        headers.emplace(database, withProject, std::vector<db::Expr>{fhh_doc, fhh_nr}, Fields{&fhh_pj},
                        Fields{&fhh_pj});
    }

    // The lines, in the order in which the engine finds them.
    std::vector<db::Expr> selected;
    for (const db::AnyField* field : keptFields)
        selected.emplace_back(*field);
    selected.push_back(db::rowId(f_fhpx::table));
    db::Cells lines = database.cells(linesOf(selection).select(std::move(selected)));
    const int at_klt = keptAt(fh_klt), at_dat = keptAt(fh_dat), at_dok = keptAt(fh_dok), at_nrf = keptAt(fh_nrf),
              at_det = keptAt(fh_det), at_mnt = keptAt(fh_mnt), at_gro = keptAt(fh_gro), at_art = keptAt(fh_art),
              at_id = int(keptFields.size());
    std::vector<qint64> ids;
    // A customer and a currency are looked up once per code, a header again only when the key changes from the line
    // before (the lines of one document come together), the articles once all lines are kept and counted.
    KeptCells& kept = history->kept;
    std::vector<uint32_t> customerOf, currencyOf;
    const auto byCode = [&](std::vector<uint32_t>& known, const std::optional<KeyedRows>& rows, int column,
                            size_t line) -> uint32_t {
        if (!rows)
            return 0;
        const auto code = uint32_t(kept.cell(line, size_t(column)));
        if (code == known.size()) {
            std::string key;
            addKeyPart(key, kept.utf8(size_t(column), code));
            known.push_back(rows->find(key));
        }
        return known[code];
    };
    struct LastFound {
        bool known = false;
        std::string key;
        uint32_t row = 0;
    } lastHeader;
    std::string key;
    const auto byKey = [&](LastFound& last, const KeyedRows& rows, int first, int second) {
        key.clear();
        addKeyPart(key, lines.utf8(first));
        addKeyPart(key, lines.utf8(second));
        if (!last.known || key != last.key) {
            last.known = true;
            last.key.assign(key);
            last.row = rows.find(key);
        }
        return last.row;
    };
    for (qint64 read = 0; lines.next(); ++read) {
        if (progress && read % stepLines == 0 && !progress->step())
            return {};
        std::array<uint32_t, joinedTables> joins{};
        if (headers) {
            joins[Header] = byKey(lastHeader, *headers, at_dok, at_nrf);
            if (byProject && !joins[Header])
                continue;
        }
        const size_t line = kept.size();
        kept.keep(lines);
        ids.push_back(lines.number(at_id).toInt());
        joins[Customer] = byCode(customerOf, customers, at_klt, line);
        joins[Currency] = byCode(currencyOf, currencies, at_mnt, line);
        for (const Joined joined : {Customer, Currency, Header})
            kept.extra(line, joined) = joins[joined];
    }

    if (!articleFields.empty()) {
        articles.emplace(database, articlesOf(selection, kept.size()),
                         std::vector<db::Expr>{f_arpx::ar_grc, f_arpx::ar_cod}, articleFields);
        joinByKey(*articles, kept, size_t(at_gro), size_t(at_art), Article);
    }

    // By customer, date newest first, kind, number and line code as the engine orders them, and then as stored.
    const std::vector<uint32_t> customerRank = kept.ranks(size_t(at_klt)), kindRank = kept.ranks(size_t(at_dok)),
                                numberRank = kept.ranks(size_t(at_nrf)), codeRank = kept.ranks(size_t(at_det));
    struct Place {
        uint32_t customer;
        qint64 date;
        uint32_t kind, number, code;
        qint64 id;
        uint32_t line;
    };
    std::vector<Place> places;
    places.reserve(ids.size());
    for (uint32_t line = 0; line < ids.size(); ++line)
        places.push_back({customerRank[kept.cell(line, size_t(at_klt))], qint64(kept.cell(line, size_t(at_dat))),
                          kindRank[kept.cell(line, size_t(at_dok))], numberRank[kept.cell(line, size_t(at_nrf))],
                          codeRank[kept.cell(line, size_t(at_det))], ids[line], line});
    std::ranges::sort(places, [](const Place& a, const Place& b) {
        return std::tie(a.customer, b.date, a.kind, a.number, a.code, a.id) <
               std::tie(b.customer, a.date, b.kind, b.number, b.code, b.id);
    });
    history->order.reserve(places.size());
    for (const Place& place : places)
        history->order.push_back(place.line);
    kept.finish();

    return report::Rows(std::move(columns), [history = std::shared_ptr<const History>(std::move(history))] {
        return report::Rows::Reader([history, next = size_t(0)](report::Values& row) mutable {
            if (next == history->order.size())
                return false;
            history->fill(history->order[next++], row);
            return true;
        });
    });
}

} // namespace orbelin
