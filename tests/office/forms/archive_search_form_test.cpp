#include "office/archive_fixture.h"
#include "office/forms/register_forms.h"
#include "schema/archief_log.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace archief_log;

class ArchiveSearchFormTest : public FormTest {
protected:
    ArchiveSearchFormTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.sql_connectionstring = archive.connection();
        // Customer and supplier share number 000042 on purpose; the name shown then tells which of
        // the two tables was consulted.
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000042").set(klpx::kl_nam, "ELEKTRO MAES"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000042").set(lvpx::lv_nam, "KABELWERK"));
        for (const auto& [id, number, date] :
             {std::tuple{"A1", "000123", QDate(2026, 3, 2)}, std::tuple{"A2", "000124", QDate(2026, 3, 5)}})
            ctx.db.insert(db::Row(table)
                              .set(al_id, id)
                              .set(al_document_type, "VKF")
                              .set(al_document_nr, number)
                              .set(al_relatie_soort, "K")
                              .set(al_relatie_nr, "000042")
                              .set(al_document_datum, date)
                              .set(al_bedrag, Decimal(10)));
    }

    StandInTresk archive;
};

TEST_F(ArchiveSearchFormTest, FindsTheCustomersDocumentsNewestFirstAndAsksForASelection)
{
    ui.open("kivdigitaal_archief");
    ASSERT_EQ(ui.activeName(), "kivdigitaal_archief");
    // With no criterion filled in, the search is refused with a request instead of listing the
    // whole log.
    ui.click("cmdZoeken");
    EXPECT_EQ(ui.answer(), "Geef een selectie in");

    // "42" has to be completed to "000042" before the customer can be found, which the name beside
    // it confirms.
    ui.fill("txtRelatieValue", "42");
    EXPECT_EQ(ui.value("txtRelatieOmschrijving").toString().trimmed(), "ELEKTRO MAES");
    ui.click("cmdZoeken");
    EXPECT_EQ(ui.box(), "");
    auto& list = ui.control<KivBrowse>("brwindexkey");
    // 000124 dates from 5 March and 000123 from 2 March, so the higher number comes first here by
    // its date.
    EXPECT_EQ(list.texts(2), QStringList({"000124", "000123"}));
    // Just the start is compared, which leaves room for blanks or other text after the name.
    for (const QString& name : list.texts(3))
        EXPECT_TRUE(name.startsWith("ELEKTRO MAES")) << name.toStdString();
    ui.screenshot("digitaal_archief");

    // A criterion changed empties the list; Reset clears the criteria.
    ui.fill("txtDocumentNr", "123");
    EXPECT_TRUE(list.texts(2).isEmpty());
    // The customer is still filled in, so both criteria hold together and one of his two invoices
    // remains.
    ui.click("cmdZoeken");
    EXPECT_EQ(list.texts(2), QStringList({"000123"}));
    ui.click("btnReset");
    EXPECT_TRUE(list.texts(2).isEmpty());
    EXPECT_EQ(ui.value("txtDocumentNr").toString(), "");
}

TEST_F(ArchiveSearchFormTest, TheRelationsNameFollowsTheTypeThatTheNumberIsLookedUpAs)
{
    ui.open("kivdigitaal_archief");
    ui.fill("txtRelatieValue", "42");
    EXPECT_EQ(ui.value("txtRelatieOmschrijving").toString().trimmed(), "ELEKTRO MAES");
    // Suppliers are typed into a box of their own. Changing the type has to bring that box
    // forward, carry the number over and look the name up anew.
    ui.fill("cboRelatieType", "Leverancier");
    EXPECT_TRUE(ui.isShown("txtRelatieValueLev"));
    EXPECT_EQ(ui.value("txtRelatieValueLev").toString(), "000042") << "the number stays";
    EXPECT_EQ(ui.value("txtRelatieOmschrijving").toString().trimmed(), "KABELWERK");
}

} // namespace
} // namespace orbelin::test
