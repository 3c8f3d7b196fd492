/*
 * Drives the print dialogs: PrintDialog joins a form to the print core, and the document and list
 * dialogs build on it. At opening, initvar() restores stored choices, loads the printer for the
 * file code and may print at once. A print has its input accepted by writebuffer(), fixes the
 * output, fetches rows through printData(), hands them to printRun() and passes the result to
 * printed(). The run reaches windows, files and the archive through the hooks set in the
 * constructor. output_type holds the choice on the form, and m_settings holds what the run reads,
 * so the first is copied to the second before the data are made.
 */
#include "printing/forms/print_dialog.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "core/keyed_rows.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "messaging/form_names.h"
#include "platform/db/database.h"
#include "platform/report/forms/designer.h"
#include "platform/report/forms/preview.h"
#include "platform/report/printers.h"
#include "printing/archive_copy.h"
#include "printing/form_names.h"
#include "printing/forms/printer_setup.h"
#include "printing/layout_sample.h"
#include "schema/proper.h"
#include "ui/desktop_services.h"
#include "ui/list_box.h"
#include "ui/modal.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace orbelin {

using printing::DialogKind;
using printing::Output;

report::Outcome previewJob(KivForm& form, const report::Job& job, bool modal)
{
    // A preview that stays open outlives the dialog, which is released after the run.
    return report::showPreview(job, modal ? &form : nullptr,
                               {.modal = modal,
                                .smoothed = form.context().appl.report_nieuwe_weergave,
                                .runModal = [](QWidget& window) { runModal(window); }});
}

PrintDialog::PrintDialog(Context& ctx, DialogKind kind, FormOptions options)
    : KivForm(ctx, std::move(options)), PrintDialogCore(ctx, kind)
{
    // The compose form lets the user check the mail; it answers true when the mail is to go.
    oemail.review = [this](KivEmail& email) {
        // The mail goes along by address, so the compose form works on this same object. Only an
        // answer equal to a logical true sends it.
        return forms().run(formNames::sendmail, FormArguments::with(&email)).value == Value(true);
    };
    // What the run needs of the windows: preview, file dialog, opening files, and the archive copy.
    hooks = {
        .preview = [this](const report::Job& job, bool modal) { return previewJob(*this, job, modal); },
        .ownPreview = [this](const report::Job& job) { return previewJob(*this, job, true); },
        .chooseFile =
            [this](const QString& folder, const QString& extension) {
                // For the extension "pdf" the filter becomes "PDF;*.pdf", whatever the case in
                // which the extension was given.
                return xGetFile(this->ctx, {.folder = folder,
                                            .filters = QString("%1;*.%2").arg(extension.toUpper(), extension.toLower()),
                                            .save = true});
            },
        .openFile = [this](const QString& path) { return FileOpen(this->ctx, path); },
        .Tresk_logging = [this] { return Tresk_logging(); },
        .archive =
            [this](const report::Job& job, const printing::ArchiveCall& call) {
                // The document dialog asks again as its archive step begins; the list dialog takes the answer that
                // it gave before the print.
                const bool cleanFirst =
                    m_settings.kind == DialogKind::List || !call.archive ? call.cleanFirst : Tresk_logging();
                printing::log_digitaal_archief(
                    this->ctx, m_settings, job,
                    {.cleanFirst = cleanFirst,
                     .pdf_autosave_directory = pdf_autosave_directory,
                     .insert_logging_doc = [this](const QString& path) { insert_logging_doc(path); },
                     .pass = call.pass,
                     .archive = call.archive});
            },
    };
}

QString PrintDialog::storedChoiceName() const
{
    // Upper case makes the key independent of how the form's name was typed. Reading and storing
    // both go through here, so they keep meeting on the same row.
    return name().toUpper();
}

std::optional<int> PrintDialog::storedChoice(const QString& code) const
{
    using namespace proper;
    const auto row = ctx.db.find(tag::propuser, fittedKey(tag::propuser, {QString(), storedChoiceName(), code}));
    // A missing row is told apart from a stored 0: the callers keep the value they already had
    // when nothing was stored.
    if (!row)
        return std::nullopt;
    return int((*row)[prop_numval].toInt());
}

