#include "archive_fixture.h"
#include "core/archive_log.h"
#include "office/archive_database.h"
#include "office/archive_lists.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using office::NumberedDocument;

/// One column of the rows, read through.
QStringList column(const report::Rows& rows, const QString& name)
{
    // Finds the column's position by name. The name must exist: otherwise `at` ends one past the
    // last column and there is no value to read at that place.
    qsizetype at = 0;
    while (at < qsizetype(rows.columns().size()) && rows.columns()[size_t(at)].name != name)
        ++at;
    QStringList values;
    report::Values line;
    for (const report::Rows::Reader read = rows.read(); read(line);)
        values << line.at(size_t(at)).toString();
    return values;
}

class ArchiveListsTest : public FirmTest {
protected:
    ArchiveListsTest() { ctx.appl.sql_connectionstring = archive.connection(); }

    /// Logs a document; with `filed` the archive holds it, under its name in other letters.
    QString logged(const QString& type, const QString& party, const QDate& date, bool filed = true)
    {
        const QString id = Update_Archief_Log(ctx, {.type = type,
                                                    .number = "N" + QString::number(++m_number),
                                                    .party = party,
                                                    .date = date,
                                                    .amount = Decimal(m_number)});
        // The index entry has two leading blanks and lower-case letters, so a document counts as
        // filed only if the comparison trims the entry and ignores case.
        if (filed)
            archive.store(id.toLower() + ".pdf", "", {{"indexkey", "  " + id.toLower() + ".pdf"}});
        return id;
    }

    StandInTresk archive;
    int m_number = 0;
};

TEST_F(ArchiveListsTest, TheCheckListFindsTheLoggedDocumentsThatTheArchiveLacks)
{
    const QDate day(2026, 3, 10);
    const QString early = logged("VKF", "K1", day.addDays(-5), false);
    logged("AKF", "L1", day);
    const QString onDay = logged("LVB", "K1", day, false);
    const QString late = logged("WEG", "L1", day.addDays(5), false);
    archive.close();
    auto tresk = office::TreskDatabase::create(ctx);
    using D = office::ArchiveCheckDates;
    struct Case {
        D dates;
        QStringList missing;
    };
    // The limits are inclusive: Between 5 and 10 March gives both the early document and the one
    // of the day itself. A range that ends before it starts gives nothing, and On without a date
    // sets no limit at all. The AKF document is filed, so it may not turn up in any case.
    for (const Case& c :
         {Case{{D::UpTo, day, {}}, {early, onDay}}, Case{{D::On, day, {}}, {onDay}},
          Case{{D::From, day, {}}, {onDay, late}}, Case{{D::Between, day.addDays(-5), day}, {early, onDay}},
          Case{{D::Between, day, day.addDays(-1)}, {}}, Case{{D::On, {}, {}}, {early, onDay, late}}}) {
        std::optional<QStringList> found = office::missingArchiveIds(ctx, *tresk, c.dates);
        // The order of the ids is left open, so both lists are sorted before they are compared.
        ASSERT_TRUE(found);
        found->sort();
        QStringList expected = c.missing;
        expected.sort();
        EXPECT_EQ(*found, expected) << c.dates.sel_operator << c.dates.sel_datumvan.toString().toStdString();
    }
}

TEST_F(ArchiveListsTest, TheCheckListAsksTheArchiveInBatches)
{
    // Across the end of a batch, missing in the first, the second and the last.
    archive.db().transaction([&] {
        // n % 500 is 7 for n = 7, 507 and 1007; with n = 1009, the very last, that makes the four
        // missing documents expected below.
        for (int n = 0; n < 1010; ++n)
            logged("VKF", "K1", QDate(2026, 3, 1), n % 500 != 7 && n != 1009);
    });
    archive.close();
    auto tresk = office::TreskDatabase::create(ctx);
    const std::optional<QStringList> missing = office::missingArchiveIds(ctx, *tresk, {});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->size(), 4);
    EXPECT_EQ(tresk->sqlhandle(), -1);
}

