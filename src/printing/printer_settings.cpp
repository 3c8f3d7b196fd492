#include "printing/printer_settings.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "core/global_settings.h"
#include "core/keyed_rows.h"
#include "core/printer_list.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/report/library.h"
#include "platform/report/printers.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"
#include "schema/prtdef.h"
#include "schema/prtdefdc.h"

#include <QPageSize>
#include <QRegularExpression>

namespace orbelin::printing {
namespace {

const QString sharedRow = "*SYSTEEM";

int defaultTray(const report::Printers& printers, const QString& printer)
{
    const std::optional<report::PrinterInfo> info = printer.isEmpty() ? std::nullopt : printers.info(printer);
    return info ? info->defaultTray : 0;
}

} // namespace

PrinterChoice loadprinter(Context& ctx, const report::Printers& printers, const QString& code)
{
    using namespace f_usset;
    PrinterChoice choice;
    const std::optional<db::Row> row =
        code.isEmpty() ? std::nullopt : ctx.db.find(tag::code, fittedKey(tag::code, {ctx.appl.machine, code}));
    if (row) {
        choice.printer = (*row)[uss_set1];
        choice.copies = int((*row)[uss_copies].toInt());
        choice.tray = int((*row)[uss_lade].toInt());
        choice.environment = (*row)[uss_printerenv];
    }
    // A row that only holds the copies, stored before any printer was chosen, prints on the PC's default printer.
    if (choice.printer.trimmed().isEmpty()) {
        choice.printer = printers.defaultName();
        const int tray = defaultTray(printers, choice.printer);
        choice.tray = code.isEmpty() && (tray < 1 || tray > 3) ? 1 : tray;
        choice.environment.clear();
    }
    if (!code.isEmpty() && ctx.sysvar.prtdocflow)
        choice.flow = readFlow(ctx, code);
    return choice;
}

std::vector<FlowStep> readFlow(Context& ctx, const QString& code)
{
    using namespace prtdefdc;
    std::vector<FlowStep> steps;
    for (const db::Row& row : ctx.db.rows(db::Query(tag::code, {code})))
        steps.push_back({.paperType = row[pd_id],
                         .copies = int(row[pd_copies].toInt()),
                         .printheader = row[pd_printheader],
                         .naam = row[pd_naam]});
    return steps;
}

void saveFlow(Context& ctx, const QString& code, const std::vector<FlowStep>& steps)
{
    using namespace prtdefdc;
    ctx.db.transaction([&] {
        // The code's counter row keeps a second saver out until this flow is whole.
        (void)lockOrInsert(ctx.db, nrpx::tag::master,
                           db::Row(nrpx::table).set(nrpx::nr_cod, code).set(nrpx::nr_master, true));
        ctx.db.discard(table, pd_code == code);
        int order = 0;
        for (const FlowStep& step : steps)
            ctx.db.insert(db::Row(table)
                              .set(pd_code, code)
                              .set(pd_order, ++order)
                              .set(pd_id, step.paperType)
                              .set(pd_copies, step.copies)
                              .set(pd_printheader, step.printheader)
                              .set(pd_naam, step.naam));
    });
}

QString flowText(const QString& paperName, int copies, bool printheader)
{
    return QString("%1 (%2 copies%3").arg(paperName.trimmed()).arg(copies).arg(printheader ? ", hoofd)" : ")");
}

void savePrinterConfiguration(Context& ctx, const QString& code, const QString& printer, int tray, int copies,
                              const QString& environment)
{
    using namespace f_usset;
    ctx.db.transaction([&] {
        db::Row row = lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {ctx.appl.machine, code}));
        row.set(uss_set1, printer).set(uss_lade, tray).set(uss_copies, copies).set(uss_printerenv, environment);
        ctx.db.save(row);
    });
}

