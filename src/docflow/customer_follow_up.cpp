/*
 * Fills the rows of two read-only customer lists, quoted lines and order lines, and works out the
 * stock figures of one article. Both fill() methods follow one path: clear the rows, stop on a
 * blank customer, build a single query, then stream it through append(). Columns and fields are
 * paired by position alone, so a select list and the field list given to append() must change
 * together. stockPosition() stands apart and shares no state with the lists.
 */
#include "docflow/customer_follow_up.h"

#include "core/amounts.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/mntpx.h"
#include "schema/ordhist.h"

namespace orbelin {

namespace {

/// Appends a row for each record, the record's columns going into the fields in their order.
void append(db::RowSet& rows, db::Stream stream, const std::vector<const db::AnyField*>& into)
{
    while (const db::Record* record = stream.next()) {
        db::Row& row = rows.append();
        for (size_t column = 0; column < into.size(); ++column)
            row.setValue(*into[column], record->at(int(column)));
    }
}

} // namespace

// The consultation of quotes

QuoteConsultation::QuoteConsultation() = default;

void QuoteConsultation::fill(Context& ctx, const QString& customer)
{
    using namespace f_ofhpx;
    using namespace f_ofdpx;
    m_rows.clear();
    if (customer.trimmed().isEmpty())
        return;
    db::Query lines(f_ofhpx::table);
    // The left join keeps lines whose currency code has no record; an inner join would drop them.
    // A quote without lines gives no row.
    lines.join(f_ofdpx::table, od_nr == oh_nr)
        .leftJoin(mntpx::table, mntpx::mt_cod == oh_mnt)
        .where(f_ofhpx::tag::ofklant.matches({customer}))
        .select({od_grc, od_art, upper(od_oms), od_vkp, od_kort, mntpx::mt_munt, od_nr})
        .orderBy({oh_nr, od_rnr, od_lnr});
    append(m_rows, ctx.db.stream(lines), {&Groep, &Art, &Oms, &Vkp, &Kort, &Munt, &Offerte});
}

Decimal quoteNetPrice(const Decimal& price, const Decimal& discount)
{
    return MinPercent(price, discount);
}

// The follow-up of orders

OrderFollowUp::OrderFollowUp() = default;

// Relies on fill(): its open branch puts empty texts in both fields, so a back order answers
// false.
bool OrderFollowUp::isDelivery(const db::Row& row) const
{
    return !row.value(Levbon).text().isEmpty() || !row.value(Factuur).text().isEmpty();
}

void OrderFollowUp::fill(Context& ctx, const FollowUpSelection& selection)
{
    m_rows.clear();
    if (selection.customer.trimmed().isEmpty())
        return;
    const QString article = selection.article.trimmed();
    // The article counts only together with a group.
    const auto articleTest = [&](const db::Expr& group, const db::Expr& code) {
        // Stays an empty expression when no group is chosen, even if an article is. Group "A" with
        // article " 12 " tests for group "A" and code "12".
        db::Expr test;
        if (!selection.group.isEmpty())
            test = group == selection.group;
        if (!selection.group.isEmpty() && !article.isEmpty())
            test = test && code == article;
        return test;
    };

    using namespace ordhist;
    using namespace f_hopx;
    using namespace f_dopx;
    db::Query history(ordhist::table);
    history.where(or_klant == selection.customer);
    if (selection.from.isValid())
        history.where(or_datum >= selection.from);
    history.where(articleTest(or_grc, or_art))
        .select({or_order, or_datum, or_ref, or_grc, or_art, upper(or_oms), or_aantal, db::Expr(Decimal()), or_levbon,
                 or_factuur, or_magbon})
        .orderBy(ordhist::tag::klant);

    db::Query open(f_hopx::table);
    open.join(f_dopx::table, do_nr == ho_nr).where(ho_klt == selection.customer);
    if (selection.from.isValid())
        open.where(ho_dat >= selection.from);
    // `do_aant` is the balance, so the ordered quantity is balance plus delivered: 10 ordered with
    // 4 delivered is stored as 6 and 4, and shown as Aantal 10 and Saldo 6.
    open.where(do_aant != 0 && do_afboekcode != "J" && articleTest(do_grc, do_art))
        .select({ho_nr, ho_dat, ho_ref, do_grc, do_art, upper(do_oms), do_aant + do_gelev, do_aant, db::Expr(QString()),
                 db::Expr(QString()), do_magnr})
        .orderBy({ho_nr, do_rnr, do_det});

    // UNION ALL keeps two identical deliveries as two rows. Both branches must select the same
    // columns in the same order, so each fills what it lacks with a constant.
    history.unionAll(std::move(open)).orderBranchesBy({or_order, or_grc, or_art, or_levbon});
    append(m_rows, ctx.db.stream(history),
           {&Order, &Datum, &Ref, &Groep, &Art, &Oms, &Aantal, &Saldo, &Levbon, &Factuur, &Magbon});
}

StockPosition stockPosition(Context& ctx, const QString& group, const QString& article)
{
    using namespace f_arpx;
    StockPosition position;
    if (article.trimmed().isEmpty())
        return position;
    const db::Query query = db::Query(f_arpx::tag::arcod, {group, article}).select({ar_vor, ar_vor2, ar_ilb, ar_ibo});
    const std::vector<db::Record> found = ctx.db.records(query);
    if (found.empty())
        return position;
    const db::Record& figures = found.front();
    const Decimal second = figures[ar_vor2].rounded(0);
    position.stock = figures[ar_vor].rounded(0).toString(0).trimmed();
    // Stocks of 12.4 and 3 give "12+3"; with nothing in the second warehouse the text is just
    // "12".
    if (!figures[ar_vor2].isZero())
        position.stock += "+" + second.toString(0).trimmed();
    position.onOrder = figures[ar_ilb].rounded(0);
    position.reserved = figures[ar_ibo].rounded(0);
    return position;
}

} // namespace orbelin
