#pragma once

#include "ui/access_keys.h"
#include "ui/builder.h"
#include "ui/focus_controller.h"
#include "ui/form_registry.h"

#include <QWidget>

#include <map>

namespace orbelin {

class Button;
class CheckBox;
class ComboBox;
class DateBox;
class DisplayBox;
class EditBox;
class HyperlinkBox;
class Label;
class LineCommands;
class OptionGroup;
class Page;
class PageFrame;
class Spinner;
class StoredProperties;
class TextBox;
class TimeBox;
struct Choices;

/// What a form says about itself.
struct FormOptions {
    QString caption = "Form";
    /// Modal however it is opened.
    bool modal = false;
    /// The rights of the user's group apply. A dialog that its caller makes and runs itself may switch this off; a
    /// form opened by name during a session is checked all the same, since any road can name it.
    bool permissions = true;
    /// The user can resize it, and this PC remembers the size.
    bool sizeable = false;
    /// The least size inside the frame, where the content alone would ask for less.
    QSize size = {};
    bool closeBox = true;
    /// The program refuses to end while the form is open.
    bool closetoexit = false;
    /// The user cannot close it: it closes with the session, after every other form.
    bool closesWithSession = false;
    /// A window of its own beside the main window, maximised, in place of one in the main window's area.
    bool ownWindow = false;
    /// The caption may be translated.
    bool uservertaal = true;
    /// Stored control properties apply.
    bool loadproperties = true;
    /// `Browse` for a data form.
    FormStatus status = FormStatus::Plain;
};

/// What the user's group may do in a form.
struct FormRights {
    bool open = true;
    bool edit = true;
    bool remove = true;
    bool add = true;
};

/// What the user's group may do in the form of that name: its own row, or else the group's defaults; nothing when the
/// rights are not set up.
std::optional<FormRights> rightsOf(Context& ctx, const QString& form);

/// The base of every window. A form makes its controls and calls `setContent` in its constructor, and reads its
/// arguments in `initvar`. See docs/forms.md.
class KivForm : public QWidget {
public:
    KivForm(Context& ctx, FormOptions options);
    ~KivForm() override;

    Context& context() const { return ctx; }
    FormRegistry& forms() const;
    FocusController& focus() { return m_focus; }
    /// In capitals, as it was opened.
    const QString& name() const { return m_name; }
    const FormOptions& formOptions() const { return m_options; }
    const FormArguments& parameters() const { return m_parameters; }
    const FormRights& rights() const { return m_rights; }

    // Controls. Include "ui/controls.h" to use them.
    template <class T, class... Arguments>
    T& make(Arguments&&... arguments)
    {
        T* control = new T(*this, std::forward<Arguments>(arguments)...);
        m_controls.emplace_back(control);
        return *control;
    }
    /// For a text or a number.
    TextBox& text(Binding binding);
    DateBox& date(Binding binding);
    TimeBox& time(Binding binding);
    Spinner& spinner(Binding binding);
    HyperlinkBox& hyperlink(Binding binding);
    /// Several lines of text.
    EditBox& memo(Binding binding);
    /// Shows a value and never takes the focus.
    DisplayBox& display(Binding binding);
    CheckBox& check(const QString& caption, Binding binding);
    /// The value is the number of the chosen option, from 1.
    OptionGroup& options(Binding binding, const QStringList& captions);
    ComboBox& combo(Binding binding, Choices choices);
    Label& label(const QString& caption);
    /// "&" marks the access key.
    Button& button(const QString& caption, Action click);
    /// The row OK, Annuleren. Without `ok`, OK accepts the form.
    Item okCancel(Action ok = {});
    Button& okButton(Action ok = {});
    Button& cancelButton();
    Page& page(const QString& caption, Item content);
    PageFrame& pages(const std::vector<std::reference_wrapper<Page>>& pages);
    void setContent(const Item& content);

    /// In the order in which they were made.
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    /// By its object path or the last parts of it, in any letter case; null when there is none.
    Control* findControl(const QString& path) const;
    /// The forms that its options and controls open by name, so that a check can find those that no form answers.
    virtual QStringList namedForms() const;

    /// The form's own row of that table, to which its field controls are bound. It starts blank and keeps its address.
    virtual db::Row& record(const db::Table& table);

    // State that the controls follow.
    FormStatus status() const { return m_status; }
    /// Input that is not yet in its source is forgotten. Follow it with `refreshform`.
    void setStatus(FormStatus status);
    /// A new record is being entered.
    virtual bool creatie() const { return false; }
    /// A search by example is being entered.
    virtual bool setfilter() const { return false; }
    /// Whether the control is bound to a field of the record that the form maintains.
    virtual bool isFormField(const Control& control) const;

