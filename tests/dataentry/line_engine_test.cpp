/*
 * Drives a KivPageControl over the order lines of f_dopx and compares two pictures of them:
 * shown() for the rows the engine holds and stored() for the rows in the database. With
 * LineStorage::Live the commands write as they go, while with LineStorage::Offline the edits wait
 * for storeview(). A test stores rows, calls open() to build the settings, set the hooks and load,
 * and then gives commands. Rows stored after open() play a colleague's work, since the engine has
 * not read them. The quantity differences that the engine reports collect in heard.
 */
#include "dataentry/line_engine.h"

#include "schema/delete_hist.h"
#include "schema/f_dopx.h"
#include "support/firm/firm.h"

namespace orbelin {
namespace {

using namespace f_dopx;
using testing::ElementsAre;
using testing::IsEmpty;

// The engines' masterfield reads number at the moment it is called, so a test moves to another
// order by assigning number and calling requery().
class Lines : public test::FirmTest {
protected:
    // Writes past the engine, so an engine that is already open holds no such row until it
    // reloads. The default section is the one that the setkey hook fills in.
    void store(const QString& order, const QString& code, int quantity, const QString& section = "000020")
    {
        ctx.db.insert(db::Row(table).set(do_nr, order).set(do_rnr, section).set(do_det, code).set(do_aant, quantity));
    }

    /// The lines of the order `number`; what the hooks hear goes to `heard`.
    KivPageControl& open(LineStorage storage, const std::function<void(LineSettings&)>& adjust = {})
    {
        LineSettings settings{.basefile = table,
                              .hoofd = {do_nr},
                              .masterfield = [this] { return db::Key{number}; },
                              .detail = &do_det,
                              .storage = storage,
                              .updatefield = &do_aant};
        // Has to run before the engine is built, because the settings are handed over at
        // construction; later changes go through lines.settings.
        if (adjust)
            adjust(settings);
        KivPageControl& lines = m_engines.emplace_back(ctx, settings, &master);
        // A section that the line already has is kept, which the test with sections relies on;
        // only an empty one becomes 000020.
        lines.hooks.setkey = [](db::Row& line) { line.set(do_rnr, line[do_rnr].isEmpty() ? "000020" : line[do_rnr]); };
        lines.hooks.updatefieldproc = [this](const Decimal& difference, const db::Row& line) {
            heard.append(QString::number(line[do_det].toInt()) + ":" + difference.toString());
        };
        lines.requery();
        return lines;
    }

    // Code 000020 with quantity 5 reads 20=5, because toInt() drops the leading zeroes.
    static QString describe(const std::vector<db::Row>& rows)
    {
        QStringList texts;
        for (const db::Row& row : rows)
            texts.append(QString::number(row[do_det].toInt()) + "=" + row[do_aant].toString());
        return texts.join(' ');
    }
    static QString shown(const KivPageControl& lines)
    {
        std::vector<db::Row> rows;
        for (int index = 0; index < lines.count(); ++index)
            rows.push_back(lines.at(index));
        return describe(rows);
    }
    // Selects on the order number alone, so lines of different sections appear together.
    QString stored() { return describe(ctx.db.rows(db::Query(tag::code, {number}))); }

    // Saves and returns the text of the refusal, or an empty string when the save went through.
    // Exceptions other than WriteRefused pass on to the test.
    static QString refusalOf(KivPageControl& lines)
    {
        try {
            lines.storeview();
        } catch (const WriteRefused& refusal) {
            return refusal.message();
        }
        return {};
    }

