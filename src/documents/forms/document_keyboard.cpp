// How the keyboard walks the document window: Enter on the last field of a page leads on to the next page, so that a
// document is typed from its customer to its last line without the mouse.

#include "documents/forms/document_form.h"
#include "ui/button.h"
#include "ui/focus_controller.h"
#include "ui/key.h"
#include "ui/pages.h"

namespace orbelin {

namespace {

Page* pageOf(const Control& control)
{
    for (Control* around = control.container(); around; around = around->container()) {
        if (auto* page = dynamic_cast<Page*>(around))
            return page;
    }
    return nullptr;
}

} // namespace

bool DocumentForm::isLastOfItsPage(const Control& control) const
{
    const Page* page = pageOf(control);
    if (!page)
        return false;
    const std::vector<Control*>& order = const_cast<DocumentForm*>(this)->focus().order();
    auto after = std::ranges::find(order, &control);
    if (after == order.end())
        return false;
    const bool lastOnPage = std::none_of(std::next(after), order.end(), [page](const Control* next) {
        return next->options().tabStop && next->canFocus() && pageOf(*next) == page;
    });
    // From the last page the cursor goes round on that page.
    const bool pagesFollow = std::any_of(std::next(after), order.end(), [page](const Control* next) {
        const Page* other = pageOf(*next);
        return other && other != page;
    });
    return lastOnPage && pagesFollow;
}

bool DocumentForm::keyPress(const KeyStroke& key)
{
    if (KivDataForm::keyPress(key))
        return true;
    if (!(key.isEnter() || key.isTab()) || status() != FormStatus::Edit || !m_pageFrame)
        return false;
    Control* current = focus().current();
    if (!current || current->keepsKey(key) || dynamic_cast<Button*>(current) || !isLastOfItsPage(*current))
        return false;
    if ((current->options().key && current->options().key(key)) || current->keyPress(key))
        return true;
    if (focus().leave(FocusCause::Keyboard))
        m_pageFrame->turn(1);
    return true;
}

} // namespace orbelin
