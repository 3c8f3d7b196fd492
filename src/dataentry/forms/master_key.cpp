#include "dataentry/forms/master_key.h"

#include "dataentry/record_editor.h"
#include "ui/form.h"

namespace orbelin {

namespace {

KeyOptions masterOptions(const RecordEditor& editor)
{
    const DataFormOptions& options = editor.options();
    return {.mainindex = *options.keys.mainindex,
            .tableGroepOpzForm = [&options] { return options.lookup.groep; },
            .opzform = options.lookup.opzform,
            .filter = [&options] { return options.lookup.filter; },
            .bestandscode = options.keys.bestandscode,
            .allowblank = false};
}

} // namespace

MasterKey::MasterKey(KivForm& form, RecordEditor& editor)
    : KeyInput(form, Binding(editor.keyField()), masterOptions(editor)), m_editor(editor)
{
    status(FormStatus::KeyEntry);
}

/// In key entry the code is decided on Enter or Tab only; leaving the box otherwise keeps it unchecked.
bool MasterKey::validate()
{
    if (!TextBox::validate())
        return false;
    if (form().status() != FormStatus::KeyEntry)
        return true;
    const KeyStroke& last = form().focus().lastKey();
    if (!last.isEnter() && !last.isTab())
        return true;
    return acceptCode();
}

bool MasterKey::checkCode()
{
    return m_editor.acceptKey(code());
}

bool MasterKey::keyPress(const KeyStroke& key)
{
    // The key shown is the record's own; only key entry may look another one up.
    if ((key.is(Qt::Key_F2) || key.isCtrl(Qt::Key_F2)) && form().status() != FormStatus::KeyEntry)
        return false;
    return KeyInput::keyPress(key);
}

void MasterKey::pressEnter() {}

} // namespace orbelin
