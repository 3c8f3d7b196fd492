#include "platform/report/paginator.h"

namespace orbelin::report {
namespace {

constexpr double tolerance = 0.01;
/// A band is not begun in less room than this when it has to be split anyway.
constexpr double smallestPiece = 8;
/// What a run that goes on on the page of a run before leaves free between them.
constexpr double runGap = 5;

double heightOf(std::span<const Block> blocks)
{
    double height = 0;
    for (const Block& block : blocks)
        height += block.height;
    return height;
}

bool isSummary(const Step& step)
{
    return step.band().kind == BandKind::Summary;
}

/// How many groups have had their headers when this band comes.
int openGroups(const Band& band, int groups)
{
    switch (band.kind) {
    case BandKind::GroupHeader:
        return band.group - 1;
    case BandKind::Detail:
        return groups;
    default:
        return band.group;
    }
}

} // namespace

Paginator::Paginator(const Job& job, const Layout& layout, const Layout* letterhead, const Plan& plan, int pageTotal,
                     const Page* carried)
    : m_job(job), m_layout(layout), m_letterhead(letterhead), m_plan(plan), m_scope(plan, job.data),
      m_composer(job, m_scope), m_sequence(plan, job, m_scope), m_moment(m_sequence.start())
{
    m_scope.page = {.total = pageTotal, .hasLetterhead = letterhead != nullptr};
    if (carried)
        carryOn(*carried);
    else
        openPage(*m_moment);
    placeTitle();
}

std::optional<Page> Paginator::next()
{
    while (m_finished.empty() && !m_ended) {
        if (m_sequence.atEnd()) {
            closePage(true);
            m_ended = true;
        } else if (m_layout.labels) {
            placeLabel(m_sequence.nextRow());
        } else {
            placeRow(m_sequence.nextRow());
        }
    }
    if (m_finished.empty())
        return std::nullopt;
    Page page = std::move(m_finished.front());
    m_finished.pop_front();
    return page;
}

void Paginator::placeTitle()
{
    const std::vector<Step> steps = m_sequence.title();
    if (steps.empty() || m_layout.labels)
        return;
    placeGroup(steps);
    const bool asked = std::ranges::any_of(steps, [](const Step& step) { return step.band().newPage; });
    m_titleEndsPage = m_job.newPageAfterTitle.value_or(asked);
}

void Paginator::placeRow(Steps steps)
{
    const bool opensKeptGroup = std::ranges::any_of(
        steps, [](const Step& step) { return step.band().kind == BandKind::GroupHeader && step.band().together; });
    if (opensKeptGroup)
        m_kept = KeptGroup{.before = m_moment};
    else if (m_kept)
        carryGroupOver(steps);
    if (m_kept)
        m_kept->rows.emplace_back(steps.begin(), steps.end());

    for (size_t first = 0, end = 0; first < steps.size(); first = end) {
        const bool pageIsUsed = m_hasRows || (m_hasBody && isSummary(steps[first]));
        if (std::exchange(m_titleEndsPage, false))
            turnPage(steps[first], false);
        else if (pageIsUsed && startsPage(steps, first))
            turnPage(steps[first]);
        for (end = first + 1; end < steps.size() && !startsPage(steps, end);)
            ++end;
        placeGroup(steps.subspan(first, end - first));
    }
}

/// When this row of a group that is kept together does not fit on the page, the group's rows so far go to the next
/// page with it, unless nothing but headings stands above them or the group is longer than a page. On the page of a
/// run before, the bands of that run stand above them, and the next page is always a whole one.
void Paginator::carryGroupOver(Steps steps)
{
    if (!m_kept->placed || m_kept->page != m_page.number || (!m_kept->belowRows && !m_onCarriedPage) || steps.empty())
        return;
    const double needed = heightOf(compose(steps));
    if (m_y + needed <= m_bottom + tolerance || (!m_onCarriedPage && m_y - m_kept->top + needed > m_bottom - m_top))
        return;

    std::vector<std::vector<Step>> rows = std::move(m_kept->rows);
    m_page.blocks.erase(m_page.blocks.begin() + qsizetype(m_kept->firstBlock), m_page.blocks.end());
    m_y = m_kept->top;
    m_moment = m_kept->before;
    m_hasRows &= m_kept->belowRows;
    m_kept.reset();
    turnPage(rows.front().front());
    for (const std::vector<Step>& row : rows)
        placeRow(row);
}

bool Paginator::startsPage(Steps steps, size_t index) const
{
    const Band& band = steps[index].band();
    const bool firstOfItsKind = index == 0 || steps[index - 1].band().kind != band.kind;
    if (band.kind == BandKind::Summary && firstOfItsKind)
        return m_job.newPageBeforeSummary.value_or(band.newPage);
    if (band.kind != BandKind::GroupHeader)
        return band.newPage;
    // Headers that open together share their new page.
    return firstOfItsKind && std::ranges::any_of(steps, [](const Step& step) {
               return step.band().kind == BandKind::GroupHeader && step.band().newPage;
           });
}

void Paginator::placeLabel(Steps steps)
{
    if (std::ranges::none_of(steps, [](const Step& step) { return step.band().kind == BandKind::Detail; }))
        return;
    const LabelSheet& sheet = *m_layout.labels;
    const QSizeF pitch = sheet.size + sheet.gap;
    const auto rowTop = [&] { return m_top + (m_labels / sheet.columns) * pitch.height(); };
    if (m_labels > 0 && rowTop() + sheet.size.height() > m_bottom + 0.1)
        turnPage(steps.front());

    QPointF corner(m_layout.margins.left() + (m_labels % sheet.columns) * pitch.width(), rowTop());
    const double bottom = corner.y() + sheet.size.height();
    for (const Step& step : steps) {
        if (step.band().kind != BandKind::Detail)
            continue;
        Block block = m_composer.compose(*step.planned, *step.moment);
        if (corner.y() + block.height > bottom)
            block.splitOff(bottom - corner.y()); // the rest would spoil the next label
        const double height = block.height;
        putAt(std::move(block), corner);
        corner.ry() += height;
        m_moment = step.moment;
    }
    ++m_labels;
}

/// Keeps the steps on one page if any page can hold them; else the summary at least; else each band.
void Paginator::placeGroup(Steps steps)
{
    if (placeTogether(steps))
        return;
    const size_t beforeSummary = std::ranges::find_if(steps, isSummary) - steps.begin();
    if (beforeSummary > 0 && beforeSummary < steps.size()) {
        placeGroup(steps.first(beforeSummary));
        placeGroup(steps.subspan(beforeSummary));
        return;
    }
    for (const Step& step : steps) {
        if (step.band().atBottom || !placeTogether({&step, 1}))
            placeInPieces(step);
    }
}

bool Paginator::placeTogether(Steps steps)
{
    std::vector<Block> blocks = compose(steps);
    if (m_y + heightOf(blocks) > m_bottom + tolerance) {
        if (!m_onCarriedPage && (!m_hasBody || m_top + heightOf(blocks) > m_bottom))
            return false;
        turnPage(steps.front());
        return placeTogether(steps);
    }

    const size_t headings = blocks.size() - steps.size();
    for (size_t index = 0; index < blocks.size(); ++index) {
        if (index >= headings && isSummary(steps[index - headings]) && steps[index - headings].band().atBottom)
            m_y = m_bottom - heightOf(std::span(blocks).subspan(index));
        put(std::move(blocks[index]));
    }
    m_moment = steps.back().moment;
    return true;
}

void Paginator::placeInPieces(const Step& step)
{
    Block block = m_composer.compose(*step.planned, *step.moment);
    for (;;) {
        std::vector<Block> headings = headingsBefore(step);
        const double room = m_bottom - m_y - heightOf(headings);
        const bool fits = block.height <= room + tolerance;
        // A band begun on the page of a run before would be cut where a whole page could hold it.
        if (fits || (room >= smallestPiece && !m_onCarriedPage)) {
            const bool hadPageToItself = !m_hasBody;
            const double height = block.height;
            Block rest = fits ? Block() : block.splitOff(room);
            if (hadPageToItself && !fits && rest.height >= height)
                throw Error(step.band().place, "de band past niet op het blad");
            for (Block& heading : headings)
                put(std::move(heading));
            put(std::exchange(block, std::move(rest)));
            m_moment = step.moment;
            if (block.marks.empty())
                return;
        } else if (!m_hasBody) {
            throw Error(step.band().place, "kop en voet laten geen plaats over op het blad");
        }
        turnPage(step);
    }
}

/// The headings that the page still needs, then a block for each step.
std::vector<Block> Paginator::compose(Steps steps)
{
    std::vector<Block> blocks = headingsBefore(steps.front());
    for (const Step& step : steps)
        blocks.push_back(m_composer.compose(*step.planned, *step.moment));
    return blocks;
}

std::vector<Block> Paginator::headingsBefore(const Step& step)
{
    // On the page of a run before, the run opens with its own page header, which names it there.
    std::vector<Block> blocks;
    if (m_onCarriedPage && m_page.blocks.size() == m_carriedFrom)
        blocks = composeAll(m_plan.bands, BandKind::PageHeader, pageMoment(*step.moment));
    if (m_hasRows || step.band().kind == BandKind::Title || (isSummary(step) && m_hadColumnHeader))
        return blocks;
    for (Block& block : composeAll(m_plan.bands, BandKind::ColumnHeader, *step.moment))
        blocks.emplace_back(std::move(block)).isRepeat = m_hadColumnHeader;
    for (int group = 1; group <= openGroups(step.band(), int(m_plan.groups.size())) && m_hadColumnHeader; ++group) {
        for (Block& block : composeAll(m_plan.bands, BandKind::GroupHeader, *step.moment, group))
            blocks.emplace_back(std::move(block)).isRepeat = true;
    }
    return blocks;
}

/// Of group headers, only those that repeat.
std::vector<Block> Paginator::composeAll(const std::vector<PlannedBand>& bands, BandKind kind, const Moment& moment,
                                         int group)
{
    m_scope.moveTo(moment);
    std::vector<Block> blocks;
    for (const PlannedBand& planned : bands) {
        const Band& band = planned.band;
        if (band.kind == kind && band.group == group && (group == 0 || band.repeat) && planned.when.holds(m_scope))
            blocks.push_back(m_composer.compose(planned, moment));
    }
    return blocks;
}

void Paginator::put(Block block)
{
    const bool ownRow = !block.isRepeat && (block.kind == BandKind::GroupHeader || block.kind == BandKind::Detail ||
                                            block.kind == BandKind::GroupFooter);
    if (m_kept && !m_kept->placed && (ownRow || block.kind == BandKind::ColumnHeader) && !block.isRepeat) {
        m_kept->placed = true;
        m_kept->page = m_page.number;
        m_kept->firstBlock = m_page.blocks.size();
        m_kept->top = m_y;
        m_kept->belowRows = m_hasOwnRows;
    }
    m_hasOwnRows |= ownRow;
    if (block.kind != BandKind::PageHeader && block.kind != BandKind::PageFooter) {
        m_hasBody = true;
        m_hasRows |= block.kind != BandKind::Title;
        m_hadColumnHeader |= m_hasRows;
    }
    const double top = std::exchange(m_y, m_y + block.height);
    putAt(std::move(block), {m_layout.margins.left(), top});
}

void Paginator::putAt(Block block, QPointF corner)
{
    for (Mark& mark : block.marks)
        mark.rect.translate(corner);
    m_page.blocks.push_back(std::move(block));
}

/// Spreads it over the width of this paper, and tells where it ends.
double Paginator::putLetterhead(BandKind kind, const Moment& moment)
{
    const QMarginsF& margins = m_letterhead->margins;
    const double scale = (m_layout.paper.width() - margins.left() - margins.right()) / m_letterhead->bandWidth();
    std::vector<Block> blocks = composeAll(m_plan.letterheadBands, kind, moment);
    double y =
        kind == BandKind::PageHeader ? margins.top() : m_layout.paper.height() - margins.bottom() - heightOf(blocks);
    for (Block& block : blocks) {
        for (Mark& mark : block.marks)
            mark.rect = QRectF(mark.rect.x() * scale, mark.rect.y(), mark.rect.width() * scale, mark.rect.height());
        const double top = std::exchange(y, y + block.height);
        putAt(std::move(block), {margins.left(), top});
    }
    return blocks.empty() ? 0 : y;
}

/// Room is kept for every footer, as it is not known yet which will print.
double Paginator::footerHeight(const std::vector<PlannedBand>& bands, const Moment& moment)
{
    m_scope.moveTo(moment);
    double height = 0;
    for (const PlannedBand& planned : bands) {
        if (planned.band.kind == BandKind::PageFooter)
            height += planned.when.holds(m_scope) ? m_composer.compose(planned, moment).height : planned.band.height;
    }
    return height;
}

/// What a page's header and footer see when the band `coming` is the next to be placed.
Moment Paginator::pageMoment(const Moment& coming) const
{
    return {.row = coming.row, .number = coming.number, .running = m_moment->running};
}

/// The run goes on where the bands of the run before end on its last page, whose header and footers stay.
void Paginator::carryOn(const Page& page)
{
    m_page = page;
    m_page.number = ++m_scope.page.number;
    const auto footers =
        std::ranges::find_if(m_page.blocks, [](const Block& block) { return block.kind == BandKind::PageFooter; });
    m_carriedFooters.assign(std::make_move_iterator(footers), std::make_move_iterator(m_page.blocks.end()));
    m_page.blocks.erase(footers, m_page.blocks.end());
    m_hasBody = true; // a page of its own has more room
    m_hasRows = m_hasOwnRows = false;
    m_labels = 0;
    m_onCarriedPage = true;
    m_carriedFrom = m_page.blocks.size();
    m_top = m_y = m_carriedTop = page.bandsEnd + runGap;
    m_bottom = page.footersTop;
    m_bottomMargin = page.size.height() - page.footersTop;
}

/// The title blocks that this run put on the page of the run before, as they are before they are placed, and the
/// page without them. Its page header there is dropped: the page that they go to has its own.
std::vector<Block> Paginator::takeTitleOffCarriedPage()
{
    std::vector<Block> title;
    double top = m_carriedTop;
    for (auto block = m_page.blocks.begin() + qsizetype(m_carriedFrom); block != m_page.blocks.end(); ++block) {
        const double height = block->height;
        if (block->kind == BandKind::Title) {
            for (Mark& mark : block->marks)
                mark.rect.translate(-m_layout.margins.left(), -top);
            title.push_back(std::move(*block));
        }
        top += height;
    }
    m_page.blocks.erase(m_page.blocks.begin() + qsizetype(m_carriedFrom), m_page.blocks.end());
    m_y = m_carriedTop;
    return title;
}

void Paginator::openPage(const Moment& coming)
{
    m_page = {.number = ++m_scope.page.number, .size = m_layout.paper};
    m_hasBody = m_hasRows = m_hasOwnRows = false;
    m_labels = 0;
    const Moment moment = pageMoment(coming);

    m_y = m_layout.margins.top();
    m_bottomMargin = m_layout.margins.bottom();
    if (m_letterhead) {
        m_y = std::max(m_y, putLetterhead(BandKind::PageHeader, moment));
        if (const double foot = footerHeight(m_plan.letterheadBands, moment); foot > 0)
            m_bottomMargin = std::max(m_bottomMargin, m_letterhead->margins.bottom() + foot);
    }
    for (Block& block : composeAll(m_plan.bands, BandKind::PageHeader, moment))
        put(std::move(block));
    m_top = m_y;
    m_bottom = m_layout.paper.height() - m_bottomMargin - footerHeight(m_plan.bands, moment);
}

void Paginator::closePage(bool isLast)
{
    m_scope.page.isLast = isLast;
    m_page.bandsEnd = m_y;
    // The page of a run before keeps that run's footers.
    if (std::exchange(m_onCarriedPage, false)) {
        std::ranges::move(m_carriedFooters, std::back_inserter(m_page.blocks));
        m_carriedFooters.clear();
        m_finished.push_back(std::move(m_page));
        return;
    }
    Moment moment = *m_moment;
    moment.group.reset();
    std::vector<Block> footers = composeAll(m_plan.bands, BandKind::PageFooter, moment);
    m_y = m_layout.paper.height() - m_bottomMargin - heightOf(footers);
    m_page.footersTop = m_y;
    for (Block& block : footers)
        put(std::move(block));
    if (m_letterhead)
        putLetterhead(BandKind::PageFooter, moment);
    m_finished.push_back(std::move(m_page));
}

/// A run that has no rows yet on the page of a run before takes its title along, unless the title asks for a page
/// of its own.
void Paginator::turnPage(const Step& coming, bool takesTitle)
{
    std::vector<Block> title;
    if (m_onCarriedPage && !m_hasRows && takesTitle)
        title = takeTitleOffCarriedPage();
    // A run that leaves nothing on that page begins its own count of pages on the next.
    if (m_onCarriedPage && m_page.blocks.size() == m_carriedFrom)
        --m_scope.page.number;
    closePage(false);
    openPage(*coming.moment);
    for (Block& block : title)
        put(std::move(block));
}

} // namespace orbelin::report
