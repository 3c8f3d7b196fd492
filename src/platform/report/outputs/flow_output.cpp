/*
 * Breaks pages up into lines for formats that have none. The marks of a block are sorted by
 * height, gathered into lines, ordered from left to right and passed to the derived class. Page
 * headers and repeated blocks pass only on the first page of a job. Page footers are held back
 * until the job ends, so that just those of its last page come out.
 */
#include "platform/report/outputs/flow_output.h"

namespace orbelin::report {
namespace {

/// Marks whose tops differ less than this stand on one line.
constexpr double sameLine = 2;

/// The filled boxes of the blocks, in the order in which they are painted.
std::vector<const Mark*> filledBoxes(const std::vector<Block>& blocks)
{
    std::vector<const Mark*> boxes;
    for (const Block& block : blocks)
        for (const Mark& mark : block.marks)
            if (mark.kind == MarkKind::Box && mark.style.fill.isValid())
                boxes.push_back(&mark);
    return boxes;
}

} // namespace

void FlowOutput::startJob(const Layout& layout, bool carriesOn)
{
    // The footers of the job before have to go out before start() announces the new one.
    addFooters();
    m_hadPage = false;
    start(layout, carriesOn);
}

void FlowOutput::addPage(const Page& page)
{
    m_footers.clear();
    // Gathered over the whole page, since a mark may stand on a box of another block.
    const std::vector<const Mark*> boxes = filledBoxes(page.blocks);
    for (const Block& block : page.blocks) {
        if (block.kind == BandKind::PageFooter)
            m_footers.push_back(block);
        else if (!m_hadPage || !(block.isRepeat || block.kind == BandKind::PageHeader))
            addBlock(block, boxes);
    }
    m_hadPage = true;
}

void FlowOutput::finish()
{
    addFooters();
    end();
}

// Answers only for marks of the block being handed on, so a derived class has to ask within
// addLine().
QColor FlowOutput::groundOf(const Mark* mark) const
{
    const auto found = m_grounds.find(mark);
    return found == m_grounds.end() ? QColor() : found->second;
}

void FlowOutput::addBlock(const Block& block, const std::vector<const Mark*>& boxes)
{
    Line marks;
    m_grounds.clear();
    for (const Mark& mark : block.marks) {
        if (mark.kind == MarkKind::Line || mark.kind == MarkKind::Box)
            continue;
        marks.push_back(&mark);
        // The last painted box under the mark's middle is the one it is seen on.
        const QPointF middle = mark.rect.center();
        const auto under =
            std::find_if(boxes.rbegin(), boxes.rend(), [&](const Mark* box) { return box->rect.contains(middle); });
        if (under != boxes.rend())
            m_grounds[&mark] = (*under)->style.fill;
    }
    std::ranges::stable_sort(marks, {}, [](const Mark* mark) { return mark->rect.top(); });

    for (auto first = marks.begin(); first != marks.end();) {
        // Measured from the first mark of the line: with tops 10, 11.5 and 12.5 the first two
        // share a line and the third starts another.
        const double below = (*first)->rect.top() + sameLine;
        const auto next = std::find_if(first, marks.end(), [&](const Mark* mark) { return mark->rect.top() > below; });
        Line line(std::exchange(first, next), next);
        std::ranges::stable_sort(line, {}, [](const Mark* mark) { return mark->rect.left(); });
        addLine(line, block.kind);
    }
}

void FlowOutput::addFooters()
{
    // Taking the blocks out leaves none to be written twice, and the local copy keeps alive the
    // marks that `boxes` points to.
    const std::vector<Block> footers = std::exchange(m_footers, {});
    const std::vector<const Mark*> boxes = filledBoxes(footers);
    for (const Block& block : footers)
        addBlock(block, boxes);
}

} // namespace orbelin::report
