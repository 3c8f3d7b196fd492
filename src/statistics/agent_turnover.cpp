#include "statistics/agent_turnover.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/oorspr.h"
#include "statistics/code_table.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <span>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

namespace {

using List = AgentTurnoverSelection::List;

struct Coded {
    QString name;
    bool selected = false;
};

QHash<QString, Coded> agentsOf(Context& ctx)
{
    QHash<QString, Coded> agents;
    for (const db::Row& agent : ctx.db.rows(db::Query(agpx::table)))
        agents.insert(agent[agpx::ag_cod], {agent[agpx::ag_naam], agent[agpx::ag_sel]});
    return agents;
}

QHash<QString, Coded> originsOf(Context& ctx)
{
    QHash<QString, Coded> origins;
    for (const db::Row& origin : ctx.db.rows(db::Query(oorspr::table)))
        origins.insert(origin[oorspr::or_cod], {origin[oorspr::or_oms], origin[oorspr::or_sel]});
    return origins;
}

/// Amounts of a document's currency in the standard currency, each day's rate read once.
class ToStandard {
public:
    explicit ToStandard(Context& ctx) : m_rates(ctx) {}

    /// Rounded to `decimals`. Where no rate serves, the user was told and the amount counts as stored.
    Decimal operator()(QDate date, const QString& currency, const Decimal& amount, int decimals)
    {
        if (amount.isZero())
            return 0;
        const std::optional<ExchangeRate>& rate = m_rates.on(date, currency);
        return (rate ? rate->toStandard(amount) : amount).rounded(decimals);
    }

private:
    ExchangeRates m_rates;
};

} // namespace

const AgentTurnoverColumns& agentTurnoverColumns()
{
    static const AgentTurnoverColumns columns;
    return columns;
}

namespace {

/// A counted line, its codes as numbers of the list's code tables.
struct CountedLine {
    /// The list's agent and origin (swapped in list 2), then the order of the history: the customer's agent, the
    /// customer, date, document, line and detail number, row id.
    std::array<uint64_t, 5> order;
    uint32_t agent, origin; ///< the list's, of the codes and their names
    uint32_t customer, name, document;
    bool freight = false; ///< the first counted line of its document, which carries its freight
    qint64 date;          ///< as yyyymmdd
    qint64 amount;        ///< in units of the list's decimals, to which it is rounded
};

/// What the list prints of each code.
struct Named {
    QString code, name;
};

constexpr int64_t uncounted = -1;

/// The row id of a history line, one expression for the query and the reading of its result.
const db::Expr& lineId()
{
    static const db::Expr id = db::rowId(f_fhpx::table);
    return id;
}

/// The lines of the history in the selection's period, with their documents, in the order in which the engine finds
/// them. Only what the list prints is read: the levies for list 1, the name for list 3.
db::Query historyQuery(const AgentTurnoverSelection& selection)
{
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    if (!selection.sel_oorspr.isEmpty())
        query.where(fh_oorspr == selection.sel_oorspr);
    std::vector<db::Expr> fields{fhh_klt, fhh_dat, fh_nrf, fhh_mnt, fhh_port, fh_oorspr, fh_rnr, fh_det, lineId()};
    if (selection.list == List::AgentOrigin)
        fields.insert(fields.end(), {fh_recupel, fh_bijdrage2, fh_bijdrage3});
    if (selection.list == List::Lines)
        fields.push_back(fhh_naam);
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    return query.select(std::move(fields)).inAnyOrder();
}

/// The list being made, one line of the history after another.
class AgentTurnoverLines {
public:
    AgentTurnoverLines(Context& ctx, const AgentTurnoverSelection& selection)
        : m_selection(selection), m_agents(agentsOf(ctx)), m_origins(originsOf(ctx)),
          m_agentOfCode(customerAgents(ctx)), m_decimals(ctx.ms.ms_prtdechoofd), m_amounts(ctx), m_toStandard(ctx)
    {
    }

