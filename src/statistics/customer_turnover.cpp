#include "statistics/customer_turnover.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "statistics/history_line_amount.h"

#include <array>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

const CustomerTurnoverColumns& customerTurnoverColumns()
{
    static const CustomerTurnoverColumns columns;
    return columns;
}

printing::PrintCursor customerTurnover(Context& ctx, const CustomerTurnoverSelection& selection)
{
    const CustomerTurnoverColumns& c = customerTurnoverColumns();
    printing::PrintCursor rows({}, c);
    const int year = selection.sel_jaar;
    const int month = selection.sel_maand;
    const QDate first(year - 1, 1, 1);
    const QDate last(year, 12, 31);
    if (month < 1 || month > 12 || !first.isValid() || !last.isValid())
        return rows;

    // Every document of a customer, oldest first, for the name; the lines only of those in either period. A document
    // outside them looks its lines up under no kind at all, so that the engine passes over them unread: a condition on
    // the document beside the line's key would be tested line by line.
    const db::Expr customerId = db::rowId(klpx::table);
    const db::Expr headerId = db::rowId(f_fhhpx::table);
    const db::Expr inPeriods = between(fhh_dat, first, last) && db::month(fhh_dat) <= month;
    db::Query query = db::Query(klpx::table)
                          .join(agpx::table, agpx::ag_cod == klpx::kl_agt)
                          .join(f_fhhpx::table, fhh_klt == klpx::kl_cod)
                          .leftJoin(f_fhpx::table, fh_dok == db::iif(inPeriods, fhh_doc, QString()) && fh_nrf == fhh_nr)
                          .where(!db::isEmpty(klpx::kl_agt));
    if (!selection.sel_agent.isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    else if (selection.sel_gesel == 2)
        query.where(agpx::ag_sel == true);
    std::vector<db::Expr> fields{klpx::kl_agt, agpx::ag_naam, klpx::kl_cod, fhh_naam, fhh_dat, customerId};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    query.select(std::move(fields)).orderBy({klpx::kl_agt, customerId, fhh_dat, headerId, db::rowId(f_fhpx::table)});

    HistoryLineAmount amounts(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_agt = lines.indexOf(klpx::kl_agt), at_agnaam = lines.indexOf(agpx::ag_naam),
              at_klt = lines.indexOf(klpx::kl_cod), at_naam = lines.indexOf(fhh_naam), at_dat = lines.indexOf(fhh_dat),
              at_id = lines.indexOf(customerId), at_dok = lines.indexOf(fh_dok);

    // The sums of the customer being read: the year, its month, the previous year, its month.
    std::array<Decimal, 4> sums;
    QString agent, agentName, klant, klantName;
    qint64 customer = -1;
    const auto flush = [&] {
        if (customer >= 0 && (!sums[0].isZero() || !sums[2].isZero()))
            rows.add()
                .set(c.Agent, agent)
                .set(c.AgNaam, agentName)
                .set(c.Klant, klant)
                .set(c.KlNaam, klantName)
                .set(c.TotLbj, sums[0].rounded(4))
                .set(c.MaandLbj, sums[1].rounded(4))
                .set(c.TotVbj, sums[2].rounded(4))
                .set(c.MaandVbj, sums[3].rounded(4));
        sums = {};
    };
    while (lines.next()) {
        if (const qint64 id = lines.number(at_id).toInt(); id != customer) {
            flush();
            customer = id;
            agent = lines.text(at_agt);
            agentName = lines.text(at_agnaam);
            klant = lines.text(at_klt);
            klantName = lines.text(at_naam); // of its oldest document
        }
        if (lines.utf8(at_dok).empty())
            continue; // a document outside both periods, or one without lines
        const QDate date = lines.date(at_dat);
        const bool thisYear = date.year() == year;
        const Decimal amount = amounts.amount(lines);
        sums[thisYear ? 0 : 2] += amount;
        if (date.month() == month)
            sums[thisYear ? 1 : 3] += amount;
    }
    flush();
    return rows;
}

} // namespace orbelin
