/*
 * Fills a work table with the choices, lets the user tick rows, and joins the codes of the ticked
 * rows into one text.
 */
#include "ui/lookup/multi_select.h"

#include "ui/grid/grid.h"

namespace orbelin {

KivMultiSelect::KivMultiSelect(Context& ctx, MultiSelectOptions options)
    : KivForm(ctx, {.caption = options.caption, .modal = true}), m_choices(std::move(options))
{
    auto& list = make<KivBrowseList>(m_rows, GridColumns{{"", m_select}, {m_choices.omsCaption, m_oms}});
    list.selectfield(m_select).named("brwSelect").height(14);
    setContent(Column{list, okCancel([this] { ok(); })});
}

bool KivMultiSelect::initvar()
{
    for (const Choice& choice : m_choices.rows.load(ctx)) {
        db::Row& row = m_rows.append();
        row.setValue(m_oms, choice.text).setValue(m_code, choice.value.toString().trimmed());
        const QString& code = row.value(m_code).text();
        // The codes chosen so far come as one text: "AC" ticks A and C but not B. An empty code is
        // left out first, since every text contains it.
        row.setValue(m_select, !code.isEmpty() && parameters().text(1).contains(code));
    }
    return true;
}

void KivMultiSelect::ok()
{
    QStringList codes;
    for (const db::Row& row : m_rows) {
        QString code = row.value(m_code).text();
        // A quote inside a code is doubled, so O'N becomes 'O''N' in the quoted list.
        if (row.value(m_select).logical())
            codes.append(m_choices.quoted ? "'" + code.replace("'", "''") + "'" : code);
    }
    accept(codes.join(m_choices.quoted ? "," : ""));
}

} // namespace orbelin
