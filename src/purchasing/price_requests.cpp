/*
 * Carries a price request from the shortage list, through one request per supplier, to a purchase
 * order. The list is filled from the articles' stock figures, split by supplier code and emptied
 * in the same transaction. A later conversion copies a request's lines into an order and deletes
 * the request. Concurrent users are kept apart in two ways: a named lock guards the preparation of
 * the list, while splitting and converting claim their records by deleting them first. Whatever
 * adds to a request must therefore lock its header first.
 */
#include "purchasing/price_requests.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_grpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/f_papx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "stock/movement.h"

#include <map>
#include <set>

namespace orbelin {

namespace {

constexpr char series[] = "PAV";
constexpr int numberWidth = 8;
constexpr int lineWidth = 6;
// Lines of requests and of the orders made from them are numbered 20, 40, 60 and so on. The same
// step is used to get past a number that is taken.
constexpr int lineStep = 20;
/// The preparation numbers its lines in steps of 5, below what the line dialog adds.
constexpr int preparedStep = 5;

QString lineCode(qint64 number)
{
    return NullLead(QString::number(number), lineWidth);
}

/// Inserts the line under the highest line code of its owner plus 20, or the next free one after it.
QString insertNumbered(Context& ctx, db::Row& line, const db::Tag& tag, const QString& owner, const db::TextField& code)
{
    return ctx.db.transaction([&] {
        // Only a first candidate: another session may insert the same code before this one does.
        qint64 number = xVAL(newDetail(ctx, tag, owner)).toInt();
        while (true) {
            line.set(code, lineCode(number));
            // False means that the code was taken. If 60 is in use, 80 is tried, then 100. The row
            // keeps the code that succeeded, and that is what the caller gets.
            if (ctx.db.insertIfAbsent(line))
                return line[code];
            number += lineStep;
        }
    });
}

// Builds all lines in memory first and replaces the stored list only at the end.
void fillRequestList(Context& ctx, const RequestListGroups& groups)
{
    using namespace f_arpx;
    // Read once up front, so that the loop over the articles needs no query of its own for each
    // group.
    std::map<QString, db::Row> suppliersOfGroup;
    for (db::Row& group : ctx.db.rows(db::Query(f_grpx::table)))
        suppliersOfGroup.emplace(group[f_grpx::gr_cod], std::move(group));

    // With 5 in stock, 10 on order and 3 reserved, 12 are free. A minimum of 15 puts the article
    // on the list; a minimum of exactly 12 does not.
    const db::Expr free = db::Expr(ar_vor) + db::Expr(ar_ilb) - db::Expr(ar_ibo);
    db::Expr taken = db::Expr(ar_type) != "A" && !db::Expr(ar_bvkp) && db::Expr(ar_min) > free;
    // Both ends of a range belong to it. Only an upper bound adds no condition, and a range whose
    // start lies after its end matches nothing.
    if (!groups.from.isEmpty() && groups.to.isEmpty())
        taken = taken && db::Expr(ar_grc) == groups.from;
    else if (!groups.from.isEmpty())
        taken = taken && db::Expr(ar_grc) >= groups.from && db::Expr(ar_grc) <= groups.to;

    std::vector<db::Row> lines;
    int detail = 0;
    ctx.db.each(db::Query(table)
                    .where(taken)
                    .orderBy(tag::arcod)
                    .select({ar_grc, ar_cod, ar_omn, ar_nve, ar_min, ar_max, free}),
                [&](const db::Record& article) {
                    using namespace f_papx;
                    db::Row line(f_papx::table);
                    detail += preparedStep;
                    // A maximum below the minimum, such as one left at zero, gives way to the
                    // minimum. With 12 free, a minimum of 15 and a maximum of 40, the line asks
                    // for 28; without a maximum it asks for 3.
                    const Decimal target = std::max(article[ar_max], article[ar_min]);
                    line.set(pa_grc, article[ar_grc])
                        .set(pa_art, article[ar_cod])
                        .set(pa_oms, article[ar_omn])
                        .set(pa_aant, target - article.value(free).number())
                        .set(pa_ake, article[ar_nve])
                        .set(pa_detail, lineCode(detail));
                    // Supplier fields are copied by position, so f_grpx needs at least as many as
                    // f_papx. An article whose group has no record still gets its line, but
                    // without suppliers.
                    if (const auto group = suppliersOfGroup.find(article[ar_grc]); group != suppliersOfGroup.end())
                        for (size_t each = 0; each < pa_lev_n.size(); ++each)
                            line.set(*pa_lev_n[each], group->second[*f_grpx::gr_lev_n[each]]);
                    lines.push_back(std::move(line));
                });
    // Removal and insertion share one transaction, so a failure leaves the previous list in place.
    ctx.db.transaction([&] {
        ctx.db.remove(f_papx::table, db::Expr());
        ctx.db.insertAll(lines);
    });
}

/// The list's lines that name the supplier, once each, in the list's order.
std::vector<const db::Row*> linesOf(const std::vector<db::Row>& lines, const QString& supplier)
{
    // The result points into the caller's vector, which must stay alive and unchanged while it is
    // used.
    std::vector<const db::Row*> named;
    for (const db::Row& line : lines)
        for (const auto* field : f_papx::pa_lev_n)
            if (line[*field] == supplier) {
                named.push_back(&line);
                // Stops at the first match: a supplier entered twice on a line would otherwise be
                // asked for the same article twice.
                break;
            }
    return named;
}

// Relies on the caller's transaction to keep header and lines together, and adds the new number to
// those already made.
void writeRequest(Context& ctx, const db::Row& supplier, const std::vector<const db::Row*>& lines, QStringList& numbers)
{
    using namespace f_padpx;
    // A candidate that already belongs to a request header is refused, and another is drawn.
    const QString number = drawUnusedNumber(ctx, series, numberWidth, [&](const QString& candidate) {
        return ctx.db.exists(f_pahpx::tag::code, {candidate});
    });
    ctx.db.insert(db::Row(f_pahpx::table)
                      .set(f_pahpx::ah_nr, number)
                      .set(f_pahpx::ah_lev, supplier[lvpx::lv_cod])
                      .set(f_pahpx::ah_levnaam, supplier[lvpx::lv_nam])
                      .set(f_pahpx::ah_datum, ctx.clock.today()));
    std::vector<db::Row> rows;
    int detail = 0;
    for (const db::Row* line : lines) {
        // The lines are numbered afresh for each request instead of keeping their codes from the
        // list, where a supplier's lines may lie far apart.
        detail += lineStep;
        rows.push_back(db::Row(table)
                           .set(ad_nr, number)
                           .set(ad_det, lineCode(detail))
                           .set(ad_grc, (*line)[f_papx::pa_grc])
                           .set(ad_art, (*line)[f_papx::pa_art])
                           .set(ad_oms, (*line)[f_papx::pa_oms])
                           .set(ad_aant, (*line)[f_papx::pa_aant])
                           .set(ad_ake, (*line)[f_papx::pa_ake]));
    }
    ctx.db.insertAll(rows);
    numbers << number;
}

/// The order header of a request: the standard currency, the firm's text for such orders, prices printed.
db::Row orderHeader(Context& ctx, const QString& number, const db::Row& supplier)
{
    using namespace f_bshpx;
    db::Row header = purchaseOrderHeader(ctx, number, supplier);
    header.set(bh_munt, ctx.ms.ms_munt)
        .set(bh_mntafk, ctx.db.lookup(mntpx::tag::munt, {ctx.ms.ms_munt}, mntpx::mt_munt))
        .set(bh_tekst, ctx.ms.ms_bestelling)
        .set(bh_prz, true);
    return header;
}

// The quoted price becomes the order price without a discount, so the net price is that same
// price, only rounded. With ms_prtdec at 2, a quote of 12.347 gives bd_prijs 12.347 and bd_ntp
// 12.35.
db::Row orderLine(Context& ctx, const QString& order, const QString& detail, const QString& supplier,
                  const db::Row& asked)
{
    using namespace f_bsdpx;
    return db::Row(table)
        .set(bd_nr, order)
        .set(bd_det, detail)
        .set(bd_lev, supplier)
        .set(bd_grc, asked[f_padpx::ad_grc])
        .set(bd_art, asked[f_padpx::ad_art])
        .set(bd_oms, asked[f_padpx::ad_oms])
        .set(bd_aant, asked[f_padpx::ad_aant])
        .set(bd_ake, asked[f_padpx::ad_ake])
        .set(bd_prijs, asked[f_padpx::ad_prijs])
        .set(bd_kort, 0)
        .set(bd_ntp, asked[f_padpx::ad_prijs].rounded(ctx.ms.ms_prtdec))
        .set(bd_updprijs, false);
}

} // namespace

db::EditLock claimRequestList(Context& ctx)
{
    // Does not wait: when another session holds the lock, the result is empty and the caller has
    // to test it.
    return ctx.db.tryLock(f_papx::table.name());
}

Preparation prepareRequestList(Context& ctx, const RequestListGroups& groups)
{
    // Taken before the question and held until the function returns, so no other holder of the
    // claim can work on the list while the user decides or the list is filled.
    const db::EditLock claim = claimRequestList(ctx);
    if (!claim) {
        ctx.prompt.tell(requestListInUse);
        return Preparation::InUse;
    }
    if (ctx.db.exists(db::Query(f_papx::table)) &&
        !ctx.prompt.ask("Er is nog een  prijsaanvraag aanwezig, als u doorgaat wordt dit verwijderd. Bent u zeker ?"))
        return Preparation::Kept;
    ctx.prompt.notice("Bezig met voorbereiding prijsaanvraag ...");
    fillRequestList(ctx, groups);
    ctx.prompt.notice({});
    return Preparation::Done;
}

QStringList createPriceRequests(Context& ctx)
{
    return ctx.db.transaction([&] {
        // The lines are claimed by deleting them: a second user's delete waits for the first one's commit and then
        // finds them gone.
        std::vector<db::Row> lines;
        for (db::Row& line : ctx.db.rows(db::Query(f_papx::table).orderBy(f_papx::tag::code)))
            if (ctx.db.remove(line))
                lines.push_back(std::move(line));
        // The set drops duplicates and sorts the codes, which fixes the order of the requests. A
        // line that names three suppliers ends up in three requests.
        std::set<QString> named;
        for (const db::Row& line : lines)
            for (const auto* field : f_papx::pa_lev_n)
                if (!line[*field].isEmpty())
                    named.insert(line[*field]);

        QStringList numbers;
        // A code without a supplier record gets no request and no number in the result.
        for (const QString& code : named)
            if (const std::optional<db::Row> supplier = ctx.db.find(lvpx::tag::lvcod, {code}))
                writeRequest(ctx, *supplier, linesOf(lines, code), numbers);
        return numbers;
    });
}

QString addRequestListLine(Context& ctx, db::Row& line)
{
    // The list has no header, so the owner is empty and the numbering runs over the whole list.
    return insertNumbered(ctx, line, f_papx::tag::detail, {}, f_papx::pa_detail);
}

QString addPriceRequestLine(Context& ctx, const QString& request, db::Row& line)
{
    line.set(f_padpx::ad_nr, request);
    return ctx.db.transaction([&] {
        // Read for update, so that a conversion or deletion waits for this line, or this line for it.
        if (!ctx.db.findForUpdate(f_pahpx::tag::code, {request}))
            return QString();
        return insertNumbered(ctx, line, f_padpx::tag::code, request, f_padpx::ad_det);
    });
}

bool requestListHolds(Context& ctx, const QString& grc, const QString& art)
{
    return ctx.db.exists(f_papx::tag::code, {grc, art});
}

bool priceRequestHolds(Context& ctx, const QString& request, const QString& grc, const QString& art)
{
    return ctx.db.exists(f_padpx::tag::pavart, {request, grc, art});
}

// Takes the header before the lines, as the conversion does, so it meets the header lock of
// addPriceRequestLine() first. The lines are removed even when the header is already gone.
void deletePriceRequest(Context& ctx, const QString& request)
{
    ctx.db.transaction([&] {
        if (const std::optional<db::Row> header = ctx.db.find(f_pahpx::tag::code, {request}))
            ctx.db.remove(*header);
        ctx.db.remove(f_padpx::table, db::Expr(f_padpx::ad_nr) == request);
    });
}

void saveRequestListLine(Context& ctx, db::Row& line)
{
    ctx.db.save(line);
}

void deleteRequestLine(Context& ctx, const db::Row& line)
{
    // The row knows its own table, which is why one function serves both the list and the
    // requests.
    ctx.db.remove(line);
}

RequestConversion convertPriceRequest(Context& ctx, const QString& request)
{
    RequestConversion result;
    ctx.db.attempt([&] {
        // Every run of the body starts from the outcome Gone, which is what a missing header
        // reports by returning false.
        result = {};
        // Deleting the header claims the request: a second user's delete waits for this commit and finds it gone.
        const std::optional<db::Row> header = ctx.db.find(f_pahpx::tag::code, {request});
        if (!header || !ctx.db.remove(*header))
            return false;
        const QString code = (*header)[f_pahpx::ah_lev];
        const std::optional<db::Row> supplier = ctx.db.find(lvpx::tag::lvcod, {code});
        if (!supplier) {
            result.outcome = RequestConversion::SupplierMissing;
            result.message = "Leverancier met code " + code + " werd niet meer teruggevonden !";
            // Returning false also undoes the deletion of the header above, so the request stays
            // as it was.
            return false;
        }
        const std::vector<db::Row> asked = ctx.db.rows(
            db::Query(f_padpx::table).where(db::Expr(f_padpx::ad_nr) == request).orderBy(f_padpx::tag::code));
        // The movements name only the articles, without quantities, since they serve just to lock
        // them. All are locked in one call before anything of the order is written.
        std::vector<StockMovement> movements;
        for (const db::Row& line : asked)
            movements.push_back({.grc = line[f_padpx::ad_grc], .art = line[f_padpx::ad_art]});
        lockArticles(ctx, movements);

        result.order = drawPurchaseOrderNumber(ctx);
        ctx.db.insert(orderHeader(ctx, result.order, *supplier));
        int detail = 0;
        for (const db::Row& line : asked) {
            detail += lineStep;
            db::Row ordered = orderLine(ctx, result.order, lineCode(detail), code, line);
            // Goes through the purchase order code instead of a plain insert, so that the
            // article's quantity on order is updated with the line.
            insertPurchaseOrderLine(ctx, ordered);
        }
        ctx.db.remove(f_padpx::table, db::Expr(f_padpx::ad_nr) == request);
        // Set last, once order and deletions are done, so no earlier exit can report an order.
        result.outcome = RequestConversion::Ordered;
        return true;
    });
    // Only a completed conversion gives out an order number.
    if (result.outcome != RequestConversion::Ordered)
        result.order.clear();
    return result;
}

} // namespace orbelin
