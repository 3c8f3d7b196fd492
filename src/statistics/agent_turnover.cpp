#include "statistics/agent_turnover.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

namespace {

using List = AgentTurnoverSelection::List;

} // namespace

const AgentTurnoverColumns& agentTurnoverColumns()
{
    static const AgentTurnoverColumns columns;
    return columns;
}

namespace {

/// A counted line, its codes as numbers of the list's code tables.
struct CountedLine {
    uint32_t agent, origin; ///< the list's (swapped in list 2), of the codes and their names
    uint32_t document;
    uint32_t line, detail; ///< its line and detail numbers, which order the lines of one document
    bool freight = false;  ///< the first counted line of its document, which carries its freight
    qint64 id;             ///< the row id
    qint64 amount;         ///< in units of the list's decimals, to which it is rounded
};

/// What the list prints of each code.
struct Named {
    QString code, name;
};

constexpr int64_t uncounted = -1;

/// The row ids of a history line and of its document, one expression each for the queries and their results.
const db::Expr& lineId()
{
    static const db::Expr id = db::rowId(f_fhpx::table);
    return id;
}
const db::Expr& documentId()
{
    static const db::Expr id = db::rowId(f_fhhpx::table);
    return id;
}

/// The documents of the history in the selection's period, with what their lines share: customer, date, currency and
/// freight, and the name for list 3. Read apart from their lines, so that the engine takes them from each document
/// once and not from every line.
HistoryQuery documentQuery(const AgentTurnoverSelection& selection)
{
    std::vector<db::Expr> fields{fhh_doc, fhh_nr, fhh_klt, fhh_dat, fhh_mnt, fhh_port, documentId()};
    if (selection.list == List::Lines)
        fields.push_back(fhh_naam);
    return {db::Query(f_fhhpx::table).where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat)),
            std::move(fields)};
}

/// The amount rule of the list's lines: list 1 adds the levies to the price.
HistoryAmountRule amountRule(const AgentTurnoverSelection& selection)
{
    return {.withLevies = selection.list == List::AgentOrigin};
}

/// Where the lines of lineQuery() hold their document's row id.
constexpr int lineDocumentAt = 0;

/// The lines of those documents, each with its document's row id. Only what the list prints is read: the levies for
/// list 1.
HistoryQuery lineQuery(const AgentTurnoverSelection& selection)
{
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    if (!selection.sel_oorspr.isEmpty())
        query.where(fh_oorspr == selection.sel_oorspr);
    std::vector<db::Expr> fields{documentId(), fh_oorspr, fh_rnr, fh_det, lineId()};
    if (amountRule(selection).withLevies)
        fields.push_back(HistoryLineAmount::leviesSum());
    return {std::move(query), std::move(fields)};
}

/// The list being made: first the documents of the period, then one line of the history after another.
class AgentTurnoverLines {
public:
    AgentTurnoverLines(Context& ctx, const AgentTurnoverSelection& selection)
        : m_selection(selection), m_chosenAgent(selection.sel_agent.toStdString()), m_decimals(ctx.ms.ms_prtdechoofd),
          m_amounts(ctx, amountRule(selection)), m_rates(ctx)
    {
    }

    /// The rule of the lines' amounts.
    HistoryLineAmount& amounts() { return m_amounts; }
    /// The masters that the lines look their codes up in.
    KeyedRows& agents() { return m_agents; }
    KeyedRows& origins() { return m_origins; }
    KeyedRows& customers() { return m_customerRows; }
    /// The documents read, found by their row ids.
    RowsById& documents() { return m_documentIds; }

    /// Keeps the current document of a result of documentQuery().
    void keepDocument(const db::Cells& documents)
    {
        enum { at_doc, at_nr, at_klt, at_dat, at_mnt, at_port, at_id, at_naam };
        const uint32_t customer = m_customers.of(documents.utf8(at_klt));
        if (customer == m_customerAgent.size())
            m_customerAgent.push_back(agentOf(customer));
        const std::string_view kind = documents.utf8(at_doc);
        m_documentIds.add(documents.number(at_id).toInt());
        m_documents.push_back({.kind = m_kinds.of(kind),
                               .number = m_numbers.of(documents.utf8(at_nr)),
                               .customer = customer,
                               .name = m_selection.list == List::Lines ? m_names.of(documents.utf8(at_naam)) : 0,
                               .currency = m_currencies.of(documents.utf8(at_mnt)),
                               .credit = kind != codes::invoiceLetter,
                               .date = documents.dateDigits(at_dat),
                               .port = documents.number(at_port)});
    }

