/*
 * Divides a block in two at a given height. Marks stay, move to the rest or are cut themselves:
 * shapes exactly at the height, texts between two lines. The rest's marks are finally shifted to
 * count from its own top.
 */
#include "platform/report/page.h"

namespace orbelin::report {
namespace {

constexpr double tolerance = 0.01;

bool isShape(const Mark& mark)
{
    return mark.kind == MarkKind::Line || mark.kind == MarkKind::Box;
}

/// Shortens a text to the lines above `at`, and gives the others.
Mark splitText(Mark& text, double at)
{
    const double lineHeight = text.style.lineHeight();
    // With lines of 5 mm, a text at 0 and a cut at 12, two lines stay and the rest starts at 10.
    const int staying = int((at - text.rect.top() + tolerance) / lineHeight);
    Mark rest = text;
    rest.lines = text.lines.mid(staying);
    rest.rect.setTop(text.rect.top() + staying * lineHeight);
    text.lines = text.lines.mid(0, staying);
    text.rect.setBottom(rest.rect.top());
    // A text that moves whole keeps its value, which may be a number or date.
    if (staying > 0) {
        rest.value = rest.lines.join('\n');
        text.value = text.lines.join('\n');
    }
    return rest;
}

} // namespace

Block Block::splitOff(double at)
{
    Block rest{.kind = kind};
    std::vector<Mark> staying;
    double restTop = at;
    for (Mark& mark : marks) {
        // What cannot be cut and starts at the very top has nowhere better to go.
        const bool stuck = !isShape(mark) && mark.lines.size() <= 1 && mark.rect.top() < tolerance;
        if (mark.rect.bottom() <= at + tolerance || stuck) {
            staying.push_back(mark);
        } else if (mark.rect.top() >= at) {
            rest.marks.push_back(mark);
        } else if (isShape(mark)) {
            rest.marks.emplace_back(mark).rect.setTop(at);
            staying.emplace_back(mark).rect.setBottom(at);
        } else {
            rest.marks.push_back(mark.kind == MarkKind::Text ? splitText(mark, at) : mark);
            // A divided text resumes above the cut, so the rest starts there and grows by the
            // difference.
            restTop = std::min(restTop, rest.marks.back().rect.top());
            if (!mark.lines.isEmpty())
                staying.push_back(mark);
        }
    }
    for (Mark& mark : rest.marks)
        mark.rect.translate(0, -restTop);
    rest.height = height - restTop;
    marks = std::move(staying);
    height = at;
    return rest;
}

} // namespace orbelin::report
