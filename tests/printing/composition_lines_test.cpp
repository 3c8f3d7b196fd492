#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "printing/band_switches.h"
#include "printing/composition_lines.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_sarpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using CompositionLines = FirmTest;

TEST_F(CompositionLines, PartsAreIndentedAndPricedFromTheLinesMarkups)
{
    using namespace f_sarpx;
    const auto part = [](const QString& link, const QString& number, const QString& text) {
        return db::Row(f_sarpx::table).set(sar_cod, link).set(sar_lnr, number).set(sar_omn, text);
    };
    ctx.db.insert(part("A", "1", "Kast").set(sar_aant, 2).set(sar_link, "B").set(sar_afddet, true));
    ctx.db.insert(part("A", "2", "Klem").set(sar_akp, 4).set(sar_toeb, 1).set(sar_prtoeb, true));
    ctx.db.insert(part("B", "1", "Rail")
                      .set(sar_grc, "KAB")
                      .set(sar_art, "R1")
                      .set(sar_aant, 3)
                      .set(sar_akp, 10)
                      .set(sar_mon, 6));

    using namespace f_dlpx;
    using namespace f_hlpx;
    const db::Row header = db::Row(f_hlpx::table).set(hl_uurkost, 30).set(hl_kmkost, 1).set(hl_afst, 5);
    const db::Row line = db::Row(f_dlpx::table).set(dl_verhmat, 10).set(dl_verhtoe, 20).set(dl_verhwer, 50);
    const db::Row section(f_rlpx::table);
    const Breakdown whole =
        lbDetailLijn(ctx, {header, section, line, LineWording::Both}, "A", {.print = true, .prices = true});

    EXPECT_EQ(whole.price, 2 * 51 + 6);
    QStringList printed;
    for (const PartLine& printLine : whole.lines)
        printed << printLine.description + '=' + printLine.price.toString();
    EXPECT_EQ(printed, (QStringList{"Kast=51", "  KAB R1\r\n  Rail=0", "Klem=6"}));
}

TEST(BandSwitches, ThePageBreakLiesAfterAllOfTheTitleAndBeforeAllOfTheSummary)
{
    using report::BandKind;
    report::Layout layout{.bands = {{.kind = BandKind::Title},
                                    {.kind = BandKind::Title},
                                    {.kind = BandKind::Summary, .height = 0, .items = {{.rect = {0, 2, 50, 10}}}},
                                    {.kind = BandKind::Summary}}};
    RapSetTitel(layout, true);
    RapSetSlot(layout, true, true);
    for (const int band : {0, 1, 2, 3})
        EXPECT_EQ(layout.bands[band].newPage, band == 1 || band == 2) << band;
    EXPECT_EQ(layout.bands[2].height, 12);
    RapSetSlot(layout, false, true);
    EXPECT_FALSE(layout.bands[2].newPage);
}

} // namespace
} // namespace orbelin::test
