/*
 * Fills a grid from a text that names a table and its columns, and lets the user mark rows by
 * toggling a field. The text is only stored at first; prepare() runs the form's hook and then has
 * datasource_invullen() turn the text into rows and columns. The plus key, a click and a double
 * click all mark through record_select(), and paint() shows the mark from the row's own field.
 */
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

/// The fields of a row, also under the alias by which a text names the rows.
class AliasedRowScope : public expr::RowScope {
public:
    AliasedRowScope(const db::Row& row, const QString& alias) : RowScope(row), m_alias(alias) {}

    std::optional<Value> member(const QString& owner, const QString& name) const override
    {
        // An owner equal to the alias, in any letter case, is passed on as no owner at all; other
        // owners go through unchanged.
        return RowScope::member(owner.compare(m_alias, Qt::CaseInsensitive) == 0 ? QString() : owner, name);
    }

private:
    // A reference, so the alias must outlive the scope. expressionOverRow() makes a scope for a
    // single evaluation.
    const QString& m_alias;
};

QString captionOf(Context& ctx, const QString& caption)
{
    if (!caption.startsWith('&'))
        return caption;
    // A caption after "&" is worked out once, while the columns are built, and with an empty
    // scope: it can use library functions but no fields of a row.
    const expr::Scope nothing;
    return expr::Expression(caption.mid(1), libraryFunctions(ctx)).evaluate(nothing).toString();
}

} // namespace

GridColumn::OfRow<Value> expressionOverRow(Context& ctx, const QString& expression, const QString& alias)
{
    const expr::Expression shown(expression, libraryFunctions(ctx));
    // Captures copies, since the column calls this function long after the arguments have gone.
    return [shown, alias](const db::Row& row) {
        // A cell that cannot be worked out stays empty; the rest of the row is shown.
        try {
            return shown.evaluate(AliasedRowScope(row, alias));
        } catch (const expr::Error&) {
            return Value();
        }
    };
}

GridColumns columnsFromText(Context& ctx, const db::Table& table, const QString& alias, const QStringList& sources,
                            const QStringList& captions)
{
    GridColumns columns;
    for (qsizetype index = 0; index < sources.size(); ++index) {
        const QString source = sources[index].trimmed();
        // Captions go with sources by position; a source without one gets an empty caption.
        const QString caption = captionOf(ctx, captions.value(index).trimmed());
        // This test comes before the one for a parenthesis, so "f(x) as total" shows the field
        // total and leaves f(x) unevaluated.
        const qsizetype named = source.lastIndexOf(" as ", -1, Qt::CaseInsensitive);
        if (named >= 0)
            columns.emplace_back(caption, db::Expr(table.field(source.mid(named + 4).trimmed())));
        else if (!source.contains('('))
            columns.emplace_back(caption, db::Expr(table.field(source)));
        else
            columns.emplace_back(caption, expressionOverRow(ctx, source, alias)).expression(source);
    }
    return columns;
}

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

void KivBrowseList::datasource_invullen()
{
    if (m_datasource.isEmpty())
        return;
    // The text up to the first point is the table, the rest the columns. "klant.naam,
    // upper(klant.plaats)" gives the table klant, the field naam and an expression in which klant
    // is the alias.
    const QString alias = m_datasource.section('.', 0, 0).trimmed();
    const db::Table& table = context().db.catalogue().table(alias);
    GridColumns columns =
        columnsFromText(context(), table, alias, m_datasource.section('.', 1).split(','), m_headercaptions.split(','));
    setRows(std::make_unique<TableRows>(context().db, table), std::move(columns));
    savecolumnsources();
    refreshgrid();
}

KivBrowseList& KivBrowseList::initvar(Action hook)
{
    m_initvar = std::move(hook);
    return *this;
}

void KivBrowseList::prepare()
{
    if (savesourcesOn())
        savecolumnsources();
    // Runs before datasource_invullen(), so a datasource or captions set by the hook still count.
    if (m_initvar)
        m_initvar();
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
    // Keeps the address, so the field must outlive the grid. Column 0 lets a click in any column
    // mark the row.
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
    // The action runs only when toggle() reports success.
    if (toggle(*m_selectfield) && m_select)
        m_select();
}

bool KivBrowseList::keyPress(const KeyStroke& key)
{
    if (!m_selectfield || !key.types('+'))
        return KivBrowse::keyPress(key);
    // The key is used up even when record_select() refuses, so the plus does not reach the base
    // grid.
    record_select();
    return true;
}

void KivBrowseList::cellClicked(int column)
{
    // Remembered for doubleClick(). With column 2 as the marking column, a double click there has
    // already toggled at its first click, while one in column 3 toggles in doubleClick().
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
    // The highlight takes the background of the current row, so its mark shows in the text colour
    // instead.
    if (isCurrentRow)
        return {highlight, isMarked ? marked : Qt::white};
    return isMarked ? CellColors{marked, asked.fore} : asked;
}

} // namespace orbelin
