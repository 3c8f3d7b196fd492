#include "office/archive_fixture.h"
#include "office/forms/archive_forms.h"
#include "office/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/archief_log.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"

#include <QFile>
#include <QHeaderView>

namespace orbelin::test {
namespace {

using namespace archief_log;

/// "Digitaal archief" as a clerk works it: a customer's invoices and a supplier's, filed and taken in by the archive.
class ArchiveSearchClerkTest : public FormTest {
protected:
    ArchiveSearchClerkTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.sql_connectionstring = archive.connection();
        // Joined as folders: no closing separator.
        ctx.sysvar.digitaal_archief_input_directory = QDir(root.path()).filePath("Archief/In");
        // The tests write this path out themselves, so it also pins the rule that processed files
        // lie beside the input folder, under its name plus "_Processed".
        processed = QDir(root.path()).filePath("Archief/In_Processed");
        QDir().mkpath(processed);
        QDir().mkpath(ctx.sysvar.digitaal_archief_input_directory);
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000042").set(klpx::kl_nam, "ELEKTRO MAES"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000077").set(lvpx::lv_nam, "KABELWERK"));
        // Two invoices of one customer and one of a supplier. The customer's differ in date, so
        // the order of the results can be told.
        log("_AAA111111", "VKF", "000123", "K", "000042", QDate(2026, 3, 2));
        log("_BBB222222", "VKF", "000124", "K", "000042", QDate(2026, 3, 5));
        log("_CCC333333", "AKF", "000900", "L", "000077", QDate(2026, 2, 1));
        // Stored names are in lower case while the log's ids are in capitals; a search that joins
        // the two must ignore case.
        archive.store("_aaa111111.pdf", "Factuur voor O'Neil & 50% korting", {{"indexkey", "_aaa111111.pdf"}});
        archive.store("_bbb222222.pdf", "Factuur met 50 procent korting", {{"indexkey", "_bbb222222.pdf"}});
        // No log row carries this id, so the keyword search, which lists log rows, cannot show it,
        // while the free search can.
        archive.store("_zzz999999.pdf", "Brief die niet gelogd werd", {{"indexkey", "_zzz999999.pdf"}});
        // The day of storing is set to 1 April 2026, later than both logged customer invoices,
        // which gives this file a fixed place at the top of a list sorted newest first.
        archive.db().execute(R"(UPDATE "file" SET utccreated = '2026-04-01T08:00:00' WHERE name = ?)",
                             {"_zzz999999.pdf"});
        archive.close();
    }

    void log(const QString& id, const QString& type, const QString& number, const QString& kind, const QString& party,
             const QDate& date)
    {
        ctx.db.insert(db::Row(table)
                          .set(al_id, id)
                          .set(al_document_type, type)
                          .set(al_document_nr, number)
                          .set(al_relatie_soort, kind)
                          .set(al_relatie_nr, party)
                          .set(al_document_datum, date)
                          .set(al_bedrag, Decimal(10)));
    }

    /// A file in `folder` last changed `minutesAgo` minutes ago.
    QString file(const QString& folder, const QString& name, int minutesAgo)
    {
        const QString path = QDir(folder).filePath(name);
        // Every file holds its own name as content, which keeps them distinct should a test have
        // to look inside.
        writeFile(path, name.toUtf8());
        QFile touched(path);
        touched.open(QIODevice::ReadWrite);
        // The time is set after the content is written, because writing would move it to now. 30
        // minutes ago becomes addSecs(-1800).
        touched.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
        return path;
    }

    /// Opens the search with a recording stand-in of the desktop's opener.
    void openSearch()
    {
        ui.open("kivdigitaal_archief");
        // ASSERT_EQ returns from the function it stands in, so this helper must stay void, and the
        // calling test carries on after a failure here.
        ASSERT_EQ(ui.activeName(), "kivdigitaal_archief");
        dynamic_cast<office::ArchiveDocumentOpener&>(ui.form()).open = [this](const QString& path) {
            opened << path;
            return OpenResult::Opened;
        };
    }

    QStringList listed(const QString& list, int column) { return ui.control<KivBrowse>(list).texts(column); }
    // The point is the middle of the row's first cell, in the coordinates of the grid's view.
    QPoint cell(const QString& list, int row) { return ui.control<KivBrowse>(list).view().cellRect(row, 0).center(); }

    StandInTresk archive;
    QTemporaryDir root;
    QString processed;
    // Paths add up over the whole test, also across forms, so an expectation lists all files
    // opened so far.
    QStringList opened;
};

