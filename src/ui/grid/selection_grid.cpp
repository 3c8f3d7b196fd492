#include "ui/grid/grid.h"

namespace orbelin {
namespace {

const QColor highlight(0, 0, 128);
const QColor marked(128, 255, 128);

} // namespace

void KivBrowseList::takeListLook()
{
    showactive(false);
    view().setHorizontalLines(false);
}

KivBrowseList& KivBrowseList::selectfield(const db::AnyField& field, int column)
{
    m_selectfield = &field;
    m_selectfieldColumn = column;
    return *this;
}

KivBrowseList& KivBrowseList::selectonlyif(Condition condition)
{
    m_selectonlyif = std::move(condition);
    return *this;
}

KivBrowseList& KivBrowseList::onSelect(Action action)
{
    m_select = std::move(action);
    return *this;
}

void KivBrowseList::record_select()
{
    if (!m_selectfield || !current() || (m_selectonlyif && !m_selectonlyif()))
        return;
    if (toggle(*m_selectfield) && m_select)
        m_select();
}

bool KivBrowseList::keyPress(const KeyStroke& key)
{
    if (!m_selectfield || !key.types('+'))
        return KivBrowse::keyPress(key);
    record_select();
    return true;
}

void KivBrowseList::cellClicked(int column)
{
    m_clickMarked = m_selectfield && (m_selectfieldColumn == 0 || m_selectfieldColumn == columnOrder(column));
    if (m_clickMarked)
        record_select();
    else
        KivBrowse::cellClicked(column);
}

bool KivBrowseList::doubleClick()
{
    if (!m_selectfield || hasChooseAction() || !lastClickWasOnCell())
        return KivBrowse::doubleClick();
    // A double click is one toggle, and its first click may have been that.
    if (!m_clickMarked)
        record_select();
    return true;
}

CellColors KivBrowseList::paint(const db::Row& row, CellColors asked, bool isCurrentRow, bool) const
{
    const bool isMarked = m_selectfield && row.value(*m_selectfield).logical();
    if (isCurrentRow)
        return {highlight, isMarked ? marked : Qt::white};
    return isMarked ? CellColors{marked, asked.fore} : asked;
}

} // namespace orbelin
