/*
 * Prints a run of numbered documents, taken either from a list that the user collected or straight
 * from a number range. `build` lays out the controls and `initvar` fills them from the form's
 * parameters and this PC's printer settings. `printAll` then packs those settings into one
 * `RangeRun`, asks the derived form's `Afdruk` for the data of each number and hands it to the
 * run. `m_listMade` decides between list and range: `AddDocs` sets it, and a run that reaches its
 * end clears it. What happened to each number is kept in `m_report`, which `lastRun` returns.
 */
#include "printing/forms/document_range_print.h"

#include "core/appl.h"
#include "core/keyed_rows.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "printing/form_names.h"
#include "printing/forms/print_dialog.h"
#include "printing/forms/printer_setup.h"
#include "printing/range_run.h"
#include "schema/f_usset.h"
#include "ui/grid/grid.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace orbelin {

namespace {

// The input mask has eight nines and the list's `doc_nr` field is eight wide, so all three must
// change together.
constexpr int numberWidth = 8;

} // namespace

// `m_kind` is read from `m_table`, not from `table`, which has already been moved from. This
// relies on `m_table` being declared before `m_kind`, because members are initialised in the order
// of their declaration.
KivDocPrint::KivDocPrint(Context& ctx, DocumentTable table, FormOptions options)
    : KivForm(ctx, std::move(options)), m_table(std::move(table)), m_kind(m_table.kind)
{
}

// Sets `vandoc`, `totdoc`, `docs` and `m_outputs`. `AddDocs` and `removeCurrentDocument` use these
// pointers without a check, so a derived form has to call this before either can run. The controls
// passed in `extra` land between the document group and the print group.
void KivDocPrint::build(Item extra)
{
    const auto numberInput = [this](QString& value, const QString& name) -> KeyInput& {
        KeyOptions options{.mainindex = m_table.index,
                           .opzform = m_table.opzform,
                           .dataform = m_table.dataform,
                           .nulllead = true,
                           .nullleadpos = numberWidth,
                           // The ends of a range need not be documents themselves.
                           .AllowInvalidInput = true};
        // Ties the look-up to the same kind that `inRange` demands in the queries, so that a
        // number is sought among documents of this form's kind.
        if (m_table.kindField)
            options.tablegroep = Binding(m_kind);
        KeyInput& box = keyInput(*this, value, std::move(options));
        box.named(name).mask("99999999").maxLength(numberWidth);
        return box;
    };
    vandoc = &numberInput(vannr, "vandoc");
    totdoc = &numberInput(totnr, "totdoc");
    auto& vanoms = vandoc->description(m_table.docklant).named("vanoms");
    auto& totoms = totdoc->description(m_table.docklant).named("totoms");

    docs = &make<KivBrowse>(m_docs, GridColumns{GridColumn("Nummer", doc_nr).width(10),
                                                GridColumn("Datum", doc_dat).width(10),
                                                {"Klant", doc_klant}});
    // Delete is the one key taken here; for every other key the handler reports that it did
    // nothing with it.
    docs->named("docs").height(8).tabLeaves().onKey([this](const KeyStroke& key) {
        if (!key.is(Qt::Key_Delete))
            return false;
        removeCurrentDocument();
        return true;
    });

    auto& printer = display(m_printerShown).named("Kivtext1");
    auto& setUp = button("...", [this] { setUpPrinter(); })
                      .named("Kivbuttonmenu1")
                      .toolTip("Printer, lade, aantal en pagina's kiezen")
                      .editOnlyIf([this] { return !m_noPrinter; });
    // The group is kept in a member because `initvar` disables its first option on a PC without
    // printers. The change handler guards the same rule for a choice of 1 that still arrives.
    m_outputs =
        &options(output, {"Printer", "Scherm", "Bestand"}).named("Kivoptiongroup1").horizontal().onChange([this] {
            // Without a printer the output stays on the screen.
            if (m_noPrinter && output == 1)
                output = 2;
            return true;
        });
    auto& outputs = *m_outputs;
    auto& file = text(prtfile).named("prtfile").upper().maxLength(12).width(14);
    auto& folder = text(path).named("filepath").width(40);
    auto& chooseFolderButton = button("...", [this] { chooseFolder(); }).named("Kivbutton1");

    setContent(Column{
        Group("Documenten",
              Column{
                  Fields{{"Van nummer", Row{*vandoc, vanoms}}, {"Tot nummer", Row{*totdoc, totoms}}},
                  Row{button("Documenten &Toevoegen aan de lijst", [this] { AddDocs(); }).named("AddDocs"), Stretch()},
                  *docs,
              }),
        std::move(extra),
        Group("Afdrukken", Fields{{"Afdrukken op", Row{printer, setUp, Stretch()}},
                                  {"", outputs},
                                  {"Bestand", Row{file, Stretch()}},
                                  {"Path", Row{folder, chooseFolderButton}}}),
        Row{Stretch(), button("&Ok", [this] { printAll(); }).named("Command1").asDefault(),
            button("&Cancel", [this] { release(); }).named("Command2").asCancel()},
    });
}

