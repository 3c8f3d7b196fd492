/*
 * Shows the state of a card terminal connection in a small window and lets the user restart it or
 * save its log. KivComForm is at once the form and the KivCom whose fields it displays; changed()
 * brings the window in line with those fields. The connection starts in initvar() and is released
 * in closing(). KivComDriverForm adds a list that gains a line on each Action().
 */
#include "devices/forms/card_terminal_form.h"

#include "core/context.h"
#include "platform/values/clock.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/label.h"

#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScreen>

namespace orbelin {

namespace {

QString colourName(KivCom::Colour colour)
{
    switch (colour) {
    case KivCom::Colour::Yellow:
        return "yellow";
    case KivCom::Colour::Green:
        return "green";
    case KivCom::Colour::Red:
        return "red";
    case KivCom::Colour::None:
        break;
    }
    return "lightgray";
}

} // namespace

KivComForm::KivComForm(Context& ctx, std::unique_ptr<DeviceLink> link, QWidget* below)
    : KivForm(ctx, {.caption = "Communicatie", .permissions = false, .loadproperties = false}),
      KivCom(ctx, std::move(link)), m_patch(new QFrame)
{
    m_patch->setObjectName("shpStatus");
    m_patch->setFixedSize(24, 24);
    m_patch->setFrameShape(QFrame::Box);
    // The captions are functions that read the fields anew, not copies of their text. The carriage
    // returns are replaced in a copy, so Buffer itself keeps them.
    setContent(Column{
        Row{m_patch, label("").captionFrom([this] { return Status; }).bold().named("Status"), Stretch()},
        Fields{{"Buffer", label("").captionFrom([this] { return QString(Buffer).replace('\r', ' '); }).named("Buffer")},
               {"Kaart", label("").captionFrom([this] { return Kaart; }).named("Kaart")},
               {"Error", label("").captionFrom([this] { return Error; }).color(Qt::red).wordWrap().named("Error")}},
        below ? Item(below) : Item(),
        Row{button("Herstart Communicatie", [this] { restart(); }).named("cmdHerstart"),
            button("Save log", [this] { savelog(); }).named("cmdSaveLog"), Stretch()},
    });
    // Room for the longest status and error texts, and for a card list that a clerk can read at a glance.
    setMinimumWidth(440);
    // Comes last because it needs the patch and the content; it also gives the patch its first
    // colour.
    changed();
}

bool KivComForm::initvar()
{
    // Without a port the form still opens, as it does off line: the reason stands under "Error".
    Init();
    return true;
}

void KivComForm::opened()
{
    showMinimised();
}

void KivComForm::closing()
{
    Release();
}

void KivComForm::changed()
{
    m_patch->setStyleSheet("background-color: " + colourName(colour));
    refreshform();
}

void KivComForm::showMinimised()
{
    if (!isOnScreen())
        return;
    // Inside the main window the surrounding sub-window must be minimised, not the form within it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMinimized();
    else
        showMinimized();
}

void KivComForm::showOffline()
{
    // Inside the main window the form lives in a sub-window, which is what comes to the front and is centred.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing a window flag can hide the widget, so it has to be shown again after that.
    frame->showNormal();
    QRect area;
    // A sub-window is placed relative to its parent, a separate window relative to the screen, so
    // the area is taken from the matching one.
    if (frame != this && frame->parentWidget())
        area = frame->parentWidget()->rect();
    else if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect place = frame->frameGeometry();
        // Centring a 440 by 200 frame in a 1000 by 800 parent area puts its corner at (280, 300).
        place.moveCenter(area.center());
        frame->move(place.topLeft());
    }
    frame->raise();
    frame->activateWindow();
}

KivComDriverForm::KivComDriverForm(Context& ctx, std::unique_ptr<DeviceLink> link)
    : KivComForm(ctx, std::move(link), new QListWidget)
{
    // The list was created in the call to the base constructor, which placed it in the layout, so
    // it is looked up here by type.
    m_cards = findChild<QListWidget*>();
    m_cards->setObjectName("lstKaarten");
    LogFile = true;
}

void KivComDriverForm::Action()
{
    m_cards->addItem(context().clock.now().toString("dd/MM/yyyy HH:mm:ss") + "  " + batch);
    m_cards->scrollToBottom();
}

} // namespace orbelin
