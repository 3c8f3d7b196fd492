#pragma once

#include "platform/report/job.h"

#include <functional>

namespace orbelin::report {

/// A paper source. Common ones have a fixed number: 1 top, 2 bottom, 3 middle, 4 manual, 5 envelopes, 7 automatic,
/// 11 large capacity; a printer's others count from 256.
struct Tray {
    int number = 0;
    QString name;
};

struct PrinterInfo {
    QString name;
    /// Where its jobs go: a device address, or a folder.
    QString port;
    /// The paper it takes by default, in millimetres.
    QSizeF paper{210, 297};
    std::vector<Tray> trays;
    int defaultTray = 0;
};

struct PrinterSetup {
    QString printer;
    /// A number that the printer does not have leaves the choice to the printer.
    int tray = 0;
    int copies = 1;
    /// When each copy is a job of its own: which one this is, of how many. 0 when the job holds all copies.
    int copy = 0;
    int ofCopies = 0;
    /// Asks the printer for paper of the layout's size. When off it takes its default paper.
    bool askPaperSize = true;
    /// Further CUPS options, such as "sides": "two-sided-long-edge".
    QMap<QString, QString> options;
};

/// The printers of this PC: those of CUPS, and one that writes each job as a PDF into a folder.
class Printers {
public:
    /// Its files are named by the job's title and tell how they were printed: "Factuur 00000903 (lade 2, 3x).pdf", or
    /// for a copy that is a job of its own "Factuur 00000903 (lade 2, kopie 2 van 3).pdf"; the same again gets a
    /// number, "Factuur 00000903 (lade 2, 3x) 2.pdf".
    static inline const QString folderPrinter = "PDF-map";

    /// Told the path of each file that the folder printer writes, so that the user learns where the print went.
    using Filed = std::function<void(const QString& path)>;

    /// The folder printer counts as installed once it has a folder.
    explicit Printers(QString pdfFolder = {}, Filed filed = {})
        : m_pdfFolder(std::move(pdfFolder)), m_filed(std::move(filed))
    {
    }

    QStringList names() const;
    /// Where the folder printer writes; empty when it has no folder.
    const QString& pdfFolder() const { return m_pdfFolder; }
    /// The system's default printer, else the first; empty when there is none.
    QString defaultName() const;
    /// By name, in any case. This asks the printer, which can take a moment.
    std::optional<PrinterInfo> info(const QString& name) const;

    /// Ends well only when the print queue took the whole job.
    Outcome print(const Job& job, const PrinterSetup& setup) const;
    /// A document that is a PDF already, on paper of `paper` millimetres. Throws `Error` when the queue refuses it.
    void printPdf(const QByteArray& pdf, const QString& title, QSizeF paper, const PrinterSetup& setup) const;

private:
    bool isFolderPrinter(const QString& name) const;
    void printToFolder(const QByteArray& pdf, const QString& title, const PrinterSetup& setup) const;

    QString m_pdfFolder;
    Filed m_filed;
};

} // namespace orbelin::report
