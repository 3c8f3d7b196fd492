#include "ui/modal.h"

#include "ui/operation.h"

#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

namespace orbelin {

namespace {

std::vector<QWidget*> waitingWindows;
int windowsRun = 0;
std::function<void(QWidget&)> replacedWait;

class LoopUntilHidden : public QEventLoop {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window system also hides a window when it is minimised.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            quit();
        return false;
    }
};

void waitUntilHidden(QWidget& window)
{
    ++windowsRun;
    waitingWindows.push_back(&window);
    const auto done = qScopeGuard([] { waitingWindows.pop_back(); });
    const SuspendedOperations suspended;
    if (window.isHidden())
        return;
    if (replacedWait)
        return replacedWait(window);
    LoopUntilHidden loop;
    window.installEventFilter(&loop);
    loop.exec();
    window.hide();
}

} // namespace

void runModal(QWidget& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.activateWindow();
    waitUntilHidden(window);
}

QAction* runMenu(QMenu& menu, QPoint globalPosition)
{
    QPointer<QAction> chosen;
    const QObject listener;
    QObject::connect(&menu, &QMenu::triggered, &listener, [&](QAction* action) { chosen = action; });
    menu.popup(globalPosition);
    waitUntilHidden(menu);
    return chosen;
}

QWidget* topModal()
{
    return waitingWindows.empty() ? nullptr : waitingWindows.back();
}

int modalsRun()
{
    return windowsRun;
}

void setModalWait(std::function<void(QWidget&)> wait)
{
    replacedWait = std::move(wait);
}

} // namespace orbelin