    /// Finds the fields in the result of historyQuery().
    void bind(const db::Cells& lines)
    {
        m_amounts.bind(lines);
        at_klt = lines.indexOf(fhh_klt);
        at_dat = lines.indexOf(fhh_dat);
        at_doc = lines.indexOf(fh_dok);
        at_nr = lines.indexOf(fh_nrf);
        at_mnt = lines.indexOf(fhh_mnt);
        at_port = lines.indexOf(fhh_port);
        at_oorspr = lines.indexOf(fh_oorspr);
        at_rnr = lines.indexOf(fh_rnr);
        at_det = lines.indexOf(fh_det);
        at_id = lines.indexOf(lineId());
        if (withLevies()) {
            at_levy1 = lines.indexOf(fh_recupel);
            at_levy2 = lines.indexOf(fh_bijdrage2);
            at_levy3 = lines.indexOf(fh_bijdrage3);
        }
        if (m_selection.list == List::Lines)
            at_naam = lines.indexOf(fhh_naam);
    }

    /// The current line of the result: kept when it counts.
    void add(const db::Cells& lines)
    {
        const uint32_t customer = m_customers.of(lines.utf8(at_klt));
        if (customer == m_customerAgent.size())
            m_customerAgent.push_back(agentOf(customer));
        if (m_customerAgent[customer] == uncounted)
            return;

        const qint64 date = lines.dateDigits(at_dat);
        const uint32_t document = documentOf(lines, date);
        const uint32_t originCode = m_originCodes.of(lines.utf8(at_oorspr));
        if (originCode == m_originOf.size())
            m_originOf.push_back(originNamed(originCode));
        if (m_originOf[originCode] == uncounted)
            return;

        Decimal unit = m_amounts.netPrice(lines);
        if (withLevies()) {
            const Decimal levies = lines.number(at_levy1) + lines.number(at_levy2) + lines.number(at_levy3);
            if (!levies.isZero()) {
                const Document& read = m_documentsRead[document];
                unit += m_toStandard(read.date, read.currency, levies, m_decimals);
            }
        }
        const Decimal amount = (unit * m_amounts.signedQuantity(lines)).rounded(m_decimals);
        if (amount.isZero())
            return;

        const auto agent = uint32_t(m_customerAgent[customer]);
        const auto origin = uint32_t(m_originOf[originCode]);
        const bool originFirst = m_selection.list == List::OriginAgent;
        m_counted.push_back(
            {.order = {0, uint64_t(agent) << 32 | customer, uint64_t(date) << 32 | document,
                       uint64_t(m_lineNumbers.of(lines.utf8(at_rnr))) << 32 | m_details.of(lines.utf8(at_det)),
                       uint64_t(lines.number(at_id).toInt())},
             .agent = originFirst ? origin : agent,
             .origin = originFirst ? agent : origin,
             .customer = customer,
             .name = at_naam >= 0 ? m_names.of(lines.utf8(at_naam)) : 0,
             .document = document,
             .date = date,
             .amount = qint64(amount.units(m_decimals))});
    }

    /// The rows in the order of the list, made as the report reads them.
    printing::PrintCursor rows();

private:
    /// The freight of each document, and its first counted line so far.
    struct Document {
        QDate date;
        QString currency;
        Decimal freight;
        int64_t first = -1;
    };

    bool withLevies() const { return m_selection.list == List::AgentOrigin; }

    /// The number of the customer's agent, when it counts: one that the agents do not know, or that the selection
    /// leaves out, and a customer that the customers lack, count nowhere.
    int64_t agentOf(uint32_t customer)
    {
        const auto known = m_agentOfCode.constFind(m_customers.text(customer));
        if (known == m_agentOfCode.cend())
            return uncounted;
        const auto agent = m_agents.constFind(*known);
        if (agent == m_agents.cend() || (!m_selection.sel_agent.isEmpty() && *known != m_selection.sel_agent))
            return uncounted;
        if (m_selection.sel_agent.isEmpty() && m_selection.sel_geselagt == 2 && !agent->selected)
            return uncounted;
        return m_agentCodes.of(known->toStdString());
    }

