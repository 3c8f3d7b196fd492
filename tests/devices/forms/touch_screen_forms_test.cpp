/*
 * Drives the touch-screen chooser and the on-screen keyboard through `ui`, which opens a form by
 * its registered name, clicks its keys and presses function keys. Each fixture registers its form
 * in the constructor, so a test can open it by name at once. The chooser leaves its answer in the
 * shared `appl.touchscreen_result`, while the keyboard returns a modal result that is read from
 * `ui.result()`. The expected positions follow from the button sizes plus a fixed gap of 15
 * pixels.
 */
#include "core/appl.h"
#include "devices/form_names.h"
#include "devices/forms/touch_screen_forms.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class TouchScreenTest : public FormTest {
protected:
    TouchScreenTest()
    {
        // 100 x 100 buttons on 600 x 1000 pixels: four columns, and four rows of which one holds the command keys.
        ui.forms().add(formNames::kivtouchscreen, [](Context& context) {
            auto form = std::make_unique<KivTouchScreen>(context);
            form->buttonwidth = form->buttonheight = 100;
            form->screenArea = QRect(0, 0, 600, 1000);
            // Number 6 gets a text of several words among the short ones; its code stays "P6", so
            // the tests can address all buttons alike.
            for (int number = 1; number <= 25; ++number)
                form->addbutton(number == 6 ? QString("Afhaling zonder weging") : "Product " + QString::number(number),
                                "P" + QString::number(number));
            // makescreen() divides what it finds into pages, so sizes, screen area and buttons
            // have to be set before it.
            form->makescreen("Kies een product");
            return form;
        });
    }
    // Writes each button of the current page as code@x,y, such as "P6@130,175", so that one
    // comparison covers choice, order and place. The code is read from the button's "Tag"
    // property, not from its text.
    QStringList codes(const KivTouchScreen& form) const
    {
        QStringList shown;
        for (const QPushButton* button : form.pageButtons())
            shown << button->property("Tag").toString() + "@" + QString::number(button->x()) + "," +
                         QString::number(button->y());
        return shown;
    }
};

TEST_F(TouchScreenTest, TwentyFiveButtonsOnAFourByFourGridMakeThreePages)
{
    ui.open(formNames::kivtouchscreen);
    auto& form = ui.form<KivTouchScreen>();
    EXPECT_EQ(form.buttonColumns, 4);
    EXPECT_EQ(form.buttonRows, 3);
    // 4 columns by 3 rows hold 12 buttons, so 25 buttons fill two pages and leave one button for
    // the third.
    EXPECT_EQ(form.buttonPages, 3);
    EXPECT_EQ(form.buttoncountpage, 12);
    ui.screenshot("touch-screen-chooser");
    const QStringList first = codes(form);
    EXPECT_EQ(first.value(0), "P1@15,60") << "below the caption band of 45";
    // The sixth button is in the second column and second row: 15 + 115 = 130 and 60 + 115 = 175,
    // where 115 is a button of 100 plus the gap of 15.
    EXPECT_EQ(first.value(5), "P6@130,175");
    EXPECT_FALSE(form.buttonvorige->isEnabled());
    EXPECT_TRUE(form.buttonvolgende->isEnabled());
    EXPECT_EQ(form.buttonexit->text(), "Vorig scherm");
    // The command keys take the fourth row: 60 + 3 x 115 = 405.
    EXPECT_EQ(form.buttonexit->pos(), QPoint(15, 405));
    EXPECT_EQ(form.buttonvorige->pos(), QPoint(245, 405));
    // Four columns need 15 + 4 x 115 = 475 in width; the caption of 45, a gap and four rows need
    // 45 + 15 + 4 x 115 = 520 in height.
    EXPECT_EQ(form.canvas()->size(), QSize(475, 520));

    ui.click(*form.buttonvolgende);
    EXPECT_EQ(form.buttoncountpage, 12);
    EXPECT_EQ(codes(form).value(0), "P13@15,60");
    ui.click(*form.buttonvolgende);
    EXPECT_EQ(form.buttoncountpage, 1);
    EXPECT_FALSE(form.buttonvolgende->isEnabled());
    ui.click(*form.buttonvorige);
    ui.click(*form.buttonvorige);
    // Going back twice from the last page must restore the first one exactly, positions included.
    EXPECT_EQ(codes(form), first);

    ui.click(*form.pageButtons()[4]);
    EXPECT_EQ(ui.context().appl.touchscreen_result, "P5");
}

