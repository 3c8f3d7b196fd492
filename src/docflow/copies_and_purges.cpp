/*
 * Copies an order or a quote to a new number, and clears out orders and quotes up to a date. A
 * copy draws its number first, then inserts the header, the sections and the lines under it in one
 * transaction, so that a failure halfway leaves no partial copy. Copying an order also locks the
 * source and books stock movements. The order purge runs only under exclusive use of the dossier
 * and judges each order line by line, while the quote purge selects by date alone.
 */
#include "docflow/copies_and_purges.h"

#include "core/appl.h"
#include "core/document_numbers.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/values/clock.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/f_ropx.h"
#include "schema/promstat.h"
#include "stock/movement.h"

namespace orbelin {

namespace {

/// A copy of the row without its memo fields.
db::Row copyWithoutMemos(const db::Row& source)
{
    // Filling a new row of the table field by field, instead of copying the source row, leaves the
    // memo fields unset.
    db::Row copy(source.table());
    for (const db::AnyField* field : source.table().fields())
        if (!field->isMemo())
            copy.setValue(*field, source.value(*field));
    return copy;
}

/// Copies the sections of a document, but their memo fields, under the number of its copy.
void copySections(Context& ctx, const db::Query& sections, const db::TextField& numberField, const QString& number)
{
    // Just the document number changes. The section codes stay as they were and the copied lines
    // keep theirs too, so lines and sections still match under the new number.
    for (const db::Row& section : ctx.db.rows(sections)) {
        db::Row copy = copyWithoutMemos(section);
        copy.set(numberField, number);
        ctx.db.insert(copy);
    }
}

} // namespace

QString copyOrder(Context& ctx, const QString& order)
{
    using namespace f_hopx;
    using namespace f_dopx;
    std::optional<db::Row> source = ctx.db.find(f_hopx::tag::code, {order});
    if (!source)
        return {};
    const db::EditLock lock = lockOrTell(ctx, *source);
    if (!lock)
        return {};
    return ctx.db.transaction([&] {
        // The first find came before the lock, so another user may have changed or removed the
        // order in between. The values to copy are those read again under the lock; an order that
        // has gone yields an empty number.
        source = ctx.db.find(f_hopx::table, source->id());
        if (!source)
            return QString();
        const QString number = NewDoc(ctx, "ORD");
        db::Row header = copyWithoutMemos(*source);
        header.set(ho_nr, number)
            .set(ho_dat, ctx.clock.today())
            .set(ho_magnr, QString())
            .set(ho_afd, QString())
            .set(ho_gelev, false)
            .set(ho_opmaak, ctx.appl.user);
        ctx.db.insert(header);
        copySections(ctx, db::Query(f_ropx::tag::code, {order}), f_ropx::ro_nr, number);
        std::vector<db::Row> lines;
        std::vector<StockMovement> reservations;
        for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::tag::code, {order}).orderBy(f_dopx::tag::code))) {
            // The open and the delivered quantity together give what was ordered: 6 open and 4
            // delivered make 10, and the copy starts with all 10 undelivered.
            const Decimal ordered = line[do_aant] + line[do_gelev];
            db::Row& copy = lines.emplace_back(copyWithoutMemos(line));
            // What the source had delivered, written off or put on a slip does not come along.
            copy.set(do_nr, number)
                .set(do_key, number + line[do_rnr] + line[do_det])
                .set(do_aant, ordered)
                .set(do_nulev, ordered)
                .set(do_gelev, 0)
                .set(do_afboekcode, QString())
                .set(do_magnr, QString())
                .set(do_vanbob, QString())
                .set(do_opbob, QString())
                .set(do_leveren, 0)
                .set(do_leveren2, 0)
                .set(do_afboek, false);
            reservations.push_back({.grc = line[do_grc],
                                    .art = line[do_art],
                                    .aantal = ordered,
                                    .vtype = MovementType::O,
                                    .document = number,
                                    .klcod = header[ho_klt]});
        }
        ctx.db.insertAll(lines);
        // The movements gathered in the loop are booked in the same transaction as the lines, so
        // that an exception undoes both together.
        moveStock(ctx, std::move(reservations));
        return number;
    });
}

