/*
 * Tests how a supplier's price file is read into the articles of a group and the supplier's price
 * rows. The first tests take the parts by themselves: numbers, the cutting into lines, and the
 * profile that says where each field stands. The others write a file and a matching profile into
 * an empty firm, let readPriceFile run over it and look at the counts, the articles and the rows
 * with the waiting purchase price. They also hold the run to its rule that articles missing from
 * the file are discontinued only after a run that left no line unread.
 */
#include "exchange/price_file_import.h"
#include "exchange/price_file_profile.h"
#include "exchange/price_file_run.h"

#include "core/appl.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "pricing/new_purchase_prices.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/koper.h"
#include "schema/lvpx.h"
#include "support/firm/firm.h"

#include <QBuffer>
#include <QDir>

namespace orbelin {
namespace {

using namespace exchange;

// Of two different signs the last is the decimal one, so "1.234,56" and "1,234.56" are the same
// number. A blank, also a non-breaking one, groups digits only when exactly three follow: "2 500"
// is 2500, but "12 5" stops at 12 and "7 1234" at 7. Other text ends the number, and text without
// a number gives zero rather than an error.
TEST(PriceFileNumber, ReadsBothDecimalSigns)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"12,50", "12.5"},
        {"12.50", "12.5"},
        {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"},
        {"1.234.567,8", "1234567.8"},
        {"  125 ", "125"},
        {"7 kg", "7"},
        {"", "0"},
        {"abc", "0"},
        {"-3,5", "-3.5"},
        {"1 234,56", "1234.56"},
        {"1\u00a0234 567,8", "1234567.8"},
        {"2 500", "2500"},
        {"12 5", "12"},
        {"7 1234", "7"},
        {"3 kg 100", "3"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(priceFileNumber(text), *Decimal::parse(expected)) << text.toStdString();
}

TEST(PriceFileLines, TakesCrLfAndLoneLfAndCutsLongLines)
{
    // The third line has 1 + 598 + 2 = 601 characters. The first 600 end at the "y", and "z" with
    // its line end is three bytes, just enough to be read as a line of its own. The "E" at the end
    // is a single byte and is dropped.
    QByteArray bytes = "A\r\nB\nC" + QByteArray(598, 'x') + "yz\r\nD\r\nE";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PriceFileLines lines(buffer);
    QStringList read;
    std::vector<qsizetype> lengths;
    QString line;
    while (lines.next(line)) {
        // The text comes back at one fixed width, whatever the line's own length, so that fields
        // can be taken by position; hence the trimming before the comparison. The real length has
        // to be asked from lastLength().
        EXPECT_EQ(line.size(), priceFileLineWidth);
        read.append(line.trimmed());
        lengths.push_back(lines.lastLength());
    }
    // A line of 600 characters goes on as the next line; a last piece of two bytes or fewer is not read.
    ASSERT_EQ(read.size(), 5);
    EXPECT_EQ(read[0], "A");
    EXPECT_EQ(read[1], "B");
    EXPECT_EQ(read[2], "C" + QString(499, u'x')); // what lies beyond 500 is never seen
    EXPECT_EQ(lengths[2], 600);
    EXPECT_EQ(read[3], "z");
    EXPECT_EQ(read[4], "D");
}

TEST(PriceFileProfileFile, NamesAndRoundTrip)
{
    // The name is put in capitals, gets the extension only if it has none yet, and loses any
    // folders typed before it.
    for (const auto& [typed, expected] : std::vector<std::pair<QString, QString>>{
             {"abc", "ABC.LEV"}, {"ABC.LEV", "ABC.LEV"}, {"x.lev", "X.LEV"}, {"..\\..\\EVIL", "EVIL.LEV"}})
        EXPECT_EQ(profileFileName(typed), expected);

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("ABC.LEV");
    PriceFileProfile saved;
    saved.set("ML_Groep", "ABC");
    saved.set("ML_Hoev", Decimal(10));
    saved.set("ML_Gem", true);
    saved.set("ML_VNRef", Decimal(3));
    saved.set("ML_DFAkp", Decimal(12));
    saved.setSelector(28, "LAST");
    saved.setSelectorGroup(2, "KAB");
    // The file holds lines of the form KEY=C:value, so a value with an equals sign or a line end
    // in it would fall apart if it were written as it is.
    saved.set("ML_Oms", "A;B=C\r\n%");
    saved.save(path);

    PriceFileProfile loaded;
    loaded.load(path);
    EXPECT_EQ(loaded.text("ML_Groep"), "ABC");
    EXPECT_EQ(loaded.number("ML_Hoev"), Decimal(10));
    EXPECT_TRUE(loaded.logical("ML_Gem"));
    // The accessors take the bare field code and find the setting by its prefix: from("Ref") reads
    // ML_VNRef and defaultValue("Akp") reads ML_DFAkp.
    EXPECT_EQ(loaded.from("Ref"), 3);
    EXPECT_EQ(loaded.defaultValue("Akp").number(), Decimal(12));
    EXPECT_EQ(loaded.selector(28), "LAST");
    EXPECT_EQ(loaded.selectorGroup(2), "KAB");
    EXPECT_EQ(loaded.text("ML_Oms"), "A;B=C\r\n%");

    // An older file lacks the levy fields: they keep what they had before loading.
    writeFile(path, "ML_GROEP=C:XYZ\r\nML_VNBIJDRAGE1=C:not a number\r\n");
    // Loading goes over the values already present. The file does name this field, but with text
    // that is no number, so the 7 stays; ML_Lev is not in the file at all and stays too. The keys
    // in the file are matched whatever their case.
    loaded.set("ML_VNBijdrage1", Decimal(7));
    loaded.set("ML_Lev", "L00009");
    loaded.load(path);
    EXPECT_EQ(loaded.text("ML_Groep"), "XYZ");
    EXPECT_EQ(loaded.from("Bijdrage1"), 7);
    EXPECT_EQ(loaded.text("ML_Lev"), "L00009");

    // The initial profile: selector elements of 20 blanks, whose trimmed value is empty.
    const PriceFileProfile initial;
    EXPECT_EQ(initial.selector(21), QString(20, u' '));
    EXPECT_EQ(initial.text("ML_Type"), "D");
    EXPECT_EQ(initial.number("ML_Hoev"), Decimal(1));
}

// A firm with article group ABC and supplier L00001, and a profile for a text file with fixed
// positions. Each test changes the profile where it needs to and then writes its own file.
class PriceFileRunTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        // A new article takes its ar_berek from its group and its ar_btw from the setting ms_btw,
        // which is why the tests expect 1 and "3" back.
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "ABC").set(f_grpx::gr_berek, Decimal(1)));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "L00001").set(lvpx::lv_nam, "Leverancier Een"));
        ctx.ms.ms_munt = "EUR";
        ctx.ms.ms_btw = "3";
        // "A" reads a text by character positions, "C" one with semicolons between the columns,
        // and "D" a table file.
        profile.set("ML_Type", "A");
        profile.set("ML_Groep", "ABC");
        profile.set("ML_Lev", "L00001");
        // The whole path goes in as capitals while the file on disk has a name in small letters,
        // so every run also shows that the file is found whatever the case.
        profile.set("ML_Bestand", file("PRIJZEN.TXT").toUpper());
        // Positions count from 1 and include both ends. These four ranges must agree with the
        // widths of 10, 10, 30 and 5 in line(): change one and the other has to follow.
        position("Ref", 1, 10);
        position("Akp", 11, 20);
        position("OmNl", 21, 50);
        position("Vpe", 51, 55);
    }

    // In a separated file `from` is the number of the column and `to` may be 0; a `from` of 0
    // means that the file does not have the field.
    void position(const QString& code, int from, int to)
    {
        profile.set("ML_VN" + code, Decimal(from));
        profile.set("ML_TT" + code, Decimal(to));
    }

    QString file(const QString& name) const { return QDir(ctx.appl.progdir).filePath(name.toLower()); }

    static QString line(const QString& reference, const QString& price, const QString& description,
                        const QString& packing = {})
    {
        // The last argument of leftJustified cuts a value that is too long, so it cannot push the
        // next fields out of their positions.
        return reference.leftJustified(10, u' ', true) + price.leftJustified(10, u' ', true) +
               description.leftJustified(30, u' ', true) + packing.leftJustified(5, u' ', true);
    }

    void writeLines(const QStringList& lines)
    {
        writeFile(file("PRIJZEN.TXT"), cp1252::encode(lines.join("\r\n") + "\r\n"));
    }

    // The description "OUD" and type "C" are there to be compared later: the first shows whether a
    // run overwrote it, the second turns into "U" when the run discontinues the article.
    db::Row addArticle(const QString& code, const QString& reference, const QString& supplier = "L00001")
    {
        db::Row article(f_arpx::table);
        article.set(f_arpx::ar_grc, "ABC")
            .set(f_arpx::ar_cod, code)
            .set(f_arpx::ar_fabcode, reference)
            .set(f_arpx::ar_type, "C")
            .set(f_arpx::ar_lev, supplier)
            .set(f_arpx::ar_omn, "OUD");
        ctx.db.insert(article);
        return article;
    }

    // Looks in group ABC only. As the function returns a value it cannot use ASSERT; a missing
    // article is reported and an empty row lets the test go on.
    db::Row article(const QString& reference)
    {
        const std::optional<db::Row> found = ctx.db.find(f_arpx::tag::grfabcode, {QString("ABC"), reference});
        EXPECT_TRUE(found) << reference.toStdString();
        return found ? *found : db::Row(f_arpx::table);
    }

    // Looks for the row of L00001, also when the article has another main supplier. Only the group
    // and code of the given row are used, so a row from before the run will do.
    std::optional<db::Row> offer(const db::Row& article)
    {
        return ctx.db.find(f_larpx::tag::larlev, {article[f_arpx::ar_grc], article[f_arpx::ar_cod], QString("L00001")});
    }

    PriceFileResult run(const PriceFileOptions& options = {}, std::function<bool()> stopWanted = {})
    {
        return readPriceFile(ctx, profile, options, {.stopWanted = std::move(stopWanted)});
    }

    PriceFileProfile profile;
};

