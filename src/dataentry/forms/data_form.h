#pragma once

#include "dataentry/document_events.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/record_editor.h"
#include "ui/controls.h"

namespace orbelin {

class KivButtonMenu;
class KivNavBar;

/// How a search by example ends.
enum class SearchAction { Lookup = 1, Print = 2, Export = 3 };

/// The window of a RecordEditor, and the base of every form that maintains a table: a form gives its options and its
/// content, and overrides the RecordHooks that it needs. See docs/data-entry.md.
///
/// It is opened with: the key to show (its group first), modal, direct print, direct close, edit. A modal form answers
/// with the key shown, and creates one record when it was given no key.
class KivDataForm : public KivForm, protected RecordHooks, private RecordView {
public:
    /// In place of a key, this opens the form in the search by example.
    static constexpr const char* searchByExample = "-1";

    KivDataForm(Context& ctx, FormOptions form, DataFormOptions options);

    RecordEditor& editor() { return m_editor; }
    const RecordEditor& editor() const { return m_editor; }
    /// The record on screen.
    db::Row& record() { return m_editor.record(); }
    db::Row& record(const db::Table& table) override;
    void addDetail(DetailData& detail, OnDelete onDelete = OnDelete::Delete) { m_editor.addDetail(detail, onDelete); }

    /// The box of the form's own key; every form places it.
    KeyInput& masterKey() { return *m_masterKey; }
    /// A box for the code of a record in another table.
    KeyInput& key(Binding binding, KeyOptions options);
    /// The "Acties" button, to which a form can add its own entries.
    KivButtonMenu& actions() { return *m_actions; }
    /// Puts the "Acties" button, and any further buttons, below the content.
    void setContent(const Item& content, std::vector<Item> buttons = {});
    /// Gets the focus when editing begins; by default the first control that can have it.
    Control* firstfieldfocus = nullptr;

    // The operations that the toolbar, the menus and the keys call. Most are those of the editor.
    virtual bool nvNew() { return m_editor.nvNew(); }
    virtual bool nvEdit() { return m_editor.nvEdit(); }
    virtual bool nvSave();
    virtual bool nvUndo();
    virtual bool nvDelete() { return m_editor.nvDelete(); }
    virtual bool nvCopy() { return m_editor.nvCopy(); }
    /// Without a filter a document form prints the record shown. A filter reaches the print form as its db::Expr
    /// argument.
    virtual void nvPrint(const std::optional<db::Expr>& filter = {});
    void nvImportExport();
    void nvWordAuto();
    /// The document events for the letters form of `wordautoform`, made when the form opens; null without one.
    std::unique_ptr<KivAutoCollection> Events;
    /// Shows the record with that key, after saving an edit.
    void goTo(const QString& key);

    /// True when a record was chosen.
    virtual bool nvLocate();
    /// The same through the alternative look-up. One of the named procedures that the program offers; nothing in the
    /// program calls it now.
    bool nvLocateAlt();
    /// Looks up among the rows that pass the filter, which is asked for when none is given.
    void nvFiltLoc(std::optional<db::Expr> filter = {});
    void nvSearch() { m_editor.nvSearch(); }
    void nvSaveFilter(SearchAction action = SearchAction::Lookup);

    bool canPrint() const;
    bool creatie() const override { return m_editor.creatie; }
    bool setfilter() const override { return m_editor.setfilter; }
    bool isFormField(const Control& control) const override;
    QStringList namedForms() const override;
    bool closable() const override { return status() == FormStatus::Browse; }

protected:
    /// The key to show, from the opening arguments; a form whose first argument is something else says where it is.
    virtual QString openingKey() const { return parameters().text(1); }
    /// After a save: offer to print also when the record is not new.
    virtual bool ask_for_print_when() { return false; }
    /// True when the form has dealt with a typed text that is no key.
    virtual bool nv_direct_search_user(const QString& /*typed*/) { return false; }
    /// Another text for the search form, or empty.
    virtual QString nv_direct_search_value_modify(const QString& /*typed*/) { return {}; }
    virtual void nvExportFilter(const db::Expr& /*filter*/) {}
    /// What the print form is opened with: the key, and with `printdocgroep` the group before it. A print at once
    /// adds true.
    virtual FormArguments documentArguments() const;

    bool opening() override;
    void opened() override;
    void activated() override;
    void deactivated() override;
    /// While browsing, the record is read again.
    void recordsChanged() override;
    void closing() override;
    bool keyPress(const KeyStroke& key) override;

private:
    void showState() override;
    void recordRead() override;
    void beginInput() override;
    bool commitInput() override { return writebuffer(); }
    QString controleverplicht() override;
    QString chooseJournal() override;
    void offerPrint(bool created) override;
    std::optional<bool> settleConflict(const std::vector<RecordConflict>& conflicts) override;

    void buildActions();
    void addOwnToolbar();
    void refreshToolbar();
    bool takeRecordKey(const KeyStroke& key);
    QString chosenKey(const FormResult& result);
    /// Shows the record of a key chosen in a look-up, or reads the shown one again when none was chosen.
    bool showChosen(const QString& key);
    db::Expr makefilter();
    bool takeSearchKey(const KeyStroke& key);
    bool nv_direct_search();

    RecordEditor m_editor;
    KeyInput* m_masterKey;
    KivButtonMenu* m_actions = nullptr;
    /// The main window's toolbar is out of reach of a modal form, so that has its own.
    KivNavBar* m_ownToolbar = nullptr;
    QString m_searchText;
    /// The form was opened to create one record.
    bool m_creatierecord = false;
    /// The last look-up was cancelled, or the one creation undone: a modal form then has no answer.
    bool m_canceled = false;
    bool m_wasActivated = false;
    bool m_closing = false;
};

} // namespace orbelin
