#pragma once

#include "platform/db/row.h"
#include "ui/builder.h"
#include "ui/value_boxes.h"

namespace orbelin {

struct CardHolder;
struct LookupRequest;

/// What a key input says about the table that its code refers to. Only `mainindex` is needed; name the others in this
/// order.
struct KeyOptions {
    /// The tag in which the code is sought.
    const db::Tag& mainindex;
    /// The group that comes before the code in that tag.
    std::optional<Binding> tablegroep = {};
    /// The group of a row chosen in a look-up is written into `tablegroep`.
    bool retgroep = false;
    /// The group for the look-up, where there is no `tablegroep`.
    std::function<QString()> tableGroepOpzForm = {};

    /// The look-up of F2.
    QString opzform = {};
    /// The look-up after a filter, and of F2 when there is no group.
    QString opzfilt = {};
    /// Runs before the look-up on Ctrl+F2.
    QString filtform = {};
    /// The fixed filter of the look-up.
    std::function<db::Expr()> filter = {};
    /// The rows that the look-up shows before the others.
    std::function<db::Expr()> first = {};
    /// The field of the chosen row that gives the code, when that is not the look-up's own key.
    const db::AnyField* opzreturn = nullptr;
    /// The form behind the data button.
    QString dataform = {};
    /// Is offered for a code that does not exist.
    QString creaform = {};
    /// The series that goes on from a code made in `creaform`, and that numbers a customer made from an identity card.
    QString bestandscode = {};

    bool allowblank = true;
    /// A numeric code gets zeros in front, up to `nullleadpos` or else the length of the box.
    bool nulllead = false;
    int nullleadpos = 0;
    /// Opens with what was typed when that is no known code.
    QString nulllead_searchform = {};
    std::function<db::Expr()> nulllead_searchform_filter = {};
    /// The key to try in place of the typed code.
    std::function<QString()> nulllead_searchform_value = {};
    Condition nullLead_condition = {};
    /// An unknown code is let through; see KeyInput::InvalidInput().
    bool AllowInvalidInput = false;

    /// While the code is empty or unknown, a free name can be typed in the description.
    bool AllowEditName = false;
    /// An unknown code empties the description.
    bool updateobjectblank = true;
    std::function<QString(const db::Row&)> tooltipexpr = {};
    /// Shows the button that reads an identity card.
    bool eid = false;
};

/// The box for the code of a record in another table. It pads and checks the code, looks it up on F2 and Ctrl+F2, opens
/// its data form, and shows its description. `onChange` runs when the box is left with another, accepted code.
class KeyInput : public Fluent<KeyInput, TextBox> {
public:
    using Describe = std::function<Value(const db::Row&)>;

    KeyInput(KivForm& form, Binding binding, KeyOptions options);

    KeyOptions& keyOptions() { return m_key; }

    // The hooks. `EndCheck`, `KeyOk`, `onCreate`, `onEdit`, `selectedrecord` and the two of the search form are among
    // the named hooks that the program offers; nothing in the program sets them now.

    /// Before the code is looked up, and again after a search form; false refuses it.
    KeyInput& CheckOK(Hook hook);
    /// After the code was found; false refuses it.
    KeyInput& EndCheck(Hook hook);
    /// After a code, also an empty one, was accepted.
    KeyInput& ExitField(Hook hook);
    /// First on every leave.
    KeyInput& KeyOk(Hook hook);
    /// A key input of key entry that is left while its form creates, or edits, the record.
    KeyInput& onCreate(Hook hook);
    KeyInput& onEdit(Hook hook);
    /// Last on every leave.
    KeyInput& lostfocus_after(Hook hook);
    /// With the row chosen in a look-up that has `opzreturn`.
    KeyInput& selectedrecord(std::function<void(const db::Row&)> hook);
    /// Gives the search form another text than the typed one.
    KeyInput& nulllead_searchform_value_modify(std::function<QString(const QString&)> hook);
    /// True when the form has itself dealt with the answer of the search form.
    KeyInput& nulllead_searchform_decodeResult(std::function<bool(const FormResult&)> hook);

    /// The box with the description beside it, to be placed in the layout.
    Item described(const db::AnyField& updatefield);
    /// A box, to be placed anywhere, that shows that field of the code's row. With `target` the description is stored
    /// there whenever the code is changed.
    DescriptionBox& description(const db::AnyField& updatefield, std::optional<Binding> target = {});
    DescriptionBox& description(Describe updatefield, std::optional<Binding> target = {});

    QString code() const;
    /// The row of the code; a blank one that is not stored when there is none.
    const db::Row& record();
    bool InvalidInput() const { return m_invalid; }

    /// Changes the code by program: the description follows, and outside browsing the change hook runs. One of the
    /// named procedures that the program offers; nothing in the program calls it now.
    void setvalue(const QString& code);
    /// As if the user had typed the code and pressed Enter.
    void enterCode(const QString& code);
    /// What the data button does.
    void openDataForm();
    /// Null without `dataform`.
    QWidget* dataButton() const { return m_dataButton; }
    /// Enters the customer of the card, who is created first when unknown.
    void VerwerkID(const CardHolder& holder);

    void forgetLookups() override { m_rowKey.reset(); }
    QStringList namedForms() const override;
    void prepare() override;
    bool validate() override;
    bool leave() override;
    bool keyPress(const KeyStroke& key) override;
    bool doubleClick() override;

protected:
    void reload() override;
    bool change() override;

    /// Whether the code in the box, already padded, will do.
    virtual bool checkCode();
    /// Pads and checks the code, with all hooks; false after telling the user.
    bool acceptCode();
    virtual void pressEnter();

private:
    /// A code as a form hands it back.
    struct Chosen {
        QString code;
        std::optional<QString> group;
    };

    static Chosen chosenIn(const FormResult& result);
    QString group() const;
    QString fullKey() const;
    bool isKnown();
    bool passesChecks();
    bool searchUnknownCode();
    bool createMissingCode();
    std::optional<Chosen> runLookup(bool withFilter);
    void takeGroup(const Chosen& chosen);
    void enterChosen(const Chosen& chosen);
    bool closeOpenDataForm();
    void UpdateChild(bool codeChanged);

    KeyOptions m_key;
    Hook m_checkOk;
    Hook m_endCheck;
    Hook m_exitField;
    Hook m_keyOk;
    Hook m_onCreate;
    Hook m_onEdit;
    Hook m_lostfocusAfter;
    std::function<void(const db::Row&)> m_selectedRecord;
    std::function<QString(const QString&)> m_modifySearchText;
    std::function<bool(const FormResult&)> m_decodeSearchResult;

    DescriptionBox* m_description = nullptr;
    Describe m_describe;
    bool m_descriptionIsStored = false;
    QWidget* m_dataButton = nullptr;
    QWidget* m_cardButton = nullptr;

    db::Row m_row;
    /// The key for which `m_row` was read.
    std::optional<QString> m_rowKey;
    bool m_invalid = false;
    /// The change hook refused a code that the program set: the next leave keeps the focus.
    bool m_noLostFocus = false;
};

/// `keyInput(*this, m_customer, {.mainindex = klpx::tag::code, .opzform = "serklt"}).described(klpx::kl_nam)`
KeyInput& keyInput(KivForm& form, Binding binding, KeyOptions options);

} // namespace orbelin
