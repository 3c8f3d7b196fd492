#include "devices/forms/card_terminal_form.h"

#include "core/context.h"
#include "platform/values/clock.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/label.h"

#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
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
    setContent(Column{
        Row{m_patch, label("").captionFrom([this] { return Status; }).bold().named("Status"), Stretch()},
        Fields{{"Buffer", label("").captionFrom([this] { return QString(Buffer).replace('\r', ' '); }).named("Buffer")},
               {"Kaart", label("").captionFrom([this] { return Kaart; }).named("Kaart")},
               {"Error", label("").captionFrom([this] { return Error; }).color(Qt::red).named("Error")}},
        below ? Item(below) : Item(),
        Row{button("Herstart Communicatie", [this] { restart(); }).named("cmdHerstart"),
            button("Save log", [this] { savelog(); }).named("cmdSaveLog"), Stretch()},
    });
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
    if (isOnScreen())
        showMinimized();
}

void KivComForm::showOffline()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    showNormal();
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect place = frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    raise();
    activateWindow();
}

KivComDriverForm::KivComDriverForm(Context& ctx, std::unique_ptr<DeviceLink> link)
    : KivComForm(ctx, std::move(link), new QListWidget)
{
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
