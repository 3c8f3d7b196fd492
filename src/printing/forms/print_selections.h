#pragma once

#include "ui/binding.h"
#include "ui/builder.h"
#include "ui/hook.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace orbelin {

namespace report {
struct Data;
}

class KeyInput;
struct KeyOptions;
struct Choices;

/// How a print dialog's customer code differs from the usual one, which takes a blank for every customer and has the
/// customers' filter behind it.
struct CustomerKeyOptions {
    /// The filter form "filtklant" before the look-up on Ctrl+F2.
    bool filter = true;
    /// The customer form behind the data button.
    bool dataForm = false;
    /// False: a blank is refused once the field is entered.
    bool allowBlank = true;
    /// Enabled whatever the form's status.
    bool always = false;
};

/// How a combo of a print dialog differs from the usual one, which may stay empty and takes the width of its field.
struct ComboOptions {
    /// In characters; 0 keeps the width of the field.
    int width = 0;
    /// Enabled whatever the form's status.
    bool always = false;
};

/// How a print dialog's article code differs from the usual one, which looks only in the chosen group.
struct ArticleKeyOptions {
    /// F2 while no group is chosen looks over every group ("serart2").
    bool allGroups = false;
    /// Typed in capitals, whatever the setting for the article codes.
    bool capitals = false;
    /// Enabled whatever the form's status.
    bool always = false;
    /// The dialog shows at once the group that a choice in the look-up wrote back.
    bool showChosenGroup = false;
};

/// A range of article groups, as a print dialog declares it (PrintSelections::groupRange).
struct GroupRangeOptions {
    ComboOptions combo = {};
    /// Leaving the first group while the last is empty makes the range that one group.
    bool firstAloneIsTheGroup = false;
};

/// A print dialog's customer code: six upper-case characters on the customers' code, zero-padded, with the customers'
/// look-up on F2. The caller names it and shows the customer's name beside it (KeyInput::described).
KeyInput& customerKeyInput(KivForm& form, Binding customer, const CustomerKeyOptions& options = {});

/// One selection field of a print dialog, declared once: the name under which the layouts read it, which is also
/// the name of its control, the member that holds it, its default, its caption and the control that edits it.
class PrintSelection {
public:
    /// Makes the control on the form, bound as given.
    using Editor = std::function<Control&(KivForm&, Binding)>;

    template <class T>
    PrintSelection(KivForm& form, QString key, T& variable)
        : m_form(form), m_key(std::move(key)), m_variable(&variable), m_binding(variable)
    {
        // Without a default of its own the field starts each time from the value it held when it was declared.
        m_initial = [value = m_binding.get(form)] { return value; };
    }

    /// A value of the report data worked out from the selections, such as the name of a chosen code; it has no control.
    PrintSelection(KivForm& form, QString key, std::function<Value()> worked)
        : m_form(form), m_key(std::move(key)), m_variable(nullptr), m_reported(std::move(worked))
    {
    }

    /// The value that it takes when it is declared and whenever the dialog opens.
    PrintSelection& initially(Value value);
    /// A default worked out each time, such as a date counted back from today.
    PrintSelection& initially(std::function<Value()> value);
    /// The label before its control on its line; a tick box shows it as its own text.
    PrintSelection& caption(QString caption);
    /// The type, width and mask of a field of the database.
    PrintSelection& like(const db::AnyField& field);
    /// Any other control, such as a combo or a key input.
    PrintSelection& edit(Editor editor);
    /// The customer "Klant": a customer code (customerKeyInput) with the customer's name beside it.
    PrintSelection& customerKey(CustomerKeyOptions options = {});
    /// A code of another table, typed in capitals on the key input that `options` describe, with its look-ups.
    PrintSelection& codeKey(const KeyOptions& options);
    /// A combo of `choices()` that gives the code of the chosen row and may stay empty.
    PrintSelection& combo(std::function<Choices()> choices, ComboOptions options = {});
    /// The agent "Agent": a combo of the agents' names in capitals (agentChoices) that gives the agent's code.
    PrintSelection& agent(ComboOptions options = {});
    /// The payment term "Betalingsvw": a combo of the terms' descriptions in capitals that gives the term's code.
    PrintSelection& paymentTerm(ComboOptions options = {});
    /// An article group: a combo of the groups' descriptions in capitals (groupChoices) that gives the group's code.
    /// Its caption is the dialog's own.
    PrintSelection& articleGroup(ComboOptions options = {});
    /// An article code within the group held in `group` (an articleGroup of the same dialog): the articles' look-up
    /// on F2 and their filter on Ctrl+F2; the group of the article chosen in the look-up goes into `group`.
    PrintSelection& articleKey(QString& group, ArticleKeyOptions options = {});
    /// The plain controls: a date, a text or number, a tick box, a group of options (the value counts from 1).
    PrintSelection& asDate();
    PrintSelection& asText();
    PrintSelection& asCheck();
    PrintSelection& asOptions(QStringList captions);
    /// The name of its control where that is not the key; an empty name leaves the control named by its caption.
    PrintSelection& controlName(QString name);
    /// A key input shows its description beside it on its line.
    PrintSelection& described(const db::AnyField& description);
    /// Runs as its control is left, whatever its value.
    PrintSelection& onLeave(Hook hook);
    /// The value in the report data, where its shape differs from that of the member. A field without a control
    /// stands only in the report data.
    PrintSelection& reportedAs(std::function<Value()> value);

