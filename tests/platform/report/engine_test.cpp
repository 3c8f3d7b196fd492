/*
 * Lays out small reports from JSON text and sample rows and compares what gets printed.
 * smallPages(), band() and bands() put the layout together, jobOf() joins it with the rows, and
 * textsOf() gives one text a page, with " / " between bands and "|" between the texts and lines
 * within a band. Where the place on the paper matters, a test takes the pages themselves and looks
 * up a mark in them. A job can be changed and laid out again, which several tests do. The last
 * test stands apart and checks the texts for Code 128 bar codes.
 */
#include "platform/expr/functions.h"
#include "platform/report/code128.h"
#include "platform/report/export.h"
#include "sample.h"

namespace orbelin::report {
namespace {

using Engine = ReportTest;

/// Sheets that hold five bands of 10 mm.
QByteArray smallPages(const QByteArray& keys)
{
    // The keys go in as they are, so they must be whole JSON members without a comma at the end.
    return R"({"page": {"size": [100, 50], "margins": [0, 0, 0, 0]}, )" + keys + "}";
}

QByteArray band(const QByteArray& kind, const QByteArray& text, const QByteArray& keys = {})
{
    // Extra keys stand before "items" and therefore bring their own comma at the end. The text is
    // not escaped: a quote in it would break the JSON.
    return R"({"kind": ")" + kind + R"(", "height": 10, )" + keys + R"("items": [{"at": [0, 0, 90], "text": ")" + text +
           "\"}]}";
}

QByteArray bands(const QByteArrayList& all)
{
    // One group, on the column groep, so group 1 in a band means that one. A test with other
    // groups writes out its own list.
    return R"("groups": [{"by": "groep"}], "bands": [)" + all.join(',') + "]";
}

// The mark is part of the page, so the page must live as long as the reference is used. A mark
// without lines, such as a box, counts as an empty text here.
const Mark& markWith(const Page& page, const QString& firstLine)
{
    for (const Block& block : page.blocks) {
        for (const Mark& mark : block.marks) {
            if (mark.lines.value(0) == firstLine)
                return mark;
        }
    }
    throw std::runtime_error("no mark " + firstLine.toStdString());
}

TEST_F(Engine, AListGetsHeadingsSubtotalsAndRatiosOfSums)
{
    // Two rows fall in G1: 100,25 + 200,50 = 300,75, with a profit of 10 each. Its margin is 20 /
    // 300,75, shown as 6,7, and not 7,5, the mean of the 10,0 and 5,0 above it.
    Job job = jobOf(sampleList, sales(3, 2));
    EXPECT_EQ(textsOf(job).join(""),
              "Omzet per artikel|Elektro Proef|31/12/26  ·  Blz. 1|Boekjaar 2026 / Datum|Omschrijving|Omzet|Marge % / "
              "Groep G1 / 15/03/26|Kabel é 1|100,25|10,0 / 15/03/26|Kabel é 2|200,50|5,0 / 300,75|6,7|Totaal G1 / "
              "Groep G2 / 15/03/26|Kabel é 3|300,75|3,3 / 300,75|3,3|Totaal G2 / 601,50|5,0|Totaal");

    job.data.language = "F";
    job.summaryOnly = true;
    const QString summary = textsOf(job).join("");
    EXPECT_TRUE(summary.startsWith("Ventes par article") && summary.endsWith("601,50|5,0|Total"));
    EXPECT_FALSE(summary.contains("Kabel"));

    // Without rows the total still prints, and its ratio is 0,0 although there is nothing to
    // divide by.
    EXPECT_TRUE(textsOf(jobOf(sampleList, sales(0, 1))).join("").endsWith("Marge % / 0,00|0,0|Totaal"));
}

TEST_F(Engine, AListPrintsItsHeadingsAndLinesOnlyForTheRowsItsConditionTakes)
{
    // The rows have 100,25, 200,50 and 300,75, so the first one drops out. With that row alone,
    // the column heading goes too and just the page heading is left.
    const QByteArray card =
        R"({"title": "Kaart", "rowsWhen": "omzet > 150", "columns": [{"title": "Omschrijving", "value": "naam"}]})";
    EXPECT_EQ(textsOf(jobOf(card, sales(3, 3))).join(""),
              "Kaart|Elektro Proef|31/12/26  ·  Blz. 1 / Omschrijving / Kabel é 2 / Kabel é 3");
    EXPECT_EQ(textsOf(jobOf(card, sales(1, 1))).join(""), "Kaart|Elektro Proef|31/12/26  ·  Blz. 1");
}

TEST_F(Engine, AJobCanBringFunctionsOfItsOwn)
{
    // Starts from a copy of the built-in functions, since the layout calls both kinds: ratio(21,
    // 1) gives 21 and twice makes it 42.
    auto functions = std::make_shared<expr::Functions>(expr::Functions::builtIn());
    functions->add("twice", 1, 1, [](const expr::Call& call) { return call.number(0) * 2; });
    Job job = jobOf(smallPages(bands({band("detail", "{STR(twice(ratio(21, 1)), 2)}")})), sales(1, 1));
    job.data.functions = functions;
    EXPECT_EQ(textsOf(job).join(""), "42");
}

TEST_F(Engine, AnOuterGroupClosesTheInnerOnesAlsoWhenTheirKeysStay)
{
    // From the second row to the third b changes and c stays 2, and in the last row a alone
    // changes, yet the inner footers must print each time. The values are powers of two, so a sum
    // tells which rows are in it: 7 is the first three.
    const Rows rows({"a", "b", "c", "n"}, {{1, 1, 1, 1}, {1, 1, 2, 2}, {1, 2, 2, 4}, {2, 2, 2, 8}});
    const QByteArrayList footers = {band("groupFooter", "a{sum.n}x{_count}", R"("group": 1,)"),
                                    band("groupFooter", "b{sum.n}", R"("group": 2,)"),
                                    band("groupFooter", "c{sum.n}:{total.n}", R"("group": 3,)")};
    const Job job =
        jobOf(R"({"groups": [{"by": "a"}, {"by": "b"}, {"by": "c"}], "bands": [)" + footers.join(',') + "]}", rows);
    EXPECT_EQ(textsOf(job).join(""), "c1:1 / c2:3 / b3 / c4:7 / b4 / a7x3 / c8:15 / b8 / a8x1");
}

TEST_F(Engine, HeadingsRepeatAndTotalsStayWithTheirLastRow)
{
    // After kop, G1 and two rows there is room for one more band, but the third row would leave
    // its footer behind, so both move on. On page 2 the heading of G2 would fit without its row,
    // and goes to page 3 for that reason.
    const Job job =
        jobOf(smallPages(bands({band("columnHeader", "kop"), band("groupHeader", "{groep}", R"("repeat": true,)"),
                                band("detail", "r{_recno}p{_pageno}"), band("groupFooter", "som")})),
              sales(4, 3));
    EXPECT_EQ(textsOf(job), QStringList({"kop / G1 / r1p1 / r2p1", "kop / G1 / r3p2 / som", "kop / G2 / r4p3 / som"}));
}

TEST_F(Engine, AGroupKeptTogetherGoesToTheNextPageWhole)
{
    // A header without height or items prints nothing. It is there to carry "together" for its
    // group.
    const QByteArray kept = R"({"kind": "groupHeader", "group": 1, "height": 0, "together": true, "items": []})";
    const QByteArrayList rest = {band("columnHeader", "kop"), band("detail", "r{_recno}p{_pageno}"),
                                 band("pageFooter", "{total.winst}")};
    // Pages of three rows under their heading; groups of two, two and three rows.
    const auto texts = [&](const Rows& rows) {
        return textsOf(jobOf(smallPages(bands(QByteArrayList{kept} + rest)), rows));
    };
    // The first two rows leave room for one, too little for G2, and the same happens to G3 after
    // it. With powers of two the footer shows how far the total runs: 1 + 2 = 3, then 15, then
    // 127.
    const Rows rows({"groep", "winst"},
                    {{"G1", 1}, {"G1", 2}, {"G2", 4}, {"G2", 8}, {"G3", 16}, {"G3", 32}, {"G3", 64}});
    EXPECT_EQ(texts(rows),
              QStringList({"kop / r1p1 / r2p1 / 3", "kop / r3p2 / r4p2 / 15", "kop / r5p3 / r6p3 / r7p3 / 127"}));
    // A group that a page cannot hold breaks where it must; one that heads its page stays.
    const Rows longGroup({"groep", "winst"}, {{"G1", 1}, {"G1", 1}, {"G1", 1}, {"G1", 1}, {"G1", 1}});
    EXPECT_EQ(texts(longGroup), QStringList({"kop / r1p1 / r2p1 / r3p1 / 3", "kop / r4p2 / r5p2 / 5"}));
}

TEST_F(Engine, PagesKnowTheirTotalAndWhatIsCarriedOver)
{
    // A total in the page header is what the pages before add up to, and in the footer what has
    // been reached: three rows of 10 a page give 30, 60 and 70. The number of pages is already
    // known on the first one.
    Job job =
        jobOf(smallPages(bands({band("pageHeader", "{_pageno}/{_pagetotal} van {total.winst}"), band("detail", "r"),
                                band("pageFooter", "{iif(_lastpage, 'einde', 'naar')} {total.winst}")})),
              sales(7, 9));
    EXPECT_EQ(textsOf(job), QStringList({"1/3 van 0,00 / r / r / r / naar 30,00",
                                         "2/3 van 30,00 / r / r / r / naar 60,00", "3/3 van 60,00 / r / einde 70,00"}));
    // A page printed alone keeps the number and the carried total that it has in the whole run.
    job.firstPage = job.lastPage = 2;
    EXPECT_EQ(textsOf(job), QStringList{"2/3 van 30,00 / r / r / r / naar 60,00"});
    // The run has three pages, so asking for the fourth is an error and not an empty print.
    job.firstPage = job.lastPage = 4;
    EXPECT_FALSE(countPages(job).ok());
}

TEST_F(Engine, TheJobAndTheGroupsDecideOnNewPages)
{
    // The first group stays under the title although its heading asks for a new page; the second
    // one does start a page.
    Job job = jobOf(smallPages(bands({band("title", "titel"), band("groupHeader", "{groep}", R"("newPage": true,)"),
                                      band("summary", "slot")})),
                    sales(2, 1));
    EXPECT_EQ(textsOf(job), QStringList({"titel / G1", "G2 / slot"}));
    job.newPageAfterTitle = job.newPageBeforeSummary = true;
    EXPECT_EQ(textsOf(job), QStringList({"titel", "G1", "G2", "slot"}));
    // The new page before the summary is still asked for, but without a summary it must not leave
    // an empty sheet.
    job.printSummary = false;
    EXPECT_EQ(textsOf(job), QStringList({"titel", "G1", "G2"}));
}

TEST_F(Engine, ATableOfAnyLengthPushesDownWhatLiesBelowAndLosesNoRow)
{
    // Three table rows of 5 mm take 10 mm more than the one drawn, so the band grows from 10 to 20
    // and, standing at the bottom, starts at 30. What lies beside the table stays at that top,
    // what lies below it comes at 30 + 15 = 45, and the box around the table grows along.
    Job job = jobOf(smallPages(R"("bands": [{"kind": "summary", "height": 10, "atBottom": true, "items": [
        {"at": [0, 0, 50, 10], "shape": "box"},
        {"at": [0, 0, 40, 5], "value": "naam", "over": "btw"},
        {"at": [60, 0, 40], "text": "ernaast"},
        {"at": [0, 5, 40], "text": "eronder"}]}])"));
    job.data.setTable("BTW", sales(3, 1));
    const Page page = pagesOf(job).at(0);
    EXPECT_DOUBLE_EQ(markWith(page, "ernaast").rect.top(), 30);
    EXPECT_DOUBLE_EQ(markWith(page, "eronder").rect.top(), 45);
    EXPECT_EQ(page.blocks.at(0).marks.at(0).rect, QRectF(0, 30, 50, 20));

    // 25 rows of 5 mm and the line below them make 130 mm, which takes three sheets of 50.
    job.data.setTable("BTW", sales(25, 1));
    const QStringList pages = textsOf(job);
    EXPECT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.join("").count("Kabel"), 25);
    EXPECT_TRUE(pages.last().endsWith("Kabel é 25|eronder"));
}