TEST_F(PriceFileRunTest, AddsAndUpdatesThenDiscontinuesWhatTheFileLacks)
{
    addArticle("1", "R0");
    addArticle("2", "GONE");
    // The file's prices are for ten pieces: 125 becomes 12.5 and 1.234,56 becomes 123.456.
    profile.set("ML_Hoev", Decimal(10));
    profile.set("ML_Gem", true); // the rows count for the article's means
    QStringList lines{line("REFERENTIE", "PRIJS", "OMSCHRIJVING")};
    for (int n = 0; n < 1000; ++n)
        lines.append(line(QString("R%1").arg(n), n == 5 ? "1.234,56" : "125", QString("ARTIKEL %1").arg(n)));
    writeLines(lines);

    const PriceFileResult result = run();
    EXPECT_TRUE(result.complete);
    // The title line and R0 to R999 make 1001. R0 exists already and is updated; the other 999 and
    // the title are added. Only GONE is not met and is discontinued.
    EXPECT_EQ(result.counts.read, 1001);
    EXPECT_EQ(result.counts.added, 1000); // the title line too, as the file has no group selection
    EXPECT_EQ(result.counts.updated, 1);
    EXPECT_EQ(result.discontinued, 1);
    // Compares only what follows " Completed"; the text before it is left out of the test.
    EXPECT_EQ(result.counts.text().section(" Completed", 1), ", 1001 Records Processed, 1000 Added, 1 Updated.");

    EXPECT_EQ(article("GONE")[f_arpx::ar_type], "U");
    const db::Row updated = article("R0");
    EXPECT_EQ(updated[f_arpx::ar_type], "C");
    EXPECT_EQ(updated[f_arpx::ar_omn], "OUD"); // no overwrite flag
    EXPECT_EQ((*offer(article("R5")))[f_larpx::lar_nwakp], 123.456_d);
    EXPECT_EQ((*offer(updated))[f_larpx::lar_nwakp], 12.5_d);

    const db::Row added = article("R7");
    EXPECT_EQ(added[f_arpx::ar_omn], "ARTIKEL 7");
    EXPECT_EQ(added[f_arpx::ar_lev], "L00001");
    EXPECT_EQ(added[f_arpx::ar_btw], "3");
    EXPECT_EQ(added[f_arpx::ar_berek], Decimal(1));
    const db::Row row = *offer(added);
    EXPECT_EQ(row[f_larpx::lar_det], "000020");
    EXPECT_EQ(row[f_larpx::lar_levnam], "Leverancier Een");
    EXPECT_EQ(row[f_larpx::lar_munt], "EUR");
    EXPECT_EQ(row[f_larpx::lar_ref], "R7");

    EXPECT_TRUE(row[f_larpx::lar_gem]);

    // Applied, the waiting price becomes the supplier's and the article's.
    applyNewPurchasePrices(ctx, "ABC");
    const db::Row applied = *offer(article("R5"));
    EXPECT_EQ(applied[f_larpx::lar_btp], 123.456_d);
    // The waiting price is back at zero once it has become lar_btp.
    EXPECT_EQ(applied[f_larpx::lar_nwakp], Decimal());
    EXPECT_EQ(article("R5")[f_arpx::ar_vkp], applied[f_larpx::lar_btp].rounded(ctx.ms.ms_rndakp));
}