void PrintDialog::storeChoice(const QString& code, int value)
{
    storeByKey(ctx.db, proper::tag::propuser, {QString(), storedChoiceName(), code}, proper::prop_numval, value);
}

void PrintDialog::saveChoices()
{
    // Only the output is kept here; the list dialog also keeps its list and order.
    storeChoice("OUTPUT", output_type);
}

void PrintDialog::loadprinter(const QString& code)
{
    const printing::PrinterChoice choice = printing::loadprinter(ctx, printing::printersOf(ctx), code);
    m_settings.pprinter = choice.printer;
    m_settings.pcopies = choice.copies;
    m_settings.plade = choice.tray;
    m_settings.pprinterenv = choice.environment;
    m_settings.flow = choice.flow;
    // A printer choice with a document flow both shows the check box and ticks it. While it is
    // ticked, the printer's name and its set-up button are hidden.
    m_settings.docflow = allowdocflow = !choice.flow.empty();
    // m_noPrinter has to be settled before this call, as both initvar() methods do, or the dialog
    // would show a printer name where it should read "Geen".
    m_printerShown = m_noPrinter ? QString("Geen") : m_settings.pprinter;
}

bool PrintDialog::opening()
{
    // What an earlier print declared is dropped before the form opens again.
    declared.reset();
    return KivForm::opening();
}

bool PrintDialog::initvar()
{
    // The stored number is brought within the choices this dialog offers: a stored 4, for mail,
    // becomes 3 where mail is not allowed.
    if (!ctx.appl.progdir.isEmpty())
        if (const auto stored = storedChoice("OUTPUT"))
            output_type = std::clamp(*stored, 1, allowemail ? 4 : 3);
    // This comes after the stored choice, so a PC without printers starts on the screen even when
    // the printer was stored.
    if (printing::printersOf(ctx).names().isEmpty()) {
        m_noPrinter = true;
        output_type = int(Output::Screen);
    }
    loadprinter(m_settings.bestandscode);
    chooseOutput(output_type);
    // The direct run comes last because it prints with the printer and output settled above. The
    // result is false when that print was already attempted, so that the dialog need not open for
    // it.
    return !directRun(false);
}

void PrintDialog::chooseOutput(int output)
{
    // This also catches callers that pass a stored or default output, not only a click on the
    // choice.
    if (output == int(Output::Printer) && m_noPrinter)
        output = int(Output::Screen);
    output_type = output;
    // On a PC without printers the printer cannot be chosen.
    if (m_outputs)
        m_outputs->enableOption(int(Output::Printer), !m_noPrinter);
    // Outputs count from 1 and pages from 0, so output 3 turns to m_pages[2], the file page. A
    // number without a page changes output_type but leaves the page as it is.
    if (m_outputPages && output >= 1 && output <= int(m_pages.size())) {
        // Walking the choice with the arrow keys stays on it while the pages turn beside it.
        const bool onChoice = m_outputs && focus().current() == m_outputs;
        m_outputPages->activate(*m_pages[size_t(output - 1)]);
        if (onChoice && focus().current() != m_outputs && m_outputs->canFocus())
            focus().moveTo(*m_outputs);
    }
    refreshform();
}

