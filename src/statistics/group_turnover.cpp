#include "statistics/group_turnover.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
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

printing::PrintCursor groupTurnover(Context& ctx, GroupTurnoverSelection selection)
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

    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .where(between(fhh_dat, first, last));
    if (selection.SEL_MAAND < 12)
        query.where(db::month(fhh_dat) <= selection.SEL_MAAND);
    if (!selection.SEL_AGENT.isEmpty())
        query.where(klpx::kl_agt == selection.SEL_AGENT);
    if (!selection.klant.isEmpty())
        query.where(fhh_klt == selection.klant);
    if (!selection.vangroep.isEmpty())
        query.where(between(fh_gro, selection.vangroep, selection.totgroep));
    std::vector<db::Expr> fields{fhh_klt, fhh_naam, fhh_dat, fh_gro, klpx::kl_agt};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    const db::Expr id = db::rowId(f_fhpx::table);
    fields.push_back(id);
    query.select(std::move(fields)).orderBy({fhh_klt, fhh_dat, fhh_doc, fhh_nr, id});

    HistoryLineAmount amounts(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_klt = lines.indexOf(fhh_klt), at_naam = lines.indexOf(fhh_naam), at_dat = lines.indexOf(fhh_dat),
              at_gro = lines.indexOf(fh_gro), at_agt = lines.indexOf(klpx::kl_agt);
    // Kept aside and sorted once, by the codes' UTF-8, which orders as their code points do.
    struct Counted {
        std::string key;
        QString agent, agentName, klant, klantName, group, groupName;
        bool thisYear;
        bool inMonth;
        Decimal amount;
    };
    std::vector<Counted> counted;
    const auto keyOf = [](const QString& group, const QString& agent, const QString& klant) {
        return (group + QChar(0) + agent + QChar(0) + klant).toStdString();
    };
    while (lines.next()) {
        // As the cursor stores it.
        const Decimal amount = amounts.amount(lines).rounded(4);
        if (amount.isZero())
            continue;
        const QDate date = lines.date(at_dat);
        const auto known = agents.constFind(lines.text(at_agt));
        const QString agent = known == agents.cend() ? QString() : known.key();
        const QString group = lines.text(at_gro);
        const auto described = groups.constFind(group);
        const QString klant = lines.text(at_klt);
        counted.push_back({.key = keyOf(group, agent, klant),
                           .agent = agent,
                           .agentName = known == agents.cend() ? QString() : *known,
                           .klant = klant,
                           .klantName = lines.text(at_naam),
                           .group = group,
                           .groupName = described == groups.cend() ? QString(unknownGroup) : *described,
                           .thisYear = date.year() == year,
                           .inMonth = date.month() == selection.SEL_MAAND,
                           .amount = amount});
    }
    std::ranges::stable_sort(counted, {}, &Counted::key);
    for (const Counted& line : counted)
        rows.add()
            .set(c.Agent, line.agent)
            .set(c.AgNaam, line.agentName)
            .set(c.Klant, line.klant)
            .set(c.KlNaam, line.klantName)
            .set(line.thisYear ? c.TotLbj : c.TotVbj, line.amount)
            .set(line.thisYear ? c.MaandLbj : c.MaandVbj, line.inMonth ? line.amount : Decimal(0))
            .set(c.Groep, line.group)
            .set(c.GroepsOms, line.groupName);
    return rows;
}

} // namespace orbelin
