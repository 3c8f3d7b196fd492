#pragma once

#include "ui/grid/grid_column.h"
#include "ui/grid/grid_view.h"

#include <QHash>

namespace orbelin {

/// The grid: rows of a stored table, read a page at a time, or rows in memory. The form is refreshed when another row
/// becomes current. `make<KivBrowse>(klpx::table, GridColumns{{"Naam", kl_opv, klpx::tag::opv}, {"Tel", kl_tel}})`.
class KivBrowse : public Fluent<KivBrowse> {
public:
    /// It starts in the order of the first column that has a tag.
    KivBrowse(KivForm& form, const db::Table& table, GridColumns columns);
    /// The rows must outlive the form's controls. After changing them, refresh the form or the grid.
    KivBrowse(KivForm& form, db::RowSet& rows, GridColumns columns);
    KivBrowse(KivForm& form, std::unique_ptr<GridRows> rows, GridColumns columns);

    /// The rows to make room for; the grid takes any spare room as well.
    KivBrowse& height(int rows);
    KivBrowse& hideHeader();
    /// Paints the current row in the fixed green; on by default.
    KivBrowse& showactive(bool on);
    /// The text of the current row in this colour, whichever row that is.
    KivBrowse& currentRowText(QColor colour);
    /// While nothing is being edited, a click on a header sorts, a right click sorts downward, a double click searches.
    KivBrowse& headerclick_sort();
    /// This PC remembers the order and widths that the user gives the columns.
    KivBrowse& columnorders_save(bool on = true);
    /// Field names of the rows' table, separated by commas: while `showactive` is on, each `refreshgrid` makes the
    /// columns anew, one for each field in this order, with the width of its field and no caption.
    KivBrowse& fieldorder(const QString& fields);
    /// When the grid is set up, it remembers the sources of its columns (`savecolumnsources`).
    KivBrowse& savesources(bool on = true);
    /// Columns that search are painted yellow.
    KivBrowse& setbackcolor();
    KivBrowse& rowColors(GridColumn::OfRow<CellColors> colors);
    /// Tab goes to the next control, not to the next column, and drops the search text.
    KivBrowse& tabLeaves();
    /// Another row or column became current.
    KivBrowse& onRowChange(Action action);
    /// The same, and also after every key that searched.
    KivBrowse& onUpdate(Action action);
    /// Enter or a double click on a row.
    KivBrowse& onChoose(Action action);
    /// The current row was dragged with the mouse onto another row of the page: by so many rows, down positive.
    KivBrowse& onRowDrop(std::function<void(int rows)> drop);
    /// The hook `headermiddleclick`, after a middle click on a header. One of the named hooks that the program offers;
    /// nothing in the program sets it now.
    KivBrowse& onHeaderMiddleClick(std::function<void(int column)> action);
    /// A left click on a header, in place of the sort of `headerclick_sort`.
    KivBrowse& onHeaderClick(std::function<void(int column)> action);
    /// The filter form that Ctrl+F2 opens in a column that searches.
    KivBrowse& filterform(const QString& name);
    /// Stores an edited row in place of the plain save, for instance under an edit lock. False refuses the edit.
    KivBrowse& storeWith(std::function<bool(db::Row&)> store);

    /// Null when there are no rows.
    db::Row* current() const { return m_rows->current(); }
    /// The current row, or a blank one.
    const db::Row& row() const;
    /// The place of the current row in a row set; -1 without rows.
    int index() const;
    /// Shows a field of the current row in another control: `display(grid.field(ar_vor))`.
    Binding field(const db::AnyField& field);
    /// After moving or arranging through these two, call `refreshgrid`.
    GridRows& rows() const { return *m_rows; }
    IncrementalSearch& search() { return m_search; }
    const QString& zoekstr() const { return m_search.zoekstr; }

    /// Reads the page again.
    void refreshgrid();
    /// See IncrementalSearch; each goes to the first row.
    void setfilterkey(const db::Tag& tag, db::Key start = {}, db::Key end = {});
    void resetfilterkey();
    void setFilter(db::Expr filter);
    void setTableFilter(db::Expr filter);
    void sortBy(db::Order order);
    void goTop();
    void goBottom();
    /// To the first row at or after that key of the order in force.
    void seek(const db::Key& key);
    bool locate(const db::Expr& condition);

    /// Shows the same rows in other columns.
    void setColumns(GridColumns columns);

