#include "ui/window_prompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

/// Steps the work for at most `milliseconds`; whether it was stopped.
bool stoppedWithin(Progress& progress, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        if (!progress.step())
            return true;
    return false;
}

void type(QWidget& into, Qt::Key key, const QString& text = {})
{
    QCoreApplication::postEvent(&into, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

TEST(ProgressWindow, AnEscapeTypedInAnyWindowStopsTheWorkAlsoBeforeTheWindowAppears)
{
    WindowPrompt prompt;
    QLineEdit other;
    other.show();
    Progress progress(prompt, "Even geduld");
    type(other, Qt::Key_Escape); // the work has only just begun: no window yet
    EXPECT_TRUE(stoppedWithin(progress, 1500));
    EXPECT_TRUE(progress.stopped());
}

TEST(ProgressWindow, WhatIsTypedWhileTheWindowIsUpReachesNoOtherWindow)
{
    WindowPrompt prompt;
    QLineEdit other;
    other.show();
    {
        Progress progress(prompt, "Even geduld");
        type(other, Qt::Key_A, "a");
        EXPECT_FALSE(stoppedWithin(progress, 700));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(other.text(), "") << "no form takes keys while the work runs";

    // Work too short for the window to appear leaves what was typed meanwhile to the form.
    {
        Progress progress(prompt, "Even geduld");
        type(other, Qt::Key_B, "b");
        progress.step();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(other.text(), "b");
}

} // namespace
} // namespace orbelin::test
