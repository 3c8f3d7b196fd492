/*
 * Runs a look-up over a grid in which the user types to find a row. `opening` reads the request
 * and sets group and filter, `initvar` picks the column and seeks the start text, and `opened`
 * sets the focus and the caption. `ok` stores the search column for this user under `regfrm`,
 * where `rememberedColumn` finds it at the next opening, and leaves the name of the order in
 * `ctx.appl.searchorder`.
 */
#include "ui/lookup/lookup_form.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/user_properties.h"
#include "platform/values/letter_case.h"
#include "platform/values/number_text.h"
#include "ui/button.h"

namespace orbelin {
namespace {

constexpr int rowsShown = 18;

// False only when the option and the setting are both on.
bool isAdjustable(Context& ctx, const LookupOptions& options)
{
    return !(options.fixedWhenAdjusting && ctx.sysvar.browsesearch_allowadjust);
}

} // namespace

KivBrowseSearch::KivBrowseSearch(Context& ctx, LookupOptions options)
    : KivForm(ctx, {.caption = options.caption,
                    .modal = true,
                    .permissions = false,
                    .sizeable = isAdjustable(ctx, options),
                    .loadproperties = false}),
      m_lookup(std::move(options)), m_grid(make<KivBrowse>(m_lookup.table, m_lookup.columns))
{
    m_grid.height(rowsShown).showactive(false).setbackcolor().columnorders_save(isAdjustable(ctx, m_lookup));
    m_grid.filterform(m_lookup.filterform).onUpdate([this] { showSearchText(); }).onChoose([this] { ok(); });
    // The columns get a function instead of a text, because `m_groep` is still empty here and is
    // filled in `opening`.
    for (int index = 0; index < m_grid.columnCount(); ++index) {
        if (m_grid.column(index).m_inGroup)
            m_grid.column(index).groep([this] { return m_groep; });
    }
}

void KivBrowseSearch::setgroep(const QString&) {}

bool KivBrowseSearch::opening()
{
    // Cleared at once, so that a cancelled look-up does not leave the order of an earlier one
    // behind.
    ctx.appl.searchorder.clear();
    m_request = LookupRequest::of(parameters());
    m_groep = m_request.fixedFilter.isNone() ? m_request.groep : QString();
    m_grid.setFilter(m_request.userFilter.isNone() ? m_request.fixedFilter : m_request.userFilter);
    // The grid of a look-up always reads its table.
    static_cast<TableRows&>(m_grid.rows()).putFirst(m_request.first);
    // Built here and not in the constructor, where the virtual `body` would not reach an override.
    setContent(Column{body(), Buttons{okButton([this] { ok(); }).tabStop(false), cancelButton().tabStop(false)}});
    return KivForm::opening();
}

bool KivBrowseSearch::initvar()
{
    m_startsInGrid = startSearch();
    return true;
}

/// Seeks the caller's text in the column in which this user searched last. False when a control before the grid may
/// have the focus first.
bool KivBrowseSearch::startSearch()
{
    m_grid.search().zoekstr = capitals(m_request.start.trimmed());
    setgroep(m_request.groep);

    // A negative number means that no column is remembered, so it is tested before the grid is
    // asked for that column.
    const int remembered = m_request.changeGroup ? -1 : rememberedColumn();
    const bool resumes = remembered >= 0 && m_grid.column(remembered).searches();
    const bool inGroup = !m_groep.isEmpty() && !m_request.changeGroup;
    // The user last searched in a column that has lost its tag: the first column searches instead.
    const bool startsOver = remembered >= 0 && !resumes && !inGroup;
    if (startsOver)
        ctx.prompt.notice("create index");
    // Noted before the column is activated, so that a form opened without a text is sure to have
    // an empty search text afterwards.
    const bool hasText = !m_grid.zoekstr().isEmpty();
    m_grid.activateColumn(resumes ? remembered : m_grid.activeColumn());
    if (!hasText)
        m_grid.search().zoekstr.clear();
    if (resumes && m_groep.isEmpty() && m_grid.column(remembered).search().order_reverse)
        m_grid.goTop();
    // Comes last, so `bottom` overrides the jump to the first row.
    if (m_lookup.bottom)
        m_grid.goBottom();
    return resumes || startsOver || inGroup;
}

void KivBrowseSearch::opened()
{
    if (m_startsInGrid)
        m_grid.setFocus();
    // Until this is set `showSearchText` does nothing, so updates of the grid during `startSearch`
    // leave the caption alone.
    m_started = true;
    showSearchText();
}

int KivBrowseSearch::rememberedColumn()
{
    if (m_lookup.regfrm.isEmpty())
        return -1;
    return m_grid.searchcolumn(RegRead(ctx, m_lookup.regfrm, ctx.appl.user).toInt());
}

void KivBrowseSearch::showSearchText()
{
    if (m_started)
        setCaption(oldcaption() + " <" + m_grid.zoekstr() + ">");
}

void KivBrowseSearch::ok()
{
    ctx.appl.searchorder.clear();
    if (!m_lookup.regfrm.isEmpty()) {
        const KivBrowseText& box = m_grid.column(m_grid.activeColumn()).search();
        // What is stored is the column's order number, not its index; `rememberedColumn` has
        // `searchcolumn` turn it back into an index.
        RegSet(ctx, m_lookup.regfrm, ctx.appl.user, fixedNumber(m_grid.columnOrder(m_grid.activeColumn())));
        if (box.order && !box.createindex && !m_lookup.noreturnorder)
            ctx.appl.searchorder = box.order->name;
    }
    const db::Row& row = m_grid.row();
    const db::Expr& groupOfRow = m_grid.search().groep;
    const QString group = groupOfRow.isNone() ? m_groep : groupOfRow.evaluate(row).toString();
    accept(m_lookup.returnkey.evaluate(row), LookupChoice{row, group});
}

} // namespace orbelin