    /// The current line of the result, of the document at `number`: kept when it counts.
    void keep(const db::Cells& lines, uint32_t number)
    {
        Document& document = m_documents[number];
        const int64_t customerAgent = m_customerAgent[document.customer];
        if (customerAgent == uncounted)
            return;
        if (!document.freightMade)
            makeFreight(document);

        const uint32_t originCode = m_originCodes.of(lines.utf8(at_oorspr));
        if (originCode == m_originOf.size())
            m_originOf.push_back(originNamed(originCode));
        if (m_originOf[originCode] == uncounted)
            return;

        const Decimal amount =
            m_amounts.amount(lines, toStandard(document, m_amounts.levies(lines))).rounded(m_decimals);
        if (amount.isZero())
            return;

        const auto agent = uint32_t(customerAgent);
        const auto origin = uint32_t(m_originOf[originCode]);
        const bool originFirst = m_selection.list == List::OriginAgent;
        m_counted.push_back({.agent = originFirst ? origin : agent,
                             .origin = originFirst ? agent : origin,
                             .document = number,
                             .line = m_lineNumbers.of(lines.utf8(at_rnr)),
                             .detail = m_detailNumbers.of(lines.utf8(at_det)),
                             .id = lines.number(at_id).toInt(),
                             .amount = qint64(amount.units(m_decimals))});
    }

    /// The documents in the order of the history: by the customer's agent, the customer, date, kind and number.
    ListOrder documentOrder() const;
    /// The lines by the list's agent and origin, and within those in the order of the history: by their documents'
    /// places in `documents` (documentOrder()), line, detail and row id. Gives each document's freight to its first
    /// counted line in the order of the history.
    ListOrder lineOrder(const std::vector<uint32_t>& documents);
    /// The rows of the lines in the order `lines`, made as the report reads them.
    printing::PrintCursor rows(std::vector<uint32_t> lines);

private:
    /// A document of the period, with its freight.
    struct Document {
        uint32_t kind, number;
        uint32_t customer, name, currency;
        bool credit;
        qint64 date;  ///< as yyyymmdd
        Decimal port; ///< as stored
        Decimal freight;
        bool freightMade = false;
        const std::optional<ExchangeRate>* rate = nullptr; ///< once an amount of it was converted
    };

    /// An amount of the document's currency in the standard currency, rounded to the list's decimals. The rate is
    /// looked for only when there is something to convert.
    Decimal toStandard(Document& document, const Decimal& amount)
    {
        if (amount.isZero())
            return 0;
        if (!document.rate)
            document.rate = &m_rates.on(db::Cells::dateOf(document.date), m_currencies.text(document.currency));
        return (*document.rate ? (*document.rate)->toStandard(amount) : amount).rounded(m_decimals);
    }

    /// The number of the customer's agent, when it counts: one that the agents do not know, or that the selection
    /// leaves out, and a customer that the customers lack, count nowhere.
    int64_t agentOf(uint32_t customer)
    {
        const uint32_t known = m_customerRows.findCode(m_customers.utf8(customer));
        if (known == 0)
            return uncounted;
        const std::string_view code = m_customerRows.text(known, CustomerMaster::agent);
        const uint32_t agent = m_agents.findCode(code);
        if (agent == 0 || (!m_chosenAgent.empty() && code != m_chosenAgent))
            return uncounted;
        if (m_chosenAgent.empty() && m_selection.sel_geselagt == 2 && !m_agents.logical(agent, AgentMaster::selected))
            return uncounted;
        return m_agentCodes.of(code);
    }

    /// The agent codes of the lines with their names, by their numbers.
    std::vector<Named> agentNames() const
    {
        std::vector<Named> named;
        for (uint32_t code = 0; code < m_agentCodes.size(); ++code)
            named.push_back({m_agentCodes.text(code),
                             textOf(m_agents, m_agents.findCode(m_agentCodes.utf8(code)), AgentMaster::name)});
        return named;
    }

