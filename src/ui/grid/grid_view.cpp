/*
 * Draws one page of cells below a movable header and turns clicks, wheel and scroll bar use into
 * callbacks; it moves no rows itself. Columns come first through setColumns, then pages through
 * setPage, which can measure their texts and fit the widths, then the bar's place through
 * setScrollPosition. The header holds the widths, order and sideways offset, and painting and hit
 * tests both read them from it. While m_fitting is set, the header's signals stem from the grid's
 * own fitting and not from a drag.
 */
#include "ui/grid/grid_view.h"

#include "ui/look.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionButton>

namespace orbelin {
namespace {

constexpr int cellPadding = 4;
constexpr int narrowestFlexible = 70;
constexpr int tickSize = 13;
constexpr int widestGrid = 1000;
// Wheel angle for one row: a usual notch of 120 gives 3 rows.
constexpr int anglePerRow = 40;
const QColor lineColor(0, 0, 0, 28);

} // namespace

/// Tells the grid of clicks with any button, and of the end of a drag.
class GridView::Header : public QHeaderView {
public:
    explicit Header(GridView& view) : QHeaderView(Qt::Horizontal, &view), m_view(view)
    {
        setSectionsMovable(true);
        setSectionsClickable(true);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setFocusPolicy(Qt::NoFocus);
        const Events& events = view.m_events;
        connect(this, &Header::sectionClicked, [&](int column) { events.headerClicked(column, Qt::LeftButton); });
        connect(this, &Header::sectionDoubleClicked, [&](int column) { events.headerDoubleClicked(column); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base class completes a drag here and can still emit sectionMoved, which sets
        // m_adjusted, so it must run before the flag is tested.
        QHeaderView::mouseReleaseEvent(event);
        const int column = logicalIndexAt(event->pos());
        // Reading clears the flag, so a drag is reported once and not also as a click.
        if (std::exchange(m_view.m_adjusted, false))
            m_view.m_events.columnsAdjusted();
        else if (event->button() != Qt::LeftButton && column >= 0)
            m_view.m_events.headerClicked(column, event->button());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // setColumnWidth leads to the flag being set as well; without this the next plain click
        // would be reported as a drag.
        m_view.m_adjusted = false;
        QHeaderView::mousePressEvent(event);
    }

private:
    GridView& m_view;
};

GridView::GridView(Events events)
    : m_events(std::move(events)), m_header(new Header(*this)), m_captions(new QStandardItemModel(this))
{
    m_header->setModel(m_captions);
    setFocusPolicy(Qt::StrongFocus);
    // The bar keeps its room even when all rows fit, so the fitted widths do not depend on the
    // number of rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setViewportMargins(0, headerHeight(), 0, 0);

    // Outside m_fitting a resize and a move both count as an adjustment, but only a resize stops
    // the fitting: columns put in another order still follow the grid's size.
    const auto adjusted = [this](bool resized) {
        m_adjusted = m_adjusted || !m_fitting;
        m_widthsFollowSize = m_widthsFollowSize && (m_fitting || !resized);
        updateHorizontalRange();
        viewport()->update();
    };
    connect(m_header, &QHeaderView::sectionResized, this, [adjusted] { adjusted(true); });
    connect(m_header, &QHeaderView::sectionMoved, this, [adjusted] { adjusted(false); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { scrollBarUsed(action); });
    // While the slider is held, setScrollPosition does not move it. A move by no rows lets the
    // owner put it in its true place.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { m_events.scrolledBy(0); });
}

QHeaderView& GridView::header() const
{
    return *m_header;
}

void GridView::hideHeader()
{
    m_hasHeader = false;
    m_header->hide();
    setViewportMargins(0, 0, 0, 0);
}

void GridView::setColumns(std::vector<ColumnLayout> columns)
{
    // Keeps the resizes below from counting as the user's, which would end the fitting.
    const QScopedValueRollback fitting(m_fitting, true);
    m_columns = std::move(columns);
    m_contentSettled = false;
    m_captions->setColumnCount(static_cast<int>(m_columns.size()));
    for (int index = 0; ColumnLayout & column : m_columns) {
        const Qt::Alignment side = column.alignRight ? Qt::AlignRight : Qt::AlignLeft;
        m_captions->setHeaderData(index, Qt::Horizontal, int(side | Qt::AlignVCenter), Qt::TextAlignmentRole);
        setCaption(index, column.caption);
        // Padding on both sides and 2 pixels more: a designed width of 80 becomes 90, or the
        // caption's width if that is greater.
        column.width = std::max(column.width + 2 * cellPadding + 2, m_header->sectionSizeHint(index));
        m_header->resizeSection(index++, column.width);
    }
}

void GridView::setCaption(int column, const QString& caption)
{
    m_captions->setHeaderData(column, Qt::Horizontal, caption);
}

QString GridView::caption(int column) const
{
    return m_captions->headerData(column, Qt::Horizontal).toString();
}

void GridView::setColumnShown(int column, bool shown)
{
    if (m_header->isSectionHidden(column) != shown)
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    m_header->setSectionHidden(column, !shown);
    fitColumns();
}

void GridView::setColumnWidth(int column, int width)
{
    m_widthsFollowSize = false;
    m_header->resizeSection(column, width);
}

void GridView::fitColumns()
{
    if (!m_widthsFollowSize)
        return;
    int room = viewport()->width();
    int wanted = 0;
    int last = -1;
    std::vector<int> flexible;
    for (int index = 0; index < m_header->count(); ++index) {
        if (m_header->isSectionHidden(index))
            continue;
        last = index;
        if (m_columns[index].flexible) {
            flexible.push_back(index);
            wanted += naturalWidth(index);
        } else {
            room -= m_columns[index].width;
        }
    }
    const QScopedValueRollback fitting(m_fitting, true);
    const auto natural = [this](int index) { return naturalWidth(index); };
    // Each column of text gets what its texts need; room to spare goes to the last column when that holds text, so
    // that the names and references before it are not widened into empty space, else to the columns of text alike.
    // Short of room, they give it up in proportion to what they need.
    if (flexible.empty()) {
        // room has lost this column's width too. When it is negative, the column keeps its width
        // and the grid scrolls sideways.
        if (last >= 0)
            m_header->resizeSection(last, m_columns[last].width + std::max(room, 0));
        return;
    }
    // last stands at the end of flexible, so room has lost the others' shares by then: 500 with
    // needs of 100 and 150 gives 100 and 400.
    if (flexible.back() == last && room > wanted) {
        for (const int index : flexible) {
            const int width = index == last ? room : natural(index);
            m_header->resizeSection(index, width);
            room -= width;
        }
        return;
    }
    // The smallest needs come first, as those columns soonest stop at their floor, and the wider
    // ones then bear the cost. With room 300, needs 80, 100 and 420 and floors of 70: 300 * 80 /
    // 600 = 40 becomes 70, 230 * 100 / 520 = 44 becomes 70, and the last gets 160 * 420 / 420 =
    // 160. As room and wanted shrink together, rounding leaves no pixel over.
    std::ranges::sort(flexible, {}, natural);
    for (const int index : flexible) {
        const int least = std::max(narrowestFlexible, m_header->sectionSizeHint(index));
        const int width = std::max(wanted > 0 ? room * natural(index) / wanted : natural(index), least);
        m_header->resizeSection(index, width);
        room -= width;
        wanted -= natural(index);
    }
}

/// What a column would take with room enough: its widest text, within what its field allows, and never less than
/// its caption.
int GridView::naturalWidth(int column) const
{
    const ColumnLayout& layout = m_columns[column];
    if (!layout.content)
        return layout.width;
    const int widest = layout.width + layout.width / 4;
    return std::clamp(*layout.content, std::max(narrowestFlexible, m_header->sectionSizeHint(column)), widest);
}

void GridView::measureContent()
{
    if (m_rows.empty())
        return;
    const QFontMetrics metrics = fontMetrics();
    for (int column = 0; column < std::ssize(m_columns); ++column) {
        int widest = 0;
        for (const std::vector<Cell>& row : m_rows) {
            if (column >= std::ssize(row))
                continue;
            const Cell& cell = row[column];
            widest = std::max(widest, cell.tick ? tickSize : metrics.horizontalAdvance(cell.text));
        }
        // Earlier pages count too, so a column's need can grow from page to page but does not
        // shrink.
        m_columns[column].content = std::max(m_columns[column].content.value_or(0), widest + 2 * cellPadding + 2);
    }
}

void GridView::updateHorizontalRange()
{
    horizontalScrollBar()->setRange(0, std::max(m_header->length() - viewport()->width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(narrowestFlexible);
}

void GridView::setPage(std::vector<std::vector<Cell>> rows, std::optional<QPoint> frame)
{
    m_rows = std::move(rows);
    m_frame = frame;
    if (!m_contentSettled) {
        measureContent();
        // Set after measuring, so the first page given to a visible grid still shapes the widths;
        // pages given before that add to the measure.
        m_contentSettled = isVisible();
        fitColumns();
        updateHorizontalRange();
    }
    viewport()->update();
}

void GridView::setScrollPosition(int value, int maximum)
{
    QScrollBar& bar = *verticalScrollBar();
    // Showing where the rows stand is no move by the user: the slider would otherwise report it as one, and the grid
    // would go to the row of the slider's place in place of the row that was chosen.
    const QSignalBlocker ownMove(bar);
    bar.setRange(0, maximum);
    bar.setPageStep(pageSize());
    if (!bar.isSliderDown())
        bar.setSliderPosition(value);
}

void GridView::scrollBarUsed(int action)
{
    const QSignalBlocker ownMove(verticalScrollBar());
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        m_events.scrolledBy(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        m_events.scrolledBy(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        m_events.scrolledBy(pageSize());
        break;
    case QAbstractSlider::SliderPageStepSub:
        m_events.scrolledBy(-pageSize());
        break;
    default:
        // Dragging and jumps to either end come here. actionTriggered is sent before the value
        // changes, so the wanted place is in sliderPosition, not in value.
        m_events.scrolledTo(verticalScrollBar()->sliderPosition());
    }
}

int GridView::rowHeight() const
{
    return fontMetrics().height() + 4;
}

int GridView::headerHeight() const
{
    if (!m_hasHeader)
        return 0;
    // The style keeps a margin round a caption and cuts off what lies outside it: the whole height of a line must fit
    // inside, or an underscore in a field's name is not drawn.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
    return std::max(rowHeight() + 3, m_header->fontMetrics().height() + 2 * margin);
}

int GridView::pageSize() const
{
    // A row cut off at the bottom does not count: 205 pixels at 20 a row make 10. At least 1, so
    // that paging still moves.
    return std::max(viewport()->height() / rowHeight(), 1);
}

QRect GridView::cellRect(int row, int column) const
{
    // The position already includes the sideways offset and the dragged order. A hidden column has
    // size 0, so its rectangle is empty and paintEvent passes over it.
    return {m_header->sectionViewportPosition(column), row * rowHeight(), m_header->sectionSize(column), rowHeight()};
}

std::optional<QPoint> GridView::cellAt(QPoint position) const
{
    const int row = position.y() / rowHeight();
    const int column = m_header->logicalIndexAt(position.x());
    // The height itself is tested, as division rounds towards zero: y = -5 would give row 0.
    if (position.y() < 0 || row >= std::ssize(m_rows) || column < 0)
        return std::nullopt;
    return QPoint(column, row);
}

void GridView::ensureColumnVisible(int column)
{
    const QRect rect = cellRect(0, column);
    // A column out on the left gives a negative shift; one out on the right gives its overhang,
    // but no more than brings its left edge to 0. In a viewport of 300, edges 250 and 349 shift by
    // 50; edges 20 and 419 shift by 20, not 120. The 1 is there because right() is the last pixel
    // inside.
    const int shift = std::min(rect.left(), std::max(rect.right() - viewport()->width() + 1, 0));
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
}

void GridView::scrollSideways(int direction)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + direction * narrowestFlexible);
}

QSize GridView::sizeHint() const
{
    int width = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (const ColumnLayout& column : m_columns)
        width += column.width;
    return {std::min(width, widestGrid), headerHeight() + m_preferredRows * rowHeight() + 2 * frameWidth()};
}

QSize GridView::minimumSizeHint() const
{
    return {2 * narrowestFlexible, headerHeight() + 3 * rowHeight()};
}

void GridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    for (int row = 0; row < std::ssize(m_rows); ++row) {
        for (int column = 0; column < std::ssize(m_rows[row]); ++column) {
            const QRect rect = cellRect(row, column);
            if (!rect.isEmpty() && rect.intersects(viewport()->rect()))
                paintCell(painter, rect, m_rows[row][column]);
        }
    }
    if (m_frame && hasFocus()) {
        painter.setPen(QColor(255, 170, 0));
        // drawRect reaches one pixel past the width and height, hence the -1 to stay inside the
        // cell.
        painter.drawRect(cellRect(m_frame->y(), m_frame->x()).adjusted(0, 0, -1, -1));
    }
}

void GridView::paintCell(QPainter& painter, const QRect& rect, const Cell& cell) const
{
    if (cell.back.isValid())
        painter.fillRect(rect, cell.back);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), lineColor);
    // One pixel short on the right: the translucent lines would otherwise overlap in the corner
    // and show darker there.
    if (m_horizontalLines)
        painter.fillRect(rect.left(), rect.bottom(), rect.width() - 1, 1, lineColor);

    if (!cell.icon.isEmpty()) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.rect = rect.adjusted(1, 1, -2, -2);
        button.icon = themeIcon(cell.icon);
        button.iconSize = QSize(tickSize, tickSize);
        style()->drawControl(QStyle::CE_PushButton, &button, &painter);
    } else if (cell.tick) {
        // The optional is tested, not its value: a false tick still draws an empty box.
        QStyleOptionButton box;
        box.initFrom(this);
        box.state = QStyle::State_Enabled | (*cell.tick ? QStyle::State_On : QStyle::State_Off);
        box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {tickSize, tickSize}, rect);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    } else if (!cell.text.isEmpty()) {
        const QRect room = rect.adjusted(cellPadding, 0, -cellPadding, 0);
        painter.save();
        if (cell.bold) {
            QFont bold = painter.font();
            bold.setBold(true);
            painter.setFont(bold);
        }
        const QString text = painter.fontMetrics().elidedText(cell.text, Qt::ElideRight, room.width());
        painter.setPen(cell.fore.isValid() ? cell.fore : palette().color(QPalette::Text));
        painter.drawText(
            room, Qt::AlignVCenter | Qt::TextSingleLine | (cell.alignRight ? Qt::AlignRight : Qt::AlignLeft), text);
        painter.restore();
    }
}

void GridView::resizeEvent(QResizeEvent*)
{
    const QRect cells = viewport()->geometry();
    m_header->setGeometry(cells.left(), cells.top() - headerHeight(), cells.width(), headerHeight());
    fitColumns();
    updateHorizontalRange();
    // Last, so that an owner that answers with a new page finds the widths and the range settled.
    m_events.pageSizeChanged();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_events.pressed(cellAt(event->pos()));
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_events.released)
        m_events.released(cellAt(event->pos()));
}

void GridView::wheelEvent(QWheelEvent* event)
{
    // Small steps add up: three of 15 make 45, which is 1 row with 5 kept for the next event. The
    // count is negated below, since a positive angle means towards earlier rows.
    m_wheelAngle += event->angleDelta().y();
    const int rows = m_wheelAngle / anglePerRow;
    m_wheelAngle %= anglePerRow;
    if (rows != 0)
        m_events.scrolledBy(-rows);
}

void GridView::scrollContentsBy(int, int)
{
    // cellRect and cellAt read the header's offset, so this shifts the cells along with the
    // captions.
    m_header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called, as it would scroll by the arrow keys; ignored, the event goes
    // on to the parent widget.
    event->ignore();
}

} // namespace orbelin
