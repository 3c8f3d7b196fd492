/*
 * Follows two ways in which a form sends mail to where the mail ends up. The error dialog mails a
 * file through the mail server, here an SMTP sink, and the mail button hands its recipients to the
 * desktop's program, here a recorder in place of xdg-email.
 */
#include "messaging/forms/mail_senders.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "messaging/forms/register_forms.h"
#include "messaging/program_recorder.h"
#include "messaging/smtp_sink.h"
#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"

#include <QPushButton>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class MailSendersFormsTest : public FormTest {
protected:
    MailSendersFormsTest() { registerMessagingForms(ui.forms()); }

    QTemporaryDir folder;
};

TEST_F(MailSendersFormsTest, TheErrorDataAreMailedWhenTheUserAgrees)
{
    // Opened before a server is set, the dialog must be gone again by itself. The settings below
    // have to wait until after this check.
    ui.open("kivemailerror", {"help@kiv.be", folder.filePath("error.txt"), ""});
    EXPECT_EQ(ui.activeName(), "") << "without a mail server there is nothing to mail through";

    SmtpSink sink(SmtpSink::Mode::Plain);
    KivSysvar& settings = ui.context().sysvar;
    settings.email_cdo_server = "127.0.0.1";
    settings.email_cdo_port = sink.port;
    settings.email_cdo_from = "verkoop@orbelin-proef.be";
    writeFile(folder.filePath("error.txt"), "fout");
    ui.open("kivemailerror", {"help@kiv.be", folder.filePath("error.txt"), ""});
    ASSERT_EQ(ui.activeName(), "kivemailerror");
    EXPECT_EQ(ui.form().caption(), "Email errorgegevens");
    ui.screenshot("kivemailerror");
    // Cancelling leaves the sink empty, so the single message counted further down comes from the
    // click on ok.
    ui.click("cancel");
    EXPECT_TRUE(sink.messages().isEmpty());

    ui.open("kivemailerror", {"help@kiv.be", folder.filePath("error.txt"), ""});
    ui.click("ok");
    EXPECT_EQ(ui.activeName(), "");
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_THAT(sink.messages()[0].toStdString(), testing::HasSubstr("X-Envelope-To: help@kiv.be\r\n"));
}

TEST_F(MailSendersFormsTest, TheMailButtonHandsItsRecipientsToTheDesktop)
{
    test::ProgramRecorder program("xdg-email");

    ui.open("kivformsms"); // any open form will do as the button's host
    auto& button = ui.form().make<KivZendMail>();
    button.mouseOnly();
    // The recipients come from a function, set before the first click. The text it gives is split
    // at the semicolon into two arguments.
    button.to = [] { return QString("jan@maes.be;piet@maes.be"); };
    EXPECT_TRUE(button.pushButton()->text().isEmpty());
    ui.run([&] { button.pushButton()->click(); });
    EXPECT_EQ(program.arguments(), "--utf8\n--\njan@maes.be\npiet@maes.be\n");

    // Without the program the same click raises two boxes, answered in their order: first that the
    // program could not be run, then that the mail failed.
    program.remove();
    ui.run([&] { button.pushButton()->click(); });
    EXPECT_THAT(ui.answer("OK").toStdString(), testing::HasSubstr("Mail could not be run"));
    EXPECT_EQ(ui.answer("OK"), "Fout bij verzenden e-mail");
}

} // namespace
} // namespace orbelin::test
