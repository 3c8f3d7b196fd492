/*
 * Runs the letters that events and reminders call for in an empty test firm and checks what was
 * proposed, made, logged, printed and mailed. The fixture stores dossiers and one form field, and
 * a test adds its letter templates. The test then hands events to doevents, or leaves due log
 * lines for printherinnering. Both show their rows to a callback before they make letters, so that
 * is where a test reads the proposal, changes ticks or lets another user step in. Outcomes are
 * read back from the log table, the folders and the recorded exchange and prompt.
 */
#include "office/events.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "letter_fixture.h"
#include "messaging/smtp_sink.h"
#include "office/dossier_letters.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/email_profielen.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace orbelin::office {
namespace {

using test::field;

/// The claims exchange as the event run sees it: received lists per dossier, and the prints of them.
class RecordedExchange : public ReceivedLists {
public:
    explicit RecordedExchange(Context& ctx) : m_ctx(ctx) {}

    // Positions count from 1, so position 1 is records[0]; 0 or a position past the end gives
    // nullopt.
    std::optional<Received> getRecord(int position) override
    {
        if (position < 1 || position > static_cast<int>(records.size()))
            return std::nullopt;
        return records[static_cast<std::size_t>(position - 1)];
    }
    // Adding gathers texts; a later call with add false closes the batch, records it in printed
    // when direct is set, and ignores its own text. Adding A and C and then closing with direct
    // leaves one entry, "A+C after n". The batch is emptied at each close, so one dossier's lists
    // cannot end up in the next one's print.
    void PrintList(const QString& text, bool add, bool direct) override
    {
        if (add)
            collected << text;
        else if (direct)
            // What was printed, and how many letters were made before it.
            printed << QString("%1 after %2").arg(collected.join("+")).arg(m_ctx.db.count(db::Query(doslog::table)));
        if (!add)
            collected.clear();
    }
    // Removing a list moves the later ones down one position, so a loop that removes while
    // counting upwards would skip the next list.
    bool removeRecord(int position) override
    {
        if (!getRecord(position))
            return false;
        records.erase(records.begin() + position - 1);
        return true;
    }

