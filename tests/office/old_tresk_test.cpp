/*
 * Checks the tresk functions for criteria, keyword search, file names, time texts and info rows
 * against small archives with known contents. Two databases take part: the fixture's archive holds
 * files with their index entries, and the firm's database in ctx holds the captions and switches
 * that decide which index names are offered. A test on an archive stores its files, closes the
 * archive, adds captions if it needs them and then calls the function through the shared tresk
 * object. The tests for file names and time texts need neither database.
 */
#include "archive_fixture.h"
#include "office/old_tresk.h"
#include "platform/db/database.h"
#include "platform/values/date_text.h"
#include "schema/tresk.h"

#include <gmock/gmock.h>

#include <QTimeZone>

#include <array>

namespace orbelin::test {
namespace {

using office::TreskCriteria;
using office::TreskIndexKey;
using office::TreskKeywords;

class OldTreskTest : public FirmTest {
protected:
    OldTreskTest()
    {
        // The connection string has to be in ctx before create() is called, because create() gets
        // nothing but ctx to find the archive by.
        ctx.appl.sql_connectionstring = archive.connection();
        tresk = office::TreskDatabase::create(ctx);
    }

    // Adds a caption row to the firm's database, not to the archive. Key and caption go in as
    // given, so a test can plant blanks around a key, an empty caption, an inactive row or a key
    // that the archive does not know.
    void caption(const QString& key, const QString& caption, bool active = true)
    {
        ctx.db.insert(db::Row(tresk::table)
                          .set(tresk::indexkey, key)
                          .set(tresk::indexcaption, caption)
                          .set(tresk::active, active));
    }

    // Gives the file names in the order of the search, so a comparison checks the sorting too. A
    // failed search becomes the single name "failed"; otherwise it would pass for a search that
    // finds nothing, which several cases expect.
    QStringList found(const TreskKeywords& criteria)
    {
        const auto rows = office::treskKeywordSearch(ctx, *tresk, criteria);
        if (!rows)
            return {"failed"};
        QStringList names;
        for (const auto& row : *rows)
            names << row.filename;
        return names;
    }

