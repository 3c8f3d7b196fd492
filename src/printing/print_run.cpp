#include "printing/print_run.h"

#include "core/appl.h"
#include "core/currency.h"
#include "core/date_format.h"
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

/// The counter row's letterhead flag for mailed and written documents, when the code has one.
std::optional<bool> emailHeader(Context& ctx, const PrintSettings& settings)
{
    using namespace nrpx;
    const QString code = settings.bestandscode_email.isEmpty() ? settings.bestandscode : settings.bestandscode_email;
    const auto row = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    if (!row)
        return std::nullopt;
    return bool((*row)[nr_emailheader]);
}

void applyEnvironment(report::PrinterSetup& setup, const QString& environment)
{
    for (const QString& line : environment.split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts)) {
        const QString key = line.section('=', 0, 0).trimmed().toUpper();
        const QString value = line.section('=', 1).trimmed();
        if (key == "DEFAULTSOURCE" && value.toInt() > 0)
            setup.tray = value.toInt();
        else if (key == "DUPLEX" && value == "2")
            setup.options["sides"] = "two-sided-long-edge";
        else if (key == "DUPLEX" && value == "3")
            setup.options["sides"] = "two-sided-short-edge";
    }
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

class Runner {
public:
    Runner(Context& ctx, PrintSettings& settings, KivEmail& oemail, const PrintSource& source,
           const report::Printers& printers, const PrintHooks& hooks)
        : m_ctx(ctx), m_settings(settings), m_oemail(oemail), m_source(source), m_printers(printers), m_hooks(hooks)
    {
    }

    RunResult run();

private:
    bool loadLayout(const QString& name);
    report::Job job(int pass, const QString& letterhead) const;
    /// Pass `pass` of `passes`, each with `copies` copies.
    RunEnd toPrinter(int pass, int passes, int copies);
    /// `copy` of `ofCopies` when each copy is a print of its own.
    RunEnd print(const report::Job& job, const PrinterJob& where, int copy = 0, int ofCopies = 0);
    RunEnd toFile(const report::Job& job, bool silent);
    RunEnd flatFile(const report::Job& job, bool silent);
    RunEnd mail(const QString& file);
    void takeMailHeader();
    bool isList() const { return m_settings.kind == DialogKind::List; }

    Context& m_ctx;
    PrintSettings& m_settings;
    KivEmail& m_oemail;
    const PrintSource& m_source;
    const report::Printers& m_printers;
    const PrintHooks& m_hooks;
    QString m_layoutName;
    std::shared_ptr<const report::Layout> m_layout;
    RunResult m_result;
};

bool Runner::loadLayout(const QString& name)
{
    // The run keeps its own copy of the layout: what it changes for this print, it changes there.
    try {
        m_layout = std::make_shared<report::Layout>(report::Library(m_source.layoutFolder).load(name));
        return true;
    } catch (const std::exception& error) {
        m_ctx.prompt.message(
            {.text = "Error tijdens kopieren rapport : " + name + "\r\n" + QString::fromUtf8(error.what()),
             .kind = MessageKind::Stop});
        return false;
    }
}

report::Job Runner::job(int pass, const QString& letterhead) const
{
    report::Job job = passJob(m_ctx, m_settings, m_source, m_layoutName, pass);
    job.draft = m_layout;
    job.letterhead = letterhead;
    return job;
}

