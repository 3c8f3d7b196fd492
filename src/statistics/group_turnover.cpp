#include "statistics/group_turnover.h"

#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

const GroupTurnoverColumns& groupTurnoverColumns()
{
    static const GroupTurnoverColumns columns;
    return columns;
}

namespace {

/// A counted line, its codes as numbers of the list's code tables.
struct CountedLine {
    /// What orders the lines of one customer as the history does: the date as yyyymmdd, the document, the row id.
    qint64 date, id;
    uint32_t document;
    uint32_t group, agent, customer, name;
    bool thisYear, inMonth;
    Decimal amount;
};

/// The row id of a history line, one expression for the query and the reading of its result.
const db::Expr& lineId()
{
    static const db::Expr id = db::rowId(f_fhpx::table);
    return id;
}

/// The lines of the documents of both years up to the month.
HistoryQuery historyQuery(const GroupTurnoverSelection& selection)
{
    const QDate first(selection.SEL_JAAR - 1, 1, 1);
    const QDate last(selection.SEL_JAAR, 12, 31);
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .where(between(fhh_dat, first, last));
    if (selection.SEL_MAAND < 12)
        query.where(db::month(fhh_dat) <= selection.SEL_MAAND);
    if (!selection.klant.isEmpty())
        query.where(fhh_klt == selection.klant);
    if (!selection.vangroep.isEmpty())
        query.where(between(fh_gro, selection.vangroep, selection.totgroep));
    return {std::move(query), {fhh_klt, fhh_naam, fhh_dat, fh_nrf, fh_gro, lineId()}};
}

/// The list being made, one line of the history after another.
class GroupTurnoverLines {
public:
    GroupTurnoverLines(Context& ctx, const GroupTurnoverSelection& selection)
        : m_selection(selection), m_chosenAgent(selection.SEL_AGENT.toStdString()), m_amounts(ctx)
    {
    }

    /// The rule of the lines' amounts.
    HistoryLineAmount& amounts() { return m_amounts; }
    /// The masters that the lines look their codes up in.
    KeyedRows& customerRows() { return m_customerRows; }
    KeyedRows& agentRows() { return m_agentRows; }
    KeyedRows& groupRows() { return m_groupRows; }
    /// The groups of the lines, and of each the row of its master (HistoryList::joinCodes).
    const CodeTable& groups() const { return m_groups; }
    std::vector<uint32_t>& groupRow() { return m_groupRow; }

    /// Finds the fields in the result of historyQuery().
    void bind(const db::Cells& lines)
    {
        at_klt = lines.indexOf(fhh_klt);
        at_naam = lines.indexOf(fhh_naam);
        at_dat = lines.indexOf(fhh_dat);
        at_doc = lines.indexOf(fh_dok);
        at_nr = lines.indexOf(fh_nrf);
        at_gro = lines.indexOf(fh_gro);
        at_id = lines.indexOf(lineId());
    }

    /// The current line of the result: kept when it counts.
    void keep(const db::Cells& lines)
    {
        const uint32_t customer = m_customers.of(lines.utf8(at_klt));
        if (customer == m_customerAgent.size())
            m_customerAgent.push_back(agentOf(customer));
        if (m_customerAgent[customer] == noCustomer)
            return;
        // As the cursor stores it.
        const Decimal amount = m_amounts.amount(lines).rounded(4);
        if (amount.isZero())
            return;
        const qint64 date = lines.dateDigits(at_dat);
        m_document.assign(lines.utf8(at_doc)).push_back('\0');
        m_document.append(lines.utf8(at_nr));
        m_counted.push_back({.date = date,
                             .id = lines.number(at_id).toInt(),
                             .document = m_documents.of(m_document),
                             .group = m_groups.of(lines.utf8(at_gro)),
                             .agent = uint32_t(m_customerAgent[customer]),
                             .customer = customer,
                             .name = m_names.of(lines.utf8(at_naam)),
                             .thisYear = date / 10000 == m_selection.SEL_JAAR,
                             .inMonth = date / 100 % 100 == m_selection.SEL_MAAND,
                             .amount = amount});
    }

    std::vector<CountedLine>& lines() { return m_counted; }
    /// By group, agent (list 1) and customer, and within one customer as the history: by date, document and line. An
    /// agent that the agents do not know is blank, and sorts as such.
    ListOrder order();
    /// The rows in the order of the list, made as the report reads them.
    printing::PrintCursor rows();

private:
    static constexpr int64_t noCustomer = -1;

    /// The number of the customer's current agent; a line of a customer that the customers lack, or whose agent the
    /// selection leaves out, counts nowhere.
    int64_t agentOf(uint32_t customer)
    {
        const uint32_t known = m_customerRows.findCode(m_customers.utf8(customer));
        const std::string_view agent = m_customerRows.text(known, CustomerMaster::agent);
        const bool chosen = known != 0 && (m_chosenAgent.empty() || agent == m_chosenAgent);
        return chosen ? m_agentCodes.of(agent) : noCustomer;
    }

