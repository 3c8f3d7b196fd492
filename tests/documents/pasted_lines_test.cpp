#include "document_fixture.h"

#include "schema/f_dfpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"

namespace orbelin::test {
namespace {

using enum DocumentKind;

/// The answers of the windows that copying, pasting and the bulk update open.
class ClipboardAnswers : public LineView {
public:
    bool writebuffer() override { return true; }
    void showLines() override {}
    void setfocus(LineCommand) override {}
    bool isShown() const override { return true; }
    QString askClipboardName() override { return "drie lijnen"; }
    int pickClipboardEntry(const QString&) override { return entry; }

    int entry = 1;
};

/// Lines copied from one document and pasted into another, updated or deleted together, are lines as if typed.
class PastedLines : public DocumentTest {
protected:
    ClipboardAnswers view;

    static QString codes(KivPageControl& lines)
    {
        QStringList texts;
        for (int index = 0; index < lines.count(); ++index)
            texts.append(lines.at(index)[*lines.settings.detail]);
        return texts.join(' ');
    }
    static void selectFrom(KivPageControl& lines, int first)
    {
        for (int index = 0; index < lines.count(); ++index)
            lines.select(index, index >= first);
    }
};

TEST_F(PastedLines, AnOrderTakesPastedLinesWithTheirStockAndGivesItBackWhenTheyAreDeleted)
{
    auto from = started(Order);
    from->header().set(f_hopx::ho_pj, project);
    addLine(*from, gross, 3);
    addLine(*from, net, 5);
    addLine(*from, gross, 2);
    ASSERT_TRUE(from->save());
    ASSERT_TRUE(from->form().nvEdit());
    from->lines().setView(&view);
    selectFrom(from->lines(), 0);
    ASSERT_TRUE(from->lines().copyclipboard("ORDER"));
    ASSERT_TRUE(from->save());

    auto to = started(Order);
    to->header().set(f_hopx::ho_pj, project);
    for (int line = 0; line < 3; ++line)
        addLine(*to, net, 1);
    KivPageControl& lines = to->lines();
    lines.setView(&view);
    const Decimal reservedGross = reserved(gross);
    const Decimal reservedNet = reserved(net);

    ASSERT_TRUE(lines.pasteclipboard("ORDER"));
    EXPECT_EQ(codes(lines), "000020 000040 000060 000080 000100 000120");
    EXPECT_EQ(reserved(gross), reservedGross + 5);
    EXPECT_EQ(reserved(net), reservedNet + 5);
    for (int index = 3; index < 6; ++index)
        EXPECT_EQ(lines.at(index)[f_dopx::do_nr], to->header()[f_hopx::ho_nr]);

    // A discount for the pasted lines, then they go again, with what they reserved.
    selectFrom(lines, 3);
    ASSERT_TRUE(lines.updateSelected(LineUpdate{{{&f_dopx::do_kort, Decimal(10)}}}));
    EXPECT_EQ(reserved(gross), reservedGross + 5);
    selectFrom(lines, 3);
    ASSERT_TRUE(lines.updateSelected(LineUpdate{{{&f_dopx::do_aant, Decimal(4)}}}));
    EXPECT_EQ(reserved(gross), reservedGross + 8);
    EXPECT_EQ(reserved(net), reservedNet + 4);
    selectFrom(lines, 3);
    EXPECT_FALSE(lines.updateSelected(LineUpdate{{{&f_dopx::do_art, Value(net.code)}}}));
    EXPECT_EQ(prompt.takeTexts().size(), 1);
    EXPECT_EQ(lines.at(3)[f_dopx::do_art], gross.code);
    ASSERT_TRUE(to->save());
    const QString number = to->header()[f_hopx::ho_nr];
    int discounted = 0;
    for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::table).where(f_dopx::do_nr == number)))
        discounted += line[f_dopx::do_kort] == 10 ? 1 : 0;
    EXPECT_EQ(discounted, 3);

    ASSERT_TRUE(to->form().nvEdit());
    selectFrom(to->lines(), 3);
    ASSERT_TRUE(to->lines().deleteselected());
    ASSERT_TRUE(to->save());
    EXPECT_EQ(codes(to->lines()), "000020 000040 000060");
    EXPECT_EQ(reserved(gross), reservedGross);
    EXPECT_EQ(reserved(net), reservedNet);
    EXPECT_EQ(ctx.db.rows(db::Query(f_dopx::table).where(f_dopx::do_nr == number)).size(), 3u);
}

TEST_F(PastedLines, APastedLineIsWhollyOpenWhateverTheLineItWasCopiedFromWentThrough)
{
    // A line of another order, half delivered on a slip and closed.
    auto from = started(Order);
    from->header().set(f_hopx::ho_pj, project);
    addLine(*from, gross, 3);
    ASSERT_TRUE(from->save());
    db::Row copied = from->lines().at(0);
    copied.set(f_dopx::do_gelev, Decimal(2))
        .set(f_dopx::do_nulev, Decimal(1))
        .set(f_dopx::do_magnr, "000123")
        .set(f_dopx::do_afboekcode, "J");
    const int entry = ctx.appl.clipboard.createitem("ORDER", "geleverd");
    ctx.appl.clipboard.additem(entry, RecordObject::of(copied));

    auto to = started(Order);
    to->header().set(f_hopx::ho_pj, project);
    to->lines().setView(&view);
    view.entry = entry;
    ASSERT_TRUE(to->lines().pasteclipboard("ORDER"));
    const db::Row& pasted = to->lines().at(0);
    EXPECT_EQ(pasted[f_dopx::do_aant], 3);
    EXPECT_EQ(pasted[f_dopx::do_gelev], 0);
    EXPECT_EQ(pasted[f_dopx::do_nulev], 3);
    EXPECT_EQ(pasted[f_dopx::do_magnr], "");
    EXPECT_EQ(pasted[f_dopx::do_afboekcode], "");
}

TEST_F(PastedLines, AnInvoiceTakesPastedLinesOutOfStockAsTypedOnes)
{
    auto from = started(Invoice);
    addLine(*from, gross, 4);
    addLine(*from, net, 1);
    from->lines().setView(&view);
    selectFrom(from->lines(), 0);
    ASSERT_TRUE(from->lines().copyline());
    const Decimal stockGross = stock(gross);
    const Decimal stockNet = stock(net);

    ASSERT_TRUE(from->lines().pastelinenew());
    EXPECT_EQ(codes(from->lines()), "000020 000040 000060 000080");
    EXPECT_EQ(stock(gross), stockGross - 4);
    EXPECT_EQ(stock(net), stockNet - 1);
    ASSERT_TRUE(from->save());
    EXPECT_EQ(stock(gross), stockGross - 4);
    EXPECT_EQ(logged(gross), stock(gross) - 100);

    // A line deleted with the goods back in stock leaves no answer behind for lines deleted without a question.
    ASSERT_TRUE(from->form().nvEdit());
    KivPageControl& lines = from->lines();
    ASSERT_TRUE(lines.goTo(0));
    prompt.willAnswer({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(from->deleteLine());
    EXPECT_EQ(stock(gross), stockGross);
    selectFrom(lines, lines.count() - 1);
    ASSERT_TRUE(lines.deleteselected());
    ASSERT_TRUE(from->save());
    EXPECT_EQ(codes(lines), "000040 000060");
    EXPECT_EQ(stock(net), stockNet - 1);
    EXPECT_EQ(logged(net), stock(net) - 100);
}

} // namespace
} // namespace orbelin::test
