#pragma once

#include "ui/form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orbelin {

/// "Touchscreen": large buttons for an operator at a touch screen, page by page. The caller adds the buttons, lays out
/// the first page with `makescreen`, and reads the chosen code from `appl.touchscreen_result` once the form closes.
/// Its arguments, when the button size is not set, are the button width and height.
class KivTouchScreen : public KivForm {
public:
    static constexpr int spacing = 15;
    /// The button size when neither the caller nor the form's arguments give one.
    static constexpr int defaultButtonWidth = 150;
    static constexpr int defaultButtonHeight = 90;

    explicit KivTouchScreen(Context& ctx);

    int buttonwidth = 0;
    int buttonheight = 0;
    int buttonColumns = 0;
    /// The rows of choice buttons, the command row not counted.
    int buttonRows = 0;
    int buttonPages = 0;
    int buttoncurrentpage = 1;
    int buttoncountpage = 0;
    bool screenInit = false;
    /// Per button: caption, code.
    QList<QStringList> tButtons;
    int buttoncount() const { return static_cast<int>(tButtons.size()); }

    void addbutton(const QString& caption, const QString& code);
    /// Lays out the page shown; false when no button was added.
    bool makescreen(const QString& caption = {}, bool hideLabel = false);
    /// Turns a page on or back.
    void turn(int pages);

    /// The screen area that the chooser fills: the available geometry unless set, as a test does.
    QRect screenArea;
    QPushButton* buttonvorige = nullptr;
    QPushButton* buttonvolgende = nullptr;
    QPushButton* buttonexit = nullptr;
    /// The choice buttons of the page shown.
    QList<QPushButton*> pageButtons() const { return m_pageButtons; }
    QWidget* canvas() const { return m_canvas; }

protected:
    bool initvar() override;
    bool keyPress(const KeyStroke& key) override;

private:
    void choose(const QString& code);

    QWidget* m_canvas;
    QLabel* m_caption = nullptr;
    int m_band = 0;
    QList<QPushButton*> m_pageButtons;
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
