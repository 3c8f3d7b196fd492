/*
 * Shows promotion periods in one grid and the articles of the current period in a second one.
 * Moving through the periods, returning to the window and deleting a period all lead to
 * showPeriod(), which stores the current code and filters the articles by it. That stored code is
 * shared state: the article columns search within it and the article dialog receives it. Whether
 * customer or supplier promotions are shown depends wholly on the tables and form names passed to
 * the constructor.
 */
#include "pricing/forms/promotion_forms.h"

#include "core/prompt.h"
#include "platform/db/database.h"

namespace orbelin {

// The order of the members matters here. `kind` is moved into `m_forms` after the base class has
// used its caption, so the tables are taken from `m_forms`, and both grids then need `m_tables`.
PromotionWindow::PromotionWindow(Context& ctx, PromotionForms kind)
    : KivForm(ctx, {.caption = kind.caption, .sizeable = true}), m_forms(std::move(kind)), m_tables(m_forms.tables()),
      m_periods(make<KivBrowse>(m_tables.periods.table,
                                GridColumns{{"Promotie", m_tables.periods.description, m_tables.periods.byDescription},
                                            {"Van", m_tables.periods.firstDay},
                                            {"Tot", m_tables.periods.lastDay}})),
      m_articles(make<KivBrowse>(
          m_tables.articles.table,
          GridColumns{GridColumn("Groep", m_tables.articles.group, m_tables.articles.byGroup, 3),
                      GridColumn("Art", m_tables.articles.article, m_tables.articles.byArticle, 4),
                      {"Omschrijving", m_tables.articles.description, m_tables.articles.byDescription}}))
{
    m_periods.named("PERIODES").height(8).tabLeaves().onRowChange([this] { showPeriod(); });
    // The articles are sought within the period shown, whose code begins each of their tags.
    m_articles.named("ARTIKELS").height(14).setbackcolor().showactive(false).currentRowText(Qt::red).onUpdate([this] {
        // The title is built from the old caption each time, so a search for "ab" after "a" gives
        // one "<ab>" and not both texts in a row.
        setCaption(m_articles.zoekstr().isEmpty() ? oldcaption() : oldcaption() + " <" + m_articles.zoekstr() + ">");
    });
    // Each column gets a function and not the code itself, so that a search uses the period
    // current at that moment. `m_code` is still empty when this runs.
    for (int column = 0; column < m_articles.columnCount(); ++column)
        m_articles.column(column).groep([this] { return m_code; });

    const auto picture = [this](const QString& icon, const QString& tip, Action action) -> Button& {
        Button& button = this->button("", std::move(action));
        button.icon(icon).toolTip(tip);
        return button;
    };
    Button& addArticle = button("Artikel &toevoegen", [this] { openArticle(true); });
    setContent(Column{
        Row{m_periods, Column{picture("list-add", "Promotie toevoegen",
                                      [this] { forms().open(m_forms.periodDialog, {QString()}); }),
                              picture("document-properties", "Promotie wijzigen",
                                      [this] { forms().open(m_forms.periodDialog, {period()}); }),
                              picture("list-remove", "Promotie schrappen", [this] { deletePeriod(); }), Stretch()}},
        m_articles,
        Row{addArticle, button("Artikel &wijzigen", [this] { openArticle(false); }),
            button("Artikel &schrappen", [this] { deleteArticle(); }),
            picture("document-print", "Afdrukken promoties", [this] { forms().open(m_forms.print); }), Stretch(),
            button("&Afsluiten", [this] { nvExit(); })},
    });
    // Kept so that opened() can give this button the focus.
    m_addArticle = &addArticle;
}

QString PromotionWindow::period() const
{
    // Without a current row there is nothing to read, so current() is tested before row() is used.
    return m_periods.current() ? m_periods.row()[m_tables.periods.code] : QString();
}

void PromotionWindow::showPeriod()
{
    // The code is stored before the filter is set, because the filter and the column searches must
    // agree on the period. Without periods it is empty, and the articles are filtered on an empty
    // code.
    m_code = period();
    m_articles.setfilterkey(m_tables.articles.byKey, {m_code});
    refreshform();
}

void PromotionWindow::opened()
{
    m_addArticle->setFocus();
}

void PromotionWindow::activated()
{
    // A dialog may have changed either table, so the periods are read again first and the articles
    // then follow the period that is current after that.
    m_periods.refreshgrid();
    showPeriod();
}

void PromotionWindow::deletePeriod()
{
    const QString code = period();
    if (code.isEmpty() || !ctx.prompt.ask("Wilt u zeker deze promotie periode schrappen ?"))
        return;
    // The namespace is needed: the member function of the same name would otherwise hide the free
    // function that does the deleting.
    orbelin::deletePeriod(ctx, m_tables, code);
    m_periods.refreshgrid();
    showPeriod();
}

void PromotionWindow::openArticle(bool adding)
{
    // Adding and having no current article both give a null row. The dialog then receives an empty
    // group and article code, with only the period filled in.
    const db::Row* row = adding ? nullptr : m_articles.current();
    forms().open(m_forms.articleDialog, {row ? (*row)[m_tables.articles.group] : QString(),
                                         row ? (*row)[m_tables.articles.article] : QString(), m_code});
}

void PromotionWindow::deleteArticle()
{
    const db::Row* row = m_articles.current();
    // The row is tested first, so the question is not asked when there is no article to delete.
    if (row == nullptr || !ctx.prompt.ask("Wilt u zeker dit artikel schrapppen?"))
        return;
    removeFromPromotion(ctx, *row);
    m_articles.refreshgrid();
    refreshform();
}

} // namespace orbelin
