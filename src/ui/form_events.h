#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;

namespace orbelin {

class KivForm;

/// A key, a click, a wheel turn or a shortcut: what long work holds back from the windows behind it while it runs.
bool isUserInput(QEvent::Type type);

/// Sees the keys and clicks of all widgets on forms before those widgets do, and leads them through the form, its
/// focus controller and the error boundary.
class FormEvents : public QObject {
public:
    /// Puts the one instance ahead of the application's other event filters.
    static void install();

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    using QObject::QObject;

    static bool keyPress(KivForm& form, QWidget& widget, const QKeyEvent& event);
    static bool leftPress(KivForm& form, QWidget& widget, const QMouseEvent& event);
    static bool doubleClick(KivForm& form, QWidget& widget);
    static bool contextMenu(KivForm& form, QWidget& widget);
    bool isFirstDelivery(QWidget& widget, const QEvent& event);

    /// Qt offers a click that a widget ignores to each of its parents in turn.
    QPointer<QWidget> m_lastClicked;
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTime = 0;
};

} // namespace orbelin
