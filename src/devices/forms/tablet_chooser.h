#pragma once

#include "devices/forms/touch_chooser.h"

class QLabel;
class QToolButton;

namespace orbelin {

/// The chooser of a tablet: large buttons with their pictures, page by page, inside a form of fixed size, with the
/// keys "<<", ">>" and "Vorig scherm" on a band along its bottom.
class KivTouchScreenIpad : public TouchChooser {
public:
    static constexpr int spacing = 2;

    explicit KivTouchScreenIpad(Context& ctx);

    /// The form's own size, within which the buttons are laid out; cut to the screen.
    QSize formsize{1024, 768};
    /// The buttons keep their own font.
    const bool ipad = true;

    /// Per button in `tButtons`: caption, code, picture file, caption hidden ("1") or not (""). The caption is kept as
    /// a blank and the trimmed caption with each word capitalised.
    void addbutton(const QString& caption, const QString& code, const QString& picture = {}, bool hideCaption = false);

    QLabel* buttonvorige = nullptr;
    QLabel* buttonvolgende = nullptr;
    QLabel* buttonexit = nullptr;
    /// The choice buttons of the page shown.
    QList<QToolButton*> pageButtons() const;

protected:
    void layOut(const QString& caption, bool hideLabel) override;
    QAbstractButton* makeButton(const QStringList& entry, int row, int column) override;
    QWidget* backKey() const override { return buttonvorige; }
    QWidget* onKey() const override { return buttonvolgende; }

private:
    QWidget* m_band = nullptr;
};

} // namespace orbelin
