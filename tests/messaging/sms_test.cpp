/*
 * Sends text messages through an outgoing folder, polls an incoming one for status files, and
 * compares the files, rows and prompts with fixed expectations. sendSms writes an XML file and a
 * row in sms_out; pollSmsStatus finds that row by the number in SYNSMSID, stores the status in
 * words and renames the file. Both take their folders from ctx.sysvar, so a test redirects or
 * breaks them by changing a setting. Message numbers start at 00000001 in each test.
 */
#include "messaging/sms.h"

#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "schema/klpx.h"
#include "schema/sms_out.h"
#include "support/firm/firm.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin {
namespace {

class SmsTest : public test::EmptyFirmTest {
protected:
    // Sets up enough for request() to pass each check: two folders that exist, a sender and one
    // customer. The sender has spaces around it to show that they are trimmed.
    void SetUp() override
    {
        QDir(folder.path()).mkdir("in");
        QDir(folder.path()).mkdir("uit");
        ctx.sysvar.sms_in = folder.filePath("in");
        ctx.sysvar.sms_uit = folder.filePath("uit");
        ctx.sysvar.sms_sender = " Elektro Maes ";
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, "000001")
                          .set(klpx::kl_nam, "Bouw Peeters")
                          .set(klpx::kl_gsm, "+32 475 00 00 00"));
    }

    // The number differs from the customer's stored one and has separators: +32 475/12.34.56 goes
    // into the message file as +32475123456. The ampersand of the default text needs escaping in
    // XML.
    SmsRequest request(const QString& text = "A & B") const
    {
        return {.customer = "000001", .customerName = "Bouw Peeters", .gsm = "+32 475/12.34.56", .text = text};
    }

    QString outgoing(const QString& name) const { return QDir(ctx.sysvar.sms_uit).filePath(name); }

    // Writes a status file as the gateway would. ID holds a decoy, because the message is found by
    // SYNSMSID, and SCSTAMP has outer spaces that must not reach the row.
    void dropStatus(const QString& name, const QString& id, const QString& status)
    {
        writeFile(QDir(ctx.sysvar.sms_in).filePath(name),
                  QString("<?xml version=\"1.0\"?>\n<SMS>\n<ID>x</ID>\n<SYNSMSID>%1</SYNSMSID>\n<STATUS>%2</STATUS>\n"
                          "<SCSTAMP> 15/06/2026 10:31 </SCSTAMP>\n<STAMP>20260615103105</STAMP>\n</SMS>\n")
                      .arg(id, status)
                      .toLatin1());
    }

    // The message must exist, since the result of the search is used unchecked.
    db::Row row(const QString& number) { return *ctx.db.find(sms_out::tag::code, {number}); }

    QTemporaryDir folder;
};

TEST_F(SmsTest, TheMessageFileHoldsTheCleanedNumberAndEscapedTextInLatin1)
{
    // The escaped bytes are UTF-8 for an e with an acute accent and the euro sign. Latin-1 has the
    // first as byte E9 but lacks the second, which becomes a question mark in the file. The row
    // keeps both characters, trimmed but not escaped.
    const SmsSent sent = sendSms(ctx, request(QString::fromUtf8("  A & B <\xc3\xa9\xe2\x82\xac>  ")));
    EXPECT_EQ(sent.number, "00000001");
    EXPECT_EQ(sent.file, outgoing("sms000001.xml"));
    EXPECT_EQ(readFile(sent.file), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<SMS>\n<ID>00000001</ID>\n"
                                   "<CONTENT>A &amp; B &lt;\xe9?&gt;</CONTENT>\n<RECIPIENT>+32475123456</RECIPIENT>\n"
                                   "<SENDER>Elektro Maes</SENDER>\n<SMSPORT />\n<SMSID />\n<STATUS />\n<SCSTAMP />\n"
                                   "<STAMP />\n</SMS>\n");
    const db::Row stored = row("00000001");
    EXPECT_EQ(stored[sms_out::Content], QString::fromUtf8("A & B <\xc3\xa9\xe2\x82\xac>"));
    // Recipient holds the customer code here, while in the file it is the phone number. The row
    // keeps the number as typed, in clientgsm.
    EXPECT_EQ(stored[sms_out::Recipient], "000001");
    EXPECT_EQ(stored[sms_out::clientgsm], "+32 475/12.34.56");
    EXPECT_EQ(stored[sms_out::sender], "Elektro Maes");
    EXPECT_EQ(stored[sms_out::status], "");
}