RunEnd Runner::print(const report::Job& job, const PrinterJob& where, int copy, int ofCopies)
{
    const QStringList installed = m_printers.names();
    if (installed.isEmpty()) {
        m_ctx.prompt.tell("Ongeldige printer");
        return RunEnd::Failed;
    }
    report::PrinterSetup setup{.printer = installedPrinter(where.printer, installed),
                               .tray = where.tray,
                               .copies = where.copies,
                               .copy = copy,
                               .ofCopies = ofCopies,
                               // With the paper setting off, the printer keeps to the paper it holds.
                               .askPaperSize = m_ctx.sysvar.papersize};
    if (!m_settings.nodriver && !m_settings.docflow)
        applyEnvironment(setup, m_settings.pprinterenv);
    const report::Outcome outcome = m_printers.print(job, setup);
    if (!outcome.ok()) {
        if (m_ctx.appl.print_melding_tonen) {
            const QString unavailable = m_ctx.appl.taal == "F"
                                            ? "Erreur : Imprimante pas dipsonible."
                                            : "Probleem bij afdrukken : printer is niet beschikbaar.";
            m_ctx.prompt.tell(QString("%1\n%2: %3").arg(unavailable, where.printer, outcome.error));
        }
        return RunEnd::Failed;
    }
    m_result.printed.push_back(where);
    return RunEnd::Done;
}

RunEnd Runner::toPrinter(int pass, int passes, int copies)
{
    if (!m_settings.docflow || m_settings.flow.empty()) {
        const QString letterhead = m_settings.nodriver ? QString() : m_settings.letterhead();
        return print(
            job(pass, letterhead),
            {.printer = m_settings.pprinter, .tray = m_settings.nodriver ? 0 : m_settings.plade, .copies = copies},
            passes > 1 ? pass : 0, passes > 1 ? passes : 0);
    }
    // Along the flow each paper type takes its share of the copies, on this PC's printer for it.
    const std::vector<PrinterJob> steps = walkFlow(m_ctx, m_settings.flow, copies);
    int total = 0;
    for (const PrinterJob& where : steps)
        total += where.copies;
    const bool eachCopyApart = m_settings.printcopies && !isList() && total > 1;
    int copy = 1;
    for (const PrinterJob& where : steps) {
        const QString letterhead = where.printheader ? "header" : QString();
        if (isList()) {
            if (print(job(pass, letterhead), where) != RunEnd::Done)
                return RunEnd::Failed;
            continue;
        }
        const int runs = m_settings.printcopies ? where.copies : 1;
        for (int run = 0; run < runs; ++run) {
            PrinterJob one = where;
            one.copies = m_settings.printcopies ? 1 : where.copies;
            const int thisCopy = copy++;
            if (print(job(thisCopy, letterhead), one, eachCopyApart ? thisCopy : 0, eachCopyApart ? total : 0) !=
                RunEnd::Done)
                return RunEnd::Failed;
        }
    }
    return RunEnd::Done;
}

void Runner::takeMailHeader()
{
    const std::optional<bool> flag = emailHeader(m_ctx, m_settings);
    if (!flag)
        return;
    if (!isList() && m_settings.printheader2)
        m_settings.printheader2 = *flag;
    else
        m_settings.printheader = *flag;
}

RunEnd Runner::mail(const QString& file)
{
    // The counter row's letterhead flag stays with the dialog for later runs; this file is written.
    if (const std::optional<bool> flag = emailHeader(m_ctx, m_settings))
        m_settings.printheader = *flag;
    const DocumentScope document(m_source.data);
    if (!m_oemail.getemail(m_ctx, m_settings.bestandscode, &document))
        return RunEnd::Cancelled;
    return m_oemail.sendmail(m_ctx, file) ? RunEnd::Done : RunEnd::Failed;
}

