/*
 * Plays the user in the form that completes a mail and in the form that keeps a PC's mail log-in,
 * with the server settings behind it. compose() hands the fixture's mail to reviewMail, and the
 * clicks that follow work on that same object, so a test reads the outcome from mail, from sent
 * and from the database. Stored settings are checked through a second reader, because the
 * session's own copy can differ from what was saved.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "messaging/email.h"
#include "messaging/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/report/printers.h"
#include "platform/system/secret_box.h"
#include "printing/forms/register_forms.h"
#include "schema/f_kppx.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

class MailFormsTest : public FormTest {
protected:
    MailFormsTest()
    {
        registerMessagingForms(ui.forms());
        // Needed as well, because the printer button of the log-in form opens prtkeuze.
        registerPrintingForms(ui.forms());
        // The customer gets no address here, so the one found in kl_email later must have been
        // stored by the form.
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "K1").set(klpx::kl_nam, "Elektro Maes"));
        for (const auto& [code, name, address] :
             {std::tuple{"000001", "Jan", "jan@maes.be"}, {"000002", "Piet", "piet@maes.be"}})
            ctx.db.insert(db::Row(f_kppx::table)
                              .set(f_kppx::kp_ref, "K1")
                              .set(f_kppx::kp_cod, code)
                              .set(f_kppx::kp_nam, name)
                              .set(f_kppx::kp_email, address));
        mail.klt = "K1";
        mail.emailnaam = "Elektro Maes";
        mail.subject = "Factuur 17";
    }

    // reviewMail gives its answer when the form closes, but this returns with the form still open.
    // sent is therefore valid only after a click has closed the form, and both mail and sent have
    // to be members to outlive the call.
    void compose()
    {
        ui.run([this] { sent = reviewMail(ui.forms(), mail); });
    }

    KivEmail mail;
    bool sent = false;
};

TEST_F(MailFormsTest, TheUserCompletesTheMailAndMayKeepTheAddress)
{
    compose();
    ASSERT_EQ(ui.activeName(), "sendmail");
    EXPECT_EQ(ui.form().caption(), "e-mail versturen (Elektro Maes)");
    EXPECT_FALSE(ui.isShown("contacts"));
    ui.click("contactsbutton");
    EXPECT_TRUE(ui.isShown("contacts"));

    // Recipient and text are still empty at this point, so the form refuses and stays open to be
    // completed.
    ui.click("verzenden");
    EXPECT_EQ(ui.answer(), "De velden 'Aan', 'Onderwerp' en 'Tekst' dienen verplicht ingevuld te worden.");
    ui.fill("to", "info@maes.be");
    ui.fill("body", "Bijgaand.");
    // Asks for the typed address to be kept with the customer. It has to come before verzenden,
    // which closes the form.
    ui.click("bewaren");
    ui.click("verzenden");
    EXPECT_TRUE(sent);
    EXPECT_EQ(mail.to, "info@maes.be");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"K1"}, klpx::kl_email), "info@maes.be");
}

TEST_F(MailFormsTest, CancellingEmptiesTheRecipient)
{
    mail.to = "jan@maes.be";
    compose();
    ui.click("annuleren");
    EXPECT_FALSE(sent);
    // The address was there before the form opened and still has to go, so a caller that looks at
    // the recipient alone finds nobody to mail.
    EXPECT_TRUE(mail.to.isEmpty());
}

TEST_F(MailFormsTest, ThePcsMailPasswordIsKeptSealed)
{
    ui.open("instemail");
    ui.fill("gebruiker_profiel", "ann");
    ui.fill("paswoord", "geheim");
    // The log-in is kept for each machine under "EML". Reading the column directly shows the text
    // as it is stored, before anything unseals it.
    const QString stored = ctx.db.lookup(f_usset::tag::code, {ctx.appl.machine, "EML"}, f_usset::uss_rvc2);
    EXPECT_TRUE(SecretBox::isSealed(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains("geheim"));

    // Reads the log-in back the way a mail does: getemail fills user and pw, the latter unsealed.
    // The review agrees because this mail has no recipient.
    KivEmail reader;
    reader.review = [](KivEmail&) { return true; };
    reader.getemail(ctx, "LST");
    EXPECT_EQ(reader.user, "ann");
    EXPECT_EQ(reader.pw, "geheim");

    // The printer for mailed prints lives in the same row and leaves the log-in as it was.
    QTemporaryDir pdfFolder;
    ctx.sysvar.pdfprinter_map = pdfFolder.path();
    ui.click("btnSetupPrinter");
    ASSERT_EQ(ui.activeName(), "prtkeuze");
    ui.click("ok");
    const db::Row row = *ctx.db.find(f_usset::tag::code, {ctx.appl.machine, "EML"});
    EXPECT_EQ(row[f_usset::uss_set1], report::Printers::folderPrinter);
    EXPECT_EQ(row[f_usset::uss_rvc2], stored);
    EXPECT_EQ(row[f_usset::uss_rvc1], "ann");
    ui.click("ok");
}

TEST_F(MailFormsTest, TheServerSettingsAreStoredOnlyWithOk)
{
    ui.open("instemail");
    ui.click("emailconfig");
    ASSERT_EQ(ui.activeName(), "kiv_email_cdo_parameters");
    ui.fill("smtp_server", "smtp.proef.be");
    ui.click("annuleren");
    EXPECT_EQ(ctx.sysvar.email_cdo_server, "smtp.proef.be") << "in force for the rest of the session";
    // A second KivSysvar loaded from the database shows what was stored, apart from ctx.sysvar,
    // which the cancelled form did change.
    KivSysvar stored;
    stored.load(ctx);
    EXPECT_TRUE(stored.email_cdo_server.isEmpty());
    ui.click("ok");
}

} // namespace
} // namespace orbelin::test
