#include "statistics/group_turnover.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "statistics/code_table.h"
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
    /// Group and agent, customer, then date and document, and the line: the order of the list, and within one customer
    /// that of the history.
    std::array<uint64_t, 4> order;
    uint32_t group, agent, customer, name;
    bool thisYear, inMonth;
    Decimal amount;
};

} // namespace

printing::PrintCursor groupTurnover(Context& ctx, GroupTurnoverSelection selection, Progress* progress)
{
    const GroupTurnoverColumns& c = groupTurnoverColumns();
    printing::PrintCursor rows({}, c);
    // Each list ignores the other's choice, so that a value left on the other page does not restrict it.
    if (selection.list == GroupTurnoverSelection::List::Agents)
        selection.klant.clear();
    else
        selection.SEL_AGENT.clear();
    if (!selection.vangroep.isEmpty() && selection.totgroep.isEmpty())
        selection.totgroep = selection.vangroep;
    const int year = selection.SEL_JAAR;
    const QDate first(year - 1, 1, 1);
    const QDate last(year, 12, 31);
    if (!first.isValid() || !last.isValid() || selection.SEL_MAAND < 1)
        return rows;

    const QHash<QString, QString> agents = agentNames(ctx);
    const QHash<QString, QString> groups = groupDescriptions(ctx);

    // In the order in which the engine finds them; the list's order is made once all are read.
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .where(between(fhh_dat, first, last));
    if (selection.SEL_MAAND < 12)
        query.where(db::month(fhh_dat) <= selection.SEL_MAAND);
    if (!selection.klant.isEmpty())
        query.where(fhh_klt == selection.klant);
    if (!selection.vangroep.isEmpty())
        query.where(between(fh_gro, selection.vangroep, selection.totgroep));
    const db::Expr id = db::rowId(f_fhpx::table);
    std::vector<db::Expr> fields{fhh_klt, fhh_naam, fhh_dat, fh_nrf, fh_gro, id};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    query.select(std::move(fields)).inAnyOrder();

    HistoryLineAmount amounts(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_klt = lines.indexOf(fhh_klt), at_naam = lines.indexOf(fhh_naam), at_dat = lines.indexOf(fhh_dat),
              at_doc = lines.indexOf(fh_dok), at_nr = lines.indexOf(fh_nrf), at_gro = lines.indexOf(fh_gro),
              at_id = lines.indexOf(id);
    // The customers' current agents are read once: each customer's is found when he is first met. A line of a
    // customer that the customers lack counts nowhere.
    const QHash<QString, QString> agentOfCode = customerAgents(ctx);
    constexpr int64_t noCustomer = -1;
    std::vector<int64_t> customerAgent;
    CodeTable groupCodes, agentCodes, customers, names, documents;
    std::vector<CountedLine> counted;
    std::string document;
    for (qint64 read = 0; lines.next(); ++read) {
        if (progress && read % stepLines == 0 && !progress->step())
            return printing::PrintCursor({}, c);
        // As the cursor stores it.
        const uint32_t customer = customers.of(lines.utf8(at_klt));
        if (customer == customerAgent.size()) {
            const auto known = agentOfCode.constFind(customers.text(customer));
            const bool chosen =
                known != agentOfCode.cend() && (selection.SEL_AGENT.isEmpty() || *known == selection.SEL_AGENT);
            customerAgent.push_back(chosen ? agentCodes.of(known->toStdString()) : noCustomer);
        }
        if (customerAgent[customer] == noCustomer)
            continue;
        const Decimal amount = amounts.amount(lines).rounded(4);
        if (amount.isZero())
            continue;
        const qint64 date = lines.dateDigits(at_dat);
        document.assign(lines.utf8(at_doc)).push_back('\0');
        document.append(lines.utf8(at_nr));
        counted.push_back(
            {.order = {0, 0, uint64_t(date) << 32 | documents.of(document), uint64_t(lines.number(at_id).toInt())},
             .group = groupCodes.of(lines.utf8(at_gro)),
             .agent = uint32_t(customerAgent[customer]),
             .customer = customer,
             .name = names.of(lines.utf8(at_naam)),
             .thisYear = date / 10000 == year,
             .inMonth = date / 100 % 100 == selection.SEL_MAAND,
             .amount = amount});
    }

    // An agent that the agents do not know is blank, and sorts as such.
    std::vector<QString> agentOf, agentName;
    CodeTable knownAgents;
    std::vector<uint32_t> knownAgent;
    for (const QString& code : agentCodes.texts()) {
        const auto known = agents.constFind(code);
        agentOf.push_back(known == agents.cend() ? QString() : known.key());
        agentName.push_back(known == agents.cend() ? QString() : *known);
        knownAgent.push_back(knownAgents.of(agentOf.back().toStdString()));
    }
    // The documents' ranks, in the place of their number, ahead of the sort.
    const std::vector<uint32_t> groupRank = groupCodes.ranks(), agentRank = knownAgents.ranks(),
                                customerRank = customers.ranks(), documentRank = documents.ranks();
    for (CountedLine& line : counted) {
        line.order[0] = uint64_t(groupRank[line.group]) << 32 | agentRank[knownAgent[line.agent]];
        line.order[1] = customerRank[line.customer];
        line.order[2] = (line.order[2] >> 32) << 32 | documentRank[uint32_t(line.order[2])];
    }
    std::ranges::sort(counted, {}, &CountedLine::order);

    // The rows are made as the report reads them, from the lines and each code's text once.
    struct Made {
        std::vector<CountedLine> lines;
        std::vector<QString> agent, agentName, customer, name, group, groupName;
    };
    auto made = std::make_shared<Made>(Made{.lines = std::move(counted),
                                            .agent = std::move(agentOf),
                                            .agentName = std::move(agentName),
                                            .customer = customers.texts(),
                                            .name = names.texts(),
                                            .group = groupCodes.texts()});
    for (const QString& group : made->group) {
        const auto described = groups.constFind(group);
        made->groupName.push_back(described == groups.cend() ? QString(unknownGroup) : *described);
    }
    const size_t size = made->lines.size();
    return printing::PrintCursor({}, c, size, [made, &c](size_t row, printing::PrintCursor::Line& into) {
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

} // namespace orbelin
