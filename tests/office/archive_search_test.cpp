#include "archive_fixture.h"
#include "office/archive_database.h"
#include "office/archive_search.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/archief_log.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace archief_log;
using office::ArchiveKeywords;

class ArchiveSearchTest : public FirmTest {
protected:
    ArchiveSearchTest()
    {
        ctx.appl.sql_connectionstring = archive.connection();
        // Customer and supplier share the code 000042, so a search has to use the kind of relation
        // to tell them apart. The long name is there to be cut.
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, "000042")
                          .set(klpx::kl_nam, "Maes Elektro en Zonen, Verlichting en Kabel"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000042").set(lvpx::lv_nam, "Kabelwerk"));
        log("A1", "VKF", "000123", "K", "000042", QDate(2026, 3, 2), Decimal(100));
        log("A2", "VKF", "000124", "K", "000042", QDate(2026, 3, 2), Decimal(250));
        log("A3", "AKF", "000123", "L", "000042", QDate(2026, 2, 1), Decimal(100));
        // A return is logged under "L" although its party is the customer, so the kind in the log
        // alone does not decide whose document it is.
        log("A4", "RTB", "000007", "L", "000042", QDate(2026, 1, 5), Decimal(5));
        log("A5", "VKF", "000200", "K", "000099", QDate(2026, 4, 1), Decimal(9), "VK2");
        // The connection string has to be in ctx before create() is called, since ctx is all it is
        // given to find the archive.
        tresk = office::TreskDatabase::create(ctx);
    }

    void log(const QString& id, const QString& type, const QString& number, const QString& kind, const QString& party,
             const QDate& date, const Decimal& amount, const QString& journal = {})
    {
        ctx.db.insert(db::Row(table)
                          .set(al_id, id)
                          .set(al_document_type, type)
                          .set(al_document_nr, number)
                          .set(al_relatie_soort, kind)
                          .set(al_relatie_nr, party)
                          .set(al_document_datum, date)
                          .set(al_bedrag, amount)
                          .set(al_dagboek, journal));
    }

    // A search that fails gives "failed", which keeps it apart from one that succeeds and finds
    // nothing.
    QStringList found(const ArchiveKeywords& criteria)
    {
        QStringList ids;
        const auto rows = office::archiveKeywordSearch(ctx, *tresk, criteria);
        if (!rows)
            return {"failed"};
        for (const auto& row : *rows)
            ids << row.id;
        return ids;
    }

    StandInTresk archive;
    // Declared after `archive`, so it is destroyed first, before the database it reads is taken
    // down.
    std::unique_ptr<office::TreskDatabase> tresk;
};

