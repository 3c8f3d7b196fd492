/*
 * Drives the SMS form, its timer and its button through a scripted user interface, then checks the
 * files and database rows that come out. Every test starts from one customer, one standard message
 * and a temporary folder with "in" and "uit" below it. A message that is sent appears as an XML
 * file in "uit" and as a row in sms_out. A status report travels the other way: a file in "in"
 * ends up as the status of the row with the same external id.
 */
#include "messaging/forms/sms.h"

#include "core/sysvar.h"
#include "messaging/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/klpx.h"
#include "schema/sms_message.h"
#include "schema/sms_out.h"
#include "support/forms/form_test.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class SmsFormsTest : public FormTest {
protected:
    SmsFormsTest()
    {
        registerMessagingForms(ui.forms());
        QDir(folder.path()).mkdir("in");
        QDir(folder.path()).mkdir("uit");
        KivSysvar& settings = ui.context().sysvar;
        settings.sms_in = folder.filePath("in");
        settings.sms_uit = folder.filePath("uit");
        settings.sms_sender = "Elektro Maes";
        // The code is stored with leading zeros and the number with blanks, a slash and dots, so
        // the tests can show that "42" finds "000042" and that the number is stripped only when it
        // is sent.
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, "000042")
                          .set(klpx::kl_nam, "Garage Peeters")
                          .set(klpx::kl_gsm, "+32 475/12.34.56"));
        ctx.db.insert(db::Row(sms_message::table)
                          .set(sms_message::sms_code, "KLAAR")
                          .set(sms_message::sms_omschrijving, "Wagen klaar")
                          .set(sms_message::sms_message, "Uw wagen staat klaar."));
    }

    // Returns bare file names, without subfolders. A missing folder also gives an empty list.
    QStringList sent() const { return QDir(folder.filePath("uit")).entryList(QDir::Files); }

    QTemporaryDir folder;
};

TEST_F(SmsFormsTest, ACustomerAndAStandardMessageMakeTheSms)
{
    // The number "42" is filled up to the stored code, and the blank after the name is gone from
    // the caption.
    ui.open("kivformsms", {"1-ABC-123", "Garage Peeters ", "42"});
    EXPECT_EQ(ui.form().caption(), "Versturen Sms-bericht : Garage Peeters - 1-ABC-123");
    EXPECT_EQ(ui.text("klant"), "000042");
    EXPECT_EQ(ui.text("gsm"), "+32 475/12.34.56");
    EXPECT_EQ(ui.focused(), "sms");
    // The code is found although it is typed in lower case. Title and text are filled in from the
    // stored message.
    ui.type("klaar<Enter>");
    EXPECT_EQ(ui.text("titel"), "Wagen klaar");
    EXPECT_EQ(ui.text("bericht"), "Uw wagen staat klaar.");
    ui.click("nummerplaat");
    ui.screenshot("kivformsms_filled");
    ui.click("ok");
    EXPECT_EQ(ui.activeName(), "");
    ASSERT_EQ(sent(), QStringList{"sms000042.xml"});
    // The plate button has put the plate before the text, and "+32 475/12.34.56" has become
    // "+32475123456".
    EXPECT_THAT(readFile(folder.filePath("uit/sms000042.xml")).toStdString(),
                testing::HasSubstr("<CONTENT>Nrplt : 1-ABC-123, Uw wagen staat klaar.</CONTENT>\n"
                                   "<RECIPIENT>+32475123456</RECIPIENT>"));
    const db::Row row = *ctx.db.first(db::Query(sms_out::table));
    EXPECT_EQ(row[sms_out::sms_message_code], "KLAAR");
    EXPECT_EQ(row[sms_out::sms_message_title], "Wagen klaar");
    EXPECT_EQ(row[sms_out::clientname], "Garage Peeters");
}

TEST_F(SmsFormsTest, ARefusedSmsKeepsTheFormOpenAtTheFieldToPutRight)
{
    ui.open("kivformsms");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Geleive een klant te selecteren !");
    EXPECT_EQ(ui.focused(), "klant");
    ui.fill("klant", "42");
    EXPECT_EQ(ui.text("klantnaam"), "Garage Peeters");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Gelieve een bericht in te vullen !");
    EXPECT_EQ(ui.focused(), "bericht");
    ui.fill("bericht", "Tot morgen");
    // Without a plus and country code both buttons refuse the number, so it is neither stored nor
    // used.
    ui.fill("gsm", "0475 12 34 56");
    ui.click("wijzigen");
    EXPECT_EQ(ui.answer(), "Het gsmnummer heeft het verkeerde formaat +99999999999");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Het gsmnummer heeft het verkeerde formaat +99999999999");
    EXPECT_EQ(ui.focused(), "gsm");
    ui.fill("gsm", "+32 476 99 88 77");
    ui.click("wijzigen");
    EXPECT_EQ(ui.answer(), "Klantnummer aangepast !");
    // The customer keeps the number as it was typed, blanks included.
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000042"}, klpx::kl_gsm), "+32 476 99 88 77");
    EXPECT_TRUE(sent().isEmpty());
    ui.click("ok");
    EXPECT_EQ(sent(), QStringList{"sms000042.xml"});
}

TEST_F(SmsFormsTest, TheTimerPollsAtItsIntervalAndTheButtonAsksItsCheck)
{
    ui.context().sysvar.sms_interval = 0;
    EXPECT_FALSE(KivTimerSms(ui.context()).isEnabled()) << "0 polls never";
    ui.context().sysvar.sms_interval = 60'000;
    KivTimerSms timer(ui.context());
    EXPECT_TRUE(timer.isEnabled());
    // The row must exist before the tick, which matches it by SYNSMSID and turns status 4 into
    // "Ack ok".
    ctx.db.insert(db::Row(sms_out::table).set(sms_out::smsExternalId, "00000001"));
    writeFile(folder.filePath("in/sms1.xml"), "<SYNSMSID>00000001</SYNSMSID><STATUS>4</STATUS>");
    ui.run([&] { timer.tick(); });
    EXPECT_EQ(ctx.db.lookup(sms_out::tag::code, {"00000001"}, sms_out::status), "Ack ok");
    EXPECT_TRUE(timer.isEnabled());

    // The inherited constructors let the form make this button with a callback. That callback runs
    // only when the check returns true, so of the two clicks only the second counts.
    struct Refusing : KivButtonSms {
        using KivButtonSms::KivButtonSms;
        bool controle_instellingen() override { return allowed; }
        bool allowed = false;
    };
    ui.open("kivformsms");
    int opened = 0;
    auto& button = ui.form().make<Refusing>([&] { ++opened; });
    button.mouseOnly();
    EXPECT_EQ(button.pushButton()->text(), "Sms");
    ui.run([&] { button.pushButton()->click(); });
    button.allowed = true;
    ui.run([&] { button.pushButton()->click(); });
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace orbelin::test
