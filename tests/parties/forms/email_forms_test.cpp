/*
 * Tests the dialog that exports customer e-mail addresses to a text file and the two pickers that
 * return ticked addresses or contacts. The fixture holds two customers, one of them with two
 * contacts, and every expected line, tick and result follows from those rows. The pickers open
 * modally on a customer code and hand their choice back as one text.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"

#include <QDir>
#include <QFile>

namespace orbelin::test {
namespace {

using namespace klpx;

class EmailForms : public FormTest {
protected:
    EmailForms()
    {
        ctx.db.remove(table, db::Expr());
        ctx.db.remove(f_kppx::table, db::Expr());
        registerPartyForms(ui.forms());
        // Two addresses share one field, separated by a semicolon; the picker offers them as
        // separate rows.
        customer("000001", "MAES", "ELEKTRO MAES", "info@maes.be;verkoop@maes.be");
        customer("000002", "ALFA", "ALFA NV", "alfa@alfa.be");
        using namespace f_kppx;
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(kp_ref, "000001")
                          .set(kp_cod, "000020")
                          .set(kp_nam, "JAN MAES")
                          .set(kp_email, "jan@maes.be"));
        // This contact has no e-mail address, yet the contact picker must still offer him.
        ctx.db.insert(db::Row(f_kppx::table).set(kp_ref, "000001").set(kp_cod, "000040").set(kp_nam, "PIET"));
    }

    void customer(const QString& code, const QString& search, const QString& name, const QString& email)
    {
        ctx.db.insert(db::Row(table)
                          .set(kl_cod, code)
                          .set(kl_opv, search)
                          .set(kl_nam, name)
                          .set(kl_email, email)
                          .set(kl_tel, "056 21 33 44")
                          .set(kl_klstatus, "G"));
    }
};

TEST_F(EmailForms, ExpEmailWritesTheFileAndStaysOpenForAnother)
{
    ctx.sysvar.interesses = true;
    ui.open("ExpEmail");
    EXPECT_EQ(ui.form().caption(), "Aanmaken van emailadressen bestand");
    EXPECT_EQ(ui.text("BESTAND"), "email.txt");
    EXPECT_EQ(ui.text("SEL_SOORT"), "Gewone klant") << "status G unless emptied";
    ui.screenshot("expemail");
    ui.fill("PATH", ctx.appl.tempdir);
    ui.click("OK");
    EXPECT_EQ(ui.answer(), "Bestand is aangemaakt, klanten: 2");
    QFile written(QDir(ctx.appl.tempdir).filePath("email.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The lines use the search name, so "Maes" and not "Elektro Maes", in alphabetical order. The
    // two addresses of Maes keep their semicolon and so take up two fields. The file is opened
    // without text mode, so the line ends are compared as written.
    EXPECT_EQ(written.readAll(), QByteArray("Alfa;alfa@alfa.be;056 21 33 44\r\n"
                                            "Maes;info@maes.be;verkoop@maes.be;056 21 33 44\r\n"));
    EXPECT_EQ(ui.activeName(), "expemail");

    // This folder does not exist, so the file cannot be opened there.
    ui.fill("PATH", QDir(ctx.appl.tempdir).filePath("geen/map"));
    ui.click("OK");
    EXPECT_THAT(ui.answer().toStdString(), testing::StartsWith("Kan bestand niet openen"));
    ui.fill("BESTAND", "");
    ui.click("OK");
    EXPECT_EQ(ui.box(), "") << "no file name, nothing happens";
    ui.click("CANCEL");
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(EmailForms, ThePickersHandBackWhatWasTicked)
{
    ui.openModal("kivklant_email_select", {"000001"});
    EXPECT_EQ(ui.form().caption(), "Email adressen Elektro Maes");
    ui.screenshot("kivklant-email-select");
    // The rows are the customer's own two addresses and then the contact's, so this ticks the
    // first and the third.
    ui.type("+<Down><Down>+");
    ui.click("OK");
    EXPECT_EQ(ui.result().text(), "info@maes.be;jan@maes.be");

    ui.openModal("kivklant_kontact_select", {"000001"});
    EXPECT_EQ(ui.form().caption(), "Kontact personen Elektro Maes");
    ui.type("<Down>+");
    ui.click("OK");
    EXPECT_EQ(ui.result().text(), "Piet");

    ui.openModal("kivklant_kontact_select", {"000001"});
    // Cancelling drops the tick that was just made.
    ui.type("+");
    ui.click("CANCEL");
    EXPECT_EQ(ui.result().text(), "");

    // An unknown customer gives the message and leaves no form open.
    ui.openModal("kivklant_email_select", {"999999"});
    EXPECT_EQ(ui.answer(), "Ongeldige klant");
    EXPECT_EQ(ui.activeName(), "");
}

} // namespace
} // namespace orbelin::test
