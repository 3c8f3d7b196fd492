/*
 * Turns a source of rows into painted cells and keeps the view, the hooks and the rest of the form
 * in step with the current row and column. Moves and rearrangements end in moved(), which builds
 * the page in showPage(), runs the hooks in noteMove() and then refreshes the form. While m_moving
 * is set, a reload() neither reads the rows again nor announces the move twice. Finished cells are
 * remembered by row identity in m_values, so a change of columns or stored values must clear it
 * before the next page is shown.
 */
#include "ui/grid/grid.h"

#include "core/appl.h"
#include "core/context.h"
#include "platform/db/catalogue.h"
#include "platform/values/date_text.h"
#include "ui/form.h"
#include "ui/grid/grid_view.h"
#include "ui/look.h"

#include <QScopedValueRollback>

namespace orbelin {
namespace {

const CellColors activeRow{QColor(3, 129, 109), Qt::white};
const CellColors currentCell{QColor(0, 0, 128), Qt::white};
const QColor currentRow(198, 220, 244);
const QColor searchColumn(255, 255, 128);
const QColor inputColumn(226, 246, 226);

// A text column of 16 characters is marked flexible in its layout, one of 15 is not, and a number
// column never is.
constexpr int flexibleFrom = 16;
constexpr int rememberedRows = 500;

} // namespace

KivBrowse::KivBrowse(KivForm& form, const db::Table& table, GridColumns columns)
    : KivBrowse(form, std::make_unique<TableRows>(form.context().db, table), std::move(columns))
{
    // Without a column that has an order, arrange() is not called and the rows stay as TableRows
    // starts them.
    const auto ordered =
        std::ranges::find_if(m_columns, [](const GridColumn& column) { return column.search().order; });
    if (ordered != m_columns.end())
        m_rows->arrange({.tag = ordered->search().order});
}

KivBrowse::KivBrowse(KivForm& form, db::RowSet& rows, GridColumns columns)
    : KivBrowse(form, std::make_unique<MemoryRows>(rows), std::move(columns))
{
}

// m_rows is declared before m_search and m_blank, which both use it while they are constructed, so
// the members must keep that order.
KivBrowse::KivBrowse(KivForm& form, std::unique_ptr<GridRows> rows, GridColumns columns)
    : Fluent<KivBrowse>(form), m_rows(std::move(rows)), m_search(*m_rows), m_columns(std::move(columns)),
      m_blank(m_rows->table())
{
    // The view's callbacks each copy this lambda, because the local is gone by the time they are
    // called. The inner lambdas may refer to the arguments by reference, as those belong to the
    // callback in progress.
    const auto guarded = [this](const Action& operation) { this->form().run(operation); };
    m_view = new GridView({
        .pageSizeChanged = [=, this] { guarded([&] { pageSizeChanged(); }); },
        .pressed = [=, this](std::optional<QPoint> cell) { guarded([&] { pressCell(cell); }); },
        .released = [=, this](std::optional<QPoint> cell) { guarded([&] { releaseCell(cell); }); },
        .scrolledBy = [=, this](int count) { guarded([&] { scroll([&] { m_rows->move(count); }); }); },
        .scrolledTo = [=, this](int position) { guarded([&] { scroll([&] { m_rows->setPosition(position); }); }); },
        .headerClicked = [=, this](int index, auto button) { guarded([&] { headerclick(index, button); }); },
        .headerDoubleClicked = [=, this](int index) { guarded([&] { headerdblclick(index); }); },
        .columnsAdjusted = [=, this] { guarded([&] { saveColumnLayout(); }); },
    });
    setWidget(m_view);
    always();
    layOutColumns();
}

void KivBrowse::layOutColumns()
{
    std::vector<GridView::ColumnLayout> layouts;
    for (const GridColumn& column : m_columns) {
        const int characters = column.characters();
        const bool isText = column.type() == ValueType::Text;
        const int width = isText ? lettersWidth(*m_view, characters) : digitsWidth(*m_view, characters);
        layouts.push_back(
            {column.caption(), width, isText && characters >= flexibleFrom, column.type() == ValueType::Number});
    }
    m_view->setColumns(std::move(layouts));
}

/// The columns that `fieldorder` names. A name that the table lacks is an error of the form.
void KivBrowse::columnsFromFieldorder()
{
    const db::Table& table = m_rows->table();
    GridColumns columns;
    for (const QString& name : m_fieldorder.split(',')) {
        const db::AnyField& field = table.field(name.trimmed());
        // As many characters as the field shows: its width for a text, a date as it is written, 10 for a number.
        const int characters = field.type == ValueType::Text     ? field.width
                               : field.type == ValueType::Number ? 10
                               : field.type == ValueType::Date   ? static_cast<int>(dateText({2000, 12, 31}).size())
                                                                 : 8;
        // The width is at least 1, so a text field of width 0 still gets room for one character.
        columns.push_back(GridColumn(QString(), db::Expr(field)).width(std::max(characters, 1)));
    }
    m_columns = std::move(columns);
    // The current column is pulled back when there are fewer columns now: column 4 becomes 2 when
    // three fields are named.
    m_column = std::min(m_column, columnCount() - 1);
    m_values.clear();
    layOutColumns();
}

// The editor is closed while the old rows still exist. The assignment then destroys them, so
// m_search gets the new ones at once, and m_blank is made again for their table. setColumns()
// comes last and forgets the cells of the old rows, whose identities could otherwise match new
// ones.
void KivBrowse::setRows(std::unique_ptr<GridRows> rows, GridColumns columns)
{
    closeEditorWhenLeft();
    m_rows = std::move(rows);
    m_search.setRows(*m_rows);
    m_blank = db::Row(m_rows->table());
    m_rows->setPageSize(m_view->pageSize());
    setColumns(std::move(columns));
}

void KivBrowse::setColumns(GridColumns columns)
{
    closeEditorWhenLeft();
    m_columns = std::move(columns);
    m_column = 0;
    m_values.clear();
    // Forgetting the last announcement makes the next noteMove() run the hooks, even if row and
    // column have the same numbers as before.
    m_announced.reset();
    layOutColumns();
    if (m_prepared)
        translateHeaders();
}

KivBrowse& KivBrowse::fieldorder(const QString& fields)
{
    m_fieldorder = fields;
    return *this;
}

KivBrowse& KivBrowse::savesources(bool on)
{
    m_savesources = on;
    return *this;
}

void KivBrowse::init_savesources()
{
    m_tcolumnsources.clear();
    if (m_savesources)
        savecolumnsources();
}

void KivBrowse::savecolumnsources()
{
    // A grid without columns keeps what was remembered earlier, because this return comes before
    // the list is cleared.
    if (m_columns.empty())
        return;
    m_tcolumnsources.clear();
    for (const GridColumn& column : m_columns) {
        // A column that computes without an expression text gets an empty entry, so that the list
        // stays aligned with m_columns by position.
        const db::AnyField* field = column.m_compute ? nullptr : column.m_search.field.field();
        if (column.m_compute && !column.m_expression.isEmpty())
            m_tcolumnsources.append(column.m_expression);
        else
            m_tcolumnsources.append(field ? QString("%1.%2").arg(field->table->name(), field->name) : QString());
    }
}

void KivBrowse::restorecolumnsources()
{
    restoreSources(false);
}

void KivBrowse::restorecolumnsources2()
{
    restoreSources(true);
}

/// A remembered source names its table, which is the grid's own unless the form gave the grid other rows since.
void KivBrowse::restoreSources(bool fromCurrentTable)
{
    // Sources belong to columns by position alone, so a list of another length cannot be matched
    // and is ignored.
    if (m_tcolumnsources.size() != columnCount())
        return;
    closeEditorWhenLeft();
    const db::Table& current = m_rows->table();
    for (int index = 0; index < columnCount(); ++index) {
        const QString& source = m_tcolumnsources[index];
        GridColumn& column = m_columns[index];
        if (source.isEmpty())
            continue;
        if (source.contains('(')) {
            // A column that still works it out keeps the alias by which its text names the rows.
            if (column.m_expression != source || !column.m_compute)
                column.m_compute = expressionOverRow(context(), source, current.name());
            column.m_expression = source;
            column.m_search.field = db::Expr();
            continue;
        }
        const QString alias = source.section('.', 0, 0);
        // With the source "klpx.opv" the alias is "klpx". A current table named "KLPX" is used
        // directly, and another one sends the lookup to the catalogue, unless fromCurrentTable is
        // set.
        const db::Table& table = fromCurrentTable || alias.compare(current.name(), Qt::CaseInsensitive) == 0
                                     ? current
                                     : context().db.catalogue().table(alias);
        column.m_compute = nullptr;
        column.m_expression.clear();
        column.m_search.field = db::Expr(table.field(source.section('.', 1)));
    }
    m_values.clear();
    m_announced.reset();
    refreshgrid();
}

KivBrowse& KivBrowse::height(int rows)
{
    m_view->setPreferredRows(rows);
    return *this;
}

KivBrowse& KivBrowse::hideHeader()
{
    m_view->hideHeader();
    return *this;
}

KivBrowse& KivBrowse::showactive(bool on)
{
    m_showactive = on;
    return *this;
}

KivBrowse& KivBrowse::currentRowText(QColor colour)
{
    m_currentRowText = colour;
    return *this;
}

KivBrowse& KivBrowse::headerclick_sort()
{
    m_headerclickSort = true;
    return *this;
}

KivBrowse& KivBrowse::columnorders_save(bool on)
{
    m_columnordersSave = on;
    return *this;
}

KivBrowse& KivBrowse::setbackcolor()
{
    m_paintsSearchColumns = true;
    return *this;
}

KivBrowse& KivBrowse::rowColors(GridColumn::OfRow<CellColors> colors)
{
    m_rowColors = std::move(colors);
    return *this;
}

KivBrowse& KivBrowse::tabLeaves()
{
    m_tabLeaves = true;
    return *this;
}

KivBrowse& KivBrowse::onRowChange(Action action)
{
    m_rowChange = std::move(action);
    return *this;
}

KivBrowse& KivBrowse::onUpdate(Action action)
{
    m_update = std::move(action);
    return *this;
}

KivBrowse& KivBrowse::onRowDrop(std::function<void(int rows)> drop)
{
    m_drop = std::move(drop);
    return *this;
}

KivBrowse& KivBrowse::onChoose(Action action)
{
    m_choose = std::move(action);
    return *this;
}

KivBrowse& KivBrowse::onHeaderMiddleClick(std::function<void(int)> action)
{
    m_headerMiddleClick = std::move(action);
    return *this;
}

KivBrowse& KivBrowse::onHeaderClick(std::function<void(int)> action)
{
    m_headerClick = std::move(action);
    return *this;
}

KivBrowse& KivBrowse::filterform(const QString& name)
{
    m_filterform = name;
    return *this;
}

KivBrowse& KivBrowse::storeWith(std::function<bool(db::Row&)> store)
{
    m_store = std::move(store);
    return *this;
}

const db::Row& KivBrowse::row() const
{
    // The reference must not be kept across setRows(), which replaces both the rows and m_blank.
    const db::Row* standing = current();
    return standing ? *standing : m_blank;
}

int KivBrowse::index() const
{
    // The cast throws std::bad_cast when the rows are not IndexedRows, so this is only for grids
    // over such rows.
    return dynamic_cast<IndexedRows&>(*m_rows).index();
}

Binding KivBrowse::field(const db::AnyField& field)
{
    // The binding reads row() at each evaluation and so follows the current row. It holds the
    // field by reference, so the field must outlive it.
    return Binding([this, &field] { return row().value(field); }).like(field);
}

void KivBrowse::placed()
{
    for (int index = 0; index < columnCount(); ++index) {
        if (m_columns[index].m_allowinput && m_columns[index].type() != ValueType::Logical)
            makeEditor(index);
    }
}

void KivBrowse::prepare()
{
    Control::prepare();
    init_savesources();
    // With speedup the columns of fieldorder are not remade either, since refreshgrid() asks for
    // m_showactive first.
    m_showactive = m_showactive && !context().appl.speedup;
    translateHeaders();
    // A header without a single caption would be an empty bar above the rows.
    const bool captionless = std::ranges::all_of(m_columns, [](const GridColumn& column) {
        return column.caption().trimmed().isEmpty() && !column.m_captionSource;
    });
    if (captionless)
        m_view->hideHeader();
    restoreColumnLayout();
    if (!isStop(m_column))
        stepColumn(1);
    // Set last: until here refreshgrid() and moved() return at once, so calls during the set-up
    // neither read rows nor run hooks.
    m_prepared = true;
}

void KivBrowse::reload()
{
    closeEditorWhenLeft();
    // A move has just read the page, and an open cell holds a change that is not stored yet.
    if (!m_moving && !m_openEditor)
        m_rows->reload();
    if (!m_moving)
        m_values.clear();
    showPage();
    // The hooks run here without a refresh of the form, unlike in moved().
    if (!m_moving)
        noteMove();
}

// When the same row and column are still current after the reading, the page is painted again, but
// the hooks do not run and the form is not refreshed.
void KivBrowse::refreshgrid()
{
    if (!m_prepared)
        return;
    if (!m_openEditor)
        m_rows->reload();
    if (m_showactive && !m_fieldorder.isEmpty() && !m_openEditor)
        columnsFromFieldorder();
    m_values.clear();
    moved();
}

void KivBrowse::pageSizeChanged()
{
    if (!m_openEditor)
        m_rows->setPageSize(m_view->pageSize());
    if (m_prepared)
        showPage();
}

void KivBrowse::showPage()
{
    for (int index = 0; index < columnCount(); ++index) {
        const GridColumn& column = m_columns[index];
        if (column.m_captionSource)
            m_view->setCaption(index, column.m_captionSource());
        if (column.m_showonlyif)
            m_view->setColumnShown(index, column.m_showonlyif());
    }

    std::vector<std::vector<GridView::Cell>> page;
    // Both stay -1 when the page has no current row. A grid that has become empty thus differs
    // from the row announced last, and the hooks hear of it.
    m_rowOnPage = -1;
    m_activerec = -1;
    for (const GridRows::Shown& shown : m_rows->page()) {
        if (shown.isCurrent) {
            m_rowOnPage = static_cast<int>(page.size());
            m_activerec = shown.identity;
        }
        page.push_back(cellsOf(shown));
    }
    // The point holds the column as x and the row on the page as y: column 2 in the fourth row is
    // (2, 3).
    const bool framed = m_rowOnPage >= 0 && isStop(m_column);
    m_view->setPage(std::move(page), framed ? std::optional(QPoint(m_column, m_rowOnPage)) : std::nullopt);
    const GridRows::Position position = m_rows->position();
    m_view->setScrollPosition(position.value, position.maximum);
    if (m_openEditor)
        placeEditor();
}

std::vector<GridView::Cell> KivBrowse::cellsOf(const GridRows::Shown& shown)
{
    // The check must come before the reference below is taken, since clearing would leave it
    // dangling. With 500 rows remembered one more is still added, and the call after that empties
    // the cache.
    if (m_values.size() > rememberedRows)
        m_values.clear();
    std::vector<GridView::Cell>& plain = m_values[shown.identity];
    // A remembered row already has a cell for each column and computes nothing, while a new row
    // starts at 0.
    for (size_t index = plain.size(); index < m_columns.size(); ++index)
        plain.push_back(cellOf(m_columns[index], *shown.row));

    // The colours of the current row and cell go into a copy. In the remembered cells they would
    // stay behind after the cursor has moved on.
    std::vector<GridView::Cell> cells = plain;
    for (int index = 0; GridView::Cell & cell : cells) {
        const bool isCurrentCell = shown.isCurrent && index == m_column && isStop(index);
        const CellColors colors = paint(*shown.row, {cell.back, cell.fore}, shown.isCurrent, isCurrentCell);
        cell.back = colors.back;
        cell.fore = colors.fore;
        ++index;
    }
    return cells;
}

GridView::Cell KivBrowse::cellOf(const GridColumn& column, const db::Row& row) const
{
    const Value value = column.valueFor(row);
    GridView::Cell cell{column.textOf(value), {}, value.type() == ValueType::Number, {}, {}, column.icon()};
    if (value.type() == ValueType::Logical)
        cell.tick = value.logical();
    if (column.m_allowinput)
        cell.back = inputColumn;
    else if (m_paintsSearchColumns && column.searches())
        cell.back = searchColumn;

    // The row's colours come first and the column's override them, each only where valid. If the
    // row asks for a red background and the column only for white text, the cell is white on red.
    // Bold from either one stays. The result is remembered, so colours that depend on anything
    // else change only once m_values is cleared.
    for (const auto* colorsOf : {&m_rowColors, &column.m_colors}) {
        const CellColors asked = *colorsOf ? (*colorsOf)(row) : CellColors();
        cell.back = asked.back.isValid() ? asked.back : cell.back;
        cell.fore = asked.fore.isValid() ? asked.fore : cell.fore;
        cell.bold = cell.bold || asked.bold;
    }
    return cell;
}

// The current cell ignores all other colours, currentRowText included. In the rest of the current
// row, showactive replaces background and text, while without it the text colour asked for
// remains. Bold is not decided here and survives in each case.
CellColors KivBrowse::paint(const db::Row&, CellColors asked, bool isCurrentRow, bool isCurrentCell) const
{
    if (isCurrentCell)
        return currentCell;
    if (isCurrentRow) {
        CellColors colors = m_showactive ? activeRow : CellColors{currentRow, asked.fore};
        if (m_currentRowText.isValid())
            colors.fore = m_currentRowText;
        return colors;
    }
    return asked;
}

/// Runs the hooks when row or column is another than they heard of last.
bool KivBrowse::noteMove()
{
    const std::pair now(m_activerec, m_column);
    // The new pair is stored before the hooks run, so a hook that leads back here finds nothing
    // new. From row 12, column 0 to row 12, column 1 counts as a move, and so does the first call,
    // when nothing has been announced.
    if (std::exchange(m_announced, now) == now)
        return false;
    const QScopedValueRollback moving(m_moving, true);
    if (m_rowChange)
        m_rowChange();
    if (m_update)
        m_update();
    return true;
}

/// Shows the page, and the rest of the form when another cell is current or with `always`.
void KivBrowse::moved(bool always)
{
    if (!m_prepared)
        return;
    showPage();
    // A move made by a hook, or during the refresh of the form, ends after painting, so the hooks
    // do not nest.
    if (m_moving)
        return;
    const bool isAnotherCell = noteMove();
    if (!isAnotherCell && !always)
        return;
    const QScopedValueRollback moving(m_moving, true);
    // noteMove() has already run m_update for another cell. With `always` and the same cell it
    // runs here instead, so it runs once either way, and m_rowChange is left out.
    if (!isAnotherCell && m_update)
        m_update();
    form().refreshform();
}

void KivBrowse::rearranged()
{
    m_values.clear();
    moved();
}

void KivBrowse::setfilterkey(const db::Tag& tag, db::Key start, db::Key end)
{
    m_search.setfilterkey(tag, std::move(start), std::move(end));
    rearranged();
}

void KivBrowse::resetfilterkey()
{
    m_search.resetfilterkey();
    rearranged();
}

void KivBrowse::setFilter(db::Expr filter)
{
    m_search.setFilter(std::move(filter));
    rearranged();
}

void KivBrowse::setTableFilter(db::Expr filter)
{
    m_search.setTableFilter(std::move(filter));
    rearranged();
}

void KivBrowse::sortBy(db::Order order)
{
    m_search.sortBy(std::move(order));
    rearranged();
}

void KivBrowse::goTop()
{
    m_rows->first();
    moved();
}

void KivBrowse::goBottom()
{
    m_rows->last();
    moved();
}

void KivBrowse::seek(const db::Key& key)
{
    m_rows->seek(key);
    moved();
}

bool KivBrowse::locate(const db::Expr& condition)
{
    // The result is taken before moved(), which runs after a miss as well.
    const bool found = m_rows->locate(condition);
    moved();
    return found;
}

QStringList KivBrowse::texts(int column) const
{
    QStringList texts;
    for (const auto& cells : m_view->page())
        texts.append(cells.at(column).readable());
    return texts;
}

QString KivBrowse::shownText() const
{
    QStringList texts;
    // Without a current row on the page the loop ends at once and the text is empty. Cells reading
    // "A" and "12" give "A|12".
    for (int index = 0; m_rowOnPage >= 0 && index < columnCount(); ++index)
        texts.append(m_view->page()[m_rowOnPage][index].readable());
    return texts.join('|');
}

} // namespace orbelin