TEST_F(ArchiveSearchClerkTest, ADoubleClickOpensTheNewestPdfOfTheDocument)
{
    file(processed, "_aaa111111_20260302.pdf", 30);
    // This PDF beats the one of 30 minutes ago by its time of change, and its capitals show that
    // neither stem nor extension is compared by case. The text file below is newer still but of
    // the wrong kind.
    const QString newest = file(processed, "_AAA111111_20260303.PDF", 10);
    file(processed, "_aaa111111_20260304.txt", 1);
    // The name contains ".pdf" but does not end in it, so invoice 000124 has no document that may
    // be opened.
    file(processed, "_bbb222222.pdf.part", 1);
    openSearch();
    // Nothing has been searched yet, so the double-click lands on an empty list.
    ui.doubleClick("brwindexkey", cell("brwindexkey", 0));
    EXPECT_EQ(ui.box(), "") << "nothing happens without a row";
    EXPECT_TRUE(opened.isEmpty());

    ui.fill("txtRelatieValue", "42");
    ui.click("cmdZoeken");
    ASSERT_EQ(listed("brwindexkey", 2), QStringList({"000124", "000123"}));
    // The first row is 000124, the newer invoice of 5 March, which has only the unfinished
    // ".pdf.part".
    ui.doubleClick("brwindexkey", cell("brwindexkey", 0));
    EXPECT_EQ(ui.answer(), "Geen document gevonden") << "only a PDF counts";
    EXPECT_TRUE(opened.isEmpty());
    // Down moves to 000123, and Enter has to open it just as a double-click would.
    ui.press("Down");
    ui.press("Enter");
    EXPECT_EQ(opened, QStringList({newest})) << "the PDF changed last, not a later file of another kind";

    // A click on a header sorts the rows upward by that column.
    QHeaderView& header = ui.control<KivBrowse>("brwindexkey").view().header();
    // Five pixels into the section stays clear of its left border, where a press would take hold
    // of the column's width instead of sorting.
    ui.click(*header.viewport(), {header.sectionViewportPosition(2) + 5, header.height() / 2});
    EXPECT_EQ(listed("brwindexkey", 2), QStringList({"000123", "000124"}));

    // The free search's list opens the same way, by the stem of the stored name.
    ui.fill("optZoekMethode", "2");
    ui.fill("txtZoekTerm1Vrij", "o'neil");
    ui.click("cmdZoeken");
    ASSERT_EQ(listed("BrwResult", 0), QStringList({"_AAA111111"}));
    ui.doubleClick("BrwResult", cell("BrwResult", 0));
    EXPECT_EQ(opened, QStringList({newest, newest}));
}

TEST_F(ArchiveSearchClerkTest, WithTheArchiveSwitchedOffDocumentsOpenFromTheInputFolder)
{
    ctx.sysvar.tresk_uitgeschakeld = true;
    // The copy in the processed folder is the newer one, 1 minute old against 20, so it would win
    // if that folder were still searched.
    file(processed, "_aaa111111.pdf", 1);
    const QString waiting = file(ctx.sysvar.digitaal_archief_input_directory, "_aaa111111.pdf", 20);
    openSearch();
    // Typing the first letters is enough to choose the sales invoice, and "123" has to find the
    // stored "000123".
    ui.fill("cboDocTypevalue", "Verkoopf");
    ui.fill("txtDocumentNr", "123");
    ui.click("cmdZoeken");
    ASSERT_EQ(listed("brwindexkey", 2), QStringList({"000123"}));
    ui.doubleClick("brwindexkey", cell("brwindexkey", 0));
    EXPECT_EQ(opened, QStringList({waiting}));
}

