/*
 * Follows the keyboard focus through a form: which hooks run when a box is left, what a refused
 * value holds back, and which control comes next. The hooks append their names to steps, and a
 * test compares that list after typing or clicking. On leaving a box, its value is first written
 * to the bound variable, then validated, and only then do the change and leave hooks and the next
 * control's enter hook follow. The last tests apply the same care to pages that are not shown and
 * to timers, which must not act in the middle of an operation.
 */
#include "ui/test_form.h"

#include "core/prompt.h"
#include "ui/form_timer.h"

#include <QTest>

namespace orbelin::test {
namespace {

// Holds the variables that the boxes are bound to, which have to outlive the form that refers to
// them.
class Focus : public UiTest {
protected:
    /// The first box refuses the text "fout".
    void showGuardedForm()
    {
        show([this](KivForm& f) {
            // The check reads the bound variable and not the box, so it depends on the typed text
            // having been stored before validation.
            const auto check = [this] {
                steps.append("validate");
                return first != "fout";
            };
            return Column{
                Fields{{"Een", f.text(first).onValidate(check).onChange(note("change")).onLeave(note("leave"))},
                       {"Twee", f.text(second).onEnter(note("enter"))},
                       {"", f.check("Vink", ticked)}},
                f.pages({f.page("Voor", f.label("-")), f.page("Achter", Fields{{"Drie", f.text(third)}})}),
                f.okCancel([this] { steps.append("ok"); })};
        });
    }