    // Declared before tresk, so that it exists when the constructor asks for its connection and is
    // destroyed only after tresk has gone.
    StandInTresk archive;
    std::unique_ptr<office::TreskDatabase> tresk;
};

TEST_F(OldTreskTest, TheCriteriaFollowTheArchivesIndexNamesAndTheActiveCaptions)
{
    archive.store("_a.pdf", "", {{"Datum", "2026-03-01"}, {"Maatschappij", "FIRMA"}, {"Document type", "VKF"}});
    archive.store("_b.pdf", "",
                  {{"derde", "000042"}, {"Referentie", "R1"}, {"Project", "P"}, {"Werf", "W"}, {"Oud", "O"}});
    // Seven more names, enough to fill the free criteria on their own.
    for (int n = 1; n <= 7; ++n)
        archive.store(QString("_k%1.pdf").arg(n), "", {{QString("Key%1").arg(n), "x"}});
    archive.close();
    caption("Maatschappij", "Firma");
    caption("datum", "Datum"); // no such name in the archive: it differs in case
    caption("Datum", "Datum");
    caption("Document type", "Soort");
    caption("derde", "Derde");
    // The blanks around this key do not count, and as the first caption for Referentie it wins
    // over "Tweede" below. Project drops out for its empty caption and Werf for its inactive one.
    caption(" Referentie ", "Referte");
    caption("Referentie", "Tweede");
    caption("Project", "");
    caption("Werf", "Werf", false);
    caption("Niet in het archief", "Nergens");
    for (int n = 1; n <= 7; ++n)
        caption(QString("Key%1").arg(n), QString("Sleutel %1").arg(n));

    // The switches are read at each call: the same tresk object gives other criteria once they are
    // turned off further down.
    ctx.sysvar.__treskvkpfacturen = true;
    ctx.sysvar.__treskderden = true;
    auto criteria = office::treskCriteria(ctx, *tresk);
    ASSERT_TRUE(criteria);
    EXPECT_TRUE(criteria->company && criteria->date && criteria->documentType && criteria->relation);
    EXPECT_EQ(criteria->companyCaption, "Firma");
    // Referentie has a caption too but sorts after Key7, so it would be the eighth and falls off.
    std::vector<TreskIndexKey> free{{"Sleutel 1", "Key1"}, {"Sleutel 2", "Key2"}, {"Sleutel 3", "Key3"},
                                    {"Sleutel 4", "Key4"}, {"Sleutel 5", "Key5"}, {"Sleutel 6", "Key6"},
                                    {"Sleutel 7", "Key7"}};
    EXPECT_EQ(criteria->sel_combovalue, free)
        << "seven at most, in the archive's name order; the first caption of a name";

    // Without a kind to offer, or without the relation switch, those names become free criteria like any other.
    ctx.sysvar.__treskvkpfacturen = false;
    ctx.sysvar.__treskderden = false;
    // With these captions gone their names are no longer offered, though the archive still holds
    // them. That makes room for Referentie, which the limit of seven kept out before.
    ctx.db.remove(tresk::table, db::startsWith(tresk::indexkey, "Key"));
    criteria = office::treskCriteria(ctx, *tresk);
    ASSERT_TRUE(criteria);
    EXPECT_FALSE(criteria->documentType || criteria->relation);
    // Capitals sort before small letters, so "derde" comes after "Referentie". Company and date
    // stay criteria of their own and do not appear here.
    free = {{"Soort", "Document type"}, {"Referte", "Referentie"}, {"Derde", "derde"}};
    EXPECT_EQ(criteria->sel_combovalue, free);

    const QTemporaryDir away;
    // The folder exists but the file in it does not. The string is only used by a newly created
    // object, hence the second create().
    ctx.appl.sql_connectionstring = "sqlite:" + away.filePath("weg.sqlite");
    EXPECT_FALSE(office::treskCriteria(ctx, *office::TreskDatabase::create(ctx))) << "an archive out of reach";
}

TEST_F(OldTreskTest, TheEarlierCriteriaLeaveGapsForTheSpecialNamesAndKeepTheRelationAsAFreeKey)
{
    archive.store("_a.pdf", "", {{"Datum", "2026-03-01"}, {"Maatschappij", "FIRMA"}, {"Document type", "VKF"}});
    archive.store("_b.pdf", "", {{"derde", "000042"}, {"Referentie", "R1"}, {"Werf", "W"}});
    archive.close();
    caption("Maatschappij", "Firma");
    caption("Datum", "Datum");
    caption("Document type", "Soort");
    caption("derde", "Derde");
    caption("Referentie", "Referte");
    caption("Werf", "Werf");
    ctx.sysvar.__treskvkpfacturen = true;
    ctx.sysvar.__treskderden = true;

    // In code point order: Datum, Document type, Maatschappij, Referentie, Werf, derde.
    auto criteria = office::treskCriteriaOld(ctx, *tresk);
    ASSERT_TRUE(criteria);
    EXPECT_TRUE(criteria->company && criteria->date && criteria->relation);
    EXPECT_FALSE(criteria->documentType) << "only the first three kinds count";
    const std::vector<TreskIndexKey> free{{"Referte", "Referentie"}, {"Werf", "Werf"}, {"Derde", "derde"}};
    EXPECT_EQ(criteria->sel_combovalue, free);
    // One flag for each of seven rows, placed by the six kept names. Datum, Document type and
    // Maatschappij hide rows 0 to 2, Referentie, Werf and derde show rows 3 to 5, and row 6 has no
    // name. Document type leaves its gap even while documentType is false.
    EXPECT_EQ(criteria->shownFreeRows, (std::vector<bool>{false, false, false, true, true, true, false}));

    ctx.sysvar.__treskkredietnota = true;
    EXPECT_TRUE(office::treskCriteriaOld(ctx, *tresk)->documentType);
    // The criteria of today for the same archive: no gaps, and the relation is no free key.
    const auto today = office::treskCriteria(ctx, *tresk);
    EXPECT_TRUE(today->shownFreeRows.empty());
    EXPECT_EQ(today->sel_combovalue, (std::vector<TreskIndexKey>{{"Referte", "Referentie"}, {"Werf", "Werf"}}));

    // No name kept: no free row shows at all.
    ctx.db.remove(tresk::table, db::Expr(true));
    criteria = office::treskCriteriaOld(ctx, *tresk);
    ASSERT_TRUE(criteria);
    // Seven flags that are all false, not an empty list as treskCriteria gives.
    EXPECT_EQ(criteria->shownFreeRows, std::vector<bool>(7, false));
    EXPECT_TRUE(criteria->sel_combovalue.empty());
}

TEST_F(OldTreskTest, EachConditionIsMetByAnEntryOfItsOwnAndDatesAreReadFromTheDatumEntry)
{
    archive.store("_a.pdf", "Factuur van O'Neil & 50% korting",
                  {{"Datum", "2026-03-01"},
                   {"Maatschappij", "FIRMA.DO"},
                   {"Document type", "VKF"},
                   {"derde", "000042 Maes"},
                   {"Referentie", "AB-123"}});
    archive.store(
        "_b.pdf", "Factuur",
        {{"Datum", "05.04.2026 09:15"}, {"Maatschappij", "ANDERE"}, {"Document type", "AKF"}, {"derde", "Maes"}});
    // Two entries meet the type condition; neither meets the relation.
    archive.store("_c.pdf", "",
                  {{"Datum", "2026-02-01"}, {"Document type", "VKF"}, {"Document type", "VKF2"}, {"Referentie", "X"}});
    // Without a Datum entry this file turns up in none of the results below.
    archive.store("_d.pdf", "Factuur zonder datum", {{"Document type", "VKF"}});
    // A Datum entry that is no date is enough to be listed, but it meets no date condition.
    archive.store("_e.pdf", "", {{"Datum", "geen datum"}, {"Document type", "VKF"}});
    // Names with blanks around them, as another program may write them.
    archive.store("_f.pdf", "", {{" Datum", "2026-01-15"}, {"Referentie ", "ZZ-9"}});
    archive.close();

    using Free = TreskKeywords::FreeIndex;
    // Fills the third slot and leaves those before it empty, so a search that stopped at the first
    // empty slot would fail. The last member of Free is the way of comparing: 0 contains, 2 begins
    // with, 3 ends with, 4 exact.
    const auto freeRow = [](const Free& free) {
        TreskKeywords criteria;
        criteria.free[2] = free;
        return criteria;
    };
    // The operators are 1 up to, 2 on, 3 from and 4 between, with both bounds included. Without a
    // third argument the to-date is a null date.
    const auto dated = [](int op, QDate from, QDate to = {}) {
        return TreskKeywords{.sel_operator = op, .sel_datumvan = from, .sel_datumtot = to};
    };
    struct Case {
        const char* what;
        TreskKeywords criteria;
        QStringList found;
    };
    // Comparison ignores case: "firma.dos" is cut to "firma.do" and meets FIRMA.DO. Number 000077
    // with the name "maes" finds _b.pdf by its "Maes" and _a.pdf by its "000042 Maes", though
    // neither has that number. _c.pdf has two entries that meet VKF; a search that merely counted
    // two hits for two conditions would wrongly return it for VKF with 000042.
    const std::vector<Case> cases{
        {"none at all: every file with a Datum entry, the highest name first",
         {},
         {"_f.pdf", "_e.pdf", "_c.pdf", "_b.pdf", "_a.pdf"}},
        {"company by its first eight letters", {.sel_firma = "firma.dos"}, {"_a.pdf"}},
        {"document type", {.sel_document = "AKF"}, {"_b.pdf"}},
        {"relation by number", {.sel_derdenvalue = "000042"}, {"_a.pdf"}},
        {"relation by number or name",
         {.sel_derdenvalue = "000077", .sel_derdenomschrijving = "maes"},
         {"_b.pdf", "_a.pdf"}},
        {"a relation without a name is sought by number", {.sel_derdenvalue = "000077"}, {}},
        {"two entries of one condition do not stand in for another",
         {.sel_document = "VKF", .sel_derdenvalue = "000042"},
         {"_a.pdf"}},
        {"free index, contains", freeRow({"Referentie", "b-1", 0}), {"_a.pdf"}},
        {"free index, begins with", freeRow({"Referentie", "AB", 2}), {"_a.pdf"}},
        {"free index, begins with, elsewhere", freeRow({"Referentie", "12", 2}), {}},
        {"free index, ends with", freeRow({"Referentie", "123", 3}), {"_a.pdf"}},
        {"free index, exact", freeRow({"Referentie", "ab-12", 4}), {}},
        {"free index named with blanks in the archive", freeRow({"Referentie", "zz-9", 4}), {"_f.pdf"}},
        {"a value without an index asks for an entry without a name", freeRow({"", "AB", 0}), {}},
        {"free index without a value counts not",
         freeRow({"Referentie", " ", 4}),
         {"_f.pdf", "_e.pdf", "_c.pdf", "_b.pdf", "_a.pdf"}},
        {"free input with a quote", {.sel_keysearchvalue = "o'neil"}, {"_a.pdf"}},
        {"free input with a percent sign", {.sel_keysearchvalue = "50%"}, {"_a.pdf"}},
        {"a percent sign matches only itself", {.sel_keysearchvalue = "Factuur%korting"}, {}},
        {"up to a date", dated(1, QDate(2026, 3, 1)), {"_f.pdf", "_c.pdf", "_a.pdf"}},
        {"on a date, written day first with its time", dated(2, QDate(2026, 4, 5)), {"_b.pdf"}},
        {"from a date", dated(3, QDate(2026, 3, 1)), {"_b.pdf", "_a.pdf"}},
        {"between", dated(4, QDate(2026, 2, 1), QDate(2026, 3, 1)), {"_c.pdf", "_a.pdf"}},
        {"between without a to-date", dated(4, QDate(2026, 2, 1)), {}},
        {"a date without an operator filters nothing",
         dated(0, QDate(2030, 1, 1)),
         {"_f.pdf", "_e.pdf", "_c.pdf", "_b.pdf", "_a.pdf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.criteria), c.found) << c.what;
}

TEST(OldTreskFileName, TheStoredNameGainsItsExtensionOnlyWhereItLacksIt)
{
    // Stored name, extension, expected file name. The extension may come with or without its dot,
    // is compared without regard to case, and leaves the spelling of a name that already has it
    // alone. An empty extension adds no dot.
    const std::vector<std::array<QString, 3>> cases{
        {"1001.pdf", "pdf", "1001.pdf"}, {"1001", "pdf", "1001.pdf"},      {"1001", ".pdf", "1001.pdf"},
        {"1001.PDF", "pdf", "1001.PDF"}, {"1001.pdf", ".PDF", "1001.pdf"}, {" 1001 ", "", "1001"},
    };
    for (const auto& [name, extension, file] : cases)
        EXPECT_EQ(office::treskFileName(name, extension), file) << name.toStdString() << " " << extension.toStdString();
}

TEST(OldTreskTimeText, AStampThatNamesItsZoneIsShownInLocalTime)
{
    // 14:05:09 at +05:30 is 08:35:09 UTC, the same moment as the Z stamp below. The expected text
    // is computed, so the test holds in whatever time zone it runs. Stamps without a zone keep
    // their clock time, and text that is no stamp comes back unchanged.
    const QString local = dateTimeText(QDateTime(QDate(2026, 3, 8), QTime(8, 35, 9), QTimeZone::utc()).toLocalTime());
    const std::vector<std::pair<QString, QString>> cases{
        {"2026-03-08 14:05:09", "08.03.2026 14:05:09"},
        {"2026-03-08T14:05:09", "08.03.2026 14:05:09"},
        {"2026-03-08T14:05:09+05:30", local},
        {"2026-03-08 08:35:09.250Z", local},
        {"gisteren", "gisteren"},
    };
    for (const auto& [stamp, shown] : cases)
        EXPECT_EQ(office::treskTimeText(stamp), shown) << stamp.toStdString();
}

TEST_F(OldTreskTest, TheInfoRowsListEightEntriesAndTheTimeOfTheLast)
{
    // Nine entries, one more than the rows list, each with a line break that must survive.
    std::vector<std::pair<QString, QString>> entries;
    for (int n = 1; n <= 9; ++n)
        entries.push_back({QString("Key%1").arg(n), QString("waarde %1\ntweede regel").arg(n)});
    const qint64 many = archive.store("_a.pdf", "", entries);
    const qint64 none = archive.store("_b.pdf", "", {});
    // Key8 is the last entry listed, so its stamp must supply the time in the closing row. A fixed
    // value makes that row predictable.
    archive.db().execute("UPDATE fileindex SET utctimestamp = ? WHERE fileid = ? AND name = ?",
                         {"2026-03-08T14:05:09", Decimal(many), "Key8"});
    archive.close();

    const auto info = office::treskIndexInfo(*tresk, QString::number(many));
    ASSERT_TRUE(info);
    // Eight entries and the row with the time. The check stops the test before the indexing below
    // could run past the end.
    ASSERT_EQ(info->size(), 9u);
    EXPECT_EQ(info->front(), (office::TreskInfoRow{"Key1", "waarde 1\ntweede regel"}));
    EXPECT_EQ((*info)[7].name, "Key8");
    EXPECT_EQ(info->back(), (office::TreskInfoRow{"Laatste wijziging", "08.03.2026 14:05:09"}));

    const auto empty = office::treskIndexInfo(*tresk, QString::number(none));
    ASSERT_TRUE(empty);
    // A file without entries still gets the closing row, with an empty time.
    EXPECT_EQ(*empty, std::vector<office::TreskInfoRow>({{"Laatste wijziging", ""}}));
    // The id is passed as text; one that is not a plain number gives no result, not the rows of
    // other files.
    EXPECT_FALSE(office::treskIndexInfo(*tresk, "1 OR 1=1"));
}

} // namespace
} // namespace orbelin::test