    /// Remembers by column position the field that each column shows, as "table.field", or the expression of a column
    /// made from a text, unchanged; another column that works out its value has no source, and an empty one is
    /// remembered.
    void savecolumnsources();
    /// When as many sources are remembered as the grid has columns, each column shows its remembered field, or works
    /// out its remembered expression, again; otherwise nothing changes.
    void restorecolumnsources();
    /// The same, but each remembered field is taken by its name from the table of the rows that the grid shows now:
    /// for a form that filled other rows of the same fields.
    void restorecolumnsources2();
    const QStringList& tcolumnsources() const { return m_tcolumnsources; }

    /// Columns count from 0 in the order of their declaration, wherever the user dragged them.
    GridColumn& column(int index) { return m_columns.at(index); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int activeColumn() const { return m_column; }
    /// Makes the column current; when it searches, the rows take its order and the search text is sought again.
    void activateColumn(int index);
    /// The place on screen, from 1, and the column at such a place, or -1.
    int columnOrder(int index) const;
    int searchcolumn(int columnOrder) const;

    GridView& view() const { return *m_view; }
    /// The texts of that column on the page.
    QStringList texts(int column) const;

    /// The cells of the current row, with "|" between them.
    QString shownText() const override;
    QString suggestedName() const override { return QStringLiteral("GRID"); }
    bool stretches(Qt::Orientation) const override { return true; }
    void placed() override;
    void prepare() override;
    void enter() override;
    bool keyPress(const KeyStroke& key) override;
    bool keepsKey(const KeyStroke& key) const override;
    bool mousePress(QWidget& widget, QPoint position) override;
    bool doubleClick() override;

protected:
    void reload() override;
    void showEditable(bool) override {}
    /// The step of the set-up that forgets the column sources and, with `savesources`, remembers them anew.
    virtual void init_savesources();
    bool savesourcesOn() const { return m_savesources; }
    /// Shows other rows, in the columns that follow.
    void setRows(std::unique_ptr<GridRows> rows, GridColumns columns);
    /// The colours of a cell, given those that its row and column ask for.
    virtual CellColors paint(const db::Row& row, CellColors asked, bool isCurrentRow, bool isCurrentCell) const;
    /// The row that was clicked is current now.
    virtual void cellClicked(int column);
    virtual bool translatesKeysAlways() const { return false; }
    /// Turns a logical field of the current row and stores it; a refusal or a failure leaves the row as it was.
    bool toggle(const db::AnyField& field, const std::function<bool(db::Row&)>& accepts = {});
    /// Runs the action of `onChoose`; false when there is none.
    bool choose();
    bool hasChooseAction() const { return bool(m_choose); }
    bool lastClickWasOnCell() const { return m_clickedOnCell; }

private:
    // Showing: grid.cpp
    void layOutColumns();
    void columnsFromFieldorder();
    void restoreSources(bool fromCurrentTable);
    void showPage();
    std::vector<GridView::Cell> cellsOf(const GridRows::Shown& shown);
    GridView::Cell cellOf(const GridColumn& column, const db::Row& row) const;
    bool noteMove();
    void moved(bool always = false);
    void rearranged();
    void pageSizeChanged();

    // Keys and mouse: grid_input.cpp
    void scroll(const Action& move);
    bool navigate(const KeyStroke& key);
    bool stepColumn(int direction);
    bool isStop(int column) const;
    bool pressEnter();
    void pressCell(std::optional<QPoint> cell);
    void releaseCell(std::optional<QPoint> cell);
    bool searchKey(const KeyStroke& key);
    void runSearch(const Action& step);
    void askFilter();

    // Editing: grid_editing.cpp
    void makeEditor(int column);
    bool cellIsEditable() const;
    bool editKey(const KeyStroke& key);
    bool openEditor();
    void placeEditor();
    bool editorKey(const KeyStroke& key);
    bool storeEdit();
    bool store();
    void cancelEdit();
    void closeEditorWhenLeft();
    void toggleTick();

    // The header: grid_header.cpp
    QString headerKey(int column) const;
    void translateHeaders();
    void editHeaderTranslation(int column);
    bool sortingAllowed() const;
    void headerclick(int column, Qt::MouseButton button);
    void headerdblclick(int column);
    QString columnPath(int column) const;
    void restoreColumnLayout();
    void saveColumnLayout();

    std::unique_ptr<GridRows> m_rows;
    IncrementalSearch m_search;
    GridColumns m_columns;
    GridView* m_view = nullptr;
    db::Row m_blank;
    /// The cells of rows that were shown, so that moving computes only those of new rows.
    QHash<qint64, std::vector<GridView::Cell>> m_values;
    GridColumn::OfRow<CellColors> m_rowColors;
    Action m_rowChange;
    Action m_update;
    Action m_choose;
    std::function<void(int)> m_drop;
    /// The row on the page that the left button went down on, while it is held.
    std::optional<int> m_pressedOnPage;
    std::function<void(int)> m_headerMiddleClick;
    std::function<void(int)> m_headerClick;
    std::function<bool(db::Row&)> m_store;
    QString m_filterform;
    QString m_fieldorder;
    QStringList m_tcolumnsources;
    int m_column = 0;
    int m_rowOnPage = -1;
    qint64 m_activerec = -1;
    /// The row and column of which the hooks heard last.
    std::optional<std::pair<qint64, int>> m_announced;
    Control* m_openEditor = nullptr;
    /// The current row as it was, while its open cell has not been stored.
    std::optional<db::Row> m_beforeEdit;
    bool m_prepared = false;
    bool m_moving = false;
    bool m_clickedOnCell = false;
    bool m_showactive = true;
    QColor m_currentRowText;
    bool m_headerclickSort = false;
    bool m_columnordersSave = false;
    bool m_paintsSearchColumns = false;
    bool m_tabLeaves = false;
    bool m_savesources = false;
};

/// Columns described by texts, one source and one caption for each: a field of the table (also written as "expression
/// as field"), or an expression over the row, known by a "(" in it, in which `alias.field` names a field of the row
/// too. A caption that begins with "&" is an expression whose value is shown; one that begins with "$" is a
/// translation key for the list grid.
GridColumns columnsFromText(Context& ctx, const db::Table& table, const QString& alias, const QStringList& sources,
                            const QStringList& captions);
/// The value of an expression over a row, in which `alias.field` names a field of the row too; a row for which it
/// cannot be worked out gives the empty value.
GridColumn::OfRow<Value> expressionOverRow(Context& ctx, const QString& expression, const QString& alias);

/// A grid in which whole rows are picked. With a select field, a click, a double click or "+" marks the row in it.
class KivBrowseList : public Fluent<KivBrowseList, KivBrowse> {
public:
    template <class Source>
    KivBrowseList(KivForm& form, Source&& source, GridColumns columns)
        : Fluent<KivBrowseList, KivBrowse>(form, std::forward<Source>(source), std::move(columns))
    {
        takeListLook();
    }

