#pragma once

#include "platform/report/data.h"
#include "platform/report/library.h"

namespace orbelin::report {

/// One run of a layout over its data. What differs from run to run is here, never in the layout's file.
struct Job {
    /// The layout's name in `library`.
    QString layout;
    Data data;
    Library library;
    /// The name of a layout whose page header and footer are laid over every page; empty for none.
    QString letterhead;
    /// Names the job in the print queue, the preview and the file's properties. The layout's name when empty.
    QString title;

    /// 0 for up to the end. Labels always print whole.
    int firstPage = 1;
    int lastPage = 0;
    /// Leaves the detail bands out.
    bool summaryOnly = false;
    bool printSummary = true;
    /// When set, these take the place of what the layout says.
    std::optional<bool> newPageAfterTitle;
    std::optional<bool> newPageBeforeSummary;

    /// Told of each finished page; answering false stops the job.
    std::function<bool(int page)> progress;
    /// Printed in place of the stored layout, to try one that is being edited.
    std::shared_ptr<const Layout> draft;

    QString displayTitle() const { return title.isEmpty() ? layout : title; }
};

/// How a job ended. Only a job that ended well leaves a file or reaches a printer.
struct [[nodiscard]] Outcome {
    /// Fit to show; empty when all went well.
    QString error;
    /// Ended by `Job::progress`; `error` says so too.
    bool stopped = false;
    int pages = 0;

    bool ok() const { return error.isEmpty(); }
};

} // namespace orbelin::report