    std::vector<Received> records;
    QStringList collected;
    QStringList printed;

private:
    Context& m_ctx;
};

class EventsTest : public test::EmptyFirmTest {
protected:
    // Keeps the output in a folder of the test's own and stores three dossiers that differ in
    // language: F, N and none. That tells a letter for one language from a letter for any.
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        ctx.appl.tempdir = home.filePath("tmp");
        QDir().mkpath(ctx.appl.tempdir);
        ctx.sysvar.pdfprinter_map = home.filePath("pdf");
        for (const auto& [code, name, language] :
             {std::tuple{"000101", "Dubois Marie", "F"}, std::tuple{"000102", "Peeters Jan", "N"},
              std::tuple{"000103", "Smith John", ""}}) {
            ctx.db.insert(db::Row(dossiers::table)
                              .set(dossiers::ds_code, code)
                              .set(dossiers::ds_bschlnaam, name)
                              .set(dossiers::ds_hnaam, "Garage Lemaire")
                              .set(dossiers::ds_vmerk, "Peugeot"));
            ctx.db.insert(db::Row(dossiers2::table).set(dossiers2::ds_code, code).set(dossiers2::ds_utaal, language));
        }
        // The three rows link up: the form leads to code D1, D1 lists the field naam, and naam
        // stands for the expression ds_bschlnaam. A field naam in a template thus becomes the
        // dossier's name, such as Dubois Marie.
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, dossierLettersForm)
                          .set(expdfh::edh_naam, "Dossier")
                          .set(expdfh::edh_code, "D1"));
        ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "D1").set(expdfd::edd_veld, "naam"));
        ctx.db.insert(db::Row(expvld::table)
                          .set(expvld::vl_form, dossierLettersForm)
                          .set(expvld::vl_veld, "naam")
                          .set(expvld::vl_expr, "ds_bschlnaam"));
    }

    /// A letter whose document says its code and the dossier's name; without a body it has no document.
    void letter(const QString& code, const QString& event, const QString& language, bool automatic = true,
                bool withDocument = true)
    {
        db::Row row(autodocs::table);
        row.set(autodocs::ad_code, code)
            .set(autodocs::ad_form, dossierLettersForm)
            .set(autodocs::ad_listnaam, "Dossier")
            .set(autodocs::ad_file, code.toLower())
            .set(autodocs::ad_taal, language)
            .set(autodocs::ad_event, event)
            .set(autodocs::ad_eventauto, automatic)
            .set(autodocs::ad_log, true)
            .set(autodocs::ad_copies, 1)
            .set(autodocs::ad_volgtype, 1);
        ctx.db.insert(row);
        if (withDocument) {
            QDir().mkpath(letters.sourceFolder("Dossier"));
            test::letterWithBody("<text:p>" + code + " " + field("naam") + "</text:p>").save(letters.autodoc2file(row));
        }
    }

    /// The letters made, in their order: the dossier and the file of each log line.
    QStringList made()
    {
        // Type W keeps the reminder lines, type R, out. The logged path has backslashes, so the
        // part after the last one is the file name.
        QStringList lines;
        for (const db::Row& row : ctx.db.rows(db::Query(doslog::table).where(doslog::dl_type == "W")))
            lines << row[doslog::dl_dossier] + " " + row[doslog::dl_file].section('\\', -1);
        return lines;
    }

    QString pdfText(const QString& name)
    {
        // The dash sends the text to standard output, and simplified() turns line ends and page
        // feeds into single spaces. If pdftotext cannot start, the result is an empty string and
        // the comparison fails.
        QProcess text;
        text.start("pdftotext", {QDir(ctx.sysvar.pdfprinter_map).filePath(name), "-"});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    /// A log line of a letter made earlier, with its reminder.
    void reminder(const QString& dossier, const QString& det, int daysAgo, const QString& letterCode)
    {
        // Days count back from the test clock: 100 is a hundred days ago, 0 is today and -1 is
        // tomorrow.
        ctx.db.insert(db::Row(doslog::table)
                          .set(doslog::dl_dossier, dossier)
                          .set(doslog::dl_type, "R")
                          .set(doslog::dl_det, det)
                          .set(doslog::dl_herinnerdoc, letterCode)
                          .set(doslog::dl_herinnerdat, ctx.clock.today().addDays(-daysAgo)));
    }

    QStringList stillDue()
    {
        // A line counts as due while it has a reminder date at all, even a future one; a cleared
        // line holds the null QDate.
        QStringList lines;
        for (const db::Row& row : ctx.db.rows(db::Query(doslog::table).where(doslog::dl_herinnerdat != QDate())))
            lines << row[doslog::dl_dossier] + "/" + row[doslog::dl_det];
        return lines;
    }

    QTemporaryDir home;
    WrdDossierAuto letters{ctx};
};