    QString first;
    QString second;
    QString third;
    bool ticked = false;
};

// Validation runs at each departure, changed or not, while the change hook runs only when the text
// differs from what it was on entering.
TEST_F(Focus, HooksRunInOrderAndChangeOnlyAfterAChange)
{
    showGuardedForm();
    ui.type("goed<Enter>");
    EXPECT_EQ(takeSteps(), "validate change leave enter");
    // Up returns to the first box and Tab leaves it again with the text untouched, so change is
    // missing this time.
    ui.type("<Up><Tab>");
    EXPECT_EQ(takeSteps(), "validate leave enter");
    ui.type("x<Shift+Tab>");
    ui.click("twee");
    EXPECT_EQ(takeSteps(), "validate leave enter");
    // The x typed in the second box was stored when Shift+Tab left it.
    EXPECT_EQ(first + second, "goedx");
}

TEST_F(Focus, ARefusedValueHoldsTheFocusAgainstKeysAndMouseButNotAgainstCancel)
{
    showGuardedForm();
    // Six ways to leave by keyboard, followed by four clicks. Each runs the check once and gets no
    // further, which makes the ten validations counted below.
    ui.type("fout<Tab><Enter><Down><Shift+Tab><Ctrl+Tab><Alt+O>");
    for (const char* target : {"twee", "vink", "achter", "ok"})
        ui.click(target);
    EXPECT_EQ(ui.focused(), "een");
    EXPECT_EQ(ui.text("pages"), "Voor");
    EXPECT_FALSE(ticked);
    EXPECT_EQ(steps, QStringList(10, "validate"));
    // Writing the pending text out by program goes through the same check and reports the refusal.
    EXPECT_FALSE(ui.form().writebuffer());

    ui.type("f");
    EXPECT_EQ(ui.text("een"), "f") << "the keyboard is still in the box, with the refused text selected";
    // With the f typed before it the box holds "fout" again, so Cancel is tried while the value
    // would still be refused.
    ui.type("out");
    ui.click("cancel");
    EXPECT_EQ(ui.activeName(), "");
}

// Losing the focus to a message box or another window is not the same as leaving the box, so
// nothing is validated or stored and the half-typed text stays.
TEST_F(Focus, AnotherWindowOrABoxFiresNoHookAndKeepsWhatWasTyped)
{
    declare("ander", [this](KivForm& f) -> Item { return f.text(third); });
    showGuardedForm();
    ui.type("ha");
    ui.run([&] { ui.context().prompt.tell("Even storen"); });
    EXPECT_EQ(ui.answer(), "Even storen");
    ui.type("l");
    ui.open("ander");
    ui.type("daar");
    // The refresh could overwrite the box with the variable, which is still empty; a text being
    // typed must survive it.
    ui.run([&] { ui.forms().show("proef")->refreshform(); });
    EXPECT_EQ(takeSteps(), "");
    EXPECT_EQ(ui.text("een"), "hal");
    // End puts the cursor behind "hal", so the f completes the word instead of replacing a
    // selection. Enter is the first real departure, and only now is the text stored.
    ui.type("<End>f<Enter>");
    EXPECT_EQ(first, "half");
}

// Whether a box can be entered may depend on the value just typed, so the search for the next stop
// has to wait until the change hook has run and the form is up to date.
TEST_F(Focus, TheNextStopIsChosenAfterTheHooksWhichMayNameAnother)
{
    show([this](KivForm& f) {
        TextBox& last = f.text(third);
        // The box is captured by reference, which is sound because the form owns it and lives
        // longer than this function.
        const auto jump = [this, &last] {
            if (first == "spring")
                last.setFocus();
        };
        return Column{
            Fields{{"Een", f.text(first).onChange(jump)},
                   {"Nooit", f.text({}).when([] { return false; })},
                   {"Muis", f.text({}).tabStop(false)},
                   {"Twee", f.text(second).editOnlyIf([this] { return first == "open"; })}},
            f.pages({f.page("Voor", Fields{{"Vier", f.text({})}}), f.page("Achter", Fields{{"Drie", last}})})};
    });
    // After "dicht" the boxes Nooit, Muis and Twee are passed over, for being disabled, outside
    // the tab order and not editable in turn, so Vier is reached. "open" makes Twee editable in
    // time to be the next stop. With "spring" the hook sets the focus itself, and that choice wins
    // even though Drie is on the other page, which comes to the front.
    for (const auto& [typed, reached] : {std::pair{"dicht", "vier"}, {"open", "twee"}, {"spring", "drie"}}) {
        ui.fill("een", typed);
        EXPECT_EQ(ui.focused(), reached);
    }
    EXPECT_EQ(ui.text("pages"), "Achter");
}

// Naam and Nota share the letter N, so each press of Alt+N goes on to the next of them and then
// back to the first.
TEST_F(Focus, AnAccessKeyGoesToTheControlOfItsCaptionAndSharedLettersTakeTurns)
{
    QString fourth;
    show([&](KivForm& f) {
        return Column{Fields{{"&Naam", f.text(first)}, {"&Project", f.text(second).tabStop(false)}},
                      Cells{{"N&ummer", f.text(third).named("nummer")},
                            {"&Nota", f.display(first), f.text(fourth).named("nota")}},
                      f.pages({f.page("Voor", f.label("-")), f.page("Achter", Fields{{"&Drie", f.text({})}})}),
                      f.okCancel([this] { steps.append("ok"); })};
    });
    EXPECT_EQ(ui.text("lbl_naam"), "Naam") << "the letter is underlined, not shown with its mark";
    EXPECT_EQ(dynamic_cast<const Label&>(ui.control("lbl_project")).accessKey(), 'P');

    const auto reached = [this](const QString& keys) {
        ui.type(keys);
        return ui.focused();
    };
    EXPECT_EQ(reached("<Alt+P>"), "project") << "out of the tab order, yet reached by its access key";
    EXPECT_EQ(reached("<Alt+N>"), "naam");
    EXPECT_EQ(reached("<Alt+N>"), "nota") << "a caption of a row of cells belongs to the box after it";
    EXPECT_EQ(reached("<Alt+N>"), "naam");
    EXPECT_EQ(reached("<Alt+U>"), "nummer");
    EXPECT_EQ(reached("<Alt+D>"), "nummer") << "a caption on a page that is not in front has no access key";
    ui.type("<Alt+O>");
    EXPECT_EQ(takeSteps(), "ok") << "a button keeps its own access key";
}

// The box on the last page gets its text from a function that counts its calls, which shows when
// the form asks for it.
TEST_F(Focus, AHiddenPageIsReadOnlyWhenItIsShown)
{
    int reads = 0;
    show([&](KivForm& f) -> Item {
        return f.pages({f.page("Voor", f.text(first)).onDeactivate([this] { steps.append("weg"); }),
                        f.page("Dicht", f.text({})).editOnlyIf([] { return false; }),
                        f.page("Achter", Fields{{"Drie", f.text([&] { return ++reads, third; })}})});
    });
    // Opening the form may have read the box already, so the count starts here.
    reads = 0;
    third = "nieuw";
    // Leaving the first box refreshes the form, which is the moment a hidden page would be read if
    // it were not skipped.
    ui.type("a<Enter>");
    EXPECT_EQ(reads, 0);
    // The page Dicht cannot be edited and is passed over, so one press leads from Voor to Achter.
    ui.press("Ctrl+Tab");
    EXPECT_EQ(takeSteps(), "weg");
    EXPECT_EQ(ui.text("drie"), "nieuw");
    EXPECT_EQ(ui.control("drie").path(), "PROEF.PAGES.ACHTER.DRIE");
    EXPECT_EQ(ui.focused(), "drie");
}

// A timer that is due holds back as long as an operation runs, including the time its message box
// stands open.
TEST_F(Focus, ATimerWaitsForTheOperationAndItsBoxes)
{
    int ticks = 0;
    KivTimer timer(ui.context(), 1, [&] { ++ticks; });
    ui.run([&] {
        timer.enable();
        // qWait handles events, so the timer has every chance to fire here, inside the operation.
        QTest::qWait(10);
        ui.context().prompt.tell("Wacht");
    });
    QTest::qWait(10);
    EXPECT_EQ(ticks, 0);
    ui.answer();
    // Once the box is answered the operation ends, and the timer must then start to tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }));
}

} // namespace
} // namespace orbelin::test
