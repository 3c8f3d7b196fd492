#pragma once

#include "devices/forms/touch_chooser.h"
#include "ui/form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orbelin {

/// "Touchscreen": large buttons for an operator at a touch screen, page by page. The caller adds the buttons, lays out
/// the first page with `makescreen`, and reads the chosen code from `appl.touchscreen_result` once the form closes.
class KivTouchScreen : public TouchChooser {
public:
    static constexpr int spacing = 15;

    explicit KivTouchScreen(Context& ctx);

    /// Per button in `tButtons`: caption, code.
    void addbutton(const QString& caption, const QString& code);

    QPushButton* buttonvorige = nullptr;
    QPushButton* buttonvolgende = nullptr;
    QPushButton* buttonexit = nullptr;
    /// The choice buttons of the page shown.
    QList<QPushButton*> pageButtons() const;

protected:
    void layOut(const QString& caption, bool hideLabel) override;
    QAbstractButton* makeButton(const QStringList& entry, int row, int column) override;
    QWidget* backKey() const override { return buttonvorige; }
    QWidget* onKey() const override { return buttonvolgende; }

private:
    QLabel* m_caption = nullptr;
    int m_band = 0;
};

/// The cells of the on-screen keyboard: one per key character, then "\Space", "\Back", "\Clear" and "\Ok"; and the
/// columns, four thirds of the square root of the cells, rounded up. Empty keys are the letters and digits.
struct KeyboardGrid {
    QStringList cells;
    int columns = 0;
    int rows() const { return columns ? (static_cast<int>(cells.size()) + columns - 1) / columns : 0; }
};
KeyboardGrid keyboardGrid(QString keys);

/// "Keyboard": an on-screen keyboard. Its arguments are the key characters, the key width and height and the prompt;
/// it returns the text typed when "Ok" closes it.
class KivKeyboardForm : public KivForm {
public:
    static constexpr int spacing = 15;
    static constexpr int inputMargin = 40;

    explicit KivKeyboardForm(Context& ctx);

    QString input_text;
    KeyboardGrid tButtons;
    QLineEdit* txtInput() const { return m_input; }
    /// The key of that code, null when there is none.
    QPushButton* key(const QString& code) const;
    void press(const QString& code);
    /// The text typed.
    QString typed() const { return m_typed; }

protected:
    bool initvar() override;

private:
    QWidget* m_canvas;
    QLineEdit* m_input;
    QString m_typed;
};

} // namespace orbelin