// After an incomplete run, articles from the unread part would look as if the supplier had dropped
// them. GONE therefore keeps its type "C" until a run gets through the whole file.
TEST_F(PriceFileRunTest, ARunThatStopsDiscontinuesNothing)
{
    addArticle("1", "GONE");
    QStringList lines;
    for (int n = 0; n < 600; ++n)
        lines.append(line(QString("R%1").arg(n), "10", "X"));
    writeLines(lines);

    int asked = 0;
    // Only the first question is answered with yes. A run that ignored it would read all 600 lines
    // and fail the check on the count.
    PriceFileResult result = run({}, [&] { return ++asked == 1; }); // Escape after the first batch
    EXPECT_FALSE(result.complete);
    EXPECT_GT(result.counts.read, 0);
    EXPECT_LT(result.counts.read, 600);
    EXPECT_EQ(article("GONE")[f_arpx::ar_type], "C");
    EXPECT_TRUE(prompt.lastText().contains("gestopt"));

    // A line without reference in the middle ends the run with the lines after it unread.
    lines.insert(300, line("", "10", "LEEG"));
    writeLines(lines);
    result = run();
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.counts.read, 301);
    EXPECT_EQ(article("GONE")[f_arpx::ar_type], "C");

    // At the end of the file it leaves nothing unread.
    lines.removeAt(300);
    // The same kind of blank line, now with nothing after it: the run counts as complete and GONE
    // may be discontinued.
    lines.append(line("", "", ""));
    writeLines(lines);
    result = run();
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(article("GONE")[f_arpx::ar_type], "U");

    // Ticked, the box keeps every article as it is.
    ctx.db.update(f_arpx::table, f_arpx::ar_fabcode == "GONE", {db::assign(f_arpx::ar_type, QString("C"))});
    // GONE was set back to "C" just before; otherwise the "U" of the previous run would still be
    // there and the option would prove nothing.
    result = run({.keepDiscontinued = true});
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(article("GONE")[f_arpx::ar_type], "C");
}