    /// An origin's code and name as the list prints them, or none when the selection leaves it out.
    int64_t originNamed(uint32_t number)
    {
        const std::string_view code = m_originCodes.utf8(number);
        const uint32_t origin = m_origins.findCode(code);
        if (origin != 0 && !code.empty()) {
            if (m_selection.sel_gesel == 2 && !m_origins.logical(origin, OriginMaster::selected))
                return uncounted;
            m_originNames.push_back({m_originCodes.text(number), textOf(m_origins, origin, OriginMaster::description)});
        } else {
            if (m_selection.sel_gesel != 1 || !m_selection.sel_oorspr.isEmpty())
                return uncounted;
            m_originNames.push_back({unknownOrigin, unknownOriginName});
        }
        return int64_t(m_originNames.size() - 1);
    }

    /// The freight of a document of a counted customer, in the standard currency, when its first line is met.
    void makeFreight(Document& document)
    {
        // The freight of a credit note counts negative, as its lines do.
        const Decimal freight = toStandard(document, document.port);
        document.freight = m_selection.list == List::Lines ? Decimal(0) : document.credit ? -freight : freight;
        document.freightMade = true;
    }

    const AgentTurnoverSelection m_selection;
    const std::string m_chosenAgent; ///< as UTF-8
    KeyedRows m_agents = AgentMaster::rows();
    KeyedRows m_origins = OriginMaster::rows();
    KeyedRows m_customerRows = CustomerMaster::rows();
    const int m_decimals;
    HistoryLineAmount m_amounts;
    /// Each day's rate of a currency read once; nothing where no rate serves: the user was told, and the amounts count
    /// as stored. A rate stays in place while these rates live.
    ExchangeRates m_rates;
    /// Where the fields of lineQuery() are.
    enum { at_document = lineDocumentAt, at_oorspr, at_rnr, at_det, at_id };
    CodeTable m_customers, m_names, m_currencies, m_agentCodes, m_originCodes, m_kinds, m_numbers;
    CodeTable m_lineNumbers, m_detailNumbers;
    std::vector<int64_t> m_customerAgent;
    std::vector<int64_t> m_originOf;
    std::vector<Named> m_originNames;
    std::vector<Document> m_documents;
    RowsById m_documentIds;
    std::vector<CountedLine> m_counted;
};

ListOrder AgentTurnoverLines::documentOrder() const
{
    // A document has one customer and one date: its place among the documents stands for all its lines. A document of
    // a customer that counts nowhere has no counted line, and its place does not matter.
    const std::vector<uint32_t> agentRank = m_agentCodes.ranks();
    RankKey byAgent{std::vector<uint32_t>(m_documents.size()), agentRank.size()};
    for (size_t at = 0; at < m_documents.size(); ++at)
        if (const int64_t agent = m_customerAgent[m_documents[at].customer]; agent != uncounted)
            byAgent.rankOf[at] = agentRank[size_t(agent)];
    return {{std::move(byAgent),
             byCode(m_documents, m_customers, [](const Document& document) { return document.customer; }),
             byValue(m_documents, [](const Document& document) { return document.date; }),
             byCode(m_documents, m_kinds, [](const Document& document) { return document.kind; }),
             byCode(m_documents, m_numbers, [](const Document& document) { return document.number; })}};
}

ListOrder AgentTurnoverLines::lineOrder(const std::vector<uint32_t>& documents)
{
    std::vector<uint32_t> documentRank(m_documents.size());
    for (uint32_t place = 0; place < documents.size(); ++place)
        documentRank[documents[place]] = place;
    const std::vector<uint32_t> lineRank = m_lineNumbers.ranks(), detailRank = m_detailNumbers.ranks();

    // The first line of each document in the order of the history carries its freight.
    constexpr uint32_t none = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> first(m_documents.size(), none);
    const auto before = [&](const CountedLine& line, const CountedLine& other) {
        return std::tuple(lineRank[line.line], detailRank[line.detail], line.id) <
               std::tuple(lineRank[other.line], detailRank[other.detail], other.id);
    };
    for (uint32_t at = 0; at < m_counted.size(); ++at) {
        uint32_t& known = first[m_counted[at].document];
        if (known == none || before(m_counted[at], m_counted[known]))
            known = at;
    }
    for (const uint32_t line : first)
        if (line != none)
            m_counted[line].freight = true;

    // The codes by rank, in the place of their numbers: the list's agent and origin by their codes' UTF-8, which
    // orders as their code points do.
    const bool originFirst = m_selection.list == List::OriginAgent;
    const std::vector<Named> agentNames = this->agentNames();
    CodeTable listCodes;
    std::vector<uint32_t> listAgentCode, listOriginCode;
    for (const Named& named : originFirst ? m_originNames : agentNames)
        listAgentCode.push_back(listCodes.of(named.code.toStdString()));
    for (const Named& named : originFirst ? agentNames : m_originNames)
        listOriginCode.push_back(listCodes.of(named.code.toStdString()));
    const std::vector<uint32_t> listRank = listCodes.ranks();
    return {{codeRanks(m_counted.size(), listRank, [&](size_t at) { return listAgentCode[m_counted[at].agent]; }),
             codeRanks(m_counted.size(), listRank, [&](size_t at) { return listOriginCode[m_counted[at].origin]; }),
             codeRanks(m_counted.size(), documentRank, [&](size_t at) { return m_counted[at].document; }),
             byCode(m_counted, lineRank, [](const CountedLine& line) { return line.line; }),
             byCode(m_counted, detailRank, [](const CountedLine& line) { return line.detail; })},
            valuesOf(m_counted, [](const CountedLine& line) { return line.id; })};
}

