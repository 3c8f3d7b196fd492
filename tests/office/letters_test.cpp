/*
 * Makes real letters with a WrdDossierAuto form and checks what they leave behind: saved
 * documents, PDF files, log lines, mails and messages to the user. Typically a test registers a
 * letter with letter(), sets letters.dossier and calls opendoc, which merges the data of dossier
 * 000101 into the letter's document and passes the result to the editor, the printer or the mail.
 * The merge's open and mail hooks are replaced where a letter would otherwise start a desktop
 * program. Other tests check the definitions themselves, their codes and file names, and the last
 * one the refresh of a user's templates.
 */
#include "office/dossier_letters.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "letter_fixture.h"
#include "messaging/email.h"
#include "messaging/smtp_sink.h"
#include "office/document_definition.h"
#include "office/letter_definitions.h"
#include "office/template_refresh.h"
#include "platform/db/database.h"
#include "platform/files/file_lock.h"
#include "platform/files/table_file.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/email_profielen.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "schema/f_dlpx.h"
#include "schema/word_vertalingen.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>

namespace orbelin::office {
namespace {

using test::field;

class LettersTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        ctx.appl.tempdir = home.filePath("tmp");
        QDir().mkpath(ctx.appl.tempdir);
        ctx.sysvar.pdfprinter_map = home.filePath("pdf");
        ctx.db.insert(db::Row(dossiers::table)
                          .set(dossiers::ds_code, "000101")
                          .set(dossiers::ds_bschlnaam, "Dubois Marie")
                          .set(dossiers::ds_datum, QDate(2026, 3, 4))
                          .set(dossiers::ds_schadebedrag, *Decimal::parse(QString("1234.5"))));
        ctx.db.insert(db::Row(dossiers2::table).set(dossiers2::ds_code, "000101").set(dossiers2::ds_utaal, "F"));
        // A merge field is built from three tables: this header ties the list Dossier to code D1,
        // expdfd names the fields under D1, and expvld holds the expression for each form and
        // field name. A letter reaches them through its ad_listnaam.
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, dossierLettersForm)
                          .set(expdfh::edh_naam, "Dossier")
                          .set(expdfh::edh_code, "D1"));
        // The amount 1234.5 becomes 1.234,50 in the letter and the date 04.03.26; vrij joins a
        // literal to a field and gives x000101.
        for (const auto& [name, expression] : std::vector<std::pair<QString, QString>>{{"naam", "ds_bschlnaam"},
                                                                                       {"bedrag", "ds_schadebedrag"},
                                                                                       {"datum", ".ds_datum"},
                                                                                       {"fout", "ds_bschlnaam +* 1"},
                                                                                       {"vrij", "'x' + ds_code"}}) {
            ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "D1").set(expdfd::edd_veld, name));
            ctx.db.insert(db::Row(expvld::table)
                              .set(expvld::vl_form, dossierLettersForm)
                              .set(expvld::vl_veld, name)
                              .set(expvld::vl_expr, expression));
        }
        // A fixed text is used in a letter under its name with an underscore in front, so this one
        // is the field _groet.
        ctx.db.insert(db::Row(word_vertalingen::table)
                          .set(word_vertalingen::wv_naam, "groet")
                          .set(word_vertalingen::wv_tekstnl, "Met vriendelijke groeten")
                          .set(word_vertalingen::wv_tekstfr, "Salutations distinguées"));
        ctx.db.insert(db::Row(word_vertalingen::table)
                          .set(word_vertalingen::wv_naam, "Lijst")
                          .set(word_vertalingen::wv_tekstfr, "Liste"));
    }

    // Registers a letter and writes its document, named after the code in small letters. An empty
    // body gives a definition whose document does not exist, as the tests for missing documents
    // need. The callback more runs after the defaults and before the insert, so its changes win
    // and count for the document's path too.
    void letter(const QString& code, const QString& body, std::function<void(db::Row&)> more = {})
    {
        db::Row row(autodocs::table);
        row.set(autodocs::ad_code, code)
            .set(autodocs::ad_form, dossierLettersForm)
            .set(autodocs::ad_listnaam, "Dossier")
            .set(autodocs::ad_file, code.toLower())
            .set(autodocs::ad_log, true)
            .set(autodocs::ad_copies, 1)
            .set(autodocs::ad_volgtype, 1);
        if (more)
            more(row);
        ctx.db.insert(row);
        if (!body.isEmpty()) {
            QDir().mkpath(letters.sourceFolder("Dossier"));
            test::letterWithBody(body).save(letters.autodoc2file(row));
        }
    }

    // Reads the log of dossier 000101 alone, through the dosdet tag; the test of follow-up letters
    // compares the order of these lines as well.
    QStringList loggedFiles()
    {
        QStringList files;
        for (const db::Row& row : ctx.db.rows(db::Query(doslog::tag::dosdet, {"000101"})))
            files << row[doslog::dl_file];
        return files;
    }

    // Turns each PDF in the printer's folder into one line of file name and text, oldest file
    // first. Line breaks and runs of spaces are squeezed to single spaces, so a check does not
    // depend on the page layout. It needs the program pdftotext; without it the names still come,
    // but with no text.
    QString printedText()
    {
        QStringList texts;
        QDir folder(ctx.sysvar.pdfprinter_map);
        for (const QFileInfo& file : folder.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed)) {
            QProcess text;
            text.start("pdftotext", {file.absoluteFilePath(), "-"});
            text.waitForFinished();
            texts << file.fileName() + ": " + QString::fromUtf8(text.readAllStandardOutput()).simplified();
        }
        return texts.join('\n');
    }

    QTemporaryDir home;
    WrdDossierAuto letters{ctx};
};

