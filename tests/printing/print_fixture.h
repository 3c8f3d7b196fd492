#pragma once

#include "core/appl.h"
#include "core/sysvar.h"
#include "messaging/email.h"
#include "platform/files/whole_file.h"
#include "platform/report/printers.h"
#include "printing/print_run.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {

/// A grouped list of stock movements, as the sample list dialog prints it.
inline constexpr auto movementList = R"json({
  "title": "Voorraadbewegingen",
  "subtitle": "Kopie {PV_Copie}",
  "groups": [{"by": "groep", "heading": "Groep {groep}", "footer": "Totaal groep {groep}"}],
  "columns": [
    {"title": "Artikel", "value": "artikel", "width": 30},
    {"title": "Omschrijving", "value": "naam"},
    {"title": "Aantal", "value": "aantal", "width": 20, "decimals": 0, "total": true},
    {"title": "Bedrag", "value": "bedrag", "width": 25, "decimals": 2, "total": true}
  ]
})json";

/// A document with its number as a barcode, as the sample document dialog prints it.
inline constexpr auto sampleDocument = R"json({
  "page": {"size": "A4", "margins": [15, 15, 15, 15]},
  "groups": [{"by": "nummer"}],
  "bands": [
    {"kind": "groupHeader", "group": 1, "height": 30, "newPage": true, "items": [
      {"at": [0, 0, 100, 8], "text": "Leveringsbon {nummer}", "size": 16, "bold": true},
      {"at": [0, 10, 100], "text": "{klant}"},
      {"at": [110, 0, 70, 16], "barcode": "nummer"},
      {"at": [0, 27, 180, 0], "shape": "line"}
    ]},
    {"kind": "detail", "height": 5, "items": [
      {"at": [0, 0, 30], "value": "artikel"},
      {"at": [32, 0, 110], "value": "naam"},
      {"at": [150, 0, 30], "value": "aantal", "decimals": 0}
    ]},
    {"kind": "groupFooter", "group": 1, "height": 8, "items": [
      {"at": [100, 2, 50], "text": "Totaal stuks"},
      {"at": [150, 2, 30], "value": "sum.aantal", "decimals": 0, "bold": true}
    ]}
  ]
})json";

/// Row n, from 1: article "ART00n" of group G1 for its first half and G2 for the rest, n pieces at 12.50.
inline report::Rows movements(int count)
{
    std::vector<report::Column> columns = {
        "groep", "artikel", "naam", {"aantal", ValueType::Number, 0}, {"bedrag", ValueType::Number, 2}};
    for (report::Column& column : columns)
        column.table = "f_bvpx"; // as the movement log's own rows

    std::vector<report::Values> rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back({n <= (count + 1) / 2 ? "G1" : "G2", QString("ART%1").arg(n, 3, 10, QChar('0')),
                        QString("Kabel %1 mm²").arg(n), Decimal(n), Decimal(n) * 12.50_d});
    return report::Rows(columns, rows);
}

/// A dossier with the list's layout, and the printer that writes PDFs into a folder of the test's own.
class PrintTest : public FirmTest {
protected:
    PrintTest()
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        putLayout("bewvoor", movementList);
        settings.rapport = "bewvoor";
        settings.pprinter = report::Printers::folderPrinter;
    }

    void putLayout(const QString& name, const QByteArray& json, const QString& shelf = "REPORTS")
    {
        QDir(ctx.appl.progdir).mkpath(shelf);
        writeFile(QDir(ctx.appl.progdir).filePath(shelf + '/' + name + ".json"), json);
    }

    printing::PrintSource source(int rows = 8)
    {
        printing::PrintSource made{.lastRecord = rows, .layoutFolder = ctx.appl.progdir};
        made.data.rows = movements(rows);
        return made;
    }

    printing::RunResult run(int rows = 8) { return dialog.printRun(source(rows), printing::printersOf(ctx)); }

    /// The files that the folder printer wrote, in their order.
    QStringList printed() const { return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    printing::PrintDialogCore dialog{ctx, printing::DialogKind::Document};
    printing::PrintSettings& settings = dialog.settings();
    KivEmail& oemail = dialog.oemail;
    printing::PrintHooks& hooks = dialog.hooks;
    QTemporaryDir printerFolder;
};

} // namespace orbelin::test
