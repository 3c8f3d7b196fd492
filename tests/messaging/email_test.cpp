/*
 * Takes mail from the lookup of an address to its delivery, over a few customer, contact, supplier
 * and document rows that SetUp lays down. getemail turns the codes in a KivEmail and the texts of
 * a document kind into recipient, subject and body; sendmail and sendmail_cdo carry the result to
 * an SMTP sink or to the desktop's mail program. Where encryption matters, sendSmtp is called
 * directly with its own server record. The mail server is read from ctx.sysvar, so a test that
 * sends through the sink sets it first. What the user would be told is taken from prompt, and what
 * arrived from the sink's messages.
 */
#include "messaging/email.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "messaging/program_recorder.h"
#include "messaging/smtp_sink.h"
#include "platform/db/database.h"
#include "platform/expr/scope.h"
#include "platform/files/whole_file.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"
#include "support/firm/firm.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>

namespace orbelin {
namespace {

using test::SmtpSink;

// gtest builds a new fixture object for each test, so folder and pdf start afresh each time and no
// test sees the files of another.
class EmailTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, "K1")
                          .set(klpx::kl_nam, "Elektro Maes")
                          .set(klpx::kl_email, "MAILTO:info@maes.be")
                          .set(klpx::kl_t, "F"));
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(f_kppx::kp_ref, "K1")
                          .set(f_kppx::kp_cod, "000001")
                          .set(f_kppx::kp_nam, "Jan Maes")
                          .set(f_kppx::kp_email, "jan@maes.be"));
        // This contact has no kp_email, which sends the lookup on to the address of customer K1.
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(f_kppx::kp_ref, "K1")
                          .set(f_kppx::kp_cod, "000002")
                          .set(f_kppx::kp_nam, "Zonder"));
        ctx.db.insert(db::Row(lvpx::table)
                          .set(lvpx::lv_cod, "L1")
                          .set(lvpx::lv_nam, "Kabelfabriek")
                          .set(lvpx::lv_email, "orders@kabel.be"));
        // A filled French subject beside an empty French body lets one mail show that the language
        // is settled for each text apart: the subject comes from nr_emailsubject_fr, the body
        // falls back to nr_emailbody.
        ctx.db.insert(db::Row(nrpx::table)
                          .set(nrpx::nr_cod, "FAK")
                          .set(nrpx::nr_master, true)
                          .set(nrpx::nr_emailsubject, "Factuur [nummer]")
                          .set(nrpx::nr_emailsubject_fr, "Facture [nummer]")
                          .set(nrpx::nr_emailbody, "Beste klant, bijgaand factuur [nummer].")
                          .set(nrpx::nr_emailbody_fr, ""));
        // sendmail refuses a file that does not appear, so the attachment must be on disk before a
        // test sends it. Its text is looked for again, as base64, in the received message.
        pdf = folder.filePath("factuur.pdf");
        writeFile(pdf, "%PDF-1.4 proef");
    }

    // Holds the value for the [nummer] placeholder of the FAK texts: document(17) turns "Facture
    // [nummer]" into "Facture 17".
    static expr::Variables document(int number)
    {
        expr::Variables values;
        values.set("nummer", QString::number(number));
        return values;
    }

    // Points the mail settings at the sink, which must exist by then because its port is read
    // here. No user or password is set, so these mails go out without a log-in.
    void useServer(const SmtpSink& sink)
    {
        ctx.sysvar.email_cdo_server = "127.0.0.1";
        ctx.sysvar.email_cdo_port = sink.port;
        ctx.sysvar.email_cdo_from = "verkoop@orbelin-proef.be";
    }

    QTemporaryDir folder;
    QString pdf;
};

