/*
 * Reads the customer lines of the current book year in one query, drops those that do not stand on
 * the balance, and turns each other line into a row with its amount in one ageing column. `shown`
 * filters and `age` picks the column, both before the rows are sorted in memory. The loop in
 * `ageingBalance` carries the term, customer, matching code and group date from line to line, so
 * it relies on the order of the query. The selection date decides which lines appear, while the
 * days overdue count up to the clock's today.
 */
#include "finance/ageing_balance.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/values/clock.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

#include <algorithm>

namespace orbelin {

namespace {

using namespace hipx;
using namespace klpx;

/// Whether the line stands on the balance of that day.
bool shown(const db::Record& line, QDate selectionDate, QDate today)
{
    // A line settled after the day of the balance was still open on it.
    if (line[hi_aaz] == "1" && (line[hi_afpdat].isNull() || line[hi_afpdat] <= selectionDate))
        return false;
    if (line[hi_dat] > selectionDate)
        return false;
    // An invoice comes on the list only once its due date is reached, measured against today and
    // not the selection date. Other documents pass whatever their due date.
    return !(line[hi_dok] == codes::invoiceLetter && line[hi_vvd] > today);
}

void age(AgeingLine& row, const Decimal& amount, QDate dueDate, bool payment, QDate today)
{
    // Positive when the due date has passed: due 1 March, 30 days on 31 March gives `bbf30`, and
    // 31 days on 1 April gives `bbf60`. Without a due date the line counts as not overdue.
    const qint64 days = dueDate.isValid() ? dueDate.daysTo(today) : 0;
    if (payment || days <= 0)
        row.bbf = amount;
    else if (days <= 30)
        row.bbf30 = amount;
    else if (days <= 60)
        row.bbf60 = amount;
    else
        row.bbf60p = amount;
}

QString sortKey(const AgeingLine& row, AgeingOrder order)
{
    switch (order) {
    case AgeingOrder::Name:
        return row.naam;
    case AgeingOrder::SearchName:
        return row.opr;
    case AgeingOrder::Code:
        // All rows get the same empty key here, so the customer code that follows in the sort
        // tuple decides.
        break;
    }
    return {};
}

} // namespace

QString accountingCurrency(Context& ctx)
{
    return ctx.db.lookup(mntpx::tag::munt, {ctx.ms.ms_muntbh}, mntpx::mt_munt);
}

std::vector<AgeingLine> ageingBalance(Context& ctx, const AgeingSelection& selection)
{
    bool known = false;
    const int bookYear = ctx.ms.ms_lbj.trimmed().toInt(&known);
    // The book year is kept as text; when it is no number there is nothing to select on and the
    // balance is empty.
    if (!known)
        return {};
    const QDate today = ctx.clock.today();

    db::Query lines(hipx::table);
    // The inner joins drop a line whose customer or payment term does not exist; the left join
    // keeps one whose currency is not found.
    lines.join(klpx::table, kl_cod == hi_drk)
        .join(bwpx::table, bwpx::bw_cod == kl_bvw)
        .leftJoin(mntpx::table, mntpx::mt_cod == hi_mnt)
        .where(hi_bkj == bookYear && hi_cde == "K");
    if (!selection.paymentTerm.isEmpty())
        lines.where(bwpx::bw_cod == selection.paymentTerm);
    lines
        .select({bwpx::bw_cod, bwpx::bw_oms, kl_cod, kl_nam, kl_str,  kl_wpl,        kl_pnr, kl_tel,
                 kl_opv,       hi_dok,       hi_stn, hi_dat, hi_vvd,  hi_afk,        hi_afp, hi_afpdat,
                 hi_aaz,       hi_inf,       hi_bvm, hi_bbf, hi_rvc1, mntpx::mt_munt})
        .orderBy({bwpx::bw_cod, kl_cod, db::rowId(hipx::table)});

    std::vector<AgeingLine> rows;
    QString term;
    QString customer;
    int sequence = 1;
    QString previousMatching;
    QDate groupDate;
    ctx.db.each(lines, [&](const db::Record& line) {
        // Done before the filter, so the numbering restarts with the term even when its first line
        // is not shown.
        if (line[bwpx::bw_cod] != term) {
            term = line[bwpx::bw_cod];
            sequence = 1;
        }
        // A line left out here takes no sequence number and cannot give a matching group its date.
        if (!shown(line, selection.date, today))
            return;
        AgeingLine& row = rows.emplace_back();
        row.klant = line[kl_cod];
        row.naam = line[kl_nam];
        row.straat = line[kl_str].left(25);
        row.wpl = line[kl_wpl];
        row.pnr = line[kl_pnr];
        row.telefoon = line[kl_tel];
        row.opr = line[kl_opv];
        row.bvw = term;
        row.bvwOms = line[bwpx::bw_oms].left(30);
        row.dok = line[hi_dok];
        row.nrDok = line[hi_stn];
        row.datum = line[hi_dat];
        row.vvdat = line[hi_vvd];
        row.afp = line[hi_afp];
        row.afk = line[hi_afk];
        row.inf = line[hi_inf];
        row.bvm = line[hi_bvm];
        row.totaal = line[hi_bbf];
        row.herin = line[hi_rvc1].toInt();
        row.munt = line[mntpx::mt_munt];
        age(row, line[hi_bbf], line[hi_vvd], line[hi_dok] == codes::paymentLetter, today);

        // The lines that settle each other follow the one read first, under its date; another customer's matching
        // codes are his own, however they are numbered.
        if (row.klant != customer) {
            customer = row.klant;
            previousMatching.clear();
        }
        // Lines read in a row with the same code share the first one's date: code A on 1 March and
        // A on 9 March both sort under 1 March, ahead of an unmatched line of 5 March.
        if (row.afp.isEmpty() || row.afp != previousMatching)
            groupDate = row.datum;
        previousMatching = row.afp;
        row.key1 = row.afp.isEmpty() ? row.datum : groupDate;
        row.key2 = sequence++;
    });

    // The customer code keeps customers of the same name apart. `key2` is unique within a payment
    // term, so it settles equal dates in reading order.
    const auto key = [order = selection.order](const AgeingLine& row) {
        return std::tuple(row.bvw, sortKey(row, order), row.klant, row.key1, row.key2, row.nrDok);
    };
    std::ranges::stable_sort(rows, [&](const AgeingLine& a, const AgeingLine& b) { return key(a) < key(b); });
    return rows;
}

} // namespace orbelin