    /// With `column`, only a click on that column from the left, counted from 1, marks.
    KivBrowseList& selectfield(const db::AnyField& field, int column = 0);
    /// Rows are marked only while the condition holds. One of the named conditions that the program offers; nothing in
    /// the program sets it now.
    KivBrowseList& selectonlyif(Condition condition);
    /// A row was marked or unmarked.
    KivBrowseList& onSelect(Action action);
    void record_select();

    /// The columns as a text: a table's name, a point, then one entry for each column, separated by commas: a field of
    /// that table, or an expression over its row, known by a "(" in it (it can hold no comma). The columns are made so
    /// when the grid is set up, and again by `datasource_invullen`.
    KivBrowseList& datasource(const QString& text);
    /// The headers of those columns, separated by commas: "$" before a translation key, "&" before an expression whose
    /// value is shown; an empty or missing one leaves the column without a header.
    KivBrowseList& headercaptions(const QString& captions);
    /// Shows the rows of the table of `datasource` in its columns, for a form that sets it after the grid was set up.
    /// One of the named procedures that the program offers; nothing in the program calls it now.
    void datasource_invullen();
    /// The hook `initvar`, which runs first when the grid is set up, before its columns are made: the place to set
    /// `datasource` and `headercaptions`.
    KivBrowseList& initvar(Action hook);

    void prepare() override;

    bool keyPress(const KeyStroke& key) override;
    bool doubleClick() override;

protected:
    CellColors paint(const db::Row& row, CellColors asked, bool isCurrentRow, bool isCurrentCell) const override;
    void cellClicked(int column) override;
    bool translatesKeysAlways() const override { return true; }
    /// The list grid remembers its sources before `initvar`, and again once `datasource` has made its columns.
    void init_savesources() override {}

private:
    void takeListLook();

    QString m_datasource;
    QString m_headercaptions;
    Action m_initvar;
    const db::AnyField* m_selectfield = nullptr;
    int m_selectfieldColumn = 0;
    Condition m_selectonlyif;
    Action m_select;
    bool m_clickMarked = false;
};

} // namespace orbelin
