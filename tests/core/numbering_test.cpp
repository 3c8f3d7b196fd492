/*
 * Checks how numbers are handed out: plain counters, document numbers that pass over those in use,
 * and line codes under a key. A counter keeps its last number in an nrpx row and also offers
 * numbers that were given back. The same drawing is tried by one user, by threads with a context
 * each and by separate processes, because two documents may not get one number.
 */
#include "core/document_numbers.h"
#include "core/keyed_rows.h"
#include "core/numbering.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rfpx.h"
#include "schema/klant_log.h"
#include "schema/nrpx.h"
#include "support/data/child_process.h"
#include "support/firm/firm.h"

#include <QTemporaryDir>

#include <thread>

namespace orbelin::test {

using NumberingTest = FirmTest;

TEST_F(NumberingTest, CounterFollowsDrawsReturnsAndTypedNumbers)
{
    EXPECT_EQ(NieuwNummer(ctx, "TST"), 1);
    RegisterKey(ctx, "TST", 40);
    // A deleted number is offered again before the counter goes on: 17 comes first, then 41, the
    // one after the typed 40.
    DeleteKey(ctx, "TST", 17);
    EXPECT_EQ(NieuwNummer(ctx, "TST"), 17);
    EXPECT_EQ(NieuwNummer(ctx, "TST"), 41);
    NieuwReturn(ctx, "TST", 41);
    EXPECT_EQ(NieuwNummer(ctx, "TST"), 41);

    TestUser bob(firm);
    EXPECT_EQ(NieuwNummer(bob.ctx, "TST"), 42);
    // By now 42 has been drawn, so 41 is no longer the last number and giving it back does not
    // lower the counter.
    NieuwReturn(ctx, "TST", 41);
    EXPECT_EQ(counterRow(ctx, "TST")[nrpx::nr_laatste], 42);

    // Without the reset the next draw would be this 9; the reset drops the offered numbers along
    // with the count.
    DeleteKey(ctx, "TST", 9);
    ResetNummer(ctx, "TST");
    EXPECT_EQ(NieuwNummer(ctx, "TST"), 1);
}

TEST_F(NumberingTest, ADocumentThatFailsLeavesNoGap)
{
    // The function returns false once a number was drawn, so attempt undoes its work, the
    // counter's step included, and the next document gets number 1.
    ctx.db.attempt([&] { return NewDoc(ctx, "FAK").isEmpty(); });
    EXPECT_EQ(NewDoc(ctx, "FAK"), "00000001");
}

TEST_F(NumberingTest, UsersWhoDrawAtOnceNeverShareANumber)
{
    constexpr int users = 4;
    constexpr int draws = 15;
    std::vector<std::unique_ptr<TestUser>> colleagues;
    std::array<QList<qint64>, users> drawn;
    while (colleagues.size() < users)
        colleagues.push_back(std::make_unique<TestUser>(firm));
    {
        // The inner block ends by joining the threads, so the lists are read only after the last
        // draw. Each thread writes its own list and uses its own context, and needs no lock.
        std::vector<std::jthread> threads;
        for (int index = 0; index < users; ++index) {
            threads.emplace_back([&, index] {
                Context& own = colleagues[index]->ctx;
                for (int draw = 0; draw < draws; ++draw) {
                    // One number is drawn and given back at once, and only the next is kept.
                    // Between the two a colleague may draw, so the kept numbers can have gaps and
                    // only their being distinct is checked.
                    NieuwReturn(own, "TST", NieuwNummer(own, "TST"));
                    drawn[index].append(NieuwNummer(own, "TST"));
                }
            });
        }
    }
    QSet<qint64> distinct;
    for (const QList<qint64>& numbers : drawn)
        distinct.unite({numbers.begin(), numbers.end()});
    EXPECT_EQ(distinct.size(), users * draws);
    // First draws made at the same time may not each leave a counter row of their own.
    EXPECT_EQ(ctx.db.count(db::Query(nrpx::tag::nrcod, {"TST"})), 1);
}

TEST_F(NumberingTest, ProgramsThatDrawAtOnceNeitherShareNorLoseANumber)
{
    constexpr int programs = 8;
    constexpr int draws = 25;
    const QTemporaryDir folder;
    {
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int program = 0; program < programs; ++program) {
            children.push_back(std::make_unique<ChildProcess>([&, program](ChildProcess& self) {
                TestUser colleague(firm, "BOB");
                self.ready();
                QStringList drawn;
                for (int draw = 0; draw < draws; ++draw)
                    drawn.append(QString::number(NieuwNummer(colleague.ctx, "TST")));
                // A child process shares no memory with the test, so it leaves its numbers in a
                // file named after its index.
                QFile file(folder.filePath(QString::number(program)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(drawn.join(' ').toUtf8());
            }));
        }
        for (const auto& child : children)
            ASSERT_TRUE(child->wait());
    }
    QList<qint64> all;
    for (int program = 0; program < programs; ++program) {
        QFile file(folder.filePath(QString::number(program)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QString& number : QString::fromUtf8(file.readAll()).split(' '))
            all.append(number.toLongLong());
    }
    std::ranges::sort(all);
    QList<qint64> expected;
    for (qint64 number = 1; number <= programs * draws; ++number)
        expected.append(number);
    // Nothing is given back here, so the 8 * 25 draws must be exactly 1 to 200: a double is a
    // shared number, a gap a lost one.
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counterRow(ctx, "TST")[nrpx::nr_laatste], programs * draws);
}

TEST_F(NumberingTest, NewDocSkipsUsedNumbersAndWipesLeftovers)
{
    // For F, number 1 is taken in one header table and 2 in the other. Number 3 has only detail
    // rows without a header, leftovers that NewDoc wipes when it gives out 3, while those of K
    // stay.
    ctx.db.insert(rowWithKey(f_hfpx::tag::code, {"F", "00000001"}));
    ctx.db.insert(rowWithKey(f_fhhpx::tag::code, {"F", "00000002"}));
    ctx.db.insert(rowWithKey(f_fhhpx::tag::code, {"K", "00000001"}));
    for (const char* kind : {"F", "K"}) {
        ctx.db.insert(rowWithKey(f_rfpx::tag::code, {kind, "00000003", "000020"}));
        ctx.db.insert(rowWithKey(f_dfpx::tag::code, {kind, "00000003", "000020", "000020"}));
    }
    EXPECT_EQ(NewDoc(ctx, "fak"), "00000003");
    EXPECT_FALSE(ctx.db.exists(f_rfpx::tag::code, {"F"}) || ctx.db.exists(f_dfpx::tag::code, {"F"}));
    EXPECT_TRUE(ctx.db.exists(f_rfpx::tag::code, {"K"}) && ctx.db.exists(f_dfpx::tag::code, {"K"}));
    // Credit notes count under K, where only number 1 has a header.
    EXPECT_EQ(newCreditNoteNumber(ctx), "00000002");

    CleanDoc(ctx, "K", "00000003", "X");
    EXPECT_FALSE(ctx.db.exists(f_rfpx::tag::code, {"K"}));
    EXPECT_TRUE(ctx.db.exists(f_dfpx::tag::code, {"K"})) << "the line is of another department";

    // Giving back 0 does not make 0 a document number: the draw passes it and the used 1, and
    // yields 2.
    DeleteKey(ctx, "LVB", 0);
    ctx.db.insert(rowWithKey(f_hlpx::tag::code, {"00000001"}));
    EXPECT_EQ(NewDoc(ctx, "LVB"), "00000002");
    // An unknown kind gets an empty number and leaves no counter row behind.
    EXPECT_EQ(NewDoc(ctx, "XYZ"), "");
    EXPECT_FALSE(ctx.db.exists(nrpx::tag::nrcod, {"XYZ"}));
}

TEST_F(NumberingTest, LineCodesRiseByTwentyUnderEachKey)
{
    const db::Tag& log = klant_log::tag::code;
    EXPECT_EQ(newDetail(ctx, log, "000001"), "000020");
    ctx.db.insert(rowWithKey(log, {"000001", "000040"}));
    ctx.db.insert(rowWithKey(log, {"000002", "000100"}));
    // The highest code under this key is 40, so the next is 60; the 100 belongs to another key.
    EXPECT_EQ(newDetail(ctx, log, "000001"), "000060");
    EXPECT_EQ(newDetail(ctx, log, ""), "000020");
}

} // namespace orbelin::test