TEST_F(SmsTest, TheNumberPlateGoesInFrontOnlyWhenAskedAndGiven)
{
    // The plate is trimmed before it goes in front. A ticked box without a plate adds no prefix,
    // and neither does a plate without the tick.
    for (const auto& [plate, ticked, content] : std::initializer_list<std::tuple<const char*, bool, const char*>>{
             {" 1-ABC-123 ", true, "Nrplt : 1-ABC-123, Klaar"}, {"", true, "Klaar"}, {"1-ABC-123", false, "Klaar"}}) {
        SmsRequest sms = request("Klaar");
        sms.numberPlate = plate;
        sms.sendNumberPlate = ticked;
        const SmsSent sent = sendSms(ctx, sms);
        EXPECT_THAT(readFile(sent.file).toStdString(), testing::HasSubstr(std::string("<CONTENT>") + content + "<"));
        // The prefix goes to the gateway only; the row keeps the text that was typed.
        EXPECT_EQ(row(sent.number)[sms_out::Content], "Klaar");
        // Stands for the gateway taking the file. Left in place, it would make the next round's
        // file get a name with the message number added.
        QFile::remove(sent.file);
    }
}

TEST_F(SmsTest, ASecondSmsBeforeTheGatewayTookTheFirstGetsAFileOfItsOwn)
{
    const SmsSent first = sendSms(ctx, request("eerste"));
    const SmsSent second = sendSms(ctx, request("tweede"));
    // The plain name is still in use, so the number of the second message is added to it and the
    // first file is not overwritten.
    EXPECT_EQ(second.file, outgoing("sms000001_00000002.xml"));
    EXPECT_THAT(readFile(first.file).toStdString(), testing::HasSubstr("eerste"));
    EXPECT_THAT(readFile(second.file).toStdString(), testing::HasSubstr("tweede"));
    EXPECT_EQ(QDir(ctx.sysvar.sms_uit).entryList(QDir::Files).size(), 2) << "no temporary file stays behind";
    EXPECT_EQ(ctx.db.count(db::Query(sms_out::table)), 2);
}

TEST_F(SmsTest, AMessageFileThatCannotBeWrittenRecordsNothing)
{
    // This folder was not made, so writing fails. The row count at the end shows that no row is
    // left for a message whose file could not be written.
    ctx.sysvar.sms_uit = folder.filePath("weg");
    EXPECT_THROW((void)sendSms(ctx, request()), FileError);
    ctx.sysvar.sms_uit = folder.filePath("uit");
    SmsRequest elsewhere = request();
    // The customer code becomes part of the file name, so a path in it has to fail too. The
    // listing below looks in the parent of the outgoing folder for a stray file.
    elsewhere.customer = "../x";
    EXPECT_THROW((void)sendSms(ctx, elsewhere), FileError);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(ctx.db.count(db::Query(sms_out::table)), 0);
}

TEST_F(SmsTest, TheChecksComeInTheirOrder)
{
    // Gives the message of the first check that fails, or an empty text when the message may be
    // sent.
    const auto refusal = [this](const SmsRequest& sms) {
        const std::optional<SmsRefusal> refused = checkSms(ctx, sms);
        return refused ? refused->message : QString();
    };
    EXPECT_EQ(refusal(request()), "");
    SmsRequest sms = request("");
    // Customer and text are both missing here, and the customer is the one reported. Each later
    // step mends one fault or adds one that is checked earlier.
    sms.customer = "";
    EXPECT_EQ(refusal(sms), "Geleive een klant te selecteren !");
    sms.customer = "000001";
    EXPECT_EQ(refusal(sms), "Gelieve een bericht in te vullen !");
    sms.text = "x";
    sms.gsm = "";
    EXPECT_EQ(refusal(sms), "Het gsmnummer heeft het verkeerde formaat +99999999999");
    sms.gsm = "0475 12 34 56";
    EXPECT_EQ(checkSms(ctx, sms)->field, SmsField::Number);
    // The number is still wrong, so this answer shows that the outgoing folder is checked before
    // it. Emptying the incoming folder next shows that this one comes earlier still.
    ctx.sysvar.sms_uit = folder.filePath("weg");
    EXPECT_EQ(refusal(sms), "Gelieve een sms-uit directory te selecteren (systeem/instellingen) !");
    ctx.sysvar.sms_in = "";
    EXPECT_EQ(refusal(sms), "Gelieve een sms-in directory te selecteren (systeem/instellingen) !");
    // Both folders exist again and request() is complete, which leaves the sender: a single space
    // counts as none.
    ctx.sysvar.sms_in = ctx.sysvar.sms_uit = folder.path();
    ctx.sysvar.sms_sender = " ";
    EXPECT_EQ(refusal(request()), "Gelieve een verzender in te vullen in systeem/instellingen");
}