// The K1 rows show the order of preference: contact 000001 wins with an address of its own,
// contact 000002 has none and yields to the customer, and without a contact the customer is used
// at once. The supplier is reached with an empty customer code.
TEST_F(EmailTest, FindsTheAddressOfContactCustomerOrSupplier)
{
    struct Case {
        QString klt, lev, contact;
        QString to, naam;
        bool fromContact;
        // The customer code as getemail leaves it: a known K1 stays, while K9, which has no row,
        // comes back empty.
        QString kltAfter;
    };
    const Case cases[] = {
        {"K1", "", "000001", "jan@maes.be", "Jan Maes", true, "K1"},
        {"K1", "", "000002", "info@maes.be", "Elektro Maes", false, "K1"}, // a contact without an address
        {"K1", "", "", "info@maes.be", "Elektro Maes", false, "K1"},       // "MAILTO:" goes, in any case
        {"K9", "", "", "", "", false, ""},                                 // an unknown customer is forgotten
        {"", "L1", "", "orders@kabel.be", "Kabelfabriek", false, ""},
    };
    for (const Case& c : cases) {
        KivEmail mail;
        mail.klt = c.klt;
        mail.lev = c.lev;
        mail.contact = c.contact;
        // For K9 no address is found and the mail is put up for review. Agreeing to it here makes
        // getemail return true for that row too, so one expectation fits all the cases.
        mail.review = [](KivEmail&) { return true; };
        const expr::Variables values = document(1);
        EXPECT_TRUE(mail.getemail(ctx, "FAK", &values));
        EXPECT_EQ(mail.to, c.to) << (c.klt + c.lev + c.contact).toStdString();
        EXPECT_EQ(mail.emailnaam.trimmed(), c.naam);
        EXPECT_EQ(mail.email_van_contact, c.fromContact);
        EXPECT_EQ(mail.klt, c.kltAfter);
    }
}

// One KivEmail serves three mails in a row, so what getemail worked out for one document must not
// stick to the next.
TEST_F(EmailTest, EachMailOfAFormGetsItsOwnSubjectAndOrigin)
{
    KivEmail mail;
    mail.klt = "K1";
    mail.contact = "000001";
    const expr::Variables first = document(17);
    ASSERT_TRUE(mail.getemail(ctx, "FAK", &first));
    // French customer: the French subject; the body has no French text, so it is Dutch.
    EXPECT_EQ(mail.subject, "Facture 17");
    EXPECT_EQ(mail.body, "Beste klant, bijgaand factuur 17.");
    EXPECT_TRUE(mail.email_van_contact);

    // Emptying the recipient makes getemail look it up again, now without a contact, so the flag
    // has to drop back to false. The subject still reads "Facture 17" at this point, but getemail
    // filled it itself and therefore replaces it with "Facture 18".
    mail.to.clear();
    mail.contact.clear();
    const expr::Variables second = document(18);
    ASSERT_TRUE(mail.getemail(ctx, "FAK", &second));
    EXPECT_EQ(mail.subject, "Facture 18");
    EXPECT_EQ(mail.body, "Beste klant, bijgaand factuur 18.");
    EXPECT_FALSE(mail.email_van_contact) << "a correction would be stored with the contact of the first mail";

    mail.to.clear();
    // Set from outside after getemail had left "Facture 18" there. The same variables are passed
    // again, so only the origin of the subject differs from the call before.
    mail.subject = "Uw bestelling";
    ASSERT_TRUE(mail.getemail(ctx, "FAK", &second));
    EXPECT_EQ(mail.subject, "Uw bestelling") << "a subject that the caller set stays";
}

// The review callback plays the user, and its answer becomes the result of getemail: false means
// cancelled.
TEST_F(EmailTest, ReviewOpensWhenSomethingIsMissingAndCancelSendsNothing)
{
    // K9 has no row and no address is given, so there is no recipient and the review has to open.
    KivEmail mail;
    mail.klt = "K9";
    int reviews = 0;
    mail.review = [&](KivEmail&) {
        ++reviews;
        return false;
    };
    EXPECT_FALSE(mail.getemail(ctx, "FAK"));
    EXPECT_EQ(reviews, 1);

    // With the desktop's program in charge the same incomplete mail passes without a review: the
    // counter stays at 1 from the call before.
    ctx.sysvar.__email_outlook = true;
    EXPECT_TRUE(mail.getemail(ctx, "FAK")) << "the desktop's program shows what is missing";
    EXPECT_EQ(reviews, 1);
}