    /// An origin's code and name as the list prints them, or none when the selection leaves it out.
    int64_t originNamed(uint32_t number)
    {
        const QString code = m_originCodes.text(number);
        const auto origin = m_origins.constFind(code);
        if (origin != m_origins.cend() && !code.isEmpty()) {
            if (m_selection.sel_gesel == 2 && !origin->selected)
                return uncounted;
            m_originNames.push_back({code, origin->name});
        } else {
            if (m_selection.sel_gesel != 1 || !m_selection.sel_oorspr.isEmpty())
                return uncounted;
            m_originNames.push_back({unknownOrigin, unknownOriginName});
        }
        return int64_t(m_originNames.size() - 1);
    }

    /// The number of the line's document, whose freight is worked out when it is first met.
    uint32_t documentOf(const db::Cells& lines, qint64 date)
    {
        const std::string_view kind = lines.utf8(at_doc);
        m_document.assign(kind).push_back('\0');
        m_document.append(lines.utf8(at_nr));
        const uint32_t number = m_documents.of(m_document);
        if (number == m_documentsRead.size()) {
            Document& read = m_documentsRead.emplace_back(Document{db::Cells::dateOf(date), lines.text(at_mnt)});
            // The freight of a credit note counts negative, as its lines do.
            const Decimal freight = m_toStandard(read.date, read.currency, lines.number(at_port), m_decimals);
            read.freight = m_selection.list == List::Lines ? Decimal(0)
                           : kind == codes::invoiceLetter  ? freight
                                                           : -freight;
        }
        return number;
    }

    /// Puts the lines in the order of the list, and gives each document's freight to its first counted line in the
    /// order of the history.
    void order();

    const AgentTurnoverSelection m_selection;
    const QHash<QString, Coded> m_agents;
    const QHash<QString, Coded> m_origins;
    const QHash<QString, QString> m_agentOfCode;
    const int m_decimals;
    HistoryLineAmount m_amounts;
    ToStandard m_toStandard;
    int at_klt = -1, at_dat = -1, at_doc = -1, at_nr = -1, at_mnt = -1, at_port = -1, at_oorspr = -1, at_rnr = -1,
        at_det = -1, at_id = -1, at_levy1 = -1, at_levy2 = -1, at_levy3 = -1, at_naam = -1;
    CodeTable m_customers, m_names, m_documents, m_agentCodes, m_originCodes, m_lineNumbers, m_details;
    std::vector<int64_t> m_customerAgent;
    std::vector<int64_t> m_originOf;
    std::vector<Named> m_originNames;
    std::vector<Document> m_documentsRead;
    std::string m_document;
    std::vector<CountedLine> m_counted;
};

void AgentTurnoverLines::order()
{
    // The codes by rank, in the place of their numbers: the list's agent and origin by their codes' UTF-8, which
    // orders as their code points do.
    const bool originFirst = m_selection.list == List::OriginAgent;
    std::vector<Named> agentNames;
    for (const QString& code : m_agentCodes.texts())
        agentNames.push_back({code, m_agents.value(code).name});
    CodeTable listCodes;
    std::vector<uint32_t> listAgentCode, listOriginCode;
    for (const Named& named : originFirst ? m_originNames : agentNames)
        listAgentCode.push_back(listCodes.of(named.code.toStdString()));
    for (const Named& named : originFirst ? agentNames : m_originNames)
        listOriginCode.push_back(listCodes.of(named.code.toStdString()));
    const std::vector<uint32_t> listRank = listCodes.ranks(), agentRank = m_agentCodes.ranks(),
                                customerRank = m_customers.ranks(), documentRank = m_documents.ranks(),
                                lineRank = m_lineNumbers.ranks(), detailRank = m_details.ranks();
    for (CountedLine& line : m_counted) {
        line.order[0] = uint64_t(listRank[listAgentCode[line.agent]]) << 32 | listRank[listOriginCode[line.origin]];
        line.order[1] = uint64_t(agentRank[line.order[1] >> 32]) << 32 | customerRank[uint32_t(line.order[1])];
        line.order[2] = (line.order[2] >> 32) << 32 | documentRank[uint32_t(line.order[2])];
        line.order[3] = uint64_t(lineRank[line.order[3] >> 32]) << 32 | detailRank[uint32_t(line.order[3])];
    }
    for (size_t at = 0; at < m_counted.size(); ++at) {
        Document& read = m_documentsRead[m_counted[at].document];
        const auto history = [&](size_t line) { return std::span(m_counted[line].order).subspan(1); };
        if (read.first < 0 || std::ranges::lexicographical_compare(history(at), history(size_t(read.first))))
            read.first = int64_t(at);
    }
    for (const Document& read : m_documentsRead)
        if (read.first >= 0)
            m_counted[size_t(read.first)].freight = true;
    std::ranges::sort(m_counted, {}, &CountedLine::order);
}

printing::PrintCursor AgentTurnoverLines::rows()
{
    order();
    const bool originFirst = m_selection.list == List::OriginAgent;
    std::vector<Named> agentNames;
    for (const QString& code : m_agentCodes.texts())
        agentNames.push_back({code, m_agents.value(code).name});
    struct Made {
        std::vector<CountedLine> lines;
        std::vector<Named> agents, origins;
        std::vector<QString> customers, names, documents;
        std::vector<Decimal> freight;
        bool lineList;
        int decimals;
    };
    auto made = std::make_shared<Made>(Made{.lines = std::move(m_counted),
                                            .agents = originFirst ? m_originNames : agentNames,
                                            .origins = originFirst ? agentNames : m_originNames,
                                            .customers = m_customers.texts(),
                                            .names = m_names.texts(),
                                            .lineList = m_selection.list == List::Lines,
                                            .decimals = m_decimals});
    for (uint32_t number = 0; number < m_documents.size(); ++number) {
        made->documents.push_back(m_documents.text(number));
        made->freight.push_back(m_documentsRead[number].freight);
    }
    const AgentTurnoverColumns& c = agentTurnoverColumns();
    return printing::PrintCursor({}, c, made->lines.size(), [made, &c](size_t row, printing::PrintCursor::Line& into) {
        const CountedLine& line = made->lines[row];
        into.set(c.Agent, made->agents[line.agent].code)
            .set(c.AgNaam, made->agents[line.agent].name)
            .set(c.Oorspr, made->origins[line.origin].code)
            .set(c.Oorsprong, made->origins[line.origin].name)
            .set(c.Totaal, Decimal::fromUnits(line.amount, made->decimals))
            .set(c.PortKost, line.freight ? made->freight[line.document] : Decimal(0));
        if (made->lineList) {
            // The document's key is its kind, a zero character and its number.
            const QString& document = made->documents[line.document];
            const qsizetype split = document.indexOf(QChar(0));
            into.set(c.Klant, made->customers[line.customer])
                .set(c.KlNaam, made->names[line.name])
                .set(c.Dok, document.left(split))
                .set(c.Factuur, document.mid(split + 1))
                .set(c.Datum, db::Cells::dateOf(line.date));
        }
    });
}

} // namespace

