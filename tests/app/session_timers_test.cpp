/*
 * Drives the two countdowns of SessionTimers by calling its checks by hand, so no test waits for
 * real time. user_message_check takes orders from the session's message file and a waiting
 * parameter from ctx.appl; check_shutdown compares the fixed clock with the closing time. Both end
 * in a question, and the callbacks of the fixture record what came of it in ended and handedOver.
 */
#include "app/session_timers.h"
#include "core/appl.h"
#include "core/session_files.h"
#include "core/sysvar.h"
#include "support/forms/form_test.h"

#include <QDir>

namespace orbelin::test {
namespace {

class SessionTimersTest : public FormTest {
protected:
    SessionTimersTest()
    {
        ctx.appl.userid = session.name();
        ctx.appl.startup_time = "17:30";
    }

    // Declared before timers, whose initialiser asks it for the message file.
    sessions::UserIdFile session{firm.dossier().folder(), "USER ID"};
    int ended = 0;
    QStringList handedOver;
    SessionTimers timers{ui.context(),
                         {.messageFile = session.messageFile(),
                          .endSession = [this] { ++ended; },
                          .user_message_event = [this](const QString& parameter) { handedOver << parameter; }}};
};

// The first tick finds nothing, the second hands "WEEG 12" over and empties the parameter, and the
// third must find it empty.
TEST_F(SessionTimersTest, TheNextTickHandsAWaitingParameterOverOnce)
{
    ui.run([this] { timers.user_message_check(); });
    ctx.appl.user_message_event_parameter = "WEEG 12";
    ui.run([this] { timers.user_message_check(); });
    ui.run([this] { timers.user_message_check(); });
    EXPECT_EQ(handedOver, QStringList{"WEEG 12"});
    EXPECT_TRUE(ctx.appl.user_message_event_parameter.isEmpty());
}

TEST_F(SessionTimersTest, ACloseDownCountsThirtySecondsThenAsks)
{
    sessions::send(session.path(), {sessions::Order::Kind::Close, {}});
    ui.run([this] { timers.user_message_check(); });
    EXPECT_EQ(ui.notice(), "Programma zal binnen 30 seconden worden afgesloten");
    EXPECT_FALSE(QFile::exists(session.messageFile()));
    // Each tick of this check takes off 2 seconds: 30, then 28, and after the 12 ticks below 28 -
    // 24 = 4. Two more reach 0 and bring the question.
    ui.run([this] { timers.user_message_check(); });
    EXPECT_EQ(ui.notice(), "Programma zal binnen 28 seconden worden afgesloten");
    for (int tick = 0; tick < 12; ++tick)
        ui.run([this] { timers.user_message_check(); });
    EXPECT_EQ(ui.notice(), "Programma zal binnen 4 seconden worden afgesloten");
    ui.run([this] { timers.user_message_check(); });
    ui.run([this] { timers.user_message_check(); });
    EXPECT_EQ(ui.answer("Annuleren"), "programma wordt afgesloten");
    EXPECT_EQ(ended, 0) << "Cancel goes on";

    // After a cancelled close-down the same timers must still take new orders.
    sessions::send(session.path(), {sessions::Order::Kind::Message, "Kom even langs"});
    ui.run([this] { timers.user_message_check(); });
    EXPECT_EQ(ui.answer(), "Kom even langs");
}

TEST_F(SessionTimersTest, TheClosingTimeCountsDownOnceItHasCome)
{
    ctx.sysvar.shutdown_time = "18:00";
    ctx.clock.fix(QDateTime(ctx.clock.today(), QTime(17, 59)));
    timers.check_shutdown();
    EXPECT_EQ(timers.shutdownCounter(), 0);
    // Here a call takes off 1 second. The first call at 18:00 only sets 30, the next shows 29, 28
    // more leave 1, and the last reaches 0 and asks.
    ctx.clock.fix(QDateTime(ctx.clock.today(), QTime(18, 0)));
    timers.check_shutdown();
    EXPECT_EQ(timers.shutdownCounter(), 30) << "the count begins without a word";
    ui.run([this] { timers.check_shutdown(); });
    EXPECT_EQ(ui.notice(), "Programma zal binnen 29 seconden worden afgesloten");
    for (int tick = 0; tick < 28; ++tick)
        timers.check_shutdown();
    ui.run([this] { timers.check_shutdown(); });
    EXPECT_EQ(ui.answer("OK"), "programma wordt afgesloten");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(timers.shutdownStopped());
}

TEST_F(SessionTimersTest, NoClosingTimeForASessionStartedAfterIt)
{
    for (const auto& [closing, started] : {std::pair{"18:00", "18:15"}, {"00:00", "08:00"}, {"", "08:00"}}) {
        // A fresh object for each case, so that no count carries over from the one before.
        SessionTimers other(ui.context(), {.messageFile = {}, .endSession = [this] { ++ended; }});
        ctx.sysvar.shutdown_time = closing;
        ctx.appl.startup_time = started;
        // 23:00 lies past both 18:00 and 00:00, so the clock alone would start the count; the
        // later start of the session holds it back. An empty closing time starts none either.
        ctx.clock.fix(QDateTime(ctx.clock.today(), QTime(23, 0)));
        other.check_shutdown();
        EXPECT_EQ(other.shutdownCounter(), 0) << closing << " " << started;
    }
}

} // namespace
} // namespace orbelin::test
