#include "printing/forms/printer_scan.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "platform/report/printers.h"
#include "printing/print_run.h"
#include "ui/controls.h"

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
        setContent(Column{label("X  Printers").bold(), Fields(lines), Buttons{okButton([this] { confirm(); })}});
    }

private:
    void confirm()
    {
        std::vector<printing::KeptPrinter> kept;
        for (size_t i = 0; i < m_scanned.size(); ++i)
            if (m_ticked[i])
                kept.push_back(m_scanned[i]);
        try {
            printing::writePrinterList(printing::printerListFile(), kept);
        } catch (const std::exception& error) {
            ctx.prompt.tell(QString::fromUtf8(error.what()));
        }
        accept(true, kept);
    }

    std::vector<printing::KeptPrinter> m_scanned;
    std::deque<bool> m_ticked;
};

} // namespace

std::vector<printing::KeptPrinter> loadPrinters(Context& ctx, bool doNotShow)
{
    const QString file = printing::printerListFile();
    try {
        if (const auto kept = printing::readPrinterList(file))
            return *kept;
    } catch (const std::exception&) {
        if (!doNotShow)
            ctx.prompt.notice("Error loading printer file");
        return {printing::KeptPrinter{}};
    }
    if (doNotShow || !ctx.forms)
        return {printing::KeptPrinter{}};
    const FormResult result = ctx.forms->run(formNames::kivloadprinters);
    if (const auto* kept = std::any_cast<std::vector<printing::KeptPrinter>>(&result.data))
        return kept->empty() ? std::vector<printing::KeptPrinter>{{}} : *kept;
    return {printing::KeptPrinter{}};
}

void registerPrinterScan(FormRegistry& forms)
{
    forms.add<KivLoadPrinters>(formNames::kivloadprinters);
}

} // namespace orbelin
