#include "dataentry/forms/key_combo.h"

#include "core/prompt.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/key_codes.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "ui/form.h"

namespace orbelin {

namespace {

const char* const invalidInput = "Ongeldige invoer !";
const char* const createQuestion = "Code bestaat niet, wenst u ze aan te maken";

} // namespace

KivKeyCombo::KivKeyCombo(KivForm& form, Binding binding, Choices choices, KeyComboOptions options)
    : Fluent(form, std::move(binding), std::move(choices)), m_key(std::move(options))
{
    if (!m_key.masterkey && m_key.tablekey == nullptr)
        throw std::logic_error("A key combo for a code of another table needs the tag of that table.");
    allowInput();
    // The form's own key is typed in key entry, like the key input of a data form.
    if (m_key.masterkey)
        status(FormStatus::KeyEntry);
}

QString KivKeyCombo::typedCode() const
{
    return trimRight(value().toString());
}

void KivKeyCombo::creatie()
{
    form().forms().run(m_key.creaform, {typedCode()});
}

QStringList KivKeyCombo::namedForms() const
{
    QStringList names{m_key.creaform, m_key.opzform};
    names.removeAll(QString());
    return ComboBox::namedForms() + names;
}

bool KivKeyCombo::refuse()
{
    context().prompt.tell(invalidInput);
    return false;
}

bool KivKeyCombo::validate()
{
    if (!ComboBox::validate())
        return false;
    QString code = typedCode();
    if (m_key.nulllead && !code.trimmed().isEmpty()) {
        const db::AnyField* field = binding().field();
        const QString padded = paddedCode(code, field ? field->width : static_cast<int>(code.size()));
        if (padded != code) {
            setValue(padded);
            code = padded;
        }
    }
    // Left by the mouse or another key, the code waits unchecked until it is confirmed.
    const KeyStroke& last = form().focus().lastKey();
    if (!last.isEnter() && !last.isTab())
        return true;
    return m_key.masterkey ? acceptMasterKey(code) : acceptReference(code);
}

/// A known code starts the edit of that record, also one that another user made a moment ago. An unknown one becomes a
/// new record only after the user's yes, so that a no leaves nothing behind.
bool KivKeyCombo::acceptMasterKey(const QString& code)
{
    auto* dataForm = dynamic_cast<KivDataForm*>(&form());
    if (dataForm == nullptr)
        throw std::logic_error("The key combo of a form's own key stands on a data form.");
    if (form().status() != FormStatus::KeyEntry)
        return true;
    if (code.isEmpty())
        return m_key.allowblank || refuse();
    bool declined = false;
    const bool accepted = dataForm->editor().acceptKey(code, [&] {
        declined = !context().prompt.ask(createQuestion);
        return !declined;
    });
    if (accepted)
        return true;
    // The editor has told why it refused anything else.
    return declined ? refuse() : false;
}

bool KivKeyCombo::acceptReference(const QString& code)
{
    if (code.isEmpty())
        return m_key.allowblank || refuse();
    if (exists(code))
        return true;
    if (!m_key.creaform.isEmpty() && context().prompt.ask(createQuestion)) {
        creatie();
        if (exists(code)) {
            requery();
            return true;
        }
    }
    return refuse();
}

bool KivKeyCombo::exists(const QString& code) const
{
    const db::Tag& tag = *m_key.tablekey;
    QString key = code;
    if (m_key.tablegroep) {
        QString group = m_key.tablegroep().trimmed();
        const db::AnyField* groupField = tag.keys.front().expr.field();
        if (tag.keys.size() > 1 && groupField != nullptr)
            group = padRight(group, groupField->width);
        key = group + code.trimmed();
    }
    return context().db.exists(tag, tag.keyFromText(key));
}

bool KivKeyCombo::keyPress(const KeyStroke& key)
{
    if (key.is(Qt::Key_F2) && !m_key.opzform.isEmpty()) {
        if (isEditable())
            lookUp();
        return true;
    }
    return ComboBox::keyPress(key);
}

/// The chosen code is confirmed as if the user had typed it and pressed Enter.
void KivKeyCombo::lookUp()
{
    const QString chosen = form().forms().run(m_key.opzform, {typedCode().trimmed()}).text().trimmed();
    if (chosen.isEmpty())
        return;
    setValue(chosen);
    form().pressKey({Qt::Key_Return});
}

} // namespace orbelin
