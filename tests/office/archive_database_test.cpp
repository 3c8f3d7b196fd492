#include "archive_fixture.h"
#include "office/archive_database.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class ArchiveDatabaseTest : public FirmTest {
protected:
    // The member archive is already constructed when this body runs, so its connection string can
    // be used here.
    ArchiveDatabaseTest() { ctx.appl.sql_connectionstring = archive.connection(); }

    std::unique_ptr<office::TreskDatabase> access()
    {
        archive.close();
        return office::TreskDatabase::create(ctx);
    }

    // A failed read gives an empty list, just as a read without rows does. Where the difference
    // matters, a test has to check the optional itself.
    static QStringList column(const std::optional<office::ArchiveRows>& read, const QString& name)
    {
        QStringList values;
        if (read)
            for (size_t row = 0; row < read->rows.size(); ++row)
                values << read->at(row, name).toString();
        return values;
    }

    StandInTresk archive;
};

TEST_F(ArchiveDatabaseTest, TheConnectionStringIsChosenFromTheSettings)
{
    struct Case {
        const char* tresk;
        const char* plain;
        bool off;
        const char* chosen;
        bool made;
    };
    // The archive's own string wins over the general one. With both empty, an object is made only
    // if the archive is switched off; otherwise there is a message and no object.
    for (const Case& c :
         {Case{"sqlite:/a", "", false, "sqlite:/a", true}, Case{"sqlite:/a", "sqlite:/b", false, "sqlite:/a", true},
          Case{"", "sqlite:/b", false, "sqlite:/b", true}, Case{"", "", true, "", true},
          Case{"", "", false, "", false}}) {
        ctx.appl.sql_connectionstringtresk = c.tresk;
        ctx.appl.sql_connectionstring = c.plain;
        ctx.sysvar.tresk_uitgeschakeld = c.off;
        // Drops the texts of the previous case, so that the check below sees only those of this
        // one.
        prompt.takeTexts();
        const auto made = office::TreskDatabase::create(ctx);
        ASSERT_EQ(made != nullptr, c.made) << c.tresk << c.plain;
        if (made) {
            EXPECT_EQ(made->treskconnectionstring(), c.chosen);
        }
        EXPECT_EQ(prompt.texts(),
                  c.made ? QStringList() : QStringList({"Geen digitaal archief connectiestring in de kiv.ini file"}));
    }
}

TEST_F(ArchiveDatabaseTest, EachCallConnectsAndLeavesTheConnectionClosed)
{
    archive.store("_a.pdf", "tekst", {{"Datum", "2026-03-01"}});
    auto tresk = access();
    // The handle is 0 before the first connection and -1 once a call has closed it, also when the
    // SQL failed. A connection that could not be made leaves it at 0, as the end of the test
    // shows.
    EXPECT_EQ(tresk->sqlhandle(), 0);
    EXPECT_EQ(column(tresk->getfilenames("TEKST", "", false), "filename"), QStringList({"_a.pdf"}));
    EXPECT_EQ(tresk->sqlhandle(), -1);
    EXPECT_FALSE(tresk->sqlexec("SELECT nothing FROM nowhere", {}, {ValueType::Text}));
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Fout tijdens het verwerken van de gegevens !"}));
    EXPECT_EQ(tresk->sqlhandle(), -1);
    // The values are bound to the question marks, so the quote in the name needs no escaping.
    EXPECT_TRUE(tresk->sqlexec(R"(UPDATE "file" SET name = ? WHERE id = ?)", {"O'Neil.pdf", Decimal(1001)}, {}));
    EXPECT_EQ(column(tresk->getfilenames("", "", false), "filename"), QStringList({"O'Neil.pdf"}));

    // A missing database file has to count as unreachable, although SQLite would by default create
    // it.
    ctx.appl.sql_connectionstringtresk = "sqlite:" + QDir::tempPath() + "/bestaat-niet.sqlite";
    auto unreachable = office::TreskDatabase::create(ctx);
    EXPECT_FALSE(unreachable->getfilenames("x", "", false));
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Problemen met de SqlConnectie, bestaat de digitaal_archief odbc ?!"}));
    EXPECT_EQ(unreachable->sqlhandle(), 0);
}

TEST_F(ArchiveDatabaseTest, TheFreeSearchMatchesTheTermAsTypedAndTheCompanyByItsFirstSevenLetters)
{
    archive.store("_q.pdf", "Korting van 50% voor O'Brien op 510 stuks", {{"Maatschappij", "ABC"}});
    archive.store("_r.pdf", "korting van 50 euro voor OBrien", {{"MAATSCHAPPIJ", "ABCD"}});
    archive.store("_s.pdf", "500 stuks, 5_0 mm", {{"maatschappij", "abc"}, {"Klant", "ABC"}});
    archive.store("_t.pdf", "Lange naam", {{"MAATSCHAPPIJ", "Elektro Centrale NV"}});
    auto tresk = access();
    struct Case {
        const char* term;
        const char* company;
        QStringList found;
    };
    // Percent and underscore are ordinary characters in a term: as wildcards, "50%" would also
    // find _r.pdf and _s.pdf, and "5_0" would match the 510 in _q.pdf. Companies are compared by
    // seven letters, ignoring case: "Elektro Zuid" and "Elektro Centrale NV" both become
    // "Elektro". Shorter names must be equal, so "abc" does not find "ABCD".
    for (const Case& c :
         {Case{"50%", "", {"_q.pdf"}}, Case{"o'brien", "", {"_q.pdf"}}, Case{"KORTING", "", {"_q.pdf", "_r.pdf"}},
          Case{"5_0", "", {"_s.pdf"}}, Case{"", "abc", {"_q.pdf", "_s.pdf"}}, Case{"", "ABCD", {"_r.pdf"}},
          Case{"", "Elektro Zuid", {"_t.pdf"}}, Case{"", "", {"_q.pdf", "_r.pdf", "_s.pdf", "_t.pdf"}}}) {
        EXPECT_EQ(column(tresk->getfilenames(c.term, c.company, false), "filename"), c.found) << c.term << c.company;
    }
    // The last argument asks for the bytes of each document along with its row.
    const auto withContent = tresk->getfilenames("lange", "", true);
    ASSERT_TRUE(withContent);
    EXPECT_EQ(withContent->content, std::vector<QByteArray>({"%PDF-"}));
    EXPECT_EQ(archive.names().size(), 4) << "a quote in a term changes nothing";
}