    /// Shows every control anew; those on hidden pages follow when their page is shown. It runs by itself after a
    /// button, and after a control is left with a changed value.
    virtual void refreshform();
    /// The same for what stands on one page.
    void refreshInside(const Control& container);
    /// Puts what is being typed in its source and runs that control's checks and leave step; false on a refusal.
    virtual bool writebuffer();
    /// Reads the firm's settings again from the dossier, over those in memory, and shows them. A form that keeps
    /// data of its own reads that instead.
    virtual void loaddata();
    /// Handles a key as if the user had pressed it; true when the form or its current control took it.
    bool pressKey(const KeyStroke& key);
    /// Alt with a letter: the captions (their controls), buttons, check boxes, options and page tabs on screen with
    /// that access key are one list in reading order. One alone acts as if clicked, or takes the focus for a caption;
    /// several take the focus (a page is turned to) one after the other, each press going on to the next, and after
    /// the last to the menu bar. False when nothing on screen has it.
    bool pressAccessKey(QChar letter);
    /// The letter of Alt with a letter or digit that a choice on screen has as its access key; else none. The form
    /// takes such a key ahead of the menu bar of the main window; once presses of it in a row have passed every
    /// choice of the window, the next opens the menu bar's pad of that letter.
    QChar accessKeyFor(const KeyStroke& key) const;
    /// Runs `operation` inside the error boundary.
    bool run(const Action& operation);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption);
    /// The caption as the form opened with it.
    const QString& oldcaption() const { return m_oldcaption; }
    /// The language of the labels: that of the application unless the form set its own.
    QString taal() const;
    void setTaal(const QString& taal) { m_taal = taal; }
    bool translates() const;
    /// Whether a right click on the form or its controls in translation mode opens the translation editor.
    virtual bool editsTranslations() const { return translates(); }
    StoredProperties& storedProperties();
    void loadprop();

    bool isModalForm() const { return m_options.modal; }
    /// Until the form is shown.
    void setModalForm(bool modal) { m_options.modal = modal; }
    bool isOnScreen() const { return m_onScreen; }
    bool isClosed() const { return m_status == FormStatus::Closing; }
    /// Whether the user may close it now, by the close box or the toolbar.
    virtual bool closable() const { return m_options.closeBox; }
    /// Closes the form without checking the current control. It is destroyed once the running operation has ended.
    void release();
    virtual void nvExit();
    /// Closes the form with an answer for the caller.
    void accept(Value value = {}, std::any data = {});
    FormResult& result() { return m_result; }

    /// The detail lines that the toolbar's line commands act on.
    LineCommands* PageControl = nullptr;

protected:
    /// The opening steps: rights, caption, stored properties, `initvar`. False refuses the form.
    virtual bool opening();
    /// The form reads its parameters and sets itself up; false refuses it.
    virtual bool initvar() { return true; }
    /// The form is on screen for the first time.
    virtual void opened() {}
    /// Each time it becomes, or ceases to be, the active form.
    virtual void activated() {}
    virtual void deactivated() {}
    /// The work of another window has committed changes to the database: what the form shows may be out of date.
    virtual void recordsChanged() {}
    /// The last step, with the controls still there: the place to fill `result()`.
    virtual void closing() {}
    /// Sees every key before the controls do; true takes it.
    virtual bool keyPress(const KeyStroke& key);
    /// A right click that no control took; true takes it.
    virtual bool rightClick();
    /// The first of the opening steps, for a form that must know sooner. False after telling the user.
    bool checkRights();

    void closeEvent(QCloseEvent* event) override;

    Context& ctx;

private:
    friend class FormEvents;
    friend class FormRegistry;

    void prepareControls();
    void appear();
    void becomeActive();
    void translateCaption();
    QSize openingSize();
    void saveSize();
    bool navigate(const KeyStroke& key);
    bool pressButtonFor(const KeyStroke& key);
    bool continuesAccessTurn(QChar letter) const;
    /// The next press of an access key starts from the focus again.
    void forgetAccessTurn();

    FormOptions m_options;
    QString m_name;
    QString m_oldcaption;
    QString m_taal;
    FormArguments m_parameters;
    FormResult m_result;
    FormRights m_rights;
    FormStatus m_status;
    FocusController m_focus;
    AccessTurn m_accessTurn;
    std::map<const db::Table*, std::shared_ptr<db::Row>> m_records;
    std::unique_ptr<StoredProperties> m_properties;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::size_t m_prepared = 0;
    bool m_onScreen = false;
    bool m_refreshing = false;
    bool m_wasActive = false;
    bool m_rightsChecked = false;
    /// Made by the registry from its name, so that a menu, a key, a button or a quick-menu entry may open it.
    bool m_openedByName = false;
    bool m_countsAsOpenScreen = false;
};

} // namespace orbelin
