#pragma once

#include "platform/report/job.h"
#include "platform/report/page.h"

namespace orbelin::report {

class Paginator;
class Plan;

/// A job under way: it gives the pages of the job's range one by one. Members throw `Error`, or what the rows throw.
class Run {
public:
    /// With `carried`, the last page of a run before, the job's bands go on on that page below the bands that it
    /// holds, unless the job prints labels or on other paper.
    explicit Run(Job job, std::optional<Page> carried = {});
    ~Run();

    const Layout& layout() const { return *m_layout; }
    /// Whether the first page is the one that it was handed to go on on. That page is given whatever the range.
    bool carriesOn() const { return m_carried.has_value(); }

    /// Nothing after the last page. A range without pages is an error.
    std::optional<Page> nextPage();

private:
    std::unique_ptr<Paginator> paginate(int pageTotal) const;

    Job m_job;
    std::shared_ptr<const Layout> m_layout;
    std::unique_ptr<const Layout> m_letterhead;
    std::unique_ptr<const Plan> m_plan;
    std::optional<Page> m_carried;
    std::unique_ptr<Paginator> m_paginator;
    bool m_gavePage = false;
};

/// Hands each page of the run to `take`, asking the job whether to go on, and counts them in `outcome`.
void forEachPage(Run& run, const Job& job, Outcome& outcome, const std::function<void(const Page&)>& take);

/// Runs `work`, and turns whatever it throws into a failed outcome.
Outcome outcomeOf(const std::function<void(Outcome&)>& work);

} // namespace orbelin::report