TEST_F(LettersTest, MakeheaderIsAPlaceForAConcreteLettersForm)
{
    struct HeadedLetters : office::WrdDossierAuto {
        using WrdDossierAuto::WrdDossierAuto;
        void makeheader(int listNumber) override { headings << listNumber; }
        QList<int> headings;
    };
    HeadedLetters headed(ctx);
    // The call goes through a reference to the base type, so the number is recorded only if
    // makeheader is dispatched to the override.
    office::KivBrievenWord& letters = headed;
    letters.makeheader(3);
    EXPECT_EQ(headed.headings, QList<int>{3});
}

TEST_F(LettersTest, DossierLetterHoldsTheMergedDataAndIsLoggedOnceItExists)
{
    letter(
        "KORVEL",
        "<text:p>" + field("naam") + " " + field("bedrag") + " " + field("datum") + " " + field("_groet") + " " +
            field("vrij") + "</text:p>",
        [](db::Row& r) {
            r.set(autodocs::ad_herinnerdoc, "RAPPEL").set(autodocs::ad_herinnertermijn, 10).set(autodocs::ad_taal, "F");
        });
    letters.dossier = "000101";
    letters.mailmerge().open = [](const QString&) { return OpenResult::Opened; };
    // The code is found whatever its case, and a name that already has its extension keeps it as
    // typed: brief.ODT, with no second extension. The folder is the letter A followed by the
    // dossier number.
    ASSERT_TRUE(letters.opendoc(Edit, "korvel", "brief.ODT", true));
    EXPECT_TRUE(letters.lastMade());
    const QString saved = QDir(letters.word_path).filePath("A000101/brief.ODT");
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(OdfText::load(saved).plainText(), "Dubois Marie 1.234,50 04.03.26 Salutations distinguées x000101");
    // The bad expression was told once, and left its field empty.
    EXPECT_EQ(prompt.texts(), QStringList{"Error in expressie : ds_bschlnaam +* 1"});
    const std::vector<db::Row> log = ctx.db.rows(db::Query(doslog::table));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][doslog::dl_file], "wrdDossierAuto\\A000101\\brief.ODT");
    EXPECT_EQ(log[0][doslog::dl_herinnerdoc], "RAPPEL");
    // The term is not counted from the dossier's date: ten days after 4 March would be 14 March.
    EXPECT_EQ(log[0][doslog::dl_herinnerdat], QDate(2026, 6, 25));
    EXPECT_TRUE(QFileInfo::exists(QDir(ctx.appl.tempdir).filePath("dataSource.dbf")));

    // A letter that cannot be opened counts as not made, and leaves no log line.
    letters.mailmerge().open = [](const QString&) { return OpenResult::Failed; };
    letters.opendoc(Edit, "KORVEL", "tweede", true);
    EXPECT_FALSE(letters.lastMade());
    EXPECT_EQ(ctx.db.count(db::Query(doslog::table)), 1);
}