printing::PrintCursor AgentTurnoverLines::rows(std::vector<uint32_t> lines)
{
    const bool originFirst = m_selection.list == List::OriginAgent;
    const std::vector<Named> agentNames = this->agentNames();
    /// What list 3 prints of a document.
    struct Printed {
        QString customer, name, kind, number;
        QDate date;
    };
    struct Made {
        std::vector<CountedLine> lines;
        std::vector<uint32_t> order;
        std::vector<Named> agents, origins;
        std::vector<Decimal> freight;
        std::vector<Printed> documents;
        int decimals;
    };
    auto made = std::make_shared<Made>(Made{.lines = std::move(m_counted),
                                            .order = std::move(lines),
                                            .agents = originFirst ? m_originNames : agentNames,
                                            .origins = originFirst ? agentNames : m_originNames,
                                            .decimals = m_decimals});
    made->freight.reserve(m_documents.size());
    for (const Document& document : m_documents)
        made->freight.push_back(document.freight);
    if (m_selection.list == List::Lines) {
        const std::vector<QString> customers = m_customers.texts(), names = m_names.texts(), kinds = m_kinds.texts();
        made->documents.reserve(m_documents.size());
        for (const Document& document : m_documents)
            made->documents.push_back({customers[document.customer], names[document.name], kinds[document.kind],
                                       m_numbers.text(document.number), db::Cells::dateOf(document.date)});
    }
    const AgentTurnoverColumns& c = agentTurnoverColumns();
    return printing::PrintCursor({}, c, made->order.size(), [made, &c](size_t row, printing::PrintCursor::Line& into) {
        const CountedLine& line = made->lines[made->order[row]];
        into.set(c.Agent, made->agents[line.agent].code)
            .set(c.AgNaam, made->agents[line.agent].name)
            .set(c.Oorspr, made->origins[line.origin].code)
            .set(c.Oorsprong, made->origins[line.origin].name)
            .set(c.Totaal, Decimal::fromUnits(line.amount, made->decimals))
            .set(c.PortKost, line.freight ? made->freight[line.document] : Decimal(0));
        if (!made->documents.empty()) {
            const Printed& document = made->documents[line.document];
            into.set(c.Klant, document.customer)
                .set(c.KlNaam, document.name)
                .set(c.Dok, document.kind)
                .set(c.Factuur, document.number)
                .set(c.Datum, document.date);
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
    std::vector<uint32_t> documents, lines;
    return HistoryList(progress)
        .readKeyed(ctx.db, counted.agents())
        .readKeyed(ctx.db, counted.origins())
        .readKeyed(ctx.db, counted.customers())
        .read(ctx.db, documentQuery(selection), [&](const db::Cells& document) { counted.keepDocument(document); })
        .readJoinedById(ctx.db, lineQuery(selection), counted.amounts(), counted.documents(), lineDocumentAt, counted)
        .orderPlaces(documents, [&] { return counted.documentOrder(); })
        .orderPlaces(lines, [&] { return counted.lineOrder(documents); })
        .rows(printing::PrintCursor({}, c), [&] { return counted.rows(std::move(lines)); });
}

printing::PrintCursor agentTurnoverTotals(const printing::PrintCursor& lines, Progress* progress)
{
    const AgentTurnoverColumns& c = agentTurnoverColumns();
    return printing::summedRuns(lines, c, {c.Agent, c.Oorspr}, {c.Agent, c.AgNaam, c.Oorspr, c.Oorsprong},
                                {c.Totaal, c.PortKost}, progress);
}

} // namespace orbelin
