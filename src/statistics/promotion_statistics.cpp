#include "statistics/promotion_statistics.h"

#include "platform/db/database.h"
#include "platform/db/record.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/promo.h"
#include "schema/promstat.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <algorithm>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

const PromotionLineColumns& promotionLineColumns()
{
    static const PromotionLineColumns columns;
    return columns;
}

const GroupPromotionColumns& groupPromotionColumns()
{
    static const GroupPromotionColumns columns;
    return columns;
}

qint64 fillPromotionCodes(Context& ctx)
{
    // The promotion-article row stored first names the promotion of an article that lies in several.
    const db::Query holding = db::Query(tmpkordt::table)
                                  .where(tmpkordt::td_grc == fh_gro && tmpkordt::td_art == fh_art)
                                  .select({tmpkordt::td_code})
                                  .orderBy({db::rowId(tmpkordt::table)})
                                  .limit(1);
    return ctx.db.transaction([&] {
        return ctx.db.update(f_fhpx::table, fh_promotie && fh_promo == "" && exists(holding),
                             {assign(fh_promo, scalar(holding))});
    });
}

printing::PrintCursor promotionLines(Context& ctx, const PromotionLineSelection& selection)
{
    const PromotionLineColumns& c = promotionLineColumns();
    printing::PrintCursor rows({}, c);

    const QHash<QString, QString> agents = agentNames(ctx);
    QHash<QString, QString> promotions;
    for (const db::Row& promotion : ctx.db.rows(db::Query(tmpkor::table)))
        promotions.insert(promotion[tmpkor::tk_code], promotion[tmpkor::tk_oms]);

    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .where(fh_promotie && between(fhh_dat, selection.from, selection.to));
    if (!selection.agent.isEmpty())
        query.where(klpx::kl_agt == selection.agent);
    if (!selection.promotion.isEmpty())
        query.where(fh_promo == selection.promotion);
    std::vector<db::Expr> fields{klpx::kl_agt, fhh_klt, fhh_naam, fhh_doc, fhh_nr,
                                 fhh_dat,      fh_gro,  fh_art,   fh_oms,  fh_promo};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    // The customers by agent, each one's documents by date, each document's lines in their order.
    query.select(std::move(fields))
        .orderBy({klpx::kl_agt, klpx::kl_cod, fhh_dat, fhh_doc, fhh_nr, fh_rnr, fh_det, db::rowId(f_fhpx::table)});

    HistoryLineAmount amounts(ctx);
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_agt = lines.indexOf(klpx::kl_agt), at_klt = lines.indexOf(fhh_klt), at_naam = lines.indexOf(fhh_naam),
              at_doc = lines.indexOf(fhh_doc), at_nr = lines.indexOf(fhh_nr), at_dat = lines.indexOf(fhh_dat),
              at_gro = lines.indexOf(fh_gro), at_art = lines.indexOf(fh_art), at_oms = lines.indexOf(fh_oms),
              at_promo = lines.indexOf(fh_promo);
    while (lines.next()) {
        const auto known = agents.constFind(lines.text(at_agt));
        const bool agentKnown = known != agents.cend();
        // As the cursor stores them, so that the total is what the columns show.
        const Decimal price = amounts.netPrice(lines).rounded(4);
        const Decimal quantity = amounts.signedQuantity(lines).rounded(2);
        const QString promotion = lines.text(at_promo);
        rows.add()
            .set(c.Agent, agentKnown ? known.key() : QString())
            .set(c.AgNaam, agentKnown ? *known : QString())
            .set(c.Klant, lines.text(at_klt))
            .set(c.KlNaam, lines.text(at_naam))
            .set(c.Totaal, price * quantity)
            .set(c.Aantal, quantity)
            .set(c.Ehp, price)
            .set(c.Dok, lines.text(at_doc))
            .set(c.Factuur, lines.text(at_nr))
            .set(c.Datum, lines.date(at_dat))
            .set(c.Groep, lines.text(at_gro))
            .set(c.Art, lines.text(at_art))
            .set(c.Oms, lines.text(at_oms))
            .set(c.Promo, promotion)
            .set(c.PromOms, promotions.value(promotion));
    }
    rows.sortBy({c.Promo, c.Agent, c.Groep, c.Art});
    return rows;
}