PrinterStored storePrinterChoice(Context& ctx, const QString& code, const QString& printer, int tray,
                                 const QString& environment)
{
    using namespace f_usset;
    const std::optional<db::Row> row = ctx.db.find(tag::code, fittedKey(tag::code, {ctx.appl.machine, code}));
    if (!row) {
        savePrinterConfiguration(ctx, code, printer, tray, 0, environment);
        return PrinterStored::Yes;
    }
    const db::EditLock lock = ctx.db.tryLock(*row);
    if (!lock)
        return PrinterStored::EditedElsewhere;
    ctx.db.transaction([&] {
        db::Row stored = *ctx.db.findForUpdate(tag::code, fittedKey(tag::code, {ctx.appl.machine, code}));
        ctx.db.save(stored.set(uss_set1, printer).set(uss_lade, tray).set(uss_printerenv, environment));
    });
    return PrinterStored::Yes;
}

db::Row printerSettingsRow(Context& ctx, const QString& code)
{
    using namespace f_usset;
    return ctx.db.transaction([&] {
        return lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {ctx.appl.machine, code}));
    });
}

void storeCopies(Context& ctx, const QString& code, int copies)
{
    using namespace f_usset;
    ctx.db.transaction([&] {
        db::Row row = lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {ctx.appl.machine, code}));
        ctx.db.save(row.set(uss_copies, copies));
    });
}

namespace {

/// Locked for the rest of the transaction.
db::Row lockedCounter(Context& ctx, const QString& code)
{
    return lockOrInsert(ctx.db, nrpx::tag::master,
                        db::Row(nrpx::table).set(nrpx::nr_cod, code).set(nrpx::nr_master, true));
}

} // namespace

db::Row documentCounter(Context& ctx, const QString& code)
{
    return ctx.db.transaction([&] { return lockedCounter(ctx, code); });
}

void storeLastNumber(Context& ctx, const QString& code, const Decimal& last)
{
    ctx.db.transaction([&] {
        db::Row row = lockedCounter(ctx, code);
        if (row[nrpx::nr_laatste] != last)
            ctx.db.save(row.set(nrpx::nr_laatste, last));
    });
}

void storeCounterText(Context& ctx, const QString& code, const QString& text)
{
    ctx.db.transaction([&] {
        db::Row row = lockedCounter(ctx, code);
        ctx.db.save(row.set(nrpx::nr_tekst, text));
    });
}

std::vector<PrinterJob> walkFlow(Context& ctx, const std::vector<FlowStep>& flow, int copies)
{
    using namespace prtdef;
    std::vector<PrinterJob> jobs;
    int remaining = copies;
    for (const FlowStep& step : flow) {
        if (remaining <= 0)
            break;
        const std::optional<db::Row> here =
            ctx.db.find(tag::code, fittedKey(tag::code, {ctx.appl.machine, step.paperType}));
        if (!here || (*here)[prt_printer].trimmed().isEmpty())
            continue;
        const int n = std::min(std::max(step.copies, 0), remaining);
        if (n == 0)
            continue;
        jobs.push_back({.printer = (*here)[prt_printer].trimmed(),
                        .tray = int((*here)[prt_lade].toInt()),
                        .copies = n,
                        .printheader = step.printheader});
        remaining -= n;
    }
    return jobs;
}

