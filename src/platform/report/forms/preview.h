#pragma once

#include "platform/report/job.h"

class QWidget;

namespace orbelin::report {

struct PreviewOptions {
    /// A modal preview returns when it is closed.
    bool modal = true;
    /// When set, the window has a print button that calls this.
    std::function<void()> print;
    /// Lines and boxes drawn smoothed; else only the text is, and lines fall on whole pixels.
    bool smoothed = true;
    /// Runs a modal window in place of its own event loop, as the program's windows want.
    std::function<void(QWidget&)> runModal;
};

/// Shows the first page at once and makes the others meanwhile. When not even that page can be made, no window opens
/// and the outcome says why; a later failure is shown in the window.
Outcome showPreview(const Job& job, QWidget* parent, const PreviewOptions& options = {});

} // namespace orbelin::report
