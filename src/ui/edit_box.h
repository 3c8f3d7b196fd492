#pragma once

#include "ui/control.h"

class QPlainTextEdit;

namespace orbelin {

/// Several lines of text. Enter starts a new line; Tab and Ctrl+Enter move on. While locked it can still be scrolled.
class EditBox : public Fluent<EditBox> {
public:
    EditBox(KivForm& form, Binding binding);

    /// The least height.
    EditBox& lines(int count);
    EditBox& maxLength(int characters);
    /// A right click offers the standard letters.
    EditBox& brief();

    QPlainTextEdit* textEdit() const { return m_edit; }

    Value value() const override;
    void writebuffer() override;
    void discardInput() override { m_typed = false; }
    QString shownText() const override;
    bool stretches(Qt::Orientation) const override { return true; }
    void enter() override;
    bool leave() override;
    bool keyPress(const KeyStroke& key) override;
    bool keepsKey(const KeyStroke& key) const override;
    bool rightClick() override;

protected:
    void display(const Value& value) override;
    void reload() override;
    bool editableByRule() const override;
    void showEditable(bool editable) override;

private:
    void edited();

    QPlainTextEdit* m_edit;
    Value m_loaded;
    int m_maxLength = 0;
    bool m_typed = false;
    bool m_brief = false;
};

} // namespace orbelin
