/*
 * Checks what Esc does while the engine waits for the transfer program: the user is asked whether
 * to stop, and the answer either ends the transfer or lets it run on. A sleeping shell script
 * takes the program's place, and a timer presses the key, because send() keeps the test waiting
 * meanwhile. The batch file shows the outcome: it stays after a stop and is gone after an answer
 * was received.
 */
#include "claims/exchange.h"
#include "claims/exchange_folder.h"
#include "claims/tested_engine.h"

#include "core/appl.h"
#include "core/approved_files.h"
#include "core/sysvar.h"
#include "support/forms/form_test.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace orbelin::test {
namespace {

/// An exchange folder whose transfer program hangs.
class TransferWaitTest : public FormTest {
protected:
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        ctx.sysvar.infbemiddelaar = "123456789";
        ctx.sysvar.infpaswoord = "geh31";
        ctx.sysvar.infgoedknr = "A12";
        ctx.sysvar.infstationnr = "0042";
        QDir().mkpath(home.filePath("winformex"));
        ctx.sysvar.infbestand = home.filePath("winformex/export.txt");
        ctx.sysvar.informex_importbestand = home.filePath("winformex/import.txt");
        writeFile(home.filePath("winformex/export.txt"), "A@504@");
        writeFile(home.filePath("winformex/JCL"), "JOB\r\n");
        claims::standIn(home.filePath("winformex/WinfTRF.exe"), "sleep 30");
        approveProgram(ctx, home.filePath("winformex/WinfTRF.exe"));
    }

    /// Presses Esc in the waiting window once it shows.
    void escapeWhenWaiting()
    {
        escape.setInterval(50);
        QObject::connect(&escape, &QTimer::timeout, [this] {
            QWidget* window = QApplication::activeModalWidget();
            // With no modal window yet, or a different one, the timer simply tries again 50 ms
            // later.
            if (!window || window->windowTitle() != "Waiting for Informex ...")
                return;
            // Stopped before the key is sent, so that the window gets a single Esc even if the key
            // opens an event loop of its own.
            escape.stop();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        escape.start();
    }

    QTemporaryDir home;
    QTimer escape;
};

TEST_F(TransferWaitTest, EscInTheWaitingWindowAsksWhetherToStopTheTransfer)
{
    claims::TestedExchange engine(ui.context());
    escapeWhenWaiting();
    QElapsedTimer waited;
    waited.start();
    bool received = true;
    ui.run([&] { received = engine.send(); });
    EXPECT_EQ(ui.answer("Ja"), "Afsluiten ?");
    EXPECT_FALSE(received);
    // The script would sleep 30 seconds, so an end within 10 means it was not waited out.
    EXPECT_LT(waited.elapsed(), 10000) << "the transfer program was stopped";
    EXPECT_TRUE(QFile::exists(home.filePath("winformex/export.txt"))) << "the batch stays for the next try";
}

TEST_F(TransferWaitTest, NoGoesOnWaitingUntilTheTransferEnds)
{
    // The two seconds leave time for Esc. import.txt has no path, so the script must run in the
    // exchange folder for its answer to land where informex_importbestand points.
    claims::standIn(home.filePath("winformex/WinfTRF.exe"), "sleep 2\nprintf ANSWER > import.txt");
    approveProgram(ctx, home.filePath("winformex/WinfTRF.exe"));
    claims::TestedExchange engine(ui.context());
    escapeWhenWaiting();
    bool received = false;
    ui.run([&] { received = engine.send(); });
    EXPECT_EQ(ui.answer("Nee"), "Afsluiten ?");
    EXPECT_TRUE(received);
    EXPECT_FALSE(QFile::exists(home.filePath("winformex/export.txt")));
}

} // namespace
} // namespace orbelin::test
