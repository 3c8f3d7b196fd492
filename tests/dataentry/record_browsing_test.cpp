/*
 * Tests how a RecordEditor moves through a table and how an example record becomes a filter. The
 * first tests put rows in the table, make moves or seek keys, and read the position back through
 * place(). The last one fills the editor's record in search mode, hands it to exampleFilter() and
 * runs the result as a plain query.
 */
#include "dataentry/example_filter.h"
#include "record_editor_fixture.h"
#include "schema/f_arpx.h"
#include "schema/klpx.h"

namespace orbelin::test {
namespace {

using RecordBrowsing = RecordEditorTest;

/// "|000001" on the first record, "000003|" on the last.
QString place(const RecordEditor& editor)
{
    // An empty table is at both ends without a key, which gives two bars.
    return (editor.nvbof() ? "|" : "") + editor.key() + (editor.nveof() ? "|" : "");
}

TEST_F(RecordBrowsing, MovesFollowTheNavigationOrderAndStopAtItsEnds)
{
    RecordEditor editor(ctx, {.table = transp::table, .navindex = &transp::tag::naam});
    editor.nvGoNext();
    // Moving in an empty table has to end quietly at both ends.
    EXPECT_EQ(place(editor), "||");
    EXPECT_TRUE(editor.nvtableempty());

    add("1", "Post");
    add("2", "Zeebrugge Cargo");
    add("3", "alfa");
    // By name the order is alfa, Post, Zeebrugge Cargo, so codes 3, 1, 2: capitals do not sort
    // first. A move beyond either end stays on the same record.
    const std::pair<void (RecordEditor::*)(), const char*> moves[] = {
        {&RecordEditor::nvGoFirst, "|3"}, {&RecordEditor::nvGoPrev, "|3"}, {&RecordEditor::nvGoNext, "1"},
        {&RecordEditor::nvGoNext, "2|"},  {&RecordEditor::nvGoNext, "2|"}, {&RecordEditor::nvGoPrev, "1"},
        {&RecordEditor::nvReRead, "1"},   {&RecordEditor::nvGoPrev, "|3"}, {&RecordEditor::nvGoLast, "2|"}};
    for (const auto& [move, expected] : moves) {
        (editor.*move)();
        EXPECT_EQ(place(editor), expected);
    }

    editor.navigateBy("code");
    // An unknown tag is reported and the order by code stays in force, so the first record is 1.
    editor.navigateBy("nonsense");
    editor.nvGoFirst();
    EXPECT_EQ(place(editor), "|1");
    EXPECT_EQ(prompt.lastText(), "Error setting index tag : nonsense");
}

TEST_F(RecordBrowsing, AMoveIsOneStatementAndLeavesHiddenDetailsAlone)
{
    add("1");
    add("2");
    RecordEditor editor(ctx, recordMode());
    Witness witness(editor);
    witness.shown = false;
    editor.nvGoFirst();

    const qint64 before = ctx.db.statementCount();
    editor.nvGoNext();
    // The end marks have to come from the same statement that fetches the record.
    EXPECT_EQ(ctx.db.statementCount() - before, 1);
    editor.nvEdit();
    // The two moves only announce the record. The hidden details are loaded when editing starts,
    // between beforeedit and afteredit.
    EXPECT_EQ(witness.takeCalls(), "record_selected record_selected beforeedit load! record_selected afteredit");
}

TEST_F(RecordBrowsing, AKeyIsSoughtWithinItsGroupAndAMissingOneShowsTheNextOrTheLast)
{
    for (const auto& [group, code] : {std::pair("A", "X"), {"A", "Z"}, {"BB", "X"}})
        ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, group).set(f_arpx::ar_cod, code));
    RecordEditor editor(ctx, {.table = f_arpx::table, .keys = {.tablegroep = &f_arpx::ar_grc}});

    EXPECT_TRUE(editor.showNearest(editor.fullKey("BB", "X")));
    EXPECT_EQ(editor.group(), "BB");
    // There is no A with Y, so the next key, A with Z, is shown and the result is false.
    EXPECT_FALSE(editor.showNearest(editor.fullKey("A", "Y")));
    EXPECT_EQ(place(editor), "Z");
    // The exact search fails as well; the key after ZZZ does not exist, so the next call falls
    // back to the last record, X of group BB.
    EXPECT_FALSE(editor.showExact(editor.fullKey("A", "Y")));
    EXPECT_FALSE(editor.showNearest("ZZZ"));
    EXPECT_EQ(place(editor), "X|");

    editor.nvNew();
    // A new record has no group yet, and a code alone does not make a full key.
    EXPECT_FALSE(editor.acceptKey("Q"));
    EXPECT_EQ(prompt.lastText(), "Groepscode mag niet leeg gelaten worden");
    EXPECT_FALSE(editor.goTo("A  X"));
}

TEST_F(RecordBrowsing, ExamplesSelectByTypeAndMark)
{
    using namespace klpx;
    const auto customer = [](const char* code, const char* name) {
        return db::Row(table).set(kl_cod, code).set(kl_nam, name);
    };
    ctx.db.insert(customer("1", "Elektro Maes").set(kl_limiet, 500).set(kl_datc, QDate(2026, 1, 5)));
    ctx.db.insert(customer("2", "L'Eclair \"100%\"").set(kl_limiet, 900).set(kl_geblok, true));
    ctx.db.insert(customer("3", "Maes & Zonen").set(kl_datc, QDate(2026, 3, 1)));

    // Text is found anywhere in the name, in capitals or not. A ? stands for one character and *
    // for several, while quotes, % and _ count as themselves. A record without a date falls below
    // any date, so Below finds 2 as well as 1.
    const struct {
        const db::AnyField& field;
        Value example;
        Comparison comparison;
        const char* codes;
    } cases[] = {
        {kl_nam, "", Comparison::Plain, "123"},
        {kl_nam, " maes", Comparison::Plain, "13"},
        {kl_nam, "e?ek*mae", Comparison::Plain, "1"},
        {kl_nam, "'eclair \"100%", Comparison::Plain, "2"},
        {kl_nam, "_", Comparison::Plain, ""},
        {kl_nam, "l", Comparison::From, "23"},
        {kl_nam, "l", Comparison::Below, "1"},
        {kl_limiet, 500, Comparison::Plain, "1"},
        {kl_limiet, 500, Comparison::From, "12"},
        {kl_limiet, 0, Comparison::Empty, "3"},
        {kl_geblok, true, Comparison::Plain, "2"},
        {kl_geblok, false, Comparison::Empty, "13"},
        {kl_datc, QDate(2026, 3, 1), Comparison::Plain, "3"},
        {kl_datc, QDate(2026, 3, 1), Comparison::Below, "12"},
    };
    RecordEditor editor(ctx, {.table = table, .formfield = EditMode::Record});
    for (const auto& [field, example, comparison, codes] : cases) {
        // In search mode the record holds the example and not data, which is why nvSave() refuses
        // it below and nvUndo() ends each round.
        editor.nvSearch();
        editor.record().setValue(field, example);
        QString found;
        for (const db::Row& row : ctx.db.rows(db::Query(table).where(exampleFilter(editor, {{&field, comparison}}))))
            found += row[kl_cod];
        EXPECT_EQ(found, codes) << field.name << " " << example;
        EXPECT_FALSE(editor.nvSave());
        EXPECT_TRUE(editor.nvUndo());
    }
    EXPECT_EQ(editor.key(), "3");
}

} // namespace
} // namespace orbelin::test