Item PrintDialog::outputArea()
{
    const auto captions = [this](const QString& nl, const QString& fr, const QString& en) {
        return Kt(taal(), nl, fr, en);
    };
    QStringList choices = {captions("Printer", "Imprimante", "Printer"), captions("Scherm", "Ecran", "Screen"),
                           captions("Bestand", "Fichier", "File")};
    // Mail is added last so that the numbers of the other three stay the same with or without it.
    // allowemail must be settled before this method runs, since the choice and its page are made
    // only here.
    if (allowemail)
        choices << "E-mail";
    m_outputs = &options(output_type, choices)
                     .horizontal()
                     .named("Kivoptiongroup1")
                     .showOnlyIf([this] { return !m_noOutput; })
                     .onChange([this] {
                         if (m_noPrinter && output_type == int(Output::Printer)) {
                             output_type = int(Output::Screen);
                             return false;
                         }
                         chooseOutput(output_type);
                         return true;
                     });

    auto& printerPage = page(
        "Printer",
        Row{
            label(captions("Afdrukken op printer ", "Imprimante", "Printer")),
            display(m_printerShown).named("Kivtext1").showOnlyIf([this] { return !m_settings.docflow; }),
            button("...", [this] { setUpPrinter(); })
                .named("kivbutton1")
                .showOnlyIf([this] { return !m_settings.docflow; })
                .toolTip("Printer, lade, aantal en pagina's kiezen"),
            check("Volgens gedefineerde documentstroom", m_settings.docflow).named("kivcheckbox1").showOnlyIf([this] {
                return allowdocflow;
            }),
            button("", [this] { savePrinter(); })
                .named("buttonSave")
                .icon("document-save")
                .toolTip("Printerconfiguratie bewaren")
                .showOnlyIf([this] { return printer_gewijzigd && !m_settings.bestandscode.isEmpty(); }),
            Stretch(),
        });
    auto& screenPage = page("Scherm", Row{label("Het afdrukvoorbeeld opent op het scherm."), Stretch()});
    std::vector<Choice> types;
    // The user sees the first text of the pair, while the code is what ends up in sel_outputtype;
    // the destinations below work the same way.
    for (const printing::OutputType& type : tOutputTypes)
        types.push_back({type.shown, type.code});
    std::vector<Choice> destinations;
    for (const printing::OutputDestination& destination : tOutputDestination)
        destinations.push_back({destination.shown, destination.code});
    auto& filePage =
        page("Bestand",
             Row{
                 Fields{{"Type", combo(m_settings.sel_outputtype, Choices(types)).named("cbxOutputTypes")}},
                 Fields{{"Bestemming",
                         combo(m_settings.sel_outputdestination, Choices(destinations)).named("cbxOutputDestination")}},
                 Stretch(),
             });
    // The order must equal that of the choices above, because chooseOutput() finds the page by the
    // number of the choice.
    m_pages = {&printerPage, &screenPage, &filePage};
    std::vector<std::reference_wrapper<Page>> frame = {printerPage, screenPage, filePage};
    if (allowemail) {
        auto& mailPage = page("E-mail", Row{label("De afdruk wordt als PDF gemaild."), Stretch()});
        m_pages.push_back(&mailPage);
        frame.emplace_back(mailPage);
    }
    // The tabs are hidden because the option group turns the pages; tabs of their own could show a
    // page that does not belong to output_type.
    m_outputPages = &pages(frame).hideTabs().named("afdruktab").showOnlyIf([this] { return !m_noOutput; });
    return Column{*m_outputs, *m_outputPages};
}

Item PrintDialog::commandButtons()
{
    // A form that its maker did not name keeps no choices.
    const auto bare = [this] {
        return !storesChoices || name().compare("KIVPRINTFORM1", Qt::CaseInsensitive) == 0 ||
               name().compare("KIVMULTIPRINT1", Qt::CaseInsensitive) == 0;
    };
    auto& save = button(Kt(taal(), "Bewaren instel.", "Sauvegarder Param", "Save Param."), [this] { saveChoices(); })
                     .named("Kivbutton1")
                     .toolTip("Bewaren van de type lijst, afdrukvolgorde en afdrukbestemming")
                     .showOnlyIf([bare] { return !bare(); });
    // print() is virtual, so this button starts the run of the derived dialog, such as a whole
    // range of documents or the layout editing of a list.
    auto& ok = button(Kt(taal(), "&Ok", "OK", "OK"), [this] { print(); }).named("Command1").asDefault();
    auto& cancel =
        button(Kt(taal(), "&Annuleren", "Annuler", "Cancel"), [this] { release(); }).named("Command2").asCancel();
    return Row{save, Stretch(), ok, cancel};
}

