#pragma once

#include "ui/form.h"

#include <QStringList>

class QAbstractButton;

namespace orbelin {

/// What the touch-screen choosers share: large buttons, page by page, with keys that turn the pages and one that
/// leaves. As "Touchscreen", a button pressed leaves its code in `appl.touchscreen_result`, the leave key leaves that
/// empty and F9 leaves it as it was. Its arguments, when the button size is not set, are the button width and height.
class TouchChooser : public KivForm {
public:
    /// The button size when neither the caller nor the arguments give one.
    static constexpr int defaultButtonWidth = 150;
    static constexpr int defaultButtonHeight = 90;

    int buttonwidth = 0;
    int buttonheight = 0;
    int buttonColumns = 0;
    /// The rows of choice buttons, the command row not counted.
    int buttonRows = 0;
    int buttonPages = 0;
    int buttoncurrentpage = 1;
    int buttoncountpage = 0;
    bool screenInit = false;
    /// Per button: its caption and its code, then what the chooser keeps besides.
    QList<QStringList> tButtons;
    int buttoncount() const { return static_cast<int>(tButtons.size()); }

    /// Lays out the page shown, and the form itself the first time; false when no button was added.
    bool makescreen(const QString& caption = {}, bool hideLabel = false);
    /// Turns a page on or back.
    void turn(int pages);

    /// The screen area that the chooser must fit: the available geometry unless set, as a test does.
    QRect screenArea;
    QWidget* canvas() const { return m_canvas; }

protected:
    /// The chooser stays in front of the program, with `flags` besides.
    TouchChooser(Context& ctx, Qt::WindowFlags flags = {});

    bool initvar() override;
    bool keyPress(const KeyStroke& key) override;

    /// The size of a choice button: the one set, else the default.
    QSize buttonSize() const;
    /// The choice buttons of the page shown, of the kind that `makeButton` makes.
    template <class Button>
    QList<Button*> pageButtonsAs() const
    {
        QList<Button*> buttons;
        for (QAbstractButton* button : m_pageButtons)
            buttons.append(static_cast<Button*>(button));
        return buttons;
    }

    /// Lays out the form and its command keys, once, before the first page is shown: sets the columns and rows.
    virtual void layOut(const QString& caption, bool hideLabel) = 0;
    /// The choice button of `entry` in that row and column of the page, on the canvas and shown.
    virtual QAbstractButton* makeButton(const QStringList& entry, int row, int column) = 0;
    /// The keys that turn a page back and on; they are there once the form is laid out.
    virtual QWidget* backKey() const = 0;
    virtual QWidget* onKey() const = 0;
    /// Leaves with the code chosen; empty for the leave key.
    void choose(const QString& code);

    QWidget* m_canvas;

private:
    QList<QAbstractButton*> m_pageButtons;
};

} // namespace orbelin
