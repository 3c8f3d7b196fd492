#include "stock/reels.h"

#include "schema/bobijn.h"
#include "schema/f_dopx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace bobijn;
using namespace f_dopx;

class Reels : public EmptyFirmTest {
protected:
    void addReel(const QString& number, const Decimal& length, const QString& article = "C1", bool out = false)
    {
        ctx.db.insert(db::Row(bobijn::table)
                          .set(bob_nr, number)
                          .set(bob_grc, "KB")
                          .set(bob_art, article)
                          .set(bob_lengte, length)
                          .set(bob_datuit, out ? QDate(2026, 1, 1) : QDate()));
    }

    Decimal reserved(const QString& reel) { return ctx.db.lookup(bobijn::tag::code, {reel}, bob_reserv); }

    db::Row line()
    {
        db::Row row(f_dopx::table);
        row.set(do_grc, "KB").set(do_art, "C1").set(do_bobijn, true);
        return row;
    }

    static QStringList numbers(const ReelChoice& choice)
    {
        QStringList all;
        for (const ReelRow& reel : choice.reels())
            all << reel.nr + (reel.sel ? "*" : "");
        return all;
    }
};

TEST_F(Reels, TheChoosersOfferReelsInTheWarehouseAndTickOneThatIsLongEnough)
{
    addReel("R1", 100);
    addReel("R2", 99);
    addReel("R3", 500, "C1", true);
    addReel("R4", 0, "C2");
    addReel("R5", 0, "C1", true);
    ReelChoice order(ctx, ReelChooser::Order, line(), 100);
    EXPECT_EQ(numbers(order), (QStringList{"R1", "R2"}));
    EXPECT_FALSE(order.tick(1, true));
    EXPECT_TRUE(order.tick(0, true));
    EXPECT_FALSE(order.tick(1, true));
    EXPECT_FALSE(order.tick(0, false));
    EXPECT_TRUE(order.hasOrderBox());

    ReelChoice empty(ctx, ReelChooser::EmptyReels, line(), 100);
    EXPECT_EQ(numbers(empty), QStringList{"R4"});
    EXPECT_FALSE(empty.hasOrderBox());
    EXPECT_TRUE(empty.tick(0, true));
    db::Row slipLine = line();
    empty.confirm(slipLine);
    EXPECT_EQ(slipLine[do_opbob], "R4");
}

TEST_F(Reels, AnOrderLineHoldsOneReservationThatFollowsTheLine)
{
    addReel("R1", 100);
    addReel("R2", 100);
    db::Row stored = line();
    for (int confirmation = 0; confirmation < 2; ++confirmation) {
        db::Row edited = stored;
        ReelChoice choice(ctx, ReelChooser::Order, edited, 40);
        choice.onReel = true;
        choice.order = true;
        choice.tick(0, true);
        choice.confirm(edited);
        EXPECT_EQ(edited[do_wijze], "B");
        EXPECT_TRUE(edited[do_bestellen]);
        // Nothing is reserved until the line is stored, so that an undo leaves the reel alone.
        EXPECT_EQ(reserved("R1"), confirmation == 0 ? 0 : 40);
        postReelReservation(ctx, &stored, &edited);
        stored = edited;
    }
    EXPECT_EQ(reserved("R1"), 40);

    db::Row moved = stored;
    ReelChoice again(ctx, ReelChooser::Order, moved, 30);
    again.tick(1, true);
    again.confirm(moved);
    postReelReservation(ctx, &stored, &moved);
    EXPECT_EQ(reserved("R1"), 0);
    EXPECT_EQ(reserved("R2"), 30);
    postReelReservation(ctx, &moved, nullptr);
    EXPECT_EQ(reserved("R2"), 0);
}

TEST_F(Reels, TheSlipChooserMovesTheReservationOnlyWhenTheReelChanges)
{
    addReel("R1", 100);
    addReel("R2", 100);
    db::Row slipLine = line();
    slipLine.set(do_vanbob, "R1").set(do_resbob, "R1").set(do_resaant, 40).set(do_wijze, "C");
    ctx.db.update(bobijn::table, bob_nr == "R1", {increase(bob_reserv, 40)});

    ReelChoice same(ctx, ReelChooser::Slip, slipLine, 25);
    EXPECT_EQ(numbers(same), (QStringList{"R1*", "R2"}));
    EXPECT_FALSE(same.onReel);
    EXPECT_FALSE(same.tick(1, true));
    same.confirm(slipLine);
    EXPECT_EQ(reserved("R1"), 40);

    ReelChoice other(ctx, ReelChooser::Slip, slipLine, 25);
    other.tick(0, false);
    other.tick(1, true);
    other.onReel = true;
    other.confirm(slipLine);
    EXPECT_EQ(reserved("R1"), 0);
    EXPECT_EQ(reserved("R2"), 25);
    EXPECT_EQ(slipLine[do_vanbob], "R2");
    EXPECT_EQ(slipLine[do_wijze], "B");

    ReelChoice none(ctx, ReelChooser::Slip, slipLine, 25);
    none.tick(1, false);
    none.confirm(slipLine);
    EXPECT_EQ(slipLine[do_vanbob], "R2");
    EXPECT_EQ(reserved("R2"), 25);
}

} // namespace
} // namespace orbelin::test
