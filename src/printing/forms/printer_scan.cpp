#include "printing/forms/printer_scan.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "platform/db/row_set.h"
#include "platform/report/printers.h"
#include "printing/print_run.h"
#include "printing/printer_list.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

namespace orbelin {
namespace {

/// "Setup printers": the installed printers, all ticked at first, of which the user keeps those still ticked.
class KivLoadPrinters : public KivForm {
public:
    explicit KivLoadPrinters(Context& ctx)
        : KivForm(ctx, {.caption = "Setup printers", .modal = true, .permissions = false}),
          m_scanned(printing::scanPrinters(printing::printersOf(ctx)))
    {
        for (size_t row = 0; row < m_scanned.size(); ++row)
            curPrinters.append()
                .setValue(cur_select, true)
                .setValue(cur_printer, m_scanned[row].name)
                .setValue(cur_printernr, qint64(row));
        auto& list = make<KivBrowseList>(
            curPrinters, GridColumns{GridColumn("X", cur_select), GridColumn("Printers", cur_printer).width(40)});
        list.selectfield(cur_select).named("printers").height(10);
        setContent(Column{list, Buttons{button("&Ok", [this] { confirm(); }).named("ok").always().asDefault()}});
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
    /// The ticked printers in the system's order, whatever the order in which they were ticked.
    void confirm()
    {
        std::vector<KeptPrinter> kept;
        for (const db::Row& row : curPrinters)
            if (row.value(cur_select).logical())
                kept.push_back(m_scanned.at(size_t(row.value(cur_printernr).number().toInt())));
        try {
            writePrinterList(printerListFile(), kept);
        } catch (const std::exception& error) {
            ctx.prompt.tell(QString::fromUtf8(error.what()));
        }
        accept(true, kept);
    }

    std::vector<KeptPrinter> m_scanned;
    db::WorkTable m_table{"curPrinters"};
    const db::AnyField& cur_select = m_table.add("cur_select", ValueType::Logical, 1);
    const db::AnyField& cur_printer = m_table.add("cur_printer", ValueType::Text, 50);
    const db::AnyField& cur_printernr = m_table.add("cur_printernr", ValueType::Number, 2);
    db::RowSet curPrinters{m_table.table()};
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