TEST_F(PriceFileRunTest, OthersWriteTheArticlesBetweenBatches)
{
    QStringList lines;
    for (int n = 0; n < 1000; ++n)
        lines.append(line(QString("R%1").arg(n), "10", "X"));
    writeLines(lines);
    test::TestUser bob(firm, "BOB");
    int written = 0;
    // The stop question doubles as the moment between two batches. The answer false lets the run
    // go on.
    const PriceFileResult result = run({}, [&] {
        // No transaction of the run is open here: a colleague's write goes through at once.
        bob.ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, "ABC")
                              .set(f_arpx::ar_cod, QString("B%1").arg(++written))
                              .set(f_arpx::ar_type, "C"));
        return false;
    });
    EXPECT_TRUE(result.complete);
    // With fewer pauses the test would say little about a run that has to let others in regularly.
    EXPECT_GE(written, 3);
    // What was added meanwhile is not in the file either.
    EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table).where(db::Expr(f_arpx::ar_type) == "U")), written);
}

// Every refusal shows as started == false. The zero quantity and the held group also have to leave
// the article table empty.
TEST_F(PriceFileRunTest, RefusesAZeroQuantityAndASecondRunOnTheGroup)
{
    writeLines({line("R1", "10", "X")});
    profile.set("ML_Hoev", Decimal(0));
    EXPECT_FALSE(run().started);
    EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table)), 0);
    EXPECT_TRUE(prompt.lastText().contains("Prijs/Hoeveelheid"));

    profile.set("ML_Hoev", Decimal(1));
    test::TestUser bob(firm, "BOB");
    {
        // The lock carries the name of the group, so it keeps out a second run on ABC. It is
        // released at the end of the block, after which the same run does start.
        const db::EditLock held = bob.ctx.db.tryLock("leesdisk2/ABC");
        ASSERT_TRUE(held);
        EXPECT_FALSE(run().started);
        EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table)), 0);
    }
    EXPECT_TRUE(run().started);

    profile.set("ML_Bestand", file("ONTBREEKT.TXT"));
    EXPECT_FALSE(run().started);
    EXPECT_TRUE(prompt.lastText().startsWith("Bestand ") && prompt.lastText().endsWith(" Kan niet worden gevonden ! "));
}

