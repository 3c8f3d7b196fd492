#include "ui/window_prompt.h"

#include "core/appl.h"
#include "core/translation.h"
#include "ui/form_events.h"
#include "ui/form_host.h"
#include "ui/form_registry.h"
#include "ui/look.h"
#include "ui/modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QWindow>

namespace orbelin {

namespace {

struct BoxButton {
    QString caption;
    Answer answer;
};

struct BoxStyle {
    QMessageBox::Icon icon;
    std::vector<BoxButton> buttons;
    Answer proposed;
    Answer onEscape;
};

BoxStyle standardStyle(MessageKind kind)
{
    const BoxButton ok{"OK", Answer::Ok};
    const BoxButton yes{"&Ja", Answer::Yes};
    const BoxButton no{"&Nee", Answer::No};
    switch (kind) {
    case MessageKind::YesNoDefaultNo:
        return {QMessageBox::Question, {yes, no}, Answer::No, Answer::No};
    case MessageKind::YesNoDefaultYes:
        return {QMessageBox::Question, {yes, no}, Answer::Yes, Answer::No};
    case MessageKind::YesNoCancel:
        return {QMessageBox::Question, {yes, no, {"&Annuleren", Answer::Cancel}}, Answer::Cancel, Answer::Cancel};
    case MessageKind::AbortRetryIgnore:
        return {QMessageBox::Information,
                {{"&Afbreken", Answer::Abort}, {"&Opnieuw", Answer::Retry}, {"&Negeren", Answer::Ignore}},
                Answer::Abort,
                Answer::Abort};
    case MessageKind::Stop:
        return {QMessageBox::Critical, {ok}, Answer::Ok, Answer::Ok};
    case MessageKind::Warning:
    case MessageKind::Alert:
        return {QMessageBox::Warning, {ok}, Answer::Ok, Answer::Ok};
    default:
        return {QMessageBox::Information, {ok}, Answer::Ok, Answer::Ok};
    }
}

Answer runBox(QWidget* parent, const QString& title, const QString& text, const BoxStyle& style, int seconds)
{
    applyLook();
    QMessageBox box(style.icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    Answer answer = style.onEscape;
    for (const BoxButton& offered : style.buttons) {
        QPushButton* button = box.addButton(offered.caption, QMessageBox::ActionRole);
        QObject::connect(button, &QPushButton::clicked, &box, [&] { answer = offered.answer; });
        if (offered.answer == style.onEscape)
            box.setEscapeButton(button);
        if (offered.answer != style.proposed)
            continue;
        box.setDefaultButton(button);
        if (seconds > 0)
            QTimer::singleShot(std::chrono::seconds(seconds), button, &QPushButton::click);
    }
    // The hourglass of work going on gives way to the pointer while the box waits for its answer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    runModal(box);
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer;
}

/// `kivmessage`: the application's own box, whose buttons speak the user's language.
Answer runOwnBox(QWidget* parent, const Message& message, const QString& taal)
{
    constexpr int mostCharacters = 255;
    BoxStyle style = standardStyle(message.kind);
    style.buttons = {{"&Ok", Answer::Ok}};
    if (message.isQuestion())
        style.buttons = {{Kt(taal, "&Ja", "&Oui", "&Yes"), Answer::Yes}, {Kt(taal, "&Nee", "&Non", "&No"), Answer::No}};
    return runBox(parent, message.isQuestion() ? "Vraag .." : "Informatie ..", message.text.left(mostCharacters), style,
                  0);
}

} // namespace

Answer showMessageBox(QWidget* parent, const Message& message, int seconds)
{
    return runBox(parent, message.caption, message.text, standardStyle(message.kind), seconds);
}

Answer showTimedOkCancel(QWidget* parent, const Message& message, int seconds)
{
    const BoxStyle style{
        QMessageBox::Warning, {{"OK", Answer::Ok}, {"&Annuleren", Answer::Cancel}}, Answer::Ok, Answer::Cancel};
    return runBox(parent, message.caption, message.text, style, seconds);
}

/// Appears only when the work takes long enough to notice, and repaints a few times a second at most. While it hands
/// out the events that came in, what the user typed or clicked goes to this window alone, and an Escape typed anywhere
/// stops the work: also one typed before the window appeared, which would otherwise be lost on the window that started
/// the work.
class WindowPrompt::ProgressWindow : public QDialog {
public:
    ProgressWindow(QWidget* parent, const QString& title, qint64 total)
        : QDialog(parent), m_text(new QLabel(title)), m_bar(new QProgressBar), m_total(total)
    {
        setWindowTitle(title);
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(380);
        m_text->setTextFormat(Qt::PlainText);
        m_bar->setRange(0, total > 0 ? steps : 0);
        auto* stop = new QPushButton("&Stoppen");
        stop->setAutoDefault(false);
        connect(stop, &QPushButton::clicked, this, &QDialog::reject);
        auto* column = new QVBoxLayout(this);
        column->addWidget(m_text);
        column->addWidget(m_bar);
        column->addWidget(stop, 0, Qt::AlignRight);
        qApp->installEventFilter(this);
        m_sinceShown.start();
    }