// useoutlook leads sendmail to openClient instead of to a server. The callback keeps what it is
// given, so the split lists can be checked without starting a program.
TEST_F(EmailTest, TheDesktopRouteGetsEveryAttachment)
{
    const QString extra = folder.filePath("foto.jpg");
    writeFile(extra, "jpg");
    KivEmail mail;
    mail.useoutlook = true;
    // The empty part between the two semicolons is dropped, which leaves two recipients and not
    // three.
    mail.to = "a@b.be;;c@d.be";
    mail.subject = "Offerte";
    // No weg.jpg is written. A name in bijlage without a file behind it is left out and does not
    // fail the mail; the file handed to sendmail goes first, so the list is pdf, then extra.
    mail.bijlage = extra + ";" + folder.filePath("weg.jpg");
    DesktopMail handed;
    mail.openClient = [&](Context&, const DesktopMail& given) {
        handed = given;
        return true;
    };
    EXPECT_TRUE(mail.sendmail(ctx, pdf));
    EXPECT_EQ(handed.to, QStringList({"a@b.be", "c@d.be"}));
    EXPECT_EQ(handed.attachments, QStringList({pdf, extra}));

    mail.openClient = [](Context&, const DesktopMail&) { return false; };
    EXPECT_FALSE(mail.sendmail(ctx, pdf)) << "a failed hand-over is no success";
}

TEST_F(EmailTest, AFileThatNeverAppearsIsNotMailed)
{
    KivEmail mail;
    // Limits how long sendmail waits for the file to appear. Here the wait runs out in full, so a
    // short one keeps the test quick.
    mail.attachmentWait = std::chrono::seconds(1);
    mail.to = "a@b.be";
    EXPECT_FALSE(mail.sendmail(ctx, folder.filePath("nooit.pdf")));
    EXPECT_EQ(prompt.takeTexts(),
              QStringList({"Bestand bestaat niet of kan niet worden aangemaakt : " + folder.filePath("nooit.pdf")}));
}

TEST_F(EmailTest, SendsSubjectBodyAndAllAttachmentsThroughTheServer)
{
    SmtpSink sink(SmtpSink::Mode::Plain);
    useServer(sink);
    const QString extra = folder.filePath("voorwaarden.txt");
    writeFile(extra, "Algemene voorwaarden");
    KivEmail mail;
    // The space after the semicolon belongs to the separator: the envelope lists both addresses
    // without it.
    mail.to = "jan@maes.be; piet@maes.be";
    // The CR LF pair has to become a single space, so that what follows stays part of the Subject
    // line. The checks below look at both sides of this: the joined line is there, and no line
    // begins with "Bcc:".
    mail.subject = "Factuur 17\r\nBcc: iedereen@elders.be";
    mail.body = "Beste klant,\nbijgaand uw factuur.";
    mail.bijlage = extra;
    ASSERT_TRUE(mail.sendmail(ctx, pdf)) << prompt.takeTexts().join('\n').toStdString();

    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 1);
    const QString& message = messages[0];
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("X-Envelope-To: jan@maes.be,piet@maes.be"));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("Subject: Factuur 17 Bcc: iedereen@elders.be"))
        << "a line break in a header would add a header";
    EXPECT_THAT(message.toStdString(), testing::Not(testing::HasSubstr("\r\nBcc:")));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("filename=\"factuur.pdf\""));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("filename=\"voorwaarden.txt\""));
    // Attachments travel as base64, so the encoded form is searched for. The 14 bytes give 20
    // characters, short enough not to be broken over two lines.
    EXPECT_THAT(message.toStdString(), testing::HasSubstr(QByteArray("%PDF-1.4 proef").toBase64().toStdString()));
}