    QString number = "A";
    MasterState master;
    QStringList heard;

private:
    // A deque keeps references to its elements valid when emplace_back adds one; open() hands out
    // such references, and a vector could move the engines away from under them.
    std::deque<KivPageControl> m_engines;
};

// An adjust function for open(). The write-back test runs with and without it and expects the same
// rows and the same reported differences from both.
void lineByLine(LineSettings& settings)
{
    settings.sqlupdate = true;
    settings.sqlupdatenewfields = true;
    settings.detmainindex = &tag::code;
}

TEST_F(Lines, CodesGoInStepsOfTwentyAndInsertsHalveTheGap)
{
    KivPageControl& lines = open(LineStorage::Live);
    int flagged = 0;
    lines.hooks.hoofddetail = [&] { ++flagged; };
    // There is no current line to insert before, so Insert() returns false and adds nothing.
    EXPECT_FALSE(lines.Insert());
    lines.New();
    // Down() on the last line adds a line, here code 40 after 20.
    lines.Down();
    // Each new line becomes the current one, so the gap above 20 keeps halving: 40 gives 30, then
    // 25, 22 and 21. Between 20 and 21 no whole number is left and Insert() returns false, which
    // ends the loop.
    while (lines.Insert()) {
    }
    EXPECT_EQ(shown(lines), "20=0 21=0 22=0 25=0 30=0 40=0");
    lines.goTo(0);
    // Before the first line the gap starts at zero: 20 gives 10, then 5, 2 and 1, where it stops.
    while (lines.Insert()) {
    }
    EXPECT_EQ(stored(), "1=0 2=0 5=0 10=0 20=0 21=0 22=0 25=0 30=0 40=0");
    EXPECT_EQ(lines.line()[do_det], "000001");
    // Ten lines were added, yet the master's hook is called once.
    EXPECT_EQ(flagged, 1);
    // Running out of room shows in the return value alone, without a message.
    EXPECT_THAT(prompt.texts(), IsEmpty());
}

// The lines are shown by quantity, so the last one shown, 20, does not have the highest code.
// Adding a step to it would give 40, which is in use; the new line gets 100 + 20 = 120 instead.
// Its quantity 2 is copied from that last line.
TEST_F(Lines, ANewCodeIsNeverOneInUseNorTooWide)
{
    store("A", "000040", 1);
    store("A", "000020", 2);
    store("A", "000100", 0);
    KivPageControl& lines = open(LineStorage::Offline, [](LineSettings& settings) {
        settings.order = {do_aant};
        settings.ordered = true;
        settings.copyfields = {do_aant};
    });
    lines.New();
    EXPECT_EQ(shown(lines), "100=0 40=1 20=2 120=2");

    number = "B";
    store("B", "999990", 1);
    lines.requery();
    // 999990 + 20 is 1000010, seven digits where a code has six, so the line is refused with one
    // message.
    EXPECT_FALSE(lines.New());
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(Lines, ALiveLineWhoseCodeAColleagueTookAfterItWasProposedTakesTheNextFreeOne)
{
    // The colleague takes the proposed code, or one above it, or one below it that leaves it free.
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"", "20=1 40=0 60=0", "000060"},
        {"000080", "20=1 80=0 100=0", "000100"},
        {"000030", "20=1 30=0 50=0", "000050"},
        {"000019", "19=0 20=1 40=0", "000040"},
    };
    for (const auto& [colleagues, expected, code] : cases) {
        SCOPED_TRACE(colleagues.toStdString());
        ctx.db.discard(table, {});
        store("A", "000020", 1);
        KivPageControl& lines = open(LineStorage::Live);
        test::TestUser bob(firm);
        bool colleagueDone = false;
        // The hook runs after the code was proposed and before the line is written, so an insert
        // made here lands exactly between the two.
        lines.hooks.setkey = [&](db::Row& line) {
            line.set(do_rnr, "000020");
            // The exchange lets the colleague act once. The hook may run again for the next code,
            // and a second insert would take that one too.
            if (!std::exchange(colleagueDone, true))
                bob.ctx.db.insert(db::Row(table)
                                      .set(do_nr, "A")
                                      .set(do_rnr, "000020")
                                      .set(do_det, colleagues.isEmpty() ? line[do_det] : colleagues));
        };
        ASSERT_TRUE(lines.New());
        // The code follows the highest one stored at that moment: a colleague's 80 leads to 100
        // although the proposed 40 was still free, while a 19 leaves 40 standing.
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(lines.line()[do_det], code);
    }
}

TEST_F(Lines, TheWriteBackStoresTheEditsAndReportsEachDifferenceOnce)
{
    for (const bool oneByOne : {false, true}) {
        number = oneByOne ? "B" : "A";
        for (const char* code : {"000020", "000040", "000060", "000080"})
            store(number, code, 5);
        KivPageControl& lines = open(
            LineStorage::Offline, oneByOne ? lineByLine : [](LineSettings&) {});
        // A line matching this filter counts as blank; the New() that ends the edits below leaves
        // one, and the save drops it.
        lines.settings.lastlinefilter = do_aant == 0;
        lines.line().set(do_aant, 8);
        lines.Down();
        // Passing true skips the question to the user, which would otherwise need a scripted
        // answer.
        lines.Delete(true);
        lines.ReEnter();
        lines.line().set(do_aant, 1);
        lines.New();
        lines.line().set(do_aant, 7);
        // This line was never stored, so its removal leaves no row and no difference behind.
        lines.Delete(true);
        // The line takes code 100, free again after the deletion. As a line taken over it is
        // stored without its quantity being reported.
        lines.append(db::Row(table).set(do_aant, 9), LineOrigin::TakenOver);
        lines.New();
        EXPECT_EQ(stored(), "20=5 40=5 60=5 80=5");

        heard.clear();
        lines.storeview();
        // The second save finds nothing left to do; if it reported again, heard would hold more
        // than the four entries expected below.
        lines.storeview();
        EXPECT_EQ(stored(), "20=8 60=1 80=5 100=9");
        EXPECT_EQ(shown(lines), stored());
        EXPECT_THAT(heard, ElementsAre("20:3", "40:-5", "60:-5", "60:1"));

        heard.clear();
        // An unsaved quantity must not reach the stock: deleteall() reports minus the stored
        // quantities, so no -100 is heard.
        lines.line().set(do_aant, 100);
        lines.deleteall();
        // deleteall() removes the rows at once, without a storeview() after it, even for offline
        // lines.
        EXPECT_EQ(stored(), "");
        EXPECT_THAT(heard, testing::UnorderedElementsAre("20:-8", "60:-1", "80:-5", "100:-9"));
    }
}

TEST_F(Lines, TheRecordHookChangesALineOnlyWhenItSaysSo)
{
    store("A", "000020", 1);
    store("A", "000040", 2);
    KivPageControl& lines = open(LineStorage::Offline, lineByLine);
    lines.hooks.updaterecproc = [](db::Row& line, const db::Row& loaded) {
        line.set(do_aant, loaded[do_aant] * 10);
        return line[do_det] == "000040";
    };
    // With true the save leaves the hook's change out, so the rows stay as loaded.
    lines.storeview(true);
    EXPECT_EQ(stored(), "20=1 40=2");
    lines.storeview();
    EXPECT_EQ(stored(), "20=1 40=20");
}

TEST_F(Lines, DecliningTheStockQuestionMovesNoStock)
{
    store("A", "000020", 5);
    store("A", "000040", 6);
    // This flag brings the second question, about the stock, after the one about the deletion.
    master.voorraaddelupd = true;
    KivPageControl& lines = open(LineStorage::Offline, [](LineSettings& settings) {
        settings.delete_hist = {.form = "ORDER", .filter = do_aant > 5, .art = do_det, .aant = do_aant};
    });
    prompt.willAnswer({Answer::No, Answer::Yes, Answer::No, Answer::Yes, Answer::Yes});
    EXPECT_FALSE(lines.Delete());
    EXPECT_TRUE(lines.Delete());
    EXPECT_TRUE(lines.Delete());
    EXPECT_EQ(prompt.lastText(), "Wenst u de goederen terug in voorraad te brengen");
    lines.storeview();
    EXPECT_THAT(heard, ElementsAre("40:-6"));

    const auto history = ctx.db.rows(db::Query(delete_hist::table));
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0][delete_hist::dh_key] + history[0][delete_hist::dh_time], "A10:30:00");
    EXPECT_EQ(history[0][delete_hist::dh_aant], 6);
}

