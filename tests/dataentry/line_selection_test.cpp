/*
 * Checks what can be done with a selection of order lines: copying, pasting, updating and
 * deleting. Selected lines travel by one of two roads, the LineBuffer in dataobject, which a test
 * hands from one engine to another, or a named clipboard entry that lives in the application.
 * Pasting gives the lines new codes and the order number of the target. Questions that would open
 * a window go to ScriptedView, whose fields a test sets beforehand. The fixture stores rows
 * directly, opens an engine on the order in number and compares its lines with the database.
 */
#include "core/appl.h"
#include "dataentry/line_engine.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "schema/f_dopx.h"
#include "support/firm/firm.h"

namespace orbelin {
namespace {

using namespace f_dopx;
using testing::ElementsAre;
using testing::IsEmpty;

/// What the user would answer in the windows that the operations open.
class ScriptedView : public LineView {
public:
    bool writebuffer() override { return true; }
    void showLines() override {}
    void setfocus(LineCommand) override {}
    bool isShown() const override { return true; }
    QString askClipboardName() override { return name; }
    int pickClipboardEntry(const QString& type) override
    {
        pickedType = type;
        return entry;
    }
    std::optional<LineUpdate> askLineUpdate(const QString& form) override
    {
        updateForm = form;
        return update;
    }

    // Empty stands for a user who gives no name; copyclipboard() then keeps nothing.
    QString name;
    // Entries count from 1, so 0 means that none was chosen.
    int entry = 0;
    QString pickedType;
    // Without a value the user cancelled, which differs from a LineUpdate that has no fields;
    // updateline() returns false for both.
    std::optional<LineUpdate> update;
    QString updateForm;
};

class SelectedLines : public test::FirmTest {
protected:
    // The code is padded to six digits, 20 becoming 000020, so that text order equals number
    // order. The description keeps the original code, which shows where a pasted line came from
    // after it was renumbered.
    void store(const QString& order, int code, int quantity)
    {
        ctx.db.insert(db::Row(table)
                          .set(do_nr, order)
                          .set(do_rnr, "000020")
                          .set(do_det, QString::number(code).rightJustified(6, '0'))
                          .set(do_aant, quantity)
                          .set(do_oms, QString("lijn %1").arg(code)));
    }

    /// The live lines of the order that `number` names.
    KivPageControl& open(LineStorage storage = LineStorage::Live)
    {
        KivPageControl& lines = m_engines.emplace_back(ctx,
                                                       LineSettings{.basefile = table,
                                                                    .hoofd = {do_nr},
                                                                    .masterfield = [this] { return db::Key{number}; },
                                                                    .detail = &do_det,
                                                                    .storage = storage},
                                                       &master);
        // The view has to be set before any operation that asks the user something, since the
        // answers come from it.
        lines.setView(&view);
        lines.hooks.setkey = [](db::Row& line) { line.set(do_rnr, "000020"); };
        lines.requery();
        return lines;
    }

    // Sets the selection exactly: lines whose code is not in the list are deselected, so nothing
    // of an earlier selection remains.
    static void selectCodes(KivPageControl& lines, std::initializer_list<int> codes)
    {
        for (int index = 0; index < lines.count(); ++index)
            lines.select(index, std::ranges::find(codes, lines.at(index)[do_det].toInt()) != codes.end());
    }

    /// Code=quantity/description of each line shown.
    static QString shown(const KivPageControl& lines)
    {
        QStringList texts;
        for (int index = 0; index < lines.count(); ++index) {
            const db::Row& line = lines.at(index);
            texts.append(QString("%1=%2/%3").arg(line[do_det].toInt()).arg(line[do_aant].toString(), line[do_oms]));
        }
        return texts.join(' ');
    }
    /// Code=quantity of each stored line of the order.
    QString stored(const QString& order)
    {
        QStringList texts;
        for (const db::Row& line : ctx.db.rows(db::Query(tag::code, {order})))
            texts.append(QString("%1=%2").arg(line[do_det].toInt()).arg(line[do_aant].toString()));
        return texts.join(' ');
    }