TEST_F(ArchiveSearchTest, KeywordCriteriaEachNarrowTheLog)
{
    struct Case {
        const char* what;
        ArchiveKeywords criteria;
        QStringList ids;
    };
    const QDate march2(2026, 3, 2);
    // Nothing is stored in the archive in this test, so without a search term the log alone must
    // be enough. A2 comes before A1 because they share a date and 000124 is the higher number. "
    // 123 " is trimmed and filled up with zeros to "000123", while "12x" matches nothing.
    const std::vector<Case> cases{
        {"kind, newest first then highest number", {.sel_documenttype = "VKF"}, {"A5", "A2", "A1"}},
        {"customer, with a return kept under L", {.sel_relatievalue = "000042"}, {"A2", "A1", "A4"}},
        {"supplier", {.sel_relatietypevalue = "Leverancier", .sel_relatievalue = "000042"}, {"A3"}},
        {"relation type emptied", {.sel_relatietypevalue = "", .sel_relatievalue = "000042"}, {}},
        {"number without zeros", {.sel_documenttype = "VKF", .sel_documentno = " 123 "}, {"A1"}},
        {"number with zeros", {.sel_documenttype = "VKF", .sel_documentno = "000123"}, {"A1"}},
        {"number that is no number", {.sel_documenttype = "VKF", .sel_documentno = "12x"}, {}},
        {"journal", {.sel_documenttype = "VKF", .sel_dagboek = "VK2"}, {"A5"}},
        {"amount", {.sel_documenttype = "VKF", .sel_bedrag = Decimal(250)}, {"A2"}},
        {"date on or after", {.sel_documenttype = "VKF", .sel_datumvan = march2}, {"A5", "A2", "A1"}},
        {"date on",
         {.sel_documenttype = "VKF", .sel_operator = ArchiveKeywords::On, .sel_datumvan = march2},
         {"A2", "A1"}},
        {"date up to",
         {.sel_relatievalue = "000042", .sel_operator = ArchiveKeywords::UpTo, .sel_datumvan = march2},
         {"A2", "A1", "A4"}},
        {"between",
         {.sel_documenttype = "VKF",
          .sel_operator = ArchiveKeywords::Between,
          .sel_datumvan = QDate(2026, 3, 1),
          .sel_datumtot = QDate(2026, 3, 31)},
         {"A2", "A1"}},
        {"between without a to-date",
         {.sel_documenttype = "VKF", .sel_operator = ArchiveKeywords::Between, .sel_datumvan = march2},
         {}},
        {"no from-date: operator ignored",
         {.sel_documenttype = "VKF", .sel_operator = ArchiveKeywords::Between},
         {"A5", "A2", "A1"}},
    };
    for (const Case& c : cases) {
        prompt.takeTexts();
        EXPECT_EQ(found(c.criteria), c.ids) << c.what;
        // An empty result is announced to the user, and a result with rows gives no message.
        EXPECT_EQ(prompt.texts(), c.ids.isEmpty() ? QStringList({"Geen resultaten gevonden"}) : QStringList())
            << c.what;
    }
}

TEST_F(ArchiveSearchTest, TheResultNamesTheRelationCutTo30)
{
    const auto rows = office::archiveKeywordSearch(ctx, *tresk, {.sel_relatievalue = "000042"});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3U);
    // The first 30 characters are "Maes Elektro en Zonen, Verlich".
    EXPECT_EQ((*rows)[0].relatie, QString("Maes Elektro en Zonen, Verlichting en Kabel").left(30));
    EXPECT_EQ((*rows)[2].relatie, (*rows)[0].relatie) << "a return belongs to the customer";
    EXPECT_EQ((*rows)[0].type, "VKF");
    const auto supplier = office::archiveKeywordSearch(
        ctx, *tresk, {.sel_relatietypevalue = "Leverancier", .sel_relatievalue = "000042"});
    EXPECT_EQ(supplier->front().relatie, "Kabelwerk");
    // A5 is a VKF with journal VK2, and its journal is shown as the type; A2 above has no journal
    // and shows its document type.
    EXPECT_EQ(office::archiveKeywordSearch(ctx, *tresk, {.sel_dagboek = "VK2"})->front().type, "VK2");
}

TEST_F(ArchiveSearchTest, TheTermMatchesOnlyItselfInTheArchivedText)
{
    archive.store("a1.pdf", "Factuur kabel 50% korting", {{"indexkey", "a1.pdf"}});
    // This text has "50" without the percent sign, and its index entry is in capitals: the first
    // catches a "%" taken as a wildcard, the second a comparison that minds case.
    archive.store("a2.pdf", "Factuur kabel 50 korting; O'Neill", {{"indexkey", "A2.PDF"}});
    archive.store("a5.pdf", "Factuur lamp", {{"indexkey", "a5.pdf"}});
    struct Case {
        const char* term;
        QStringList ids;
    };
    // As SQL wildcards, "50%" would find A2 as well and "k_bel" would find every "kabel". The
    // quote in "o'neill" must reach the database as plain text.
    for (const Case& c : {Case{"KABEL", {"A2", "A1"}}, Case{"50%", {"A1"}}, Case{"o'neill", {"A2"}}, Case{"k_bel", {}},
                          Case{"lamp", {"A5"}}}) {
        EXPECT_EQ(found({.sel_documenttype = "VKF", .sel_keysearchvalue = c.term}), c.ids) << c.term;
    }
    // create() still returns an object for an archive that cannot be reached; the failure shows at
    // the search, as an empty optional and a message.
    ctx.appl.sql_connectionstring = "sqlite:/bestaat/niet.sqlite";
    auto broken = office::TreskDatabase::create(ctx);
    prompt.takeTexts();
    EXPECT_FALSE(office::archiveKeywordSearch(ctx, *broken, {.sel_documenttype = "VKF", .sel_keysearchvalue = "x"}));
    EXPECT_THAT(prompt.texts(), testing::Contains("Fout tijdens het opzoeken van de gegevens ?"));
}

