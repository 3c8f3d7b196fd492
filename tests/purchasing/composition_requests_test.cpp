#include "purchasing/composition_requests.h"

#include "platform/db/database.h"
#include "pricing/composition.h"
#include "schema/f_arpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_papx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_sarpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class CompositionRequests : public EmptyFirmTest {
protected:
    CompositionRequests()
    {
        addArticle("KB", "VOB2.5", true, "000007");
        addArticle("KB", "NOSTOCK", false, "000008");
        ctx.db.insert(db::Row(f_pjhpx::table)
                          .set(f_pjhpx::ph_nr, "P0000001")
                          .set(f_pjhpx::ph_oms, "Renovatie van het gemeentehuis te Oudenaarde"));
        ctx.db.insert(db::Row(f_ofhpx::table).set(f_ofhpx::oh_nr, "00000042").set(f_ofhpx::oh_oms, "Offerte school"));
    }

    void addArticle(const QString& grc, const QString& art, bool stock, const QString& supplier)
    {
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, grc)
                          .set(f_arpx::ar_cod, art)
                          .set(f_arpx::ar_voorraad, stock)
                          .set(f_arpx::ar_lev, supplier));
    }

    struct Part {
        QString grc, art, ref;
        Decimal quantity;
        QString link;
    };
    void addComposition(const QString& link, const std::vector<Part>& parts)
    {
        using namespace f_sarpx;
        int line = 0;
        for (const Part& part : parts)
            ctx.db.insert(db::Row(table)
                              .set(sar_cod, link)
                              .set(sar_lnr, QString::number(line += 10).rightJustified(6, '0'))
                              .set(sar_grc, part.grc)
                              .set(sar_art, part.art)
                              .set(sar_trefcode, part.ref)
                              .set(sar_omn, "Deel " + part.art + part.ref)
                              .set(sar_aant, part.quantity)
                              .set(sar_link, part.link));
    }

    /// project code group/article quantity supplier, in the order of the lines' codes.
    QStringList list()
    {
        using namespace f_papx;
        QStringList lines;
        for (const db::Row& line : ctx.db.rows(db::Query(table).orderBy({pa_pj, pa_code})))
            lines << line[pa_pj] + " " + line[pa_code] + " " + line[pa_grc] + "/" + line[pa_art] + " " +
                         line[pa_aant].toString() + " " + line[pa_lev1];
        return lines;
    }
};

TEST_F(CompositionRequests, StockPartsAndReferencesGoOnTheListAddedUpThroughSubCompositions)
{
    addComposition("TOP", {{"KB", "VOB2.5", "", 2, ""},
                           {"", "", "  KLEM 4  ", 1, ""},
                           {"KB", "NOSTOCK", "", 3, "SUB"},
                           {"KB", "NOSTOCK", "", 1, ""},
                           {"KB", "GONE", "", 1, "SUB"}});
    addComposition("SUB", {{"KB", "VOB2.5", "", 5, ""}, {"", "", "BUIS", 2, ""}});

    EXPECT_EQ(Bestel(ctx, "P0000001", {.link = "TOP", .lastLine = "000100", .quantity = 2}), "000160");
    EXPECT_EQ(list(), (QStringList{"P0000001 000120 KB/VOB2.5 44 000007", "P0000001 000140 /KLEM 4 2 ",
                                   "P0000001 000160 /BUIS 16 "}));
    const db::Row line = *ctx.db.find(f_papx::tag::project, {"P0000001", "KB", "VOB2.5"});
    EXPECT_EQ(line[f_papx::pa_omspj], "Renovatie van het gemeentehuis");
    EXPECT_EQ(line[f_papx::pa_oms], "Deel VOB2.5");

    // A quote files its own lines, under its own description.
    EXPECT_EQ(OffBestel(ctx, "00000042", {.link = "SUB", .lastLine = "", .quantity = 1}), "000040");
    EXPECT_EQ(ctx.db.lookup(f_papx::tag::project, {"00000042", "KB", "VOB2.5"}, f_papx::pa_omspj), "Offerte school");
    EXPECT_EQ(ctx.db.lookup(f_papx::tag::project, {"00000042", "KB", "VOB2.5"}, f_papx::pa_aant), 5);
}

TEST_F(CompositionRequests, ACompositionThatContainsItselfStopsAndAddsNothing)
{
    addComposition("TOP", {{"KB", "VOB2.5", "", 2, ""}, {"KB", "NOSTOCK", "", 1, "SUB"}});
    addComposition("SUB", {{"", "", "BUIS", 2, ""}, {"KB", "NOSTOCK", "", 1, "TOP"}});
    EXPECT_THROW(Bestel(ctx, "P0000001", {.link = "TOP", .lastLine = "", .quantity = 1}), CircularComposition);
    EXPECT_THROW(OffBestel(ctx, "00000042", {.link = "SUB", .lastLine = "", .quantity = 1}), CircularComposition);
    EXPECT_TRUE(list().isEmpty());
}

} // namespace
} // namespace orbelin::test