void PrintDialog::setUpPrinter()
{
    // The request carries the copies in force, so the set-up dialog starts with the number that a
    // print would use now, even when none was chosen by hand.
    PrinterSetupRequest request{.rapport = m_settings.rapport,
                                .printer = m_settings.pprinter,
                                .copies = m_settings.copiesInForce(),
                                .tray = m_settings.plade,
                                .van = m_settings.van,
                                .tot = m_settings.tot,
                                .environment = m_settings.pprinterenv};
    const FormResult result = forms().run(formNames::kivprsetup, FormArguments::with(request));
    // Without a request in the answer the cast gives null, and the printer, copies, tray and page
    // range stay as they were.
    if (const auto* chosen = std::any_cast<PrinterSetupRequest>(&result.data)) {
        m_settings.pprinter = chosen->printer;
        m_settings.copies = chosen->copies;
        m_settings.plade = chosen->tray;
        m_settings.van = chosen->van;
        m_settings.tot = chosen->tot;
        // An environment is taken back only when one was sent along; otherwise the present one
        // stays.
        if (!request.environment.isEmpty())
            m_settings.pprinterenv = chosen->environment;
        m_printerShown = m_settings.pprinter;
    }
    // Set whether or not a choice came back. Together with a file code, this flag makes the save
    // button appear.
    printer_gewijzigd = true;
    refreshform();
}

void PrintDialog::savePrinter()
{
    // The count in force is stored, also when the set-up dialog was cancelled and chose none.
    printing::savePrinterConfiguration(ctx, m_settings.bestandscode, m_settings.pprinter, m_settings.plade,
                                       m_settings.copiesInForce(), m_settings.pprinterenv);
    ctx.prompt.tell("Instelling bewaard");
}

bool KivMultiPrint::print()
{
    // With the MR box ticked, nothing is printed: the selection is checked as for a print, then
    // the layout opens in the editor.
    if (modifyReport) {
        // A selection that is refused, or that holds nothing, opens no layout either.
        if (!writebuffer())
            return false;
        // Set before printData(), as in an ordinary print, because the rows may depend on the
        // output.
        m_settings.output = Output(output_type);
        const std::optional<printing::PrintSource> source = printData();
        if (!source)
            return false;
        print_alias = *source;
        // A selection that fails this check ends like a finished run: the dialog closes if it is
        // set to close and nobody asked it to stay.
        if (!controle_data()) {
            if (sluiten && !m_doNotClose)
                release();
            return false;
        }
        designReport();
        return true;
    }
    // The bands of a label layout stay as they are.
    const bool report = !m_settings.labels;
    // An empty optional means that the user asked for no change. Once changetitel is ticked, a
    // TitelNB of false is an explicit value too. The same holds for the two summary settings,
    // which depend on changeslot.
    m_settings.titleOnNewPage = changetitel && report ? std::optional(TitelNB) : std::nullopt;
    m_settings.printSummary = changeslot && report ? std::optional(Slot) : std::nullopt;
    m_settings.summaryOnNewPage = changeslot && report ? std::optional(SlotNB) : std::nullopt;
    return PrintDialog::print();
}

bool PrintDialog::print()
{
    // Input that is refused stops the print before the settings or data are touched; the dialog
    // stays open.
    if (!writebuffer())
        return false;
    m_settings.output = Output(output_type); // the print data may depend on where the print goes
    std::optional<printing::PrintSource> source = printData();
    if (!source)
        return false;
    declared.report(source->data);
    const report::Printers printers = printing::printersOf(ctx);
    const printing::RunResult& run = printRun(*source, printers);
    // The filter was for this print alone; a run that ended before its passes leaves it for the next try.
    if (run.passesMade)
        printfilter.reset();
    // Called for every outcome, failures and empty runs included, so an override must look at the
    // end of the run itself. It comes before the release, while the dialog still holds its state.
    printed(run);
    // A print that its printer did not take was told; the run was made, and the dialog goes as after any run.
    const bool done = run.end == printing::RunEnd::Done || run.end == printing::RunEnd::NoData ||
                      run.end == printing::RunEnd::PrinterFailed;
    // A list dialog stays open where layouts may be modified from it, so that the user can tick MR
    // after seeing the print. Any other ending than the three above also keeps the dialog open for
    // another try.
    if (done && sluiten && !m_doNotClose && !(m_settings.kind == DialogKind::List && ctx.appl.modifyreport))
        release();
    else
        refreshform();
    // False means that there was nothing to print. A run that failed in another way still returns
    // true, so a caller who needs the outcome must look at the run's result.
    return run.end != printing::RunEnd::NoData;
}

