#include "statistics/sales_statistics.h"

#include "core/list_reading.h"
#include "platform/report/scattered_memory.h"
#include "schema/codes.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"

#include <QHash>
#include <QtEndian>

#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <span>

namespace orbelin {

namespace {

using namespace f_fhpx;

constexpr int monthsDays = 365;
constexpr int weeksDays = 84;
constexpr size_t columns = 12;

/// A price per 100 units is written in the unit: "100", " 100 ST". Unlike the other lists of the history, the
/// statistic reads it whatever `ms_aant` says. Each unit text is read once.
class UnitsPerPrice {
public:
    /// Of the unit's UTF-8; 1 when the unit names no number of pieces.
    const Decimal& of(std::string_view unit)
    {
        static const Decimal one(1);
        // Most units are words, which hold a price per unit.
        if (!unit.empty() && std::isalpha(static_cast<unsigned char>(unit.front())) != 0)
            return one;
        auto found = m_known.find(unit);
        if (found == m_known.end()) {
            const Decimal pieces = piecesPerPrice(QString::fromUtf8(unit.data(), std::ssize(unit)));
            found = m_known.emplace(unit, pieces.isZero() ? one : pieces).first;
        }
        return found->second;
    }

private:
    std::map<std::string, Decimal, std::less<>> m_known;
};

/// The unit price less the line discount, then less the global discount; most lines have neither.
Decimal netPrice(const Decimal& price, const Decimal& discount, const Decimal& global)
{
    if (discount.isZero() && global.isZero())
        return price;
    return MinPercent(MinPercent(price, discount), global);
}

/// The lines of the selection; a text line, without an article, is left out as it is read, which costs less than the
/// engine's comparing every line.
db::Expr selected(const StatisticsSelection& selection, QDate first, QDate last)
{
    db::Expr where = fh_dat >= first && fh_dat <= last;
    if (!selection.sel_klt.trimmed().isEmpty())
        where = where && fh_klt == selection.sel_klt;
    if (!selection.sel_agent.trimmed().isEmpty())
        where = where && klpx::kl_agt == selection.sel_agent;
    if (selection.sel_grc.trimmed().isEmpty())
        return where;
    where = where && fh_gro == selection.sel_grc;
    if (selection.sel_art.trimmed().isEmpty())
        return where;
    return where && fh_art == selection.sel_art;
}

QString textOf(std::string_view utf8)
{
    return db::Cells::textOf(utf8);
}

struct Customer {
    QString code;
    QString name;
    QString agent;
    QString agentName;
};

/// Every customer that the selection can meet, with the agent that he has now. The few agents are read first, so
/// that the customers are read as they are stored, without a look-up each; a customer whose agent is gone has none.
QHash<QString, Customer> customersOf(Context& ctx, const StatisticsSelection& selection)
{
    QHash<QString, QString> agents;
    db::Cells agentRows = ctx.db.cells(db::Query(agpx::table).select({agpx::ag_cod, agpx::ag_naam}));
    const int agentCode = agentRows.indexOf(agpx::ag_cod), agentName = agentRows.indexOf(agpx::ag_naam);
    while (agentRows.next())
        agents.insert(agentRows.text(agentCode), agentRows.text(agentName));

    db::Query query = db::Query(klpx::table).select({klpx::kl_cod, klpx::kl_nam, klpx::kl_agt});
    if (!selection.sel_klt.trimmed().isEmpty())
        query.where(klpx::kl_cod == selection.sel_klt);
    if (!selection.sel_agent.trimmed().isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    QHash<QString, Customer> customers;
    db::Cells rows = ctx.db.cells(query);
    const int code = rows.indexOf(klpx::kl_cod), name = rows.indexOf(klpx::kl_nam), agent = rows.indexOf(klpx::kl_agt);
    while (rows.next()) {
        Customer customer{.code = rows.text(code), .name = rows.text(name)};
        if (!rows.utf8(agent).empty())
            if (const auto found = agents.constFind(rows.text(agent)); found != agents.cend()) {
                customer.agent = found.key();
                customer.agentName = *found;
            }
        customers.insert(customer.code, std::move(customer));
    }
    return customers;
}

/// The customers by code, in a table small enough for the processor's cache: a code of up to six ASCII characters
/// is one number. Other codes are looked up by their text.
class CustomerCodes {
public:
    explicit CustomerCodes(const QHash<QString, Customer>& customers) : m_customers(customers)
    {
        size_t size = 16;
        while (size < 2 * size_t(customers.size()))
            size *= 2;
        m_slots.resize(size);
        for (auto customer = customers.cbegin(); customer != customers.cend(); ++customer) {
            if (const quint64 number = packed(customer.key().toUtf8().toStdString()); number != 0) {
                size_t at = spread(number) & (size - 1);
                while (m_slots[at].number != 0)
                    at = (at + 1) & (size - 1);
                m_slots[at] = {number, &*customer};
            }
        }
    }

    /// The customer of the code's UTF-8; null when the master lacks him.
    const Customer* find(std::string_view code) const
    {
        const quint64 number = packed(code);
        if (number == 0) {
            const auto found = m_customers.constFind(textOf(code));
            return found == m_customers.cend() ? nullptr : &*found;
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t at = spread(number) & mask;; at = (at + 1) & mask) {
            if (m_slots[at].number == number)
                return m_slots[at].customer;
            if (m_slots[at].number == 0)
                return nullptr;
        }
    }

private:
    struct Slot {
        quint64 number = 0; ///< 0 is an empty slot
        const Customer* customer = nullptr;
    };

    /// The length above the characters, so that no code is 0; 0 for a code that does not fit.
    static quint64 packed(std::string_view code)
    {
        if (code.size() > 6)
            return 0;
        quint64 number = quint64(code.size() + 1) << 48;
        int shift = 40;
        for (const char byte : code) {
            if (static_cast<unsigned char>(byte) >= 0x80)
                return 0;
            number |= quint64(static_cast<unsigned char>(byte)) << shift;
            shift -= 8;
        }
        return number;
    }
    static size_t spread(quint64 number) { return size_t((number * 0x9E3779B97F4A7C15ULL) >> 20); }

    const QHash<QString, Customer>& m_customers;
    std::vector<Slot> m_slots;
};

QHash<QString, QString> groupsOf(Context& ctx)
{
    QHash<QString, QString> groups;
    for (const db::Record& row : ctx.db.records(db::Query(f_grpx::table).select({f_grpx::gr_cod, f_grpx::gr_oms})))
        groups.insert(row[f_grpx::gr_cod], row[f_grpx::gr_oms]);
    return groups;
}

/// What makes a row: the customer (for the customer lists only), the group and the article, each padded to its
/// width, held in place so that finding a row touches no other memory. Its order is that of the fields.
class RowKey {
public:
    RowKey() = default;
    /// Of the codes' UTF-8.
    RowKey(std::string_view customer, std::string_view group, std::string_view article)
    {
        put(0, customerWidth, customer);
        put(customerWidth, groupWidth, group);
        put(customerWidth + groupWidth, articleWidth, article);
    }

    bool operator==(const RowKey& other) const
    {
        // Word by word, inline: a key is compared on nearly every line, and a call of memcmp() costs more.
        quint64 difference = 0;
        for (size_t at = 0; at + 8 <= keyBytes; at += 8)
            difference |= word(at) ^ other.word(at);
        return difference == 0 && tail() == other.tail();
    }
    bool operator<(const RowKey& other) const { return compare(0, other) < 0; }
    /// The order of group and article alone, that of the rows within a customer.
    int compareArticle(const RowKey& other) const { return compare(customerWidth, other); }
    /// The first twenty-four bytes from `from` characters on, as numbers that order as the bytes do: a group and an
    /// article code of up to nine characters.
    std::array<quint64, 3> prefix(size_t from) const
    {
        std::array<quint64, 3> numbers{};
        for (size_t index = 0; index < 24; ++index) {
            const size_t at = 2 * from + index;
            const quint64 byte = at < keyBytes ? m_bytes[at] : 0;
            numbers[index / 8] = numbers[index / 8] << 8 | byte;
        }
        return numbers;
    }
    /// Word by word too: Qt's hash of so many bytes is a SipHash, which takes longer than the rest of a line's work.
    friend size_t hashOf(const RowKey& key)
    {
        quint64 hash = key.tail();
        for (size_t at = 0; at + 8 <= keyBytes; at += 8)
            hash = (std::rotl(hash, 5) ^ key.word(at)) * 0x9E3779B97F4A7C15ULL;
        // Mixed, so that the low bits, which choose the place, depend on every byte.
        hash ^= hash >> 32;
        hash *= 0xD6E8FEB86659FD93ULL;
        return size_t(hash ^ (hash >> 32));
    }

    static constexpr size_t customerCharacters = 6;
    static constexpr size_t groupCharacters = 3;

private:
    static constexpr size_t customerWidth = customerCharacters;
    static constexpr size_t groupWidth = groupCharacters;
    static constexpr size_t articleWidth = 25;
    static constexpr size_t keyBytes = 2 * (customerWidth + groupWidth + articleWidth);

    quint64 word(size_t at) const
    {
        quint64 word = 0;
        std::memcpy(&word, m_bytes.data() + at, 8);
        return word;
    }
    quint32 tail() const
    {
        quint32 tail = 0;
        std::memcpy(&tail, m_bytes.data() + keyBytes - 4, 4);
        return tail;
    }

    int compare(size_t from, const RowKey& other) const
    {
        return std::memcmp(m_bytes.data() + 2 * from, other.m_bytes.data() + 2 * from, keyBytes - 2 * from);
    }

    /// Codes are nearly always ASCII, whose bytes are their characters; others are decoded first.
    void put(size_t at, size_t width, std::string_view utf8)
    {
        if (std::ranges::all_of(utf8, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
            return place(at, width, std::span(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size()));
        const QString text = textOf(utf8);
        place(at, width, std::span(text.utf16(), size_t(text.size())));
    }

    /// Each character high byte first, so that comparing the bytes compares the texts. The characters are turned
    /// in a buffer of whole numbers, which the compiler does many at a time, and then copied in place.
    template <class Character>
    void place(size_t at, size_t width, std::span<const Character> characters)
    {
        const size_t length = std::min(width, characters.size());
        std::array<quint16, articleWidth> units;
        for (size_t index = 0; index < length; ++index)
            units[index] = qToBigEndian(quint16(characters[index]));
        for (size_t index = length; index < width; ++index)
            units[index] = qToBigEndian(quint16(u' '));
        std::memcpy(m_bytes.data() + 2 * at, units.data(), 2 * width);
    }

    std::array<unsigned char, keyBytes> m_bytes{};
};

/// The twelve figures of a row while the lines are added up. Nearly every amount is exact in hundred-millionths and
/// is added as a whole number, which keeps the rows small; anything else is added exactly beside it.
class Figures {
public:
    Figures() = default;
    Figures(const Figures& other)
        : m_units(other.m_units),
          m_rest(other.m_rest ? std::make_unique<std::array<Decimal, 12>>(*other.m_rest) : nullptr)
    {
    }
    Figures(Figures&&) noexcept = default;
    Figures& operator=(Figures other) noexcept
    {
        m_units = other.m_units;
        m_rest = std::move(other.m_rest);
        return *this;
    }
    ~Figures() = default;

    /// `exact` tells that the value has no more than eight decimals, which spares checking it.
    void add(size_t column, const Decimal& value, bool exact)
    {
        const Decimal::Units units = value.units(scale);
        qint64 sum = 0;
        if (units >= std::numeric_limits<qint64>::min() && units <= std::numeric_limits<qint64>::max() &&
            !__builtin_add_overflow(m_units[column], static_cast<qint64>(units), &sum) &&
            (exact || Decimal::fromUnits(units, scale) == value)) {
            m_units[column] = sum;
            return;
        }
        if (!m_rest)
            m_rest = std::make_unique<std::array<Decimal, 12>>();
        (*m_rest)[column] += value;
    }

    /// Rounded to cents, half away from zero. Throws ArithmeticError for a figure beyond any statistic.
    qint64 cents(size_t column) const
    {
        if (m_rest)
            return ((Decimal::fromUnits(m_units[column], scale) + (*m_rest)[column]) * 100).rounded().toInt();
        constexpr qint64 step = 1'000'000; // from hundred-millionths to hundredths
        const qint64 units = m_units[column];
        const qint64 whole = (units < 0 ? -units + step / 2 : units + step / 2) / step;
        return units < 0 ? -whole : whole;
    }

private:
    static constexpr int scale = 8;

    std::array<qint64, 12> m_units{};
    std::unique_ptr<std::array<Decimal, 12>> m_rest;
};

/// A row while the lines are added up: what every line of the row touches, its key, the first line and its figures,
/// in three cache lines.
struct alignas(64) Row {
    RowKey key;
    quint32 place = 0; ///< of its names
    size_t hash = 0;
    qint64 first = 0; ///< the row id of the line of the history that names the row
    Figures figures;
};

/// The rest of a row, which only its first line of the history fills. Codes that the masters know are their copies,
/// which are shared, and the masters' rows are found once, when the row is made.
struct Names {
    const Customer* customer = nullptr; ///< none when the master lacks him
    QString klant;                      ///< only when the master lacks him
    QString oms;
    QString grc;
    const QString* groupName = nullptr;
    QString art;
};

/// Finds a row by its key. The table holds only a part of each key's hash and the row's place, so that it stays in
/// the processor's cache however many rows there are, and a row is visited only when it is very likely the one.
class RowIndex {
public:
    explicit RowIndex(Blocks<Row>& rows) : m_rows(rows), m_buckets(emptyBuckets(1024)), m_size(1024) {}

    /// Asks for the place where the key of `hash` is looked for, ahead of finding it.
    void prefetch(size_t hash) const { __builtin_prefetch(&buckets()[hash & mask()]); }

    /// The row that the key of `hash` most likely has, once its place has arrived, and asks for it ahead of its use;
    /// null when the key has none yet.
    Row* likelyRow(size_t hash)
    {
        const quint32 tag = fragment(hash);
        for (size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Bucket& bucket = buckets()[at];
            if (bucket.place == 0)
                return nullptr;
            if (bucket.tag == tag) {
                Row* row = &m_rows[bucket.place - 1];
                const auto* bytes = reinterpret_cast<const char*>(row);
                for (size_t line = 0; line < sizeof(Row); line += 64)
                    __builtin_prefetch(bytes + line);
                return row;
            }
        }
    }

    /// The row of the key, whose hash is `hash`, made by `make` when there is none yet.
    template <class Make>
    Row& find(const RowKey& key, size_t hash, const Make& make)
    {
        const quint32 tag = fragment(hash);
        for (size_t at = hash & mask();; at = (at + 1) & mask()) {
            Bucket& bucket = buckets()[at];
            if (bucket.place == 0) {
                Row& added = make();
                bucket = {tag, quint32(m_rows.size())};
                if (2 * m_rows.size() > m_size)
                    grow();
                return added;
            }
            if (bucket.tag == tag) {
                Row& row = m_rows[bucket.place - 1];
                if (row.key == key)
                    return row;
            }
        }
    }

private:
    struct Bucket {
        quint32 tag = 0;
        quint32 place = 0; ///< counted from 1; 0 is an empty bucket
    };

    static quint32 fragment(size_t hash) { return quint32(hash >> 32) | 1; }
    size_t mask() const { return m_size - 1; }

    /// Zero is an empty bucket.
    static ScatteredMemory emptyBuckets(size_t size) { return ScatteredMemory(size * sizeof(Bucket)); }
    Bucket* buckets() const { return static_cast<Bucket*>(m_buckets.get()); }

    void grow()
    {
        ScatteredMemory widerMemory = emptyBuckets(2 * m_size);
        auto* buckets = static_cast<Bucket*>(widerMemory.get());
        const size_t wider = 2 * m_size - 1;
        for (size_t place = 0; place < m_rows.size(); ++place) {
            const size_t hash = m_rows[place].hash;
            size_t at = hash & wider;
            while (buckets[at].place != 0)
                at = (at + 1) & wider;
            buckets[at] = {fragment(hash), quint32(place + 1)};
        }
        m_buckets = std::move(widerMemory);
        m_size *= 2;
    }

    Blocks<Row>& m_rows;
    ScatteredMemory m_buckets;
    size_t m_size;
};

/// A line on its way to its row. The rows lie all over memory, so a line is added only some lines after it was read:
/// meanwhile the place of its row, and then the row, are fetched for it.
struct Pending {
    RowKey key;
    size_t hash = 0;
    Row* likely = nullptr; ///< the row that it most likely adds to
    qint64 id = 0;
    int column = 0;
    Decimal value;
    bool exact = true;
    // To make its row, as UTF-8; overwritten line after line.
    std::string klt;
    std::string gro;
    std::string art;
    std::string oms;
};

/// A line is added when it is the oldest of those in flight: its row's place is asked for when it is read, and the
/// row itself a few lines later.
constexpr size_t inFlight = 8;
constexpr size_t rowAhead = inFlight / 2;

} // namespace

struct SalesStatisticsRun::State {
    State(Context& ctx, const StatisticsSelection& chosen, QDate reference)
        : selection(chosen), reference(reference), customers(customersOf(ctx, chosen)), groupNames(groupsOf(ctx)),
          customerCodes(customers), rowOf(rows), group(groupNames.cend())
    {
    }

    void nameCustomer(Names& named, std::string_view klt) const
    {
        named.customer = customerCodes.find(klt);
        named.klant = named.customer ? QString() : textOf(klt);
    }
    /// The group in its three places, as in the key, and the article, in one text.
    static QString article(const QString& gro, std::string_view art)
    {
        constexpr qsizetype width = RowKey::groupCharacters;
        QString text;
        text.reserve(width + std::ssize(art));
        text.append(QStringView(gro).left(width));
        text.resize(width, u' ');
        return text.append(textOf(art));
    }
    /// The row of the line, made by it when there is none yet; a group is looked up again only when it is not that
    /// of the row made before.
    Row& rowOfLine(const Pending& line)
    {
        // Rows never move, so a row with the line's key is its row.
        if (line.likely && line.likely->key == line.key)
            return *line.likely;
        return rowOf.find(line.key, line.hash, [&]() -> Row& {
            Row& made = rows.add();
            made.key = line.key;
            made.hash = line.hash;
            made.first = line.id;
            made.place = quint32(names.size());
            Names& named = names.add();
            nameCustomer(named, line.klt);
            named.oms = textOf(line.oms);
            if (group == groupNames.cend() || line.gro != lastGroup) {
                group = groupNames.constFind(textOf(line.gro));
                lastGroup = line.gro;
            }
            named.grc = group == groupNames.cend() ? textOf(line.gro) : group.key();
            named.groupName = group == groupNames.cend() ? nullptr : &*group;
            named.art = article(named.grc, line.art);
            return made;
        });
    }
    void addPending(const Pending& line)
    {
        Row& row = rowOfLine(line);
        // The line that comes first in the history names the row, whenever it is read.
        if (line.id < row.first) {
            row.first = line.id;
            Names& named = names[row.place];
            nameCustomer(named, line.klt);
            named.oms = textOf(line.oms);
        }
        if (line.column >= 1 && line.column <= int(columns))
            row.figures.add(size_t(line.column - 1), line.value, line.exact);
    }
    /// The figure of a line: its net amount, or its quantity.
    void value(const StatisticsLine& line, Pending& into)
    {
        // A quantity has three decimals and a net price five: only a price per so many units can give more.
        Decimal quantity = ZeroIsOne(line.aan);
        into.exact = true;
        if (!selection.sel_aant) {
            const Decimal& units = perUnits.of(line.ehc);
            if (units != 1) {
                quantity = quantity / units;
                into.exact = false;
            }
        }
        if (line.dok == codes::creditNoteLetter) // a credit note
            quantity = -quantity;
        into.value = selection.sel_aant ? quantity : netPrice(line.bedbf, line.kor, line.glkort) * quantity;
    }

    std::vector<StatisticsRow> ordered();

    const StatisticsSelection selection;
    const QDate reference;
    const QHash<QString, Customer> customers;
    const QHash<QString, QString> groupNames;
    const CustomerCodes customerCodes;
    // Each row keeps its figures beside its key, so that adding a line touches one place; the rows are not moved.
    // A small index finds the row, so that most lines touch a row only to add to it.
    Blocks<Row> rows;
    Blocks<Names> names;
    RowIndex rowOf;
    UnitsPerPrice perUnits;
    std::string lastGroup;
    QHash<QString, QString>::const_iterator group;
    std::array<Pending, inFlight> pending;
    size_t read = 0;
    // The lines come by date, so a date's column is worked out once.
    qint64 columnDate = -1;
    int column = 0;
};

SalesStatisticsRun::SalesStatisticsRun(Context& ctx, const StatisticsSelection& selection, QDate reference)
    : m_state(std::make_unique<State>(ctx, selection, reference))
{
}

SalesStatisticsRun::~SalesStatisticsRun() = default;

void SalesStatisticsRun::add(const StatisticsLine& line)
{
    State& s = *m_state;
    if (line.art.empty())
        return; // a text line
    Pending& next = s.pending[s.read % inFlight];
    if (s.read >= inFlight)
        s.addPending(next);
    if (s.read >= rowAhead) {
        Pending& ahead = s.pending[(s.read - rowAhead) % inFlight];
        ahead.likely = s.rowOf.likelyRow(ahead.hash);
    }
    ++s.read;

    using enum StatisticsSelection::Rows;
    next.key = RowKey(s.selection.rows == Customers ? line.klt : std::string_view(), line.gro, line.art);
    next.hash = hashOf(next.key);
    next.likely = nullptr;
    s.rowOf.prefetch(next.hash);
    next.klt = line.klt;
    next.gro = line.gro;
    next.art = line.art;
    next.oms = line.oms;
    next.id = line.id;
    if (line.date != s.columnDate) {
        s.columnDate = line.date;
        s.column = RelMonth(db::Cells::dateOf(line.date), s.reference, s.selection.period);
    }
    next.column = s.column;
    s.value(line, next);
}

std::vector<StatisticsRow> SalesStatisticsRun::rows()
{
    State& s = *m_state;
    for (size_t left = s.read > inFlight ? s.read - inFlight : 0; left < s.read; ++left)
        s.addPending(s.pending[left % inFlight]);
    s.read = 0;
    return s.ordered();
}

std::vector<StatisticsRow> SalesStatisticsRun::State::ordered()
{
    // The rows are large: sort their places, then make each row once, in its place.
    struct Place {
        std::array<quint64, 3> prefix; ///< of the group and the article, which decides most comparisons
        Row* row;
        Names* names;
        const Customer* customer;
    };
    std::vector<Place> order;
    order.reserve(rows.size());
    const Customer unknown;
    for (size_t at = 0; at < rows.size(); ++at) {
        Row& row = rows[at];
        Names& named = names[row.place];
        order.push_back(
            {row.key.prefix(RowKey::customerCharacters), &row, &named, named.customer ? named.customer : &unknown});
    }
    if (selection.rows == StatisticsSelection::Rows::Articles) {
        std::ranges::sort(order, [](const Place& left, const Place& right) {
            if (left.prefix != right.prefix)
                return left.prefix < right.prefix;
            return left.row->key < right.row->key;
        });
    } else {
        std::ranges::sort(order, [](const Place& left, const Place& right) {
            if (const int compared = left.customer->agent.compare(right.customer->agent); compared != 0)
                return compared < 0;
            if (const int compared = left.customer->name.compare(right.customer->name); compared != 0)
                return compared < 0;
            if (left.prefix != right.prefix)
                return left.prefix < right.prefix;
            if (const int compared = left.row->key.compareArticle(right.row->key); compared != 0)
                return compared < 0;
            return left.row->first < right.row->first;
        });
    }

    std::vector<StatisticsRow> made;
    made.reserve(order.size());
    adviseHugePages(made.data(), made.capacity() * sizeof(StatisticsRow));
    const QString noGroupName;
    for (size_t at = 0; at < order.size(); ++at) {
        // The rows lie in the order in which they were made: ask for the next ones ahead of time, and then for the
        // texts of their customers.
        if (at + 8 < order.size()) {
            const Place& ahead = order[at + 8];
            const auto* figures = reinterpret_cast<const char*>(&ahead.row->figures);
            __builtin_prefetch(figures);
            __builtin_prefetch(figures + sizeof(Figures) - 1);
            __builtin_prefetch(ahead.names);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.names) + sizeof(Names) - 1);
            __builtin_prefetch(ahead.customer);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.customer) + sizeof(Customer) - 1);
        }
        if (at + 4 < order.size()) {
            const Customer& ahead = *order[at + 4].customer;
            for (const QString* text : {&ahead.code, &ahead.name, &ahead.agent, &ahead.agentName})
                __builtin_prefetch(text->constData());
        }
        const Place& place = order[at];
        Names& named = *place.names;
        const Customer& customer = *place.customer;
        std::array<StatisticsFigure, columns> figures;
        qint64 sum = 0;
        for (size_t column = 0; column < columns; ++column) {
            const qint64 figure = place.row->figures.cents(column);
            if (figure == 0)
                continue;
            figures[column] = StatisticsFigure::fromCents(figure);
            if (__builtin_add_overflow(sum, figure, &sum))
                throw ArithmeticError("Getal te groot");
        }
        // Made in its place, field by field.
        made.emplace_back(named.customer ? customer.code : std::move(named.klant), customer.name, std::move(named.grc),
                          std::move(named.art), std::move(named.oms), named.groupName ? *named.groupName : noGroupName,
                          figures, StatisticsFigure::fromCents(sum), customer.agent, customer.agentName);
    }
    return made;
}

