#include "printing/forms/printer_setup.h"

#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/report/printers.h"
#include "printing/form_names.h"
#include "printing/print_run.h"
#include "schema/f_usset.h"
#include "ui/controls.h"

namespace orbelin {
namespace {

QString environmentValue(const QString& environment, const QString& key)
{
    for (const QString& line : environment.split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts))
        if (line.section('=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.section('=', 1).trimmed();
    return {};
}

/// The choice of printer and tray, with the page set-up that the printers offer: two-sided printing.
class PrinterChoiceForm : public KivForm {
public:
    explicit PrinterChoiceForm(Context& ctx)
        : KivForm(ctx, {.caption = "Printer kiezen", .modal = true, .permissions = false})
    {
        setContent(Column{
            Fields{
                {"Printer", combo(m_printer, Choices([this](Context&) {
                                      std::vector<Choice> rows;
                                      for (const QString& name : m_printers.names())
                                          rows.push_back({name, name});
                                      return rows;
                                  }))
                                .onChange([this] {
                                    m_tray = 0;
                                    refreshform();
                                    return true;
                                })},
                {"Lade", combo(m_tray, Choices([this](Context&) {
                                           std::vector<Choice> rows = {{"Standaard", 0}};
                                           if (const auto info = m_printers.info(m_printer))
                                               for (const report::Tray& tray : info->trays)
                                                   rows.push_back({tray.name, tray.number});
                                           return rows;
                                       }).dependingOn([this] { return Value(m_printer); }))},
                {"Dubbelzijdig", combo(m_duplex, Choices{{"Nee", 1}, {"Lange zijde", 2}, {"Korte zijde", 3}})},
            },
            Buttons{okButton([this] {
                        if (m_printer.isEmpty())
                            return;
                        QString environment =
                            "DEVICE=" + m_printer + "\r\nDEFAULTSOURCE=" + QString::number(m_tray) + "\r\n";
                        if (m_duplex > 1)
                            environment += "DUPLEX=" + QString::number(m_duplex) + "\r\n";
                        accept(m_printer, PrinterPick{m_printer, m_tray, environment});
                    }).asDefault(),
                    cancelButton()},
        });
    }

protected:
    bool initvar() override
    {
        if (const auto* start = parameters().get<PrinterPick>()) {
            m_printer = isPrinter(start->printer, m_printers.names());
            m_tray = start->tray;
            m_duplex = std::max(environmentValue(start->environment, "DUPLEX").toInt(), 1);
        }
        if (m_printer.isEmpty())
            m_printer = m_printers.defaultName();
        return true;
    }

private:
    report::Printers m_printers = printing::printersOf(ctx);
    QString m_printer;
    int m_tray = 0;
    int m_duplex = 1;
};

/// "Printer setup": printer, tray, copies and pages of the print that a print dialog is about to make.
class KivPrSetup : public KivForm {
public:
    explicit KivPrSetup(Context& ctx)
        : KivForm(ctx, {.caption = "Printer setup", .modal = true, .permissions = false}), m_selector(*this, {})
    {
        setContent(Column{
            Fields{
                {"Printer afdruk", m_selector.item()},
                {"Aantal copies", spinner(m_copies).range(0, 99).named("copies").mask("99")},
                {"Paginas (van - tot)", spinner(m_van).range(0, 9999).named("van").mask("9999"),
                 spinner(m_tot).range(0, 9999).named("tot").mask("9999")},
            },
            Buttons{okButton([this] {
                        PrinterSetupRequest chosen = m_request;
                        chosen.printer = m_selector.printer;
                        chosen.tray = m_selector.lade;
                        chosen.copies = m_copies;
                        chosen.van = m_van;
                        chosen.tot = m_tot;
                        chosen.environment = m_selector.printer_environment;
                        accept(chosen.printer, chosen);
                    }).asDefault(),
                    cancelButton()},
        });
    }

protected:
    bool initvar() override
    {
        if (const auto* request = parameters().get<PrinterSetupRequest>())
            m_request = *request;
        const QString installed = isPrinter(m_request.printer, printing::printersOf(ctx).names());
        m_selector.printer = installed.isEmpty() ? m_request.printer : installed;
        m_selector.lade = m_request.tray;
        m_selector.printer_environment = m_request.environment;
        m_copies = m_request.copies;
        m_van = m_request.van;
        m_tot = m_request.tot;
        return true;
    }

private:
    PrinterSelector m_selector;
    PrinterSetupRequest m_request;
    int m_copies = 1;
    int m_van = 0;
    int m_tot = 0;
};

/// "Printer setup": a bare choice of printer and tray, which the caller takes as the answer. The choice opens at
/// once; the name that the caller passed is only where it starts.
class KivKiesPrinter : public KivForm {
public:
    explicit KivKiesPrinter(Context& ctx)
        : KivForm(ctx, {.caption = "Printer setup", .modal = true, .permissions = false, .closeBox = false})
    {
        setContent(Column{
            Fields{{"Printer",
                    Row{display(printer).named("txtPrinter").width(40), button("...", [this] { choosePrinter(); })
                                                                            .named("btPrinter")
                                                                            .always()
                                                                            .toolTip("Printer en lade kiezen")}}},
            Buttons{okButton([this] {
                        accept(printer, PrinterPick{printer, lade, {}});
                    }).asDefault(),
                    cancelButton()},
        });
    }

    QString printer;
    int lade = 0;

protected:
    bool initvar() override
    {
        if (const auto* start = parameters().get<PrinterPick>()) {
            printer = start->printer;
            lade = start->tray;
        }
        return true;
    }

    void opened() override { choosePrinter(); }

private:
    /// The button keeps what was last chosen; a cancelled choice shows that again, which is nothing the first time.
    void choosePrinter()
    {
        if (const std::optional<PrinterPick> pick = pickPrinter(*this, printer, lade, {})) {
            m_chosen = pick->printer;
            m_chosenTray = pick->tray;
        }
        printer = m_chosen;
        lade = m_chosenTray;
        refreshform();
    }

    QString m_chosen;
    int m_chosenTray = 0;
};

} // namespace

std::optional<PrinterPick> pickPrinter(KivForm& form, const QString& printer, int tray, const QString& environment)
{
    const FormResult result =
        form.forms().run(formNames::prtkeuze, FormArguments::with(PrinterPick{printer, tray, environment}));
    if (const auto* pick = std::any_cast<PrinterPick>(&result.data))
        return *pick;
    return std::nullopt;
}

PrinterSelector::PrinterSelector(KivForm& form, const QString& bstcode)
    : m_form(form), m_bstcode(bstcode.trimmed().toUpper())
{
    m_item = Row{
        form.display(printer).named("txtPrinter"),
        form.button("...", [this] { choosePrinter(); })
            .named("btnSetupPrinter")
            .always()
            .toolTip("Printer en lade kiezen"),
        form.label("Lade"),
        form.display(lade).named("txtLade"),
        form.button("", [this] { m_form.forms().run(formNames::kivprinterdocsetup, {m_bstcode}); })
            .named("btSetupPrintFlow")
            .icon("document-print")
            .always()
            .toolTip("Defineer documentenstroom voor adruk naar meerderen printers of lades")
            .showOnlyIf([this] { return !m_bstcode.isEmpty() && m_form.context().sysvar.prtdocflow; }),
    };
    load_data();
}

void PrinterSelector::load_data()
{
    if (m_bstcode.isEmpty())
        return;
    using namespace f_usset;
    const db::Row row = printing::printerSettingsRow(m_form.context(), m_bstcode);
    printer = row[uss_set1];
    lade = int(row[uss_lade].toInt());
    printer_environment = row[uss_printerenv];
}

void PrinterSelector::choosePrinter()
{
    const std::optional<PrinterPick> pick = pickPrinter(m_form, printer, lade, printer_environment);
    if (!pick)
        return;
    printer = pick->printer;
    lade = pick->tray;
    printer_environment = pick->environment;
    save_settings();
    m_form.refreshform();
}

void PrinterSelector::save_settings()
{
    if (m_bstcode.isEmpty())
        return;
    // Another window that edits this PC's row has it; the choice is not lost silently.
    Context& ctx = m_form.context();
    if (printing::storePrinterChoice(ctx, m_bstcode, printer, lade, printer_environment) ==
        printing::PrinterStored::EditedElsewhere)
        ctx.prompt.tell("De printer kan nu niet bewaard worden: de instelling wordt elders gewijzigd.");
}

void registerPrinterSetup(FormRegistry& forms)
{
    forms.add<KivPrSetup>(formNames::kivprsetup);
    forms.add<KivPrSetup>(formNames::prsetup);
    forms.add<PrinterChoiceForm>(formNames::prtkeuze);
    forms.add<KivKiesPrinter>(formNames::kivkiesprinter);
}

} // namespace orbelin
