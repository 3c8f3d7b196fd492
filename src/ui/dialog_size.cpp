/*
 * Holds a window at a fixed size while letting it grow with its content; a named child object both
 * does the work and marks the window as held.
 */
#include "ui/dialog_size.h"

#include <QEvent>
#include <QWidget>

namespace orbelin {

namespace {

constexpr const char* holderName = "heldSize";

/// Lets a held window grow when its layout asks for more room than the window has.
class SizeHolder : public QObject {
public:
    // The window owns the holder, which therefore lives exactly as long as it is needed.
    explicit SizeHolder(QWidget& window) : QObject(&window)
    {
        setObjectName(holderName);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            auto& window = static_cast<QWidget&>(*watched);
            // Width and height grow separately and never shrink: a window of 400 by 300 that needs
            // 420 by 250 becomes 420 by 300.
            const QSize needed = window.size().expandedTo(window.minimumSizeHint());
            if (needed != window.size())
                window.setFixedSize(needed);
        }
        // The window must still handle the request itself.
        return false;
    }
};

bool isHeld(const QWidget& window)
{
    // Direct children only, so that a holder deeper in the window does not count.
    return window.findChild<QObject*>(holderName, Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace

void holdSize(QWidget& window)
{
    window.setFixedSize(window.size());
    if (!isHeld(window))
        new SizeHolder(window);
}

// A held window has equal minimum and maximum sizes, so a plain resize would have no effect; both
// limits must move.
void resizeWindow(QWidget& window, QSize size)
{
    if (isHeld(window))
        window.setFixedSize(size.expandedTo(window.minimumSizeHint()));
    else
        window.resize(size);
}

} // namespace orbelin
