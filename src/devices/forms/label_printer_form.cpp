/*
 * Opens a serial link to a label printer when the form starts and writes a test label to it at the
 * press of a button. A failed start leaves its reason in `m_error`, which the red label shows and
 * the button repeats as a warning.
 */
#include "devices/forms/label_printer_form.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/prompt.h"
#include "devices/label_printer.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/label.h"

namespace orbelin {

KivPrintBarForm::KivPrintBarForm(Context& ctx, std::unique_ptr<DeviceLink> link)
    : KivForm(ctx, {.caption = "Print Barcode"}), m_link(std::move(link))
{
    setContent(Column{
        label("").captionFrom([this] { return m_error; }).color(Qt::red).named("lblError"),
        Row{Stretch(), button("Printtest", [this] { printtest(); }).named("cmdPrinttest"), Stretch()},
    });
}

bool KivPrintBarForm::initvar()
{
    // A link handed to the constructor is kept; the port and line arguments are then not read.
    if (!m_link) {
        const QString port = parameters().text(1).isEmpty() ? QString("COM1") : parameters().text(1);
        QString why;
        const auto settings =
            LineSettings::parse(parameters().text(2).isEmpty() ? "9600,n,8,1" : parameters().text(2), &why);
        const QString device = portDevice(port, ctx.appl.serialports);
        if (!settings || device.isEmpty()) {
            m_error = settings ? "Ongeldige poort " + port : why;
            return true;
        }
        m_link = serialDeviceLink(device, *settings);
    }
    if (!m_link->isOpen() && !m_link->open())
        m_error = m_link->name() + ": " + m_link->errorString();
    return true;
}

void KivPrintBarForm::printtest()
{
    // A link that is closed is opened again at each press, so a printer connected later can still
    // be reached.
    if (!m_link || (!m_link->isOpen() && !m_link->open())) {
        ctx.prompt.warn(m_error.isEmpty() ? QString("Geen poort voor de labelprinter") : m_error);
        return;
    }
    if (!m_link->write(barcodeTestLabel()))
        ctx.prompt.warn(m_link->name() + ": " + m_link->errorString());
}

} // namespace orbelin
