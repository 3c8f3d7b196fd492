#pragma once

#include "ui/hook.h"

#include <QAbstractScrollArea>

#include <optional>

class QHeaderView;
class QStandardItemModel;

namespace orbelin {

/// Paints one page of cells under a header. It knows nothing of where they come from, so painting reads no data.
class GridView : public QAbstractScrollArea {
public:
    struct Cell {
        QString text;
        std::optional<bool> tick;
        bool alignRight = false;
        QColor back;
        QColor fore;
        /// The icon of a button that fills the cell.
        QString icon = {};
        bool bold = false;

        /// The text, or "X" for a tick that is set.
        QString readable() const { return tick.value_or(false) ? "X" : text; }
    };
    struct ColumnLayout {
        QString caption;
        /// As designed, from the field's width.
        int width;
        /// It shares in the room that is left over or short, after what its texts on the first pages need.
        bool flexible;
        bool alignRight;
        /// The widest text of the pages shown before the grid appeared; empty until such a page had rows.
        std::optional<int> content = {};
    };
    struct Events {
        Action pageSizeChanged;
        /// Of the left button; nothing beside the cells.
        std::function<void(std::optional<QPoint> cell)> pressed;
        /// The left button let go, after a press on the cells.
        std::function<void(std::optional<QPoint> cell)> released = {};
        std::function<void(int rows)> scrolledBy;
        std::function<void(int position)> scrolledTo;
        std::function<void(int column, Qt::MouseButton button)> headerClicked;
        std::function<void(int column)> headerDoubleClicked;
        /// The user dragged a column or its edge.
        Action columnsAdjusted;
    };

    explicit GridView(Events events);

    void setColumns(std::vector<ColumnLayout> columns);
    void setCaption(int column, const QString& caption);
    QString caption(int column) const;
    void setColumnShown(int column, bool shown);
    /// From now on the widths no longer follow the size of the grid.
    void setColumnWidth(int column, int width);
    QHeaderView& header() const;
    void hideHeader();
    void setHorizontalLines(bool shown) { m_horizontalLines = shown; }
    void setPreferredRows(int rows) { m_preferredRows = rows; }

    /// `frame` is the cell that is outlined while the grid has the focus: x is its column, y its row.
    void setPage(std::vector<std::vector<Cell>> rows, std::optional<QPoint> frame);
    const std::vector<std::vector<Cell>>& page() const { return m_rows; }
    void setScrollPosition(int value, int maximum);
    int pageSize() const;
    /// In the viewport.
    QRect cellRect(int row, int column) const;
    /// x is the column and y the row; nothing beside the cells.
    std::optional<QPoint> cellAt(QPoint position) const;
    void ensureColumnVisible(int column);
    void scrollSideways(int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Header;

    int rowHeight() const;
    int headerHeight() const;
    void fitColumns();
    int naturalWidth(int column) const;
    void measureContent();
    void updateHorizontalRange();
    void scrollBarUsed(int action);
    void paintCell(QPainter& painter, const QRect& rect, const Cell& cell) const;

    Events m_events;
    Header* m_header;
    QStandardItemModel* m_captions;
    std::vector<ColumnLayout> m_columns;
    std::vector<std::vector<Cell>> m_rows;
    std::optional<QPoint> m_frame;
    int m_preferredRows = 10;
    int m_wheelAngle = 0;
    bool m_hasHeader = true;
    bool m_horizontalLines = true;
    bool m_widthsFollowSize = true;
    bool m_fitting = false;
    bool m_adjusted = false;
    /// The widths no longer follow the texts once the grid has been seen, so that they do not jump while one works.
    bool m_contentSettled = false;
};

} // namespace orbelin