    const GroupTurnoverSelection m_selection;
    const std::string m_chosenAgent; ///< as UTF-8
    KeyedRows m_customerRows = CustomerMaster::rows();
    KeyedRows m_agentRows = AgentMaster::rows();
    KeyedRows m_groupRows = GroupMaster::rows();
    std::vector<uint32_t> m_groupRow;
    HistoryLineAmount m_amounts;
    int at_klt = -1, at_naam = -1, at_dat = -1, at_doc = -1, at_nr = -1, at_gro = -1, at_id = -1;
    CodeTable m_groups, m_agentCodes, m_customers, m_names, m_documents;
    std::vector<int64_t> m_customerAgent;
    std::string m_document;
    std::vector<CountedLine> m_counted;
    std::vector<QString> m_agentOf, m_agentName; ///< of each agent code, as the list prints them
};

ListOrder GroupTurnoverLines::order()
{
    CodeTable knownAgents;
    std::vector<uint32_t> knownAgent;
    for (uint32_t code = 0; code < m_agentCodes.size(); ++code) {
        const uint32_t known = m_agentRows.findCode(m_agentCodes.utf8(code));
        m_agentOf.push_back(known == 0 ? QString() : m_agentCodes.text(code));
        m_agentName.push_back(textOf(m_agentRows, known, AgentMaster::name));
        knownAgent.push_back(knownAgents.of(known == 0 ? std::string_view() : m_agentCodes.utf8(code)));
    }
    const std::vector<CountedLine>& lines = m_counted;
    // Both lists in the order of group, agent and customer: the customer list's customers lie together by agent.
    return ListOrder{
        .keys = {byCode(lines, m_groups, [](const CountedLine& line) { return line.group; }),
                 byCode(lines, knownAgents, [&](const CountedLine& line) { return knownAgent[line.agent]; }),
                 byCode(lines, m_customers, [](const CountedLine& line) { return line.customer; }),
                 byValue(lines, [](const CountedLine& line) { return line.date; }),
                 byCode(lines, m_documents, [](const CountedLine& line) { return line.document; })},
        .ties = valuesOf(lines, [](const CountedLine& line) { return line.id; })};
}

printing::PrintCursor GroupTurnoverLines::rows()
{
    struct Made {
        std::vector<CountedLine> lines;
        std::vector<QString> agent, agentName, customer, name, group, groupName;
    };
    auto made = std::make_shared<Made>(Made{.lines = std::move(m_counted),
                                            .agent = std::move(m_agentOf),
                                            .agentName = std::move(m_agentName),
                                            .customer = m_customers.texts(),
                                            .name = m_names.texts(),
                                            .group = m_groups.texts()});
    for (const uint32_t row : m_groupRow)
        made->groupName.push_back(row == 0 ? QString(unknownGroup)
                                           : textOf(m_groupRows, row, GroupMaster::description));
    const GroupTurnoverColumns& c = groupTurnoverColumns();
    return printing::PrintCursor({}, c, made->lines.size(), [made, &c](size_t row, printing::PrintCursor::Line& into) {
        const CountedLine& line = made->lines[row];
        into.set(c.Agent, made->agent[line.agent])
            .set(c.AgNaam, made->agentName[line.agent])
            .set(c.Klant, made->customer[line.customer])
            .set(c.KlNaam, made->name[line.name])
            .set(line.thisYear ? c.TotLbj : c.TotVbj, line.amount)
            .set(line.thisYear ? c.MaandLbj : c.MaandVbj, line.inMonth ? line.amount : Decimal(0))
            .set(c.Groep, made->group[line.group])
            .set(c.GroepsOms, made->groupName[line.group]);
    });
}

} // namespace

printing::PrintCursor groupTurnover(Context& ctx, GroupTurnoverSelection selection, Progress* progress)
{
    const GroupTurnoverColumns& c = groupTurnoverColumns();
    // Each list ignores the other's choice, so that a value left on the other page does not restrict it.
    if (selection.list == GroupTurnoverSelection::List::Agents)
        selection.klant.clear();
    else
        selection.SEL_AGENT.clear();
    if (!selection.vangroep.isEmpty() && selection.totgroep.isEmpty())
        selection.totgroep = selection.vangroep;
    if (!QDate(selection.SEL_JAAR - 1, 1, 1).isValid() || !QDate(selection.SEL_JAAR, 12, 31).isValid() ||
        selection.SEL_MAAND < 1)
        return printing::PrintCursor({}, c);

    GroupTurnoverLines counted(ctx, selection);
    return HistoryList(progress)
        .readKeyed(ctx.db, counted.customerRows())
        .readKeyed(ctx.db, counted.agentRows())
        .readKeyed(ctx.db, counted.groupRows())
        .read(ctx.db, historyQuery(selection), counted.amounts(), counted)
        .order(counted.lines(), [&] { return counted.order(); })
        .joinCodes(counted.groupRows(), counted.groups(), counted.groupRow())
        .rows(printing::PrintCursor({}, c), [&] { return counted.rows(); });
}

printing::PrintCursor groupTurnoverTotals(const printing::PrintCursor& lines, GroupTurnoverSelection::List list,
                                          Progress* progress)
{
    const GroupTurnoverColumns& c = groupTurnoverColumns();
    if (list == GroupTurnoverSelection::List::Agents)
        return printing::summedRuns(lines, c, {c.Groep, c.Agent}, {c.Agent, c.AgNaam, c.Groep, c.GroepsOms},
                                    {c.TotLbj, c.MaandLbj, c.TotVbj, c.MaandVbj}, progress);
    // A customer has one agent, so each customer is one row of its group; the list reads them in code order.
    printing::PrintCursor totals =
        printing::summedRuns(lines, c, {c.Groep, c.Klant}, {c.Agent, c.AgNaam, c.Groep, c.GroepsOms, c.Klant, c.KlNaam},
                             {c.TotLbj, c.MaandLbj, c.TotVbj, c.MaandVbj}, progress);
    totals.sortBy({c.Groep, c.Klant});
    return totals;
}

} // namespace orbelin