TEST_F(LettersTest, ALetterMadeAgainUnderTheSameNameKeepsTheFirst)
{
    letter("KORVEL", "<text:p>" + field("naam") + "</text:p>");
    letters.dossier = "000101";
    letters.mailmerge().open = [](const QString&) { return OpenResult::Opened; };
    const QDir folder(QDir(letters.word_path).filePath("A000101"));
    // All three calls ask for one name. The first letter gets it, the next ones _2 and _3, and the
    // log has to name the file each call really wrote.
    for (int made = 0; made < 3; ++made)
        ASSERT_TRUE(letters.opendoc(Edit, "KORVEL", "brief_20260304_101500", true));
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              QStringList({"brief_20260304_101500.odt", "brief_20260304_101500_2.odt", "brief_20260304_101500_3.odt"}));
    QStringList logged;
    for (const db::Row& line : ctx.db.rows(db::Query(doslog::table)))
        logged << line[doslog::dl_file];
    logged.sort();
    EXPECT_EQ(logged, QStringList({"wrdDossierAuto\\A000101\\brief_20260304_101500.odt",
                                   "wrdDossierAuto\\A000101\\brief_20260304_101500_2.odt",
                                   "wrdDossierAuto\\A000101\\brief_20260304_101500_3.odt"}));
}

TEST_F(LettersTest, UsersWhoMakeALetterUnderOneNameAtOnceEachKeepTheirOwn)
{
    // The name is taken in the same step as the file is written: a name tested first and written later would let
    // two users pass the test and the second replace the first's letter.
    letter("KORVEL", "<text:p>" + field("naam") + "</text:p>", [](db::Row& r) { r.set(autodocs::ad_log, false); });
    constexpr int users = 4;
    constexpr int made = 10;
    const QString logFolder = home.filePath("LogInformex");
    std::vector<std::unique_ptr<test::TestUser>> colleagues;
    std::vector<std::unique_ptr<WrdDossierAuto>> forms;
    // Each user gets a context, form and temporary folder of their own, so their data files cannot
    // meet. Shared are the firm, the letters' folder and the log folder, where the names have to
    // be settled between them.
    for (int user = 0; user < users; ++user) {
        colleagues.push_back(std::make_unique<test::TestUser>(firm));
        Context& own = colleagues.back()->ctx;
        own.appl.progdir = ctx.appl.progdir;
        own.appl.tempdir = home.filePath(QString("tmp%1").arg(user));
        QDir().mkpath(own.appl.tempdir);
        forms.push_back(std::make_unique<WrdDossierAuto>(own));
        forms.back()->word_path = letters.word_path;
        forms.back()->dossier = "000101";
        forms.back()->word_logpath = logFolder;
        forms.back()->mailmerge().open = [](const QString&) { return OpenResult::Opened; };
    }
    {
        // The inner block ends before the counting: a jthread joins when it is destroyed, so no
        // letter is still being written when the folders are read.
        std::vector<std::jthread> threads;
        for (int user = 0; user < users; ++user)
            threads.emplace_back([&, user] {
                for (int letter = 0; letter < made; ++letter)
                    forms[static_cast<std::size_t>(user)]->opendoc(Edit, "KORVEL", "brief", true);
            });
    }
    // Four users with ten letters each make 40 files per folder, although every call asked for
    // brief; a smaller number means that a letter was lost.
    for (const QString& folder : {QDir(letters.word_path).filePath("A000101"), logFolder})
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), users * made) << folder.toStdString();
}

TEST_F(LettersTest, ACopyThatFailsLeavesTheDocumentItWouldHaveReplaced)
{
    letter("BRON", "<text:p>Bron</text:p>");
    const db::Row source = *letterDefinition(ctx, "BRON");
    const QDir folder(letters.sourceFolder("Dossier"));
    const QString kept = folder.filePath("bestaand.odt");
    auto keptText = [&] { return OdfText::load(kept).plainText(); };
    test::letterWithBody("<text:p>Al bestaand</text:p>").save(kept);
    // Nothing can be read where the copy comes from: the letter's document went, a folder was chosen to import.
    QFile::remove(letters.autodoc2file(source));
    const QString unreadable = home.filePath("elders/bestaand.odt");
    QDir().mkpath(unreadable);
    const std::vector<std::pair<QString, std::function<void()>>> copies{
        {"KOPIE", [&] { EXPECT_FALSE(copyLetter(letters, "Dossier", source, "KOPIE", "bestaand")); }},
        {"IMPORT", [&] { importLetter(letters, "Dossier", unreadable, "IMPORT"); }},
    };
    for (const auto& [code, copy] : copies) {
        // Agrees to replace bestaand.odt, so a refusal by the user cannot be what saves it.
        prompt.willAnswer(Answer::Yes);
        copy();
        const QStringList told = prompt.takeTexts();
        EXPECT_TRUE(told.join(" ").contains("Bestand kan niet gekopieerd worden : ")) << told.join(" ").toStdString();
        EXPECT_EQ(keptText(), "Al bestaand") << code.toStdString();
        // No definition may stay behind for a copy that failed, or the code would point to a
        // document that was never made for it.
        EXPECT_FALSE(letterDefinition(ctx, code)) << code.toStdString();
    }
}