bool PrintDialog::runPrint(bool doNotClose)
{
    // The former value comes back on every way out, also when print() throws. Without that, one
    // run that had to stay open would keep the dialog from closing after later ones.
    const QScopedValueRollback staying(m_doNotClose, doNotClose);
    return print();
}

void PrintDialog::printFormValues(report::Data& data) const
{
    const printing::PrintSettings& run = m_settings;
    // Every name gets the prefix "printForm.", so put("van", ...) sets printForm.van. Layouts
    // refer to these names as text; a rename here breaks them without an error from the compiler.
    const auto put = [&data](const char* name, Value value) {
        data.set(QStringLiteral("printForm.") + QLatin1String(name), std::move(value));
    };
    put("caption", caption());
    put("name", name());
    put("rapport", run.rapport);
    put("labels", run.labels);
    put("bestandscode", run.bestandscode);
    put("bestandscode_email", run.bestandscode_email);
    put("sluiten", sluiten);
    put("allowemail", allowemail);
    put("allowdocflow", allowdocflow);
    put("docflow", run.docflow);
    put("printcopies", run.printcopies);
    put("headerlijst", run.headerlijst);
    put("printheader", run.printheader);
    put("printheader2", run.printheader2);
    put("summary", run.summary);
    put("nodetail", run.nodetail);
    put("gotop", run.gotop);
    put("pagbereken", run.pagbereken);
    put("van", run.van);
    put("tot", run.tot);
    // An unset number of copies becomes 0, so that a layout finds a number here in either case.
    put("copies", run.copies.value_or(0));
    put("pprinter", run.pprinter);
    put("pcopies", run.pcopies);
    put("plade", run.plade);
    put("pprinterenv", run.pprinterenv);
    put("printer_gewijzigd", printer_gewijzigd);
    put("output_type", output_type);
    put("sel_outputtype", run.sel_outputtype);
    put("sel_outputdestination", run.sel_outputdestination);
    put("sel_outputfile", run.sel_outputfile);
    put("bijlage_naam", run.bijlage_naam);
    put("pdf_autosave_directory", pdf_autosave_directory);
    put("no_output", m_noOutput);
    put("directcloseparameter", run.directcloseparameter);
    put("print_bestand_noeject", run.print_bestand_noeject);
    put("print_bestand_filename", run.print_bestand_filename);
    put("report_papersize", report_papersize);
    put("report_orientation", report_orientation);
    // The print cursor's alias: the table whose fields its rows hold, by which a layout may also name them; empty
    // for rows that the dialog made itself.
    const std::vector<report::Column>& columns = data.rows.columns();
    // The first column with a table decides. When the rows come from several tables, the tables of
    // later columns are not given as the alias.
    const auto table =
        std::ranges::find_if(columns, [](const report::Column& column) { return !column.table.isEmpty(); });
    put("print_alias", table == columns.end() ? QString() : table->table);
    put("titel", titel);
    put("outputfile", outputfile);
    put("titel2", titel2);
    put("titel_filter", titel_filter);
    put("sel_geendetail", sel_geendetail);
}

void KivMultiPrint::printFormValues(report::Data& data) const
{
    // The common values go in first; the list dialog then adds its own under the same prefix.
    PrintDialog::printFormValues(data);
    data.set("printForm.lijst", lijst).set("printForm.volgorde", volgorde);
    data.set("printForm.changetitel", changetitel).set("printForm.changeslot", changeslot);
    data.set("printForm.path", path).set("printForm.bestand", bestand);
}

