#include "printing/printer_list.h"

#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/report/printers.h"

#include <QDir>
#include <QFile>

namespace orbelin::printing {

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

std::vector<KeptPrinter> scanPrinters(const report::Printers& printers)
{
    std::vector<KeptPrinter> scanned;
    for (const QString& name : printers.names()) {
        KeptPrinter printer{.name = name};
        if (const auto info = printers.info(name)) {
            printer.port = info->port;
            const QSizeF paper = info->paper;
            printer.paperSize = qFuzzyCompare(paper.width(), 210) && qFuzzyCompare(paper.height(), 297) ? 9 : 0;
            printer.paperLength = qRound(paper.height() * 10);
            printer.paperWidth = qRound(paper.width() * 10);
        }
        scanned.push_back(printer);
    }
    return scanned;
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

std::optional<std::vector<KeptPrinter>> readPrinterList(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError::reading(path, file.errorString());
    std::vector<KeptPrinter> kept;
    const auto field = [](const QStringList& fields, int n) {
        QString value = fields.value(n).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    };
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).remove('\r');
        if (line.size() < 3)
            continue;
        const QStringList fields = line.split(';');
        kept.push_back({.name = field(fields, 0),
                        .port = field(fields, 1),
                        .paperSize = field(fields, 2).toInt(),
                        .paperLength = field(fields, 3).toInt(),
                        .paperWidth = field(fields, 4).toInt()});
    }
    if (kept.empty())
        kept.emplace_back();
    return kept;
}

} // namespace orbelin::printing
