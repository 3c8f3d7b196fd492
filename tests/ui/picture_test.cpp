/*
 * Puts a shape and a drag picture between two text fields and checks that neither takes the focus,
 * that the shape lets clicks through and that the drag carries its text.
 */
#include "ui/test_form.h"

#include "ui/picture.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

namespace orbelin::test {
namespace {

class Pictures : public UiTest {};

TEST_F(Pictures, AShapeTakesNoClickAndADragPictureCarriesItsText)
{
    QString first;
    QString second;
    show([&](KivForm& f) {
        return Column{f.text(first).named("eerste"), f.make<KivShape>(Qt::yellow).named("vlak"),
                      f.make<KivDrag>("KLANT 000120").named("sleep"), f.text(second).named("tweede")};
    });
    ui.type("<Tab>");
    ASSERT_EQ(ui.focused(), "tweede");
    ui.click("vlak");
    EXPECT_EQ(ui.focused(), "tweede") << "a click on a shape goes to nothing";
    EXPECT_TRUE(ui.control("vlak").widget()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The drag is under way while the button is down; Escape ends it.
    QWidget& picture = *ui.control("sleep").widget();
    QString carried;
    // Has to be set before the click, which does not return until the drag ends: the timer fires
    // during the drag, reads its text and sends Escape. If no drag is found, carried stays empty
    // and the check below fails.
    QTimer::singleShot(0, &picture, [&] {
        if (const auto* drag = picture.findChild<QDrag*>())
            carried = drag->mimeData()->text();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &picture, Qt::Key_Escape);
    });
    ui.click("sleep");
    EXPECT_EQ(carried, "KLANT 000120");
    EXPECT_EQ(ui.focused(), "tweede") << "the picture does not take the focus";
}

} // namespace
} // namespace orbelin::test