TEST_F(Engine, AWrappedTextLengthensTheBoxesAroundItAndLeavesATickBoxBesideItAsItIs)
{
    const Job job = jobOf(smallPages(R"("bands": [{"kind": "detail", "height": 6, "items": [
        {"at": [0, 0, 100, 6], "shape": "box", "fill": "#EEEEEE"},
        {"at": [10, 0.5, 40, 5], "shape": "box"},
        {"at": [11, 1, 38], "value": "memo", "stretch": true},
        {"at": [90, 1, 4, 4], "shape": "box"},
        {"at": [60, 0, 0, 6], "shape": "line"}]}])"),
                          Rows({"memo"}, {{"een omschrijving die over meer dan twee regels loopt, want ze is lang"}}));
    // A copy, since the pages are gone after this statement; the marks below refer to it. They
    // follow the order of the items in the layout.
    const Block block = pagesOf(job).at(0).blocks.at(0);
    const std::vector<Mark>& marks = block.marks;
    ASSERT_EQ(marks.size(), 5u);
    // The expected heights are worked out from the growth of the band, so they do not depend on
    // how many lines the font makes of the text.
    const double growth = block.height - 6;
    ASSERT_GT(growth, 3) << "the text wraps";
    EXPECT_DOUBLE_EQ(marks[0].rect.height(), 6 + growth) << "the row's background";
    EXPECT_DOUBLE_EQ(marks[1].rect.height(), 5 + growth) << "the frame around the text";
    EXPECT_EQ(marks[3].rect, QRectF(90, 1, 4, 4)) << "the tick box";
    EXPECT_DOUBLE_EQ(marks[4].rect.height(), 6 + growth) << "the rule between columns";
}