TEST_F(ArchiveSearchClerkTest, TheFreeSearchMatchesTheTermAsTypedAndCompletesTheRowsFromTheLog)
{
    openSearch();
    ui.fill("optZoekMethode", "2");
    EXPECT_TRUE(ui.control("BrwResult").isInFront());
    EXPECT_FALSE(ui.control("brwindexkey").isInFront());
    struct Case {
        const char* term;
        QStringList ids;
    };
    // "%" and "_" must count as plain characters. As wildcards, "50%" would also match "50
    // procent" in the second text, and "50_p" would match its "50 p". The last case finds both
    // texts and checks the order, 5 March before 2 March.
    for (const Case& c : {Case{"50%", {"_AAA111111"}}, Case{"O'NEIL &", {"_AAA111111"}}, Case{"50_p", {}},
                          Case{"korting", {"_BBB222222", "_AAA111111"}}}) {
        ui.fill("txtZoekTerm1Vrij", c.term);
        ui.click("cmdZoeken");
        EXPECT_EQ(listed("BrwResult", 0), c.ids) << c.term;
    }
    // An empty term lists the whole archive, newest first; a file that no log row names shows the day it was stored.
    ui.fill("txtZoekTerm1Vrij", "");
    ui.click("cmdZoeken");
    EXPECT_EQ(listed("BrwResult", 0), QStringList({"_ZZZ999999", "_BBB222222", "_AAA111111"}));
    // The file without a log row leaves the document type empty, where the others take theirs from
    // the log.
    EXPECT_EQ(listed("BrwResult", 2), QStringList({"", "VKF", "VKF"}));
    EXPECT_EQ(listed("BrwResult", 4).first().trimmed(), "");
    EXPECT_EQ(listed("BrwResult", 4).last().trimmed(), "ELEKTRO MAES");
    ui.screenshot("digitaal_archief_vrij");

    // The keyword search's own term narrows the log's rows to the documents whose text holds it.
    ui.fill("optZoekMethode", "1");
    ui.fill("txtRelatieValue", "42");
    // Customer 42 has two invoices, and just the text of 000123 holds "50%".
    ui.fill("txtZoekTerm1", "50%");
    ui.click("cmdZoeken");
    EXPECT_EQ(listed("brwindexkey", 2), QStringList({"000123"}));
    ui.fill("txtZoekTerm1", "niets dergelijks");
    ui.run([&] { ui.click("cmdZoeken"); });
    EXPECT_EQ(ui.answer(), "Geen resultaten gevonden");
    // A search without result also clears the rows of the one before.
    EXPECT_TRUE(listed("brwindexkey", 2).isEmpty());

    // Without the free search switched on, only the keywords are offered.
    ui.form().release();
    ctx.sysvar.__digitaal_archief_user = false;
    openSearch();
    EXPECT_FALSE(ui.isShown("optZoekMethode"));
}

TEST_F(ArchiveSearchClerkTest, ARelationTypeThatDoesNotFitTheKindIsSetRight)
{
    // This row adds the document kind that the steps below choose with "Order"; it has to exist
    // before the form opens.
    ctx.db.insert(
        db::Row(nrpx::table).set(nrpx::nr_cod, "ORD").set(nrpx::nr_master, true).set(nrpx::nr_tresk_output, true));
    openSearch();
    // `keys` is typed into `control`; then `message` is the box expected, empty for none, and
    // `relationType` is what the relation type must show.
    struct Step {
        const char* control;
        const char* keys;
        const char* message;
        const char* relationType;
    };
    // The steps build on each other and cannot be reordered. A sales invoice brings "Klant",
    // "Leverancier" is then refused and set back, and the purchase invoice mirrors this. Emptying
    // the relation type is reported but leaves it empty, until "Order" fills in "Klant". Once the
    // document kind is emptied, a supplier is accepted without a message.
    const std::vector<Step> steps{
        {"cboDocTypevalue", "Verkoopf", "", "Klant"},
        {"cboRelatieType", "Lev", "Verkeerde derde - document relatie !", "Klant"},
        {"cboDocTypevalue", "Aankoopf", "", "Leverancier"},
        {"cboRelatieType", "Kl", "Verkeerde derde - document relatie !", "Leverancier"},
        {"cboRelatieType", "<Backspace>", "Ongeldige combinatie tussen document- en klanttype !", ""},
        {"cboDocTypevalue", "Order", "", "Klant"},
        {"cboDocTypevalue", "<Backspace>", "", "Klant"},
        {"cboRelatieType", "Lev", "", "Leverancier"},
    };
    for (const Step& step : steps) {
        ui.run([&] { ui.fill(step.control, step.keys); });
        EXPECT_EQ(ui.box().isEmpty() ? QString() : ui.answer(), step.message) << step.control << " " << step.keys;
        EXPECT_EQ(ui.text("cboRelatieType"), step.relationType) << step.control << " " << step.keys;
    }
    EXPECT_TRUE(ui.isShown("txtRelatieValueLev")) << "a supplier is looked up now";
    ui.fill("txtRelatieValueLev", "77");
    EXPECT_EQ(ui.text("txtRelatieOmschrijving").trimmed(), "KABELWERK");
    ui.click("cmdZoeken");
    // All names are joined, so a second row would make the text longer and fail the comparison:
    // exactly the supplier's one invoice is listed.
    EXPECT_EQ(listed("brwindexkey", 3).join("").trimmed(), "KABELWERK");

    // Reset looks up customers again, whatever it looked up before.
    ui.click("btnReset");
    EXPECT_EQ(ui.text("cboRelatieType"), "Klant");
    EXPECT_TRUE(ui.isShown("txtRelatieValue"));
    EXPECT_FALSE(ui.isShown("txtRelatieValueLev"));
}

