#pragma once

#include "dataentry/forms/key_input.h"

namespace orbelin {

class RecordEditor;

/// The key input of a data form's own key. It can be changed in key entry only, where Enter or Tab hands the code to
/// the editor.
class MasterKey : public KeyInput {
public:
    MasterKey(KivForm& form, RecordEditor& editor);

    bool validate() override;
    bool keyPress(const KeyStroke& key) override;

protected:
    bool checkCode() override;
    void pressEnter() override;

private:
    RecordEditor& m_editor;
};

} // namespace orbelin