TEST_F(SmsTest, AStatusFileUpdatesItsMessageAndIsRenamed)
{
    (void)sendSms(ctx, request());
    (void)sendSms(ctx, request());
    dropStatus("sms_a.xml", "00000001", "16");
    dropStatus("sms_b.xml", "00000002", "8");
    // No message has this number yet, so the file must keep its name and wait.
    dropStatus("sms_c.xml", "00000099", "1");
    writeFile(QDir(ctx.sysvar.sms_in).filePath("andere.xml"), "<SYNSMSID>00000001</SYNSMSID><STATUS>1</STATUS>");
    pollSmsStatus(ctx);

    EXPECT_EQ(row("00000001")[sms_out::status], "Out of credit");
    EXPECT_EQ(row("00000001")[sms_out::scstamp], "15/06/2026 10:31");
    EXPECT_EQ(row("00000001")[sms_out::stamp], "20260615103105");
    EXPECT_EQ(row("00000002")[sms_out::status], "Unknow status");
    // 15 June 2026, 10:30:00 is 37,800 seconds after midnight.
    EXPECT_EQ(QDir(ctx.sysvar.sms_in).entryList(QDir::Files, QDir::Name),
              (QStringList{"andere.xml", "sms_a.xml.20260615103037800", "sms_b.xml.20260615103037800", "sms_c.xml"}));
    EXPECT_EQ(prompt.notices.value(0), "SMS Verzonden Gsmnr : +32 475/12.34.56 Bericht : A & B");

    // The file of an unknown message is read again, and applied once its message is there.
    (void)sendSms(ctx, request());
    // Gives the third message the number that sms_c.xml has been waiting for, so that the next
    // poll finds its row.
    ctx.db.update(sms_out::table, db::Expr(sms_out::smsExternalId) == "00000003",
                  {db::assign(sms_out::smsExternalId, "00000099")});
    pollSmsStatus(ctx);
    EXPECT_EQ(row("00000099")[sms_out::status], "Sent");
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(SmsTest, AStatusFileThatCannotBeRenamedIsAppliedAgainAtTheNextPoll)
{
    (void)sendSms(ctx, request());
    dropStatus("sms_a.xml", "00000001", "1");
    // The suffix is the date, the hour and minute, and the seconds of the day run together:
    // 20260615, 1030 and 37800. A folder of that name makes the rename fail.
    QDir(ctx.sysvar.sms_in).mkdir("sms_a.xml.20260615103037800"); // its new name is taken
    pollSmsStatus(ctx);
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Probleem tijdens het hernoemen van de sms-xml"});
    EXPECT_EQ(row("00000001")[sms_out::status], "Sent");
    EXPECT_TRUE(QFile::exists(QDir(ctx.sysvar.sms_in).filePath("sms_a.xml")));
    // The status is stored in spite of the failed rename, but the notice is held back; otherwise
    // it would return at each poll while the file keeps its name.
    EXPECT_TRUE(prompt.notices.isEmpty());
}

TEST_F(SmsTest, AStatusEntryThatIsNoFileIsReported)
{
    QDir(ctx.sysvar.sms_in).mkdir("sms_map.xml");
    pollSmsStatus(ctx);
    EXPECT_EQ(prompt.takeTexts(),
              QStringList{QDir(ctx.sysvar.sms_in).filePath("sms_map.xml") + " : Sms File werd niet gevonden !"});
}

TEST_F(SmsTest, AHugeFileOrALinkAmongTheStatusFilesIsPassedOverAndTheNextOneApplied)
{
    (void)sendSms(ctx, request());
    (void)sendSms(ctx, request());
    const QDir in(ctx.sysvar.sms_in);
    // Sparse: a gigabyte that takes no room, with a status of the first message at its start.
    dropStatus("sms_a.xml", "00000001", "4");
    QFile huge(in.filePath("sms_a.xml"));
    // ReadWrite keeps the status at the start of the file, where WriteOnly alone would truncate
    // it. If the file were read, message 1 would become "Ack ok".
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    // A link to a colleague's status file, and one to a file that is always being written.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("sms.xml"), "<SYNSMSID>00000001</SYNSMSID><STATUS>1</STATUS>");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("sms.xml"), in.filePath("sms_b.xml")));
    ASSERT_TRUE(QFile::link("/dev/zero", in.filePath("sms_c.xml")));
    dropStatus("sms_d.xml", "00000002", "16");
    dropStatus("sms_e.xml", "00000002", "4");
    // The spaces bring the file over the bound by exactly its own length, with a complete status
    // still in front.
    writeFile(in.filePath("sms_e.xml"), readFile(in.filePath("sms_e.xml")) + QByteArray(longestSmsStatusFile, ' '));

    pollSmsStatus(ctx);
    EXPECT_EQ(row("00000002")[sms_out::status], "Out of credit") << "the honest file beside them is read";
    EXPECT_EQ(row("00000001")[sms_out::status], "") << "neither the huge file nor the link is read";
    // QDir::System is needed to list the link to /dev/zero, which is a device and not a regular
    // file.
    EXPECT_EQ(in.entryList({"sms*"}, QDir::Files | QDir::System, QDir::Name),
              (QStringList{"sms_a.xml", "sms_b.xml", "sms_c.xml", "sms_d.xml.20260615103037800", "sms_e.xml"}));
    EXPECT_EQ(readFile(elsewhere.filePath("sms.xml")), "<SYNSMSID>00000001</SYNSMSID><STATUS>1</STATUS>");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.texts().join('|').toStdString();

    EXPECT_EQ(readSmsStatusFile(in.filePath("sms_d.xml.20260615103037800")).value().status, 16);
    writeFile(in.filePath("sms_f.xml"), QByteArray(longestSmsStatusFile, ' '));
    EXPECT_TRUE(readSmsStatusFile(in.filePath("sms_f.xml"))) << "a file of the bound itself is read";
}

TEST_F(SmsTest, TheStatusWordsAndAStatusThatIsNoNumber)
{
    // A status that is empty or no number counts as 0, which reads as "Pending".
    EXPECT_EQ(parseSmsStatus("<SYNSMSID>7</SYNSMSID><STATUS></STATUS>").status, 0);
    EXPECT_EQ(parseSmsStatus("<SYNSMSID>7</SYNSMSID><STATUS>x</STATUS>").status, 0);
    EXPECT_EQ(parseSmsStatus("<SYNSMSID>7<STATUS>4</STATUS>").id, "") << "an element without its end is empty";
    for (const auto& [status, words] : std::initializer_list<std::pair<int, const char*>>{
             {0, "Pending"}, {4, "Ack ok"}, {7, "Too many attemps"}, {16, "Out of credit"}, {9, "Unknow status"}})
        EXPECT_EQ(smsStatusText(status), words);
}

TEST_F(SmsTest, TheCustomersNumberIsStoredAsTyped)
{
    // The refused number leaves the row as it was; the accepted one replaces it with its space,
    // slash and dots intact.
    EXPECT_FALSE(storeCustomerGsm(ctx, "000001", "0475 12 34 56"));
    EXPECT_TRUE(storeCustomerGsm(ctx, "000001", "+32 475/12.34.56"));
    EXPECT_EQ(prompt.takeTexts(),
              (QStringList{"Het gsmnummer heeft het verkeerde formaat +99999999999", "Klantnummer aangepast !"}));
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_gsm), "+32 475/12.34.56");
}

} // namespace
} // namespace orbelin
