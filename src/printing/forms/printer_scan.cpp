#include "printing/forms/printer_scan.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "platform/report/printers.h"
#include "printing/print_run.h"
#include "printing/printer_list.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

#include <deque>

namespace orbelin {
namespace {

/// "Setup printers": the installed printers, of which the user ticks those to keep.
class KivLoadPrinters : public KivForm {
public:
    explicit KivLoadPrinters(Context& ctx)
        : KivForm(ctx, {.caption = "Setup printers", .modal = true, .permissions = false}),
          m_scanned(printing::scanPrinters(printing::printersOf(ctx)))
    {
        std::vector<Labelled> lines;
        for (size_t i = 0; i < m_scanned.size(); ++i)
            lines.push_back(
                {"", check(m_scanned[i].name, m_ticked.emplace_back(true)).named(QString("printer%1").arg(i + 1))});
        setContent(
            Column{label("X  Printers").bold(), Fields(lines), Buttons{okButton([this] { confirm(); }).asDefault()}});
        setWindowFlag(Qt::WindowStaysOnTopHint);
    }

    /// Whether the user saw it: a scan that could not be shown is not waited for again.
    bool wasShown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override
    {
        m_shown = true;
        KivForm::showEvent(event);
    }

private:
    void confirm()
    {
        std::vector<KeptPrinter> kept;
        for (size_t i = 0; i < m_scanned.size(); ++i)
            if (m_ticked[i])
                kept.push_back(m_scanned[i]);
        try {
            writePrinterList(printerListFile(), kept);
        } catch (const std::exception& error) {
            ctx.prompt.tell(QString::fromUtf8(error.what()));
        }
        accept(true, kept);
    }

    std::vector<KeptPrinter> m_scanned;
    std::deque<bool> m_ticked;
    bool m_shown = false;
};

} // namespace

PrinterScanAnswer showPrinterScan(Context& ctx)
{
    if (!ctx.forms || !ctx.forms->isRegistered(formNames::kivloadprinters))
        return {};
    KivLoadPrinters scan(ctx);
    const FormResult result = ctx.forms->run(scan, formNames::kivloadprinters);
    PrinterScanAnswer answer{.shown = scan.wasShown()};
    if (const auto* kept = result.get<std::vector<KeptPrinter>>(); result.accepted && kept)
        answer.confirmed = *kept;
    return answer;
}

void registerPrinterScan(FormRegistry& forms)
{
    forms.add<KivLoadPrinters>(formNames::kivloadprinters);
    forms.context().printerScan = showPrinterScan;
}

} // namespace orbelin