TEST_F(ArchiveSearchTest, TheEarlierKeywordSearchAsksTheArchiveFirstAndKeepsTheLogsOrder)
{
    archive.store("a1.pdf", "Factuur kabel", {{"indexkey", "a1.pdf"}});
    archive.store("a2.pdf", "Factuur kabel", {{"indexkey", "A2.PDF"}});
    // The term finds this document too, but it is an AKF, so the criteria on the log have to drop
    // it again.
    archive.store("a3.pdf", "Aankoop kabel", {{"indexkey", "a3.pdf"}});
    const auto ids = [](const std::optional<std::vector<office::ArchiveKeywordRow>>& rows) {
        QStringList found;
        for (const auto& row : rows.value_or(std::vector<office::ArchiveKeywordRow>{}))
            found << row.id;
        return rows ? found : QStringList{"nothing"};
    };
    struct Case {
        const char* what;
        ArchiveKeywords criteria;
        QStringList ids;
        QStringList told;
    };
    // Three ways to find nothing are told apart. A term that no document holds gives no result at
    // all and a message; a term whose documents fail the criteria gives an empty list in silence;
    // without a term the empty list comes with a message. The rows come in the log's order, so A1
    // is before A2, unlike in the search above.
    const std::vector<Case> cases{
        {"the log's order", {.sel_relatievalue = "000042"}, {"A1", "A2", "A4"}, {}},
        {"a term, then the criteria", {.sel_documenttype = "VKF", .sel_keysearchvalue = "kabel"}, {"A1", "A2"}, {}},
        {"a term that no criterion keeps", {.sel_documenttype = "RTB", .sel_keysearchvalue = "kabel"}, {}, {}},
        {"a term that no document holds",
         {.sel_documenttype = "VKF", .sel_keysearchvalue = "lamp"},
         {"nothing"},
         {"Geen gegevens gevonden !"}},
        {"nothing found without a term", {.sel_documenttype = "WKF"}, {}, {"Geen resultaten gevonden"}},
    };
    for (const Case& c : cases) {
        prompt.takeTexts();
        EXPECT_EQ(ids(office::archiveKeywordBackup(ctx, *tresk, c.criteria)), c.ids) << c.what;
        EXPECT_EQ(prompt.takeTexts(), c.told) << c.what;
    }
    ctx.appl.sql_connectionstring = "sqlite:/bestaat/niet.sqlite";
    auto broken = office::TreskDatabase::create(ctx);
    prompt.takeTexts();
    EXPECT_FALSE(office::archiveKeywordBackup(ctx, *broken, {.sel_documenttype = "VKF", .sel_keysearchvalue = "x"}));
    EXPECT_THAT(prompt.texts(), testing::Contains("Fout tijdens het opzoeken van de gegevens ?"));
}