TEST_F(Lines, TakingBackEveryLineHandsTheStockHookMinusEachQuantityAndKeepsTheLines)
{
    store("A", "000020", 5);
    store("A", "000040", 6, "000040");
    KivPageControl& lines = open(LineStorage::Offline);
    // Only the hook is called: nothing is deleted from the engine or the database, and the line in
    // the other section is included.
    lines.upddeleteall();
    EXPECT_THAT(heard, ElementsAre("20:-5", "40:-6"));
    EXPECT_EQ(shown(lines), "20=5 40=6");
    EXPECT_EQ(stored(), "20=5 40=6");

    heard.clear();
    lines.settings.updatefield = nullptr;
    lines.upddeleteall();
    EXPECT_THAT(heard, IsEmpty()) << "without a quantity there is nothing to take back";
}

TEST_F(Lines, OnlyChangedFieldsAreWrittenOverAColleaguesWork)
{
    store("A", "000020", 5);
    KivPageControl& lines = open(LineStorage::Offline, lineByLine);
    // The engine still holds the 5 that it loaded. Writing the whole row back would undo the
    // colleague's 6, so the save may write do_oms alone.
    ctx.db.update(table, {}, {db::assign(do_aant, 6)});
    lines.line().set(do_oms, "Kabel");
    lines.storeview();
    EXPECT_EQ(stored(), "20=6");
    EXPECT_EQ(ctx.db.lookup(tag::code, {"A"}, do_oms), "Kabel");
}

