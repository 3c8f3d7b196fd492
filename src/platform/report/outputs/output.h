#pragma once

#include "platform/report/page.h"

#include <memory>

namespace orbelin {
class AtomicFile;
}

namespace orbelin::report {

/// Writes pages into a file of some format. Members throw when that fails.
class Output {
public:
    virtual ~Output() = default;

    /// Whether it lays out pages, on whose last a job may go on after the one before.
    virtual bool hasPages() const { return true; }
    /// Before the pages of each job. `carriesOn`: the job goes on where the one before ended, without a new page.
    virtual void startJob(const Layout&, bool /*carriesOn*/) {}
    virtual void addPage(const Page& page) = 0;
    virtual void finish() = 0;
};

std::unique_ptr<Output> pdfOutput(AtomicFile& file, const QString& title);
std::unique_ptr<Output> htmlOutput(AtomicFile& file, const QString& title);
std::unique_ptr<Output> wordOutput(AtomicFile& file);
std::unique_ptr<Output> wordFlowOutput(AtomicFile& file);
std::unique_ptr<Output> sheetOutput(AtomicFile& file);

} // namespace orbelin::report
