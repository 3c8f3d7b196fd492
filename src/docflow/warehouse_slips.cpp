/*
 * Turns open order lines into warehouse slips and slips into delivery notes. makeSlips stamps
 * pending lines with a slip number in do_magnr, and that field on the order line is what ties
 * lines to a slip from then on. MaakLvb settles a slip: it asks, takes the edit locks, then either
 * calls MagBon to write the notes, history and stock movements, or gives the lines back when
 * nothing was delivered, and removes the slip. Lines leave a slip with do_magnr blank again, so
 * that what remains open can go on a later slip. The last functions count and clear the lines that
 * wait for a slip.
 */
#include "docflow/warehouse_slips.h"

#include "core/document_numbers.h"
#include "core/prompt.h"
#include "core/texts.h"
#include "docflow/delivery_notes.h"
#include "docflow/field_copies.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/bobhist.h"
#include "schema/bobijn.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_magpx.h"
#include "schema/klpx.h"
#include "stock/movement.h"

#include <set>

namespace orbelin {

namespace {

using namespace f_dopx;
using namespace f_hopx;
using namespace f_magpx;

// The sort on the order code keeps the lines of one order together. MagBon relies on it: it starts
// a new note whenever the order number changes.
std::vector<db::Row> slipLines(Context& ctx, const QString& slip)
{
    return ctx.db.rows(db::Query(f_dopx::tag::magbon, {slip}).orderBy(f_dopx::tag::code));
}

/// The edit locks of the slip's orders; empty when another form or user edits one of them.
std::optional<std::vector<db::EditLock>> lockOrdersOf(Context& ctx, const QString& slip)
{
    // A set, so that an order with several lines on the slip is locked once, and the orders are
    // tried in ascending number.
    std::set<QString> orders;
    for (const db::Row& line : slipLines(ctx, slip))
        orders.insert(line[do_nr]);
    std::vector<db::EditLock> locks;
    for (const QString& number : orders)
        if (const std::optional<db::Row> order = ctx.db.find(f_hopx::tag::code, {number})) {
            // One refused lock ends the attempt for the whole slip. A line whose order header does
            // not exist adds no lock and does not stop the delivery.
            db::EditLock lock = ctx.db.tryLock(*order);
            if (!lock)
                return std::nullopt;
            locks.push_back(std::move(lock));
        }
    return locks;
}

void clearSlipOfOrder(Context& ctx, const QString& order)
{
    // Runs again for each line of the same order that is given back; the repeats change nothing.
    ctx.db.update(f_hopx::table, ho_nr == order, {assign(ho_magnr, QString())});
}

/// The line leaves the slip with nothing delivered.
void giveBack(Context& ctx, db::Row& line)
{
    // do_nulev goes to zero as well, so the line is not picked for a slip again on its quantity
    // until someone enters a new one.
    line.set(do_nulev, 0).set(do_leveren, 0).set(do_leveren2, 0).set(do_magnr, QString());
    if (line[do_aant] <= Decimal())
        line.set(do_afboekcode, "J");
    ctx.db.save(line);
    clearSlipOfOrder(ctx, line[do_nr]);
}

// Records on the reel itself which customer has it and since when, and adds a history row naming
// the article that went out on it. Nothing here touches the reel's length; MagBon does that for
// the reel the cable is cut from.
void reelGoesOut(Context& ctx, const QString& reel, const db::Row& order, const db::Row& line)
{
    ctx.db.update(bobijn::table, bobijn::bob_nr == reel,
                  {assign(bobijn::bob_klt, order[ho_klt]), assign(bobijn::bob_klnam, order[ho_naam]),
                   assign(bobijn::bob_datuit, ctx.clock.today())});
    ctx.db.insert(db::Row(bobhist::table)
                      .set(bobhist::bh_bobnr, reel)
                      .set(bobhist::bh_klt, order[ho_klt])
                      .set(bobhist::bh_bew, "O")
                      .set(bobhist::bh_dat, ctx.clock.now())
                      .set(bobhist::bh_grc, line[do_grc])
                      .set(bobhist::bh_art, line[do_art])
                      .set(bobhist::bh_oms, line[do_oms]));
}

} // namespace

// Writes one delivery note per order on the slip, from the quantities in do_leveren and
// do_leveren2. It neither asks nor takes edit locks and leaves the slip header in place; MaakLvb
// does those things around it, inside its own transaction.
QStringList MagBon(Context& ctx, const QString& slip)
{
    return ctx.db.transaction([&] {
        QStringList notes;
        std::optional<NoteWriter> note;
        db::Row order(f_hopx::table);
        const QDate today = ctx.clock.today();
        std::vector<StockMovement> movements;
        std::vector<db::Row> lines = slipLines(ctx, slip);
        std::vector<StockMovement> articles;
        for (const db::Row& line : lines)
            articles.push_back({.grc = line[do_grc], .art = line[do_art]});
        // The articles of all lines are locked together before the first line is handled, although
        // their stock moves after the last one.
        lockArticles(ctx, articles);
        for (db::Row& line : lines) {
            if (!note || line[do_nr] != order[ho_nr]) {
                // The previous order's note is complete here and must be written before emplace
                // replaces it.
                if (note)
                    note->write();
                order = ctx.db.findOrBlank(f_hopx::tag::code, {line[do_nr]});
                // A header that is not found comes back blank. Without the number set here, the
                // comparison above would differ for every line of that order and give each its own
                // note.
                order.set(ho_nr, line[do_nr]);
                // The header is built while ho_transkost still has its old value; it is switched
                // off afterwards, so this note can still carry the cost.
                note.emplace(ctx, noteHeaderOf(ctx, order, NewDoc(ctx, "LVB"), true));
                notes << note->number();
                if (order.isStored()) {
                    // The transport cost goes on the first delivery note of an order only.
                    order.set(ho_transkost, false).set(ho_magnr, QString());
                    ctx.db.save(order);
                }
                linkToOrderLine(note->add(orderLabel(ctx, order[ho_taal]) + ": " + nullTrim(order[ho_nr])), line);
            }
            // Both quantities are kept aside because do_leveren and do_leveren2 are cleared before
            // the line is saved.
            const Decimal first = line[do_leveren];
            const Decimal second = line[do_leveren2];
            const Decimal delivered = first + second;
            ctx.db.insert(deliveryHistory(order, line, delivered, note->number(), slip, today));

            db::Row& article = note->add();
            fillNoteLine(article, line, delivered, true);
            article.set(f_dlpx::dl_magnr, slip).set(f_dlpx::dl_mag2, !second.isZero());

            // A reel goes out with the cable only when cable goes out.
            if (!line[do_opbob].isEmpty() && !delivered.isZero()) {
                // A copy, because do_opbob is blanked below; that keeps a later delivery of the
                // same line from sending the reel out again.
                const QString reel = line[do_opbob];
                const Decimal price = ctx.db.lookup(bobijn::tag::code, {reel}, bobijn::bob_prijs);
                db::Row& reelLine = note->add("Op bobijn: " + reel);
                reelLine.set(f_dlpx::dl_aant, 1).set(f_dlpx::dl_vkp, price);
                copyFields(reelLine, line, reelLineFromOrderLine);
                linkToOrderLine(reelLine, line);
                reelGoesOut(ctx, reel, order, line);
                line.set(do_opbob, QString());
            }
            // Only the first quantity comes off the reel, from its length and its reserved length
            // alike; do_leveren2 leaves the reel unchanged.
            if (!line[do_vanbob].isEmpty() && !first.isZero()) {
                ctx.db.update(bobijn::table, bobijn::bob_nr == line[do_vanbob],
                              {increase(bobijn::bob_lengte, -first), increase(bobijn::bob_reserv, -first)});
                // What the line still holds on that reel.
                if (line[do_resbob] == line[do_vanbob]) {
                    // With 50 held and 30 delivered, 20 stays held. With 60 delivered the rest
                    // would be -10, so it becomes 0 and the line lets go of the reel.
                    const Decimal rest = line[do_resaant] - first;
                    line.set(do_resaant, rest > Decimal() ? rest : Decimal());
                    if (line[do_resaant].isZero())
                        line.set(do_resbob, QString());
                }
            }

            // The two warehouses release at most the line's balance between them.
            const Decimal releasedFirst = releasedReservation(line, first);
            // Example: if releasedReservation gives 6 for a first quantity of 6 and 10 for the
            // total of 13, the second quantity of 7 releases min(7, 10 - 6) = 4. Both calls must
            // come before bookDelivery changes the line.
            const Decimal releasedSecond = std::min(second, releasedReservation(line, delivered) - releasedFirst);
            const StockMovement movement{.grc = line[do_grc],
                                         .art = line[do_art],
                                         .vtype = MovementType::L,
                                         .document = note->number(),
                                         .pj = order[ho_pj],
                                         .klcod = order[ho_klt]};
            // A quantity of zero makes no movement, so a line gives none, one or two, depending on
            // the warehouses it was delivered from.
            if (!first.isZero()) {
                StockMovement taken = movement;
                taken.aantal = first;
                taken.annul = releasedFirst;
                movements.push_back(taken);
            }
            if (!second.isZero()) {
                StockMovement taken = movement;
                taken.aantal = second;
                taken.annul = releasedSecond;
                taken.mag2 = true;
                movements.push_back(taken);
            }
            bookDelivery(line, delivered);
            line.set(do_magnr, QString()).set(do_leveren, 0).set(do_leveren2, 0);
            ctx.db.save(line);
        }
        if (note)
            note->write();
        // The stock moves in one call once the last note is written, with the movements of all
        // orders on the slip.
        moveStock(ctx, std::move(movements));
        return notes;
    });
}

// Returns nullopt when nothing was done: no such slip, a refusal, or a lock not granted. An empty
// list means that the slip was settled without a delivery note.
std::optional<QStringList> MaakLvb(Context& ctx, const QString& slip, const SlipDelivery& options)
{
    std::optional<db::Row> header = ctx.db.find(f_magpx::tag::code, {slip});
    if (!header)
        return std::nullopt;
    Decimal total;
    for (const db::Row& line : slipLines(ctx, slip))
        total += line[do_leveren] + line[do_leveren2];
    if (!ctx.prompt.ask("Wenst U zeker een leveringsbon aan te maken ?"))
        return std::nullopt;

    // A caller that already holds the slip's lock says so in slipLockedByCaller, and then no
    // second lock is requested.
    db::EditLock own;
    if (!options.slipLockedByCaller && !(own = lockOrTell(ctx, *header)))
        return std::nullopt;
    const auto orderLocks = lockOrdersOf(ctx, slip);
    if (!orderLocks) {
        ctx.prompt.tell(beingEditedMessage);
        return std::nullopt;
    }

    const std::optional<QStringList> notes = ctx.db.transaction([&]() -> std::optional<QStringList> {
        // Read again because the slip may have gone while the question was on screen; the
        // quantities are likewise added up afresh below.
        header = ctx.db.find(f_magpx::table, header->id());
        if (!header)
            return std::nullopt;
        QStringList made;
        Decimal confirmed;
        std::vector<db::Row> lines = slipLines(ctx, slip);
        for (const db::Row& line : lines)
            confirmed += line[do_leveren] + line[do_leveren2];
        if (confirmed.isZero()) {
            for (db::Row& line : lines)
                giveBack(ctx, line);
        } else {
            made = MagBon(ctx, slip);
        }
        // The slip goes in both cases, in the same transaction that took its lines off, so no line
        // keeps pointing to a removed slip.
        ctx.db.remove(*header);
        return made;
    });
    // Printing waits until the transaction has ended, so a delivery that fails prints nothing.
    if (notes && options.print)
        for (const QString& number : *notes)
            options.print(number);
    return notes;
}

// For a line with do_wijze "B" the reel the cable comes from is also the reel that goes out, which
// MagBon then puts on the note as a line of its own. Changes the row in memory; saveReels stores
// it.
void reelChosen(db::Row& slipLine)
{
    if (slipLine[do_wijze] == "B")
        slipLine.set(do_opbob, slipLine[do_vanbob]);
}

void saveReels(Context& ctx, db::Row& slipLine)
{
    ctx.db.save(slipLine);
}

bool confirmSlipDelete(Context& ctx, const db::Row& slip)
{
    // The question appears for a direct delivery; any other slip is confirmed without asking.
    return !slip[mg_direct] || ctx.prompt.ask("Dit is een directe levering, bent u zeker?");
}

// Every line goes back with nothing delivered, whatever quantities were filled in. The slip's
// header row stays.
void giveSlipLinesBack(Context& ctx, const QString& slip)
{
    ctx.db.transaction([&] {
        for (db::Row& line : slipLines(ctx, slip))
            giveBack(ctx, line);
    });
}

// Handles two kinds of pending lines in one pass: those with a quantity to deliver go on a slip,
// those marked do_afboek are closed, and a line can be both. An empty customer takes the lines of
// all customers.
QStringList makeSlips(Context& ctx, const QString& customer, const AfterCommit& print)
{
    db::Query query = db::Query(f_dopx::table).orderBy(f_dopx::tag::klmagpl);
    if (!customer.isEmpty())
        query.where(do_klt == customer);
    // The same condition as isPending below. The two must stay equal, or the counting and clearing
    // would cover other lines than those that get slips.
    query.where(do_afboekcode == "" && do_magnr == "" && (do_nulev > 0 || do_afboek == true));

    const QStringList slips = ctx.db.transaction([&] {
        QStringList made;
        QString slipOrder;
        QString slip;
        for (db::Row& line : ctx.db.rows(query)) {
            if (line[do_nulev] > Decimal()) {
                // Every slip holds one order: the line of another order starts a new one.
                if (slip.isEmpty() || line[do_nr] != slipOrder) {
                    slip = NewDoc(ctx, "MAG");
                    slipOrder = line[do_nr];
                    made << slip;
                    ctx.db.insert(db::Row(f_magpx::table)
                                      .set(mg_code, slip)
                                      .set(mg_dat, ctx.clock.today())
                                      .set(mg_klt, line[do_klt])
                                      .set(mg_naam, ctx.db.lookup(klpx::tag::code, {line[do_klt]}, klpx::kl_nam))
                                      .set(mg_direct, false));
                }
                // The whole quantity is proposed as delivered from the first warehouse;
                // do_leveren2 is not filled here.
                line.set(do_magnr, slip).set(do_leveren, line[do_nulev]);
            }
            if (line[do_afboek]) {
                // Written off: a closed line holds no reservation, also for what its slip still delivers.
                const Decimal released = line[do_aant];
                // The movement has quantity 0, so it carries the release alone. With do_aant 10
                // and do_nulev 4, the slip lists 4 while all 10 are released.
                if (released > Decimal())
                    UpdVrr(ctx, {.grc = line[do_grc],
                                 .art = line[do_art],
                                 .aantal = 0,
                                 .vtype = MovementType::L,
                                 .document = line[do_nr],
                                 .klcod = line[do_klt],
                                 .annul = released});
                // This code also keeps the line out of the next run, as do_afboek itself stays
                // set.
                line.set(do_afboekcode, "J");
            }
            ctx.db.save(line);
        }
        return made;
    });
    if (print)
        for (const QString& slip : slips)
            print(slip);
    return slips;
}

namespace {

db::Expr isPending()
{
    return do_afboekcode == "" && do_magnr == "" && (do_nulev > 0 || do_afboek == true);
}

} // namespace

PendingDeliveries pendingDeliveries(Context& ctx)
{
    PendingDeliveries pending;
    // Both counts are read in one snapshot, so that the numbers of lines and customers in the
    // question belong together.
    ctx.db.readSnapshot([&] {
        pending.lines = ctx.db.count(db::Query(f_dopx::table).where(isPending()));
        pending.customers =
            qint64(ctx.db.records(db::Query(f_dopx::table).where(isPending()).select({do_klt}).distinct()).size());
    });
    return pending;
}

// Returns true once the lines are cleared, and false when there was nothing pending or the user
// declined.
bool clearPendingDeliveries(Context& ctx)
{
    const PendingDeliveries pending = pendingDeliveries(ctx);
    if (pending.lines == 0)
        return false;
    // The blank before the question mark does not break, so that the mark never stands on a line of its own.
    const QString question = QString("Wenst u \"Leveren\" en \"AN\" van %1 %2 van %3 %4 te wissen\u00a0?")
                                 .arg(pending.lines)
                                 .arg(pending.lines == 1 ? "lijn" : "lijnen")
                                 .arg(pending.customers)
                                 .arg(pending.customers == 1 ? "klant" : "klanten");
    if (!ctx.prompt.ask(question))
        return false;
    // Resetting both fields takes the lines out of isPending. Lines already on a slip or closed do
    // not match and keep their values.
    ctx.db.update(f_dopx::table, isPending(), {assign(do_nulev, Decimal()), assign(do_afboek, false)});
    return true;
}

} // namespace orbelin
