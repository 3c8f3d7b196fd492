#pragma once

#include "dataentry/line_engine.h"
#include "ui/builder.h"
#include "ui/grid/grid.h"

namespace orbelin {

class Button;

/// The detail-lines container: a list of the lines of one master, the buttons to add and delete them, and the engine
/// behind them. On its page, controls that are bound to fields of the lines' table edit the current line:
///
///     auto& lines = make<KivDataDetail>(LineSettings{...}, GridColumns{{"Naam", ka_nam}});
///     page("Levering", Row{lines, Fields{{"Naam", text(ka_nam)}, {"Straat", text(ka_str), lines.okButton()}}});
///
/// A data form loads, stores and deletes the lines with its record, and they get the toolbar's line commands while
/// their page is in front.
class KivDataDetail : public Fluent<KivDataDetail> {
public:
    KivDataDetail(KivForm& form, LineSettings settings, GridColumns columns);
    /// Shows an engine that the form owns, and loads and stores itself.
    KivDataDetail(KivForm& form, KivPageControl& engine, GridColumns columns);
    ~KivDataDetail() override;

    KivPageControl& engine() const { return m_engine; }
    LineHooks& hooks() const { return m_engine.hooks; }
    KivBrowseList& grid() const { return *m_grid; }
    /// The current line; a blank row without lines.
    db::Row& line() const { return m_engine.line(); }
    /// That field of the current line, for a control that stands elsewhere or is made of several.
    Binding field(const db::AnyField& field);

    /// The columns of the list as a text: the name of the lines, a point, then the sources of the columns, separated
    /// by ";" when the text after the point holds one and by "," otherwise (see columnsFromText). The captions come
    /// from `headercaptions`, given first, separated by ",".
    KivDataDetail& datasource(const QString& text);
    KivDataDetail& headercaptions(const QString& captions);

    /// Where the cursor goes in a new line; by default the first tab stop after the list.
    KivDataDetail& firstInput(Control& control);
    /// The list of article groups of a line. A firm without groups gets its standard group there, and skips it.
    KivDataDetail& groupInput(Control& control);
    /// Off: a new line leaves the focus where it is.
    KivDataDetail& autoselectfirstfield(bool on);
    /// A new master gets its first line as soon as the page is shown.
    KivDataDetail& autocreatefirstline();
    /// The lines are loaded with the record, but neither stored nor deleted with it.
    KivDataDetail& datadetail_nosave();
    /// The lines are not deleted with the record.
    KivDataDetail& keepOnDelete();
    /// Further controls in the row of buttons under the list.
    KivDataDetail& besideButtons(Item item);
    /// The form places buttons of its own.
    KivDataDetail& withoutButtons();
    /// The toolbar's line commands never act on these lines, only the buttons beside them.
    KivDataDetail& offToolbar();
    /// Several lines can be selected, for the engine's operations on the selection: a double click or Enter on a
    /// line marks it or takes its mark away.
    KivDataDetail& multiSelect();

    /// The buttons under the list, to give them other captions or tips.
    Button& btDtNew() const { return *m_new; }
    Button& btDtDel() const { return *m_delete; }
    Button& btDtIns() const { return *m_insert; }
    /// A button for any line command; it acts without taking the focus.
    Button& commandButton(const QString& caption, LineCommand command);
    /// Goes to the next line or adds one. Place it after the last input of a line: tabbing onto it presses it.
    Button& okButton();
    /// See KivPageControl::upddeleteall.
    void upddeleteall() { m_engine.upddeleteall(); }

    QString suggestedName() const override { return QStringLiteral("DATADETAIL"); }
    bool stretches(Qt::Orientation) const override { return true; }
    bool takesFocus() const override { return false; }
    void placed() override;
    void prepare() override;

protected:
    void reload() override;
    void showEditable(bool) override {}

private:
    class Link;

    void makeParts(GridColumns columns);
    bool linesAreEditable() const;
    void bindToLine(Control& control);
    void pageActivated();
    void pageDeactivated();
    void offerCommands();
    void addfirstline();
    void dropSorting();
    void showLines();
    void setfocus();
    Control* inputToFocus() const;
    void toggleSelection();

    std::unique_ptr<KivPageControl> m_ownEngine;
    KivPageControl& m_engine;
    std::unique_ptr<Link> m_link;
    KivBrowseList* m_grid = nullptr;
    Button* m_new = nullptr;
    Button* m_delete = nullptr;
    Button* m_insert = nullptr;
    Item m_besideButtons;
    QString m_headercaptions;
    std::vector<Control*> m_inputs;
    Control* m_firstInput = nullptr;
    Control* m_groupInput = nullptr;
    bool m_hasButtons = true;
    bool m_offToolbar = false;
    bool m_autoselectfirstfield = true;
    bool m_autocreatefirstline = false;
    bool m_addedfirstline = false;
    bool m_tabbedOntoOk = false;
    bool m_saves = true;
    bool m_deletes = true;
};

} // namespace orbelin