    QString number = "A";
    MasterState master;
    ScriptedView view;

private:
    // Engines stay at their address in a deque, which tests need when they hold a source and a
    // target at the same time.
    std::deque<KivPageControl> m_engines;
};

TEST_F(SelectedLines, ACopyTakesAtMostTheBufferAndLeavesTheRestSelected)
{
    // Gives 120 lines with codes 20 to 2400, twenty more than one copy takes.
    for (int code = 20; code <= 120 * 20; code += 20)
        store("A", code, 1);
    KivPageControl& lines = open();
    for (int index = 0; index < lines.count(); ++index)
        lines.select(index);
    lines.goTo(7);
    std::vector<int> read;
    // Rows are counted from 1, so row 1 carries code 20 and row 100 code 2000. The flag is true
    // while lines are read into the buffer and false when they are pasted.
    lines.hooks.bufferupdate = [&](int row, bool reading, RecordObject&, db::Row& line) {
        EXPECT_TRUE(reading);
        EXPECT_EQ(line[do_det].toInt(), row * 20);
        read.push_back(row);
    };

    ASSERT_TRUE(lines.copyline());
    // The reference is read again after the second copy, so copyline() has to refill this object
    // and not put another in its place.
    const LineBuffer& buffer = *lines.dataobject;
    EXPECT_TRUE(buffer.BufferOk);
    EXPECT_EQ(buffer.RecCount, 100);
    EXPECT_EQ(read.size(), 100u);
    EXPECT_EQ(lines.selectedCount(), 20);
    // Index 99 is the hundredth line and the last one copied; index 100 is the first that stays
    // selected for a next copy.
    EXPECT_FALSE(lines.isSelected(99));
    EXPECT_TRUE(lines.isSelected(100));
    // Copying visits a hundred lines but leaves the current line where it was.
    EXPECT_EQ(lines.index(), 7);

    // A copy with nothing selected empties the buffer.
    for (int index = 0; index < lines.count(); ++index)
        lines.select(index, false);
    ASSERT_TRUE(lines.copyline());
    EXPECT_EQ(buffer.RecCount, 0);
    // An empty buffer makes the paste return false.
    EXPECT_FALSE(lines.pastelinenew());
}

TEST_F(SelectedLines, PastedLinesKeepTheBufferOrderOrNoneIsPasted)
{
    struct Case {
        std::vector<int> codes;
        int current;
        QString expected; ///< empty: nothing pasted, and a message
    };
    // The buffer goes in from its last line to its first, each before the one just pasted. Before
    // 40, after 20, the codes are 30, then 25, then 22; before 20 they are 10, 5 and 2. Between 20
    // and 21, or below 1, there is no room.
    const std::vector<Case> cases{
        {{20, 40}, 40, "20 22 25 30 40"},
        {{20, 40}, 20, "2 5 10 20 40"},
        {{20, 21}, 21, ""},
        {{1, 40}, 1, ""},
    };
    store("B", 20, 1);
    store("B", 40, 2);
    store("B", 60, 3);
    number = "B";
    KivPageControl& source = open();
    selectCodes(source, {20, 40, 60});
    ASSERT_TRUE(source.copyline());

    int order = 0;
    for (const Case& test : cases) {
        number = QString("P%1").arg(++order);
        // Quantity 9 marks the lines that were there already, since the copied ones have 1 to 3.
        for (int code : test.codes)
            store(number, code, 9);
        KivPageControl& lines = open();
        // The target shares the buffer of the source, so one copy serves all the cases.
        lines.dataobject = source.dataobject;
        lines.goTo(lines.indexOf(db::Expr(do_det) == QString::number(test.current).rightJustified(6, '0')));
        SCOPED_TRACE(shown(lines).toStdString());
        const QString before = stored(number);
        EXPECT_EQ(lines.pasteline(), !test.expected.isEmpty());
        if (test.expected.isEmpty()) {
            EXPECT_EQ(stored(number), before);
            // Taking the texts also empties the list, so a message of this case is not counted in
            // the next.
            EXPECT_EQ(prompt.takeTexts().size(), 1);
            continue;
        }
        QStringList codes;
        for (int index = 0; index < lines.count(); ++index)
            codes.append(QString::number(lines.at(index)[do_det].toInt()));
        EXPECT_EQ(codes.join(' '), test.expected);
        // The pasted lines are stored, in the buffer's order, and the last one pasted, the first of the buffer, is
        // current.
        QStringList descriptions;
        for (int index = 0; index < lines.count(); ++index) {
            if (lines.at(index)[do_aant] != 9)
                descriptions.append(lines.at(index)[do_oms]);
        }
        EXPECT_THAT(descriptions, ElementsAre("lijn 20", "lijn 40", "lijn 60"));
        EXPECT_EQ(lines.line()[do_oms], "lijn 20");
        // The codes are separated by one space, so the number of spaces plus one is the number of
        // stored lines.
        EXPECT_EQ(stored(number).count(' ') + 1, lines.count());
        EXPECT_THAT(prompt.takeTexts(), IsEmpty());
    }
}

TEST_F(SelectedLines, PastingAtTheEndNumbersOnFlagsTheMasterOnceAndStopsBeforeTheHighestCode)
{
    store("B", 20, 1);
    store("B", 40, 2);
    number = "B";
    KivPageControl& source = open();
    selectCodes(source, {20, 40});
    source.copyline();

    // Both ways of storing must give the same lines, codes and hook calls.
    for (const LineStorage storage : {LineStorage::Live, LineStorage::Offline}) {
        number = storage == LineStorage::Live ? "E" : "F";
        KivPageControl& lines = open(storage);
        lines.dataobject = source.dataobject;
        int flagged = 0;
        QStringList passed;
        lines.hooks.hoofddetail = [&] { ++flagged; };
        lines.hooks.updpaste = [&](const db::Row& line) { passed.append(line[do_det]); };
        // The order number is already that of the target when the hook runs. Quantity 1 in row 1
        // becomes 1 * 10 + 1 = 11 and quantity 2 in row 2 becomes 22.
        lines.hooks.bufferupdate = [&](int row, bool reading, RecordObject&, db::Row& line) {
            EXPECT_FALSE(reading);
            EXPECT_EQ(line[do_nr], number);
            line.set(do_aant, line[do_aant] * 10 + row);
        };
        ASSERT_TRUE(lines.pastelinenew());
        // The second paste numbers on from 40 to 60 and 80, while the rows given to the hook start
        // at 1 again, hence 11 and 22 once more.
        ASSERT_TRUE(lines.pastelinenew());
        EXPECT_EQ(shown(lines), "20=11/lijn 20 40=22/lijn 40 60=11/lijn 20 80=22/lijn 40");
        // Four lines in two pastes still call the master's hook once.
        EXPECT_EQ(flagged, 1);
        EXPECT_THAT(passed, ElementsAre("000020", "000040", "000060", "000080"));
        // The offline lines reach the database only here; the live ones are stored already and
        // must stay the same.
        lines.storeview();
        EXPECT_EQ(stored(number), "20=11 40=22 60=11 80=22");
        // Source lines keep their rows: the pasted ones are new rows.
        EXPECT_EQ(stored("B"), "20=1 40=2");
    }

    number = "G";
    // The next code would be 999980 + 20 = 1000000, which does not fit in six digits, so the paste
    // is refused with one message and nothing is stored.
    store("G", 999'980, 1);
    KivPageControl& full = open();
    full.dataobject = source.dataobject;
    EXPECT_FALSE(full.pastelinenew());
    EXPECT_EQ(stored("G"), "999980=1");
    EXPECT_EQ(prompt.takeTexts().size(), 1);
}

TEST_F(SelectedLines, ABulkUpdateChangesEverySelectedLineThroughItsHooks)
{
    for (int code : {20, 40, 60})
        store("A", code, 2);
    KivPageControl& lines = open();
    lines.settings.updatescreen = "korting";
    // The hook gets the changed line together with the line as it was. What it sets itself, here
    // one more piece, is stored along with the user's fields.
    lines.hooks.updatecalc = [](db::Row& line, const db::Row& before) {
        EXPECT_EQ(before[do_kort], Decimal());
        line.set(do_aant, line[do_aant] + 1);
    };
    selectCodes(lines, {20, 60});
    // The current line, 40, is not selected; it must stay unchanged and still be current
    // afterwards.
    lines.goTo(1);

    EXPECT_FALSE(lines.updateline());
    EXPECT_EQ(view.updateForm, "korting");
    view.update = LineUpdate{};
    EXPECT_FALSE(lines.updateline());
    EXPECT_EQ(stored("A"), "20=2 40=2 60=2");

    // 1250 units with 2 decimals is 12.50.
    view.update = LineUpdate{{{&do_kort, Decimal::fromUnits(1250, 2)}}};
    ASSERT_TRUE(lines.updateline());
    EXPECT_EQ(stored("A"), "20=3 40=2 60=3");
    for (const db::Row& line : ctx.db.rows(db::Query(tag::code, {"A"})))
        EXPECT_EQ(line[do_kort], line[do_det] == "000040" ? Decimal() : Decimal::fromUnits(1250, 2));
    // A successful update clears the selection, so repeating the command does not change the same
    // lines twice.
    EXPECT_EQ(lines.selectedCount(), 0);
    EXPECT_EQ(lines.index(), 1);

    // Only bound values of the lines' own fields are taken.
    selectCodes(lines, {20});
    // Text for a number field is an error of the calling code, so it is thrown and not shown as a
    // message.
    EXPECT_THROW(lines.updateSelected(LineUpdate{{{&do_kort, Value("10")}}}), std::logic_error);
}

TEST_F(SelectedLines, DeletingTheSelectionAsksNothingAndMovesTheStockOfEachLine)
{
    for (int code : {20, 40, 60, 80})
        store("A", code, 1);
    KivPageControl& lines = open();
    QStringList removed;
    lines.hooks.upddel = [&](const db::Row& line) { removed.append(line[do_det]); };
    // Answers false, yet the selection is deleted all the same: deleteselected() does not let this
    // hook stop it.
    lines.hooks.delete_before = [](const db::Row&) { return false; };
    selectCodes(lines, {20, 60, 80});
    lines.goTo(1);
    ASSERT_TRUE(lines.deleteselected());
    EXPECT_EQ(stored("A"), "40=1");
    // The stock hook still gets each deleted line, one by one in the order shown.
    EXPECT_THAT(removed, ElementsAre("000020", "000060", "000080"));
    EXPECT_EQ(lines.line()[do_det], "000040");
    EXPECT_THAT(prompt.texts(), IsEmpty());
    // Nothing is selected any more, which returns false.
    EXPECT_FALSE(lines.deleteselected());
}

TEST_F(SelectedLines, TheClipboardKeepsNamedEntriesThatPasteIntoAnotherMaster)
{
    for (int code : {20, 40, 60})
        store("A", code, code / 20);
    KivPageControl& lines = open();
    KivCollection& clipboard = ctx.appl.clipboard;

    selectCodes(lines, {20, 40, 60});
    // No name was given, so no entry is made and the selection stays for another try.
    EXPECT_FALSE(lines.copyclipboard("ORDER"));
    EXPECT_EQ(clipboard.count(), 0);
    EXPECT_EQ(lines.selectedCount(), 3);

    view.name = "drie";
    ASSERT_TRUE(lines.copyclipboard("ORDER"));
    ASSERT_TRUE(lines.copyclipboard("ORDER")); // nothing selected any more: an empty entry
    selectCodes(lines, {40});
    // The name is the same as before; entries are told apart by their number and type, not by
    // name.
    ASSERT_TRUE(lines.copyclipboard("OFFERTE"));
    ASSERT_EQ(clipboard.count(), 3);
    EXPECT_EQ(clipboard.item(1).naam, "drie");
    EXPECT_EQ(clipboard.item(1).members().size(), 3u);
    EXPECT_EQ(clipboard.item(2).members().size(), 0u);
    // Members and entries both count from 1. Entry 1 has three members and there are three
    // entries, so a 4 in either place finds nothing.
    EXPECT_FALSE(clipboard.getitem(1, 4));
    EXPECT_FALSE(clipboard.getitem(4, 1));

    number = "B";
    store("B", 60, 7);
    KivPageControl& other = open();
    view.entry = 1;
    ASSERT_TRUE(other.pasteclipboard("ORDER"));
    EXPECT_EQ(view.pickedType, "ORDER");
    // The paste goes after the last line, so 60 is followed by 80, 100 and 120 with the copied
    // quantities 1, 2 and 3.
    EXPECT_EQ(stored("B"), "60=7 80=1 100=2 120=3");
    EXPECT_EQ(other.line()[do_det], "000120");
    for (const db::Row& line : ctx.db.rows(db::Query(tag::code, {"B"})))
        EXPECT_EQ(line[do_nr], "B");
    EXPECT_EQ(stored("A"), "20=1 40=2 60=3");

    // The empty entry, an entry of another type and no choice paste nothing; an entry pastes again.
    for (const int entry : {2, 3, 0}) {
        view.entry = entry;
        EXPECT_FALSE(other.pasteclipboard("ORDER"));
    }
    view.entry = 1;
    ASSERT_TRUE(other.pasteclipboard("ORDER"));
    // Pasting does not use the entry up: its three lines come a second time, numbered on from 120.
    EXPECT_EQ(stored("B"), "60=7 80=1 100=2 120=3 140=1 160=2 180=3");
}

TEST_F(SelectedLines, ALineRecordCarriesFieldsByNameAndNeverLongTextsOrTheRow)
{
    db::WorkTable from("from");
    from.add("code", ValueType::Text, 6);
    from.add("naam", ValueType::Text, 20);
    // Text without a length is the long text, which a record leaves out.
    from.add("nota", ValueType::Text);
    // Only the source has this field. It travels in the record, and the paste passes over it
    // because the target has no field of that name.
    from.add("alleen", ValueType::Number, 4);
    db::WorkTable to("to");
    const db::AnyField& code = to.add("code", ValueType::Text, 6);
    to.add("naam", ValueType::Text, 20);
    const db::AnyField& nota = to.add("nota", ValueType::Text);
    const db::AnyField& eigen = to.add("eigen", ValueType::Text, 4);

    db::Row source(from.table());
    source.setValue("code", "000020").setValue("naam", "kabel").setValue("nota", "lang").setValue("alleen", 5);
    const RecordObject record = RecordObject::of(source);
    // These are code, naam and alleen; nota is missing.
    EXPECT_EQ(record.members.size(), 3u);

    KivPageControl lines(
        ctx,
        {.basefile = to.table(), .detail = static_cast<const db::TextField*>(&code), .storage = LineStorage::Memory});
    lines.assign({db::Row(to.table()).setValue(code, "000060").setValue(eigen, "x")});
    ASSERT_TRUE(lines.pastelineclipboard(record));
    const db::Row& pasted = lines.line();
    // The record's own code 000020 gives way to the next free one, 60 + 20 = 80.
    EXPECT_EQ(pasted.value(code), Value("000080"));
    EXPECT_EQ(pasted.value("naam"), Value("kabel"));
    EXPECT_EQ(pasted.value(nota), Value(""));
    // The x of the line before it is not carried over to the pasted line.
    EXPECT_EQ(pasted.value(eigen), Value(""));
    EXPECT_FALSE(pasted.isStored());
}

} // namespace
} // namespace orbelin