SalesStatistics salesStatistics(Context& ctx, StatisticsSelection selection, Progress* progress)
{
    const bool weeks = selection.period == StatisticsPeriod::Weeks;
    SalesStatistics result;
    result.reference = weeks ? ctx.ms.ms_eersteweek.addDays(7 * selection.sel_week - 1) : selection.sel_dat;
    if (!result.reference.isValid())
        return result;
    const QDate first = weeks ? result.reference.addDays(-weeksDays) : result.reference;
    const QDate last = weeks ? result.reference : result.reference.addDays(monthsDays);
    if (selection.rows == StatisticsSelection::Rows::Articles) {
        selection.sel_klt.clear();
        selection.sel_agent.clear();
    }

    SalesStatisticsRun run(ctx, selection, result.reference);
    // The date tag gives the lines without sorting them; the line that comes first in the history still makes the
    // row, through its row id.
    const db::Expr id = db::rowId(f_fhpx::table);
    db::Query query =
        db::Query(f_fhpx::table)
            .where(selected(selection, first, last))
            .select({id, fh_dat, fh_klt, fh_gro, fh_art, fh_oms, fh_aan, fh_ehc, fh_bedbf, fh_kor, fh_glkort, fh_dok})
            .orderBy(f_fhpx::tag::datum);
    if (!selection.sel_agent.trimmed().isEmpty())
        query.join(klpx::table, klpx::kl_cod == fh_klt);
    // The lines are read cell by cell; each field's place is looked up once, not on every line.
    db::Cells lines = ctx.db.cells(query);
    const int at_id = lines.indexOf(id), at_dat = lines.indexOf(fh_dat), at_klt = lines.indexOf(fh_klt),
              at_gro = lines.indexOf(fh_gro), at_art = lines.indexOf(fh_art), at_oms = lines.indexOf(fh_oms),
              at_aan = lines.indexOf(fh_aan), at_ehc = lines.indexOf(fh_ehc), at_bedbf = lines.indexOf(fh_bedbf),
              at_kor = lines.indexOf(fh_kor), at_glkort = lines.indexOf(fh_glkort), at_dok = lines.indexOf(fh_dok);
    const bool read = readLines(lines, progress, [&] {
        run.add({.id = lines.number(at_id).toInt(),
                 .date = lines.dateDigits(at_dat),
                 .klt = lines.utf8(at_klt),
                 .gro = lines.utf8(at_gro),
                 .art = lines.utf8(at_art),
                 .oms = lines.utf8(at_oms),
                 .ehc = lines.utf8(at_ehc),
                 .dok = lines.utf8(at_dok),
                 .aan = lines.number(at_aan),
                 .bedbf = lines.number(at_bedbf),
                 .kor = lines.number(at_kor),
                 .glkort = lines.number(at_glkort)});
    });
    if (!read)
        return {.reference = result.reference}; // a statistic stopped halfway has no rows
    result.rows = run.rows();
    return result;
}

} // namespace orbelin
