#include "platform/report/outputs/flow_output.h"

namespace orbelin::report {
namespace {

/// Marks whose tops differ less than this stand on one line.
constexpr double sameLine = 2;

} // namespace

void FlowOutput::startJob(const Layout& layout)
{
    addFooters();
    m_hadPage = false;
    start(layout);
}

void FlowOutput::addPage(const Page& page)
{
    m_footers.clear();
    for (const Block& block : page.blocks) {
        if (block.kind == BandKind::PageFooter)
            m_footers.push_back(block);
        else if (!m_hadPage || !(block.isRepeat || block.kind == BandKind::PageHeader))
            addBlock(block);
    }
    m_hadPage = true;
}

void FlowOutput::finish()
{
    addFooters();
    end();
}

void FlowOutput::addBlock(const Block& block)
{
    Line marks;
    for (const Mark& mark : block.marks) {
        if (mark.kind != MarkKind::Line && mark.kind != MarkKind::Box)
            marks.push_back(&mark);
    }
    std::ranges::stable_sort(marks, {}, [](const Mark* mark) { return mark->rect.top(); });

    for (auto first = marks.begin(); first != marks.end();) {
        const double below = (*first)->rect.top() + sameLine;
        const auto next = std::find_if(first, marks.end(), [&](const Mark* mark) { return mark->rect.top() > below; });
        Line line(std::exchange(first, next), next);
        std::ranges::stable_sort(line, {}, [](const Mark* mark) { return mark->rect.left(); });
        addLine(line, block.kind);
    }
}

void FlowOutput::addFooters()
{
    for (const Block& block : std::exchange(m_footers, {}))
        addBlock(block);
}

} // namespace orbelin::report
