#pragma once

#include "platform/report/job.h"
#include "platform/report/run_scope.h"

namespace orbelin::report {

/// A band that is due.
struct Step {
    const PlannedBand* planned;
    std::shared_ptr<const Moment> moment;

    const Band& band() const { return planned->band; }
};

/// Reads the rows, one ahead, keeps the sums, and tells which bands each row brings. It knows nothing of pages.
class BandSequence {
public:
    BandSequence(const Plan& plan, const Job& job, RunScope& scope);

    /// Before the first row is counted: for the title and the first page's header.
    const std::shared_ptr<const Moment>& start() const { return m_start; }
    bool atEnd() const { return m_atEnd; }

    std::vector<Step> title();
    /// The headers that the next row opens, its details, the footers that it closes, and after the last the summary.
    std::vector<Step> nextRow();

private:
    void readAhead();
    void count(const Moment& moment);
    void addBands(std::vector<Step>& steps, BandKind kind, int group, const std::shared_ptr<const Moment>& moment);
    Sums noSums() const { return {std::vector<Decimal>(m_plan.summed.size())}; }

    const Plan& m_plan;
    const Job& m_job;
    RunScope& m_scope;
    Rows::Reader m_read;
    std::shared_ptr<const Moment> m_start;

    /// The row ahead, with its group keys and the outermost group that it opens (from 0).
    std::shared_ptr<const Values> m_ahead;
    Values m_keys;
    size_t m_opens = 0;

    Sums m_running;
    std::vector<Sums> m_groups;
    bool m_atEnd = false;
};

} // namespace orbelin::report