TEST_F(LettersTest, ANewLetterFromASavedTemplateKeepsItsVersionAndMergesWithItsHeader)
{
    // The proposed code has ten characters and starts with an underscore. addLetter returns the
    // code under which the letter is registered, and that is the one used from there on.
    db::Row definition = newLetterDefinition(letters, "Dossier");
    EXPECT_TRUE(definition[autodocs::ad_code].startsWith('_'));
    EXPECT_EQ(definition[autodocs::ad_code].size(), 10);
    definition.set(autodocs::ad_file, "herinnering").set(autodocs::ad_log, true).set(autodocs::ad_copies, 1);
    const QString code = addLetter(letters, definition, QStringLiteral(ORBELIN_SAVED_TEMPLATES "/brief.ott"));
    const OdfText main = OdfText::load(letters.autodoc2file(*letterDefinition(ctx, code)));
    // A template package states the media type of a template. Left like that, the letter's
    // document would count as a template and not as a text.
    EXPECT_EQ(main.files().entry("mimetype"), "application/vnd.oasis.opendocument.text");
    EXPECT_EQ(main.version(), "1.3");
    EXPECT_TRUE(QString::fromUtf8(main.files().entry("META-INF/manifest.xml")).contains("manifest:version=\"1.3\""));

    letters.dossier = "000101";
    ASSERT_TRUE(letters.opendoc(Print, code, "herinnering", true));
    ASSERT_TRUE(letters.lastMade());
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("Groothandel De Vonk BV Kortrijk Dubois Marie")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Blad 1")) << printed.toStdString();
    const OdfText saved = OdfText::load(QDir(letters.word_path).filePath("A000101/herinnering.odt"));
    EXPECT_EQ(saved.version(), "1.3");
    // A preview picture kept from the template would show the page before the merge, so the saved
    // letter goes without one.
    EXPECT_FALSE(saved.files().has("Thumbnails/thumbnail.png"));
}

TEST_F(LettersTest, FollowUpsPrintFirstAndARingIsCutOnce)
{
    letter("HOOFD", "<text:p>Hoofdbrief " + field("naam") + "</text:p>",
           [](db::Row& r) { r.set(autodocs::ad_volgdoc1, "VOLG1").set(autodocs::ad_volgdoc2, "VOLG2"); });
    letter("VOLG1", "<text:p>Eerste vervolg</text:p>", [](db::Row& r) { r.set(autodocs::ad_copies, 2); });
    // VOLG2 names HOOFD as its own follow-up, which closes a ring. HOOFD is already under way
    // then, so it is not started again: volg1, volg2, hoofd and nothing more.
    letter("VOLG2", "<text:p>Tweede vervolg</text:p>", [](db::Row& r) { r.set(autodocs::ad_volgdoc1, "HOOFD"); });
    letters.dossier = "000101";
    ASSERT_TRUE(letters.opendoc(Print, "HOOFD", {}, true));
    // Without a file name the log names the letter's document in #Dossier, not a file in A000101.
    EXPECT_EQ(loggedFiles(), (QStringList{"wrdDossierAuto\\#Dossier\\volg1.odt", "wrdDossierAuto\\#Dossier\\volg2.odt",
                                          "wrdDossierAuto\\#Dossier\\hoofd.odt"}));
    const QString printed = printedText();
    // Two copies are one PDF with 2x in its name, not two files, so three letters make three
    // files.
    EXPECT_TRUE(printed.contains("volg1 (lade 0, 2x).pdf: Eerste vervolg")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("hoofd (lade 0, 1x).pdf: Hoofdbrief Dubois Marie")) << printed.toStdString();
    EXPECT_EQ(printed.count(".pdf"), 3);
    ASSERT_FALSE(prompt.notices.isEmpty());
    EXPECT_EQ(prompt.notices.back(),
              "Afgedrukt naar " +
                  QDir::toNativeSeparators(QDir(ctx.sysvar.pdfprinter_map).filePath("hoofd (lade 0, 1x).pdf")))
        << "the status line names the letter's file";
}

