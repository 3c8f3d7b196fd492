/*
 * Checks the touch screen form that lets the user choose a product from pages of large buttons.
 * The fixture registers a factory that sets the sizes, adds nine buttons and only then lays out
 * the screen. The tests page through the buttons, press one, and read the chosen code from the
 * shared application state. They also cover leaving without a choice, a form without buttons, and
 * captions that are too long for one line.
 */
#include "core/appl.h"
#include "devices/form_names.h"
#include "devices/forms/tablet_chooser.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class TabletChooser : public FormTest {
protected:
    TabletChooser()
    {
        // A real picture file is needed, since the form is given a path and the icon is checked
        // later.
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(folder.filePath("kabel.png"));
        // 100 x 100 buttons in a form of 420 x 330: four columns, and three rows of which one holds the command keys.
        ui.forms().add(formNames::kivtouchscreenipad, [this](Context& context) {
            auto form = std::make_unique<KivTouchScreenIpad>(context);
            form->buttonwidth = form->buttonheight = 100;
            form->formsize = QSize(420, 330);
            // A fixed screen area keeps the layout the same whatever display the tests run on.
            form->screenArea = QRect(0, 0, 1366, 768);
            form->addbutton("rode  KABEL", "K1", folder.filePath("kabel.png"));
            // The last argument hides the caption, so only the picture is seen.
            form->addbutton("Buis", "B1", folder.filePath("kabel.png"), true);
            form->addbutton("kabel met een naam die te lang is voor een regel", "K3");
            // These six bring the total to nine, one more than the eight that fit on a page, so
            // that a second page is needed.
            for (int number = 4; number <= 9; ++number)
                form->addbutton("product " + QString::number(number), "P" + QString::number(number));
            // The layout is made from the buttons added so far, so this call has to come last.
            form->makescreen("Kies een product");
            return form;
        });
    }
    KivTouchScreenIpad& form() { return ui.form<KivTouchScreenIpad>(); }
    // Gives each button of the current page as its code and position, such as K1@2,2, so one
    // comparison covers content, order and place.
    QStringList shown()
    {
        QStringList codes;
        for (const QToolButton* button : form().pageButtons())
            codes << button->property("Tag").toString() + "@" + QString::number(button->x()) + "," +
                         QString::number(button->y());
        return codes;
    }

    QTemporaryDir folder;
};

TEST_F(TabletChooser, LaysOutPagesInsideItsOwnSizeWithPicturesAndCapitalisedCaptions)
{
    ui.open(formNames::kivtouchscreenipad);
    EXPECT_EQ(form().buttonColumns, 4);
    EXPECT_EQ(form().buttonRows, 2);
    EXPECT_EQ(form().buttonPages, 2);
    EXPECT_EQ(form().canvas()->size(), QSize(420, 330));
    // Positions go up by 102, the button's 100 and a gap of 2, starting at 2: the fourth column is
    // at 2 + 3 * 102 = 308.
    EXPECT_THAT(shown(), testing::ElementsAre("K1@2,2", "B1@104,2", "K3@206,2", "P4@308,2", "P5@2,104", "P6@104,104",
                                              "P7@206,104", "P8@308,104"));
    // Each word gets a capital and the rest becomes lower case. The double space is kept and a
    // space is put in front.
    EXPECT_EQ(form().tButtons[0][0], " Rode  Kabel");
    EXPECT_EQ(form().pageButtons()[0]->text().replace('\n', ' '), " Rode  Kabel");
    EXPECT_FALSE(form().pageButtons()[0]->icon().isNull());
    EXPECT_EQ(form().pageButtons()[1]->text(), "") << "its caption is hidden";
    // A long caption is broken between its words onto as many lines as it needs.
    EXPECT_EQ(form().pageButtons()[2]->text().replace('\n', ' '), " Kabel Met Een Naam Die Te Lang Is Voor Een Regel");
    // Three breaks mean at least four lines.
    EXPECT_GE(form().pageButtons()[2]->text().count('\n'), 3);
    EXPECT_FALSE(form().buttonvorige->isEnabled());
    EXPECT_TRUE(form().buttonvolgende->isEnabled());
    EXPECT_EQ(form().buttonexit->text(), "Vorig scherm");
    // The band runs along the form's bottom edge, and its keys show their whole text.
    EXPECT_EQ(form().canvas()->mapTo(&form(), QPoint(0, form().canvas()->height())).y(), form().rect().height());
    for (const QLabel* key : {form().buttonexit, form().buttonvorige, form().buttonvolgende})
        EXPECT_GE(key->width(), key->fontMetrics().horizontalAdvance(key->text())) << key->text().toStdString();
    ui.screenshot("kivtouchscreenipad");

    ui.click(*form().buttonvolgende);
    // The ninth button starts again at the first position of the new page.
    EXPECT_EQ(shown(), QStringList{"P9@2,2"});
    EXPECT_FALSE(form().buttonvolgende->isEnabled());
    ui.click(*form().buttonvorige);
    EXPECT_EQ(shown().value(0), "K1@2,2");
    // Index 3 is the fourth button of the first page, so the choice must be P4.
    ui.click(*form().pageButtons()[3]);
    EXPECT_EQ(ui.context().appl.touchscreen_result, "P4");
}

TEST_F(TabletChooser, F9LeavesTheResultAloneAndVorigSchermEmptiesIt)
{
    // An earlier value is put in first, so that leaving it alone can be told apart from emptying
    // it.
    ui.context().appl.touchscreen_result = "vorige";
    ui.open(formNames::kivtouchscreenipad);
    // Closing may delete the form. The guarded pointer turns null in that case, so the check after
    // F9 never touches a deleted object.
    QPointer<KivForm> chooser = &ui.form();
    ui.press("F9");
    EXPECT_TRUE(chooser.isNull() || chooser->isClosed());
    EXPECT_EQ(ui.context().appl.touchscreen_result, "vorige");

    ui.open(formNames::kivtouchscreenipad);
    ui.click(*form().buttonexit);
    EXPECT_EQ(ui.context().appl.touchscreen_result, "");

    // Opened bare, it still shows the key that leaves it.
    ui.forms().add<KivTouchScreenIpad>("bare");
    ui.context().appl.touchscreen_result = "vorige";
    ui.open("bare");
    // No screen was laid out by a factory here, so the form must make its exit key by itself.
    ASSERT_NE(ui.form<KivTouchScreenIpad>().buttonexit, nullptr);
    ui.click(*ui.form<KivTouchScreenIpad>().buttonexit);
    EXPECT_EQ(ui.context().appl.touchscreen_result, "");

    KivTouchScreenIpad empty(ui.context());
    empty.buttonwidth = empty.buttonheight = 100;
    empty.screenArea = QRect(0, 0, 1366, 768);
    // Without buttons there is nothing to lay out and the call reports false. The same form can be
    // used again once a button has been added.
    EXPECT_FALSE(empty.makescreen());

    // A word longer than its button is broken where the line is full, not cut off by the button's edge.
    empty.addbutton("verdeelkastinstallatiemateriaal", "V1");
    ASSERT_TRUE(empty.makescreen());
    const QToolButton& button = *empty.pageButtons().value(0);
    // The breaks fall inside the word and replace no space, so they are removed here and not
    // turned into spaces as in the test above.
    EXPECT_EQ(button.text().remove('\n'), " Verdeelkastinstallatiemateriaal");
    EXPECT_GE(button.text().count('\n'), 1);
    for (const QString& line : button.text().split('\n'))
        EXPECT_LE(button.fontMetrics().horizontalAdvance(line), button.width()) << line.toStdString();
}

} // namespace
} // namespace orbelin::test