TEST_F(ArchiveSearchClerkTest, F9OpensTheOptionsFromAnyControlAndTheirFoldersNeedNoClosingSeparator)
{
    openSearch();
    ui.fill("txtDocumentNr", "12");
    // The focus is put in a text box on purpose: F9 has to reach the form from there and leave the
    // "12" as it was.
    ui.run([&] { ui.control("txtDocumentNr").setFocus(); });
    ui.press("F9");
    ASSERT_EQ(ui.activeName(), "kivdigitaalarchiefopties");
    const QString moved = QDir(root.path()).filePath("Elders/In");
    ui.fill("input_directory", moved);
    ui.click("ok");
    ASSERT_EQ(ui.activeName(), "kivdigitaal_archief");
    EXPECT_EQ(ui.text("txtDocumentNr"), "12") << "the key did not reach the box";
    EXPECT_TRUE(QFileInfo(moved).isDir());
    ui.form().release();

    // Opened again, the search looks in the new folder's sibling.
    const QString newProcessed = QDir(root.path()).filePath("Elders/In_Processed");
    QDir().mkpath(newProcessed);
    const QString there = file(newProcessed, "_bbb222222_1.pdf", 5);
    // The file in the old folder is the newer one, 1 minute against 5, so opening the other proves
    // that the old folder is no longer searched.
    file(processed, "_bbb222222_2.pdf", 1);
    openSearch();
    ui.fill("txtRelatieValue", "42");
    ui.click("cmdZoeken");
    ui.doubleClick("brwindexkey", cell("brwindexkey", 0));
    EXPECT_EQ(opened, QStringList({there}));
}

TEST_F(ArchiveSearchClerkTest, ATermThatLeavesMoreDocumentsThanAStatementCanNameStillNarrowsTheList)
{
    // The last 40 logged documents are not in the archive. They are the newest in the log, so a
    // search that dropped the term would put them on top.
    constexpr int logged = 20'050;
    constexpr int archived = 20'010;
    std::vector<db::Row> rows;
    // For n = 20010 this gives id "_N00020010", number "020010" and the date 2001 days after 1
    // January 2020. Ten consecutive numbers share a day, as n / 10 is a whole division.
    for (int n = 1; n <= logged; ++n)
        rows.push_back(db::Row(table)
                           .set(al_id, QString("_N%1").arg(n, 8, 10, QChar('0')))
                           .set(al_document_type, "VKF")
                           .set(al_document_nr, QString("%1").arg(n, 6, 10, QChar('0')))
                           .set(al_relatie_soort, "K")
                           .set(al_relatie_nr, "000042")
                           .set(al_document_datum, QDate(2020, 1, 1).addDays(n / 10)));
    ctx.db.insertAll(rows);
    // One stored text, which the index names for each of the archived documents.
    const qint64 file = archive.store("_n.pdf", "gemeenschappelijk woord", {});
    // One transaction holds the 20,010 inserts, which saves a commit for each row.
    archive.db().transaction([&] {
        for (int n = 1; n <= archived; ++n)
            archive.db().execute("INSERT INTO fileindex (id, fileid, name, data) VALUES (?, ?, 'indexkey', ?)",
                                 {Decimal(100'000 + n), Decimal(file), QString("_n%1.pdf").arg(n, 8, 10, QChar('0'))});
    });
    archive.close();

    openSearch();
    ui.fill("txtRelatieValue", "42");
    ui.fill("txtZoekTerm1", "gemeenschappelijk");
    ui.click("cmdZoeken");
    EXPECT_EQ(ui.box(), "");
    const QStringList numbers = listed("brwindexkey", 2);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.front(), "020010") << "the newest archived document; the later ones are not in the archive";
    // 020009 shares its day with 020000 to 020008, so its second place also shows that the higher
    // number goes first within a day.
    EXPECT_EQ(numbers.value(1), "020009");
}

} // namespace
} // namespace orbelin::test
