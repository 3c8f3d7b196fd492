/*
 * Tests a key combo in its two roles: as the key of a data form, and as a reference to a record in
 * another table. A typed code is filled up with zeros and looked up on Enter; an unknown one leads
 * to a question, and only Yes goes on to make the record, through the data form itself or through
 * a separate creation form. The tests drive this with keystrokes and answers to message boxes,
 * then compare the screen, the form's status and the database. The last test covers the row of
 * record buttons.
 */
#include "dataentry/forms/key_combo.h"
#include "dataentry/forms/record_buttons.h"
#include "sample_forms.h"

#include <QToolButton>

namespace orbelin {
namespace {

using namespace transp;
using test::DataFormTest;

/// The transporters, whose code is taken in a key combo, with the row of record buttons above.
class TransportersByCombo : public KivDataForm {
public:
    // The tests register this form twice, in field mode and in record mode, because the two differ
    // in when a new record reaches the table.
    explicit TransportersByCombo(Context& ctx, EditMode mode = EditMode::Field)
        : KivDataForm(ctx, {.caption = "Transporteurs"},
                      {.table = table, .formfield = mode, .keys = {.nulllead = true}})
    {
        m_buttons = &make<KivToolbar>();
        setContent(
            Column{*m_buttons, Fields{{"Code", make<KivKeyCombo>(Binding(tr_cod), Choices::of(tr_cod, tr_cod),
                                                                 KeyComboOptions{.masterkey = true, .nulllead = true})
                                                   .named("Sleutel")},
                                      {"Naam", text(tr_naam)}}});
    }

    KivToolbar* m_buttons = nullptr;
};

/// A shipment that names its transporter in a key combo; an unknown one can be made on the spot.
class ShipmentByCombo : public KivForm {
public:
    explicit ShipmentByCombo(Context& ctx) : KivForm(ctx, {.caption = "Zending"})
    {
        // like(tr_cod) gives the plain string the shape of the code field, so that 4 becomes
        // 000004. creaform names the form opened after a Yes, opzform the lookup behind F2.
        setContent(
            Fields{{"Transporteur", make<KivKeyCombo>(Binding(m_transporter).like(tr_cod), Choices::of(tr_naam, tr_cod),
                                                      KeyComboOptions{.tablekey = &tag::code,
                                                                      .nulllead = true,
                                                                      .creaform = "maaktransp",
                                                                      .opzform = "sertransp"})
                                        .named("Sleutel")},
                   {"Opmerking", text(m_remark)}});
    }

    QString m_transporter;
    QString m_remark;
};

/// Makes the transporter whose code it is given, under the name typed.
class MakeTransporter : public KivForm {
public:
    explicit MakeTransporter(Context& ctx) : KivForm(ctx, {.caption = "Nieuwe transporteur", .modal = true})
    {
        setContent(Column{Fields{{"Naam", text(m_name)}}, okCancel([this] {
                              // The first parameter is the code the combo passes on. The row has
                              // to be in the table before the form is accepted, since the combo
                              // takes the code only if the record exists afterwards; a form left
                              // with Esc inserts nothing and the code stays refused.
                              context().db.insert(
                                  db::Row(table).set(tr_cod, parameters().text(1)).set(tr_naam, m_name));
                              accept();
                          })});
    }

    QString m_name;
};

class KeyCombo : public DataFormTest {
protected:
    KeyCombo()
    {
        ui.forms().add<TransportersByCombo>("transpcombo");
        ui.forms().add<TransportersByCombo>("transpcomborec", EditMode::Record);
        ui.forms().add<ShipmentByCombo>("zendcombo");
        ui.forms().add<MakeTransporter>("maaktransp");
    }