bool PrintDialog::directRun(bool numberChoosesOutput)
{
    // Without this setting the second argument is not looked at, and the dialog opens as usual.
    if (!m_settings.directcloseparameter)
        return false;
    const Value given = parameters().at(2);
    // The type of the second argument selects the kind of direct run. Each branch returns true
    // once print() was called, whatever print() itself answered.
    if (given.type() == ValueType::Logical && given.logical()) {
        print();
        return true;
    }
    // Only the list dialog lets a number choose the output: 2 prints to the screen at once. In the
    // document dialog, or with a number outside 1 to 4, this falls through and the dialog opens.
    if (numberChoosesOutput && given.type() == ValueType::Number && given.number().toInt() >= 1 &&
        given.number().toInt() <= 4) {
        output_type = int(given.number().toInt());
        print();
        return true;
    }
    // A text is taken as the file to write, and blank text does not count. For "lists/stock.pdf"
    // the suffix gives the type "pdf" and the whole trimmed text becomes the output file.
    if (given.type() == ValueType::Text && !given.text().trimmed().isEmpty()) {
        output_type = int(Output::File);
        m_settings.sel_outputtype = QFileInfo(given.text().trimmed()).suffix();
        m_settings.sel_outputdestination = "B";
        m_settings.sel_outputfile = given.text().trimmed();
        m_settings.keepOutputFile = true;
        print();
        return true;
    }
    return false;
}

// The document dialog

KivPrintForm::KivPrintForm(Context& ctx, FormOptions options)
    : PrintDialog(ctx, DialogKind::Document, std::move(options))
{
    // Off unless a derived dialog switches it on. It has to do so before setSelections(), which
    // builds the output choices.
    allowemail = false;
}

void KivPrintForm::setSelections(Item selections)
{
    setContent(Column{Group("Selecties", std::move(selections)), outputArea(), commandButtons()});
}

// The list dialog

KivMultiPrint::KivMultiPrint(Context& ctx, FormOptions options) : PrintDialog(ctx, DialogKind::List, std::move(options))
{
    // Set here so that setLists(), which builds the output choices, offers mail as the fourth one.
    allowemail = true;
}

void KivMultiPrint::setLists(std::vector<ListChoice> lists, const QStringList& orders, const QString& listCaption)
{
    QStringList names;
    std::vector<std::reference_wrapper<Page>> pagesOfLists;
    for (ListChoice& list : lists) {
        names << list.name;
        // names, m_noOutputPages and pagesOfLists grow together, so list n has its name, flag and
        // page at index n - 1. Skipping an entry in one of them would shift the selections against
        // the list.
        m_noOutputPages.push_back(list.noOutput);
        pagesOfLists.emplace_back(page(list.name, std::move(list.selections)));
    }
    // The selections follow the list as it is chosen, by mouse too.
    // Each list is as wide as its longest entry, so that no name or order is cut off.
    const auto widthFor = [](const QStringList& entries) {
        // The width is at least 24, and a longer entry gets 2 extra: an entry of 30 characters
        // makes the box 32 wide.
        qsizetype longest = 24;
        for (const QString& entry : entries)
            longest = std::max(longest, entry.size() + 2);
        return static_cast<int>(longest);
    };
    auto& listBox = make<KivList>(lijst, names).named("lijst").size(widthFor(names), 4).onInput([this] {
        chooseList(lijst, true);
        return true;
    });
    // A dialog without orders shows no box of orders, rather than one with a single blank line.
    Item orderBox;
    if (!orders.isEmpty())
        orderBox = Fields{{Kt(taal(), "Afdrukvolgorde", "Ordre"),
                           make<KivList>(volgorde, orders).named("Volgorde").size(widthFor(orders), 4)}};
    m_selections = &pages(pagesOfLists).hideTabs().named("selectie");
    // The box shows only where the application has layout changes switched on and this user may
    // design. Its tick sets modifyReport, which print() reads and designReport() clears.
    auto& mr = check("MR", modifyReport).named("cbxModifyReport").showOnlyIf([this] {
        return ctx.appl.modifyreport && mayDesignReports(ctx);
    });
    setContent(Column{
        Row{Fields{{listCaption.isEmpty() ? Kt(taal(), "Type lijst", "Type liste") : listCaption, listBox}}, orderBox,
            mr},
        *m_selections,
        outputArea(),
        commandButtons(),
    });
}