TEST_F(EventsTest, LettersOfTheEventsAreMadeDossierByDossierWithTheListsAfterEachRun)
{
    // Of the five XOD letters, 000101 (language F) gets XOD_FR, XOD_ALLE and XOD_WEG. XOD_WEG is
    // proposed like the others, but has no document and so fails when it is made.
    letter("XOD_FR", "XOD", "F");
    letter("XOD_ALLE", "XOD", "");
    letter("XOD_HAND", "XOD", "", false);
    letter("XOD_NL", "XOD", "N");
    letter("XOD_WEG", "XOD", "", true, false);
    letter("XSL_ALLE", "XSL", "");
    letter("XYZ_ALLE", "XYZ", "");
    KivAutoCollection events;
    // An event's index is its place in this order: 1 and 4 are both XOD for 000101. Event 3 is the
    // unknown XYZ, so index 3 does not occur in the proposal.
    events.addevent("XOD", "000101", {}, "eerste bericht");
    events.addevent("XSL", "000102");
    events.addevent("XYZ", "000102");
    events.addevent("XOD", "000101");
    RecordedExchange exchange(ctx);
    exchange.records = {{"000101", "lijst A"}, {"000102", "lijst B"}, {"000101", "lijst C"}, {"000999", "lijst D"}};

    QStringList proposed;
    doevents(letters, events, &exchange, [&](EventLetters& rows) {
        for (const db::Row& row : rows.rows)
            proposed << QString("%1 %2 %3 %4 %5 %6")
                            .arg(row.value(rows.cur_dossier).text(), row.value(rows.cur_doccode).text(),
                                 row.value(rows.cur_event).text(), row.value(rows.cur_info).text())
                            .arg(row.value(rows.cur_eventIndex).number().toInt())
                            .arg(row.value(rows.cur_print).logical());
    });
    // An event that the form does not know, a letter not made unattended and one in another language are left out.
    EXPECT_EQ(proposed,
              (QStringList{"000101 XOD_FR Dossier ontvangen eerste bericht 1 1",
                           "000101 XOD_ALLE Dossier ontvangen eerste bericht 1 1",
                           "000101 XOD_WEG Dossier ontvangen eerste bericht 1 1",
                           "000102 XSL_ALLE Dossier afgesloten  2 1", "000101 XOD_FR Dossier ontvangen  4 1",
                           "000101 XOD_ALLE Dossier ontvangen  4 1", "000101 XOD_WEG Dossier ontvangen  4 1"}));
    // Seven letters were proposed and five made: XOD_WEG drops out of both runs of 000101, which
    // also accounts for the two messages below.
    EXPECT_EQ(made(), (QStringList{"000101 xod_fr.odt", "000101 xod_alle.odt", "000102 xsl_alle.odt",
                                   "000101 xod_fr.odt", "000101 xod_alle.odt"}));
    // The dossier's lists after its first run only; a list of a dossier without letters stays with the exchange.
    EXPECT_EQ(exchange.printed, (QStringList{"lijst A+lijst C after 2", "lijst B after 3"}));
    ASSERT_EQ(exchange.records.size(), 1u);
    EXPECT_EQ(exchange.records[0].dossier, "000999");
    EXPECT_EQ(prompt.texts().filter("Hoofddocument bestaat niet : ").size(), 2);
    EXPECT_EQ(pdfText("xsl_alle (lade 0, 1x).pdf"), "XSL_ALLE Peeters Jan");
    EXPECT_EQ(letters.Event, nullptr);
    // Each template was read once for the whole run.
    EXPECT_EQ(letters.mailmerge().documentsRead(), 3);
}

