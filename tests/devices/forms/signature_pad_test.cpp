/*
 * Checks how a signature is drawn, scaled and saved from the signature pad form. Strokes are made
 * with simulated mouse events on the pad, and touches on fixed spots of the same widget confirm or
 * clear them. A confirmed signature is saved a little later by a timer, so a test must let events
 * run before it looks at the file or the result. The form answers 0 after a save and -1 when it is
 * left or the save fails.
 */
#include "core/sysvar.h"
#include "devices/form_names.h"
#include "devices/forms/signature_pad.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"
#include "ui/operation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

/// The rectangle that the dark pixels of the image take.
QRect inkOf(const QImage& image)
{
    // Starts as a null rectangle, which adds nothing to a union, so an image without dark pixels
    // returns QRect(). The limit of 128 leaves out the pale edges of the ink.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink = ink.united(QRect(x, y, 1, 1));
    return ink;
}

TEST(Signature, IsZoomedToTheCentreOfTheImageWithItsInkWidth)
{
    // A small stroke in the top left corner of the window fills the image in its middle.
    const QImage image = signatureImage({QPolygonF({{10, 40}, {30, 60}, {50, 40}})});
    EXPECT_EQ(image.size(), QSize(309, 200));
    const QRect ink = inkOf(image);
    EXPECT_NEAR(ink.center().x(), 154, 2);
    EXPECT_NEAR(ink.center().y(), 100, 2);
    // The stroke spans 40 by 20, a ratio of 2, against about 1.5 for the image of 309 by 200. The
    // width therefore sets the scale.
    EXPECT_GE(ink.width(), 295) << "the stroke is twice as wide as high, so its width fills the image";
    // With the right-hand limit of 305 this keeps at least three pixels free on both sides, so the
    // thick line is not cut off.
    EXPECT_GE(ink.left(), 3);
    EXPECT_LE(ink.right(), 305);
    // The ink is 8 pixels wide: a dot is a round blob of that size.
    const QRect dot = inkOf(signatureImage({QPolygonF({{100, 100}})}));
    // A single point has no width or height to scale by, yet it must still leave a mark.
    EXPECT_NEAR(dot.width(), 8, 1);
    EXPECT_EQ(inkOf(signatureImage({})), QRect());

    // Spaces around the document number are dropped. An empty folder or an empty number gives no
    // path at all, so the caller can tell that there is nowhere to save.
    EXPECT_EQ(signatureFile("/srv/handtekeningen", " 000123 "), "/srv/handtekeningen/HandTekening_000123.jpg");
    EXPECT_EQ(signatureFile("", "000123"), "");
    EXPECT_EQ(signatureFile("/srv/handtekeningen", " "), "");
}

class SignaturePad : public FormTest {
protected:
    SignaturePad()
    {
        ui.forms().add<KivSignPadForm>(formNames::kivsignpad);
        QImage layout(320, 240, QImage::Format_RGB32);
        layout.fill(Qt::lightGray);
        layout.save(folder.filePath("layout.png"));
        // The settings point into the temporary folder, so no test touches real signatures. They
        // are set before a test opens the form.
        ctx.sysvar.signpadlogo = folder.filePath("layout.png");
        ctx.sysvar.signpadbestandslocatie = folder.filePath("signatures");
        QDir(folder.path()).mkdir("signatures");
    }
    KivSignPad& pad() { return ui.form<KivSignPadForm>().pad(); }
    // Draws one stroke, from press to release. The points zigzag between two heights: x 50 gives y
    // 120 and x 70 gives y 140, well below the touch areas near y 30.
    void sign()
    {
        QWidget* ink = pad().Olecontrol1();
        QTest::mousePress(ink, Qt::LeftButton, {}, QPoint(40, 120));
        for (int x = 50; x <= 250; x += 20)
            QTest::mouseMove(ink, QPoint(x, 120 + (x % 40) - 10));
        QTest::mouseRelease(ink, Qt::LeftButton, {}, QPoint(250, 130));
    }
    /// A touch on an area of the pad's screen.
    void touch(QPoint where) { QTest::mouseClick(pad().Olecontrol1(), Qt::LeftButton, {}, where); }
    void touchConfirm() { touch(QPoint(260, 30)); }
    /// Lets the save timer run, as the program's event loop does between the user's actions.
    void waitForSave()
    {
        ui.run([] {
            // The guard needs a name to last for the whole loop; as an unnamed temporary it would
            // be gone at once.
            const SuspendedOperations idle;
            QElapsedTimer clock;
            clock.start();
            // This is a fixed wait in real time, so the save has to finish within 400
            // milliseconds. A longer save delay in the form needs a longer wait here.
            while (clock.elapsed() < 400)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        });
    }
    QString file() const { return folder.filePath("signatures/HandTekening_000123.jpg"); }

