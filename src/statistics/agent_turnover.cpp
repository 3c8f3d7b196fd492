#include "statistics/agent_turnover.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "schema/oorspr.h"
#include "statistics/history_line_amount.h"

#include <map>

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

printing::PrintCursor agentTurnover(Context& ctx, AgentTurnoverSelection selection)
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
    const int decimals = ctx.ms.ms_prtdechoofd;
    const bool withLevies = selection.list == List::AgentOrigin;
    const bool withFreight = selection.list != List::Lines;

    // By customer and date, each document's lines in their order, so that its freight goes to its first counted row.
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    if (!selection.sel_agent.isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    if (!selection.sel_oorspr.isEmpty())
        query.where(fh_oorspr == selection.sel_oorspr);
    const db::Expr id = db::rowId(f_fhpx::table);
    std::vector<db::Expr> fields{klpx::kl_agt, fhh_klt,   fhh_naam,   fhh_dat,      fhh_doc,      fhh_nr, fhh_mnt,
                                 fhh_port,     fh_oorspr, fh_recupel, fh_bijdrage2, fh_bijdrage3, id};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    query.select(std::move(fields)).orderBy({klpx::kl_agt, fhh_klt, fhh_dat, fhh_doc, fhh_nr, fh_rnr, fh_det, id});

    HistoryLineAmount amounts(ctx);
    ToStandard toStandard(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_agt = lines.indexOf(klpx::kl_agt), at_klt = lines.indexOf(fhh_klt), at_naam = lines.indexOf(fhh_naam),
              at_dat = lines.indexOf(fhh_dat), at_doc = lines.indexOf(fhh_doc), at_nr = lines.indexOf(fhh_nr),
              at_mnt = lines.indexOf(fhh_mnt), at_port = lines.indexOf(fhh_port), at_oorspr = lines.indexOf(fh_oorspr),
              at_levy1 = lines.indexOf(fh_recupel), at_levy2 = lines.indexOf(fh_bijdrage2),
              at_levy3 = lines.indexOf(fh_bijdrage3);
    // Kept aside and sorted once, by the codes' UTF-8, which orders as their code points do.
    struct Counted {
        std::string key;
        QString agent, agentName, origin, originName, klant, klantName, kind, number;
        QDate date;
        Decimal amount;
        Decimal freight;
    };
    std::vector<Counted> counted;
    QString document;
    Decimal pendingFreight;
    while (lines.next()) {
        const QString agentCode = lines.text(at_agt);
        const auto agent = agents.constFind(agentCode);
        if (agent == agents.cend())
            continue; // a customer without a known agent counts nowhere
        if (selection.sel_agent.isEmpty() && selection.sel_geselagt == 2 && !agent->selected)
            continue;

        const QDate date = lines.date(at_dat);
        const QString currency = lines.text(at_mnt);
        const QString kind = lines.text(at_doc);
        if (const QString header = kind + lines.text(at_nr); header != document) {
            document = header;
            // The freight of a credit note counts negative, as its lines do.
            const Decimal freight = toStandard(date, currency, lines.number(at_port), decimals);
            pendingFreight = withFreight ? (kind == "F" ? freight : -freight) : Decimal(0);
        }

        QString originCode = lines.text(at_oorspr);
        QString originName;
        if (const auto origin = origins.constFind(originCode); origin != origins.cend() && !originCode.isEmpty()) {
            if (selection.sel_gesel == 2 && !origin->selected)
                continue;
            originName = origin->name;
        } else {
            if (selection.sel_gesel != 1 || !selection.sel_oorspr.isEmpty())
                continue;
            originCode = unknownOrigin;
            originName = unknownOriginName;
        }

        Decimal unit = amounts.netPrice(lines);
        if (withLevies)
            unit += toStandard(date, currency, lines.number(at_levy1) + lines.number(at_levy2) + lines.number(at_levy3),
                               decimals);
        const Decimal amount = (unit * amounts.signedQuantity(lines)).rounded(decimals);
        if (amount.isZero())
            continue;

        const bool originFirst = selection.list == List::OriginAgent;
        Counted& line = counted.emplace_back();
        line.agent = originFirst ? originCode : agentCode;
        line.agentName = originFirst ? originName : agent->name;
        line.origin = originFirst ? agentCode : originCode;
        line.originName = originFirst ? agent->name : originName;
        line.key = (line.agent + QChar(0) + line.origin).toStdString();
        line.amount = amount;
        line.freight = pendingFreight;
        pendingFreight = 0;
        if (selection.list == List::Lines) {
            line.klant = lines.text(at_klt);
            line.klantName = lines.text(at_naam);
            line.kind = kind;
            line.number = lines.text(at_nr);
            line.date = date;
        }
    }
    std::ranges::stable_sort(counted, {}, &Counted::key);
    for (const Counted& line : counted) {
        printing::PrintCursor::Line row = rows.add();
        row.set(c.Agent, line.agent)
            .set(c.AgNaam, line.agentName)
            .set(c.Oorspr, line.origin)
            .set(c.Oorsprong, line.originName)
            .set(c.Totaal, line.amount)
            .set(c.PortKost, line.freight);
        if (selection.list == List::Lines)
            row.set(c.Klant, line.klant)
                .set(c.KlNaam, line.klantName)
                .set(c.Dok, line.kind)
                .set(c.Factuur, line.number)
                .set(c.Datum, line.date);
    }
    return rows;
}

} // namespace orbelin
