#pragma once

#include "ui/control.h"
#include "ui/grid/incremental_search.h"

namespace orbelin {

/// An invalid colour leaves the normal one.
struct CellColors {
    QColor back = {};
    QColor fore = {};
    /// The text in bold, as a row that is new.
    bool bold = false;
};

/// A column of a grid: `{"Telefoon", kl_tel}`, or with a tag to search in `{"Nummer", kl_cod, tag::klcode, 6}`. Width,
/// alignment and decimals follow the field; a logical value shows as a tick.
class GridColumn {
public:
    template <class Result>
    using OfRow = std::function<Result(const db::Row&)>;
    using EditorFactory = std::function<Control&(KivForm&, Binding)>;

    GridColumn(QString caption, db::Expr shown);
    GridColumn(QString caption, db::Expr shown, const db::Tag& order, int nullleadpos = 0);
    /// Computed, for the rows on screen only.
    template <std::invocable<const db::Row&> Compute>
    GridColumn(QString caption, Compute compute) : m_caption(std::move(caption)), m_compute(std::move(compute))
    {
    }

    GridColumn& width(int characters) { return set(m_width, characters); }
    /// A picture, such as "99999.99" or "@Z 999.9".
    GridColumn& mask(const QString& mask) { return set(m_mask, mask); }
    /// Width, alignment and decimals as those of that field.
    GridColumn& like(const db::AnyField& field) { return set(m_like, &field); }
    GridColumn& colors(OfRow<CellColors> colors) { return set(m_colors, std::move(colors)); }
    /// A header that is taken again whenever the grid is shown anew.
    GridColumn& captionFrom(std::function<QString()> caption) { return set(m_captionSource, std::move(caption)); }
    GridColumn& showOnlyIf(Condition condition) { return set(m_showonlyif, std::move(condition)); }
    /// The text of the expression that it works out, for a column made from a text: its source when the grid
    /// remembers its column sources.
    GridColumn& expression(QString text) { return set(m_expression, std::move(text)); }

    // Searching by typing; see KivBrowseText.
    /// Null: the column does not search.
    GridColumn& order(const db::Tag* tag) { return set(m_search.order, tag); }
    GridColumn& createindex() { return set(m_search.createindex, true); }
    GridColumn& nullleadpos(int digits) { return set(m_search.nullleadpos, digits); }
    GridColumn& maskinput(const QString& mask) { return set(m_search.maskinput, mask); }
    GridColumn& groep(std::function<QString()> group) { return set(m_search.groep, std::move(group)); }
    /// Searches behind the group of the look-up form.
    GridColumn& inGroup() { return set(m_inGroup, true); }
    GridColumn& order_reverse() { return set(m_search.order_reverse, true); }

    // Editing, for a column that shows a field. Typing or F2 opens the cell; the space bar or a click turns a tick.
    GridColumn& allowinput() { return set(m_allowinput, true); }
    /// With a control of the form's own making, and its hooks, in place of the plain box.
    GridColumn& allowinput(EditorFactory editor) { return allowinput().set(m_makeEditor, std::move(editor)); }
    GridColumn& editOnlyIf(OfRow<bool> condition) { return set(m_editonlyif, std::move(condition)); }
    /// The new value is in the row, which is not yet stored. False refuses it.
    GridColumn& onChange(std::function<bool(db::Row&)> change) { return set(m_change, std::move(change)); }
    GridColumn& enterisdown() { return set(m_enterisdown, true); }

    /// A column without a header that holds on every row a button with a picture of the icon theme
    /// ("edit-find"); a click on it makes its row current and presses it.
    static GridColumn button(const QString& icon, Action press);
    const QString& icon() const { return m_icon; }

    const QString& caption() const { return m_caption; }
    const KivBrowseText& search() const { return m_search; }
    bool searches() const { return m_search.searches() && !m_allowinput; }
    Value valueFor(const db::Row& row) const;
    QString textOf(const Value& value) const;

private:
    friend class KivBrowse;
    friend class KivBrowseSearch;

    template <class Member, class Given>
    GridColumn& set(Member& member, Given given)
    {
        member = std::move(given);
        return *this;
    }
    const db::AnyField* format() const { return m_like ? m_like : m_search.field.field(); }
    ValueType type() const;
    int characters() const;

    QString m_caption;
    OfRow<Value> m_compute;
    QString m_expression;
    KivBrowseText m_search;
    const db::AnyField* m_like = nullptr;
    QString m_mask;
    int m_width = 0;
    OfRow<CellColors> m_colors;
    std::function<QString()> m_captionSource;
    Condition m_showonlyif;
    OfRow<bool> m_editonlyif;
    std::function<bool(db::Row&)> m_change;
    EditorFactory m_makeEditor;
    Control* m_editor = nullptr;
    QString m_icon;
    Action m_press;
    bool m_inGroup = false;
    bool m_allowinput = false;
    bool m_enterisdown = false;
};

using GridColumns = std::vector<GridColumn>;

} // namespace orbelin
