#pragma once

#include "core/prompt.h"
#include "platform/report/rows.h"

#include <QStringList>

#include <functional>
#include <memory>

// The rows that a document print hands its layout: one per printed line, with the columns that the layout reads.

namespace orbelin::printing {

struct CursorColumn {
    /// Without the cursor's prefix, as the layout reads it after that prefix: "DOMS" of "LB_DOMS".
    QString name;
    ValueType type = ValueType::Text;
    /// A text is cut to it.
    int width = 0;
    /// A number is rounded to them when it is set.
    int decimals = 0;
};

/// The columns of a print's rows, each declared once, as a member of the print's own set: its name in the layout,
/// its type and its size. The rows are filled through those members, so that no column is named twice and a column
/// that the print lacks does not build. The members come in the order of their declaration, also after a base's.
class CursorColumns {
public:
    /// A column of the set, for its rows.
    class Column {
    public:
        const CursorColumns& set() const { return *m_set; }
        size_t index() const { return m_index; }

    private:
        friend class CursorColumns;
        Column(const CursorColumns& set, size_t index) : m_set(&set), m_index(index) {}
        const CursorColumns* m_set;
        size_t m_index;
    };

    CursorColumns(const CursorColumns&) = delete;
    CursorColumns& operator=(const CursorColumns&) = delete;
    const std::vector<CursorColumn>& list() const { return m_list; }

protected:
    CursorColumns() = default;
    ~CursorColumns() = default;
    /// Cut to `width` characters; 0 keeps every one.
    Column text(const char* name, int width = 0) { return add({name, ValueType::Text, width}); }
    Column number(const char* name, int decimals) { return add({name, ValueType::Number, 0, decimals}); }
    Column logical(const char* name) { return add({name, ValueType::Logical}); }
    Column date(const char* name) { return add({name, ValueType::Date}); }

private:
    Column add(CursorColumn column)
    {
        m_list.push_back(std::move(column));
        return Column(*this, m_list.size() - 1);
    }

    std::vector<CursorColumn> m_list;
};

/// The columns of a line that the shared document layout reads, alike in every document print with the prefix `fk_`;
/// each print adds its own after them.
struct DocumentLineColumns : CursorColumns {
    Column rnr = text("rnr", 6);
    Column det = text("det", 6);
    Column roms = text("roms", 50);
    Column omstot = text("omstot", 50);
    Column afddet = logical("afddet");
    Column munt = text("munt", 3);
    Column taal = text("taal", 1);
    Column gro = text("gro", 3);
    Column art = text("art", 25);
    Column afdpr = logical("afdpr");
    Column backorder = number("backorder", 2);
    Column btw = text("btw", 1);
    Column kort = number("kort", 2);
    Column afdhf = logical("afdhf");
    Column lnr = text("lnr", 6);
    Column doms = text("doms", 200);
    Column aant = number("aant", 2);
};

class PrintCursor {
public:
    using Column = CursorColumns::Column;

    /// The columns are named `prefix` + name. Every row starts empty: "", 0 or false. The columns must outlive the
    /// cursor's rows being set.
    PrintCursor(QString prefix, const CursorColumns& columns);

    class Line {
    public:
        /// Throws std::logic_error for a column of another set or a value of another type.
        Line& set(Column column, Value value);

    private:
        friend class PrintCursor;
        struct Shape;
        Line(PrintCursor& cursor, size_t row) : m_shape(cursor.m_shape.get()), m_cursor(&cursor), m_row(row) {}
        Line(const Shape& shape, report::Values& values) : m_shape(&shape), m_values(&values) {}
        const Shape* m_shape;
        PrintCursor* m_cursor = nullptr;    ///< a stored row of it, or
        report::Values* m_values = nullptr; ///< a row being made
        size_t m_row = 0;
    };

    /// Fills, through `line`, the row `row` of a cursor whose rows are made as they are read.
    using MakeRow = std::function<void(size_t row, Line& line)>;
    /// A cursor of `size` rows that `make` makes when they are read, from what a long list keeps of each line: far
    /// less than a value per cell. Adding or sorting rows makes them all first.
    PrintCursor(QString prefix, const CursorColumns& columns, size_t size, MakeRow make);

    Line add();
    /// Room for that many rows, for a list that knows how many it makes.
    void reserve(size_t rows);
    /// By these columns, in their order; rows with equal keys keep the order in which they were added.
    void sortBy(std::initializer_list<Column> columns);

    size_t size() const;
    bool isEmpty() const { return size() == 0; }
    /// Read by the column's name without the prefix, as the layout reads it; throws std::logic_error for a column that
    /// the cursor lacks.
    Value value(size_t row, const QString& column) const;
    QString text(size_t row, const QString& column) const { return value(row, column).text(); }
    Decimal number(size_t row, const QString& column) const { return value(row, column).number(); }
    bool flag(size_t row, const QString& column) const { return value(row, column).logical(); }

    /// The rows as they are now, sharing their cells with the cursor until it changes.
    report::Rows rows() const;

private:
    struct Made {
        size_t size;
        MakeRow make;
    };

    int indexOf(const QString& column) const;
    int columnOf(const QString& column) const;
    /// The cells to change, no longer shared with rows() handed out before; made rows are made first.
    std::vector<Value>& cells();
    static void make(const Line::Shape& shape, const Made& made, size_t row, report::Values& values);

    std::shared_ptr<const Line::Shape> m_shape;
    /// Row after row, in one block: a long list is not a block per row.
    std::shared_ptr<std::vector<Value>> m_cells;
    std::shared_ptr<const Made> m_made;
    mutable size_t m_madeRow = 0;
    mutable report::Values m_madeValues;
};

/// One row of `columns` for each run of `lines` that agree in `keys`, which must lie together: the columns of `kept`
/// from the run's last line, and those of `summed` added up over the run. `lines` has these columns by their names;
/// each line is made once. The totals of a list, as a stage of its own (HistoryList::totals): with `progress` the user
/// can stop the pass, which then gives no row.
PrintCursor summedRuns(const PrintCursor& lines, const CursorColumns& columns,
                       std::initializer_list<CursorColumns::Column> keys,
                       std::initializer_list<CursorColumns::Column> kept,
                       std::initializer_list<CursorColumns::Column> summed, Progress* progress = nullptr);

/// What a row of a cursor is: its columns.
struct PrintCursor::Line::Shape {
    QString prefix;
    const CursorColumns* set;
    std::vector<CursorColumn> columns;
    report::Values emptyRow;
};

} // namespace orbelin::printing