TEST_F(TouchScreenTest, F9LeavesTheResultAloneAndTheLeaveKeyEmptiesIt)
{
    // A value from before the form opens shows the difference between leaving with F9, which keeps
    // it, and leaving with the exit key, which overwrites it with an empty text.
    ui.context().appl.touchscreen_result = "vorige";
    ui.open(formNames::kivtouchscreen);
    // Closing may delete the form, so a QPointer is used: it turns null instead of dangling.
    QPointer<KivForm> form = &ui.form();
    ui.press("F9");
    EXPECT_TRUE(form.isNull() || form->isClosed());
    EXPECT_EQ(ui.context().appl.touchscreen_result, "vorige");

    ui.open(formNames::kivtouchscreen);
    ui.click(*ui.form<KivTouchScreen>().buttonexit);
    EXPECT_EQ(ui.context().appl.touchscreen_result, "");

    KivTouchScreen empty(ui.context());
    empty.buttonwidth = empty.buttonheight = 100;
    empty.screenArea = QRect(0, 0, 600, 1000);
    // Without any button there is nothing to choose, and makescreen() reports that with false even
    // though the sizes are valid.
    EXPECT_FALSE(empty.makescreen());
}

TEST_F(TouchScreenTest, OpenedBareItStillHasItsCommandKeysAndButtonsAddedLaterCountInThePages)
{
    // Opened by name only, without buttons or sizes: the operator can still leave.
    ui.forms().add<KivTouchScreen>(formNames::kivtouchscreen);
    // The old value must be gone after the click, which proves that the exit key of a bare form
    // works as it does on a filled one.
    ui.context().appl.touchscreen_result = "vorige";
    ui.open(formNames::kivtouchscreen);
    auto& bare = ui.form<KivTouchScreen>();
    ASSERT_NE(bare.buttonexit, nullptr);
    EXPECT_EQ(bare.buttonexit->size(), QSize(KivTouchScreen::defaultButtonWidth, KivTouchScreen::defaultButtonHeight));
    ui.click(*bare.buttonexit);
    EXPECT_EQ(ui.context().appl.touchscreen_result, "");

    KivTouchScreen chooser(ui.context());
    chooser.buttonwidth = 120;
    chooser.buttonheight = 80;
    chooser.screenArea = QRect(0, 0, 600, 1000);
    chooser.addbutton("Afhaling zonder weging met aanhangwagen", "AF");
    ASSERT_TRUE(chooser.makescreen());
    EXPECT_EQ(chooser.buttonPages, 1);

    // Buttons added after the first layout count in the pages.
    for (int number = 0; number < 30; ++number)
        chooser.addbutton("Extra", "X");
    // The layout is made anew over all 31 buttons, the first one included, which no longer fit on
    // one page.
    chooser.makescreen();
    EXPECT_GT(chooser.buttonPages, 1);
    EXPECT_TRUE(chooser.buttonvolgende->isEnabled());
}

class KeyboardTest : public FormTest {
protected:
    KeyboardTest() { ui.forms().add<KivKeyboardForm>(formNames::kivkeyboardform); }
};

TEST_F(KeyboardTest, TheDefaultKeysMakeNineColumnsWithGapsForTheBlanks)
{
    const KeyboardGrid grid = keyboardGrid({});
    EXPECT_EQ(grid.cells.size(), 42);
    EXPECT_EQ(grid.columns, 9);
    // 42 cells in rows of nine fill four rows and leave six cells for the fifth, which begins at
    // index 36.
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.cells.mid(36), (QStringList{"9", " ", "\\Space", "\\Back", "\\Clear", "\\Ok"}));
}

TEST_F(KeyboardTest, TypesWithTheKeysAndReturnsTheTextWithoutThePrompt)
{
    ui.openModal(formNames::kivkeyboardform, {"AB", Decimal(60), Decimal(50), " Code "});
    auto& form = ui.form<KivKeyboardForm>();
    EXPECT_EQ(form.tButtons.columns, 4);
    // The keys are A, B, \Space, \Back, \Clear, \Ok. With keys of 60 x 50 and gaps of 15, \Back at
    // index 3 stands at 15 + 3 x 75 = 240, and \Clear at index 4 starts the second row, 65 lower.
    EXPECT_EQ(form.key("\\Back")->pos(), QPoint(240, 55));
    EXPECT_EQ(form.key("\\Clear")->pos(), QPoint(15, 120));
    EXPECT_EQ(form.key("\\Ok")->text(), "Ok");
    EXPECT_EQ(form.txtInput()->text(), "Code : ");
    // The text runs A, AB, A, AB, empty, A, "A ", "A B", "A ", A. \Clear empties what was typed
    // but leaves the prompt standing.
    for (const char* code : {"A", "B", "\\Back", "B", "\\Clear", "A", "\\Space", "B", "\\Back", "\\Back"})
        ui.click(*form.key(code));
    EXPECT_EQ(form.txtInput()->text(), "Code : A");
    ui.screenshot("on-screen-keyboard");
    ui.click(*form.key("\\Ok"));
    EXPECT_EQ(ui.result().text(), "A");
}

} // namespace
} // namespace orbelin::test