printing::PrintCursor agentTurnover(Context& ctx, AgentTurnoverSelection selection, Progress* progress)
{
    const AgentTurnoverColumns& c = agentTurnoverColumns();
    // Each list reads only the choices of its own page.
    if (selection.list == List::AgentOrigin)
        selection.sel_oorspr.clear();
    if (selection.list == List::OriginAgent) {
        selection.sel_agent.clear();
        selection.sel_geselagt = 1;
    }
    if (!selection.sel_vandat.isValid() || !selection.sel_totdat.isValid() ||
        selection.sel_vandat > selection.sel_totdat)
        return printing::PrintCursor({}, c);

    AgentTurnoverLines counted(ctx, selection);
    db::Cells lines = ctx.db.cells(historyQuery(selection));
    counted.bind(lines);
    for (qint64 read = 0; lines.next(); ++read) {
        if (progress && read % stepLines == 0 && !progress->step())
            return printing::PrintCursor({}, c);
        counted.add(lines);
    }
    return counted.rows();
}

printing::PrintCursor agentTurnoverTotals(const printing::PrintCursor& lines)
{
    const AgentTurnoverColumns& c = agentTurnoverColumns();
    return printing::summedRuns(lines, c, {c.Agent, c.Oorspr}, {c.Agent, c.AgNaam, c.Oorspr, c.Oorsprong},
                                {c.Totaal, c.PortKost});
}

} // namespace orbelin