QString installedPrinter(const QString& stored, const QStringList& installed)
{
    const QString name = stored.trimmed();
    if (const qsizetype session = name.indexOf("@TS", 0, Qt::CaseInsensitive); session >= 0) {
        const QString stem = name.left(session + 1).trimmed();
        for (const QString& printer : installed)
            if (printer.startsWith(stem, Qt::CaseInsensitive))
                return printer;
        return name;
    }
    for (const QString& printer : installed)
        if (printer.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    // The printer list holds a network name with "NT" for its two backslashes; a printer named so itself kept it above.
    if (name.startsWith("NT")) {
        const QString network = "\\\\" + name.mid(2);
        for (const QString& printer : installed)
            if (printer.compare(network, Qt::CaseInsensitive) == 0)
                return printer;
        return network;
    }
    return name;
}

namespace {

QStringList textLines(const QString& text)
{
    return text.split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts);
}

/// The last line that holds `key`; empty when none does.
QString lastLineWith(const QString& text, const QString& key, Qt::CaseSensitivity sensitivity)
{
    QString found;
    for (const QString& line : textLines(text))
        if (line.contains(key, sensitivity))
            found = line;
    return found;
}

/// The printer's entry in the user's printer list: of the rows whose name begins with the printer's, the last.
const KeptPrinter* listEntry(const std::vector<KeptPrinter>& list, const QString& printer)
{
    const QString name = heldPrinterName(printer.trimmed()).toUpper();
    const KeptPrinter* found = nullptr;
    for (const KeptPrinter& row : list) {
        const QString held = heldPrinterName(row.name.trimmed()).toUpper();
        if (!held.isEmpty() && held.startsWith(name))
            found = &row;
    }
    return found;
}

/// The paper lines of the printer text: the size passed, else the list's standard size, else its length and width,
/// else its size number, 0 for a printer that the list does not hold.
QStringList paperLines(int passed, const KeptPrinter* entry)
{
    if (passed != 0)
        return {"PAPERSIZE=" + QString::number(passed)};
    const int size = entry ? entry->paperSize : 0;
    if (size >= 1 && size <= 41)
        return {"PAPERSIZE=" + QString::number(size)};
    if (entry && entry->paperLength > 0)
        return {"PAPERLENGTH=" + QString::number(entry->paperLength),
                "PAPERWIDTH=" + QString::number(entry->paperWidth)};
    return {"PAPERSIZE=" + QString::number(size)};
}

bool hasPaperLine(const QString& text)
{
    return text.contains("PAPERSIZE", Qt::CaseInsensitive) || text.contains("PAPERLENGTH", Qt::CaseInsensitive);
}

/// Whether the layout's items still have room on that paper.
bool fitsOn(const report::Layout& layout, QSizeF paper)
{
    constexpr double smallestPrintArea = 10;
    const QSizeF area = paper.shrunkBy(layout.margins);
    if (area.width() < smallestPrintArea || area.height() < smallestPrintArea)
        return false;
    if (!layout.labels)
        return true;
    const report::LabelSheet& sheet = *layout.labels;
    const double width = sheet.columns * (sheet.size.width() + sheet.gap.width()) - sheet.gap.width();
    return width <= area.width() + 0.1 && sheet.size.height() <= area.height() + 0.1;
}

/// Gives the copy what its printer text says: the printer made current, tray, copies, two-sided printing, and the
/// paper with its orientation for the pages of every output. A paper on which the layout has no room is not taken.
void applyPrinterText(ReportCopy& copy, const QString& printer, bool askPaperSize)
{
    QMap<QString, QString> values;
    for (const QString& line : textLines(copy.printerText))
        values.insert(line.section('=', 0, 0).trimmed().toUpper(), line.section('=', 1).trimmed());
    copy.printer = report::PrinterSetup{.printer = printer,
                                        .tray = values.value("DEFAULTSOURCE").toInt(),
                                        .copies = std::max(values.value("COPIES").toInt(), 1),
                                        .askPaperSize = askPaperSize};
    if (values.value("DUPLEX") == "2")
        copy.printer.options["sides"] = "two-sided-long-edge";
    else if (values.value("DUPLEX") == "3")
        copy.printer.options["sides"] = "two-sided-short-edge";
    if (!copy.layout)
        return;
    QSizeF paper = copy.layout->paper;
    const int length = values.value("PAPERLENGTH").toInt();
    const int width = values.value("PAPERWIDTH").toInt();
    if (const std::optional<QSizeF> sized = paperOfSize(values.value("PAPERSIZE").toInt()))
        paper = *sized;
    else if (length > 0 && width > 0)
        paper = QSizeF(width / 10.0, length / 10.0);
    // The page keeps the way it lies unless the text turns it: 1 upright, 2 on its side.
    const int orientation = values.value("ORIENTATION").toInt();
    const bool landscape =
        orientation == 2 || (orientation != 1 && copy.layout->paper.width() > copy.layout->paper.height());
    if ((paper.width() > paper.height()) != landscape)
        paper.transpose();
    if (paper == copy.layout->paper || !fitsOn(*copy.layout, paper))
        return;
    // Laid out anew, a list fits its columns to the paper; every request over the copy sees it so.
    try {
        *copy.layout = report::Library(copy.folder).loadOnPaper(copy.name, paper);
    } catch (const std::exception&) {
        copy.layout->paper = paper; // a copy that is not in the library keeps its items where they are
    }
}

} // namespace

