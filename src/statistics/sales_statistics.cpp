#include "statistics/sales_statistics.h"

#include "core/global_settings.h"
#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/report/code_table.h"
#include "platform/report/keyed_rows.h"
#include "platform/report/prefetch.h"
#include "platform/report/rank_order.h"
#include "platform/report/scattered_memory.h"
#include "schema/agpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <limits>
#include <numeric>
#include <optional>

namespace orbelin {

namespace {

using namespace f_fhpx;

constexpr int monthsDays = 365;
constexpr int weeksDays = 84;
constexpr size_t columns = 12;
/// How many rows ahead of its use a row is asked for while the rows are made.
constexpr size_t rowsAhead = 8;
/// `ST_Art` holds the group in its three places, then the article.
constexpr qsizetype groupWidth = 3;

/// The statistic values a line by a rule of its own: the net price keeps its decimals, a price per so many units
/// divides the quantity whatever `ms_aant` says, a line without a quantity counts one, and only a credit note counts
/// negative.
HistoryAmountRule statisticRule()
{
    return {.roundedNetPrice = false,
            .piecesWhateverSetting = true,
            .piecesOnQuantity = true,
            .zeroQuantityIsOne = true,
            .creditNoteLetterOnly = true};
}

/// The row id of a history line, one expression for the query and the reading of its result.
const db::Expr& lineId()
{
    static const db::Expr id = db::rowId(f_fhpx::table);
    return id;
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

/// The twelve figures of a row while the lines are added up. Nearly every amount is exact in hundred-millionths and
/// is added as a whole number, which keeps the rows small; anything else is added exactly beside it.
class Figures {
public:
    void add(size_t column, const Decimal& value)
    {
        const Decimal::Units units = value.units(scale);
        qint64 sum = 0;
        if (units >= std::numeric_limits<qint64>::min() && units <= std::numeric_limits<qint64>::max() &&
            !__builtin_add_overflow(m_units[column], static_cast<qint64>(units), &sum) &&
            (value.heldIn(scale) || Decimal::fromUnits(units, scale) == value)) {
            m_units[column] = sum;
            return;
        }
        if (!m_rest)
            m_rest = std::make_unique<std::array<Decimal, columns>>();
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

    std::array<qint64, columns> m_units{};
    std::unique_ptr<std::array<Decimal, columns>> m_rest;
};

/// A row while the lines are added up. Its codes are numbers of the run's code tables; the line that comes first in
/// the history names it. What every line of the row reads and writes lies in its first two lines of the processor's
/// cache, which are asked for ahead (prefetchHot), and what names it after them.
struct alignas(64) Row {
    Figures figures;
    qint64 first = 0; ///< the row id of the line that names the row
    uint32_t customer = 0, group = 0, article = 0;
    QString description;
    QString groupAndArticle; ///< `ST_Art`

    void prefetchHot() const
    {
        prefetchLine(&figures);
        prefetchLine(&first);
    }
    /// For the row made of it: its names too.
    void prefetchAll() const
    {
        prefetchHot();
        prefetchLine(&groupAndArticle);
    }
};
static_assert(sizeof(Figures) + sizeof(qint64) <= 128, "what every line touches fits two lines of the cache");

/// A line on its way to its row, as NumberingAhead keeps it.
struct PendingLine {
    qint64 id = 0;
    int column = 0;
    Decimal value; ///< what it adds to its column
    std::string klt, gro, art, oms;
    /// Of a line that seems to make its row: the hash of its article, whose place is then asked for ahead.
    std::optional<size_t> articleHash;
};

/// `ST_Art` of the codes' UTF-8.
QString groupAndArticle(std::string_view group, std::string_view article)
{
    const QString art = db::Cells::textOf(article);
    QString text;
    text.reserve(groupWidth + art.size());
    text.append(QStringView(db::Cells::textOf(group)).left(groupWidth));
    text.resize(groupWidth, u' ');
    return text.append(art);
}

/// The texts of a customer of the rows, side by side: the rows reach them in no order.
struct CustomerTexts {
    QString code, name;
    QString agent, agentName; ///< shared by his agent's customers
};

/// What each customer of the rows brings them from the masters: blank where the customers or the agents lack him.
struct CustomerNames {
    std::vector<CustomerTexts> texts;
    /// For the order of the customer rows: the number of each one's agent and name among those of the customers.
    CodeTable agents, names;
    std::vector<uint32_t> agentOf, nameOf;
};

/// The masters that the rows join by key: only the customers that the selection can meet, all agents and groups.
struct Masters {
    explicit Masters(const StatisticsSelection& selection) : customers(CustomerMaster::rows(customersOf(selection))) {}
    static db::Query customersOf(const StatisticsSelection& selection)
    {
        db::Query query(klpx::table);
        if (!selection.sel_klt.trimmed().isEmpty())
            query.where(klpx::kl_cod == selection.sel_klt);
        if (!selection.sel_agent.trimmed().isEmpty())
            query.where(klpx::kl_agt == selection.sel_agent);
        return query;
    }

    KeyedRows customers;
    KeyedRows agents = AgentMaster::rows();
    KeyedRows groups = GroupMaster::rows();
    /// Of each code's number in the run's tables, the row of its master (KeyedRows::find).
    std::vector<uint32_t> customerRow, agentRow, groupRow;
};

constexpr size_t customerName = CustomerMaster::name, customerAgent = CustomerMaster::agent,
                 agentName = AgentMaster::name, groupName = GroupMaster::description;

} // namespace

struct SalesStatisticsRun::State {
    State(Context& ctx, const StatisticsSelection& chosen, QDate reference)
        : ctx(ctx), selection(chosen), reference(reference), amounts(ctx, statisticRule())
    {
    }

    /// The row of a line whose key has that number in `rowKeys`: made by the line when there is none yet.
    void addNumbered(uint32_t number, const PendingLine& line)
    {
        if (number == rows.size()) {
            Row& made = rows.add();
            made.first = std::numeric_limits<qint64>::max();
            made.group = groups.of(line.gro);
            made.article = line.articleHash ? articles.of(line.art, *line.articleHash) : articles.of(line.art);
            made.groupAndArticle = groupAndArticle(line.gro, line.art);
        }
        Row& row = rows[number];
        // The line that comes first in the history names the row, whenever it is read.
        if (line.id < row.first) {
            row.first = line.id;
            row.customer = customers.of(line.klt);
            row.description = db::Cells::textOf(line.oms);
        }
        if (line.column >= 1 && line.column <= int(columns))
            row.figures.add(size_t(line.column - 1), line.value);
    }
    void addInHand()
    {
        ahead.finish([&](uint32_t number, const PendingLine& line) { addNumbered(number, line); });
    }

    /// The figure of a line: its net amount, or its quantity.
    Decimal value(const StatisticsLine& line)
    {
        if (selection.sel_aant)
            return amounts.countedQuantity(line.aan, line.dok);
        return amounts.amount(line.bedbf, line.kor, line.glkort, line.ehc, line.aan, line.dok);
    }

    /// The codes of the customers' agents, for their join; a customer without one has none.
    void agentsOfCustomers(Masters& masters)
    {
        for (const uint32_t customer : masters.customerRow)
            agentCodes.of(masters.customers.text(customer, customerAgent));
    }
    void nameCustomers(const Masters& masters);
    ListOrder order() const;
    /// The rows lie in the order in which they were made, and their customers' texts all over memory: while the rows
    /// are made in their order, what the next ones reach is asked for ahead, each step once the one before arrived.
    void askAhead(const std::vector<uint32_t>& order, size_t place) const
    {
        if (place + rowsAhead < order.size())
            rows[order[place + rowsAhead]].prefetchAll();
        if (place + rowsAhead / 2 < order.size()) {
            const CustomerTexts& customer = names.texts[rows[order[place + rowsAhead / 2]].customer];
            prefetchLine(&customer);
            prefetchLine(&customer.agentName);
        }
        if (place + rowsAhead / 4 < order.size()) {
            const CustomerTexts& customer = names.texts[rows[order[place + rowsAhead / 4]].customer];
            prefetchLine(customer.code.constData());
            prefetchLine(customer.name.constData());
        }
    }
    std::vector<StatisticsRow> made(const std::vector<uint32_t>& order, const Masters& masters);

    Context& ctx;
    const StatisticsSelection selection;
    const QDate reference;
    HistoryLineAmount amounts;
    // A row's key is its customer (of the customer rows only), group and article; its number in `rowKeys` is its
    // place in `rows`, which never move.
    std::string key;
    CodeTable rowKeys, customers, groups, articles, agentCodes;
    Blocks<Row> rows;
    NumberingAhead<PendingLine> ahead{rowKeys};
    CustomerNames names;
    int at_id = -1, at_dat = -1, at_klt = -1, at_gro = -1, at_art = -1, at_oms = -1, at_aan = -1, at_ehc = -1,
        at_bedbf = -1, at_kor = -1, at_glkort = -1, at_dok = -1;
    // The lines come mostly by date, so a date's column is worked out once.
    qint64 columnDate = -1;
    int column = 0;
};

SalesStatisticsRun::SalesStatisticsRun(Context& ctx, const StatisticsSelection& selection, QDate reference)
    : m_state(std::make_unique<State>(ctx, selection, reference))
{
}

SalesStatisticsRun::~SalesStatisticsRun() = default;

HistoryLineAmount& SalesStatisticsRun::amounts()
{
    return m_state->amounts;
}

void SalesStatisticsRun::add(const StatisticsLine& line)
{
    State& s = *m_state;
    if (line.art.empty())
        return; // a text line
    s.key.clear();
    if (s.selection.rows == StatisticsSelection::Rows::Customers)
        addKeyPart(s.key, line.klt);
    addKeyPart(s.key, line.gro);
    addKeyPart(s.key, line.art);
    // The rows lie all over memory: a line is added to its row some lines later, once the row is at hand.
    PendingLine& next = s.ahead.add(
        s.key, [&](uint32_t number, const PendingLine& older) { s.addNumbered(number, older); },
        [&](uint32_t likely, PendingLine& sooner) {
            if (likely < s.rows.size()) {
                s.rows[likely].prefetchHot();
                return;
            }
            sooner.articleHash = CodeTable::hashOf(sooner.art);
            s.articles.prefetch(*sooner.articleHash);
        });
    if (line.date != s.columnDate) {
        s.columnDate = line.date;
        s.column = RelMonth(db::Cells::dateOf(line.date), s.reference, s.selection.period);
    }
    next.id = line.id;
    next.column = s.column;
    next.value = s.column >= 1 && s.column <= int(columns) ? s.value(line) : Decimal();
    next.klt.assign(line.klt);
    next.gro.assign(line.gro);
    next.art.assign(line.art);
    next.oms.assign(line.oms);
    next.articleHash.reset();
}

void SalesStatisticsRun::bind(const db::Cells& lines)
{
    State& s = *m_state;
    s.at_id = lines.indexOf(lineId());
    s.at_dat = lines.indexOf(fh_dat);
    s.at_klt = lines.indexOf(fh_klt);
    s.at_gro = lines.indexOf(fh_gro);
    s.at_art = lines.indexOf(fh_art);
    s.at_oms = lines.indexOf(fh_oms);
    s.at_aan = lines.indexOf(fh_aan);
    s.at_ehc = lines.indexOf(fh_ehc);
    s.at_bedbf = lines.indexOf(fh_bedbf);
    s.at_kor = lines.indexOf(fh_kor);
    s.at_glkort = lines.indexOf(fh_glkort);
    s.at_dok = lines.indexOf(fh_dok);
}

void SalesStatisticsRun::keep(const db::Cells& lines)
{
    const State& s = *m_state;
    add({.id = lines.number(s.at_id).toInt(),
         .date = lines.dateDigits(s.at_dat),
         .klt = lines.utf8(s.at_klt),
         .gro = lines.utf8(s.at_gro),
         .art = lines.utf8(s.at_art),
         .oms = lines.utf8(s.at_oms),
         .ehc = lines.utf8(s.at_ehc),
         .dok = lines.utf8(s.at_dok),
         .aan = lines.number(s.at_aan),
         .bedbf = lines.number(s.at_bedbf),
         .kor = lines.number(s.at_kor),
         .glkort = lines.number(s.at_glkort)});
}

std::vector<StatisticsRow> SalesStatisticsRun::rows()
{
    HistoryList list(nullptr);
    return rows(list);
}

std::vector<StatisticsRow> SalesStatisticsRun::rows(HistoryList& list)
{
    State& s = *m_state;
    Masters masters(s.selection);
    std::vector<uint32_t> order;
    return list.readKeyed(s.ctx.db, masters.customers)
        .readKeyed(s.ctx.db, masters.agents)
        .readKeyed(s.ctx.db, masters.groups)
        .then([&] { s.addInHand(); })
        .joinCodes(masters.customers, s.customers, masters.customerRow)
        .then([&] { s.agentsOfCustomers(masters); })
        .joinCodes(masters.agents, s.agentCodes, masters.agentRow)
        .joinCodes(masters.groups, s.groups, masters.groupRow)
        .then([&] { s.nameCustomers(masters); })
        .orderPlaces(order, [&] { return s.order(); })
        .rows(std::vector<StatisticsRow>(), [&] { return s.made(order, masters); });
}

void SalesStatisticsRun::State::nameCustomers(const Masters& masters)
{
    // Each agent's texts once, by the number of his code.
    std::vector<std::pair<QString, QString>> agentTexts;
    for (uint32_t code = 0; code < agentCodes.size(); ++code) {
        const uint32_t agent = masters.agentRow[code];
        agentTexts.emplace_back(agent == 0 ? QString() : agentCodes.text(code),
                                db::Cells::textOf(masters.agents.text(agent, agentName)));
    }
    const std::vector<QString> codes = customers.texts();
    for (uint32_t code = 0; code < customers.size(); ++code) {
        const uint32_t customer = masters.customerRow[code];
        const std::string_view agentCode = masters.customers.text(customer, customerAgent);
        // A customer whose agent is gone has none.
        const std::optional<uint32_t> agentNumber =
            agentCode.empty() ? std::nullopt : std::optional(agentCodes.of(agentCode));
        const uint32_t agent = agentNumber ? masters.agentRow[*agentNumber] : 0;
        const std::string_view name = masters.customers.text(customer, customerName);
        CustomerTexts& texts = names.texts.emplace_back(codes[code], db::Cells::textOf(name));
        if (agent != 0)
            std::tie(texts.agent, texts.agentName) = agentTexts[*agentNumber];
        names.agentOf.push_back(names.agents.of(agent == 0 ? std::string_view() : agentCode));
        names.nameOf.push_back(names.names.of(name));
    }
}

ListOrder SalesStatisticsRun::State::order() const
{
    // By article; the customer rows by agent, customer name and article, customers without an agent first, and rows
    // equal in all of them as the history holds their first lines.
    const size_t count = rows.size();
    const auto byCode = [&](const CodeTable& table, auto codeOf) {
        return codeRanks(count, table.ranks(), [&](size_t at) { return codeOf(rows[at]); });
    };
    ListOrder order;
    if (selection.rows == StatisticsSelection::Rows::Customers) {
        order.keys.push_back(byCode(names.agents, [&](const Row& row) { return names.agentOf[row.customer]; }));
        order.keys.push_back(byCode(names.names, [&](const Row& row) { return names.nameOf[row.customer]; }));
        order.ties.resize(count);
        for (size_t at = 0; at < count; ++at)
            order.ties[at] = rows[at].first;
    }
    order.keys.push_back(byCode(groups, [](const Row& row) { return row.group; }));
    order.keys.push_back(byCode(articles, [](const Row& row) { return row.article; }));
    return order;
}

std::vector<StatisticsRow> SalesStatisticsRun::State::made(const std::vector<uint32_t>& order, const Masters& masters)
{
    const std::vector<QString> groupCodes = groups.texts();
    std::vector<QString> groupNames;
    for (uint32_t group = 0; group < groups.size(); ++group)
        groupNames.push_back(db::Cells::textOf(masters.groups.text(masters.groupRow[group], groupName)));
    std::vector<StatisticsRow> made;
    made.reserve(order.size());
    adviseHugePages(made.data(), made.capacity() * sizeof(StatisticsRow));
    for (size_t place = 0; place < order.size(); ++place) {
        askAhead(order, place);
        Row& row = rows[order[place]];
        std::array<StatisticsFigure, columns> figures;
        qint64 sum = 0;
        for (size_t column = 0; column < columns; ++column) {
            const qint64 figure = row.figures.cents(column);
            if (figure == 0)
                continue;
            figures[column] = StatisticsFigure::fromCents(figure);
            if (__builtin_add_overflow(sum, figure, &sum))
                throw ArithmeticError("Getal te groot");
        }
        const CustomerTexts& customer = names.texts[row.customer];
        made.emplace_back(customer.code, customer.name, groupCodes[row.group], std::move(row.groupAndArticle),
                          std::move(row.description), groupNames[row.group], figures, StatisticsFigure::fromCents(sum),
                          customer.agent, customer.agentName);
    }
    return made;
}

namespace {

/// The lines of the period and the selection, with what the rows are made of.
HistoryQuery historyQuery(const StatisticsSelection& selection, QDate first, QDate last)
{
    db::Query query = db::Query(f_fhpx::table).where(selected(selection, first, last));
    if (!selection.sel_agent.trimmed().isEmpty())
        query.join(klpx::table, klpx::kl_cod == fh_klt);
    return {std::move(query), {lineId(), fh_dat, fh_klt, fh_gro, fh_art, fh_oms}};
}

} // namespace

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

    // In the order in which the engine finds the lines; the line that comes first in the history still names the row,
    // through its row id. A statistic stopped halfway has no rows.
    SalesStatisticsRun run(ctx, selection, result.reference);
    HistoryList list(progress);
    list.read(ctx.db, historyQuery(selection, first, last), run.amounts(), run);
    result.rows = run.rows(list);
    return result;
}

} // namespace orbelin
