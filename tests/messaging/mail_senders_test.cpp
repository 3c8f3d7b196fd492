/*
 * Runs the mail senders against a recording SMTP sink and looks at what reached it: how many
 * messages, to which envelope recipients and with which subject and attachments. A test first
 * points the settings in ctx at the sink with useServer, because create gives no KivSendEmail or
 * KivEmailError without a server. Failures are checked on two sides, in the sender's own report
 * and in the prompts that the user would see. The last test replaces the desktop's xdg-email by a
 * recorder and reads back its arguments.
 */
#include "messaging/mail_senders.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "messaging/program_recorder.h"
#include "messaging/smtp_sink.h"
#include "platform/files/whole_file.h"
#include "support/firm/firm.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin {
namespace {

using test::SmtpSink;
using testing::HasSubstr;

class MailSendersTest : public test::EmptyFirmTest {
protected:
    // Must come before create, and the sink must outlive the sending, since the settings hold no
    // more than its address and port.
    void useServer(const SmtpSink& sink)
    {
        ctx.sysvar.email_cdo_server = "127.0.0.1";
        ctx.sysvar.email_cdo_port = sink.port;
        ctx.sysvar.email_cdo_from = "verkoop@orbelin-proef.be";
    }

    // Gives the rest of the line after the first X-Envelope-To, or an empty string if there is
    // none. Several recipients of one message stand on that line with commas between them.
    static std::string envelopeTo(const QString& message)
    {
        return message.section("X-Envelope-To: ", 1).section("\r\n", 0, 0).toStdString();
    }

    QTemporaryDir folder;
};

TEST_F(MailSendersTest, EachAddressAndEachFaxEntryIsAMessageOfItsOwn)
{
    SmtpSink sink(SmtpSink::Mode::Plain);
    useServer(sink);
    writeFile(folder.filePath("offerte.pdf"), "%PDF-1.4");
    // Of the three entries two are sent: "geen adres" is neither an address nor a fax entry and is
    // passed over without an error. The second attachment does not exist, which does not stop the
    // message either. create has already removed MAILTO: and made the address lower case.
    auto sender = KivSendEmail::create(ctx, "MAILTO:X@Example.com; fax 123;geen adres;", "Offerte 12", "Bijgaand.",
                                       folder.filePath("offerte.pdf"), folder.filePath("ontbreekt.pdf"));
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->par_email, "x@example.com; fax 123;geen adres;");
    sender->doemail();
    EXPECT_EQ(sender->sent, 2);
    EXPECT_TRUE(sender->lasterrormessage.isEmpty());
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(envelopeTo(messages[0]), "x@example.com");
    EXPECT_EQ(envelopeTo(messages[1]), "\"fax 123\"") << "as written, which the server quotes";
    EXPECT_THAT(messages[0].toStdString(), HasSubstr("Subject: Offerte 12"));
    EXPECT_THAT(messages[0].toStdString(), HasSubstr("filename=\"offerte.pdf\""));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MailSendersTest, AFailedAddressStaysInTheReportAfterALaterOneWasSent)
{
    // The second argument names the recipient that this sink refuses, in the lower case in which
    // the sender passes it on.
    SmtpSink sink(SmtpSink::Mode::Plain, {"x@example.com"});
    useServer(sink);
    auto sender = KivSendEmail::create(ctx, "X@Example.com;y@example.com", "Offerte", "Bijgaand.");
    ASSERT_TRUE(sender);
    // Keeps the failure out of the prompts; it is then found in lasterrormessage alone, which the
    // success of the second address must not clear.
    sender->silentmode = true;
    sender->doemail();
    EXPECT_EQ(sender->sent, 1);
    EXPECT_THAT(sender->lasterrormessage.toStdString(), testing::StartsWith("x@example.com: "));
    EXPECT_EQ(sink.messages().size(), 1);
    EXPECT_TRUE(prompt.messages.empty());

    // Without it each failure is shown.
    sender = KivSendEmail::create(ctx, "X@Example.com;y@example.com", "Offerte", "Bijgaand.");
    // Two addresses but one prompt: the address that was accepted shows nothing.
    sender->doemail();
    ASSERT_EQ(prompt.messages.size(), 1U);
    EXPECT_THAT(prompt.messages[0].text.toStdString(), testing::StartsWith("Email kon niet worden verzonden\n"));
}

TEST_F(MailSendersTest, WithoutAServerNoSenderIsMade)
{
    EXPECT_FALSE(KivSendEmail::create(ctx, "x@example.com", "", ""));
    EXPECT_FALSE(KivEmailError::create(ctx, "x@example.com", "", ""));
    // This sender depends on the mailmapi setting and not on the server, so with the setting on it
    // is made although no server is known.
    ctx.sysvar.mailmapi = false;
    EXPECT_FALSE(KivMapi::create(ctx));
    ctx.sysvar.mailmapi = true;
    EXPECT_TRUE(KivMapi::create(ctx));
}

TEST_F(MailSendersTest, TheErrorDataGoOnceToTheWholeListOrOnceToEachAddress)
{
    SmtpSink sink(SmtpSink::Mode::Plain);
    useServer(sink);
    // The spaces here and around " versie 3 " must be gone in the subjects expected below.
    ctx.ms.ms_fnaam = " Elektro Maes ";
    ctx.appl.username = "ANN";
    writeFile(folder.filePath("error.txt"), "fout op lijn 12");
    auto sender = KivEmailError::create(ctx, "help@kiv.be;dev@kiv.be", folder.filePath("error.txt"), " versie 3 ");
    ASSERT_TRUE(sender);
    // One message with both addresses in its envelope. The line end in the expected subject shows
    // that the version is not part of it here, whereas doemail adds it.
    sender->send();
    ASSERT_EQ(sink.messages().size(), 1);
    const QString one = sink.messages()[0];
    EXPECT_EQ(envelopeTo(one), "help@kiv.be,dev@kiv.be");
    EXPECT_THAT(one.toStdString(), HasSubstr("Subject: Elektro Maes - ANN\r\n"));
    EXPECT_THAT(one.toStdString(), HasSubstr("15/06/2026 - ANN"));
    EXPECT_THAT(one.toStdString(), HasSubstr("filename=\"error.txt\""));

    auto each = KivEmailError::create(ctx, "help@kiv.be;dev@kiv.be", folder.filePath("error.txt"), " versie 3 ");
    each->doemail();
    const QStringList messages = sink.messages();
    // The sink still holds the message of send(), so the two of doemail are at 1 and 2.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(envelopeTo(messages[1]), "help@kiv.be");
    EXPECT_EQ(envelopeTo(messages[2]), "dev@kiv.be");
    EXPECT_THAT(messages[2].toStdString(), HasSubstr("Subject: Elektro Maes - ANN - versie 3\r\n"));
}

TEST_F(MailSendersTest, TheDesktopsMailProgramGetsTheRecipients)
{
    {
        // With the recorder's program removed the call fails and tells the user. The block ends
        // this recorder before the next one takes the same name.
        test::ProgramRecorder program("xdg-email");
        program.remove();
        EXPECT_FALSE(zendMail(ctx, "jan@maes.be"));
        EXPECT_THAT(prompt.takeTexts().join('|').toStdString(), HasSubstr("Fout bij verzenden e-mail"));
    }
    const test::ProgramRecorder program("xdg-email");
    EXPECT_TRUE(zendMail(ctx, " jan@maes.be ; -x@maes.be;"));
    EXPECT_EQ(program.arguments(), "--utf8\n--\njan@maes.be\n-x@maes.be\n");
}

} // namespace
} // namespace orbelin
