#pragma once

#include "ui/form.h"

#include <QStringList>

class QLabel;
class QToolButton;

namespace orbelin {

/// The chooser of a tablet: large buttons with their pictures, page by page, inside a form of fixed size, with the
/// keys "<<", ">>" and "Vorig scherm" on a band along its bottom. As "Touchscreen", a button pressed leaves its code in
/// `appl.touchscreen_result`, "Vorig scherm" leaves that empty and F9 leaves it as it was. Its arguments, when the
/// button size is not set, are the button width and height.
class KivTouchScreenIpad : public KivForm {
public:
    static constexpr int spacing = 2;
    /// The button size when neither the caller nor the arguments give one.
    static constexpr int defaultButtonWidth = 150;
    static constexpr int defaultButtonHeight = 90;

    explicit KivTouchScreenIpad(Context& ctx);

    /// The form's own size, within which the buttons are laid out; cut to the screen.
    QSize formsize{1024, 768};
    int buttonwidth = 0;
    int buttonheight = 0;
    int buttonColumns = 0;
    /// The rows of choice buttons, the command row not counted.
    int buttonRows = 0;
    int buttonPages = 0;
    int buttoncurrentpage = 1;
    int buttoncountpage = 0;
    bool screenInit = false;
    /// The buttons keep their own font.
    const bool ipad = true;
    /// Per button: caption, code, picture file, caption hidden ("1") or not ("").
    QList<QStringList> tButtons;
    int buttoncount() const { return static_cast<int>(tButtons.size()); }

    /// The caption is kept as a blank and the trimmed caption with each word capitalised.
    void addbutton(const QString& caption, const QString& code, const QString& picture = {}, bool hideCaption = false);
    /// Lays out the page shown; false when no button was added.
    bool makescreen(const QString& caption = {}, bool hideLabel = false);
    /// Turns a page on or back.
    void turn(int pages);

    /// The screen area that the form must fit: the available geometry unless set, as a test does.
    QRect screenArea;
    QLabel* buttonvorige = nullptr;
    QLabel* buttonvolgende = nullptr;
    QLabel* buttonexit = nullptr;
    /// The choice buttons of the page shown.
    QList<QToolButton*> pageButtons() const { return m_pageButtons; }
    QWidget* canvas() const { return m_canvas; }

protected:
    bool initvar() override;
    bool keyPress(const KeyStroke& key) override;

private:
    void layOut();
    int width() const { return buttonwidth > 0 ? buttonwidth : defaultButtonWidth; }
    int height() const { return buttonheight > 0 ? buttonheight : defaultButtonHeight; }
    void choose(const QString& code);

    QWidget* m_canvas;
    QWidget* m_band = nullptr;
    QList<QToolButton*> m_pageButtons;
};

} // namespace orbelin
