#pragma once

#include "core/context.h"
#include "platform/report/job.h"
#include "platform/report/printers.h"
#include "printing/print_run.h"

#include <functional>

namespace orbelin::printing {

/// Where the documents of a range print go.
enum class RangeOutput { Printer = 1, Screen = 2, File = 3 };

/// What every document of a range print is printed with.
struct RangeSettings {
    QString rapport;
    bool labels = false;
    /// The letterhead `header` over each page.
    bool printheader = false;
    /// A report prints its summary only.
    bool summary = false;
    /// Counts the pages of each document first, for `PnPages` and `appl.totpages`.
    bool pagbereken = false;
    /// When set, for this print only: the title band's page break, the summary band and its page break.
    std::optional<bool> titleOnNewPage;
    std::optional<bool> printSummary;
    std::optional<bool> summaryOnNewPage;
    /// First and last page: 0 in `van` prints all pages, 0 in `tot` up to page 999.
    int van = 0;
    int tot = 0;
    QString printer;
    int tray = 0;
    int copies = 1;
    RangeOutput output = RangeOutput::Printer;
    /// The file of file output: a name with "DBF" is a table file, with "XLS" a flat sheet, any other plain text.
    QString file;
    /// The folder of table and sheet output; `currentFolder` when empty.
    QString folder;
    /// Where plain text goes, whatever `folder` says.
    QString currentFolder;
};

/// One run of a range print. The layout is read once and the printers are asked once for all the documents of the
/// run; file output gathers every document and writes one file at `finish`.
class RangeRun {
public:
    using Preview = std::function<report::Outcome(const report::Job&)>;
    RangeRun(Context& ctx, RangeSettings settings, report::Printers printers, Preview preview = {});

    /// Prints one document: `Done`; `PrinterFailed` when the printer did not take it, as the clerk was told while
    /// `appl.print_melding_tonen` is on, and the run goes on; `Failed` after telling the user why the run is to stop.
    RunEnd print(const PrintSource& document);
    /// Writes the file of file output. False after telling the user.
    bool finish();
    /// What file output wrote.
    const QString& written() const { return m_written; }

    /// The layout's name: for a label layout the name with or without its extension is the same layout.
    static QString definitionName(const QString& rapport, bool labels);

private:
    report::Job job(const PrintSource& document) const;

    Context& m_ctx;
    RangeSettings m_settings;
    report::Printers m_printers;
    /// What the printer set-up wrote into the run's copy of the layout.
    report::PrinterSetup m_setup;
    Preview m_preview;
    QString m_layoutName;
    QString m_layoutFolder;
    std::shared_ptr<const report::Layout> m_layout;
    report::Data m_context;
    std::vector<report::Rows> m_tables;
    std::vector<report::Job> m_texts;
    QString m_written;
};

} // namespace orbelin::printing