RunEnd Runner::toFile(const report::Job& job, bool silent)
{
    const OutputType* type = findOutputType(m_settings.sel_outputtype);
    if (!type) {
        m_ctx.prompt.tell("Onbekend type uitvoer : " + m_settings.sel_outputtype);
        return RunEnd::Failed;
    }
    if (type->flat)
        return flatFile(job, silent);
    const QString extension = type->extension;
    const QString destination = m_settings.sel_outputdestination.trimmed().toUpper();
    const QString named = m_settings.bijlage_naam.trimmed();
    QString path;
    if (destination == "O") {
        const QString base = isList() && !named.isEmpty() ? named : m_layoutName;
        // A list's name that carries an extension loses the unique letters with it, as the file is then named.
        const bool hasExtension = isList() && QFileInfo(base).fileName().contains('.');
        path = QDir(temporaryFolder(m_ctx)).filePath(hasExtension ? base : UniqueFileName(base));
    } else if (destination == "E") {
        // Each mail gets a folder of its own, so that a file that could not be written is never the last one's.
        QTemporaryDir folder(QDir(temporaryFolder(m_ctx)).filePath("mail_XXXXXX"));
        if (!folder.isValid()) {
            m_ctx.prompt.tell("Error tijdens aanmaken Lumet bestand : " + folder.errorString());
            return RunEnd::Failed;
        }
        folder.setAutoRemove(false);
        path = QDir(folder.path()).filePath(named.isEmpty() ? m_layoutName : named);
    } else {
        path = m_settings.sel_outputfile.trimmed();
        if (path.isEmpty() && m_hooks.chooseFile) {
            path = m_hooks.chooseFile(proposedFolder(m_ctx), extension);
        }
        if (path.isEmpty())
            return RunEnd::Cancelled;
    }
    path = withExtension(path, extension);

    const report::Outcome outcome = report::exportFile(job, type->format, path);
    if (!outcome.ok()) {
        m_ctx.prompt.tell("Error tijdens aanmaken Lumet bestand : " + outcome.error);
        return RunEnd::Failed;
    }
    m_result.file = path;
    if (destination == "E")
        return mail(path);
    if (destination == "B") {
        if (!m_settings.directcloseparameter && !silent)
            m_ctx.prompt.tell("Bestand aangemaakt : " + path);
    } else if (m_hooks.openFile) {
        m_hooks.openFile(path);
    }
    return RunEnd::Done;
}

RunEnd Runner::flatFile(const report::Job& job, bool silent)
{
    const QString destination = m_settings.sel_outputdestination.trimmed().toUpper();
    QString path;
    if (destination == "O") {
        path = QDir(temporaryFolder(m_ctx)).filePath(UniqueFileName(m_layoutName));
    } else {
        if (!isList())
            path = m_settings.sel_outputfile.trimmed();
        if (path.isEmpty() && m_hooks.chooseFile) {
            path = m_hooks.chooseFile(proposedFolder(m_ctx), "XLS");
        }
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
        if (m_hooks.openFile)
            m_hooks.openFile(path);
    } else if (isList() || (!m_settings.directcloseparameter && !silent)) {
        m_ctx.prompt.tell("bestand aangemaakt : " + path);
    }
    return RunEnd::Done;
}