TEST_F(Lines, ALineThatCannotBeStoredUndoesTheSaveAndKeepsTheEdits)
{
    store("A", "000020", 5);
    store("A", "000040", 5);
    KivPageControl& lines = open(LineStorage::Offline, lineByLine);
    lines.Delete(true);
    lines.line().set(do_aant, 6);
    lines.New();

    test::TestUser bob(firm);
    db::EditLock lock = bob.ctx.db.tryLock(lines.at(0));
    EXPECT_THAT(refusalOf(lines).toStdString(), testing::StartsWith("lijn in gebruik - Storeview() : update lijn : A"));
    lock.release();
    store("A", "000060", 9);
    EXPECT_EQ(refusalOf(lines),
              "Een detaillijn kon niet worden weggeschreven : \nbasisbestand : f_dopx detailcode   : 000060");
    EXPECT_EQ(stored(), "20=5 40=5 60=9");
    EXPECT_EQ(shown(lines), "40=6 60=0");

    ctx.db.remove(table, do_det == "000060");
    // The save succeeds here, but the function returns false and attempt() rolls everything back.
    // The engine must go on treating its edits as unsaved, or the next save would write nothing.
    EXPECT_FALSE(ctx.db.attempt([&] { return !refusalOf(lines).isEmpty(); }));
    // Drops whatever the undone saves reported, so that only the final save is checked.
    heard.clear();
    EXPECT_EQ(refusalOf(lines), "");
    EXPECT_EQ(stored(), "40=6 60=0");
    EXPECT_THAT(heard, ElementsAre("20:-5", "40:1", "60:0"));
}

TEST_F(Lines, ALiveLineAndWhatGoesWithItCommitTogether)
{
    store("A", "000020", 5);
    KivPageControl& lines = open(LineStorage::Live);
    EXPECT_FALSE(lines.change([&](db::Row& line) {
        store("A", "000900", 1);
        line.set(do_aant, 6);
        return false;
    }));
    lines.hooks.upddel = [&](const db::Row&) {
        store("A", "000900", 1);
        throw WriteRefused("Geen voorraad");
    };
    EXPECT_FALSE(lines.Delete(true));
    EXPECT_FALSE(lines.ReEnter());
    EXPECT_EQ(prompt.lastText(), "Geen voorraad");
    EXPECT_EQ(stored() + "/" + shown(lines), "20=5/20=5");

    // duplicate() gives a row of its own to insert, so the deleted line lives on under order MOVED
    // with its quantity 5.
    lines.hooks.upddel = [&](const db::Row& line) { ctx.db.insert(line.duplicate().set(do_nr, "MOVED")); };
    EXPECT_TRUE(lines.ReEnter());
    EXPECT_TRUE(lines.change([](db::Row& line) { return line.set(do_aant, 2).isChanged(); }));
    EXPECT_EQ(stored(), "20=2");
    EXPECT_EQ(ctx.db.lookup(tag::code, {"MOVED"}, do_aant), 5);

    // What is written after the line is stored goes with it, and its failure takes the line's write back.
    const auto afterwards = [&](bool fails) {
        return [&, fails](const db::Row& line) {
            EXPECT_TRUE(line.isStored());
            store("A", "000900", line[do_aant].toInt());
            if (fails)
                throw db::Error(db::Error::Other, "Geen verbinding");
        };
    };
    // Unlike a WriteRefused, a db::Error is not turned into a message but reaches the caller,
    // after both writes were undone.
    EXPECT_THROW(lines.change([](db::Row& line) { return line.set(do_aant, 3), true; }, afterwards(true)), db::Error);
    EXPECT_EQ(stored() + "/" + shown(lines), "20=2/20=2");
    EXPECT_TRUE(lines.change([](db::Row& line) { return line.set(do_aant, 4), true; }, afterwards(false)));
    EXPECT_EQ(stored() + "/" + shown(lines), "20=4 900=4/20=4");
}