TEST_F(LettersTest, KeptFollowUpsGoIntoTheLetterAndAMissingDocumentIsTold)
{
    letter("HOOFD", "<text:p>Hoofdbrief</text:p>", [](db::Row& r) {
        // Follow-up type 2 keeps the follow-up letter and puts it before the main letter in one
        // document; type 1, the default of letter(), prints it apart.
        r.set(autodocs::ad_volgdoc1, "BIJLAGE").set(autodocs::ad_volgtype, 2).set(autodocs::ad_log, false);
    });
    letter("BIJLAGE", "<text:p>Bijlage " + field("naam") + "</text:p>");
    letter("WEG", {});
    letters.dossier = "000101";
    letters.mailmerge().open = [](const QString&) { return OpenResult::Opened; };
    ASSERT_TRUE(letters.opendoc(Edit, "HOOFD", "samen", true));
    EXPECT_EQ(letters.mailmerge().lastLetter()->plainText(), "Bijlage Dubois Marie\nHoofdbrief");

    // A known letter without a document gives true with lastMade() false, while an unknown code
    // gives false. A caller has to look at lastMade() to know whether there is a letter.
    EXPECT_TRUE(letters.opendoc(Print, "WEG", {}, true));
    EXPECT_FALSE(letters.lastMade());
    EXPECT_TRUE(prompt.lastText().startsWith("Hoofddocument bestaat niet : ")) << prompt.lastText().toStdString();
    EXPECT_FALSE(letters.opendoc(Print, "NIETS"));
    EXPECT_EQ(prompt.lastText(), "Ongeldig document");
    // BIJLAGE has logging on, yet it leaves no line of its own once it has gone into HOOFD, which
    // has logging off.
    EXPECT_EQ(ctx.db.count(db::Query(doslog::table)), 0);
}

TEST_F(LettersTest, FollowUpsKeptForALetterThatIsNotMadeGoIntoNoOtherLetter)
{
    // The letter's own document is missing, so its follow-up letter, already merged, has no letter to go before.
    letter("ZONDER", {}, [](db::Row& r) { r.set(autodocs::ad_volgdoc1, "BIJLAGE").set(autodocs::ad_volgtype, 2); });
    letter("BIJLAGE", "<text:p>Bijlage " + field("naam") + "</text:p>");
    letter("ANDER", "<text:p>Andere brief</text:p>");
    letters.dossier = "000101";
    letters.mailmerge().open = [](const QString&) { return OpenResult::Opened; };
    EXPECT_TRUE(letters.opendoc(Edit, "ZONDER", "zonder", true));
    EXPECT_FALSE(letters.lastMade());
    // The kept letter is dropped when ZONDER comes to nothing. If it stayed, the next letter made
    // with this form would begin with the text of BIJLAGE.
    EXPECT_EQ(letters.mailmerge().keptLetters(), 0u);
    ASSERT_TRUE(letters.opendoc(Edit, "ANDER", "ander", true));
    EXPECT_EQ(letters.mailmerge().lastLetter()->plainText(), "Andere brief");
    EXPECT_EQ(loggedFiles(), QStringList{"wrdDossierAuto\\A000101\\ander.odt"});
}

TEST_F(LettersTest, MailHandsTheLetterWithItsProfileToTheDesktop)
{
    ctx.db.insert(db::Row(email_profielen::table)
                      .set(email_profielen::ep_code, "EXP")
                      .set(email_profielen::ep_to, "a@b.be; c@d.be")
                      .set(email_profielen::ep_cc, "kopie@b.be")
                      .set(email_profielen::ep_bcc, "archief@b.be; stil@b.be")
                      .set(email_profielen::ep_subject, "Uw dossier")
                      .set(email_profielen::ep_body, "Zie bijlage"));
    letter("MAIL", "<text:p>Brief</text:p>", [](db::Row& r) { r.set(autodocs::ad_emailprofiel, "EXP"); });
    letters.dossier = "000101";
    DesktopMail sent;
    // Takes the place of the desktop's mail program and keeps what it would have received; true
    // reports the mail as handed over.
    letters.mailmerge().mail = [&](Context&, const DesktopMail& mail) {
        sent = mail;
        return true;
    };
    ASSERT_TRUE(letters.opendoc(Mail, "MAIL", "mail", true));
    // One address field may hold several addresses: it is split at the semicolon and the space
    // after it is dropped.
    EXPECT_EQ(sent.to, (QStringList{"a@b.be", "c@d.be"}));
    EXPECT_EQ(sent.cc, QStringList{"kopie@b.be"});
    EXPECT_EQ(sent.bcc, (QStringList{"archief@b.be", "stil@b.be"}));
    EXPECT_EQ(sent.subject, "Uw dossier");
    EXPECT_EQ(sent.body, "Zie bijlage");
    ASSERT_EQ(sent.attachments.size(), 1);
    EXPECT_TRUE(sent.attachments[0].endsWith("A000101/mail.odt"));
    EXPECT_TRUE(QFileInfo::exists(sent.attachments[0]));
}

