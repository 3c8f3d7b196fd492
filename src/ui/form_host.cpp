#include "ui/form_host.h"

#include "ui/form.h"
#include "ui/look.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace orbelin {

namespace {

constexpr int noticeMilliseconds = 8000;
constexpr int cascadeStep = 24;

QMdiSubWindow* windowOf(const KivForm& form)
{
    return qobject_cast<QMdiSubWindow*>(form.parentWidget());
}

} // namespace

FormHost::FormHost(FormRegistry& forms) : m_forms(forms), m_area(new QMdiArea(this))
{
    m_area->setBackground(QColor(0xc9, 0xd0, 0xd8));
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    statusBar();
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (auto* form = window ? dynamic_cast<KivForm*>(window->widget()) : nullptr)
            m_forms.formActivated(*form);
    });
    forms.setHost(this);
}

FormHost::~FormHost()
{
    m_area->disconnect(this);
    m_forms.setHost(nullptr);
    m_forms.destroyForms();
}

void FormHost::bindSessionKey(QKeyCombination key, std::function<void()> action)
{
    m_sessionKeys.emplace_back(key, std::move(action));
}

const std::function<void()>* FormHost::sessionKeyOf(const QObject* receiver, const QEvent& event) const
{
    if (m_sessionKeys.empty() || (event.type() != QEvent::ShortcutOverride && event.type() != QEvent::KeyPress))
        return nullptr;
    // Every window of the session: this one and the forms in it, and the dialogs and modal forms above it.
    if (!receiver || !receiver->isWidgetType())
        return nullptr;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const QKeyCombination pressed(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key()));
    for (const auto& [bound, action] : m_sessionKeys)
        if (bound == pressed)
            return &action;
    return nullptr;
}

void FormHost::showStatus(const QString& text)
{
    statusBar()->showMessage(text, noticeMilliseconds);
    // Painted at once: work that goes on without the event loop, a run or a pause between tries, is what a notice
    // speaks of.
    statusBar()->repaint();
}

void FormHost::addForm(KivForm& form)
{
    const QSize wanted = form.size();
    const auto others = static_cast<int>(m_forms.openForms().size());
    // A form is laid out for its own size: it can be resized and put aside, but not maximised.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint;
    flags.setFlag(Qt::WindowCloseButtonHint, form.formOptions().closeBox);
    // The sub-window draws its close button with the system menu: a form that only its own button closes shows neither.
    flags.setFlag(Qt::WindowSystemMenuHint, form.formOptions().closeBox);
    QMdiSubWindow* window = m_area->addSubWindow(&form, flags);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowIcon(windowIcon().isNull() ? themeIcon("window") : windowIcon());
    connect(&form, &QObject::destroyed, window, &QObject::deleteLater);

    const QSize room = m_area->maximumViewportSize();
    QSize size = wanted.grownBy(window->contentsMargins());
    size.setWidth(std::max(size.width(), titleWidth(*window, form.windowTitle())));
    size = size.boundedTo(room);
    const int offset = others % 8 * cascadeStep;
    window->setGeometry(QRect(
        QPoint(std::min(offset, room.width() - size.width()), std::min(offset, room.height() - size.height())), size));
    form.show();
    window->show();
    m_area->setActiveSubWindow(window);
}

void FormHost::raiseForm(KivForm& form)
{
    QMdiSubWindow* window = windowOf(form);
    if (window->isMinimized() || window->isHidden())
        window->showNormal();
    m_area->setActiveSubWindow(window);
}

void FormHost::removeForm(KivForm& form)
{
    windowOf(form)->hide();
}

} // namespace orbelin
