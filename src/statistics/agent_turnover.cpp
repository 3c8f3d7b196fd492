#include "statistics/agent_turnover.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/oorspr.h"
#include "statistics/code_table.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <map>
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
    explicit ToStandard(Context& ctx) : m_ctx(ctx) {}

    /// Rounded to `decimals`. Where no rate serves, the user was told and the amount counts as stored.
    Decimal operator()(QDate date, const QString& currency, const Decimal& amount, int decimals)
    {
        if (amount.isZero())
            return 0;
        auto found = m_rates.find({date, currency});
        if (found == m_rates.end())
            found = m_rates.emplace(std::pair{date, currency}, ExchangeRate::find(m_ctx, date, currency)).first;
        return (found->second ? found->second->toStandard(amount) : amount).rounded(decimals);
    }

private:
    Context& m_ctx;
    std::map<std::pair<QDate, QString>, std::optional<ExchangeRate>> m_rates;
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

} // namespace

printing::PrintCursor agentTurnover(Context& ctx, AgentTurnoverSelection selection, Progress* progress)
{
    const AgentTurnoverColumns& c = agentTurnoverColumns();
    printing::PrintCursor rows({}, c);
    // Each list reads only the choices of its own page.
    if (selection.list == List::AgentOrigin)
        selection.sel_oorspr.clear();
    if (selection.list == List::OriginAgent) {
        selection.sel_agent.clear();
        selection.sel_geselagt = 1;
    }
    if (!selection.sel_vandat.isValid() || !selection.sel_totdat.isValid() ||
        selection.sel_vandat > selection.sel_totdat)
        return rows;

    const QHash<QString, Coded> agents = agentsOf(ctx);
    const QHash<QString, Coded> origins = originsOf(ctx);
    const QHash<QString, QString> agentOfCode = customerAgents(ctx);
    const int decimals = ctx.ms.ms_prtdechoofd;
    const bool withLevies = selection.list == List::AgentOrigin;
    const bool withFreight = selection.list != List::Lines;
    const bool originFirst = selection.list == List::OriginAgent;

    // In the order in which the engine finds them; the history's order is made once all are read.
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    if (!selection.sel_oorspr.isEmpty())
        query.where(fh_oorspr == selection.sel_oorspr);
    const db::Expr id = db::rowId(f_fhpx::table);
    // Only what the list prints: the levies for list 1, the name for list 3.
    std::vector<db::Expr> fields{fhh_klt, fhh_dat, fh_nrf, fhh_mnt, fhh_port, fh_oorspr, fh_rnr, fh_det, id};
    if (withLevies)
        fields.insert(fields.end(), {fh_recupel, fh_bijdrage2, fh_bijdrage3});
    if (selection.list == List::Lines)
        fields.push_back(fhh_naam);
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    query.select(std::move(fields)).inAnyOrder();

    HistoryLineAmount amounts(ctx);
    ToStandard toStandard(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_klt = lines.indexOf(fhh_klt), at_dat = lines.indexOf(fhh_dat), at_doc = lines.indexOf(fh_dok),
              at_nr = lines.indexOf(fh_nrf), at_mnt = lines.indexOf(fhh_mnt), at_port = lines.indexOf(fhh_port),
              at_oorspr = lines.indexOf(fh_oorspr), at_rnr = lines.indexOf(fh_rnr), at_det = lines.indexOf(fh_det),
              at_id = lines.indexOf(id);
    const int at_levy1 = withLevies ? lines.indexOf(fh_recupel) : -1,
              at_levy2 = withLevies ? lines.indexOf(fh_bijdrage2) : -1,
              at_levy3 = withLevies ? lines.indexOf(fh_bijdrage3) : -1,
              at_naam = selection.list == List::Lines ? lines.indexOf(fhh_naam) : -1;

    // Each customer's agent is found when he is first met; one that the agents do not know, or that the selection
    // leaves out, and a customer that the customers lack, count nowhere.
    CodeTable customers, names, documents, agentCodes, originCodes, lineNumbers, details, listCodes;
    constexpr int64_t uncounted = -1;
    std::vector<int64_t> customerAgent;
    const auto agentOf = [&](uint32_t customer) -> int64_t {
        const auto known = agentOfCode.constFind(customers.text(customer));
        if (known == agentOfCode.cend())
            return uncounted;
        const auto agent = agents.constFind(*known);
        if (agent == agents.cend() || (!selection.sel_agent.isEmpty() && *known != selection.sel_agent))
            return uncounted;
        if (selection.sel_agent.isEmpty() && selection.sel_geselagt == 2 && !agent->selected)
            return uncounted;
        return agentCodes.of(known->toStdString());
    };
    // An origin's code and name as the list prints them, or none when the selection leaves it out.
    std::vector<int64_t> originOf;
    std::vector<Named> originNames;
    const auto originNamed = [&](uint32_t number) -> int64_t {
        const QString code = originCodes.text(number);
        const auto origin = origins.constFind(code);
        if (origin != origins.cend() && !code.isEmpty()) {
            if (selection.sel_gesel == 2 && !origin->selected)
                return uncounted;
            originNames.push_back({code, origin->name});
        } else {
            if (selection.sel_gesel != 1 || !selection.sel_oorspr.isEmpty())
                return uncounted;
            originNames.push_back({unknownOrigin, unknownOriginName});
        }
        return int64_t(originNames.size() - 1);
    };

    // The freight of each document, and its first counted line so far by line and detail number and row id.
    struct Document {
        QDate date;
        QString currency;
        Decimal freight;
        int64_t first = -1;
    };
    std::vector<Document> documentsRead;
    std::vector<CountedLine> counted;
    std::string document;
    for (qint64 read = 0; lines.next(); ++read) {
        if (progress && read % stepLines == 0 && !progress->step())
            return printing::PrintCursor({}, c);
        const uint32_t customer = customers.of(lines.utf8(at_klt));
        if (customer == customerAgent.size())
            customerAgent.push_back(agentOf(customer));
        if (customerAgent[customer] == uncounted)
            continue;

        const qint64 date = lines.dateDigits(at_dat);
        const std::string_view kind = lines.utf8(at_doc);
        document.assign(kind).push_back('\0');
        document.append(lines.utf8(at_nr));
        const uint32_t documentNumber = documents.of(document);
        if (documentNumber == documentsRead.size()) {
            Document& read = documentsRead.emplace_back(Document{db::Cells::dateOf(date), lines.text(at_mnt)});
            // The freight of a credit note counts negative, as its lines do.
            const Decimal freight = toStandard(read.date, read.currency, lines.number(at_port), decimals);
            read.freight = withFreight ? (kind == "F" ? freight : -freight) : Decimal(0);
        }

        const uint32_t originCode = originCodes.of(lines.utf8(at_oorspr));
        if (originCode == originOf.size())
            originOf.push_back(originNamed(originCode));
        if (originOf[originCode] == uncounted)
            continue;

        Decimal unit = amounts.netPrice(lines);
        if (withLevies) {
            const Decimal levies = lines.number(at_levy1) + lines.number(at_levy2) + lines.number(at_levy3);
            if (!levies.isZero()) {
                const Document& read = documentsRead[documentNumber];
                unit += toStandard(read.date, read.currency, levies, decimals);
            }
        }
        const Decimal amount = (unit * amounts.signedQuantity(lines)).rounded(decimals);
        if (amount.isZero())
            continue;

        const uint32_t agent = uint32_t(customerAgent[customer]);
        const uint32_t origin = uint32_t(originOf[originCode]);
        counted.push_back(
            {.order = {0, uint64_t(agent) << 32 | customer, uint64_t(date) << 32 | documentNumber,
                       uint64_t(lineNumbers.of(lines.utf8(at_rnr))) << 32 | details.of(lines.utf8(at_det)),
                       uint64_t(lines.number(at_id).toInt())},
             .agent = originFirst ? origin : agent,
             .origin = originFirst ? agent : origin,
             .customer = customer,
             .name = at_naam >= 0 ? names.of(lines.utf8(at_naam)) : 0,
             .document = documentNumber,
             .date = date,
             .amount = qint64(amount.units(decimals))});
    }

    // The codes by rank, in the place of their numbers: the list's agent and origin by their codes' UTF-8, which
    // orders as their code points do.
    std::vector<Named> agentNames;
    for (const QString& code : agentCodes.texts())
        agentNames.push_back({code, agents.value(code).name});
    const std::vector<Named>& listAgents = originFirst ? originNames : agentNames;
    const std::vector<Named>& listOrigins = originFirst ? agentNames : originNames;
    std::vector<uint32_t> listAgentCode, listOriginCode;
    for (const Named& named : listAgents)
        listAgentCode.push_back(listCodes.of(named.code.toStdString()));
    for (const Named& named : listOrigins)
        listOriginCode.push_back(listCodes.of(named.code.toStdString()));
    const std::vector<uint32_t> listRank = listCodes.ranks(), agentRank = agentCodes.ranks(),
                                customerRank = customers.ranks(), documentRank = documents.ranks(),
                                lineRank = lineNumbers.ranks(), detailRank = details.ranks();
    for (CountedLine& line : counted) {
        line.order[0] = uint64_t(listRank[listAgentCode[line.agent]]) << 32 | listRank[listOriginCode[line.origin]];
        line.order[1] = uint64_t(agentRank[line.order[1] >> 32]) << 32 | customerRank[uint32_t(line.order[1])];
        line.order[2] = (line.order[2] >> 32) << 32 | documentRank[uint32_t(line.order[2])];
        line.order[3] = uint64_t(lineRank[line.order[3] >> 32]) << 32 | detailRank[uint32_t(line.order[3])];
    }
    // The freight goes with the first counted line of its document in the history's order.
    for (size_t at = 0; at < counted.size(); ++at) {
        Document& read = documentsRead[counted[at].document];
        if (read.first < 0 ||
            std::ranges::lexicographical_compare(std::span(counted[at].order).subspan(1),
                                                 std::span(counted[size_t(read.first)].order).subspan(1)))
            read.first = int64_t(at);
    }
    for (const Document& read : documentsRead)
        if (read.first >= 0)
            counted[size_t(read.first)].freight = true;
    std::ranges::sort(counted, {}, &CountedLine::order);

    // The rows are made as the report reads them, from the lines and each code's text once.
    struct Made {
        std::vector<CountedLine> lines;
        std::vector<Named> agents, origins;
        std::vector<QString> customers, names, documents;
        std::vector<Decimal> freight;
        bool lineList;
        int decimals;
    };
    auto made = std::make_shared<Made>(Made{.lines = std::move(counted),
                                            .agents = listAgents,
                                            .origins = listOrigins,
                                            .customers = customers.texts(),
                                            .names = names.texts(),
                                            .lineList = selection.list == List::Lines,
                                            .decimals = decimals});
    for (uint32_t number = 0; number < documents.size(); ++number) {
        const std::string_view key = documents.utf8(number);
        made->documents.push_back(db::Cells::textOf(key));
        made->freight.push_back(documentsRead[number].freight);
    }
    const size_t size = made->lines.size();
    return printing::PrintCursor({}, c, size, [made, &c](size_t row, printing::PrintCursor::Line& into) {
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

} // namespace orbelin