QString copyQuote(Context& ctx, const QString& quote)
{
    using namespace f_ofhpx;
    std::optional<db::Row> source = ctx.db.find(f_ofhpx::tag::ofcod, {quote});
    if (!source)
        return {};
    return ctx.db.transaction([&] {
        const QString number = NewDoc(ctx, "OFT");
        db::Row header = copyWithoutMemos(*source);
        header.set(oh_nr, number).set(oh_dat, ctx.clock.today()).set(oh_afd, QString()).set(oh_beheer, ctx.appl.user);
        ctx.db.insert(header);
        copySections(ctx, db::Query(f_ofrpx::tag::ofrcod, {quote}), f_ofrpx::or_nr, number);
        std::vector<db::Row> lines;
        for (const db::Row& line : ctx.db.rows(db::Query(f_ofdpx::tag::ofdetcod, {quote}))) {
            using namespace f_ofdpx;
            db::Row& copy = lines.emplace_back(copyWithoutMemos(line));
            // The key contains the document number, so it is built anew; a key kept from the
            // source would still carry the old quote's number.
            copy.set(od_nr, number).set(od_key, number + line[od_rnr] + line[od_lnr]);
        }
        ctx.db.insertAll(lines);
        return number;
    });
}

bool purgeOrders(Context& ctx, QDate upTo)
{
    using namespace f_hopx;
    using namespace f_dopx;
    ctx.prompt.notice("Even geduld. Bezig met orders te controleren ..");
    if (!ctx.db.tryExclusiveUse()) {
        ctx.prompt.notice({});
        ctx.prompt.tell("Orders staan nog open, gelieve dit eerst te sluiten!");
        return false;
    }
    // Exclusive use has to end on every way out, or the others would stay shut out after a
    // failure. The handler gives it back, clears the notice and passes the exception on.
    try {
        ctx.db.transaction([&] {
            for (const db::Row& order :
                 ctx.db.rows(db::Query(f_hopx::table).where(ho_dat <= upTo).orderBy(f_hopx::tag::code))) {
                // Stays false for an order without lines, so such an order is removed as well.
                bool open = false;
                std::vector<db::Row> points;
                for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::tag::code, {order[ho_nr]}))) {
                    // Goods on a slip are still to be delivered and billed.
                    if (line[do_afboekcode] != "J" || !line[do_magnr].isEmpty()) {
                        open = true;
                        continue;
                    }
                    // The line is about to be removed, so its points are first kept as a promstat
                    // row, with the open and delivered quantities added up.
                    if (!line[do_punten].isZero())
                        points.push_back(db::Row(promstat::table)
                                             .set(promstat::pt_code, line[do_promo])
                                             .set(promstat::pt_klant, order[ho_klt])
                                             .set(promstat::pt_grc, line[do_grc])
                                             .set(promstat::pt_art, line[do_art])
                                             .set(promstat::pt_oms, line[do_oms])
                                             .set(promstat::pt_order, order[ho_nr])
                                             .set(promstat::pt_dat, order[ho_dat])
                                             .set(promstat::pt_aant, line[do_aant] + line[do_gelev])
                                             .set(promstat::pt_punten, line[do_punten]));
                    ctx.db.remove(line);
                }
                ctx.db.insertAll(points);
                // An order with one closed and one open line loses the closed line here but keeps
                // its header, so a later purge can finish it.
                if (!open)
                    ctx.db.remove(order);
            }
        });
    } catch (...) {
        ctx.db.endExclusiveUse();
        ctx.prompt.notice({});
        throw;
    }
    ctx.db.endExclusiveUse();
    ctx.prompt.notice({});
    return true;
}

void purgeQuotes(Context& ctx, QDate upTo)
{
    ctx.prompt.notice("Even geduld ...");
    ctx.db.remove(f_ofhpx::table, f_ofhpx::oh_dat <= upTo);
    ctx.prompt.notice({});
}

} // namespace orbelin