    ~ProgressWindow() override { qApp->removeEventFilter(this); }

    bool report(qint64 done, const QString& text)
    {
        if (m_sinceShown.elapsed() < (isVisible() ? repaintMilliseconds : appearMilliseconds))
            return !m_stopped;
        if (!text.isEmpty())
            m_text->setText(text);
        if (m_total > 0)
            m_bar->setValue(static_cast<int>(std::min(done, m_total) * steps / m_total));
        if (!isVisible()) {
            // What was typed so far reaches the filter before this window blocks the others.
            pumpEvents();
            if (m_stopped)
                return false;
            show();
        }
        pumpEvents();
        m_sinceShown.restart();
        return !m_stopped;
    }

    void reject() override { m_stopped = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A question that the work asks meanwhile has its own loop, and its answer is its own.
        if (!m_pumping)
            return false;
        // A window closed by the user counts as his input; one that the work closes does not.
        const bool input = isUserInput(event->type()) || (event->type() == QEvent::Close && event->spontaneous());
        if (!input)
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_stopped = true;
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool ours =
            watched == static_cast<QObject*>(windowHandle()) || (widget && (widget == this || isAncestorOf(widget)));
        return !ours;
    }

private:
    void pumpEvents()
    {
        m_pumping = true;
        QCoreApplication::processEvents();
        m_pumping = false;
    }

    static constexpr int steps = 1000;
    static constexpr int appearMilliseconds = 400;
    static constexpr int repaintMilliseconds = 80;

    QLabel* m_text;
    QProgressBar* m_bar;
    qint64 m_total;
    QElapsedTimer m_sinceShown;
    bool m_stopped = false;
    bool m_pumping = false; ///< while this window hands out the events that came in
};

WindowPrompt::WindowPrompt() = default;
WindowPrompt::~WindowPrompt() = default;

FormRegistry* WindowPrompt::forms() const
{
    return m_ctx ? m_ctx->forms : nullptr;
}

Answer WindowPrompt::showMessage(const Message& message)
{
    QWidget* parent = forms() ? forms()->topWindow() : nullptr;
    const bool hasOwnBox = message.kind == MessageKind::Information || message.kind == MessageKind::YesNoDefaultNo ||
                           message.kind == MessageKind::YesNoDefaultYes;
    if (hasOwnBox && m_ctx && m_ctx->appl.newmessagebox)
        return runOwnBox(parent, message, m_ctx->appl.taal);
    return showMessageBox(parent, message);
}

void WindowPrompt::showNotice(const QString& text)
{
    if (forms() && forms()->host())
        forms()->host()->showStatus(text);
}

void WindowPrompt::beginProgress(const QString& title, qint64 total)
{
    // The host outlives any form that the work may close.
    m_progress.push_back(std::make_unique<ProgressWindow>(forms() ? forms()->host() : nullptr, title, total));
}

bool WindowPrompt::showProgress(qint64 done, const QString& text)
{
    return m_progress.back()->report(done, text);
}

void WindowPrompt::endProgress()
{
    m_progress.pop_back();
}

} // namespace orbelin
