#include "statistics/sales_statistics.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"

#include <QHash>
#include <QRegularExpression>

#include <cstring>
#include <limits>
#include <memory>

namespace orbelin {

namespace {

using namespace f_fhpx;

constexpr int monthsDays = 365;
constexpr int weeksDays = 84;
constexpr size_t columns = 12;

/// A price per 100 units is written in the unit: "100", " 100 ST". Each unit text is read once.
class UnitsPerPrice {
public:
    const Decimal& of(const QString& unit)
    {
        static const Decimal one(1);
        // Most units are words, which hold a price per unit.
        if (unit.isEmpty() || !(unit.front().isDigit() || unit.front().isSpace()))
            return one;
        auto found = m_known.constFind(unit);
        if (found == m_known.cend())
            found = m_known.insert(unit, read(unit));
        return *found;
    }

private:
    static Decimal read(const QString& unit)
    {
        static const QRegularExpression leading(R"(^\s*(\d+(\.\d+)?))");
        const QRegularExpressionMatch match = leading.match(unit);
        if (!match.hasMatch())
            return 1;
        const Decimal number = Decimal::parse(match.captured(1)).value_or(Decimal(1));
        return number > 0 ? number : Decimal(1);
    }

    QHash<QString, Decimal> m_known;
};

/// The unit price less the line discount, then less the global discount; most lines have neither.
Decimal netPrice(const Decimal& price, const Decimal& discount, const Decimal& global)
{
    if (discount.isZero() && global.isZero())
        return price;
    return MinPercent(MinPercent(price, discount), global);
}

db::Expr selected(const StatisticsSelection& selection, QDate first, QDate last)
{
    db::Expr where = fh_dat >= first && fh_dat <= last;
    if (!selection.sel_klt.trimmed().isEmpty())
        where = where && fh_klt == selection.sel_klt;
    if (!selection.sel_agent.trimmed().isEmpty())
        where = where && klpx::kl_agt == selection.sel_agent;
    if (selection.sel_grc.trimmed().isEmpty())
        return where && fh_art != "";
    where = where && fh_gro == selection.sel_grc;
    if (selection.sel_art.trimmed().isEmpty())
        return where && fh_art != "";
    return where && fh_art == selection.sel_art;
}

struct Customer {
    QString name;
    QString agent;
    QString agentName;
};

/// Every customer that the selection can meet, with the agent that he has now, in one read. A customer has one agent
/// at most, so the stored order of the customers is the whole order, and the read needs no sorting.
QHash<QString, Customer> customersOf(Context& ctx, const StatisticsSelection& selection)
{
    db::Query query = db::Query(klpx::table)
                          .leftJoin(agpx::table, agpx::ag_cod == klpx::kl_agt)
                          .select({klpx::kl_cod, klpx::kl_nam, agpx::ag_cod, agpx::ag_naam})
                          .orderTotallyBy({db::rowId(klpx::table)});
    if (!selection.sel_klt.trimmed().isEmpty())
        query.where(klpx::kl_cod == selection.sel_klt);
    if (!selection.sel_agent.trimmed().isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    QHash<QString, Customer> customers;
    db::Stream rows = ctx.db.stream(query);
    while (const db::Record* row = rows.next()) {
        customers.insert(
            (*row)[klpx::kl_cod],
            {.name = (*row)[klpx::kl_nam], .agent = (*row)[agpx::ag_cod], .agentName = (*row)[agpx::ag_naam]});
    }
    return customers;
}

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
    RowKey(const QString& customer, const QString& group, const QString& article)
    {
        put(0, customerWidth, customer);
        put(customerWidth, groupWidth, group);
        put(customerWidth + groupWidth, articleWidth, article);
    }

    bool operator==(const RowKey& other) const { return m_bytes == other.m_bytes; }
    bool operator<(const RowKey& other) const { return compare(0, other) < 0; }
    /// The order of group and article alone, that of the rows within a customer.
    int compareArticle(const RowKey& other) const { return compare(customerWidth, other); }
    /// The first sixteen bytes from `from` characters on, as two numbers that order as the bytes do.
    std::array<quint64, 2> prefix(size_t from) const
    {
        std::array<quint64, 2> numbers{};
        for (size_t index = 0; index < 16; ++index) {
            const size_t at = 2 * from + index;
            const quint64 byte = at < keyBytes ? m_bytes[at] : 0;
            numbers[index / 8] = numbers[index / 8] << 8 | byte;
        }
        return numbers;
    }
    friend size_t qHash(const RowKey& key, size_t seed = 0) { return qHashBits(key.m_bytes.data(), keyBytes, seed); }

    static constexpr size_t customerCharacters = 6;
    static constexpr size_t groupCharacters = 3;

private:
    static constexpr size_t customerWidth = customerCharacters;
    static constexpr size_t groupWidth = groupCharacters;
    static constexpr size_t articleWidth = 25;
    static constexpr size_t keyBytes = 2 * (customerWidth + groupWidth + articleWidth);

    int compare(size_t from, const RowKey& other) const
    {
        return std::memcmp(m_bytes.data() + 2 * from, other.m_bytes.data() + 2 * from, keyBytes - 2 * from);
    }

    /// Each character high byte first, so that comparing the bytes compares the texts.
    void put(size_t at, size_t width, const QString& text)
    {
        const size_t length = std::min(width, size_t(text.size()));
        const ushort* characters = text.utf16();
        unsigned char* bytes = m_bytes.data() + 2 * at;
        for (size_t index = 0; index < length; ++index) {
            bytes[2 * index] = static_cast<unsigned char>(characters[index] >> 8);
            bytes[2 * index + 1] = static_cast<unsigned char>(characters[index] & 0xff);
        }
        for (size_t index = length; index < width; ++index) {
            bytes[2 * index] = 0;
            bytes[2 * index + 1] = ' ';
        }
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

/// A row while the lines are added up, with the line of the history that made it. Codes that the masters know are
/// their copies, which are shared, and the masters' rows are found once, when the row is made.
struct Totals {
    qint64 first = 0;
    QString klant;
    const Customer* customer = nullptr; ///< none when the master lacks him
    QString oms;
    QString grc;
    const QString* groupName = nullptr;
    QString art;
};

/// A row while the lines are added up: its key and its figures, which every line of the row touches, together at the
/// start of a cache line, then the line of the history that made it.
struct alignas(64) Row {
    RowKey key;
    size_t hash = 0;
    Figures figures;
    Totals totals;
};

/// The rows in blocks that are never moved, so that a row keeps its place while more are added, at the cost of an
/// allocation per block rather than per row.
class RowStore {
public:
    size_t size() const { return m_size; }
    Row& operator[](size_t place) { return m_blocks[place / blockRows][place % blockRows]; }

    /// A new row of no figures, in the next place.
    Row& add(const RowKey& key, size_t hash)
    {
        if (m_size % blockRows == 0)
            m_blocks.push_back(std::make_unique<Row[]>(blockRows));
        Row& added = (*this)[m_size++];
        added.key = key;
        added.hash = hash;
        return added;
    }

private:
    static constexpr size_t blockRows = 1024;

    std::vector<std::unique_ptr<Row[]>> m_blocks;
    size_t m_size = 0;
};

/// Finds a row by its key. The table holds only a part of each key's hash and the row's place, so that it stays in
/// the processor's cache however many rows there are, and a row is visited only when it is very likely the one.
class RowIndex {
public:
    explicit RowIndex(RowStore& rows) : m_rows(rows), m_buckets(1024) {}

    /// Asks for the place where the key of `hash` is looked for, ahead of finding it.
    void prefetch(size_t hash) const { __builtin_prefetch(&m_buckets[hash & mask()]); }

    /// The row of the key, whose hash is `hash`, made by `make` when there is none yet.
    template <class Make>
    Row& find(const RowKey& key, size_t hash, const Make& make)
    {
        const quint32 tag = fragment(hash);
        for (size_t at = hash & mask();; at = (at + 1) & mask()) {
            Bucket& bucket = m_buckets[at];
            if (bucket.place == 0) {
                Row& added = make();
                bucket = {tag, quint32(m_rows.size())};
                if (2 * m_rows.size() > m_buckets.size())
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
    size_t mask() const { return m_buckets.size() - 1; }

    void grow()
    {
        std::vector<Bucket> buckets(2 * m_buckets.size());
        const size_t wider = buckets.size() - 1;
        for (size_t place = 0; place < m_rows.size(); ++place) {
            const size_t hash = m_rows[place].hash;
            size_t at = hash & wider;
            while (buckets[at].place != 0)
                at = (at + 1) & wider;
            buckets[at] = {fragment(hash), quint32(place + 1)};
        }
        m_buckets = std::move(buckets);
    }

    RowStore& m_rows;
    std::vector<Bucket> m_buckets;
};

} // namespace

SalesStatistics salesStatistics(Context& ctx, StatisticsSelection selection)
{
    using enum StatisticsSelection::Rows;
    const bool weeks = selection.period == StatisticsPeriod::Weeks;
    SalesStatistics result;
    QDate first;
    QDate last;
    if (weeks) {
        result.reference = ctx.ms.ms_eersteweek.addDays(7 * selection.sel_week - 1);
        first = result.reference.addDays(-weeksDays);
        last = result.reference;
    } else {
        result.reference = selection.sel_dat;
        first = result.reference;
        last = result.reference.addDays(monthsDays);
    }
    if (selection.rows == Articles) {
        selection.sel_klt.clear();
        selection.sel_agent.clear();
    }

    const QHash<QString, Customer> customers = customersOf(ctx, selection);
    const QHash<QString, QString> groupNames = groupsOf(ctx);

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

    // Each row keeps its figures beside its key, so that adding a line touches one place; the rows are not moved.
    // A small index finds the row, with the line that made it, so that most lines touch a row only to add to it.
    RowStore rows;
    RowIndex rowOf(rows);
    UnitsPerPrice perUnits;
    QDate columnDate;
    int column = 0;
    // Each field's place is looked up once, not on every line.
    const db::Record::Columns places(query);
    const auto place = [&](const db::AnyField& field) { return places.indexOf(field); };
    const int at_id = places.indexOf(id), at_dat = place(fh_dat), at_klt = place(fh_klt), at_gro = place(fh_gro),
              at_art = place(fh_art), at_oms = place(fh_oms), at_aan = place(fh_aan), at_ehc = place(fh_ehc),
              at_bedbf = place(fh_bedbf), at_kor = place(fh_kor), at_glkort = place(fh_glkort), at_dok = place(fh_dok);
    const QString noCustomer;
    // A row keeps the codes of the masters, not those of the line, whose buffers the next line then fills again.
    const auto copied = [](const QString& code) { return QString(code.constData(), code.size()); };
    const auto nameCustomer = [&](Totals& totals, const QString& klt) {
        const auto known = customers.constFind(klt);
        totals.klant = known == customers.cend() ? copied(klt) : known.key();
        totals.customer = known == customers.cend() ? nullptr : &*known;
    };
    const auto article = [](const QString& gro, const QString& art) {
        // The group in its three places, as in the key.
        constexpr qsizetype width = RowKey::groupCharacters;
        QString text(width + art.size(), u' ');
        std::copy_n(gro.constData(), std::min(width, gro.size()), text.data());
        std::copy_n(art.constData(), art.size(), text.data() + width);
        return text;
    };
    db::Stream lines = ctx.db.stream(query);
    while (const db::Record* found = lines.next()) {
        const db::Record& line = *found;
        const QString& klt = line.at(at_klt).text();
        const QString& gro = line.at(at_gro).text();
        const QString& art = line.at(at_art).text();
        // The row's place is asked for first, so that it arrives while the amount is worked out.
        const RowKey key(selection.rows == Customers ? klt : noCustomer, gro, art);
        const size_t hash = qHash(key);
        rowOf.prefetch(hash);
        // A quantity has three decimals and a net price five: only a price per so many units can give more.
        Decimal quantity = ZeroIsOne(line.at(at_aan).number());
        bool exact = true;
        if (!selection.sel_aant) {
            const Decimal& units = perUnits.of(line.at(at_ehc).text());
            if (units != 1) {
                quantity = quantity / units;
                exact = false;
            }
        }
        if (const QString& kind = line.at(at_dok).text(); kind.size() == 1 && kind.front() == u'K')
            quantity = -quantity;
        const Decimal value = selection.sel_aant ? quantity
                                                 : netPrice(line.at(at_bedbf).number(), line.at(at_kor).number(),
                                                            line.at(at_glkort).number()) *
                                                       quantity;

        const qint64 lineId = line.at(at_id).number().toInt();
        bool added = false;
        Row& row = rowOf.find(key, hash, [&]() -> Row& {
            added = true;
            Row& made = rows.add(key, hash);
            Totals& totals = made.totals;
            totals.first = lineId;
            nameCustomer(totals, klt);
            totals.oms = line.at(at_oms).text();
            const auto group = groupNames.constFind(gro);
            totals.grc = group == groupNames.cend() ? copied(gro) : group.key();
            totals.groupName = group == groupNames.cend() ? nullptr : &*group;
            totals.art = article(gro, art);
            return made;
        });
        if (!added && lineId < row.totals.first) {
            row.totals.first = lineId;
            nameCustomer(row.totals, klt);
            row.totals.oms = line.at(at_oms).text();
        }
        // The lines come by date, so a date's column is worked out once.
        if (const QDate date = line.at(at_dat).date(); date != columnDate) {
            columnDate = date;
            column = RelMonth(columnDate, result.reference, selection.period);
        }
        if (column >= 1 && column <= int(columns))
            row.figures.add(size_t(column - 1), value, exact);
    }

    // The rows are large: sort their places, then make each row once, in its place.
    struct Place {
        std::array<quint64, 2> prefix; ///< of the group and the article, which decides most comparisons
        Row* row;
        const Customer* customer;
    };
    std::vector<Place> order;
    order.reserve(rows.size());
    const Customer unknown;
    for (size_t at = 0; at < rows.size(); ++at) {
        Row& row = rows[at];
        order.push_back(
            {row.key.prefix(RowKey::customerCharacters), &row, row.totals.customer ? row.totals.customer : &unknown});
    }
    if (selection.rows == Articles) {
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
            return left.row->totals.first < right.row->totals.first;
        });
    }

    result.rows.reserve(order.size());
    for (size_t at = 0; at < order.size(); ++at) {
        // The rows lie in the order in which they were made: ask for the next ones ahead of time.
        if (at + 4 < order.size()) {
            __builtin_prefetch(&order[at + 4].row->figures);
            __builtin_prefetch(&order[at + 4].row->totals);
        }
        const Place& place = order[at];
        Totals& total = place.row->totals;
        const Customer& customer = *place.customer;
        StatisticsRow& row = result.rows.emplace_back();
        row.ST_Klant = std::move(total.klant);
        row.ST_KlantNaam = customer.name;
        row.ST_Grc = total.grc;
        row.ST_Art = std::move(total.art);
        row.ST_Oms = std::move(total.oms);
        if (total.groupName)
            row.ST_GrOms = *total.groupName;
        row.ST_Agent = customer.agent;
        row.St_AgNaam = customer.agentName;
        qint64 sum = 0;
        for (size_t column = 0; column < columns; ++column) {
            const qint64 figure = place.row->figures.cents(column);
            if (figure == 0)
                continue;
            row.columns[column] = StatisticsFigure::fromCents(figure);
            if (__builtin_add_overflow(sum, figure, &sum))
                throw ArithmeticError("Getal te groot");
        }
        row.ST_Tot = StatisticsFigure::fromCents(sum);
    }
    return result;
}

} // namespace orbelin
