#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "schema/oorspr.h"
#include "statistics/forms/agent_turnover_print.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class AgentTurnoverPrint : public FormTest {
protected:
    AgentTurnoverPrint()
    {
        registerStatisticsForms(ui.forms());
        ctx.ms.ms_prtdechoofd = 2;
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Bakker").set(klpx::kl_agt, "AG1"));
        ctx.db.insert(db::Row(oorspr::table).set(oorspr::or_cod, "TEL").set(oorspr::or_oms, "Telefoon"));
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(f_fhhpx::fhh_doc, "F")
                          .set(f_fhhpx::fhh_nr, "26000001")
                          .set(f_fhhpx::fhh_klt, "000001")
                          .set(f_fhhpx::fhh_naam, "Bakker")
                          .set(f_fhhpx::fhh_dat, QDate(2026, 6, 1))
                          .set(f_fhhpx::fhh_port, 6.25_d));
        for (const auto& [code, origin] : {std::pair{"10", "TEL"}, {"20", ""}})
            ctx.db.insert(db::Row(f_fhpx::table)
                              .set(f_fhpx::fh_dok, "F")
                              .set(f_fhpx::fh_nrf, "26000001")
                              .set(f_fhpx::fh_det, code)
                              .set(f_fhpx::fh_klt, "000001")
                              .set(f_fhpx::fh_dat, QDate(2026, 6, 1))
                              .set(f_fhpx::fh_gro, "KAB")
                              .set(f_fhpx::fh_art, "G100")
                              .set(f_fhpx::fh_aan, 3)
                              .set(f_fhpx::fh_ehc, "M")
                              .set(f_fhpx::fh_bedbf, 12.5_d)
                              .set(f_fhpx::fh_oorspr, origin)
                              .set(f_fhpx::fh_recupel, 1));
    }

    QString runInto(int list, const QString& name)
    {
        auto& dialog = ui.form<KivPrtAgOmz>();
        dialog.chooseList(list, true);
        return printToFile(ui, dialog, folder.path(), name).text;
    }

    KivPrtAgOmz& dialog() const { return ui.form<KivPrtAgOmz>(); }
    QTemporaryDir folder;
};

TEST_F(AgentTurnoverPrint, PrintsEachListWithItsOwnReport)
{
    ui.open("prtagomz");
    EXPECT_EQ(dialog().sel_totdat, QDate(2026, 6, 15));
    EXPECT_EQ(dialog().sel_vandat, QDate(2026, 5, 16));
    dialog().sel_port = true;
    const QString agents = runInto(1, "agents");
    EXPECT_EQ(dialog().settings().rapport, "agoorspr");
    EXPECT_TRUE(agents.contains("ONBEKENDE/LEGE OORSPRONG"));
    EXPECT_TRUE(agents.contains(">40,50<")) << "three at 12.50 and a levy of 1";
    EXPECT_TRUE(agents.contains(">81,00<")) << "the agent's total";
    EXPECT_TRUE(agents.contains(">6,25<")) << "the freight";
    EXPECT_EQ(ui.activeName(), "prtagomz");

    dialog().sel_port = false;
    const QString origins = runInto(2, "origins");
    EXPECT_TRUE(origins.contains(">75,00<")) << "without the levies";
    EXPECT_FALSE(origins.contains(">6,25<"));

    const QString lines = runInto(3, "lines");
    EXPECT_EQ(dialog().settings().rapport, "histag");
    EXPECT_TRUE(lines.contains("26000001"));
    EXPECT_TRUE(lines.contains("Bakker"));

    dialog().sel_vandat = QDate(2026, 7, 1);
    ui.form<KivPrtAgOmz>().chooseList(1, true);
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
}

} // namespace
} // namespace orbelin::test