// Had such a profile been allowed to run, no line would meet R1 or R2 and the end of the run could
// discontinue both. The refusal has to come before anything is written, so both the number of
// articles and their types are checked.
TEST_F(PriceFileRunTest, RefusesAProfileThatCanPlaceNoLine)
{
    addArticle("1", "R1");
    addArticle("2", "R2");
    writeLines({line("R1", "10", "X"), line("R3", "10", "Y")});
    struct Case {
        const char* what;
        std::function<void(PriceFileProfile&)> change;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no reference position", [](PriceFileProfile& p) { p.set("ML_VNRef", Decimal(0)); }, "Referentie"},
        {"reference from after to", [](PriceFileProfile& p) { p.set("ML_TTRef", Decimal(0)); }, "Referentie"},
        {"a default instead of a position",
         [](PriceFileProfile& p) {
             // With a default, every line of the file would have the same reference R1, so a
             // default cannot stand in for the position.
             p.set("ML_VNRef", Decimal(0));
             p.set("ML_DFRef", "R1");
         },
         "Referentie"},
        {"no group", [](PriceFileProfile& p) { p.set("ML_Groep", ""); }, "Artikelgroep"},
    };
    for (const Case& each : cases) {
        // A fresh copy for each case, so that the changes do not pile up and each refusal has one
        // cause.
        PriceFileProfile changed = profile;
        each.change(changed);
        const PriceFileResult result = readPriceFile(ctx, changed, {}, {});
        EXPECT_FALSE(result.started) << each.what;
        EXPECT_TRUE(prompt.lastText().startsWith(each.message)) << each.what;
        EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table)), 2) << each.what;
        EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table).where(db::Expr(f_arpx::ar_type) == "U")), 0) << each.what;
    }

    // A separated file needs only the column; a group selection places the lines without the profile's group.
    PriceFileProfile separated = profile;
    separated.set("ML_Type", "C");
    separated.set("ML_TTRef", Decimal(0));
    writeFile(file("PRIJZEN.TXT"), "R1;10;X\r\n");
    EXPECT_TRUE(readPriceFile(ctx, separated, {}, {}).started);
    PriceFileProfile selected = separated;
    selected.set("ML_Groep", "");
    // The first two characters of the line are compared with the selectors. "R1" matches selector
    // 1, which places the line in ABC although the profile names no group.
    selected.set("ML_Van", Decimal(1));
    selected.set("ML_Tot", Decimal(2));
    selected.setSelector(1, "R1");
    selected.setSelectorGroup(1, "ABC");
    const PriceFileResult result = readPriceFile(ctx, selected, {}, {});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.counts.updated, 1);
}

TEST_F(PriceFileRunTest, OneLineAtATimeUpdatesAddsSkipsOrEndsTheFile)
{
    addArticle("7", "OLD");
    profile.set("ML_UDOmNl", true);
    // Drives the run by hand: begin() comes first, and the caller opens the transaction around
    // processLine. The counts are the caller's too and go on adding up over the calls.
    PriceFileRun run(ctx, profile, {});
    run.begin();
    PriceFileRun::BatchCounts counts;
    ctx.db.transaction([&] {
        run.processLine(line("OLD", "12,50", "NIEUW"), counts);
        run.processLine(line("NEW", "3", "ANDER"), counts);
    });
    EXPECT_EQ(counts.read, 2);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.added, 1);
    // Holds the codes of the articles, not the references from the file: "7" for OLD and the newly
    // given number for NEW.
    EXPECT_EQ(counts.met, (QSet<QString>{"7", article("NEW")[f_arpx::ar_cod]}));
    EXPECT_EQ(article("OLD")[f_arpx::ar_omn], "NIEUW");
    EXPECT_EQ((*offer(article("OLD")))[f_larpx::lar_nwakp], 12.5_d);
    EXPECT_FALSE(counts.referenceMissing);

    // A line without reference ends the file; it is read, and changes nothing.
    ctx.db.transaction([&] { run.processLine(line("", "1", "LEEG"), counts); });
    EXPECT_EQ(counts.read, 3);
    EXPECT_TRUE(counts.referenceMissing);
    EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table)), 2);
}

