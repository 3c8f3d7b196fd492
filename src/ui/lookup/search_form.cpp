/*
 * Searches a table for a typed text and lists the matching rows. `keyPress` collects the text
 * itself, since the text box only displays `m_text`, and `make_query` turns it into a filter.
 * `m_lastsearch` holds the text of the last query, by which Enter tells searching from choosing.
 */
#include "ui/lookup/search_form.h"

#include "platform/values/letter_case.h"
#include "ui/controls.h"

namespace orbelin {

KivBrowseSearch2::KivBrowseSearch2(Context& ctx, SearchOptions options)
    : KivForm(ctx, {.caption = options.caption, .modal = true}), m_search(std::move(options)),
      m_list(make<KivBrowseList>(m_search.basefile, m_search.showfields))
{
    m_list.named("brwSearch").height(16).onChoose([this] { ok(); });
    Item searchLine;
    if (m_search.allowsearch) {
        m_textBox = &display(m_text).width(40).named("txtSearchString");
        searchLine = Fields{{"Zoek", *m_textBox}};
    }
    setContent(
        Column{searchLine, m_list, Buttons{okButton([this] { ok(); }).tabStop(false), cancelButton().tabStop(false)}});
}

bool KivBrowseSearch2::initvar()
{
    const LookupRequest request = LookupRequest::of(parameters());
    m_callerFilter = request.userFilter;
    if (m_search.allowsearch)
        m_text = request.start.trimmed().toLower();
    make_query();
    return true;
}

bool KivBrowseSearch2::keyPress(const KeyStroke& key)
{
    if (key.isEnter()) {
        // `initvar` has already run a query, so Enter straight after opening chooses the current
        // row. Without `allowsearch` the text stays empty, and Enter chooses every time.
        if (m_text.trimmed().toLower() == m_lastsearch)
            ok();
        else
            make_query();
        return true;
    }
    // `m_textBox` is null in this case, so the code below must not be reached.
    if (!m_search.allowsearch)
        return KivForm::keyPress(key);

    // Letters with accents lie beyond 'z' and go to the form, as does Page Down while the text is
    // empty.
    const bool typesText = key.text.size() == 1 && key.text[0] >= ' ' && key.text[0] <= 'z';
    if (key.is(Qt::Key_PageDown) && !m_text.isEmpty())
        make_query();
    else if (key.is(Qt::Key_Backspace))
        m_text.chop(1);
    else if (typesText)
        m_text += key.text;
    else
        return KivForm::keyPress(key);
    m_textBox->refresh();
    return true;
}

void KivBrowseSearch2::make_query()
{
    m_lastsearch = m_text.trimmed().toLower();
    db::Expr found;
    if (!m_lastsearch.isEmpty()) {
        // Starts as false because the fields are joined with "or": a row needs one match. Without
        // a text `found` stays empty and only the other two filters restrict the rows.
        found = false;
        for (const db::Expr& field : m_search.searchfields)
            found = found || db::like(db::upper(field), "*" + capitals(m_lastsearch) + "*");
    }
    m_list.rows().arrange({.order = m_search.sqlorderby, .filter = found && m_callerFilter && m_search.sqlfilter});
    m_list.refreshgrid();
}

void KivBrowseSearch2::ok()
{
    // With an empty list the form is accepted without a key or a LookupChoice.
    const db::Row* row = m_list.current();
    if (!row) {
        accept();
        return;
    }
    const QString group = m_search.groep.isNone() ? QString() : m_search.groep.evaluate(*row).toString();
    accept(m_search.returnfield.evaluate(*row), LookupChoice{*row, group});
}

} // namespace orbelin