TEST_F(EventsTest, CancelledEventsMakeNothingAndLoggedRunsKeepOnlyTheirOwnCopies)
{
    letter("XOD_ALLE", "XOD", "");
    KivAutoCollection events;
    events.addevent("XOD", "000103");
    RecordedExchange exchange(ctx);
    exchange.records = {{"000103", "lijst"}};
    // Clearing the print tick in the callback cancels a letter. With nothing made, the dossier's
    // list must stay with the exchange.
    doevents(letters, events, &exchange, [](EventLetters& rows) {
        for (db::Row& row : rows.rows)
            row.setValue(rows.cur_print, false);
    });
    EXPECT_TRUE(made().isEmpty());
    EXPECT_TRUE(exchange.printed.isEmpty());
    EXPECT_EQ(exchange.records.size(), 1u);

    // The old file is there to be cleared: after the logged run the folder must hold that run's
    // copy alone. The folder is made first, since opening a file for writing does not create it.
    const QDir log(QDir(letters.word_path).filePath("LogInformex"));
    QDir().mkpath(log.path());
    QFile(log.filePath("oud.odt")).open(QIODevice::WriteOnly);
    // Two copies are asked for: one in the log folder through logWordDocs, and one in the
    // dossier's own folder, A000103, through word_save_event_docs.
    events.logWordDocs = true;
    ctx.sysvar.word_save_event_docs = true;
    // The event's own record of the dossier is merged, as the raiser holds it.
    auto record = std::make_shared<db::Row>(*ctx.db.find(dossiers::tag::code, {"000103"}));
    // The new name is set on this copy and not in the database. Finding Smith-Jones in the letter
    // therefore shows that the event's record was merged; the last run below, without a record,
    // gives Smith John again.
    record->set(dossiers::ds_bschlnaam, "Smith-Jones John");
    events.removeall();
    events.addevent("XOD", "000103", record);
    doevents(letters, events, nullptr, {});
    EXPECT_EQ(log.entryList(QDir::Files), QStringList{"xod_alle_20260615_103000.odt"});
    EXPECT_TRUE(letters.word_logpath.isEmpty());
    const QStringList kept = QDir(QDir(letters.word_path).filePath("A000103")).entryList(QDir::Files);
    ASSERT_EQ(kept, QStringList{"xod_alle_20260615_103000.odt"});
    EXPECT_EQ(OdfText::load(log.filePath(kept[0])).plainText(), "XOD_ALLE Smith-Jones John");

    // Printed without a dossier letter, the same document for two dossiers leaves a copy of each.
    ctx.sysvar.word_save_event_docs = false;
    // This drops the events but leaves logWordDocs set, as the copies below show. Both letters
    // would be called xod_alle.odt, so the second gets _2, and the time-stamped copy of the
    // previous run is gone.
    events.removeall();
    events.addevent("XOD", "000101");
    events.addevent("XOD", "000103");
    doevents(letters, events, nullptr, {});
    QStringList copies;
    for (const QString& file : log.entryList(QDir::Files, QDir::Name))
        copies << file + " " + OdfText::load(log.filePath(file)).plainText();
    EXPECT_EQ(copies, (QStringList{"xod_alle.odt XOD_ALLE Dubois Marie", "xod_alle_2.odt XOD_ALLE Smith John"}));
}

