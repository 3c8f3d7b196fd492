// The keys and the mouse of KivBrowse.

#include "core/prompt.h"
#include "core/sysvar.h"
#include "ui/form.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

void KivBrowse::enter()
{
    // A cell that has lost the focus may still be waiting for the timer of storeEdit, so it is
    // closed here first.
    closeEditorWhenLeft();
    Control::enter();
}

bool KivBrowse::keyPress(const KeyStroke& key)
{
    if (key.isEnter())
        return pressEnter();
    // Taken without doing anything in a column that searches; elsewhere it is passed on.
    if (key.is(Qt::Key_Insert))
        return m_columns[m_column].searches();
    // Editing goes before searching and searching before moving. So End repeats the search in a
    // searching column, while Ctrl+End gets through to navigate and goes to the last row.
    return editKey(key) || searchKey(key) || navigate(key) || Control::keyPress(key);
}

bool KivBrowse::keepsKey(const KeyStroke& key) const
{
    return key.is(Qt::Key_Up) || key.is(Qt::Key_Down);
}

// Tries in turn a row down, the choice of the row, and the next column in which the cursor stops.
// False lets the key go on.
bool KivBrowse::pressEnter()
{
    if (m_columns[m_column].m_enterisdown) {
        scroll([this] { m_rows->move(1); });
        return true;
    }
    if (choose())
        return true;
    if (!m_columns[m_column].m_allowinput || !stepColumn(1))
        return false;
    moved();
    return true;
}

bool KivBrowse::choose()
{
    if (!m_choose)
        return false;
    m_choose();
    // The hook may have closed the form, as when a choice ends a look-up.
    if (!form().isClosed())
        form().refreshform();
    return true;
}

/// Moves between rows, once an open cell has been left.
void KivBrowse::scroll(const Action& move)
{
    // Taking the focus back makes the open cell store itself. When it refuses, the move is
    // skipped, but the page is still brought up to date.
    if (!m_openEditor || setFocus())
        move();
    moved();
}

bool KivBrowse::navigate(const KeyStroke& key)
{
    // One row less than the page, so a row stays in sight: a page of 10 moves 9. A page of 1 still
    // moves 1.
    const int page = std::max(m_view->pageSize() - 1, 1);
    const bool backTab = key.is(Qt::Key_Tab, Qt::ShiftModifier);
    if (key.is(Qt::Key_Up) || key.is(Qt::Key_Down)) {
        m_rows->move(key.is(Qt::Key_Up) ? -1 : 1);
    } else if (key.is(Qt::Key_PageUp) || key.is(Qt::Key_PageDown)) {
        m_rows->move(key.is(Qt::Key_PageUp) ? -page : page);
    } else if (key.is(Qt::Key_Home) || key.isCtrl(Qt::Key_Home)) {
        m_rows->first();
    } else if (key.is(Qt::Key_End) || key.isCtrl(Qt::Key_End)) {
        m_rows->last();
    } else if (key.is(Qt::Key_Left) || key.is(Qt::Key_Right)) {
        const int direction = key.is(Qt::Key_Left) ? -1 : 1;
        if (!stepColumn(direction))
            m_view->scrollSideways(direction);
    } else if (!key.isTab() && !backTab) {
        return false;
    } else if (m_tabLeaves) {
        // Tab leaves the grid at once here; the typed search text is dropped, and false passes the
        // focus on.
        m_search.zoekstr.clear();
        moved(true);
        return false;
    } else if (!stepColumn(backTab ? -1 : 1)) {
        // The focus goes on, and comes round to the column at the other end.
        while (stepColumn(backTab ? 1 : -1)) {
        }
        moved();
        return false;
    }
    moved();
    return true;
}

/// The cursor stops only in columns in which typing does something.
bool KivBrowse::isStop(int column) const
{
    const GridColumn& candidate = m_columns[column];
    const bool takesTyping = candidate.m_allowinput || (candidate.searches() && !m_search.nosearch);
    // A hidden column or one drawn to width 0 has size 0, and the cursor would vanish in it.
    return takesTyping && m_view->header().sectionSize(column) > 0;
}

bool KivBrowse::stepColumn(int direction)
{
    // Walks the places on screen and not the column numbers, so that columns the user has moved
    // are followed as they stand. Without a stop in that direction m_column is unchanged.
    for (int place = columnOrder(m_column) + direction; place >= 1 && place <= columnCount(); place += direction) {
        if (isStop(searchcolumn(place))) {
            m_column = searchcolumn(place);
            m_view->ensureColumnVisible(m_column);
            return true;
        }
    }
    return false;
}