TEST_F(Engine, AMemoLongerThanAPageRunsOnWithoutLosingAWord)
{
    QStringList words;
    for (int word = 0; word < 400; ++word)
        words << QString("woord%1").arg(word);
    const Job job = jobOf(
        smallPages(R"("bands": [{"kind": "detail", "items": [{"at": [0, 1, 60], "value": "memo", "stretch": true}]}])"),
        Rows({"memo"}, {{words.join(' ')}}));
    // Joining pages and lines with a space must give the memo back exactly, so a word lost or
    // doubled where a page breaks shows.
    EXPECT_EQ(textsOf(job).join(' ').replace('|', ' '), words.join(' '));
    for (const Page& page : pagesOf(job))
        EXPECT_LE(page.blocks.at(0).marks.at(0).rect.bottom(), 50.01);
}

TEST_F(Engine, ValuesAreShownTheBelgianWayAndFiguresAreNeverCut)
{
    // The items are 22 mm wide: the long figure runs past that and stays whole, the long text is
    // cut with an ellipsis. -1234.565 rounds away from zero. In the last case the line with two
    // empty values disappears, and a doubled brace prints as one, so the third line becomes
    // {1,50}.
    const std::pair<QByteArray, QString> cases[] = {
        {R"("value": "1234567890123.5", "decimals": 2)", "1.234.567.890.123,50"},
        {R"("value": "-1234.565", "decimals": "1 + 1")", "-1.234,57"},
        {R"("value": "21", "picture": "99.99")", "21,00"},
        {R"("value": "0", "blankZero": true)", ""},
        {R"("value": "jaar", "when": "jaar < 2000")", ""},
        {R"("value": "'Een veel te lange omschrijving'")", "Een veel te l…"},
        {R"("text": "{jaar}\n{''} {''}\n{{{1.5|9.99}}")", "2026|{1,50}"},
    };
    for (const auto& [keys, shown] : cases) {
        const Job job = jobOf(R"({"bands": [{"kind": "title", "items": [{"at": [0, 0, 22], )" + keys + "}]}]}");
        EXPECT_EQ(textsOf(job).join(""), shown) << keys.constData();
    }
}

TEST_F(Engine, LabelsFillTheirSheetsWhateverThePageRange)
{
    Job job = jobOf(smallPages(R"("labels": {"columns": 2, "size": [48, 24], "gap": [4, 2]}, )" +
                               bands({band("detail", "{_recno}")})),
                    sales(5, 5));
    // The page range does not hold for labels: the first sheet is still printed.
    job.firstPage = 2;
    EXPECT_EQ(textsOf(job), QStringList({"1 / 2 / 3 / 4", "5"}));
    // Two labels of 48 with a gap of 4 fill the width of 100, and two of 24 with a gap of 2 the
    // height of 50. The fourth one therefore starts at 48 + 4 = 52 and 24 + 2 = 26.
    EXPECT_EQ(markWith(pagesOf(job).at(0), "4").rect.topLeft(), QPointF(52, 26));
}

TEST_F(Engine, ARunGoesOnOnTheLastPageOfTheRunBeforeAndCutsNoBandThere)
{
    // Four rows leave the last page of this run room for two bands of 10 mm above its footer, besides the gap
    // between the runs.
    const Page last =
        pagesOf(jobOf(smallPages(bands(
                          {band("pageHeader", "A{_pageno}"), band("detail", "a{_recno}"),
                           R"({"kind": "pageFooter", "height": 5, "items": [{"at": [0, 0, 90], "text": "voet a"}]})"})),
                      sales(4, 9)))
            .back();
    // The cases below all start from this page, so there is no use in going on with another one.
    ASSERT_EQ(textsOf({last}), QStringList({"A2 / a4 / voet a"}));
    const QByteArray kept = R"({"kind": "groupHeader", "group": 1, "height": 0, "together": true, "items": []})";
    const QByteArray memo = R"({"kind": "detail", "items": [{"at": [0, 0, 25], "value": "memo", "stretch": true}]})";
    // Taller than the room on that page, lower than a page.
    const QString words = "een omschrijving van een kabel die over veel regels loopt, want ze is lang, en nog een "
                          "tweede zin, die haar nog langer maakt, met wat woorden";
    struct Case {
        const char* what;
        QByteArrayList bands;
        Rows rows;
        QStringList pages;
    };
    // In the first case the header and b1 fill the room. The shared page keeps the footer of the
    // run before, yet counts as page 1 of the new run. In the second, header and title would fit
    // but no row after them, so the run starts on a fresh page, which is then its page 1.
    const Case cases[] = {
        {"its page header names it there, and opens its next page",
         {band("pageHeader", "B{_pageno}/{_pagetotal}"), band("detail", "b{_recno}"), band("pageFooter", "voet b")},
         sales(3, 9),
         {"A2 / a4 / B1/2 / b1 / voet a", "B2/2 / b2 / b3 / voet b"}},
        {"a title without a row goes along to the next page",
         {band("pageHeader", "B{_pageno}"), band("title", "titel"), band("detail", "b{_recno}"),
          band("pageFooter", "voet b")},
         sales(2, 9),
         {"A2 / a4 / voet a", "B1 / titel / b1 / b2 / voet b"}},
        {"a group kept together goes to the next page whole",
         {kept, band("detail", "b{_recno}")},
         sales(3, 9),
         {"A2 / a4 / voet a", "b1 / b2 / b3"}},
        {"a band that the room left cannot hold whole goes to the next page whole",
         {memo},
         Rows({"groep", "memo"}, {{"G1", "kort"}, {"G1", words}}),
         {"A2 / a4 / kort / voet a", words}},
    };
    for (const Case& c : cases) {
        Job job = jobOf(smallPages(bands(c.bands)), c.rows);
        QStringList pages = textsOf(pagesOf(job, last));
        // Changes the list in place. Where the long text wraps is of no interest here, so its line
        // ends become spaces.
        EXPECT_EQ(pages.replaceInStrings("|", " "), c.pages) << c.what;
    }

    // Labels, and a run on other paper, start on a page of their own.
    for (const QByteArray& own :
         {smallPages(R"("labels": {"columns": 2, "size": [48, 24], "gap": [4, 2]}, )" + bands({band("detail", "l")})),
          QByteArray(R"({"page": {"size": [100, 60], "margins": [0, 0, 0, 0]}, )" + bands({band("detail", "l")}) +
                     "}")}) {
        const report::Run run(jobOf(own, sales(1, 1)), last);
        EXPECT_FALSE(run.carriesOn()) << own.constData();
        // A run that does not carry on leaves the page it was given out of its own pages, so just
        // its label or row comes back.
        EXPECT_EQ(textsOf(pagesOf(jobOf(own, sales(1, 1)), last)), QStringList({"l"}));
    }
}

TEST_F(Engine, ALetterheadComesOnEveryPageAndTheReportMakesRoom)
{
    // Stored under the name that the job gives as its letterhead. Its header and footer take 20 of
    // the 50 mm, which leaves three rows for the first page and one for the second.
    putLayout("header", smallPages(bands({band("pageHeader", "{_firm}"), band("pageFooter", "bank")})));
    Job job = jobOf(smallPages(bands({band("detail", "r")})), sales(4, 4));
    job.letterhead = "header";
    EXPECT_EQ(textsOf(job), QStringList({"Elektro Proef / r / r / r / bank", "Elektro Proef / r / bank"}));
}

TEST_F(Engine, TheFirstPageReadsOnlyItsOwnRows)
{
    int read = 0;
    const Rows endless({"groep"}, [&]() -> Rows::Reader {
        return [&](Values& row) {
            row = {"G"};
            // Stops after 999 rows, so an engine that reads everything fails on the count instead
            // of never ending.
            return ++read < 1000;
        };
    });
    report::Run(jobOf(smallPages(bands({band("detail", "r")})), endless)).nextPage();
    // The page holds five rows; the limit leaves a little room for reading ahead.
    EXPECT_LE(read, 7);
}

/// Counts how often the layout reads `teller`, which is 1.
class CountingScope : public expr::Scope {
public:
    std::optional<Value> value(const QString& name) const override
    {
        // Other names go to the base class and are not counted.
        if (name != u"teller")
            return Scope::value(name);
        ++reads;
        return Value(1);
    }

    // Mutable, because value() is const and still has to count.
    mutable int reads = 0;
};

/// Definitions `d0` to `dN`, each but the first made of `uses` times the one before, joined as `joined` says.
QByteArray chainOfDefinitions(int levels, int uses, const std::function<QString(const QStringList&)>& joined)
{
    // With two levels, three uses and a plus sign, d1 is d0+d0+d0 and d2 is d1+d1+d1, which makes
    // 9. Worked out anew at each use, the reads would triple with every level.
    QStringList definitions = {R"("d0": "teller")"};
    for (int level = 1; level <= levels; ++level)
        definitions
            << QString(R"("d%1": "%2")").arg(level).arg(joined(QStringList(uses, QString("d%1").arg(level - 1))));
    return "\"define\": {" + definitions.join(", ").toUtf8() + "}, ";
}

TEST_F(Engine, EachDefinitionIsWorkedOutOnceARowAndTheirWorkHasALimit)
{
    const auto counting = std::make_shared<CountingScope>();
    Job job = jobOf(smallPages(chainOfDefinitions(12, 3, [](const QStringList& uses) { return uses.join('+'); }) +
                               bands({band("detail", "{STR(d12)} {STR(d11)}")})),
                    sales(3, 3));
    job.data.outer = counting;
    // 3 to the power 12 is 531441 and to the power 11 is 177147, yet teller is read once for each
    // of the three rows, since a value worked out is kept for its row.
    EXPECT_EQ(textsOf(job).join(""), "    531441     177147 /     531441     177147 /     531441     177147");
    ASSERT_EQ(counting->reads, 3);

    // A kept value holds for its row of a table and its page alone.
    job = jobOf(smallPages(R"("define": {"regel": "naam + '!'", "blad": "_pageno"}, "bands": [
        {"kind": "detail", "height": 10, "items": [{"at": [0, 0, 40, 5], "value": "regel", "over": "btw"}]},
        {"kind": "pageFooter", "height": 10, "items": [{"at": [0, 0, 40], "text": "blz {STR(blad, 1)}"}]}])"),
                sales(3, 3));
    // Two table rows of 5 mm stretch the detail band from 10 to 15, so two bands fit above the
    // footer and the third goes to page 2. There blad must have a new value, and regel must differ
    // between the two table rows.
    job.data.setTable("BTW", sales(2, 1));
    EXPECT_EQ(textsOf(job),
              QStringList({"Kabel é 1!|Kabel é 2! / Kabel é 1!|Kabel é 2! / blz 1", "Kabel é 1!|Kabel é 2! / blz 2"}));

    // As many definitions of as many uses as an expression can hold make too many steps for one row.
    job = jobOf(
        smallPages(chainOfDefinitions(19, 1000, [](const QStringList& uses) { return "MAX(" + uses.join(',') + ')'; }) +
                   bands({band("detail", "{STR(d19)}")})),
        sales(1, 1));
    job.data.outer = counting;
    // Even with each definition worked out once, 19 of them with 1000 uses each make some 19000
    // steps.
    EXPECT_THAT(countPages(job).error.toStdString(),
                testing::EndsWith(": de definities vragen meer dan 10000 stappen voor één rij"));
}