void KivMultiPrint::chooseList(int list, bool byHand)
{
    lijst = list;
    // Lists count from 1. A stored number beyond the present lists turns no page and so cannot
    // read outside the pages.
    if (m_selections && list >= 1 && list <= int(m_selections->pages().size())) {
        Page& page = *m_selections->pages()[size_t(list - 1)];
        // Chosen in the box, the selections follow while the cursor stays in the box.
        if (byHand)
            m_selections->bringToFront(page);
        else
            m_selections->activate(page);
    }
    if (byHand)
        m_noOutput = list >= 1 && list <= int(m_noOutputPages.size()) && m_noOutputPages[size_t(list - 1)];
    refreshform();
}

bool KivMultiPrint::initvar()
{
    // With translation on, a caption without a translation of its own becomes the plain word for printing.
    if (formOptions().uservertaal && ctx.sysvar.vertaal) {
        // The caption is looked up under the form's name without creating an entry for it. An
        // empty answer, or one that starts with '$', is not shown; the plain word takes its place,
        // "Impressions" for language F and "Afdrukken" for the others.
        const QString found =
            KiesTaal(ctx, taal(), name().toUpper() + ".Caption", {.doNotCreate = true, .fallback = caption()});
        setCaption(!found.isEmpty() && !found.startsWith('$') ? found : taal() == "F" ? "Impressions" : "Afdrukken");
    }
    path = ctx.sysvar.filepath.trimmed();
    // The system's default can name only the first three outputs. Mail becomes the starting choice
    // only through a choice stored for this dialog, which is read after this.
    output_type = std::clamp(ctx.sysvar.stafdruk, 1, 3);
    const bool bare = name().compare("KIVMULTIPRINT1", Qt::CaseInsensitive) == 0;
    // A dialog that still has its standard name reads no stored choices, since other unnamed
    // dialogs would share the same key.
    if (!bare && storesChoices) {
        if (const auto stored = storedChoice("LIJST"))
            chooseList(*stored, false);
        if (const auto stored = storedChoice("OUTPUT"))
            output_type = std::clamp(*stored, 1, allowemail ? 4 : 3);
        if (const auto stored = storedChoice("VOLGORDE"))
            volgorde = *stored;
    }
    if (printing::printersOf(ctx).names().isEmpty() && !bare) {
        m_noPrinter = true;
        output_type = int(Output::Screen);
    }
    // This method does not call the base's initvar(), so it repeats the closing steps in the same
    // order: printer, output page, direct run. Here a number may also choose the output.
    loadprinter(m_settings.bestandscode);
    chooseOutput(output_type);
    return !directRun(true);
}

void KivMultiPrint::saveChoices()
{
    // The three codes are the ones initvar() reads back; a change in one place needs the same
    // change in the other.
    storeChoice("LIJST", lijst);
    storeChoice("OUTPUT", output_type);
    storeChoice("VOLGORDE", volgorde);
}

void KivMultiPrint::designReport()
{
    // Cleared before anything can fail or be refused, so one tick serves one attempt and the next
    // Ok prints again.
    modifyReport = false;
    if (!requireReportDesign(ctx))
        return refreshform();
    const report::Library library(ctx.appl.progdir);
    try {
        const QString name = m_settings.rapport.trimmed();
        // Changes go to the dossier's own copy, which the next print finds before the system's.
        if (!library.has(name, report::Library::Shelf::User))
            library.copyToUser(name);
        report::editLayout(library, name, report::Library::Shelf::User, this, printing::layoutSample(ctx, name),
                           [](QWidget& window) { runModal(window); });
        // Built from oldcaption() rather than the present caption, so that editing several layouts
        // in turn does not string their names together. After an exception this line is skipped
        // and the caption stays.
        setCaption(oldcaption() + " R : " + name);
    } catch (const std::exception& error) {
        ctx.prompt.tell(QString::fromUtf8(error.what()));
    }
    refreshform();
}

} // namespace orbelin