void KivBrowse::activateColumn(int index)
{
    m_column = index;
    m_values.clear();
    // The text typed so far is searched again with the settings of the new column.
    if (m_columns.at(index).searches())
        runSearch([&] { m_search.repeat(m_columns[index].search()); });
    else
        moved();
}

// The test on text comes after Delete and Backspace, because Qt gives those keys a text as well
// and they would be typed into the search.
bool KivBrowse::searchKey(const KeyStroke& key)
{
    const GridColumn& column = m_columns[m_column];
    if (!column.searches() || m_search.nosearch)
        return false;
    const KivBrowseText& box = column.search();
    if (key.isCtrl(Qt::Key_F2) && !m_filterform.isEmpty())
        askFilter();
    else if (key.is(Qt::Key_End))
        runSearch([&] { m_search.repeat(box); });
    else if (key.is(Qt::Key_Delete))
        runSearch([&] { m_search.clear(box); });
    else if (key.is(Qt::Key_Backspace))
        runSearch([&] { m_search.backspace(box); });
    else if (!key.text.isEmpty())
        runSearch([&] { m_search.type(box, key.text); });
    else
        return false;
    return true;
}

void KivBrowse::runSearch(const Action& step)
{
    m_search.searchexact = context().sysvar.browsetext_searchexact;
    try {
        step();
    } catch (const TypeMismatch&) {
        // A type mismatch in the search becomes a message, and the grid is still updated below.
        Dsp_Message(context(), "Index niet aangemaakt", MessageKind::Stop);
    }
    moved(true);
}

void KivBrowse::askFilter()
{
    // Without a filter from the form, an empty expression takes the place of the former one.
    m_search.setFilter(filterOf(form().forms().run(m_filterform)).value_or(db::Expr()));
    m_search.zoekstr.clear();
    activateColumn(m_column);
}

bool KivBrowse::mousePress(QWidget& widget, QPoint)
{
    // Keeps the flag of the previous press only when this one is on the cells too; doubleClick
    // relies on it.
    m_clickedOnCell = m_clickedOnCell && &widget == m_view->viewport();
    return false;
}

/// The focus controller has let the click through, so the grid has the focus.
void KivBrowse::pressCell(std::optional<QPoint> cell)
{
    m_clickedOnCell = false;
    m_pressedOnPage.reset();
    if (!cell)
        return;
    // Moves by the difference: from row 2 of the page, a click on row 5 moves 3.
    m_rows->move(cell->y() - m_rowOnPage);
    if (isStop(cell->x()))
        m_column = cell->x();
    moved();
    // The move may end elsewhere, for instance when there is no row at the clicked place. The
    // click then presses nothing and starts no drag.
    m_clickedOnCell = m_rowOnPage == cell->y();
    if (m_clickedOnCell)
        m_pressedOnPage = m_rowOnPage;
    if (m_clickedOnCell)
        cellClicked(cell->x());
}

void KivBrowse::releaseCell(std::optional<QPoint> cell)
{
    const std::optional<int> pressed = std::exchange(m_pressedOnPage, std::nullopt);
    // The hook gets the distance in rows: pressed on 2 and released on 5 gives 3. A release on the
    // same row is no drop.
    if (m_drop && pressed && cell && cell->y() != *pressed && m_rowOnPage == *pressed)
        m_drop(cell->y() - *pressed);
}

void KivBrowse::cellClicked(int column)
{
    if (const Action& press = m_columns[column].m_press) {
        press();
        return;
    }
    // pressCell moves the cursor just to columns where it may stop, so a tick in another column
    // does not turn.
    if (column == m_column && m_columns[column].type() == ValueType::Logical && cellIsEditable())
        toggleTick();
}

bool KivBrowse::doubleClick()
{
    if (!m_clickedOnCell)
        return false;
    // A form that chooses rows does so on a double click in an editable cell too. A logical cell
    // merely takes the double click, since cellClicked has already handled the press.
    if (cellIsEditable() && !m_choose)
        return m_columns[m_column].type() == ValueType::Logical || openEditor();
    return choose() || Control::doubleClick();
}

} // namespace orbelin
