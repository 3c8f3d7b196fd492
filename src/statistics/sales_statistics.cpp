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

#include <QElapsedTimer>
#include <cstring>
#include <deque>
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

/// Every customer that the selection can meet, with the agent that he has now, in one read.
QHash<QString, Customer> customersOf(Context& ctx, const StatisticsSelection& selection)
{
    db::Query query = db::Query(klpx::table)
                          .leftJoin(agpx::table, agpx::ag_cod == klpx::kl_agt)
                          .select({klpx::kl_cod, klpx::kl_nam, agpx::ag_cod, agpx::ag_naam});
    if (!selection.sel_klt.trimmed().isEmpty())
        query.where(klpx::kl_cod == selection.sel_klt);
    if (!selection.sel_agent.trimmed().isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    QHash<QString, Customer> customers;
    for (const db::Record& row : ctx.db.records(query)) {
        customers.insert(row[klpx::kl_cod],
                         {.name = row[klpx::kl_nam], .agent = row[agpx::ag_cod], .agentName = row[agpx::ag_naam]});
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
    friend size_t qHash(const RowKey& key, size_t seed = 0) { return qHashBits(key.m_bytes.data(), keyBytes, seed); }

private:
    static constexpr size_t customerWidth = 6;
    static constexpr size_t groupWidth = 3;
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

    std::array<unsigned char, keyBytes> m_bytes;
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

    /// Rounded to cents, half away from zero.
    Decimal cents(size_t column) const
    {
        if (m_rest)
            return (Decimal::fromUnits(m_units[column], scale) + (*m_rest)[column]).rounded(2);
        constexpr qint64 step = 1'000'000; // from hundred-millionths to hundredths
        const qint64 units = m_units[column];
        const qint64 whole = (units < 0 ? -units + step / 2 : units + step / 2) / step;
        return Decimal::fromUnits(units < 0 ? -whole : whole, 2);
    }

private:
    static constexpr int scale = 8;

    std::array<qint64, 12> m_units{};
    std::unique_ptr<std::array<Decimal, 12>> m_rest;
};

/// A row while the lines are added up, with the line of the history that made it.
struct Totals {
    qint64 first = 0;
    QString klant;
    QString oms;
    QString grc;
    QString art;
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
    struct Slot {
        qint64 first;
        Totals* total;
        Figures figures;
    };
    QHash<RowKey, Slot> rowOf;
    std::deque<Totals> rows;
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
    db::Stream lines = ctx.db.stream(query);
    while (const db::Record* found = lines.next()) {
        const db::Record& line = *found;
        const QString& klt = line.at(at_klt).text();
        const QString& gro = line.at(at_gro).text();
        const QString& art = line.at(at_art).text();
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
        if (line.at(at_dok).text() == "K")
            quantity = -quantity;
        const Decimal value = selection.sel_aant ? quantity
                                                 : netPrice(line.at(at_bedbf).number(), line.at(at_kor).number(),
                                                            line.at(at_glkort).number()) *
                                                       quantity;

        const qint64 lineId = line.at(at_id).number().toInt();
        const RowKey key(selection.rows == Customers ? klt : noCustomer, gro, art);
        auto slot = rowOf.find(key);
        if (slot == rowOf.end()) {
            Totals& added = rows.emplace_back(
                Totals{.first = lineId, .klant = klt, .oms = line.at(at_oms).text(), .grc = gro, .art = gro + art});
            slot = rowOf.insert(key, {.first = lineId, .total = &added, .figures = {}});
        } else if (lineId < slot->first) {
            slot->first = lineId;
            slot->total->first = lineId;
            slot->total->klant = klt;
            slot->total->oms = line.at(at_oms).text();
        }
        // The lines come by date, so a date's column is worked out once.
        if (const QDate date = line.at(at_dat).date(); date != columnDate) {
            columnDate = date;
            column = RelMonth(columnDate, result.reference, selection.period);
        }
        if (column >= 1 && column <= int(columns))
            slot->figures.add(size_t(column - 1), value, exact);
    }

    // The rows are large: sort their places, then make each row once, in its place.
    struct Place {
        RowKey key;
        Totals* total;
        const Figures* figures;
        const Customer* customer;
    };
    std::vector<Place> order;
    order.reserve(rows.size());
    const Customer unknown;
    for (auto slot = rowOf.cbegin(); slot != rowOf.cend(); ++slot) {
        const auto known = customers.constFind(slot->total->klant);
        order.push_back({slot.key(), slot->total, &slot->figures, known == customers.cend() ? &unknown : &*known});
    }
    if (selection.rows == Articles) {
        std::ranges::sort(order, [](const Place& left, const Place& right) { return left.key < right.key; });
    } else {
        std::ranges::sort(order, [](const Place& left, const Place& right) {
            if (const int compared = left.customer->agent.compare(right.customer->agent); compared != 0)
                return compared < 0;
            if (const int compared = left.customer->name.compare(right.customer->name); compared != 0)
                return compared < 0;
            if (const int compared = left.key.compareArticle(right.key); compared != 0)
                return compared < 0;
            return left.total->first < right.total->first;
        });
    }

    result.rows.reserve(order.size());
    for (const Place& place : order) {
        Totals& total = *place.total;
        const Customer& customer = *place.customer;
        StatisticsRow& row = result.rows.emplace_back();
        row.ST_Klant = std::move(total.klant);
        row.ST_KlantNaam = customer.name;
        row.ST_Grc = total.grc;
        row.ST_Art = std::move(total.art);
        row.ST_Oms = std::move(total.oms);
        row.ST_GrOms = groupNames.value(total.grc);
        row.ST_Agent = customer.agent;
        row.St_AgNaam = customer.agentName;
        for (size_t at = 0; at < columns; ++at) {
            const Decimal figure = place.figures->cents(at);
            if (figure.isZero())
                continue;
            row.columns[at] = figure;
            row.ST_Tot += figure;
        }
    }
    return result;
}

} // namespace orbelin
