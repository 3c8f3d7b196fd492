/*
 * Builds weighing cycles from step rows in the database and follows their threads from step to
 * step. Constructing a cycle loads the steps and starts the first thread, so step() has to insert
 * its rows beforehand. `threads` holds the step number, counted from 1, at which each thread
 * stands. What the steps write is read back from the form, which has one history page for each
 * step that was reached, not for each thread.
 */
#include "devices/forms/cycle_threads_form.h"
#include "platform/db/database.h"
#include "schema/cyclus.h"
#include "support/firm/firm.h"

#include <QListWidget>
#include <QTabWidget>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

/// A cycle whose steps record what they were dispatched on.
class RecordingCycle : public KivWeighCyclus {
public:
    using KivWeighCyclus::KivWeighCyclus;
    // Holds only dispatches made after construction: while the base constructor runs, a virtual
    // call does not reach this override.
    QList<std::pair<int, StepCode>> ran;

protected:
    void runStep(int thread, StepCode code, const CycleStep&) override { ran.append({thread, code}); }
};

class WeighCycleTest : public EmptyFirmTest {
protected:
    void step(const QString& code, const QString& function, const QString& text, const QString& first = {})
    {
        using namespace orbelin::cyclus;
        ctx.db.insert(
            db::Row(table).set(cyc_code, code).set(cyc_func, function).set(cyc_oms, text).set(cyc_par1, first));
    }
    // A page that does not exist gives an empty list, the same as a page without lines.
    QStringList lines(int page)
    {
        QStringList texts;
        if (QListWidget* list = form.history(page))
            for (int row = 0; row < list->count(); ++row)
                texts << list->item(row)->text();
        return texts;
    }

    // Outlives the cycles, which are local to the tests and write to this form.
    CycleThreadsForm form;
};

TEST_F(WeighCycleTest, StepsLoadInCodeOrderAndTheFirstThreadStartsAtStepOne)
{
    // Inserted out of order on purpose: the codes 010, 020, 030 decide the sequence, not the order
    // of insertion.
    step("030", "PTK", "Ticket afdrukken");
    step("010", " PBT", "  Drukknop  ", "1");
    step("020", "XYZ", "Onbekend");
    RecordingCycle cycle(ctx, form);
    ASSERT_EQ(cycle.cyclus.size(), 3u);
    // The loaded code keeps its leading blank; the history line and the dispatch below work
    // without it.
    EXPECT_EQ(cycle.cyclus[0].code, " PBT");
    EXPECT_EQ(cycle.cyclus[0].parameters[0], "1");
    EXPECT_EQ(cycle.cyclus[1].text, "Onbekend");
    EXPECT_EQ(cycle.cyclus[2].code, "PTK");
    EXPECT_EQ(cycle.threads[1], 1);
    EXPECT_EQ(cycle.ActiveThreads, 1);
    EXPECT_THAT(lines(1), testing::ElementsAre("Drukknop [PBT] ..."));
    ASSERT_NE(form.findChild<QTabWidget*>("threadsData"), nullptr);
    EXPECT_EQ(form.history(1)->objectName(), "History");

    // Step 2 has a code that nobody knows: it is written down and does nothing; steps 1 and 3 are dispatched.
    EXPECT_EQ(cycle.execthread(1), KivWeighCyclus::StepCode::PBT);
    cycle.nextthread(1);
    EXPECT_EQ(cycle.execthread(1), KivWeighCyclus::StepCode::None);
    // nextthread() dispatches the step it arrives at by itself: PTK is recorded below without
    // another execthread().
    cycle.nextthread(1);
    EXPECT_THAT(lines(2), testing::ElementsAre("Onbekend [XYZ] ..."));
    EXPECT_THAT(lines(3), testing::ElementsAre("Ticket afdrukken [PTK] ..."));
    EXPECT_THAT(cycle.ran, testing::ElementsAre(std::pair(1, KivWeighCyclus::StepCode::PBT),
                                                std::pair(1, KivWeighCyclus::StepCode::PTK)));
    // Beyond the last step nothing is written or run.
    cycle.nextthread(1);
    // One past the three steps marks a thread that has finished.
    EXPECT_EQ(cycle.threads[1], 4);
    EXPECT_EQ(cycle.execthread(1), KivWeighCyclus::StepCode::None);
    EXPECT_EQ(form.findChild<QTabWidget*>("threadsData")->count(), 3);
}

TEST_F(WeighCycleTest, TenThreadsAtMost)
{
    step("1", "SMS", "Bericht");
    KivWeighCyclus cycle(ctx, form);
    // The constructor has already started thread 1, so nine of these twelve calls start a thread
    // and the last three change nothing.
    for (int n = 0; n < 12; ++n)
        cycle.startthread();
    EXPECT_EQ(cycle.ActiveThreads, 10);
    for (int thread = 1; thread <= 10; ++thread)
        EXPECT_EQ(cycle.threads[thread], 1);
    // All ten threads stand at step 1, so their lines share its page.
    EXPECT_EQ(lines(1).size(), 10);
}

TEST_F(WeighCycleTest, AnEmptyTableStartsTheFirstThreadWithoutHistory)
{
    KivWeighCyclus cycle(ctx, form);
    EXPECT_TRUE(cycle.cyclus.empty());
    EXPECT_EQ(cycle.threads[1], 1);
    EXPECT_EQ(cycle.ActiveThreads, 1);
    EXPECT_EQ(form.findChild<QTabWidget*>("threadsData")->count(), 0);
}

} // namespace
} // namespace orbelin::test
