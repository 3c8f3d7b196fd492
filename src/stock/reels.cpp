/*
 * Offers the reels that suit an order or slip line, guards the tick, and writes the chosen reel
 * into the line. The total reserved on a reel is changed by differences, so every amount added for
 * a line must later be taken off with the same reel and length. For that the line itself remembers
 * them in `do_resbob` and `do_resaant`.
 */
#include "stock/reels.h"

#include "platform/db/database.h"
#include "schema/bobijn.h"
#include "schema/f_dopx.h"

#include <algorithm>

namespace orbelin {

namespace {

using namespace bobijn;
using namespace f_dopx;

// An empty reel number means no reservation, so callers can pass a missing old or new side without
// testing for it.
void changeReservation(Context& ctx, const QString& reel, const Decimal& change)
{
    if (!reel.isEmpty() && !change.isZero())
        ctx.db.update(bobijn::table, bob_nr == reel, {increase(bob_reserv, change)});
}

} // namespace

ReelChoice::ReelChoice(Context& ctx, ReelChooser chooser, const db::Row& line, const Decimal& quantity)
    : m_ctx(ctx), m_chooser(chooser), m_quantity(quantity)
{
    // Empty reels are offered whatever their article; the other choosers show only reels of the
    // line's article. Either way the reel must be in the warehouse.
    db::Query query = chooser == ReelChooser::EmptyReels
                          ? db::Query(bobijn::table).where(bob_datuit == QDate() && bob_lengte == 0)
                          : db::Query(bobijn::tag::grbobijn, {line[do_grc], line[do_art]})
                                .where(bob_datuit == QDate())
                                .orderBy(bobijn::tag::grbobijn);
    for (const db::Row& reel : ctx.db.rows(query))
        m_reels.push_back(
            {.nr = reel[bob_nr],
             .diamet = reel[bob_diamet],
             .reserv = reel[bob_reserv],
             .lengte = reel[bob_lengte],
             .sel = chooser == ReelChooser::Slip && reel[bob_nr] == line[do_vanbob] && !line[do_vanbob].isEmpty()});
    // Only the slip chooser opens with the line's present reel ticked and with its earlier choice
    // of "B" or "C".
    m_hasOrderBox = chooser != ReelChooser::EmptyReels && line[do_bobijn];
    onReel = chooser == ReelChooser::Slip && line[do_wijze] != "C";
}

bool ReelChoice::tick(std::size_t row, bool ticked)
{
    ReelRow& reel = m_reels.at(row);
    // Unticking, or ticking a ticked row again, needs no check.
    if (!ticked || reel.sel) {
        reel.sel = ticked;
        return reel.sel;
    }
    const bool another = std::ranges::any_of(m_reels, &ReelRow::sel);
    // For a quantity of 50, a reel of 50 passes and one of 40 does not. Empty reels have length 0
    // and would all fail, so they are exempt.
    const bool tooShort = m_chooser != ReelChooser::EmptyReels && reel.lengte < m_quantity;
    reel.sel = !another && !tooShort;
    return reel.sel;
}

void ReelChoice::confirm(db::Row& line)
{
    const auto ticked = std::ranges::find_if(m_reels, &ReelRow::sel);
    const bool chosen = ticked != m_reels.end();
    switch (m_chooser) {
    case ReelChooser::EmptyReels:
        if (chosen)
            line.set(do_opbob, ticked->nr);
        return;
    case ReelChooser::Order:
        line.set(do_wijze, onReel ? "B" : "C");
        if (chosen)
            // Posted with the line when it is stored, in place of its earlier reservation.
            line.set(do_vanbob, ticked->nr).set(do_resbob, ticked->nr).set(do_resaant, m_quantity);
        break;
    case ReelChooser::Slip:
        // Without a tick the line keeps its reel and its way of delivery.
        if (chosen) {
            line.set(do_wijze, onReel ? "B" : "C");
            if (ticked->nr != line[do_vanbob]) {
                m_ctx.db.transaction([&] {
                    // The line's reservation moves to the new reel.
                    const bool held = !line[do_resbob].isEmpty();
                    // With 30 held on reel A and 50 wanted from B, A loses 30 and B gains 50. A
                    // line without a recorded reservation gives back the wanted quantity on its
                    // `do_vanbob` reel. This is posted here, so the same change must not go
                    // through `postReelReservation` as well.
                    changeReservation(m_ctx, held ? line[do_resbob] : line[do_vanbob],
                                      -(held ? line[do_resaant] : m_quantity));
                    changeReservation(m_ctx, ticked->nr, m_quantity);
                });
                line.set(do_vanbob, ticked->nr).set(do_resbob, ticked->nr).set(do_resaant, m_quantity);
            }
        }
        break;
    }
    line.set(do_bestellen, m_hasOrderBox && order);
}

void postReelReservation(Context& ctx, const db::Row* before, const db::Row* after)
{
    const QString oldReel = before ? (*before)[do_resbob] : QString();
    const Decimal oldLength = before ? (*before)[do_resaant] : Decimal();
    const QString newReel = after ? (*after)[do_resbob] : QString();
    const Decimal newLength = after ? (*after)[do_resaant] : Decimal();
    if (oldReel == newReel && oldLength == newLength)
        return;
    ctx.db.transaction([&] {
        // The same reel going from 30 to 50 gets -30 and +50, a net 20.
        changeReservation(ctx, oldReel, -oldLength);
        changeReservation(ctx, newReel, newLength);
    });
}

} // namespace orbelin