TEST_F(ArchiveListsTest, TheMissingRowsNameTheirPartyAndType)
{
    // The same code for a customer and a supplier: the kind decides whose name it is, and a weighing ticket, logged
    // under a supplier's kind, names its customer.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000042").set(klpx::kl_nam, "Maes"));
    ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000042").set(lvpx::lv_nam, "Kabelwerk"));
    const QString sale = logged("VKF", "000042", QDate(2026, 3, 2), false);
    const QString purchase = logged("AKF", "000042", QDate(2026, 3, 1), false);
    const QString weighing = logged("WEG", "000042", QDate(2026, 3, 3), false);
    // By date the purchase comes first, then the sale and the weighing; by number and amount the
    // sale (N1, 1) precedes the purchase (N2, 2). The first row therefore shows whether `order`
    // had its effect.
    for (const auto& [order, first] : {std::pair{1, purchase}, std::pair{2, purchase}, std::pair{4, sale}}) {
        EXPECT_EQ(column(office::missingDocumentRows(ctx, {sale, purchase, weighing}, order), "al_id").value(0), first)
            << order;
    }
    const report::Rows rows = office::missingDocumentRows(ctx, {sale, purchase, weighing}, 1);
    // The type names are padded with blanks to 17 characters, and WEG, which has no name here,
    // becomes "Ongekend".
    EXPECT_EQ(column(rows, "al_document"),
              QStringList({"Aankoopfactuur   ", "Verkoopfactuur   ", "Ongekend         "}));
    EXPECT_EQ(column(rows, "al_relatie_naam"), QStringList({"Kabelwerk", "Maes", "Maes"}));
}

TEST_F(ArchiveListsTest, TheNumberingListReadsTheArchivesEntriesPerDocument)
{
    archive.store("_1.pdf", "",
                  {{"Maatschappij", "ELEKTRO CENTRAAL"},
                   {"Document type", "AKF"},
                   {"Document", "F-0005"},
                   {"Leverancier", "Kabelwerk"}});
    // The same entries in another order than for the first document: they have to be recognised by
    // name, not by their sequence.
    archive.store("_2.pdf", "", {{"Document type", "AKF"}, {"Maatschappij", "ELEKTRO CENTRAAL"}, {"Document", "3"}});
    archive.store("_3.pdf", "",
                  {{"Maatschappij", "ANDERE"},
                   {"Document type", "AKF"},
                   {"Document", "12"},
                   {"klant", "kleine letters tellen niet"}});
    archive.store("_4.pdf", "", {{"Maatschappij", "ANDERE"}, {"Document type", "ZND"}, {"Document", "1"}});
    archive.close();
    const auto documents = office::numberedDocuments(ctx, "AKF");
    ASSERT_TRUE(documents);
    // Sorted by company, then number. The company is cut to eight characters, "F-0005" counts as
    // 5, the ZND document is left out, and the entry "klant" in small letters gives no relation
    // name.
    EXPECT_EQ(*documents,
              (std::vector<NumberedDocument>{
                  {"ANDERE", 12, "AKF", ""}, {"ELEKTRO ", 3, "AKF", ""}, {"ELEKTRO ", 5, "AKF", "Kabelwerk"}}));

    EXPECT_FALSE(office::numberedDocuments(ctx, "XYZ"));
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Niets af te drukken !"}));
    // numberedDocuments takes its connection from ctx at the call, so a path that does not exist
    // is enough to make it fail.
    ctx.appl.sql_connectionstring = "sqlite:/bestaat/niet.sqlite";
    EXPECT_FALSE(office::numberedDocuments(ctx, "AKF"));
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Fout tijdens de connectie met de sqldatabase !"}));
}

TEST(ArchiveNumberingGaps, EachGapGivesItsFirstMissingNumber)
{
    const auto run = [](std::vector<std::tuple<const char*, const char*, qint64>> numbers) {
        std::vector<NumberedDocument> documents;
        for (const auto& [company, type, number] : numbers)
            documents.push_back({company, number, type, ""});
        QStringList gaps;
        for (const NumberedDocument& gap : office::numberingGaps(documents))
            gaps << QString("%1 %2 %3").arg(gap.Maatschappij, gap.typedoc).arg(gap.Docno);
        return gaps;
    };
    // 3 and 4 are both missing, but a gap is reported once, by its first number.
    EXPECT_EQ(run({{"A", "AKF", 1}, {"A", "AKF", 2}, {"A", "AKF", 5}, {"A", "AKF", 6}}), QStringList({"A AKF 3"}));
    // A number that occurs twice is no gap.
    EXPECT_EQ(run({{"A", "AKF", 1}, {"A", "AKF", 1}, {"A", "AKF", 2}}), QStringList());
    // Each gap is measured from the number before it: 2 follows 1, and 5 follows 4.
    EXPECT_EQ(run({{"A", "AKF", 1}, {"A", "AKF", 4}, {"A", "AKF", 9}}), QStringList({"A AKF 2", "A AKF 5"}));
    EXPECT_EQ(run({{"A", "AKF", 1}, {"A", "AKF", 2}, {"B", "AKF", 40}, {"B", "AKF", 41}}), QStringList())
        << "each company starts at its own number";
    // A change of type starts a new run as well, so going from 7 to 1 is no gap.
    EXPECT_EQ(run({{"A", "AKF", 7}, {"A", "ZND", 1}}), QStringList());
}

} // namespace
} // namespace orbelin::test