TEST_F(ArchiveDatabaseTest, TheKeySearchWantsAnEntryForEachCriterion)
{
    // Two entries of the first document meet the customer's criterion; none meets the type's.
    archive.store("_A.pdf", "factuur", {{"Klant", "K0001"}, {"derde", "K0001"}, {"Datum", "2026-03-01"}});
    // Counting matching entries would not be enough: _A.pdf has two for two criteria, yet lacks
    // the document type. Only _B.pdf meets both.
    const qint64 both =
        archive.store("_B.pdf", "factuur", {{"Klant", "K0001"}, {"Document type", "VKF"}, {"Datum", "2026-03-02"}});
    // Meets the same criteria as _B.pdf but has no Datum entry, and is therefore absent from each
    // expected list.
    archive.store("_C.pdf", "factuur", {{"Klant", "K0001"}, {"Document type", "VKF"}});
    archive.store("_D.pdf", "creditnota", {{"Klant", "K0002"}, {"Document type", "VKN"}, {"Datum", "2026-03-04"}});
    auto tresk = access();
    using office::IndexMatch;
    struct Case {
        std::vector<office::IndexCriterion> criteria;
        const char* term;
        QStringList found;
    };
    // The lists run from the latest date back. Names of entries and search terms ignore case, and
    // a percent sign is literal here too, so "K%" finds nothing. Without criteria the term alone
    // decides, and without either each dated document is found.
    const Case cases[] = {
        {{{"KLANT", "K0001", IndexMatch::Exact}, {"document type", "VKF", IndexMatch::Exact}}, "", {"_B.pdf"}},
        {{{"Klant", "k000", IndexMatch::BeginsWith}}, "", {"_D.pdf", "_B.pdf", "_A.pdf"}},
        {{{"Klant", "01", IndexMatch::EndsWith}}, "", {"_B.pdf", "_A.pdf"}},
        {{{"Document type", "K", IndexMatch::Contains}}, "", {"_D.pdf", "_B.pdf"}},
        {{{"Klant", "K%", IndexMatch::BeginsWith}}, "", {}},
        {{}, "CREDIT", {"_D.pdf"}},
        {{}, "", {"_D.pdf", "_B.pdf", "_A.pdf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(tresk->keysearch(c.criteria, c.term), "filename"), c.found) << c.criteria.size() << c.term;
    const auto found = tresk->keysearch({{"Document type", "VKF", IndexMatch::Exact}}, "");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->at(0, "id").toString(), QString::number(both));
    EXPECT_EQ(found->at(0, "datum").toString(), "2026-03-02");

    const auto entries = tresk->getfilenamesindexkeys(QString::number(both));
    EXPECT_EQ(column(entries, "name"), QStringList({"Klant", "Document type", "Datum"}));
    // Anything but digits is refused with no result at all, rather than an empty one.
    EXPECT_FALSE(tresk->getfilenamesindexkeys("1 OR 1=1")) << "an id is digits only";
}

TEST_F(ArchiveDatabaseTest, AStoredDocumentIsWrittenOnlyInsideItsFolder)
{
    // The length is given because the content has a zero byte, at which a plain C string would
    // end: five characters and three bytes make 8.
    const qint64 id = archive.store("_a.pdf", "tekst", {{"Datum", "2026-03-01"}}, QByteArray("%PDF-\0\xff\x01", 8));
    auto tresk = access();
    QStringList opened;
    // Replaces the opening of the file, so that the test records the path instead of starting a
    // viewer.
    tresk->open = [&](const QString& path) {
        opened << path;
        return OpenResult::Opened;
    };
    const QTemporaryDir root;
    // The folder lies one level below the root, so a file written through "../x.pdf" would show up
    // in the listing of the root at the end.
    const QString folder = QDir(root.path()).filePath("tresk");
    QDir().mkpath(folder);
    // An older file of the same name is in the way and must be replaced by the stored content.
    writeFile(QDir(folder).filePath("_a.pdf"), "oud");
    const std::optional<QByteArray> content = tresk->content(QString::number(id));
    ASSERT_TRUE(content);
    EXPECT_EQ(*content, QByteArray("%PDF-\0\xff\x01", 8)) << "the bytes arrive as they were stored";
    EXPECT_TRUE(tresk->opendoc(*content, folder, "_a.pdf"));
    EXPECT_EQ(readFile(QDir(folder).filePath("_a.pdf")), *content);
    EXPECT_EQ(opened, QStringList({QDir(folder).filePath("_a.pdf")}));

    // A name may be neither empty nor a path: parent, absolute and subfolder forms are all refused
    // with a message. The count of opened files stays at one, so nothing is opened after a
    // refusal.
    for (const char* name : {"../x.pdf", "..", "/tmp/x.pdf", "sub/x.pdf", ""}) {
        prompt.takeTexts();
        EXPECT_FALSE(tresk->opendoc(*content, folder, name)) << name;
        EXPECT_THAT(prompt.texts().join("").toStdString(), testing::HasSubstr("Ongeldige bestandsnaam")) << name;
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"tresk"}));
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
} // namespace orbelin::test