// A run may change neither the code of an existing article nor its main supplier, even with the
// overwrite flag for the code set.
TEST_F(PriceFileRunTest, KeepsKeysAndMainSupplier)
{
    addArticle("5", "OLD", "L00777");
    // A number of the series that is in use already is passed over.
    ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "ABC").set(f_arpx::ar_cod, "1"));
    // Lies over the first ten positions of the description, so "NIEUWCODE" is offered both as code
    // and as description. Only the description is taken over, and NEW gets the next free number,
    // 2, instead of "IETS".
    position("Art", 21, 30);
    profile.set("ML_UDArt", true);
    profile.set("ML_UDOmNl", true);
    // Without a supplier there is nobody to write a price row for, so f_larpx stays empty.
    profile.set("ML_Lev", "");
    writeLines({line("OLD", "10", "NIEUWCODE"), line("NEW", "10", "IETS")});

    const PriceFileResult result = run();
    EXPECT_EQ(result.counts.added, 1);
    EXPECT_EQ(result.counts.updated, 1);
    const db::Row old = article("OLD");
    EXPECT_EQ(old[f_arpx::ar_cod], "5");
    EXPECT_EQ(old[f_arpx::ar_omn], "NIEUWCODE");
    EXPECT_EQ(old[f_arpx::ar_lev], "L00777");
    EXPECT_EQ(article("NEW")[f_arpx::ar_cod], "2");
    EXPECT_EQ(ctx.db.count(db::Query(f_larpx::table)), 0);
}

TEST_F(PriceFileRunTest, PerHundredRuleHoldsForNewAndExistingRows)
{
    const db::Row existing = addArticle("9", "OLD");
    ctx.db.insert(db::Row(f_larpx::table)
                      .set(f_larpx::lar_grc, "ABC")
                      .set(f_larpx::lar_cod, "9")
                      .set(f_larpx::lar_det, "000020")
                      .set(f_larpx::lar_lev, "L00001")
                      .set(f_larpx::lar_levnam, "Oude naam"));
    // An article that another supplier delivers gets this supplier's row beside that one.
    const db::Row shared = addArticle("8", "SHARED", "L00777");
    ctx.db.insert(db::Row(f_larpx::table)
                      .set(f_larpx::lar_grc, "ABC")
                      .set(f_larpx::lar_cod, "8")
                      .set(f_larpx::lar_det, "000020")
                      .set(f_larpx::lar_lev, "L00777"));
    profile.set("ML_Afk", " OBO");
    // A packing of 100 makes the price one per hundred: 250 becomes 2.5. "100 ST" is cut to "100
    // S" by its five positions and still counts as 100. With a packing of 10 the 250 stays as it
    // is.
    writeLines({line("OLD", "250", "A", "100"), line("NEW", "250", "B", "100 ST"), line("ONE", "250", "C", "10"),
                line("SHARED", "30", "D", "1")});

    run();
    const db::Row kept = *offer(existing);
    EXPECT_EQ(kept[f_larpx::lar_nwakp], 2.5_d);
    EXPECT_EQ(kept[f_larpx::lar_levnam], "Oude naam");
    EXPECT_EQ(kept[f_larpx::lar_det], "000020");
    EXPECT_EQ((*offer(article("NEW")))[f_larpx::lar_nwakp], 2.5_d);
    EXPECT_EQ((*offer(article("ONE")))[f_larpx::lar_nwakp], Decimal(250));
    // The first row of an article has 000020; a row for a further supplier gets the next number,
    // 20 higher.
    EXPECT_EQ((*offer(shared))[f_larpx::lar_det], "000040");
    EXPECT_EQ((*offer(shared))[f_larpx::lar_nwakp], Decimal(30));
    // The two rows inserted above, one each for NEW and ONE, and the second row of SHARED. OLD's
    // own row was updated, not doubled.
    EXPECT_EQ(ctx.db.count(db::Query(f_larpx::table)), 5);
}