printing::PrintCursor promotionArticleTotals(const printing::PrintCursor& lines)
{
    const PromotionLineColumns& c = promotionLineColumns();
    printing::PrintCursor rows({}, c);
    const QStringList key{"Promo", "Agent", "Groep", "Art"};
    const auto sameKey = [&](size_t a, size_t b) {
        return std::ranges::all_of(
            key, [&](const QString& column) { return lines.text(a, column) == lines.text(b, column); });
    };
    Decimal quantity, total;
    for (size_t at = 0; at < lines.size(); ++at) {
        quantity += lines.number(at, "Aantal");
        total += lines.number(at, "Totaal");
        if (at + 1 < lines.size() && sameKey(at, at + 1))
            continue;
        rows.add()
            .set(c.Agent, lines.text(at, "Agent"))
            .set(c.AgNaam, lines.text(at, "AgNaam"))
            .set(c.Totaal, total)
            .set(c.Aantal, quantity)
            .set(c.Groep, lines.text(at, "Groep"))
            .set(c.Art, lines.text(at, "Art"))
            .set(c.Oms, lines.text(at, "Oms"))
            .set(c.Promo, lines.text(at, "Promo"))
            .set(c.PromOms, lines.text(at, "PromOms"));
        quantity = total = 0;
    }
    return rows;
}

db::Query promotionPoints(const QString& promotion, const QString& customer)
{
    using namespace promstat;
    db::Query query = db::Query(promstat::table)
                          .leftJoin(promo::table, promo::pr_code == pt_code)
                          .leftJoin(klpx::table, klpx::kl_cod == pt_klant);
    if (!promotion.isEmpty())
        query.where(pt_code == promotion);
    if (!customer.isEmpty())
        query.where(pt_klant == customer);
    return query.orderBy({pt_klant, pt_code});
}

printing::PrintCursor groupPromotions(Context& ctx, const GroupPromotionSelection& selection)
{
    const GroupPromotionColumns& c = groupPromotionColumns();
    printing::PrintCursor rows({}, c);

    db::Query query = db::Query(f_fhpx::table)
                          .join(klpx::table, klpx::kl_cod == fh_klt)
                          .join(f_grpx::table, f_grpx::gr_cod == fh_gro)
                          .where(f_grpx::gr_punten != 0 && between(fh_dat, selection.from, selection.to));
    if (!selection.customer.isEmpty())
        query.where(fh_klt == selection.customer);
    std::vector<db::Expr> fields{klpx::kl_cod, klpx::kl_nam, f_grpx::gr_cod, f_grpx::gr_oms, f_grpx::gr_punten};
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(fields));
    query.select(std::move(fields)).orderBy({klpx::kl_cod, f_grpx::gr_cod, fh_dat, db::rowId(f_fhpx::table)});

    // The global discount stays out of a group's amount; a credit note counts negative.
    HistoryLineAmount amounts(ctx, {.globalDiscount = false});
    db::Cells lines = ctx.db.cells(query);
    amounts.bind(lines);
    const int at_klt = lines.indexOf(klpx::kl_cod), at_nam = lines.indexOf(klpx::kl_nam),
              at_gro = lines.indexOf(f_grpx::gr_cod), at_oms = lines.indexOf(f_grpx::gr_oms),
              at_punten = lines.indexOf(f_grpx::gr_punten);
    struct Pending {
        QString customer, name, group, description;
        Decimal points, amount;
    };
    std::optional<Pending> pending;
    const auto flush = [&] {
        if (pending)
            rows.add()
                .set(c.KlCode, pending->customer)
                .set(c.Klant, pending->name)
                .set(c.GrCode, pending->group)
                .set(c.Groep, pending->description)
                .set(c.Bedrag, pending->amount)
                .set(c.Punten, pending->points);
    };
    while (lines.next()) {
        const QString customer = lines.text(at_klt), group = lines.text(at_gro);
        if (!pending || customer != pending->customer || group != pending->group) {
            flush();
            pending = Pending{.customer = customer,
                              .name = lines.text(at_nam),
                              .group = group,
                              .description = lines.text(at_oms),
                              .points = lines.number(at_punten)};
        }
        // Kept to two decimals after each line, as the amount is stored.
        pending->amount = (pending->amount + amounts.amount(lines)).rounded(2);
    }
    flush();
    return rows;
}

} // namespace orbelin