TEST_F(ArchiveSearchTest, ADocumentFetchedByItsArchiveIdIsWrittenUnderItsStoredNameAndShown)
{
    archive.store("C:\\Archief\\a1.pdf", "kabel", {{"indexkey", "A1.pdf"}}, "%PDF-a1");
    // "a10" begins with "a1", so a match on the start of the name could fetch the wrong document;
    // the differing contents would show it.
    archive.store("a10.pdf", "kabel", {{"indexkey", "a10.pdf"}}, "%PDF-a10");
    const QTemporaryDir folder;
    ctx.sysvar.__digitaal_archief_directory = folder.path();
    QStringList shown;
    // Stands in for opening the document: it records the path and reports success, so no viewer is
    // started.
    tresk->open = [&](const QString& path) {
        shown << path;
        return OpenResult::Opened;
    };
    // The id is given with blanks and in small letters, the index entry is "A1.pdf", and the
    // stored name has a Windows folder before it. The file must still be found, and be written as
    // plain "a1.pdf" in the configured folder.
    EXPECT_TRUE(office::archiveDocumentById(ctx, *tresk, " a1 "));
    EXPECT_EQ(shown, QStringList{folder.filePath("a1.pdf")});
    EXPECT_EQ(readFile(folder.filePath("a1.pdf")), "%PDF-a1");

    prompt.takeTexts();
    EXPECT_FALSE(office::archiveDocumentById(ctx, *tresk, "A9"));
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Geen Document gevonden in de archivering"});

    ctx.appl.sql_connectionstring = "sqlite:/bestaat/niet.sqlite";
    auto broken = office::TreskDatabase::create(ctx);
    prompt.takeTexts();
    EXPECT_FALSE(office::archiveDocumentById(ctx, *broken, "A1"));
    EXPECT_THAT(prompt.texts(), testing::Contains("Fout tijdens het ophalen van het document !"));
}

TEST_F(ArchiveSearchTest, TheFreeSearchCompletesTheArchivesFilesFromTheLog)
{
    // The files have no index entries here, so the free search has to work from the stored name
    // and text.
    archive.store("a1.pdf", "kabel", {});
    archive.store("C:\\Archief\\zonder_log.pdf", "kabel", {});
    archive.store("a5.pdf", "lamp", {});
    const auto rows = office::archiveFreeSearch(ctx, *tresk, "KABEL");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2U);
    // Newest first: the file without a log row has the day the archive stored it, after the invoice's date.
    EXPECT_EQ((*rows)[0].cr_id, "ZONDER_LOG");
    // store() dates a file by its id: this is the second one, 1002, and 1002 % 9 + 1 = 4 gives 4
    // March. A1 was stored on 3 March but shows 2 March, because the log's date goes first.
    EXPECT_EQ((*rows)[0].cr_Datum, QDate(2026, 3, 4));
    EXPECT_TRUE((*rows)[0].cr_Soort.isEmpty() && (*rows)[0].cr_nummer.isEmpty() && (*rows)[0].cr_naam.isEmpty());
    EXPECT_EQ((*rows)[1].cr_id, "A1");
    EXPECT_EQ((*rows)[1].cr_Datum, QDate(2026, 3, 2));
    EXPECT_EQ((*rows)[1].cr_Soort, "VKF");
    EXPECT_EQ((*rows)[1].cr_nummer, "000123");
    EXPECT_EQ((*rows)[1].cr_naam, QString("Maes Elektro en Zonen, Verlichting en Kabel").left(30));
    // An empty term sets no limit, so the "lamp" document is returned as well.
    EXPECT_EQ(office::archiveFreeSearch(ctx, *tresk, "")->size(), 3U);
}

TEST_F(ArchiveSearchTest, KindsFollowTheSettingsAndRelationTypesTheKind)
{
    ctx.sysvar.__digitaal_archief_aankoopfacturen = false;
    ctx.sysvar.__digitaal_archief_werkfiche = false;
    QStringList codes;
    for (const auto& kind : office::archiveDocTypes(ctx))
        codes << kind.code;
    // The list is compared in its order too; with the two settings off, AKF and WKF are not in it.
    EXPECT_EQ(codes, QStringList({"LVB", "RTB", "VKF", "VKN", "IVF"}));
    EXPECT_EQ(office::proposedRelationType("AKN"), "Leverancier");
    EXPECT_EQ(office::proposedRelationType("ORD"), "Klant");
    EXPECT_FALSE(office::relationTypeFits("Leverancier", "VKF"));
    EXPECT_FALSE(office::relationTypeFits("Klant", "AKF"));
    EXPECT_TRUE(office::relationTypeFits("Klant", "ORD"));
    // While no kind is chosen, a supplier is accepted, whereas "Leverancier" is refused for VKF
    // above.
    EXPECT_TRUE(office::relationTypeFits("Leverancier", ""));
}

} // namespace
} // namespace orbelin::test
