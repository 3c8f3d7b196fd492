#include "ui/grid/grid.h"

#include "core/context.h"
#include "core/expression_library.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/expr/row_scope.h"
#include "ui/form.h"
#include "ui/grid/grid_rows.h"

namespace orbelin {
namespace {

const QColor highlight(0, 0, 128);
const QColor marked(128, 255, 128);

} // namespace

KivBrowseList& KivBrowseList::datasource(const QString& text)
{
    m_datasource = text;
    return *this;
}

KivBrowseList& KivBrowseList::headercaptions(const QString& captions)
{
    m_headercaptions = captions;
    return *this;
}

QString KivBrowseList::headerOf(const QString& caption) const
{
    if (!caption.startsWith('&'))
        return caption;
    const expr::Scope nothing;
    return expr::Expression(caption.mid(1), libraryFunctions(context())).evaluate(nothing).toString();
}

void KivBrowseList::datasource_invullen()
{
    if (m_datasource.isEmpty())
        return;
    const db::Table& table = context().db.catalogue().table(m_datasource.section('.', 0, 0).trimmed());
    const QStringList entries = m_datasource.section('.', 1).split(',');
    const QStringList captions = m_headercaptions.split(',');
    GridColumns columns;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QString entry = entries[index].trimmed();
        const QString caption = headerOf(captions.value(index).trimmed());
        if (!entry.contains('(')) {
            columns.emplace_back(caption, db::Expr(table.field(entry)));
            continue;
        }
        const expr::Expression shown(entry, libraryFunctions(context()));
        columns.emplace_back(caption, [shown](const db::Row& row) {
            // A cell that cannot be worked out stays empty, the rest of the row is shown.
            try {
                return shown.evaluate(expr::RowScope(row));
            } catch (const expr::Error&) {
                return Value();
            }
        });
    }
    setRows(std::make_unique<TableRows>(context().db, table), std::move(columns));
    refreshgrid();
}

void KivBrowseList::prepare()
{
    datasource_invullen();
    KivBrowse::prepare();
}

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
