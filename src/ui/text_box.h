#pragma once

#include "ui/control.h"
#include "ui/form_registry.h"

class QLineEdit;

namespace orbelin {

class InputFormat;

/// The look-up of a text box: F2 opens it with the typed text, and its answer is entered.
struct TextLookup {
    QString opzform = {};
    /// Used in place of `opzform` when set.
    QString opzfilt = {};
    /// Runs first on Ctrl+F2; its answer "EXIT" cancels.
    QString filtform = {};
    /// Adds what the look-up needs beside the search text, such as a fixed filter. It is given the answer of
    /// `filtform`.
    std::function<void(FormArguments&, const FormResult& userFilter)> complete = {};
    /// Takes the value from the answer, when that is not the key itself.
    std::function<Value(const FormResult&)> opzreturn = {};
};

/// The box for one line of text, a number or a date. Type, width and mask come from the binding.
class TextBox : public Fluent<TextBox> {
public:
    TextBox(KivForm& form, Binding binding);
    ~TextBox() override;

    /// For text: `X` anything, `!` in capitals, `9` a digit, `A` a letter, `N` a letter or digit; other characters are
    /// fixed ("999-9999999-99"). For a number the digits and decimals ("99999.99").
    TextBox& mask(const QString& mask);
    /// A mask that is taken again on every refresh, such as the price mask of the document's currency.
    TextBox& maskFrom(std::function<QString()> mask);
    /// A quantity: the mask has the decimals of the setting `decimalen_aantal`.
    TextBox& check_decimalen_aantal();
    TextBox& upper();
    TextBox& digits();
    TextBox& maxLength(int characters);
    /// The room on screen, when it is not to follow the length.
    TextBox& width(int characters);
    /// Takes the spare width of its row.
    TextBox& stretch();
    TextBox& password();
    TextBox& bold();
    TextBox& blankWhenZero();
    TextBox& noZoom();
    /// Gives the VAT rate of the amount, or nothing for an unknown code. "*" then takes the VAT out of the amount, and
    /// F10 and Shift+F10 convert between franc and euro.
    TextBox& btwvariabele(std::function<std::optional<Decimal>()> rate);
    TextBox& lookup(TextLookup lookup);

    QLineEdit* lineEdit() const { return m_edit; }
    /// The most characters that the box takes; 0 for no limit.
    int length() const;
    /// Shows a value as if the user had typed it: the source gets it when the box is validated.
    void setInput(const Value& value);
    /// Adds a small button to the right of the box, outside the tab order.
    QWidget* addButton(const QString& icon, const QString& toolTip, Action action);

    Value value() const override;
    void prepare() override;
    void writebuffer() override;
    void discardInput() override;
    QString shownText() const override;
    QStringList namedForms() const override;
    bool stretches(Qt::Orientation direction) const override;
    void enter() override;
    bool validate() override;
    bool keyPress(const KeyStroke& key) override;
    bool doubleClick() override;
    QMap<QString, Value> properties() const override;
    void applyProperty(const QString& name, const Value& value) override;

protected:
    void display(const Value& value) override;
    void reload() override;
    bool editableByRule() const override;
    void showEditable(bool editable) override;
    /// Puts the input in the source; false, after a notice, when it is no value of the type or too large.
    bool storeInput();
    /// Adds a widget to the right of the box.
    void addBeside(QWidget* widget);
    /// The same as addButton, for a button that works only while the box is editable.
    QWidget* addInputButton(const QString& icon, const QString& toolTip, Action action);

private:
    void applyFormat();
    void applyFormat(ValueType shown);
    /// Room for that many characters: digits, capitals or letters.
    void wantWidth(int characters, bool ofDigits);
    void edited();
    void overtype(const KeyStroke& key);
    bool takeAmountKey(const KeyStroke& key);
    void runLookup(bool withFilter);
    void runCalculator();

    QLineEdit* m_edit = nullptr;
    std::unique_ptr<InputFormat> m_format;
    std::function<QString()> m_maskSource;
    std::function<std::optional<Decimal>()> m_vatRate;
    TextLookup m_lookup;
    /// The value of the source that is on screen. It stays the value until the user types, so that a date keeps its
    /// century and a number its hidden decimals.
    Value m_loaded;
    std::optional<Value> m_offered;
    int m_width = 0;
    std::vector<QWidget*> m_buttons;
    bool m_typed = false;
    bool m_stretches = false;
    bool m_allowzoom = true;
};

} // namespace orbelin
