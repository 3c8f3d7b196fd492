#pragma once

#include "platform/db/table.h"
#include "ui/combo_box.h"

namespace orbelin {

/// What a key combo says about the code it takes.
struct KeyComboOptions {
    /// The tag in which a code of another table is sought, exactly, behind its group. Not read for the form's own key.
    const db::Tag* tablekey = nullptr;
    /// The group that comes before the code in `tablekey`.
    std::function<QString()> tablegroep = {};
    /// The combo edits the key of the data form that it stands on.
    bool masterkey = false;
    bool allowblank = false;
    /// A code that is not blank gets zeros in front, up to the width of the bound field.
    bool nulllead = false;
    /// Is offered for a code that does not exist.
    QString creaform = {};
    /// The look-up of F2.
    QString opzform = {};
};

/// The older key field: a combo box whose typed text is the code. Left by Enter or Tab the code is checked (for the
/// form's own key, a new one is made only after the user's yes; a known one is edited); left otherwise it stays
/// unchecked. A refused code keeps the focus with "Ongeldige invoer !".
/// One of the named controls that the program offers; no window in the program places it now.
class KivKeyCombo : public Fluent<KivKeyCombo, ComboBox> {
public:
    KivKeyCombo(KivForm& form, Binding binding, Choices choices, KeyComboOptions options);

    const KeyComboOptions& keyOptions() const { return m_key; }
    /// Opens the creation form with the text shown.
    void creatie();

    QString suggestedName() const override { return QStringLiteral("SLEUTEL"); }
    QStringList namedForms() const override;
    bool validate() override;
    bool keyPress(const KeyStroke& key) override;

private:
    QString typedCode() const;
    bool refuse();
    bool acceptMasterKey(const QString& code);
    bool acceptReference(const QString& code);
    bool exists(const QString& code) const;
    void lookUp();

    KeyComboOptions m_key;
};

} // namespace orbelin
