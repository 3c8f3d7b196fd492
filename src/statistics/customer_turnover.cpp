#include "statistics/customer_turnover.h"

#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "statistics/history_line_amount.h"

#include <array>
#include <limits>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

const CustomerTurnoverColumns& customerTurnoverColumns()
{
    static const CustomerTurnoverColumns columns;
    return columns;
}

namespace {

struct Customer {
    qint64 id;
    QString agent, agentName, klant;
    /// The name on the customer's oldest document: the first by date and then as stored.
    QString klantName;
    std::pair<qint64, qint64> nameFrom{std::numeric_limits<qint64>::max(), 0};
    /// The year, its month, the previous year, its month.
    std::array<Decimal, 4> sums;
};

/// The customers that the selection takes, with their current agent, by agent code and then as stored.
db::Query customersOf(const CustomerTurnoverSelection& selection)
{
    const db::Expr id = db::rowId(klpx::table);
    db::Query query = db::Query(klpx::table)
                          .join(agpx::table, agpx::ag_cod == klpx::kl_agt)
                          .where(!db::isEmpty(klpx::kl_agt))
                          .select({klpx::kl_agt, agpx::ag_naam, klpx::kl_cod, id})
                          .orderBy({klpx::kl_agt, id});
    if (!selection.sel_agent.isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    else if (selection.sel_gesel == 2)
        query.where(agpx::ag_sel == true);
    return query;
}

} // namespace

printing::PrintCursor customerTurnover(Context& ctx, const CustomerTurnoverSelection& selection, Progress* progress)
{
    const CustomerTurnoverColumns& c = customerTurnoverColumns();
    printing::PrintCursor rows({}, c);
    const int year = selection.sel_jaar;
    const int month = selection.sel_maand;
    const QDate first(year - 1, 1, 1);
    const QDate last(year, 12, 31);
    if (month < 1 || month > 12 || !first.isValid() || !last.isValid())
        return rows;

    // The customers that the selection takes number their codes first, each code once, so that a code of the history
    // whose number lies beyond them is of a customer that the selection leaves out.
    std::vector<Customer> customers;
    CodeTable codes;
    enum { at_agt, at_naam, at_cod, at_id };
    const auto customer = [&](const db::Cells& row) {
        if (codes.of(row.utf8(at_cod)) < customers.size())
            return;
        customers.push_back({.id = row.number(at_id).toInt(),
                             .agent = row.text(at_agt),
                             .agentName = row.text(at_naam),
                             .klant = row.text(at_cod)});
    };
    const auto customerOf = [&](std::string_view code) -> Customer* {
        const uint32_t number = codes.of(code);
        return number < customers.size() ? &customers[number] : nullptr;
    };

    // The name of each customer's oldest document, from every document, as stored: one pass without a look-up each.
    const HistoryQuery headers{db::Query(f_fhhpx::table), {fhh_klt, fhh_naam, fhh_dat, db::rowId(f_fhhpx::table)}};
    enum { at_hklt, at_hnaam, at_hdat, at_hid };
    const auto nameOf = [&](const db::Cells& header) {
        if (Customer* customer = customerOf(header.utf8(at_hklt))) {
            const std::pair from{header.dateDigits(at_hdat), header.number(at_hid).toInt()};
            if (from < customer->nameFrom) {
                customer->nameFrom = from;
                customer->klantName = header.text(at_hnaam);
            }
        }
    };

    // The lines of the documents in either period.
    const HistoryQuery lines{db::Query(f_fhpx::table)
                                 .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                                 .where(between(fhh_dat, first, last) && db::month(fhh_dat) <= month),
                             {fhh_klt, fhh_dat}};
    enum { at_klt, at_dat };
    HistoryLineAmount amounts(ctx);
    const auto add = [&](const db::Cells& line) {
        Customer* customer = customerOf(line.utf8(at_klt));
        if (!customer)
            return;
        const qint64 date = line.dateDigits(at_dat);
        const bool thisYear = date / 10000 == year;
        const Decimal amount = amounts.amount(line);
        customer->sums[thisYear ? 0 : 2] += amount;
        if (date / 100 % 100 == month)
            customer->sums[thisYear ? 1 : 3] += amount;
    };

    db::Cells chosen = ctx.db.cells(customersOf(selection));
    return HistoryList(progress)
        .read(chosen, customer)
        .read(ctx.db, headers, nameOf)
        .read(ctx.db, lines, amounts, add)
        .rows(printing::PrintCursor({}, c), [&] {
            for (const Customer& customer : customers)
                if (!customer.sums[0].isZero() || !customer.sums[2].isZero())
                    rows.add()
                        .set(c.Agent, customer.agent)
                        .set(c.AgNaam, customer.agentName)
                        .set(c.Klant, customer.klant)
                        .set(c.KlNaam, customer.klantName)
                        .set(c.TotLbj, customer.sums[0].rounded(4))
                        .set(c.MaandLbj, customer.sums[1].rounded(4))
                        .set(c.TotVbj, customer.sums[2].rounded(4))
                        .set(c.MaandVbj, customer.sums[3].rounded(4));
            return std::move(rows);
        });
}

printing::PrintCursor customerTurnoverPerAgent(const printing::PrintCursor& customers, Progress* progress)
{
    const CustomerTurnoverColumns& c = customerTurnoverColumns();
    return printing::summedRuns(customers, c, {c.Agent}, {c.Agent, c.AgNaam},
                                {c.TotLbj, c.MaandLbj, c.TotVbj, c.MaandVbj}, progress);
}

} // namespace orbelin
