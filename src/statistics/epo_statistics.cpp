#include "statistics/epo_statistics.h"

#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <array>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

const EpoColumns& epoColumns()
{
    static const EpoColumns columns;
    return columns;
}

Decimal epoIndex(const Decimal& turnover, int months, const Decimal& previousYear)
{
    if (previousYear.isZero() || months == 0)
        return 0;
    return turnover * 12 * 100 / (previousYear * months);
}

namespace {

/// The lines of the history of both years, with their documents.
HistoryQuery historyQuery(const EpoSelection& selection)
{
    db::Query query =
        db::Query(f_fhpx::table)
            .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
            .where(between(fhh_dat, QDate(selection.sel_jaar - 1, 1, 1), QDate(selection.sel_jaar, 12, 31)));
    if (!selection.vangroep.isEmpty()) {
        query.where(fh_gro >= selection.vangroep);
        if (!selection.totgroep.isEmpty())
            query.where(fh_gro <= selection.totgroep);
    }
    return {std::move(query), {fhh_klt, fh_gro, fhh_dat}};
}

/// The sums per agent, one line of the history after another. Only a line of a preferred group that the groups still
/// know counts, of a customer whose agent the agents know. The customers, agents and groups are read once, and each
/// code of the lines is looked up when first met.
class EpoSums {
public:
    EpoSums(Context& ctx, const EpoSelection& selection) : m_selection(selection), m_amounts(ctx) {}

    /// The rule of the lines' amounts.
    HistoryLineAmount& amounts() { return m_amounts; }
    /// The masters that the lines look their codes up in.
    KeyedRows& customerRows() { return m_customerRows; }
    KeyedRows& agentRows() { return m_agentRows; }
    KeyedRows& groupRows() { return m_groupRows; }

    /// Adds the current line of the result to its agent's year, its months up to the chosen one, the previous year and
    /// its months up to the chosen one.
    void operator()(const db::Cells& lines)
    {
        const uint32_t group = m_groups.of(lines.utf8(at_gro));
        if (group == m_counts.size())
            m_counts.push_back(m_groupRows.logical(m_groupRows.findCode(m_groups.utf8(group)), GroupMaster::preferred));
        if (!m_counts[group])
            return;
        const uint32_t customer = m_customers.of(lines.utf8(at_klt));
        if (customer == m_agentOf.size())
            m_agentOf.push_back(agentOf(customer));
        if (m_agentOf[customer] == uncounted)
            return;
        std::array<Decimal, 4>& sums = m_sums[size_t(m_agentOf[customer])];
        const qint64 date = lines.dateDigits(at_dat);
        const bool thisYear = date / 10000 == m_selection.sel_jaar;
        const Decimal amount = m_amounts.amount(lines);
        sums[thisYear ? 0 : 2] += amount;
        if (date / 100 % 100 <= m_selection.sel_maand)
            sums[thisYear ? 1 : 3] += amount;
    }

    /// The agents in the order of their codes.
    ListOrder agentOrder() const
    {
        return {{codeRanks(m_agents.size(), m_agents.ranks(), [](size_t agent) { return agent; })}};
    }
    /// A row per agent with turnover, in the order `agents`, and the index over them all.
    EpoStatistics rows(const std::vector<uint32_t>& agents) const;

private:
    static constexpr int64_t uncounted = -1;

    int64_t agentOf(uint32_t customer)
    {
        const uint32_t known = m_customerRows.findCode(m_customers.utf8(customer));
        const std::string_view agent = m_customerRows.text(known, CustomerMaster::agent);
        const uint32_t named = known == 0 ? 0 : m_agentRows.findCode(agent);
        if (named == 0)
            return uncounted;
        const uint32_t number = m_agents.of(agent);
        if (number == m_sums.size()) {
            m_sums.emplace_back();
            m_agentNames.push_back(textOf(m_agentRows, named, AgentMaster::name));
        }
        return number;
    }

    const EpoSelection m_selection;
    KeyedRows m_customerRows = CustomerMaster::rows();
    KeyedRows m_agentRows = AgentMaster::rows();
    KeyedRows m_groupRows = GroupMaster::rows();
    HistoryLineAmount m_amounts;
    /// Where the fields of historyQuery() are.
    enum { at_klt, at_gro, at_dat };
    CodeTable m_agents, m_customers, m_groups;
    std::vector<int64_t> m_agentOf;
    std::vector<bool> m_counts;
    std::vector<QString> m_agentNames;
    std::vector<std::array<Decimal, 4>> m_sums;
};

EpoStatistics EpoSums::rows(const std::vector<uint32_t>& order) const
{
    const EpoColumns& c = epoColumns();
    EpoStatistics result{printing::PrintCursor({}, c), 0};
    Decimal allToMonth, allPrevious;
    const int month = m_selection.sel_maand;
    for (const uint32_t agent : order) {
        const std::array<Decimal, 4>& sum = m_sums[agent];
        if (sum[0].isZero() && sum[2].isZero())
            continue;
        allToMonth += sum[1];
        allPrevious += sum[2];
        result.rows.add()
            .set(c.Agent, m_agents.text(agent))
            .set(c.AgNaam, m_agentNames[agent])
            .set(c.TotLbj, sum[0].rounded(4))
            .set(c.MaandLbj, sum[1].rounded(4))
            .set(c.TotVbj, sum[2].rounded(4))
            .set(c.MaandVbj, sum[3].rounded(4))
            .set(c.Epo, epoIndex(sum[1], month, sum[2]).rounded(4));
    }
    result.AlgEpo = epoIndex(allToMonth, month, allPrevious).rounded(4);
    return result;
}

} // namespace

EpoStatistics epoPerAgent(Context& ctx, const EpoSelection& selection, Progress* progress)
{
    const EpoColumns& c = epoColumns();
    const int year = selection.sel_jaar;
    const int month = selection.sel_maand;
    if (month < 1 || month > 12 || !QDate(year - 1, 1, 1).isValid() || !QDate(year, 12, 31).isValid())
        return {printing::PrintCursor({}, c), 0};

    EpoSums sums(ctx, selection);
    std::vector<uint32_t> agents;
    return HistoryList(progress)
        .readKeyed(ctx.db, sums.customerRows())
        .readKeyed(ctx.db, sums.agentRows())
        .readKeyed(ctx.db, sums.groupRows())
        .read(ctx.db, historyQuery(selection), sums.amounts(), sums)
        .orderPlaces(agents, [&] { return sums.agentOrder(); })
        .rows(EpoStatistics{printing::PrintCursor({}, c), 0}, [&] { return sums.rows(agents); });
}

} // namespace orbelin
