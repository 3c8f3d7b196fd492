/*
 * Edits the export field mapping through its list form and its row dialog, then reads back what
 * was saved. The fixture stores three rows; changes gather in the list, and "Bewaren" writes the
 * whole list in its shown order. The tests compare the stored rows, either as short texts of
 * position and code or through InformexMapping.
 */
#include "claims/forms/mapping_forms.h"
#include "claims/forms/register_forms.h"
#include "claims/mapping.h"
#include "platform/db/database.h"
#include "schema/informex.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/list_box.h"

#include <QListWidget>

namespace orbelin::test {
namespace {

using namespace informex;

class MappingFormsTest : public FormTest {
protected:
    MappingFormsTest()
    {
        registerClaimsForms(ui.forms());
        claims::saveMapping(
            ctx, {db::Row(table).set(if_oms, "Opdracht").set(if_informnr, "ZZ").set(if_expr, ".ds_code"),
                  db::Row(table)
                      .set(if_oms, "Dossier expert")
                      .set(if_informnr, "E4")
                      .set(if_infrelatie, "V")
                      .set(if_mldleeg, true),
                  db::Row(table).set(if_oms, "Nummerplaat").set(if_informnr, "98").set(if_maxlen, Decimal(6))});
    }

    QStringList stored()
    {
        QStringList codes;
        // tag::volgorde sorts by position, so the texts come in list order, such as "1:98".
        for (const db::Row& row : ctx.db.rows(db::Query(tag::volgorde)))
            codes << QString("%1:%2").arg(row[if_volgorde].toInt()).arg(row[if_informnr]);
        return codes;
    }
    KivList& list() const { return ui.control<KivList>("lstExportFields"); }
};

TEST_F(MappingFormsTest, TheListIsEditedAndSavedWholeInItsNewOrder)
{
    ui.openModal("kivinformexdefine");
    EXPECT_EQ(ui.form().caption(), "Definitie Informex exportvelden");
    ASSERT_EQ(list().rows().size(), 3);
    ui.press("Escape");
    ASSERT_EQ(ui.form().caption(), "Definitie Informex exportvelden") << "only \"Bewaren\" closes it";

    // An added row whose dialog is cancelled stays, with code "0".
    ui.click("cmdToevoegen");
    EXPECT_EQ(ui.form().caption(), "Informex gegevens");
    EXPECT_EQ(ui.text("txtInformnr"), "") << "a new row's dialog starts blank";
    ui.press("Escape");
    // Escape drops the dialog's entries, not the row that was added to the list for it.
    EXPECT_EQ(list().rows().size(), 4);
    EXPECT_EQ(ui.form().caption(), "Definitie Informex exportvelden");

    // "Zoek" compares the code exactly.
    list().setListIndex(2);
    ui.click("cmdZoek");
    ui.type("zz<Enter>");
    // The selection stands on row 2, so a search without a match shows by leaving it there; ZZ
    // itself is row 1.
    EXPECT_EQ(list().ListIndex(), 2);
    ui.click("cmdZoek");
    ui.type("ZZ  1<Enter>");
    EXPECT_EQ(list().ListIndex(), 2) << "an answer longer than a code is not cut to it";
    ui.click("cmdZoek");
    ui.type("ZZ<Enter>");
    EXPECT_EQ(list().ListIndex(), 1);

    // The plate row is dragged to the top, as the list moves an item on a drop.
    list().listWidget()->model()->moveRow({}, 2, {}, 0);
    ui.run([] {});
    ui.click("cmdBewaren");
    // moveRow counts from 0: moving row 2 before row 0 turns ZZ, E4, 98, 0 into 98, ZZ, E4, 0. The
    // positions are then numbered anew from 1.
    EXPECT_EQ(stored(), (QStringList{"1:98", "2:ZZ", "3:E4", "4:0"}));
    const auto rows = ctx.db.rows(db::Query(tag::volgorde));
    // The vector counts from 0, so index 2 is E4 at position 3; the move must leave its letter and
    // flag as they were.
    EXPECT_EQ(rows[2][if_infrelatie], "V") << "a party letter goes back unchanged";
    EXPECT_TRUE(rows[2][if_mldleeg]);
}

TEST_F(MappingFormsTest, TheRowDialogWritesBackOnlyOnOk)
{
    ui.openModal("kivinformexdefine");
    list().setListIndex(3);
    ui.doubleClick("lstExportFields");
    ASSERT_EQ(ui.form().caption(), "Informex gegevens");
    EXPECT_EQ(ui.text("txtOms"), "Nummerplaat");
    ui.fill("txtVan", "10");
    ui.press("Tab");
    // 10 + 6 - 1 = 15, because the start position is part of the field.
    EXPECT_EQ(ui.value("txtTot"), Value(Decimal(15))) << "from 10 with a length of 6";
    ui.fill("txtVan", "20");
    ui.press("Tab");
    // A start of 20 would give 25, but the end is no longer empty and is kept.
    EXPECT_EQ(ui.value("txtTot"), Value(Decimal(15))) << "once set, the end stays";
    ui.fill("cbImpVeld", ".ds_vplaat");
    ui.fill("cbRelatienaam", ".eigen_veld");
    ui.press("Tab");
    ui.click("cbExpressie");
    QStringList offered;
    for (const Choice& row : ui.control<ComboBox>("cbExpressie").rows())
        offered << row.text;
    EXPECT_EQ(offered.first(), ".ds_code");
    EXPECT_TRUE(offered.contains(".ds_utaal")) << "the second table's fields follow";
    // The name was typed in cbRelatienaam, and cbExpressie offers it at its end.
    EXPECT_EQ(offered.last(), ".eigen_veld") << "a typed name is added to the lists";
    ui.click("ok");
    ASSERT_EQ(ui.form().caption(), "Definitie Informex exportvelden");
    ui.click("cmdBewaren");

    const claims::InformexMapping saved = claims::InformexMapping::load(ctx);
    const claims::MappingRow* plate = saved.byCode("98");
    // byCode gives a pointer, so a missing row has to stop the test before it is read through.
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->row[if_vanpos], Decimal(20));
    EXPECT_EQ(plate->row[if_totpos], Decimal(15));
    EXPECT_EQ(plate->row[if_impveld], ".ds_vplaat");
    EXPECT_EQ(plate->row[if_infrelatienaam], ".eigen_veld");
}

} // namespace
} // namespace orbelin::test
