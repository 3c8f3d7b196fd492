#include "platform/report/run.h"

#include "platform/report/paginator.h"

namespace orbelin::report {

Run::Run(Job job, std::optional<Page> carried)
    : m_job(std::move(job)),
      m_layout(m_job.draft ? m_job.draft : std::make_shared<Layout>(m_job.library.load(m_job.layout))),
      m_carried(std::move(carried))
{
    if (m_carried && (m_layout->labels || m_carried->size != m_layout->paper))
        m_carried.reset();
    if (m_layout->labels) {
        m_job.firstPage = 1;
        m_job.lastPage = 0;
        m_job.summaryOnly = false;
    } else if (!m_job.letterhead.isEmpty()) {
        m_letterhead = std::make_unique<Layout>(m_job.library.load(m_job.letterhead));
    }
    m_plan = std::make_unique<Plan>(*m_layout, m_letterhead.get(), m_job.data.language, m_job.data.functions.get());
    m_job.data.rows = m_job.data.rows.only(m_plan->names);

    int pageTotal = 0;
    if (m_plan->needsPageTotal) {
        // The page of a run before that this one leaves at once is not one of its own.
        for (const auto trial = paginate(0); const std::optional<Page> page = trial->next();)
            pageTotal = page->number;
    }
    m_paginator = paginate(pageTotal);
}

Run::~Run() = default;

std::unique_ptr<Paginator> Run::paginate(int pageTotal) const
{
    return std::make_unique<Paginator>(m_job, *m_layout, m_letterhead.get(), *m_plan, pageTotal,
                                       m_carried ? &*m_carried : nullptr);
}

std::optional<Page> Run::nextPage()
{
    while (m_paginator) {
        std::optional<Page> page = m_paginator->next();
        if (!page || (m_job.lastPage > 0 && page->number > m_job.lastPage)) {
            m_paginator.reset();
        } else if (page->number >= m_job.firstPage || (m_carried && page->number == 1)) {
            m_gavePage = true;
            return page;
        }
    }
    if (!m_gavePage)
        throw Error("Het gekozen bereik bevat geen bladzijden.");
    return std::nullopt;
}

void forEachPage(Run& run, const Job& job, Outcome& outcome, const std::function<void(const Page&)>& take)
{
    while (const std::optional<Page> page = run.nextPage()) {
        take(*page);
        ++outcome.pages;
        if (job.progress && !job.progress(page->number)) {
            outcome.stopped = true;
            throw Error("Het afdrukken werd gestopt.");
        }
    }
}

Outcome outcomeOf(const std::function<void(Outcome&)>& work)
{
    Outcome outcome;
    try {
        work(outcome);
    } catch (const std::exception& error) {
        outcome.error = QString::fromUtf8(error.what());
        if (outcome.error.isEmpty())
            outcome.error = "Het rapport kon niet gemaakt worden.";
    }
    return outcome;
}

} // namespace orbelin::report
