/*
 * Checks what the label printer form sends over its port and how it reports a port that will not
 * open. A pseudo terminal stands in for the printer and gathers the bytes, and the serial port
 * setting leads a COM number to it. The port setting has to be in place before the form is opened.
 */
#include "../pseudo_terminal.h"
#include "core/appl.h"
#include "devices/form_names.h"
#include "devices/forms/label_printer_form.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class LabelPrinterFormTest : public FormTest {
protected:
    QByteArray received;
    // The bytes may come in several pieces, so they are appended. The buffer is declared first
    // because this callback writes to it.
    PseudoTerminal printer{[this](const QByteArray& bytes) { received += bytes; }};
};

TEST_F(LabelPrinterFormTest, PrinttestPutsTheTestLabelOnTheLineByteForByte)
{
    ui.forms().add(formNames::printbar, [](Context& context) { return std::make_unique<KivPrintBarForm>(context); });
    // Port number 7 is mapped to the pseudo terminal, so opening the form with COM7 reaches it.
    ctx.appl.serialports = "7=" + printer.device();
    ui.open(formNames::printbar, {"COM7", "19200,n,8,1"});
    ui.click("cmdPrinttest");
    const QByteArray expected = "SIZE 0.50,2.60\r\nSPEED 1.5\r\nDENSITY 10\r\nSET CUTTER OFF\r\nDIRECTION 0\r\n"
                                "REFERENCE 0,0\r\nBARCODE 100,0,\"25\",50,1,0,2,4,\"123456789012\"\r\nPRINT 1\r\n";
    QElapsedTimer timer;
    timer.start();
    // The wait ends at the expected length or after three seconds. Output that is too short then
    // fails the comparison below, which shows what did arrive.
    while (received.size() < expected.size() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(received, expected);
}

TEST_F(LabelPrinterFormTest, APortThatDoesNotOpenIsSaidOnTheFormAndAtTheTest)
{
    ui.forms().add(formNames::printbar, [](Context& context) { return std::make_unique<KivPrintBarForm>(context); });
    ctx.appl.serialports = "8=/nonexistent/tty";
    ui.open(formNames::printbar, {"COM8"});
    // The error is on the form before any button is pressed, so the port is already tried when the
    // form opens.
    EXPECT_THAT(ui.control("lblError").shownText().toStdString(), testing::HasSubstr("/nonexistent/tty"));
    ui.click("cmdPrinttest");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("/nonexistent/tty"));
}

} // namespace
} // namespace orbelin::test
