#pragma once

#include "ui/hook.h"

#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace orbelin {

/// Shows a window modally and returns when it is hidden. Use this and `runMenu` in place of Qt's `exec()`: timers then
/// know what is going on, and a test can work the window.
void runModal(QWidget& window);

/// Pops the menu up and returns when it is gone, with the chosen entry or null.
QAction* runMenu(QMenu& menu, QPoint globalPosition);

/// The window that `runModal` or `runMenu` is waiting for, or null.
QWidget* topModal();

/// Rises with every window that is run; a change tells that the user was shown something in between.
int modalsRun();

/// Replaces the event loop in which `runModal` waits until the window is hidden; null puts it back.
void setModalWait(std::function<void(QWidget&)> wait);

} // namespace orbelin