TEST_F(LettersTest, SendMailsTheSavedLetterThroughTheServer)
{
    test::SmtpSink sink(test::SmtpSink::Mode::Plain);
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = sink.port;
    ctx.sysvar.email_cdo_from = "schade@orbelin-proef.be";
    ctx.db.insert(db::Row(email_profielen::table)
                      .set(email_profielen::ep_code, "EXP")
                      .set(email_profielen::ep_to, "expert@proef.be")
                      .set(email_profielen::ep_cc, "kopie@proef.be")
                      .set(email_profielen::ep_bcc, "archief@proef.be")
                      .set(email_profielen::ep_subject, "Herinnering dossier")
                      .set(email_profielen::ep_body, "Zie bijlage"));
    letter("RAPPEL", "<text:p>Rappel " + field("naam") + "</text:p>",
           [](db::Row& r) { r.set(autodocs::ad_emailprofiel, "EXP"); });
    letters.dossier = "000101";
    ASSERT_TRUE(letters.opendoc(Send, "RAPPEL", "rappel", true));
    EXPECT_TRUE(letters.lastMade()) << prompt.texts().join('\n').toStdString();
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Subject: Herinnering dossier"));
    EXPECT_TRUE(messages[0].contains("X-Envelope-To: expert@proef.be,kopie@proef.be,archief@proef.be"));
    EXPECT_TRUE(messages[0].contains("\r\nCc: kopie@proef.be\r\n"));
    EXPECT_EQ(messages[0].count("archief@proef.be"), 1) << "a blind copy is in the envelope alone";
    EXPECT_TRUE(messages[0].contains("rappel.odt"));
    EXPECT_EQ(loggedFiles(), QStringList{"wrdDossierAuto\\A000101\\rappel.odt"});
}

TEST_F(LettersTest, AMergeFieldTakesTheSourceFieldOfExactlyItsNameBeforeOneThatBeginsWithIt)
{
    ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "D1").set(expdfd::edd_veld, "promo"));
    ctx.db.insert(db::Row(expvld::table)
                      .set(expvld::vl_form, dossierLettersForm)
                      .set(expvld::vl_veld, "promo")
                      .set(expvld::vl_expr, "dl_promo"));
    // The delivery-note line has the logical dl_promotie before the text dl_promo.
    letters.tExpTables = {{"f_dlpx"}, {"dossiers"}};
    // The expression dl_promo is also the beginning of dl_promotie, which stands earlier in the
    // table. Stopping at the first name that begins alike would make the field a logical instead
    // of a text of dl_promo's width.
    ASSERT_TRUE(letters.makeStruct("Dossier", "N", ""));
    const auto promo = std::ranges::find_if(letters.tExpData, [](const ExportField& f) { return f.name == "promo"; });
    ASSERT_NE(promo, letters.tExpData.end());
    EXPECT_EQ(promo->field.type, ValueType::Text);
    EXPECT_EQ(promo->field.width, f_dlpx::dl_promo.width);
    // Sorted by name, then the fixed texts in table order, the title and the date.
    QStringList names;
    for (const ExportField& f : letters.tExpData)
        names << f.name;
    EXPECT_EQ(names, (QStringList{"bedrag", "datum", "fout", "naam", "promo", "vrij", "_groet", "_titel", "_datum"}));
}

TEST_F(LettersTest, ADataFileThatAnotherHoldsGetsANumberedName)
{
    letter("KORT", "<text:p>" + field("naam") + "</text:p>");
    letters.dossier = "000101";
    const QString first = QDir(ctx.appl.tempdir).filePath("dataSource.dbf");
    // The lock stays in held for the whole test, since dataSource.dbf must still be taken when
    // opendoc picks a name; it then goes on to dataSource1.dbf.
    const auto held = FileLock::tryLock(first);
    ASSERT_TRUE(held);
    ASSERT_TRUE(letters.opendoc(Print, "KORT", {}, true));
    const TableFile data = TableFile::open(QDir(ctx.appl.tempdir).filePath("dataSource1.dbf"));
    ASSERT_EQ(data.size(), 1);
    EXPECT_EQ(data.record(0).value(u"naam"), Value("Dubois Marie"));
    // The letter itself does not use bedrag: the data file also has the list's other fields, and
    // the amount is already a formatted text there.
    EXPECT_EQ(data.record(0).value(u"bedrag"), Value("1.234,50"));
}

