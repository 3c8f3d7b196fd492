/*
 * Opens the garage edition's mapping list and its row dialog, and checks that an expression can
 * only be picked there, from the project's fields. The fixture stores one mapping row first, so
 * the list has a row to open.
 */
#include "claims/forms/register_forms.h"
#include "claims/mapping.h"
#include "platform/db/database.h"
#include "schema/informex.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/list_box.h"

#include <QComboBox>

namespace orbelin::test {
namespace {

using namespace informex;

class GarageMappingFormsTest : public FormTest {
protected:
    GarageMappingFormsTest()
    {
        registerClaimsForms(ui.forms());
        claims::saveMapping(
            ctx, {db::Row(table).set(if_oms, "Nummerplaat").set(if_informnr, "01").set(if_expr, ".pj_nrpl")});
    }
};

TEST_F(GarageMappingFormsTest, TheRowDialogOffersTheProjectsFieldsOnly)
{
    ui.openModal("kivinformexdefine_pontel");
    ASSERT_EQ(ui.form().caption(), "Definitie Informex exportvelden");
    // List positions count from 1, so this is the stored row.
    ui.control<KivList>("lstExportFields").setListIndex(1);
    ui.doubleClick("lstExportFields");
    ASSERT_EQ(ui.form().caption(), "Informex gegevens");
    EXPECT_FALSE(ui.control<ComboBox>("cbExpressie").comboBox()->isEditable()) << "the expression is picked";
    EXPECT_TRUE(ui.control<ComboBox>("cbImpVeld").comboBox()->isEditable());
    ui.click("cbExpressie");
    QStringList offered;
    for (const Choice& row : ui.control<ComboBox>("cbExpressie").rows())
        offered << row.text;
    // value(0) gives an empty text for an empty list, so the test fails here instead of reading
    // past the end.
    EXPECT_EQ(offered.value(0), ".pj_cod");
    EXPECT_TRUE(offered.contains(".pj_uurlkt"));
    EXPECT_FALSE(offered.contains(".ds_code"));
    ui.click("ok");

    // A row added through the garage list opens the garage dialog too.
    ui.click("cmdToevoegen");
    EXPECT_FALSE(ui.control<ComboBox>("cbExpressie").comboBox()->isEditable());
    ui.press("Escape");
    ui.click("cmdBewaren");
    // The stored row and the added one make two: Escape closes the dialog but keeps the added row.
    EXPECT_EQ(claims::InformexMapping::load(ctx).rows().size(), 2u);
}

} // namespace
} // namespace orbelin::test