    QTemporaryDir folder;
};

TEST_F(SignaturePad, ASignatureConfirmedOnThePadIsSavedOnceAndTheFormAnswersZero)
{
    ui.openModal(formNames::kivsignpad, {"000123"});
    sign();
    EXPECT_EQ(pad().Olecontrol1()->strokes().size(), 1);
    ui.screenshot("kivsignpad");
    EXPECT_EQ(ui.form().minimumSize(), ui.form().maximumSize()) << "the pad's window keeps the pad's size";
    touchConfirm();
    // Saving is marked at the touch itself, before the timer has run, which is what lets the form
    // turn away the touches that follow.
    EXPECT_TRUE(pad().issaving);
    touchConfirm(); // a second touch while saving starts no second save
    // Nor does a clear then wipe the signature that is being saved.
    touch(QPoint(50, 30));
    EXPECT_EQ(pad().Olecontrol1()->strokes().size(), 1);
    EXPECT_FALSE(pad().Wissen()->isEnabled());
    waitForSave();
    // No button was pressed to leave: the finished save itself delivers the answer.
    EXPECT_EQ(ui.result().value, Value(Decimal(0)));
    EXPECT_EQ(ui.notice(), "Handtekening bewaard");
    const QImage saved(file());
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(309, 200));
    EXPECT_FALSE(inkOf(saved).isEmpty());
    // Listing the folder also shows that no file was left behind under another name.
    EXPECT_EQ(QDir(folder.filePath("signatures")).entryList(QDir::Files), QStringList{"HandTekening_000123.jpg"});
}

TEST_F(SignaturePad, TheClearAreaAndWissenStartAgainAndInkStaysInTheWindow)
{
    ui.openModal(formNames::kivsignpad, {"000123"});
    sign();
    // The touch that clears must not leave a dot of its own, so the list of strokes has to be
    // quite empty.
    touch(QPoint(50, 30));
    EXPECT_TRUE(pad().Olecontrol1()->strokes().isEmpty());
    sign();
    ui.click(*pad().Wissen());
    EXPECT_TRUE(pad().Olecontrol1()->strokes().isEmpty());
    // Above the window the pen leaves no ink.
    QTest::mousePress(pad().Olecontrol1(), Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseRelease(pad().Olecontrol1(), Qt::LeftButton, {}, QPoint(160, 12));
    EXPECT_TRUE(pad().Olecontrol1()->strokes().isEmpty());
    ui.click(*pad().Terug());
    // Leaving with Terug answers -1, the same value as a failed save, and writes nothing.
    EXPECT_EQ(ui.result().value, Value(Decimal(-1)));
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(SignaturePad, ASignatureThatCannotBeWrittenIsSaidAndAnswersMinusOne)
{
    struct Case {
        const char* what;
        QString folder;
        QString stem;
    };
    const std::vector<Case> cases{
        {"a folder that is not there", folder.filePath("missing/deeper"), "000123"},
        {"no folder", "", "000123"},
        {"no document", folder.filePath("signatures"), ""},
    };
    for (const Case& each : cases) {
        // The folder is changed before each opening, so that every case runs on a fresh form with
        // its own setting.
        ctx.sysvar.signpadbestandslocatie = each.folder;
        ui.openModal(formNames::kivsignpad, {each.stem});
        sign();
        touchConfirm();
        waitForSave();
        EXPECT_EQ(ui.answer(), "Fout tijdens het bewaren van de handtekening !") << each.what;
        EXPECT_EQ(ui.result().value, Value(Decimal(-1))) << each.what;
    }
    // The case without a document number points at a folder that does exist, so this catches a
    // file saved under a name without a number.
    EXPECT_TRUE(QDir(folder.filePath("signatures")).isEmpty());
}

TEST_F(SignaturePad, WithoutALayoutTheUserIsToldOnceAndCanSignAllTheSame)
{
    ctx.sysvar.signpadlogo = "";
    ui.openModal(formNames::kivsignpad, {"000123"});
    EXPECT_EQ(ui.answer(), "Gelieve een layout te selecteren");
    ui.click(*pad().Wissen());
    // Clearing the pad does not bring the message about the layout back; an empty text means that
    // no box is open.
    EXPECT_EQ(ui.box(), "");
    sign();
    touchConfirm();
    waitForSave();
    EXPECT_EQ(ui.result().value, Value(Decimal(0)));
    EXPECT_TRUE(QFile::exists(file()));
}

} // namespace
} // namespace orbelin::test