TEST_F(LettersTest, DefinitionChecksRefuseInTheirOrder)
{
    letter("BESTAAND", "<text:p>x</text:p>");
    const QString folder = letters.sourceFolder("Dossier");
    // One definition and the refusal it must get; an empty refusal means that it is accepted. old
    // is the file name the letter had before, which counts when an existing letter is changed.
    // follow goes into the second follow-up field.
    struct Case {
        bool creating;
        QString code, file, follow, kind, old;
        int followKind;
        QString refusal;
    } cases[] = {
        {true, "", "a", "", "", "", 1, "Bestandscode bestaat al of ongeldig"},
        {true, "BESTAAND", "a", "", "", "", 1, "Bestandscode bestaat al of ongeldig"},
        {true, "NIEUW", QString(76, 'a'), "", "", "", 1, "Bestandsnaam te lang, maximum 75 karakters"},
        {true, "NIEUW", "brief:1", "", "", "", 1, "Bestandsnaam ongeldig, naam werd aangepast"},
        {true, "NIEUW", "../../x", "", "", "", 1, "Bestandsnaam ongeldig, naam werd aangepast"},
        {true, "NIEUW", "a", "NIEUW", "", "", 1, "Vervolgdocument mag niet hetzelfde zijn als het hoofddocument"},
        {true, "NIEUW", "a", "X", "", "", 0, "Vul eerst het type van de vervolgbrieven in"},
        {true, "NIEUW", "a", "X", "L", "", 1, "Een document met vervolgbrieven mag geen lijst zijn"},
        {true, "NIEUW", "BESTAAND", "", "", "", 1, "Documentnaam bestaat reeds !"},
        {false, "BESTAAND", "Bestaand.doc", "", "", "bestaand", 1, ""},
        {false, "BESTAAND", "bestaand", "", "", "ander", 1, "Documentnaam bestaat reeds !"},
        {true, "NIEUW", "brief1", "", "", "", 1, ""},
    };
    // Bestaand.doc equals its old name apart from case and extension, so that letter may keep it;
    // with the old name ander the same document belongs to another letter and is refused. The name
    // of 76 characters is one over the limit.
    for (const Case& c : cases) {
        db::Row row(autodocs::table);
        row.set(autodocs::ad_code, c.code)
            .set(autodocs::ad_file, c.file)
            .set(autodocs::ad_volgdoc2, c.follow)
            .set(autodocs::ad_typedoc, c.kind)
            .set(autodocs::ad_volgtype, c.followKind);
        const auto refusal = checkDefinition(
            ctx, row, {.creating = c.creating, .sourceFolder = folder, .oldFile = c.old, .typedFile = c.file});
        EXPECT_EQ(refusal.value_or(""), c.refusal) << c.file.toStdString();
    }
    db::Row cleaned(autodocs::table);
    // checkDefinition also repairs the row it refuses: brief:1 becomes brief1, and the second call
    // accepts it. A caller therefore has to go on with the changed row.
    cleaned.set(autodocs::ad_code, "N").set(autodocs::ad_file, "brief:1");
    EXPECT_TRUE(checkDefinition(ctx, cleaned, {.creating = true, .sourceFolder = folder}));
    EXPECT_EQ(cleaned[autodocs::ad_file], "brief1");
    EXPECT_FALSE(checkDefinition(ctx, cleaned, {.creating = true, .sourceFolder = folder}));

    QDir(folder).mkpath(".");
    for (const char* name : {"korvel.ott", "andere.ott", "_basis.odt", "gewoon.odt"})
        QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly);
    // The .ott files come first by name, then the document that starts with an underscore;
    // gewoon.odt is left out. proposed is a position in choices, here 1 for korvel.
    const TemplateList list = templateList(folder, {}, folder);
    QStringList names;
    for (const TemplateChoice& choice : list.choices)
        names << choice.name;
    EXPECT_EQ(names, (QStringList{"andere", "korvel", "_basis"}));
    EXPECT_EQ(list.proposed, 1);
}

