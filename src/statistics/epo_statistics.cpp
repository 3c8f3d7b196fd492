#include "statistics/epo_statistics.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "statistics/code_table.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <QSet>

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

EpoStatistics epoPerAgent(Context& ctx, const EpoSelection& selection, Progress* progress)
{
    const EpoColumns& c = epoColumns();
    EpoStatistics result{printing::PrintCursor({}, c), 0};
    const int year = selection.sel_jaar;
    const int month = selection.sel_maand;
    const QDate first(year - 1, 1, 1);
    const QDate last(year, 12, 31);
    if (month < 1 || month > 12 || !first.isValid() || !last.isValid())
        return result;

    // Only a line of a preferred group that the groups still know counts, of a customer whose agent the agents know.
    // The customers, agents and groups are read once, and each code of the lines is looked up when first met.
    QSet<QString> preferred;
    for (const db::Record& group :
         ctx.db.records(db::Query(f_grpx::table).where(f_grpx::gr_voorkeur == true).select({f_grpx::gr_cod})))
        preferred.insert(group[f_grpx::gr_cod]);
    const QHash<QString, QString> agentOfCode = customerAgents(ctx);
    const QHash<QString, QString> names = agentNames(ctx);
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .where(between(fhh_dat, first, last));
    if (!selection.vangroep.isEmpty()) {
        query.where(fh_gro >= selection.vangroep);
        if (!selection.totgroep.isEmpty())
            query.where(fh_gro <= selection.totgroep);
    }
    std::vector<db::Expr> fields{fhh_klt, fh_gro, fhh_dat};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    // In the order in which the engine finds them; the agents are put in order once all are read.
    query.select(std::move(fields)).inAnyOrder();

    HistoryLineAmount amounts(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_klt = lines.indexOf(fhh_klt), at_gro = lines.indexOf(fh_gro), at_dat = lines.indexOf(fhh_dat);

    // Per agent: its year, its months up to the chosen one, the previous year and its months up to the chosen one.
    CodeTable agents, customers, groups;
    constexpr int64_t uncounted = -1;
    std::vector<int64_t> agentOf;
    std::vector<bool> counts;
    std::vector<QString> agentNames;
    std::vector<std::array<Decimal, 4>> sums;
    for (qint64 read = 0; lines.next(); ++read) {
        if (progress && read % stepLines == 0 && !progress->step())
            return {printing::PrintCursor({}, c), 0};
        const uint32_t group = groups.of(lines.utf8(at_gro));
        if (group == counts.size())
            counts.push_back(preferred.contains(groups.text(group)));
        if (!counts[group])
            continue;
        const uint32_t customer = customers.of(lines.utf8(at_klt));
        if (customer == agentOf.size()) {
            const auto agent = agentOfCode.constFind(customers.text(customer));
            const auto name = agent == agentOfCode.cend() ? names.cend() : names.constFind(*agent);
            agentOf.push_back(name == names.cend() ? uncounted : agents.of(agent->toStdString()));
            if (agentOf.back() == int64_t(sums.size())) {
                sums.emplace_back();
                agentNames.push_back(*name);
            }
        }
        if (agentOf[customer] == uncounted)
            continue;
        const size_t agent = size_t(agentOf[customer]);
        const qint64 date = lines.dateDigits(at_dat);
        const bool thisYear = date / 10000 == year;
        const Decimal amount = amounts.amount(lines);
        sums[agent][thisYear ? 0 : 2] += amount;
        if (date / 100 % 100 <= month)
            sums[agent][thisYear ? 1 : 3] += amount;
    }

    // In agent-code order.
    const std::vector<uint32_t> rank = agents.ranks();
    std::vector<uint32_t> order(rank.size());
    for (uint32_t agent = 0; agent < rank.size(); ++agent)
        order[rank[agent]] = agent;
    Decimal allToMonth, allPrevious;
    for (const uint32_t agent : order) {
        const std::array<Decimal, 4>& sum = sums[agent];
        if (sum[0].isZero() && sum[2].isZero())
            continue;
        allToMonth += sum[1];
        allPrevious += sum[2];
        result.rows.add()
            .set(c.Agent, agents.text(agent))
            .set(c.AgNaam, agentNames[agent])
            .set(c.TotLbj, sum[0].rounded(4))
            .set(c.MaandLbj, sum[1].rounded(4))
            .set(c.TotVbj, sum[2].rounded(4))
            .set(c.MaandVbj, sum[3].rounded(4))
            .set(c.Epo, epoIndex(sum[1], month, sum[2]).rounded(4));
    }
    result.AlgEpo = epoIndex(allToMonth, month, allPrevious).rounded(4);
    return result;
}

} // namespace orbelin