RunResult Runner::run()
{
    m_layoutName = layoutName(m_settings.rapport);
    const bool toFileOrMail = m_settings.output == Output::File || m_settings.output == Output::Email;
    if (!isList() && m_ctx.sysvar.factuur_mailen_ander_rapport && toFileOrMail && !m_settings.rapport_mail.isEmpty())
        m_layoutName = layoutName(m_settings.rapport_mail);

    if (m_source.data.rows.isEmpty()) {
        if (!m_settings.directcloseparameter)
            m_ctx.prompt.tell(translated(m_ctx, "_SYSTEEM.NODATA"));
        m_result.end = RunEnd::NoData;
        return m_result;
    }
    if (!loadLayout(m_layoutName))
        return m_result;

    // Every document of a run gets the same count, and a count of 0 is one copy.
    int perPass = m_settings.copiesInForce();
    int passes = 1;
    if (m_settings.printcopies && !m_settings.docflow) {
        if (m_settings.output == Output::Printer)
            passes = perPass;
        perPass = 1;
    }
    m_ctx.appl.print_melding_tonen = m_settings.output == Output::Printer;

    RunEnd end = RunEnd::Done;
    for (int pass = 1; pass <= passes && end == RunEnd::Done; ++pass) {
        switch (m_settings.output) {
        case Output::Printer:
            end = toPrinter(pass, passes, perPass);
            if (end == RunEnd::Done && pass == 1 && m_hooks.archive)
                m_hooks.archive(job(pass, m_settings.letterhead()), pass);
            break;
        case Output::Screen: {
            if (!m_hooks.preview) {
                end = RunEnd::Failed;
                break;
            }
            const report::Outcome outcome =
                m_hooks.preview(job(pass, m_settings.letterhead()), !isList() || m_ctx.sysvar.__print_preview_modal);
            if (!outcome.ok()) {
                m_ctx.prompt.tell("Error tijdens aanmaken rapport\r\n" + outcome.error);
                end = RunEnd::Failed;
            }
            break;
        }
        case Output::File:
            takeMailHeader();
            if (!m_settings.keepOutputFile)
                m_settings.sel_outputfile.clear();
            end = toFile(job(pass, m_settings.letterhead()), false);
            break;
        case Output::Email:
            m_settings.sel_outputdestination = "E";
            m_settings.sel_outputtype = "PDF";
            if (!isList() && m_settings.email_printheader)
                m_settings.printheader = *m_settings.email_printheader;
            else
                takeMailHeader();
            end = toFile(job(pass, m_settings.letterhead()), false);
            if (end == RunEnd::Done && pass == 1 && !isList() && m_hooks.archive)
                m_hooks.archive(job(pass, m_settings.letterhead()), pass);
            break;
        }
    }
    m_ctx.appl.print_melding_tonen = true;
    m_oemail.to.clear();
    m_result.end = end;
    return m_result;
}

} // namespace

int PrintSettings::copiesInForce() const
{
    const int count = copies ? *copies : pcopies;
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

report::Job passJob(Context& ctx, const PrintSettings& settings, const PrintSource& source, const QString& layout,
                    int pass)
{
    report::Job job{
        .layout = layout, .data = source.data, .library = report::Library(source.layoutFolder), .title = source.title};
    job.data.set("PV_Copie", pass).set("PV_LastRec", source.lastRecord);
    // Settings and the firm's data, for letterheads and the mail texts.
    addContext(job.data, contextData(ctx));
    if (!settings.labels) {
        if (settings.van > 0) {
            job.firstPage = settings.van;
            job.lastPage = settings.tot > 0 ? settings.tot : 999;
        }
        job.summaryOnly = settings.kind == DialogKind::List && settings.summary;
    }
    job.newPageAfterTitle = settings.titleOnNewPage;
    if (settings.printSummary)
        job.printSummary = *settings.printSummary;
    job.newPageBeforeSummary = settings.summaryOnNewPage;
    if (settings.pagbereken) {
        const report::Outcome counted = report::countPages(job);
        job.data.set("PnPages", counted.pages);
        ctx.appl.totpages = counted.pages;
    }
    return job;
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

RunResult printRun(Context& ctx, PrintSettings& settings, KivEmail& oemail, const PrintSource& source,
                   const report::Printers& printers, const PrintHooks& hooks)
{
    // What the layout writes as text has the decimal comma while it runs; the forms have the point again after it.
    setDateFormat(ctx, 2);
    const auto forms = qScopeGuard([&ctx] { setDateFormat(ctx, 1); });
    return Runner(ctx, settings, oemail, source, printers, hooks).run();
}

void setStandardCurrency(const Context& ctx, PrintSource& source)
{
    source.data.set("stfrank", ratesRule(ctx) == RateRule::Multiplies).set("stmunt", ratesCurrency(ctx));
}

QSet<QString> namesRead(Context& ctx, const PrintSettings& settings, const PrintSource& source)
{
    // A flat sheet holds every column, whatever the layout.
    const bool toFile = settings.output == Output::File || settings.output == Output::Email;
    if (const OutputType* type = findOutputType(settings.sel_outputtype); toFile && type && type->flat)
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

} // namespace orbelin::printing