TEST_F(LettersTest, ACodeChangesEverywhereOnlyInAnExclusiveSessionAndNeverToOneInUse)
{
    letter("OUD", {});
    // ANDER refers to OUD twice and the log line does so once; a change of code has to reach all
    // of these, or they would name a letter that is gone.
    letter("ANDER", {}, [](db::Row& r) { r.set(autodocs::ad_volgdoc2, "OUD").set(autodocs::ad_herinnerdoc, "OUD"); });
    ctx.db.insert(db::Row(doslog::table)
                      .set(doslog::dl_dossier, "000101")
                      .set(doslog::dl_det, "000020")
                      .set(doslog::dl_herinnerdoc, "OUD"));
    // NIEUW is free here, so the session alone causes the refusal.
    EXPECT_EQ(changeLetterCode(ctx, "OUD", "NIEUW").value_or(""),
              "Deze bewerking kan enkel worden uitgevoerd in exclusieve modus");
    ctx.appl.login_exclusive = true;
    // Codes are compared without regard to case: ander meets ANDER, and further on nieuw is stored
    // as NIEUW.
    EXPECT_EQ(changeLetterCode(ctx, "OUD", "ander").value_or(""), "Code bestaat al");
    EXPECT_EQ(refusedNewCode(ctx, "ander").value_or(""), "Documentcode bestaat reeds");
    EXPECT_EQ(refusedNewCode(ctx, QString(21, 'X')).value_or(""), "Documentcode mag maximum 20 karakters zijn");
    // No text returned means that the change went through.
    EXPECT_FALSE(changeLetterCode(ctx, "OUD", "nieuw"));
    EXPECT_TRUE(ctx.db.exists(autodocs::tag::code, {"NIEUW"}));
    EXPECT_FALSE(ctx.db.exists(autodocs::tag::code, {"OUD"}));
    const db::Row other = *ctx.db.find(autodocs::tag::code, {"ANDER"});
    EXPECT_EQ(other[autodocs::ad_volgdoc2], "NIEUW");
    EXPECT_EQ(other[autodocs::ad_herinnerdoc], "NIEUW");
    EXPECT_EQ(ctx.db.rows(db::Query(doslog::table))[0][doslog::dl_herinnerdoc], "NIEUW");
}

TEST(TemplateRefresh, CopiesWhatDiffersInSizeOrDayAndLeavesTheDefaultTemplate)
{
    QTemporaryDir shared, own;
    auto write = [](const QString& path, const QByteArray& bytes, QDateTime when) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // The bytes have to be written out before the time is set; written later, on closing, they
        // would give the file the present time again.
        file.flush();
        file.setFileTime(when, QFileDevice::FileModificationTime);
    };
    const QDateTime monday(QDate(2026, 6, 15), QTime(9, 0));
    write(shared.filePath("korvel.ott"), "new", monday);
    write(shared.filePath("normal.ott"), "shared", monday);
    write(shared.filePath("same.ott"), "abc", monday);
    write(shared.filePath("notes.txt"), "x", monday);
    // korvel.ott has the same size as the shared one, three bytes, and differs only in its day, so
    // the day alone must cause the copy. normal.ott differs in both and is still left as it is.
    write(own.filePath("korvel.ott"), "old", monday.addDays(-1));
    write(own.filePath("normal.ott"), "mine", monday.addDays(-1));
    // An hour later is still the same day, and the size is equal, so this file is not copied.
    write(own.filePath("same.ott"), "abc", monday.addSecs(3600));
    // A link in the shared folder brings no file from elsewhere into a user's own templates.
    QTemporaryDir elsewhere;
    write(elsewhere.filePath("private.ott"), "private", monday);
    QFile::link(elsewhere.filePath("private.ott"), shared.filePath("linked.ott"));
    // One copy: korvel.ott. The other four shared names are the default template, an unchanged
    // file, a file that is no template and a link.
    EXPECT_EQ(refreshTemplates(shared.path(), own.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(own.filePath("linked.ott")));
    auto content = [&](const char* name) {
        QFile file(own.filePath(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    EXPECT_EQ(content("korvel.ott"), "new");
    EXPECT_EQ(content("normal.ott"), "mine");
    EXPECT_FALSE(QFileInfo::exists(own.filePath("notes.txt")));
    // Copied with the shared file's day, it is not copied again.
    EXPECT_EQ(refreshTemplates(shared.path(), own.path()), 0);
}

} // namespace
} // namespace orbelin::office