// The first parameter is the start of the range and the second its end. Both are optional, and the
// form can open with an empty range.
bool KivDocPrint::initvar()
{
    vannr = parameters().text(1).trimmed();
    totnr = parameters().text(2).trimmed();
    if (!vannr.isEmpty())
        vannr = NullLead(vannr, numberWidth);
    // A single number makes a range of one document: with "123" as the only parameter, both ends
    // become 00000123.
    totnr = totnr.isEmpty() ? vannr : NullLead(totnr, numberWidth);
    path = ctx.sysvar.filepath.trimmed();

    const report::Printers installed = printers();
    m_noPrinter = installed.names().isEmpty();
    if (m_noPrinter)
        output = 2;
    // This PC's row for the file code, else the system's default printer with one copy.
    const printing::PrinterChoice choice = printing::loadprinter(ctx, installed, bestandscode);
    pprinter = choice.printer;
    pcopies = choice.copies;
    plade = choice.tray;
    // Without a row of this PC the default printer takes its own paper source, or the first when that is no common one.
    const bool stored =
        !bestandscode.isEmpty() &&
        ctx.db.exists(f_usset::tag::code, fittedKey(f_usset::tag::code, {ctx.appl.machine, bestandscode}));
    // For example, a tray of 0 or 7 becomes 1 when nothing is stored, while a stored row keeps its
    // tray whatever the value.
    if (!stored && (plade < 1 || plade > 3))
        plade = 1;
    m_printerShown = m_noPrinter ? QString("Geen") : pprinter;
    if (m_outputs)
        m_outputs->enableOption(1, !m_noPrinter);
    return true;
}

// Compares the numbers as text, which gives numeric order only when both sides are zero-padded to
// the same width: "00000009" comes before "00000010", but "9" would come after "10". For a table
// of several kinds the kind must match too, since different kinds may use the same number.
db::Expr KivDocPrint::inRange(const QString& from, const QString& to) const
{
    db::Expr condition = m_table.doccode >= from && m_table.doccode <= to;
    if (m_table.kindField)
        condition = *m_table.kindField == m_kind && condition;
    return condition;
}

// Looks up the existing documents of the range and appends those not yet listed, so several ranges
// can be gathered before one print. The inputs are emptied afterwards, ready for the next range.
void KivDocPrint::AddDocs()
{
    if (!writebuffer())
        return;
    // Set before the query, so it holds even when the range yields nothing. From here on
    // `printAll` prints the list and ignores the inputs, also when every row has been deleted
    // again.
    m_listMade = true;
    const QString from = vannr.trimmed();
    const QString to = totnr.trimmed().isEmpty() ? from : totnr.trimmed();
    // Starts with the numbers already listed. With 5 to 8 in the list, adding 7 to 10 appends just
    // 9 and 10.
    QSet<QString> known;
    for (const db::Row& row : m_docs)
        known.insert(row.value(doc_nr).toString());
    db::Query query(m_table.index);
    query.where(inRange(from, to));
    for (const db::Row& found : ctx.db.rows(query)) {
        const QString number = found[m_table.doccode];
        if (known.contains(number))
            continue;
        known.insert(number);
        db::Row& row = m_docs.append();
        row.setValue(doc_nr, number);
        row.setValue(doc_dat, found.value(m_table.docdat));
        row.setValue(doc_klant, found.value(m_table.docklant).toString());
    }
    vannr.clear();
    totnr.clear();
    refreshform();
    docs->refreshgrid();
    vandoc->setFocus();
}

void KivDocPrint::removeCurrentDocument()
{
    // A negative index means that the grid has no current row, as with an empty list.
    const int index = docs->index();
    if (index < 0)
        return;
    // The row goes from the row set first; the grid then has to reload, or it would go on showing
    // the old rows.
    m_docs.remove(index);
    docs->rows().reload();
    docs->refreshgrid();
}

QStringList KivDocPrint::listed() const
{
    QStringList numbers;
    for (const db::Row& row : m_docs)
        numbers << row.value(doc_nr).toString();
    return numbers;
}

// Used when no list was made. The ends are turned into numbers for the gap count and padded again
// for the text comparison in `inRange`. An empty end stands for the start, so one filled input
// prints one document.
QStringList KivDocPrint::numbersOfRange(bool& missing)
{
    const Decimal first = xVAL(vannr);
    const Decimal last = totnr.trimmed().isEmpty() ? first : xVAL(totnr);
    missing = false;
    if (first > last)
        return {};
    // One query for the documents that exist in the range, however wide it is.
    db::Query query(m_table.index);
    query.where(inRange(NullLead(first, numberWidth), NullLead(last, numberWidth)));
    query.select({m_table.doccode});
    QStringList numbers;
    for (const db::Record& record : ctx.db.records(query))
        numbers << record.value(m_table.doccode).toString();
    // A range without gaps holds last - first + 1 documents, so a count of at most last - first
    // means that some are absent. For 5 to 8 the difference is 3: four documents found is
    // complete, three is not.
    missing = Decimal(qint64(numbers.size())) <= last - first;
    return numbers;
}

