#pragma once

#include <QSize>

class QWidget;

namespace orbelin {

/// Holds a dialog that the user may not resize at its size, so that a window manager offers neither to resize nor to
/// maximise it. It still grows when its content needs more room, as a window that is not held does.
void holdSize(QWidget& window);

/// Gives the window that size, but never less than its content needs; a held window is held at it.
void resizeWindow(QWidget& window, QSize size);

} // namespace orbelin
