#include "statistics/epo_statistics.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/history_line_amount.h"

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

EpoStatistics epoPerAgent(Context& ctx, const EpoSelection& selection)
{
    const EpoColumns& c = epoColumns();
    EpoStatistics result{printing::PrintCursor({}, c), 0};
    const int year = selection.sel_jaar;
    const int month = selection.sel_maand;
    const QDate first(year - 1, 1, 1);
    const QDate last(year, 12, 31);
    if (month < 1 || month > 12 || !first.isValid() || !last.isValid())
        return result;

    // Only a line of a preferred group that the groups still know counts.
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .join(agpx::table, agpx::ag_cod == klpx::kl_agt)
                          .join(f_grpx::table, f_grpx::gr_cod == fh_gro)
                          .where(between(fhh_dat, first, last) && f_grpx::gr_voorkeur == true);
    if (!selection.vangroep.isEmpty()) {
        query.where(fh_gro >= selection.vangroep);
        if (!selection.totgroep.isEmpty())
            query.where(fh_gro <= selection.totgroep);
    }
    std::vector<db::Expr> fields{agpx::ag_cod, agpx::ag_naam, fhh_dat};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    query.select(std::move(fields)).orderBy({agpx::ag_cod});

    HistoryLineAmount amounts(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_cod = lines.indexOf(agpx::ag_cod), at_naam = lines.indexOf(agpx::ag_naam),
              at_dat = lines.indexOf(fhh_dat);

    // The agent's year, its months up to the chosen one, the previous year and its months up to the chosen one.
    std::array<Decimal, 4> sums;
    Decimal allToMonth, allPrevious;
    QString agent, agentName;
    const auto flush = [&] {
        if (sums[0].isZero() && sums[2].isZero())
            return;
        allToMonth += sums[1];
        allPrevious += sums[2];
        result.rows.add()
            .set(c.Agent, agent)
            .set(c.AgNaam, agentName)
            .set(c.TotLbj, sums[0].rounded(4))
            .set(c.MaandLbj, sums[1].rounded(4))
            .set(c.TotVbj, sums[2].rounded(4))
            .set(c.MaandVbj, sums[3].rounded(4))
            .set(c.Epo, epoIndex(sums[1], month, sums[2]).rounded(4));
        sums = {};
    };
    bool any = false;
    std::string current;
    while (lines.next()) {
        if (!any || lines.utf8(at_cod) != current) {
            if (any)
                flush();
            sums = {};
            any = true;
            current = lines.utf8(at_cod);
            agent = lines.text(at_cod);
            agentName = lines.text(at_naam);
        }
        const QDate date = lines.date(at_dat);
        const bool thisYear = date.year() == year;
        const Decimal amount = amounts.amount(lines);
        sums[thisYear ? 0 : 2] += amount;
        if (date.month() <= month)
            sums[thisYear ? 1 : 3] += amount;
    }
    if (any)
        flush();
    result.AlgEpo = epoIndex(allToMonth, month, allPrevious).rounded(4);
    return result;
}

} // namespace orbelin