TEST_F(EmailTest, BlindCopiesReachTheirRecipientsWithoutAHeaderThatNamesThem)
{
    SmtpSink sink(SmtpSink::Mode::Plain);
    useServer(sink);
    KivEmail mail;
    // The arguments go by position: jan is the recipient, piet the copy, and the last string holds
    // the blind copies, split at the semicolon.
    ASSERT_TRUE(mail.sendmail_cdo(ctx, "Offerte", "Zie bijlage", "", "jan@maes.be", "piet@maes.be", pdf, {}, {},
                                  "Archief@Maes.be; stil@maes.be"));
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 1);
    const QString& message = messages[0];
    EXPECT_THAT(message.toStdString(),
                testing::HasSubstr("X-Envelope-To: jan@maes.be,piet@maes.be,archief@maes.be,stil@maes.be\r\n"));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("\r\nCc: piet@maes.be\r\n"));
    // Drops the first two lines of what the sink kept, because the envelope line there rightly
    // names the blind copies and would spoil the search.
    const QString afterEnvelope = message.section("\r\n", 2);
    EXPECT_FALSE(afterEnvelope.contains("archief@maes.be") || afterEnvelope.contains("stil@maes.be"))
        << message.toStdString();
    // No header line names them (a message id may hold the letters "bcc" by chance).
    const QStringList lines = afterEnvelope.split("\r\n");
    // Header names do not depend on case, so "BCC:" or "bcc:" would be just as wrong as "Bcc:".
    EXPECT_FALSE(std::ranges::any_of(lines, [](const QString& line) {
        return line.startsWith("Bcc:", Qt::CaseInsensitive);
    })) << message.toStdString();
}

TEST_F(EmailTest, TheDesktopsMailProgramGetsCopiesAndBlindCopies)
{
    // Takes the place of xdg-email and notes its arguments, one to a line. It has to be there
    // before openDesktopMail runs.
    const test::ProgramRecorder program("xdg-email");
    ASSERT_TRUE(KivEmail::openDesktopMail(
        ctx, {.to = {"jan@maes.be"}, .cc = {"piet@maes.be"}, .bcc = {"-stil@maes.be"}, .subject = "Offerte"}));
    // The blind copy begins with a dash and is passed unchanged as the value of --bcc. The
    // recipients come after "--", so that an address with a leading dash is not read as an option
    // there.
    EXPECT_EQ(program.arguments(),
              "--utf8\n--subject\nOfferte\n--cc\npiet@maes.be\n--bcc\n-stil@maes.be\n--\njan@maes.be\n");
}

TEST_F(EmailTest, AServerThatIsDownIsToldAndNothingCountsAsSent)
{
    // Without a port number listen() gets a free port from the system. Once the server is closed
    // nothing listens there, so a connection is refused at once instead of running into a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = port;
    KivEmail mail;
    mail.to = "jan@maes.be";
    mail.subject = "Factuur";
    EXPECT_FALSE(mail.sendmail(ctx, pdf));
    // Taken before the two calls below, so that the count of one belongs to sendmail alone.
    const QStringList told = prompt.takeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(
        told[0],
        QString("Email kan niet worden verstuurd : De mailserver 127.0.0.1 is niet bereikbaar op poort %1.").arg(port));
    // The other ways to send have to report the failure to their caller as well, not just
    // sendmail.
    EXPECT_FALSE(mail.sendmail_cdo(ctx, "x", "y", "", "jan@maes.be"));
    EXPECT_FALSE(Email_verzenden(ctx, "jan@maes.be", "x", "y"));
}

