#include "dataentry/forms/data_frame.h"

#include "dataentry/forms/data_form.h"

#include <ranges>

namespace orbelin {

void registerDetail(const Control& control, DetailData& detail)
{
    for (const Control* page = control.container(); page; page = page->container()) {
        if (auto* frame = dynamic_cast<KivFrame2*>(page->container())) {
            KivFrame2::PageDetails& details = frame->m_details[page];
            (dynamic_cast<KivFrame2*>(&detail) ? details.nestedFrames : details.containers).push_back(&detail);
            return;
        }
    }
    if (auto* form = dynamic_cast<KivDataForm*>(&control.form()))
        form->editor().addDetail(detail);
}

void KivFrame2::placed()
{
    PageFrame::placed();
    registerDetail(*this, *this);
}

std::vector<DetailData*> KivFrame2::detailsOf(const Control* page)
{
    std::vector<DetailData*> details = m_details[page].containers;
    std::ranges::copy(m_details[page].nestedFrames, std::back_inserter(details));
    return details;
}

void KivFrame2::loaddata(bool force)
{
    for (const Page* page : pages()) {
        for (DetailData* detail : detailsOf(page)) {
            if (force || detail->isShown())
                detail->loaddata(force);
        }
    }
}

void KivFrame2::savedata()
{
    for (const Page* page : pages()) {
        for (DetailData* detail : detailsOf(page))
            detail->savedata();
    }
}

void KivFrame2::afterCommit()
{
    for (const Page* page : pages()) {
        for (DetailData* detail : detailsOf(page))
            detail->afterCommit();
    }
}

void KivFrame2::deletedata(bool noUpdate)
{
    for (const Page* page : pages() | std::views::reverse) {
        for (DetailData* detail : detailsOf(page))
            detail->deletedata(noUpdate);
    }
}

} // namespace orbelin