TEST_F(Lines, LeavingALiveLineStoresItAndAForcedReloadDropsTheRest)
{
    store("A", "000020", 1);
    store("A", "000040", 1);
    store("B", "000020", 7);
    KivPageControl& lines = open(LineStorage::Live);
    lines.line().set(do_aant, 2);
    // Leaving the line stores its 2; the 3 set next stays unsaved because that line is not left.
    lines.Down();
    lines.line().set(do_aant, 3);
    const qint64 statements = ctx.db.statementCount();
    // The master key is unchanged, so an unforced requery() runs no statement and keeps the edit.
    lines.requery();
    EXPECT_EQ(ctx.db.statementCount(), statements);
    lines.requery(true);
    EXPECT_EQ(shown(lines), "20=2 40=1");
    EXPECT_EQ(lines.index(), 1);

    number = "B";
    lines.requery();
    EXPECT_EQ(shown(lines), "20=7");
    number.clear();
    lines.requery();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(lines.New());
    EXPECT_THAT(prompt.texts(), IsEmpty());

    // The same settings without a MasterState: this engine reports the empty order number, where
    // the one above stayed silent.
    KivPageControl(ctx, lines.settings).requery();
    EXPECT_EQ(prompt.lastText(), "Offertenr staat leeg");
}

TEST_F(Lines, ABlankLiveLineLeftAtTheEndIsTakenOutOnSave)
{
    store("A", "000020", 0);
    KivPageControl& lines =
        open(LineStorage::Live, [](LineSettings& settings) { settings.lastlinefilter = do_aant == 0; });
    lines.storeview();
    EXPECT_EQ(stored() + "/" + shown(lines), "20=0/20=0") << "a loaded line stays, blank or not";

    ASSERT_TRUE(lines.New());
    lines.line().set(do_aant, 4);
    ASSERT_TRUE(lines.Down());
    EXPECT_EQ(shown(lines), "20=0 40=4 60=0");
    lines.storeview();
    EXPECT_EQ(stored() + "/" + shown(lines), "20=0 40=4/20=0 40=4");
    EXPECT_EQ(lines.index(), 1);
    EXPECT_THAT(heard, IsEmpty()) << "live lines move no stock through the write-back";
}

TEST_F(Lines, SectionsShowTheirOwnLinesAndAllAreStored)
{
    store("A", "000020", 1, "000020");
    store("A", "000020", 2, "000040");
    QString section = "000040";
    KivPageControl& lines = open(LineStorage::Offline, [&](LineSettings& settings) {
        settings.rubriekcode = &do_rnr;
        settings.rubriek = [&] { return section; };
    });
    lines.New();
    lines.line().set(do_aant, 3);
    section = "000020";
    lines.requery();
    EXPECT_EQ(shown(lines), "20=1");
    lines.Delete(true);
    // No line of the section on show is left, but the unsaved line and the loaded one of section
    // 000040 still count.
    EXPECT_TRUE(lines.hasAnyLine());
    lines.storeview();
    EXPECT_EQ(stored(), "20=2 40=3");
    section.clear();
    lines.requery();
    EXPECT_EQ(shown(lines), "20=2 40=3");
}

TEST_F(Lines, ARunningTotalFollowsEveryCommandWithoutVisitingTheOtherLines)
{
    for (int code = 1; code <= 50; ++code)
        store("A", QString::number(code * 100).rightJustified(6, '0'), code);
    KivPageControl& lines = open(LineStorage::Offline);
    int visits = 0;
    const auto total = lines.runningTotal([&](const db::Row& line) {
        ++visits;
        return line[do_aant];
    });
    for (const LineCommand command : {LineCommand::Down, LineCommand::Delete, LineCommand::Insert, LineCommand::Up,
                                      LineCommand::New, LineCommand::Delete, LineCommand::Down}) {
        visits = 0;
        // The row is edited directly, without change(), so the total has to notice such an edit by
        // itself.
        lines.line().set(do_aant, lines.line()[do_aant] + 3);
        command == LineCommand::Delete ? void(lines.Delete(true)) : lines.run(command);
        Decimal expected;
        for (const db::Row& line : lines.allLines())
            expected += line[do_aant];
        EXPECT_EQ(total(), expected);
        // Adding up again from scratch would visit about fifty lines; the limit proves that only a
        // few are recounted for each command.
        EXPECT_LT(visits, 10);
    }
}

} // namespace
} // namespace orbelin