TEST_F(EventsTest, AReminderIsClearedOnlyOnceItsLetterWasMade)
{
    test::SmtpSink sink(test::SmtpSink::Mode::Plain);
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = sink.port;
    ctx.sysvar.email_cdo_from = "schade@orbelin-proef.be";
    ctx.db.insert(db::Row(email_profielen::table)
                      .set(email_profielen::ep_code, "EXP")
                      .set(email_profielen::ep_to, "expert@proef.be")
                      .set(email_profielen::ep_subject, "Herinnering"));
    // The letter has no event, as a reminder finds it by its code. The mail profile stored on it
    // next lets it be mailed as well as printed.
    letter("RAPPEL", "", "");
    ctx.db.update(autodocs::table, autodocs::ad_code == "RAPPEL", {db::assign(autodocs::ad_emailprofiel, "EXP")});
    letter("RAPPEL_WEG", "", "", true, false);
    // The ages mark the edges of the window: 100 days is still offered and 101 is not, 0 is due
    // and -1 is not.
    reminder("000101", "000020", 100, "RAPPEL");   // print
    reminder("000101", "000040", 101, "RAPPEL");   // too old
    reminder("000102", "000020", -1, "RAPPEL");    // not yet due
    reminder("000102", "000040", 0, "RAPPEL");     // mail
    reminder("000102", "000060", 3, "RAPPEL");     // print and mail: printed
    reminder("000103", "000020", 5, "RAPPEL");     // delete only
    reminder("000103", "000040", 5, "RAPPEL_WEG"); // its letter fails
    reminder("000103", "000060", 5, "RAPPEL");     // no tick
    reminder("000103", "000080", 5, "RAPPEL");     // held by another user
    reminder("000101", "000060", 2, "RAPPEL");     // handled by another user meanwhile
    test::TestUser bob(firm);
    // Bob's lock is kept in a variable so that it lasts through the run below; 000103/000080 then
    // cannot be taken, and its date must stay.
    const db::EditLock held = bob.ctx.db.tryLock(*ctx.db.find(doslog::tag::code, {"000103", "R", "000080"}));
    ASSERT_TRUE(held);

    QStringList offered;
    printherinnering(letters, [&](DueReminders& due) {
        EXPECT_TRUE(letters.herinnering);
        for (db::Row& row : due.rows) {
            const QString key = row.value(due.cur_dossier).text() + "/" + row.value(due.cur_det).text();
            offered << key + " " + row.value(due.cur_brief).text() + " " + row.value(due.cur_schadelijder).text();
            // 000103/000060 gets none of the three ticks. 000102/000060 gets both print and mail,
            // and print wins, which is why a single message is expected below.
            row.setValue(due.cur_print, QStringList{"000101/000020", "000102/000060", "000103/000040", "000103/000080",
                                                    "000101/000060"}
                                            .contains(key));
            row.setValue(due.cur_mail, key == "000102/000040" || key == "000102/000060");
            row.setValue(due.cur_delete, key == "000103/000020");
        }
        // This falls between reading the list and making the letters: the row was offered, but its
        // date is empty when its turn comes, so the run has to look at the log line again.
        bob.ctx.db.update(doslog::table, doslog::dl_dossier == "000101" && doslog::dl_det == "000060",
                          {db::assign(doslog::dl_herinnerdat, QDate())});
    });
    EXPECT_EQ(offered, (QStringList{"000101/000020 rappel Dubois Marie", "000102/000040 rappel Peeters Jan",
                                    "000102/000060 rappel Peeters Jan", "000103/000020 rappel Smith John",
                                    "000103/000040 rappel_weg Smith John", "000103/000060 rappel Smith John",
                                    "000103/000080 rappel Smith John", "000101/000060 rappel Dubois Marie"}));
    EXPECT_FALSE(letters.herinnering);
    // Five dates remain: too old, not yet due, letter failed, not ticked and locked. The four
    // handled in the run and the one Bob cleared are gone.
    EXPECT_EQ(stillDue(),
              (QStringList{"000101/000040", "000102/000020", "000103/000040", "000103/000060", "000103/000080"}));
    EXPECT_TRUE(prompt.texts().contains("Logging record niet gevonden of in gebruik : 000103R000080"));
    // One that another user handled meanwhile is not made twice.
    EXPECT_TRUE(prompt.texts().contains("Logging record niet gevonden of in gebruik : 000101R000060"));
    // A printed reminder keeps no copy unless the setting asks; a mailed one always leaves a dossier letter.
    EXPECT_EQ(made(), (QStringList{"000101 rappel.odt", "000102 rappel_20260615_103000.odt", "000102 rappel.odt"}));
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Subject: Herinnering"));
    EXPECT_TRUE(QFileInfo::exists(QDir(letters.word_path).filePath("A000102/rappel_20260615_103000.odt")));

    // What was handled is not offered again.
    offered.clear();
    printherinnering(letters, [&](DueReminders&) { offered << "shown"; });
    EXPECT_EQ(offered, QStringList{"shown"});
}

TEST_F(EventsTest, AReminderOfAMissingDossierEndsTheRunBeforeAnyLetter)
{
    letter("RAPPEL", "", "");
    reminder("000101", "000020", 1, "RAPPEL");
    // The first reminder is in order, yet it must not be offered either: the missing dossier
    // 000999 ends the run before the list is shown, and both dates stay.
    reminder("000999", "000020", 1, "RAPPEL");
    bool shown = false;
    printherinnering(letters, [&](DueReminders&) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompt.lastText(), "Dossier niet gevonden : 000999");
    EXPECT_EQ(stillDue().size(), 2);
}

} // namespace
} // namespace orbelin::office