// Prints document by document through one `RangeRun` and sorts each number into printed or
// refused. Numbers without data set `missing` and are skipped. Nothing happens when `writebuffer`
// does not accept the pending input.
void KivDocPrint::printAll()
{
    if (!writebuffer())
        return;
    m_report = {};
    // `copies` from the printer set-up goes before `pcopies`, the count loaded for this PC.
    printing::RangeSettings settings{.rapport = rapport,
                                     .labels = labels,
                                     .printheader = printheader,
                                     .summary = summary,
                                     .pagbereken = pagbereken,
                                     .van = van,
                                     .tot = tot,
                                     .printer = pprinter,
                                     .tray = plade,
                                     .copies = copies.value_or(pcopies),
                                     .output = printing::RangeOutput(output),
                                     .file = prtfile,
                                     .folder = path,
                                     .currentFolder = currentFolder()};
    // The title and summary settings are passed on only for forms that set `changetitel` or
    // `changeslot`; otherwise `RangeSettings` keeps its own defaults.
    if (changetitel)
        settings.titleOnNewPage = TitelNB;
    if (changeslot) {
        settings.printSummary = Slot;
        settings.summaryOnNewPage = SlotNB;
    }
    // The callback goes through the virtual `preview`, so a derived form can replace how a job is
    // shown. It captures this form, which must outlive the run.
    printing::RangeRun run(ctx, std::move(settings), printers(),
                           [this](const report::Job& job) { return preview(job); });
    // The gap check applies to a range only. With a list, `missing` can still be set below, when a
    // listed document turns out to have no data.
    const QStringList numbers = m_listMade ? listed() : numbersOfRange(m_report.missing);
    bool stopped = false;
    for (const QString& number : numbers) {
        // Data without rows counts as missing as well, so no empty print goes out.
        const std::optional<printing::PrintSource> source = Afdruk(number);
        if (!source || source->data.rows.isEmpty()) {
            m_report.missing = true;
            continue;
        }
        const printing::RunEnd end = run.print(*source);
        if (end == printing::RunEnd::Failed) {
            stopped = true;
            break;
        }
        // A document that its printer did not take was told, and the next one is tried.
        if (end == printing::RunEnd::PrinterFailed)
            m_report.refused << number;
        else
            m_report.printed << number;
    }
    // `finish` ends the run after the last document and can itself fail, which then counts as a
    // stop. After a failed document it is not called, and no files are entered in the report.
    if (!stopped) {
        stopped = !run.finish();
        if (!run.written().isEmpty())
            m_report.files << run.written();
    }
    // Refused documents make the run count as failed, yet they do not keep the dialog open; only
    // `stopped` does that.
    m_report.failed = stopped || !m_report.refused.isEmpty();
    // Missing numbers are said once for the run.
    if (m_report.missing)
        ctx.prompt.tell(translated(ctx, "_SYSTEEM.NODATA"));
    if (stopped) {
        // The dialog stays with its list, to print again once the cause is mended.
        refreshform();
        return;
    }
    // A run that went to its end closes, also when its printer refused documents: the clerk was told which, and the
    // list again would print the others twice.
    m_docs.clear();
    m_listMade = false;
    release();
}

void KivDocPrint::setUpPrinter()
{
    // The set-up form receives at least one copy, so a count of 0 for this PC is offered there as
    // 1.
    const PrinterSetupRequest request{.rapport = rapport,
                                      .printer = pprinter,
                                      .copies = std::max(copies.value_or(pcopies), 1),
                                      .tray = plade,
                                      .van = van,
                                      .tot = tot};
    const FormResult result = forms().run(formNames::prsetup, FormArguments::with(request));
    // The cast gives null when the result carries no request, as after a cancel, and then all
    // values stay as they were.
    if (const auto* chosen = std::any_cast<PrinterSetupRequest>(&result.data)) {
        pprinter = chosen->printer;
        // A count of 0 is none chosen: this PC's own count stays in force.
        copies = chosen->copies > 0 ? std::optional<int>(chosen->copies) : std::nullopt;
        plade = chosen->tray;
        van = chosen->van;
        tot = chosen->tot;
        m_printerShown = pprinter;
    }
    refreshform();
}

void KivDocPrint::chooseFolder()
{
    const QString chosen = askFolder(path.isEmpty() ? currentFolder() : path);
    if (chosen.isEmpty())
        return;
    // `cleanPath` strips a trailing slash, so one is added to make the path usable as a prefix for
    // a file name.
    path = QDir::cleanPath(chosen) + '/';
    refreshform();
}

report::Outcome KivDocPrint::preview(const report::Job& job)
{
    return previewJob(*this, job, true);
}

QString KivDocPrint::askFolder(const QString& start)
{
    return QFileDialog::getExistingDirectory(this, "Selecteer een directory", start);
}

// Falls back to the home folder when the system names no documents folder, so the result can serve
// as a starting folder in `chooseFolder`.
QString KivDocPrint::currentFolder() const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace orbelin
