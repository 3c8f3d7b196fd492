/*
 * Wraps one plain Qt widget for each of two form controls: a box frame with an optional fill, and
 * an icon label that starts a drag. Both switch off the focus policy of their widget, and they
 * differ in mousePress: the frame declines the press, while the label runs a whole drag and then
 * reports the press as handled.
 */
#include "ui/picture.h"

#include "ui/look.h"

#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QMimeData>

namespace orbelin {

KivShape::KivShape(KivForm& form, QColor fill) : Fluent(form)
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setMinimumSize(12, 12);
    setWidget(frame);
    setFill(fill);
    always();
}

void KivShape::setFill(QColor fill)
{
    QWidget& frame = *widget();
    // An earlier colour stays in the palette when the new one is invalid; it just isn't painted
    // while the background fill is off.
    frame.setAutoFillBackground(fill.isValid());
    if (fill.isValid()) {
        QPalette palette = frame.palette();
        palette.setColor(QPalette::Window, fill);
        frame.setPalette(palette);
    }
}

bool KivShape::mousePress(QWidget&, QPoint)
{
    return false;
}

KivDrag::KivDrag(KivForm& form, QString oms) : Fluent(form), m_picture(new QLabel), m_oms(std::move(oms))
{
    m_picture->setPixmap(themeIcon("transform-move").pixmap(22));
    m_picture->setFocusPolicy(Qt::NoFocus);
    m_picture->setCursor(Qt::OpenHandCursor);
    setWidget(m_picture);
    always();
}

KivDrag& KivDrag::oms(const QString& text)
{
    m_oms = text;
    return *this;
}

QMimeData* KivDrag::mimeData() const
{
    auto* data = new QMimeData;
    data->setText(m_oms);
    return data;
}

bool KivDrag::mousePress(QWidget&, QPoint)
{
    auto* drag = new QDrag(m_picture);
    drag->setMimeData(mimeData());
    drag->setPixmap(m_picture->pixmap());
    drag->setDragCursor(themeIcon("transform-move").pixmap(22), Qt::CopyAction);
    // Runs its own event loop and returns after the drop or the cancel. Qt owns the drag and its
    // data from here on, so neither is deleted here.
    drag->exec(Qt::CopyAction);
    return true;
}

} // namespace orbelin