std::optional<QSizeF> paperOfSize(int number)
{
    if (number <= 0)
        return std::nullopt;
    const QPageSize::PageSizeId id = QPageSize::id(number);
    if (id == QPageSize::Custom)
        return std::nullopt;
    const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
    return size.width() > size.height() ? size.transposed() : size;
}

bool RapSetPRT(Context& ctx, const report::Printers& printers, ReportCopy& copy, const PrinterJob& where,
               const RapSetPRTOptions& options)
{
    const QStringList installed = printers.names();
    const QString printer = installedPrinter(where.printer, installed).trimmed();
    if (!ctx.ms.tprinters)
        loadPrinters(ctx);
    const KeptPrinter* entry = listEntry(*ctx.ms.tprinters, printer);
    // A printer that the list does not hold prints through the default one.
    QString output = entry ? entry->port.trimmed() : QString();
    if (output.isEmpty())
        output = printers.defaultName();
    if (installed.isEmpty() || output.isEmpty()) {
        ctx.prompt.tell("Ongeldige printer");
        return false;
    }
    const QString orientation = lastLineWith(copy.printerText, "ORIENTATION", Qt::CaseSensitive);
    const QString quality = lastLineWith(copy.printerText, "PRINTQUALITY", Qt::CaseInsensitive);
    QStringList lines = {"DRIVER=winspool", "DEVICE=" + printer, "OUTPUT=" + output};
    if (!orientation.isEmpty())
        lines << orientation;
    lines << "DEFAULTSOURCE=" + QString::number(std::clamp(where.tray, 0, 9999));
    if (ctx.sysvar.papersize)
        lines << paperLines(options.paperSize, entry);
    lines << "COPIES=" + QString::number(where.copies);
    if (!quality.isEmpty())
        lines << quality;
    lines << "COLLATE=0";
    copy.printerText = lines.join("\r\n") + "\r\n";
    // With the paper setting off the printer keeps to the paper it holds.
    applyPrinterText(copy, printer, ctx.sysvar.papersize);
    const QString header = !options.headerReport.trimmed().isEmpty() ? options.headerReport.trimmed()
                           : options.headerlijst                     ? QString("headlst")
                                                                     : QString("header");
    copy.letterhead = where.printheader ? header : QString();
    return true;
}

QString storedPrinterText(const QString& environment, int copies, int paperSize, std::optional<int> orientation)
{
    QString text = "COPIES=" + QString::number(copies) + "\r\n";
    for (const QString& line : textLines(environment)) {
        if (line.contains("PAPERSIZE", Qt::CaseInsensitive) && paperSize != 9)
            text += "PAPERSIZE=" + QString::number(paperSize) + "\r\n";
        else if (line.contains("ORIENTATION", Qt::CaseInsensitive) && orientation)
            text += "ORIENTATION=" + QString::number(*orientation) + "\r\n";
        else if (!line.contains("COPIES", Qt::CaseInsensitive))
            text += line + "\r\n";
    }
    return text;
}

void RapSetPRT9(Context& ctx, const report::Printers& printers, ReportCopy& copy, const QString& printer, int copies,
                const QString& headerReport, const QString& environment, int paperSize, int orientation)
{
    const QString current = installedPrinter(printer.trimmed(), printers.names());
    copy.printerText = storedPrinterText(environment, copies, paperSize, orientation);
    if (!ctx.ms.tprinters)
        loadPrinters(ctx);
    applyPrinterText(copy, current, ctx.sysvar.papersize || hasPaperLine(copy.printerText));
    copy.letterhead = headerReport.trimmed();
}