// With secure on, a mail leaves when the connection is encrypted and its certificate is trusted.
// If either is lacking, the result carries an error and the sink must have received nothing.
TEST_F(EmailTest, SecureSendingDemandsAVerifiedEncryptedConnection)
{
    struct Case {
        SmtpSink::Mode mode;
        bool trust;
        bool sent;
    };
    const Case cases[] = {
        {SmtpSink::Mode::Tls, true, true},
        {SmtpSink::Mode::StartTls, true, true},
        {SmtpSink::Mode::Tls, false, false},  // a certificate that nobody vouches for
        {SmtpSink::Mode::Plain, true, false}, // no encryption on offer: the password stays home
    };
    for (const Case& c : cases) {
        // A new sink for each case starts without messages, so the count after sending is that of
        // this case alone.
        SmtpSink sink(c.mode);
        // Port 465 is not free to take here, so the sink's own port is told to be encrypted from the start.
        const SmtpServer server{.host = "127.0.0.1",
                                .port = sink.port,
                                .user = "ann",
                                .password = "geheim",
                                .secure = true,
                                .tlsFromStart = c.mode == SmtpSink::Mode::Tls,
                                .trustedCertificates = c.trust ? sink.certificate() : QString()};
        const MailMessage message{.from = "verkoop@orbelin-proef.be",
                                  .to = {"jan@maes.be"},
                                  .subject = "Factuur",
                                  .body = "Bijgaand.",
                                  .attachments = {pdf}};
        const SendResult result = sendSmtp(server, message);
        EXPECT_EQ(result.ok(), c.sent) << int(c.mode) << ' ' << result.error.toStdString();
        EXPECT_EQ(sink.messages().size(), c.sent ? 1 : 0);
        if (!c.sent) {
            // Of the two refusals, the one with trust is the plain sink and speaks of missing
            // encryption; the one without trust speaks of the certificate. StartsWith leaves open
            // whatever detail follows the server's name.
            EXPECT_THAT(result.error.toStdString(),
                        testing::StartsWith(c.trust
                                                ? "De mailserver 127.0.0.1 biedt geen beveiligde verbinding aan, en "
                                                  "\"Secure (SSL)\" vraagt er een."
                                                : "Het certificaat van de mailserver 127.0.0.1"));
        }
        if (c.sent) {
            EXPECT_THAT(sink.messages()[0].toStdString(), testing::HasSubstr("X-Authenticated: yes"));
        }
    }
}

// secure is not set in these server records, so the demand for encryption has to come from the
// user name alone.
TEST_F(EmailTest, ALogInOnlyEverTravelsEncrypted)
{
    struct Case {
        SmtpSink::Mode mode;
        bool logIn;
        bool sent;
    };
    const Case cases[] = {
        {SmtpSink::Mode::StartTls, true, true}, // STARTTLS before the password, though "Secure (SSL)" is off
        {SmtpSink::Mode::Plain, true, false},   // a server without encryption never sees the password
        {SmtpSink::Mode::Plain, false, true},   // without a log-in plain mail stays allowed
    };
    for (const Case& c : cases) {
        SmtpSink sink(c.mode);
        // An empty user means no log-in. The plain sink gets no certificate to trust, since no
        // encrypted connection comes about with it.
        const SmtpServer server{.host = "127.0.0.1",
                                .port = sink.port,
                                .user = c.logIn ? "ann" : "",
                                .password = c.logIn ? "geheim" : "",
                                .trustedCertificates =
                                    c.mode == SmtpSink::Mode::Plain ? QString() : sink.certificate()};
        const MailMessage message{.from = "verkoop@orbelin-proef.be", .to = {"jan@maes.be"}, .subject = "Factuur"};
        const SendResult result = sendSmtp(server, message);
        EXPECT_EQ(result.ok(), c.sent) << int(c.mode) << ' ' << c.logIn << ' ' << result.error.toStdString();
        // An ASSERT, because the first message is read below and must be there.
        ASSERT_EQ(sink.messages().size(), c.sent ? 1 : 0);
        if (c.sent) {
            // Works both ways: with a log-in the sink must have noted it, and without one the note
            // must be absent.
            EXPECT_EQ(sink.messages()[0].contains("X-Authenticated: yes"), c.logIn);
        } else {
            EXPECT_EQ(result.error, "De mailserver 127.0.0.1 biedt geen beveiligde verbinding aan. Gebruiker en "
                                    "paswoord worden alleen versleuteld verstuurd: zet \"Authenticatie\" op \"Geen\" "
                                    "om zonder aanmelding te versturen.");
        }
    }
}

} // namespace
} // namespace orbelin
