#include "printing/print_run.h"

#include "core/appl.h"
#include "core/currency.h"
#include "core/date_format.h"
#include "core/diagnostics.h"
#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/file_system.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "messaging/email.h"
#include "platform/db/database.h"
#include "platform/expr/scope.h"
#include "platform/report/error.h"
#include "platform/report/export.h"
#include "platform/report/library.h"
#include "platform/report/plan.h"
#include "platform/report/printers.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

namespace orbelin::printing {
namespace {

/// Where the file chooser opens: the folder of the settings for stored files, when it exists.
QString proposedFolder(const Context& ctx)
{
    const QString& folder = ctx.sysvar.filepath;
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

QString layoutName(const QString& name)
{
    QString bare = name.trimmed();
    if (bare.endsWith(".json", Qt::CaseInsensitive))
        bare.chop(5);
    return bare;
}

/// The file's extension put in place of its own; only the file's name is lower-cased, since the folder is another
/// folder in other letters.
QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    if (const qsizetype dot = name.lastIndexOf('.'); dot > 0)
        name.truncate(dot);
    name = (name + '.' + extension).toLower();
    const QString folder = info.path();
    return path.contains('/') ? QDir(folder).filePath(name) : name;
}

QString temporaryFolder(Context& ctx)
{
    return ctx.appl.tempdir.isEmpty() ? QDir::tempPath() : ctx.appl.tempdir;
}

/// The document's own names for the placeholders of its mail texts.
class DocumentScope : public expr::Scope {
public:
    explicit DocumentScope(const report::Data& data) : m_data(data) {}
    std::optional<Value> value(const QString& name) const override
    {
        const auto found = m_data.values.constFind(name.toLower());
        return found == m_data.values.constEnd() ? Scope::value(name) : std::optional<Value>(*found);
    }
    std::optional<Value> member(const QString& owner, const QString& name) const override
    {
        const auto found = m_data.values.constFind((owner + '.' + name).toLower());
        return found == m_data.values.constEnd() ? Scope::member(owner, name) : std::optional<Value>(*found);
    }

private:
    const report::Data& m_data;
};

/// The letterhead flag of a counter row, when the code has a row.
std::optional<bool> emailHeader(Context& ctx, const QString& code)
{
    using namespace nrpx;
    const auto row = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    if (!row)
        return std::nullopt;
    return bool((*row)[nr_emailheader]);
}

} // namespace

PrintDialogCore::PrintDialogCore(Context& ctx, DialogKind kind) : m_ctx(ctx)
{
    m_settings.kind = kind;
    init_lumet();
}

void PrintDialogCore::init_lumet()
{
    tOutputTypes = outputTypes();
    tOutputDestination = outputDestinations();
    m_settings.sel_outputtype = "PDF";
    m_settings.sel_outputdestination = "O";
}

report::Job PrintDialogCore::rapport_command(const ReportCopy& copy, const PageRange& pages) const
{
    report::Job request{.layout = copy.name, .library = report::Library(copy.folder), .letterhead = copy.letterhead};
    request.draft = copy.layout;
    // Labels print whole, as on the printer.
    if (m_settings.labels) {
        request.firstPage = 1;
        request.lastPage = 0;
        return request;
    }
    request.firstPage = pages.first;
    request.lastPage = pages.last;
    request.summaryOnly = isList() && m_settings.summary;
    // The bands as the list dialog sets them in its copy, for this print only.
    request.newPageAfterTitle = m_settings.titleOnNewPage;
    if (m_settings.printSummary)
        request.printSummary = *m_settings.printSummary;
    request.newPageBeforeSummary = m_settings.summaryOnNewPage;
    return request;
}

bool PrintDialogCore::controle_data()
{
    if (print_alias && !print_alias->data.rows.isEmpty())
        return true;
    if (!m_settings.directcloseparameter)
        m_ctx.prompt.tell(translated(m_ctx, "_SYSTEEM.NODATA"));
    return false;
}

bool PrintDialogCore::setprinter(ReportCopy& copy, const report::Printers& printers)
{
    const QString header = m_settings.letterhead();
    // On a PC without printers a preview or a file has no printer to be set up for, and nothing went wrong.
    if (m_settings.output != Output::Printer && printers.names().isEmpty()) {
        copy.letterhead = header;
        return false;
    }
    const int copies = m_copiesPerPass > 0 ? m_copiesPerPass : m_settings.copiesInForce();
    if (m_settings.pprinterenv.trimmed().isEmpty())
        return RapSetPRT(m_ctx, printers, copy,
                         {.printer = m_settings.pprinter,
                          .tray = m_settings.plade,
                          .copies = copies,
                          .printheader = !header.isEmpty()},
                         {.headerReport = header});
    RapSetPRT9(m_ctx, printers, copy, m_settings.pprinter, copies, header, m_settings.pprinterenv, report_papersize,
               report_orientation);
    return true;
}

report::Job PrintDialogCore::overPrintCursor(const report::Job& request) const
{
    report::Job job = request;
    // The request names the copy: what the copy holds when it runs is what prints.
    if (job.draft && job.draft == m_copy.layout)
        job.letterhead = m_copy.letterhead;
    if (print_alias) {
        // The dialog as it is now: what the run changed in it, the letterhead flag or the output type, shows.
        job.data = withDialogValues(print_alias->data);
        job.title = print_alias->title;
        if (m_settings.nodetail)
            job.data.rows = print_alias->data.rows.single(m_settings.gotop ? 0 : print_alias->currentRow);
    }
    job.data.set("PV_Copie", PV_Copie).set("PV_LastRec", PV_LastRec);
    if (m_pages)
        job.data.set("PnPages", *m_pages);
    // Settings and the firm's data, for letterheads and the mail texts.
    addContext(job.data, contextData(m_ctx));
    return job;
}

report::Data PrintDialogCore::withDialogValues(report::Data data) const
{
    report::Data dialog{.rows = data.rows};
    printFormValues(dialog);
    for (auto value = dialog.values.cbegin(); value != dialog.values.cend(); ++value)
        if (!data.values.contains(value.key()))
            data.values.insert(value.key(), value.value());
    return data;
}

void tellPrinterUnavailable(Context& ctx, const QString& printer, const QString& error)
{
    if (!ctx.appl.print_melding_tonen)
        return;
    const QString unavailable = ctx.appl.taal == "F" ? "Erreur : Imprimante pas dipsonible."
                                                     : "Probleem bij afdrukken : printer is niet beschikbaar.";
    ctx.prompt.tell(QString("%1\n%2: %3").arg(unavailable, printer, error));
}

bool PrintDialogCore::print(const report::Job& request, int copy, int ofCopies)
{
    report::PrinterSetup setup = m_copy.printer;
    setup.copy = copy;
    setup.ofCopies = ofCopies;
    const report::Outcome outcome = m_printers->print(overPrintCursor(request), setup);
    if (!outcome.ok()) {
        // The clerk is told, and the run goes on with its other copies and its archive copy.
        m_printerFailed = true;
        tellPrinterUnavailable(m_ctx, setup.printer, outcome.error);
        return false;
    }
    m_result.printed.push_back({.printer = setup.printer,
                                .tray = setup.tray,
                                .copies = setup.copies,
                                .printheader = !m_copy.letterhead.isEmpty()});
    return true;
}

bool PrintDialogCore::toPrinter(const report::Job& request, int pass, int passes, int copies)
{
    if (!m_settings.docflow || m_settings.flow.empty())
        return print(request, passes > 1 ? pass : 0, passes > 1 ? passes : 0);
    // Along the flow each paper type takes its share of the copies, on this PC's printer for it. A paper type whose
    // printer fails leaves the others to print.
    const std::vector<PrinterJob> steps = walkFlow(m_ctx, m_settings.flow, copies);
    int total = 0;
    for (const PrinterJob& where : steps)
        total += where.copies;
    const bool eachCopyApart = m_settings.printcopies && !isList() && total > 1;
    bool allWent = true;
    const auto printOn = [&](const PrinterJob& where, int copy, int ofCopies) {
        if (!RapSetPRT(m_ctx, *m_printers, m_copy, where, {.headerReport = "header"})) {
            m_printerFailed = true;
            allWent = false;
            return;
        }
        if (!print(request, copy, ofCopies))
            allWent = false;
    };
    for (const PrinterJob& where : steps) {
        if (isList()) {
            printOn(where, 0, 0);
            continue;
        }
        const int runs = m_settings.printcopies ? where.copies : 1;
        for (int run = 0; run < runs; ++run) {
            PrinterJob one = where;
            one.copies = m_settings.printcopies ? 1 : where.copies;
            printOn(one, eachCopyApart ? PV_Copie : 0, eachCopyApart ? total : 0);
            ++PV_Copie;
        }
    }
    return allWent;
}

void PrintDialogCore::archive(const report::Job& request, const ArchiveCall& call)
{
    if (hooks.archive)
        hooks.archive(overPrintCursor(request), call);
}

void PrintDialogCore::takeMailHeader()
{
    const QString code =
        m_settings.bestandscode_email.isEmpty() ? m_settings.bestandscode : m_settings.bestandscode_email;
    const std::optional<bool> flag = emailHeader(m_ctx, code);
    if (!flag)
        return;
    if (!isList() && m_settings.printheader2)
        m_settings.printheader2 = *flag;
    else
        m_settings.printheader = *flag;
}

bool PrintDialogCore::set_email(const QString& rapport)
{
    // The counter row's letterhead flag stays with the dialog for later runs; the file is written.
    const QString code =
        isList() && !m_settings.bestandscode_email.isEmpty() ? m_settings.bestandscode_email : m_settings.bestandscode;
    if (const std::optional<bool> flag = emailHeader(m_ctx, code))
        m_settings.printheader = *flag;
    const report::Data values = withDialogValues(print_alias ? print_alias->data : report::Data());
    const DocumentScope document(values);
    const bool toGo = oemail.getemail(m_ctx, m_settings.bestandscode, &document);

    // This PC's printer for mail sets the layout up, one copy from the first tray, as the dialog keeps it for later
    // runs; the mailed file is written already and does not change. A layout that does not load has nothing to set.
    const std::optional<db::Row> mailRow = m_ctx.db.find(f_usset::tag::code, {m_ctx.appl.machine, "EML"});
    if (mailRow && m_printers) {
        const QString folder = print_alias ? print_alias->layoutFolder : QString();
        try {
            m_mailCopy = ReportCopy{
                .name = layoutName(rapport),
                .folder = folder,
                .layout = std::make_shared<report::Layout>(report::Library(folder).load(layoutName(rapport)))};
            (void)RapSetPRT(m_ctx, *m_printers, m_mailCopy,
                            {.printer = QString((*mailRow)[f_usset::uss_set1]).trimmed(),
                             .tray = 1,
                             .copies = 1,
                             .printheader = m_settings.printheader});
        } catch (const std::exception&) {
            m_mailCopy = {};
        }
    }
    // Without a printer for mail the mail goes as it is; the clerk who cancels the review sends nothing.
    return toGo;
}

bool PrintDialogCore::print_scherm(const report::Job& request)
{
    const report::Job job = overPrintCursor(request);
    // The report engine's own preview when the setting asks for it, else the preview window of the export; a list's
    // is modeless unless the setting makes it modal.
    report::Outcome outcome;
    try {
        if (m_ctx.sysvar.__print_preview_eigen && hooks.ownPreview)
            outcome = hooks.ownPreview(job);
        else if (!hooks.preview)
            throw std::runtime_error("Geen venster voor het afdrukvoorbeeld");
        else
            outcome = hooks.preview(job, !isList() || m_ctx.sysvar.__print_preview_modal);
    } catch (const std::exception& error) {
        m_ctx.prompt.tell(isList() ? QString("Error tijdens aanroepen van Lumet")
                                   : "Error tijdens aanroepen van Lumet\r\n" + tryErrorMessage(error));
        return false;
    }
    if (!outcome.ok()) {
        // The reason follows, so that a layout that cannot be run can be mended.
        m_ctx.prompt.tell("Error tijdens aanmaken rapport\r\n" + outcome.error);
        return false;
    }
    return true;
}

RunEnd PrintDialogCore::print_bestand(const report::Job& request, bool silent)
{
    const OutputType* type = findOutputType(tOutputTypes, m_settings.sel_outputtype);
    if (!type) {
        m_ctx.prompt.tell("Onbekend type uitvoer : " + m_settings.sel_outputtype);
        return RunEnd::Failed;
    }
    report::Job job = overPrintCursor(request);
    if (type->flat) {
        // The sheet holds every row of the print cursor: the layout and what it prints play no part.
        if (print_alias)
            job.data.rows = print_alias->data.rows;
        return flatFile(job, silent);
    }
    const QString extension = type->extension;
    const QString destination = m_settings.sel_outputdestination.trimmed().toUpper();
    const QString named = m_settings.bijlage_naam.trimmed();
    const QString stem = request.layout;
    QString path;
    if (m_settings.print_bestand_lumet) {
        path = m_settings.print_bestand_filename;
    } else if (destination == "O") {
        const QString base = isList() && !named.isEmpty() ? named : stem;
        // A list's name that carries an extension loses the unique letters with it, as the file is then named; a
        // label layout's name is one with its extension, whether the dialog prints it as labels or as a report. The
        // session's folder is the user's alone.
        const bool labelLayout = m_settings.labels || (request.draft && request.draft->labels);
        const bool hasExtension =
            isList() && (QFileInfo(base).fileName().contains('.') || (named.isEmpty() && labelLayout));
        path = QDir(temporaryFolder(m_ctx)).filePath(hasExtension ? base : UniqueFileName(base));
    } else if (destination == "E") {
        // Each mail gets a folder of its own, so that a file that could not be written is never the last one's.
        QTemporaryDir folder(QDir(temporaryFolder(m_ctx)).filePath("mail_XXXXXX"));
        if (!folder.isValid()) {
            m_ctx.prompt.tell("Error tijdens aanmaken Lumet bestand : " + folder.errorString());
            return RunEnd::Failed;
        }
        folder.setAutoRemove(false);
        path = QDir(folder.path()).filePath(named.isEmpty() ? stem : named);
    } else {
        path = m_settings.sel_outputfile.trimmed();
        if (path.isEmpty() && hooks.chooseFile)
            path = hooks.chooseFile(proposedFolder(m_ctx), extension);
        if (path.isEmpty())
            return RunEnd::Cancelled;
    }
    path = withExtension(path, extension);

    const report::Outcome outcome = exportTo(job, *type, path);
    if (!outcome.ok()) {
        m_ctx.prompt.tell("Error tijdens aanmaken Lumet bestand : " + outcome.error);
        return RunEnd::Failed;
    }
    m_result.file = path;
    // A file that the next run goes on in is not complete yet.
    if (m_settings.print_bestand_lumet)
        return RunEnd::Done;
    if (destination == "E") {
        if (!set_email(m_settings.rapport))
            return RunEnd::Cancelled;
        return oemail.sendmail(m_ctx, path) ? RunEnd::Done : RunEnd::Failed;
    }
    if (destination == "B") {
        if (!m_settings.directcloseparameter && !silent)
            m_ctx.prompt.tell("Bestand aangemaakt : " + path);
    } else if (hooks.openFile) {
        hooks.openFile(path);
    }
    return RunEnd::Done;
}

report::Outcome PrintDialogCore::exportTo(const report::Job& job, const OutputType& type, const QString& path)
{
    if (!m_settings.print_bestand_lumet && !m_settings.print_bestand_noeject)
        return report::exportFile(job, type.format, path);
    if (!m_settings.print_bestand_lumet) {
        m_settings.print_bestand_lumet = std::make_shared<report::FileExport>(type.format, path);
        m_settings.print_bestand_filename = path;
    }
    report::Outcome outcome = m_settings.print_bestand_lumet->add(
        job, m_settings.print_bestand_noeject ? report::Eject::No : report::Eject::Yes);
    if (outcome.ok() && !m_settings.print_bestand_noeject)
        outcome = m_settings.print_bestand_lumet->finish();
    if (!outcome.ok() || !m_settings.print_bestand_noeject) {
        m_settings.print_bestand_lumet.reset();
        m_settings.print_bestand_filename.clear();
    }
    return outcome;
}

RunEnd PrintDialogCore::flatFile(const report::Job& job, bool silent)
{
    const QString destination = m_settings.sel_outputdestination.trimmed().toUpper();
    QString path;
    if (destination == "O") {
        path = QDir(temporaryFolder(m_ctx)).filePath(UniqueFileName(job.layout));
    } else {
        if (!isList())
            path = m_settings.sel_outputfile.trimmed();
        if (path.isEmpty() && hooks.chooseFile)
            path = hooks.chooseFile(proposedFolder(m_ctx), "XLS");
        if (path.isEmpty())
            return RunEnd::Cancelled;
    }
    path = withExtension(path, "xls");
    const report::Outcome outcome = report::exportFile(job, report::Format::ExcelFlat, path);
    if (!outcome.ok()) {
        m_ctx.prompt.tell("Error tijdens aanmaken Lumet bestand : " + outcome.error);
        return RunEnd::Failed;
    }
    m_result.file = path;
    if (destination == "O") {
        if (hooks.openFile)
            hooks.openFile(path);
    } else if (isList() || (!m_settings.directcloseparameter && !silent)) {
        m_ctx.prompt.tell("bestand aangemaakt : " + path);
    }
    return RunEnd::Done;
}

bool PrintDialogCore::copyLayout(const QString& name, const QString& folder)
{
    // The run keeps its own copy of the layout: what the printer set-up writes, it writes there.
    try {
        m_copy = ReportCopy{.name = name,
                            .folder = folder,
                            .layout = std::make_shared<report::Layout>(report::Library(folder).load(name))};
        return true;
    } catch (const std::exception& error) {
        // The run's copy in the session's folder is named, and why the layout would not be copied.
        const QString target = QDir(temporaryFolder(m_ctx)).filePath(name + ".*");
        m_ctx.prompt.message(
            {.text = "Error tijdens kopieren rapport : " + target + "\r\n" + QString::fromUtf8(error.what()),
             .kind = MessageKind::Stop});
        return false;
    }
}

RunResult PrintDialogCore::printRun(const PrintSource& source, const report::Printers& printers)
{
    // What the layout writes as text has the decimal comma while it runs; the forms have the point again after it.
    setDateFormat(m_ctx, 2);
    m_printers = &printers;
    m_result = {};
    m_printerFailed = false;
    m_cleanFirst = true;
    const auto after = qScopeGuard([this] {
        setDateFormat(m_ctx, 1);
        m_printers = nullptr;
        m_copiesPerPass = 0;
        m_pages.reset();
    });

    QString name = layoutName(m_settings.rapport);
    const bool toFileOrMail = m_settings.output == Output::File || m_settings.output == Output::Email;
    if (!isList() && m_ctx.sysvar.factuur_mailen_ander_rapport && toFileOrMail && !m_settings.rapport_mail.isEmpty())
        name = layoutName(m_settings.rapport_mail);

    print_alias = source;
    if (!controle_data()) {
        m_result.end = RunEnd::NoData;
        return m_result;
    }
    if (!copyLayout(name, source.layoutFolder))
        return m_result;
    m_result.passesMade = true;

    // Every document of a run gets the same count; a stored count of 0 is one copy.
    int perPass = m_settings.copiesInForce();
    int passes = 1;
    if (m_settings.printcopies && !m_settings.docflow) {
        if (m_settings.output == Output::Printer)
            passes = perPass;
        perPass = 1;
    }
    m_copiesPerPass = perPass;
    m_ctx.appl.print_melding_tonen = m_settings.output == Output::Printer;
    if (m_settings.nodriver)
        m_copy.printer = {.printer = installedPrinter(m_settings.pprinter, printers.names()), .copies = perPass};
    else
        (void)setprinter(m_copy, printers); // a PC without printers still previews and writes files

    PageRange pages;
    if (m_settings.van > 0)
        pages = {m_settings.van, m_settings.tot > 0 ? m_settings.tot : 999};
    PV_LastRec = isList() ? lastRecordRead(source) : source.lastRecord;
    // A list has no switch that keeps its prints out of the archive.
    const bool archives = isList() || !m_settings.digitaal_archief_niet_aanmaken;

    RunEnd end = RunEnd::Done;
    for (int pass = 1; pass <= passes && end == RunEnd::Done; ++pass) {
        const report::Job request = rapport_command(m_copy, pages);
        PV_Copie = pass;
        if (m_settings.pagbereken) {
            report::Job whole = overPrintCursor(request);
            whole.firstPage = 1;
            whole.lastPage = 0;
            m_pages = report::countPages(whole).pages;
            m_ctx.appl.totpages = *m_pages;
        }
        switch (m_settings.output) {
        case Output::Printer:
            if (pass == 1 && archives && hooks.Tresk_logging)
                m_cleanFirst = hooks.Tresk_logging();
            // A print that the printer did not take was told; the other copies and the archive copy still follow.
            (void)toPrinter(request, pass, passes, perPass);
            // The document dialog files pass 1; the list dialog's archive step closes its log at every pass.
            if (archives && (pass == 1 || isList()))
                archive(request, {.pass = pass, .cleanFirst = m_cleanFirst});
            break;
        case Output::Screen:
            end = print_scherm(request) ? RunEnd::Done : RunEnd::Failed;
            break;
        case Output::File:
            takeMailHeader();
            (void)setprinter(m_copy, printers);
            if (!m_settings.keepOutputFile)
                m_settings.sel_outputfile.clear();
            end = print_bestand(request);
            break;
        case Output::Email:
            m_settings.sel_outputdestination = "E";
            m_settings.sel_outputtype = "PDF";
            if (!isList() && m_settings.email_printheader)
                m_settings.printheader = *m_settings.email_printheader;
            else
                takeMailHeader();
            (void)setprinter(m_copy, printers);
            end = print_bestand(request);
            // A mailed list is not filed in the archive; its automatic copy is still made.
            if (end == RunEnd::Done && pass == 1 && archives)
                archive(request, {.pass = pass, .archive = !isList()});
            break;
        }
    }
    // Outside programs, a file dialog or a PDF printer, may have moved the working folder.
    m_ctx.appl.restoredefault();
    m_ctx.appl.print_melding_tonen = true;
    oemail.to.clear();
    m_result.end = end == RunEnd::Done && m_printerFailed ? RunEnd::PrinterFailed : end;
    return m_result;
}

qint64 PrintDialogCore::lastRecordRead(const PrintSource& source) const
{
    // The number of the print cursor's last row is its count. It is counted only when the print can read it, so that a
    // long list made as it is read is not read once more for nothing.
    const QSet<QString> names = namesRead(source);
    if (!names.contains(QStringLiteral("*")) && !names.contains(QStringLiteral("pv_lastrec")))
        return 0;
    return source.data.rows.count();
}

QSet<QString> PrintDialogCore::namesRead(const PrintSource& source) const
{
    const PrintSettings& settings = m_settings;
    Context& ctx = m_ctx;
    // A flat sheet holds every column, whatever the layout.
    const bool toFile = settings.output == Output::File || settings.output == Output::Email;
    if (const OutputType* type = findOutputType(tOutputTypes, settings.sel_outputtype); toFile && type && type->flat)
        return {QStringLiteral("*")};
    const report::Library library(source.layoutFolder);
    const expr::Functions functions = libraryFunctions(ctx);
    QStringList layouts{layoutName(settings.rapport)};
    if (settings.kind != DialogKind::List && ctx.sysvar.factuur_mailen_ander_rapport &&
        !settings.rapport_mail.isEmpty())
        layouts << layoutName(settings.rapport_mail);
    std::vector<report::Layout> letterheads;
    for (const QString& name : {settings.letterhead(), QStringLiteral("header")}) {
        try {
            if (!name.isEmpty())
                letterheads.push_back(library.load(name));
        } catch (const std::exception&) {
            // a letterhead that does not load reads nothing; a run that prints it says why
        }
    }
    QSet<QString> names;
    try {
        for (const QString& name : layouts) {
            const report::Layout layout = library.load(name);
            names.unite(report::Plan(layout, nullptr, ctx.appl.taal, &functions).names);
            for (const report::Layout& letterhead : letterheads)
                names.unite(report::Plan(layout, &letterhead, ctx.appl.taal, &functions).names);
        }
    } catch (const std::exception&) {
        return {QStringLiteral("*")};
    }
    return names;
}

int PrintSettings::copiesInForce() const
{
    // A count of 0 in the set-up is none chosen: the PC's own count applies.
    const int count = copies && *copies > 0 ? *copies : pcopies;
    return std::max(count, 1);
}

QString PrintSettings::letterhead() const
{
    if (kind == DialogKind::List && headerlijst)
        return "headlst";
    if (printheader2)
        return "header2";
    if (printheader)
        return "header";
    return {};
}

report::Data contextData(Context& ctx)
{
    report::Data data;
    data.outer = std::make_shared<ContextScope>(ctx);
    {
        // The layout's procedures write as a print run does, also on the pages that a preview makes after the run.
        const PrintedFormats printed(ctx);
        data.functions = std::make_shared<expr::Functions>(libraryFunctions(ctx));
    }
    data.firm = ctx.ms.ms_fnaam;
    data.language = ctx.appl.taal;
    return data;
}

void addContext(report::Data& data, const report::Data& context)
{
    if (!data.outer)
        data.outer = context.outer;
    if (!data.functions)
        data.functions = context.functions;
    if (data.firm.isEmpty())
        data.firm = context.firm;
    if (data.language.isEmpty())
        data.language = context.language;
}

report::Printers printersOf(Context& ctx)
{
    // A folder without a full path lies in the dossier's own folder, wherever that is moved to.
    QString folder = ctx.sysvar.pdfprinter_map.trimmed();
    if (!folder.isEmpty() && QDir::isRelativePath(folder) && !ctx.appl.progdir.isEmpty())
        folder = QDir(ctx.appl.progdir).filePath(folder);
    // A run that writes several files, a range of invoices say, names the first and the last, not only the last.
    auto first = std::make_shared<QString>();
    auto written = std::make_shared<int>(0);
    return report::Printers(folder, [&ctx, first, written](const QString& path) {
        const QFileInfo file(path);
        if (++*written == 1)
            *first = file.fileName();
        ctx.prompt.notice(*written == 1 ? "Afgedrukt naar " + QDir::toNativeSeparators(path)
                                        : QString("Afgedrukt naar %1: %2 bestanden, van %3 tot %4")
                                              .arg(QDir::toNativeSeparators(file.absolutePath()))
                                              .arg(*written)
                                              .arg(*first, file.fileName()));
    });
}

void setStandardCurrency(const Context& ctx, PrintSource& source)
{
    source.data.set("stfrank", ratesRule(ctx) == RateRule::Multiplies).set("stmunt", ratesCurrency(ctx));
}

} // namespace orbelin::printing
