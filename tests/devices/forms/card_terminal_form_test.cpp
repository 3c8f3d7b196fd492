/*
 * Drives the card terminal form against a pseudo terminal that plays back prepared answers. The
 * fixture fixes the program clock and moves it forward by poll and answer times, while the event
 * loop carries the bytes between form and terminal. A test fills the script, steps the clock and
 * waits for the form's state to follow; once the script is empty, the terminal is silent and the
 * time-outs begin.
 */
#include "../pseudo_terminal.h"
#include "core/appl.h"
#include "devices/form_names.h"
#include "devices/forms/card_terminal_form.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QMdiSubWindow>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

// Processes events in short slices until the condition holds or three real seconds have passed.
// The last call gives a condition met in the final slice its chance.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3000) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

QByteArray frame(const QByteArray& body)
{
    // The length counts the whole frame: three characters for the head, three for the length
    // itself, the body and the carriage return. The body 0J thus becomes *010090J and a carriage
    // return, nine characters.
    return "*01" + QByteArray::number(body.size() + 7).rightJustified(3, '0') + body + "\r";
}

class CardTerminalFormTest : public FormTest {
protected:
    CardTerminalFormTest()
    {
        ctx.clock.fix(QDateTime(QDate(2026, 6, 17), QTime(9, 5)));
        ui.forms().add(formNames::kivcom, [this](Context& context) {
            return std::make_unique<KivComDriverForm>(context, serialDeviceLink(terminal.device()));
        });
    }
    bool after(int milliseconds, const std::function<bool()>& done)
    {
        // The steps add up, because each starts from the time the clock was last fixed at. No test
        // has to sit out a real poll interval.
        ctx.clock.fix(ctx.clock.exactNow().addMSecs(milliseconds));
        return waitFor(done);
    }

    // Declared before the terminal, whose callback reads it, so that it is destroyed after the
    // terminal.
    QByteArrayList script;
    PseudoTerminal terminal{[this](const QByteArray&) {
        // One answer goes out per batch of bytes received, whatever the bytes say, so the order of
        // the script must follow the form's requests.
        if (!script.isEmpty())
            terminal.send(script.takeFirst());
    }};
};

TEST_F(CardTerminalFormTest, ShowsTheLinkAndListsEachConfirmedCardUntilTheTerminalFallsSilent)
{
    ui.open(formNames::kivcom);
    auto& form = ui.form<KivComDriverForm>();
    EXPECT_EQ(ui.control("Status").shownText(), "Niet geïnitialiseerd");
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(form.parentWidget()));
    EXPECT_TRUE(form.parentWidget()->isMinimized()) << "it opens minimised";

    // The first answer brings the link on line and the second lists no card, which leaves two for
    // the third poll.
    script = {frame("0J"), frame("A-"), frame("A6543217890123"), frame("AA")};
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return form.comstatus == 1; }));
    EXPECT_EQ(ui.control("Status").shownText(), "On-Line ...");
    // The script shrinks as soon as the request reaches the terminal, before the form has read the
    // answer. Waiting for polling() as well keeps the next clock step from coming too early.
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return script.size() == 2 && form.polling(); }));
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return form.cards()->count() == 1; }));
    // Three poll steps have moved the clock from 09:05:00 to 09:05:06. Only the first six digits
    // after the A are shown as the card.
    EXPECT_EQ(form.cards()->item(0)->text(), "17/06/2026 09:05:06  654321");
    EXPECT_EQ(ui.control("Kaart").shownText(), "654321");
    EXPECT_THAT(form.colourPatch()->styleSheet().toStdString(), testing::HasSubstr("green"));

    // The terminal falls silent: five time-outs are retried, the sixth takes the link off line.
    ASSERT_TRUE(after(KivCom::answerMilliseconds, [&] { return !form.awaitingAnswer(); }));
    // One time-out came before the loop and each round adds another, so the sixth falls at the end
    // of the last round. The text is therefore checked at the start of a round, before the
    // off-line message replaces it.
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(ui.control("Error").shownText(), "Timed out ...");
        ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return form.awaitingAnswer(); }));
        ASSERT_TRUE(after(KivCom::answerMilliseconds, [&] { return !form.awaitingAnswer(); }));
    }
    ui.screenshot("card-terminal-off-line");
    EXPECT_EQ(ui.control("Status").shownText(), "Off-Line");
    EXPECT_EQ(ui.control("Error").shownText(), "Off-Line, Communicatie verbroken ..");
    EXPECT_THAT(form.colourPatch()->styleSheet().toStdString(), testing::HasSubstr("red"));
    // The window that stood minimised comes back, in the middle of the main window.
    const auto* frame = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_LE((frame->geometry().center() - frame->parentWidget()->rect().center()).manhattanLength(), 2);

    ui.click("cmdSaveLog");
    EXPECT_TRUE(form.logstring.isEmpty());
    EXPECT_TRUE(QFile::exists(form.logPath())) << "the driver logs every frame";
    ui.click("cmdHerstart");
    // A restart gives back the full five retries that the loop above used up.
    EXPECT_EQ(form.retrys, 5);
    EXPECT_TRUE(form.polling());
}

TEST_F(CardTerminalFormTest, WithoutAPortItSaysSoAndNeverPolls)
{
    // This takes the place of the fixture's factory and passes no link, so the form has to rely on
    // the port setting, which is zero here.
    ui.forms().add(formNames::kivcom, [](Context& context) { return std::make_unique<KivComDriverForm>(context); });
    ctx.ms.ms_commbatch = 0;
    ui.open(formNames::kivcom);
    EXPECT_EQ(ui.control("Error").shownText(), "Geen poort voor de kaartterminal ingesteld");
    EXPECT_FALSE(ui.form<KivComDriverForm>().polling());
}

} // namespace
} // namespace orbelin::test