TEST_F(PriceFileRunTest, GroupSelectionSeparatedFilesAndCopper)
{
    ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_berek, Decimal(2)));
    ctx.db.insert(db::Row(koper::table).set(koper::kp_groep, "K").set(koper::kp_coef, Decimal(3)));
    profile.set("ML_Type", "C");
    position("Ref", 2, 0);
    position("Akp", 3, 0);
    position("OmNl", 0, 0);
    position("Vpe", 0, 0);
    position("GrKop", 4, 0);
    profile.set("ML_Van", Decimal(1));
    // The first three characters choose the group. "KA;" leads to KAB and "ABC" to ABC; the
    // title's "GRP" and "ZZZ" match no selector, so those two lines are read but add nothing.
    profile.set("ML_Tot", Decimal(3));
    profile.setSelector(1, "KA;"); // by position, also in a separated file
    profile.setSelectorGroup(1, "KAB");
    profile.setSelector(2, "ABC");
    profile.setSelectorGroup(2, "ABC");
    writeLines({"GRP;REF;PRIJS;KOPER", "KA;\"K1\";1,5;K", "ABC;A1;2;X", "ZZZ;Z1;3;K"});

    const PriceFileResult result = run({.copper = 2});
    EXPECT_EQ(result.counts.read, 4);
    EXPECT_EQ(result.counts.added, 2);
    // article() looks only in ABC, so the cable has to be looked up in its own group. The quotes
    // around K1 in the file are not part of its reference.
    const std::optional<db::Row> cable = ctx.db.find(f_arpx::tag::grfabcode, {QString("KAB"), QString("K1")});
    ASSERT_TRUE(cable);
    EXPECT_EQ((*cable)[f_arpx::ar_berek], Decimal(2));
    EXPECT_EQ((*cable)[f_arpx::ar_kopcoef], Decimal(3));
    EXPECT_EQ((*cable)[f_arpx::ar_bkopkoers], Decimal(71));
    EXPECT_EQ((*offer(*cable))[f_larpx::lar_nwakp], 1.5_d);
    const db::Row plain = article("A1");
    EXPECT_EQ(plain[f_arpx::ar_kopgr], ""); // copper group X is not known
    // Searched by reference alone, over all groups: the line may not have landed anywhere.
    EXPECT_FALSE(ctx.db.exists(f_arpx::tag::fabcode, {QString("Z1")}));
}

TEST_F(PriceFileRunTest, ReadsATableFileByItsTextPositions)
{
    const QString path = file("prijzen.dbf");
    TableFile table =
        TableFile::create(path, {{"REF", 'C', 8, 0}, {"NOTA", 'M', 10, 0}, {"PRIJS", 'N', 9, 2}}, QDate(2026, 6, 1));
    {
        TableFile::Append append = table.append(QDate(2026, 6, 1));
        append.add(table.blank().set(u"REF", QString("T1")).set(u"PRIJS", 12.5_d));
        append.add(table.blank().set(u"REF", QString("T2")).set(u"PRIJS", Decimal(3)));
        append.commit();
    }
    profile.set("ML_Type", "D");
    profile.set("ML_Bestand", path.toUpper());
    position("Ref", 1, 8);
    // REF fills positions 1 to 8 and PRIJS the nine after it, 9 to 17. If the ten of the memo
    // field counted, the price would stand at 19 to 27.
    position("Akp", 9, 17); // the memo field takes no place
    position("OmNl", 0, 0);
    position("Vpe", 0, 0);

    const PriceFileResult result = run();
    EXPECT_EQ(result.counts.added, 2);
    EXPECT_EQ((*offer(article("T1")))[f_larpx::lar_nwakp], 12.5_d);
    EXPECT_EQ((*offer(article("T2")))[f_larpx::lar_nwakp], Decimal(3));
}

} // namespace
} // namespace orbelin