void RapSetPRT2(ReportCopy& copy, int copies)
{
    QStringList lines = textLines(copy.printerText);
    for (QString& line : lines)
        if (line.contains("COPIES", Qt::CaseInsensitive))
            line = "COPIES=" + QString::number(copies);
    copy.printerText = lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
    copy.printer.copies = std::max(copies, 1);
}

QString dspnaam(const QString& name, const QString& printer, int tray)
{
    if (printer.trimmed().isEmpty())
        return name.trimmed() + " (niet gedefineerd)";
    return QString("%1 op %2, lade %3").arg(name.trimmed(), printer.trimmed()).arg(tray);
}

std::vector<PaperType> readPaperTypes(Context& ctx)
{
    using namespace prtdef;
    std::vector<PaperType> types;
    for (const db::Row& shared : ctx.db.rows(db::Query(tag::code, {sharedRow}))) {
        PaperType type{.id = shared[prt_id], .naam = shared[prt_naam]};
        if (const auto here = ctx.db.find(tag::code, fittedKey(tag::code, {ctx.appl.machine, type.id}));
            here && !(*here)[prt_printer].trimmed().isEmpty()) {
            type.printer = (*here)[prt_printer];
            type.tray = int((*here)[prt_lade].toInt());
        }
        type.readName = type.naam;
        types.push_back(type);
    }
    std::ranges::stable_sort(
        types, [](const PaperType& a, const PaperType& b) { return a.naam.compare(b.naam, Qt::CaseInsensitive) < 0; });
    return types;
}

void savePaperTypes(Context& ctx, std::vector<PaperType>& types)
{
    using namespace prtdef;
    ctx.db.transaction([&] {
        for (PaperType& type : types) {
            const auto ownRow = [&] {
                return db::Row(table)
                    .set(prt_user, ctx.appl.machine)
                    .set(prt_id, type.id)
                    .set(prt_naam, type.naam)
                    .set(prt_printer, type.printer)
                    .set(prt_lade, type.tray)
                    .set(prt_dspnaam, dspnaam(type.naam, type.printer, type.tray));
            };
            if (type.id.isEmpty()) {
                do
                    type.id = randomCode(10);
                while (ctx.db.exists(tag::code, {sharedRow, type.id}));
                ctx.db.insert(ownRow());
                ctx.db.insert(db::Row(table)
                                  .set(prt_user, sharedRow)
                                  .set(prt_id, type.id)
                                  .set(prt_naam, type.naam)
                                  .set(prt_dspnaam, dspnaam(type.naam, {}, 0)));
                type.readName = type.naam;
                continue;
            }
            if (type.naam != type.readName) {
                db::Row shared = lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {sharedRow, type.id}));
                ctx.db.save(shared.set(prt_naam, type.naam).set(prt_dspnaam, dspnaam(type.naam, {}, 0)));
                type.readName = type.naam;
            }
            const auto here = ctx.db.findForUpdate(tag::code, fittedKey(tag::code, {ctx.appl.machine, type.id}));
            if (here) {
                db::Row row = *here;
                ctx.db.save(row.set(prt_naam, type.naam)
                                .set(prt_printer, type.printer)
                                .set(prt_lade, type.tray)
                                .set(prt_dspnaam, dspnaam(type.naam, type.printer, type.tray)));
            } else if (!type.printer.trimmed().isEmpty()) {
                ctx.db.insert(ownRow());
            }
        }
    });
}

void removePaperType(Context& ctx, const QString& id)
{
    ctx.db.discard(prtdef::table, prtdef::prt_id == id);
}

QString paperTypeName(Context& ctx, const QString& id)
{
    const auto shared = ctx.db.find(prtdef::tag::code, fittedKey(prtdef::tag::code, {sharedRow, id}));
    return shared ? (*shared)[prtdef::prt_naam] : QString();
}

} // namespace orbelin::printing