    const QString& key() const { return m_key; }
    const QString& captionText() const { return m_caption; }
    /// A tick box: its caption is its own text, and its line has no label.
    bool captionInControl() const { return m_captionInControl; }
    bool holds(const void* variable) const { return m_variable == variable; }
    /// Sets the member to its default.
    void reset();
    Value reported() const;
    /// A new control for it, named; a field may show on several pages of a dialog, each with its own control, which
    /// may be named otherwise.
    Control& makeControl(const std::optional<QString>& name = std::nullopt);
    /// Its control as it stands on its line (with the description of a key).
    Item makeItem(const std::optional<QString>& name = std::nullopt);

private:
    KivForm& m_form;
    QString m_key;
    const void* m_variable;
    Binding m_binding;
    std::function<Value()> m_initial;
    QString m_caption;
    const db::AnyField* m_like = nullptr;
    Editor m_editor;
    std::optional<QString> m_controlName;
    const db::AnyField* m_description = nullptr;
    std::function<Value()> m_reported;
    std::optional<Hook> m_leave;
    bool m_captionInControl = false;
};

/// The selection fields of one print dialog. The dialog sets them to their defaults as it opens and puts their values
/// in the report data of every run; its layout asks for their controls by the member that holds each.
class PrintSelections {
public:
    explicit PrintSelections(KivForm& form) : m_form(form) {}

    template <class T>
    PrintSelection& add(const QString& key, T& variable)
    {
        m_fields.emplace_back(m_form, key, variable);
        return m_fields.back();
    }
    /// The range of article groups "Van groep" to "Tot groep" (PrintSelection::articleGroup), under the names
    /// "vangroep" and "totgroep" by which the layouts read it.
    void groupRange(QString& from, QString& to, GroupRangeOptions options = {});
    /// A value of the report data worked out from the selections.
    void addWorked(const QString& key, std::function<Value()> worked)
    {
        m_fields.emplace_back(m_form, key, std::move(worked));
    }

    /// The declaration of the field that the member holds; a member that was not declared is a fault of the dialog.
    PrintSelection& of(const void* variable);
    template <class T>
    PrintSelection& of(const T& variable)
    {
        return of(static_cast<const void*>(&variable));
    }
    /// A new control of the field held in `variable`, as it stands on its line.
    template <class T>
    Item control(const T& variable)
    {
        return of(variable).makeItem();
    }
    /// The control of one page that has a name of its own.
    template <class T>
    Item control(const T& variable, const QString& name)
    {
        return of(variable).makeItem(name);
    }
    /// Its line of Fields: the caption and the control, or for a tick box the box alone.
    template <class T>
    Labelled line(const T& variable)
    {
        return lineOf(of(variable));
    }
    /// The line of one page whose control has a name of its own.
    template <class T>
    Labelled line(const T& variable, const QString& name)
    {
        return lineOf(of(variable), name);
    }

    void reset();
    /// Sets each field's value under its key, over what the print data gave under that name.
    void report(report::Data& data) const;

private:
    static Labelled lineOf(PrintSelection& field, const std::optional<QString>& name = std::nullopt);

    KivForm& m_form;
    std::deque<PrintSelection> m_fields;
};

} // namespace orbelin
