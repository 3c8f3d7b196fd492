/*
 * Drives a paged grid of choice buttons for the choosers derived from it. The first `makescreen`
 * has the derived form lay itself out and set its rows and columns; every call then rebuilds the
 * buttons of the current page, as `turn` does after it moves the page number. A choice button
 * passes its code to `choose`, which stores it before the form is released.
 */
#include "devices/forms/touch_chooser.h"

#include "core/appl.h"
#include "core/context.h"
#include "ui/builder.h"
#include "ui/key.h"

#include <QAbstractButton>

namespace orbelin {

TouchChooser::TouchChooser(Context& ctx, Qt::WindowFlags flags)
    : KivForm(ctx, {.caption = "Touchscreen", .modal = true, .closeBox = false}), m_canvas(new QWidget)
{
    setWindowFlags(windowFlags() | flags | Qt::WindowStaysOnTopHint);
    setContent(Column{m_canvas});
}

bool TouchChooser::initvar()
{
    // An argument that is not a number counts as 0, for which `buttonSize` takes the default.
    const auto size = [&](int position) {
        const Value value = parameters().at(position);
        return value.type() == ValueType::Number ? static_cast<int>(value.number().toInt()) : 0;
    };
    if (buttonwidth <= 0)
        buttonwidth = size(1);
    if (buttonheight <= 0)
        buttonheight = size(2);
    // Opened before it was laid out, the chooser still shows its command keys, so that the operator can leave it.
    if (!screenInit)
        makescreen();
    return true;
}

QSize TouchChooser::buttonSize() const
{
    return {buttonwidth > 0 ? buttonwidth : defaultButtonWidth, buttonheight > 0 ? buttonheight : defaultButtonHeight};
}

bool TouchChooser::makescreen(const QString& caption, bool hideLabel)
{
    if (!caption.isEmpty())
        setCaption(caption);
    if (!screenInit) {
        screenInit = true;
        buttoncurrentpage = 1;
        layOut(caption, hideLabel);
    }
    // The pages follow the buttons added, also those added after the first layout.
    const int perPage = buttonRows * buttonColumns;
    // Rounds up: 25 buttons at 12 a page give (25 + 11) / 12 = 3 pages, and no buttons still give
    // one. `layOut` must have set at least one row and one column, or this divides by zero.
    buttonPages = std::max(1, (buttoncount() + perPage - 1) / perPage);
    buttoncurrentpage = std::min(buttoncurrentpage, buttonPages);
    // The page keys are not in this list, so a key's own click can lead here through `turn`
    // without deleting that key.
    qDeleteAll(m_pageButtons);
    m_pageButtons.clear();
    const int start = (buttoncurrentpage - 1) * perPage;
    for (int index = start; index < buttoncount() && index < start + perPage; ++index) {
        // With 12 a page in 4 columns, index 17 is the sixth button of page 2: 5 / 4 and 5 % 4 put
        // it at row 1, column 1, both counted from 0.
        const QStringList& entry = tButtons[index];
        QAbstractButton* button = makeButton(entry, (index - start) / buttonColumns, (index - start) % buttonColumns);
        const QString code = entry[1];
        button->setProperty("Tag", code);
        QObject::connect(button, &QAbstractButton::clicked, this, [this, code] { choose(code); });
        m_pageButtons.append(button);
    }
    buttoncountpage = static_cast<int>(m_pageButtons.size());
    backKey()->setEnabled(buttoncurrentpage > 1);
    onKey()->setEnabled(buttoncurrentpage < buttonPages);
    return buttoncount() > 0;
}

void TouchChooser::turn(int pages)
{
    const int page = buttoncurrentpage + pages;
    if (page < 1 || page > buttonPages)
        return;
    buttoncurrentpage = page;
    makescreen();
}

void TouchChooser::choose(const QString& code)
{
    ctx.appl.touchscreen_result = code;
    release();
}

bool TouchChooser::keyPress(const KeyStroke& key)
{
    if (key.code == Qt::Key_F9 && key.modifiers == Qt::NoModifier) {
        release();
        return true;
    }
    return KivForm::keyPress(key);
}

} // namespace orbelin