TEST(Code128Text, SwitchesSetsAndChecksAsTheStandardSays)
{
    // In 12345678 each pair of digits becomes one character, its value plus 32: 12 gives 44, a
    // comma. Spaces around the data are dropped, and two digits after letters stay single where
    // four change to pairs.
    const std::pair<QString, QString> symbols[] = {
        {"12345678", "Í,BXnOÎ "}, {" AB12 ", "ÌAB123Î "}, {"AB1234", "ÌABÇ,BÊÎ "},
        {"1234", "ÌÇ,B4Î "},      {"009500", "ÍÂÃÂyÎ "},  {"\tA é", "ËiAÈÂ;Î "},
    };
    for (const auto& [data, symbol] : symbols)
        EXPECT_EQ(Code128(data), symbol) << data.toStdString();
    // The start counts 105 and each pair its value times its place: 105 + 12 + 2 * 34 + 3 * 56 + 4
    // * 78 = 665. The remainder by 103 is 47, and 47 + 32 = 79 is the letter O.
    EXPECT_EQ(Code128("12345678", Code128Part::CheckCharacter), "O");
    EXPECT_EQ(Code128("Ê0154Ê310212\037éÊ4001", Code128Part::ReadableLine), " (01) 54 (3102) 12  (400) 1");

    // Leading zeros do not count for the length: 000001234567890 passes with ten digits after
    // them, while the eleven of 12345678901 are too many. After a minus sign a leading zero is
    // refused.
    for (const char* number : {"007", "-12", " 000001234567890 "})
        EXPECT_TRUE(IsNumber(number)) << number;
    for (const char* other : {"", "+12", "1.5", "12a", "1 2", "-01", "12345678901"})
        EXPECT_FALSE(IsNumber(other)) << other;
}

} // namespace
} // namespace orbelin::report
