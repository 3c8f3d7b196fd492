#include "core/printer_list.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace orbelin {

namespace {

constexpr int openAttempts = 10;
/// A line is read up to this many characters; what follows on it is passed over.
constexpr qsizetype longestLine = 600;
/// A list of the printers of one PC is a few hundred bytes; more than this is no list of ours.
constexpr qint64 largestFile = 1 << 20;

QString fieldOf(const QStringList& fields, int n)
{
    QString value = fields.value(n);
    while (!value.isEmpty() && value.back().isSpace())
        value.chop(1);
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

int numberOf(const QStringList& fields, int n)
{
    return fieldOf(fields, n).trimmed().toInt();
}

} // namespace

const QStringList& tlades()
{
    static const QStringList names = {
        "Bovenste",    "Onderste",      "Middelste",     "Manuele lade",  "Enveloppes",        "Manuele Enveloppes",
        "Auto select", "Kettingpapier", "Klein formaat", "Groot formaat", "Grote hoeveelheid", "12",
        "13",          "Cassette"};
    return names;
}

QString printerListFile()
{
    QString folder = qEnvironmentVariable("USERPROFILE");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("HOME");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TMP");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath("kivprinters.txt");
}

void writePrinterList(const QString& path, const std::vector<KeptPrinter>& kept)
{
    QByteArray text;
    for (const KeptPrinter& printer : kept)
        text += QString("%1;%2;%3;%4;%5;\r\n")
                    .arg(printer.name, printer.port)
                    .arg(printer.paperSize)
                    .arg(printer.paperLength)
                    .arg(printer.paperWidth)
                    .toUtf8();
    AtomicFile file(path);
    file.write(text);
    file.commit();
}

std::vector<KeptPrinter> parsePrinterList(const QByteArray& text)
{
    std::vector<KeptPrinter> kept;
    for (qsizetype at = 0; text.size() - at >= 3;) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        QByteArray raw = text.mid(at, std::min(end - at, longestLine));
        at = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QStringList fields = QString::fromUtf8(raw).split(';');
        kept.push_back({.name = fieldOf(fields, 0),
                        .port = fieldOf(fields, 1),
                        .paperSize = numberOf(fields, 2),
                        .paperLength = numberOf(fields, 3),
                        .paperWidth = numberOf(fields, 4)});
    }
    if (kept.empty())
        kept.emplace_back();
    return kept;
}

void loadPrinters(Context& ctx, bool doNotShow)
{
    loadPrinters(ctx, PrinterListLoad{.doNotShow = doNotShow});
}

void loadPrinters(Context& ctx, const PrinterListLoad& options)
{
    const QString path = printerListFile();
    if (!QFile::exists(path) && !options.doNotShow && ctx.printerScan) {
        // The scan has no cancel button: closed otherwise, it comes back until the user confirms it.
        for (;;) {
            const PrinterScanAnswer answer = ctx.printerScan(ctx);
            if (!answer.shown)
                break;
            if (!answer.confirmed)
                continue;
            // A list that could not be stored was told; the printers confirmed serve for this session.
            if (!QFile::exists(path)) {
                ctx.ms.tprinters = answer.confirmed->empty() ? std::vector<KeptPrinter>(1) : *answer.confirmed;
                return;
            }
            break;
        }
    }

    ctx.ms.tprinters = std::vector<KeptPrinter>(1);
    if (!QFile::exists(path))
        return;
    for (int attempt = 1; attempt <= openAttempts; ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            ctx.ms.tprinters = parsePrinterList(file.read(largestFile));
            return;
        }
        ctx.prompt.notice("retry open file " + QDir::toNativeSeparators(path));
        if (options.pause)
            options.pause();
        else
            QThread::sleep(1);
    }
    if (!options.doNotShow)
        ctx.prompt.notice("Error loading printer file");
}

QString heldPrinterName(const QString& name)
{
    return name.startsWith("\\\\") ? "NT" + name.mid(2) : name;
}

} // namespace orbelin