    int rows() { return static_cast<int>(ctx.db.rows(db::Query(table)).size()); }
};

TEST_F(KeyCombo, TheFormsOwnKeyIsWrittenOnlyAfterYesAndAColleaguesNewCodeIsEdited)
{
    add("000003", "Bpost");
    ctx.appl.bevcre = false; // the question is asked all the same
    ui.open("transpcombo");
    ui.type("<F5>");
    EXPECT_EQ(ui.focused(), "sleutel");
    ui.type("7<Enter>");
    EXPECT_EQ(ui.answer("Nee"), "Code bestaat niet, wenst u ze aan te maken");
    // No is followed by a second box that refuses the input, after which the focus is back on the
    // code and the form still awaits a key.
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(rows(), 1) << "nothing was written before the answer";
    EXPECT_FALSE(ctx.db.isDeleted(tag::code, {"000007"})) << "and no deleted row guards the code";
    EXPECT_EQ(ui.focused(), "sleutel");
    EXPECT_EQ(status(), RecordStatus::KeyEntry);

    ui.type("<Enter>");
    // Another user makes the same code while the question waits: his record is edited, not overwritten.
    add("000007", "DHL");
    EXPECT_EQ(ui.answer("Ja"), "Code bestaat niet, wenst u ze aan te maken");
    EXPECT_EQ(status(), RecordStatus::Edit);
    // The Yes came too late to create 000007, so this is no creation, and the two rows are 000003
    // and the colleague's.
    EXPECT_FALSE(form().creatie());
    EXPECT_EQ(ui.text("tr_naam"), "DHL");
    EXPECT_EQ(rows(), 2);
    // Saves, and so ends the edit before F5 asks for the next code.
    ui.type("<PgDown>");

    ui.type("<F5>9<Enter>");
    EXPECT_EQ(ui.answer("Ja"), "Code bestaat niet, wenst u ze aan te maken");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_TRUE(form().creatie());
    ui.type("GLS<PgDown>");
    EXPECT_EQ(nameOf("000009"), "GLS");

    ui.type("<F5>3<Enter>");
    EXPECT_EQ(ui.box(), "") << "a known code asks nothing";
    EXPECT_EQ(ui.text("tr_naam"), "Bpost");
    EXPECT_EQ(status(), RecordStatus::Edit);
}

TEST_F(KeyCombo, InRecordModeTheNewRecordWaitsForTheSaveAfterTheYes)
{
    ctx.appl.bevcre = true; // asked once, not twice
    ui.open("transpcomborec");
    ui.type("<F5>5<Enter>");
    EXPECT_EQ(ui.answer("Nee"), "Code bestaat niet, wenst u ze aan te maken");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    ui.type("<Enter>");
    EXPECT_EQ(ui.answer("Ja"), "Code bestaat niet, wenst u ze aan te maken");
    EXPECT_EQ(ui.box(), "");
    EXPECT_TRUE(form().creatie());
    // Yes alone stores nothing here; the row is in the table only after the PgDown below.
    EXPECT_EQ(rows(), 0);
    ui.type("TNT<PgDown>");
    EXPECT_EQ(nameOf("000005"), "TNT");
}

TEST_F(KeyCombo, AReferenceCodeMustExistUnlessItIsMadeOnTheSpot)
{
    add("000004", "Bpost");
    ui.open("zendcombo");
    ui.type("4<Enter>");
    EXPECT_EQ(ui.focused(), "opmerking");
    EXPECT_EQ(ui.form<ShipmentByCombo>().m_transporter, "000004") << "padded to the width of the code";

    // Left by the mouse, an unknown code stays as typed, unchecked.
    ui.click("Sleutel");
    ui.type("88");
    ui.click("Opmerking");
    EXPECT_EQ(ui.box(), "");
    // Leaving by the mouse still pads 88 to 000088; what is skipped is the search for the record,
    // and with it the question.
    EXPECT_EQ(ui.form<ShipmentByCombo>().m_transporter, "000088");

    ui.click("Sleutel");
    ui.type("<Enter>");
    EXPECT_EQ(ui.answer("Nee"), "Code bestaat niet, wenst u ze aan te maken");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(ui.focused(), "sleutel");
    ui.type("<Enter>");
    EXPECT_EQ(ui.answer("Ja"), "Code bestaat niet, wenst u ze aan te maken");
    // The first Enter leaves the name and the second confirms the form, which stores 000088 and
    // lets the combo move on to the next field.
    ui.type("Dachser<Enter><Enter>");
    EXPECT_EQ(nameOf("000088"), "Dachser");
    EXPECT_EQ(ui.focused(), "opmerking");

    // A creation form that makes nothing leaves the code refused; so does an empty code.
    ui.click("Sleutel");
    ui.type("12<Enter>");
    ui.answer("Ja");
    ui.type("<Esc>");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    // Six times, because 12 has been padded to the six characters of 000012.
    ui.type("<Backspace><Backspace><Backspace><Backspace><Backspace><Backspace><Enter>");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(ui.focused(), "sleutel");
}

TEST_F(KeyCombo, F2ConfirmsTheCodeChosenInTheLookup)
{
    add("000004", "Bpost");
    add("000005", "Dachser");
    ui.open("zendcombo");
    ui.type("<F2>");
    // The lookup starts with the name column; Tab goes over to the code, where 5 leads to 000005.
    ui.type("<Tab>5<Enter>");
    EXPECT_EQ(ui.form<ShipmentByCombo>().m_transporter, "000005");
    EXPECT_EQ(ui.focused(), "opmerking") << "as if Enter was pressed";
}

TEST_F(KeyCombo, OnlyTheFirstRecordButtonFollowsTheForm)
{
    add("000001", "Bpost");
    add("000002", "DHL");
    ui.open("transpcombo");
    const KivToolbar& buttons = *ui.form<TransportersByCombo>().m_buttons;
    EXPECT_EQ(buttons.buttonNames(), QStringList({"btGoFirst", "btGoPrev", "btGoNext", "btGoLast", "btNew", "btSave",
                                                  "btUndo", "btPrint", "btEdit", "btFind", "btdelete", "btExit"}));
    EXPECT_EQ(buttons.button("btGoFirst")->toolTip(), "Eerste Record");
    EXPECT_EQ(buttons.button("btExit")->toolTip(), "Sluit dit scherm af");
    EXPECT_EQ(ui.text("tr_naam"), "DHL");
    EXPECT_TRUE(buttons.button("btGoFirst")->isEnabled()) << "the form opens on its last record";
    ui.screenshot("kivtoolbar");
    // The click shows that the toolbar carries no action of its own: the record changes only with
    // the Ctrl+Left that follows.
    ui.click(*buttons.button("btGoFirst"));
    EXPECT_EQ(ui.text("tr_naam"), "DHL") << "the buttons do nothing themselves";
    ui.type("<Ctrl+Left>");
    EXPECT_EQ(ui.text("tr_naam"), "Bpost");
    EXPECT_FALSE(buttons.button("btGoFirst")->isEnabled());
    // Back to the last record, where the first button is enabled, so that its being disabled after
    // F6 can only come from the edit and not from the position.
    ui.type("<Ctrl+Right>");
    ui.type("<F6>");
    EXPECT_FALSE(buttons.button("btGoFirst")->isEnabled()) << "not while a record is edited";
    EXPECT_TRUE(buttons.button("btSave")->isEnabled()) << "the others have no rule";
}

} // namespace
} // namespace orbelin
