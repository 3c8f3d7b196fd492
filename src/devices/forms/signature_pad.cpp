/*
 * Takes a signature from a pen, a finger or the mouse and saves it as a picture file. The ink
 * widget treats each press as a stroke or as a touch of an area, and reports through `PenUp` when
 * it is lifted. The pad answers by starting again or by enabling a timer, whose handler reads the
 * strokes, writes the file and passes the outcome to `m_done`. The form gives the pad its file
 * name and closes with that outcome.
 */
#include "devices/forms/signature_pad.h"

#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/values/decimal.h"
#include "ui/builder.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbelin {

// The ink

SignatureInk::SignatureInk(QWidget* parent) : QWidget(parent)
{
    setFixedSize(signpad::screen);
    setAttribute(Qt::WA_AcceptTouchEvents, false); // touches arrive as the mouse, as pens do
    setObjectName("Olecontrol1");
    setCursor(Qt::CrossCursor);
}

void SignatureInk::ClearTablet()
{
    m_strokes.clear();
    update();
}

void SignatureInk::setLayoutPicture(const QImage& picture)
{
    // Stretched without regard to its proportions, so that the picture covers the same screen in
    // which the touch areas have their coordinates.
    m_layout = picture.isNull() ? QImage() : picture.scaled(signpad::screen, Qt::IgnoreAspectRatio);
    update();
}

void SignatureInk::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_layout.isNull()) {
        painter.drawImage(0, 0, m_layout);
    } else {
        // Without a layout the pad still shows where to sign and where to touch: the touch areas as buttons that
        // stand over the edge of the signing window.
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // A one-pixel pen draws its right and bottom lines just outside the rectangle given; the
        // -1 keeps them within the window.
        painter.drawRect(signpad::window.adjusted(0, 0, -1, -1));
        for (const auto& [area, text] : {std::pair{signpad::clearArea, QString("Wissen")},
                                         std::pair{signpad::confirmArea, QString(QChar(0x2713))}}) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.setBrush(palette().color(QPalette::Button));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(area, Qt::AlignCenter, text);
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The points lie in the window, but a line two pixels wide would still spill over its edge.
    painter.setClipRect(signpad::window);
    for (const QPolygonF& stroke : m_strokes) {
        // A polyline of one point draws nothing, so a mere tap, such as the dot on an i, is drawn
        // as a point.
        if (stroke.size() == 1)
            painter.drawPoint(stroke.first());
        else
            painter.drawPolyline(stroke);
    }
}

void SignatureInk::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    m_down = true;
    // The press decides what the whole movement is: one that begins on an area gives no ink, even
    // when it slides into the signing window.
    m_clearTouched = signpad::clearArea.contains(point);
    m_confirmTouched = signpad::confirmArea.contains(point);
    m_touch = m_clearTouched || m_confirmTouched;
    m_inWindow = false;
    if (!m_touch)
        inkAt(event->position());
}

void SignatureInk::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_down)
        return;
    if (m_touch) {
        const QPoint point = event->position().toPoint();
        // The areas add up while the pen slides: from the clear area to the confirm area both are
        // reported, and the pad then lets the clear win.
        m_clearTouched = m_clearTouched || signpad::clearArea.contains(point);
        m_confirmTouched = m_confirmTouched || signpad::confirmArea.contains(point);
        return;
    }
    inkAt(event->position());
}

void SignatureInk::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    // Called after a stroke of ink too, with both flags false, which the pad ignores.
    if (PenUp)
        PenUp(m_clearTouched, m_confirmTouched);
}

void SignatureInk::inkAt(QPointF point)
{
    // A pen that leaves the window ends its line there, and one that comes back starts a new one.
    if (!QRectF(signpad::window).contains(point)) {
        m_inWindow = false;
        return;
    }
    if (!m_inWindow)
        m_strokes.append(QPolygonF());
    m_inWindow = true;
    m_strokes.last().append(point);
    update();
}

// The pad

KivSignPad::KivSignPad(Context& context, QWidget& owner, std::function<QString()> sel_bestandsnaam,
                       std::function<void(int)> done)
    : ctx(context), m_fileStem(std::move(sel_bestandsnaam)), m_done(std::move(done)), m_ink(new SignatureInk(this)),
      m_clear(new QPushButton("Wissen", this)), m_back(new QPushButton("Terug", this)),
      timerBewaren(
          ctx, 200, [this] { save(); }, &owner)
{
    m_clear->setObjectName("Wissen");
    m_back->setObjectName("Terug");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_back);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ink);
    layout->addLayout(buttons);
    m_ink->PenUp = [this](bool clearTouched, bool confirmTouched) { penUp(clearTouched, confirmTouched); };
    QObject::connect(m_clear, &QPushButton::clicked, this, [this] { own_createtablet(); });
    QObject::connect(m_back, &QPushButton::clicked, this, [this] {
        // A confirm touch may have left a save waiting on the timer. Stopping it keeps the file
        // from being written after the customer left, and `m_done` from being called twice.
        timerBewaren.disable();
        m_done(-1);
    });
}

// Runs when the form opens and at each clear, so a changed layout setting is picked up at the next
// clear.
void KivSignPad::own_createtablet()
{
    sel_buttoncancel = false;
    sel_buttonok = false;
    m_ink->ClearTablet();
    const QString layout = ctx.sysvar.signpadlogo.trimmed();
    // A blank setting and a file that cannot be read both give a null image; the ink widget then
    // draws the signing window and the touch areas itself.
    sel_img4x5 = layout.isEmpty() ? QImage() : QImage(layout);
    if (sel_img4x5.isNull() && !m_toldNoLayout) {
        // Once per pad: the customer can sign without it.
        m_toldNoLayout = true;
        ctx.prompt.message({"Gelieve een layout te selecteren", MessageKind::Stop, "KIV"});
    }
    m_ink->setLayoutPicture(sel_img4x5);
}

void KivSignPad::penUp(bool clearTouched, bool confirmTouched)
{
    // Once confirmed, the signature is being saved: a clear now would save an empty one.
    if (issaving)
        return;
    if (clearTouched) {
        own_createtablet();
    } else if (confirmTouched) {
        issaving = true;
        // The button calls `own_createtablet` directly, past the `issaving` test above, so it has
        // to be disabled as well.
        m_clear->setEnabled(false);
        timerBewaren.enable();
    }
}

void KivSignPad::save()
{
    sel_handtekening.clear();
    // Off before the file is written and the messages are shown, so that no further tick can start
    // a second save meanwhile.
    timerBewaren.disable();
    const QString file = signatureFile(ctx.sysvar.signpadbestandslocatie, m_fileStem());
    // An empty file name counts as a failed save, and nothing is written. The strokes must be read
    // here, before `ClearTablet` drops them.
    const bool written = !file.isEmpty() && writeSignature(signatureImage(m_ink->strokes()), file);
    if (written)
        ctx.prompt.notice("Handtekening bewaard");
    else
        ctx.prompt.message({"Fout tijdens het bewaren van de handtekening !", MessageKind::Stop, "KIV"});
    m_ink->ClearTablet();
    m_done(written ? 0 : -1);
}

// The form

KivSignPadForm::KivSignPadForm(Context& ctx)
    : KivForm(ctx, {.caption = "Handtekening", .modal = true}), m_pad(new KivSignPad(
                                                                    ctx, *this, [this] { return sel_bestandsnaam; },
                                                                    [this](int result) {
                                                                        // Set before the form is accepted, so that the field
                                                                        // and the form's answer agree.
                                                                        Result = result;
                                                                        accept(Decimal(result));
                                                                    }))
{
    setContent(Column{m_pad});
    // The pad's screen has one size: a larger window would only leave it in a corner.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool KivSignPadForm::initvar()
{
    // The pad asks for this stem only when it saves, through the lambda given at construction, so
    // it may be set after the pad was made.
    sel_bestandsnaam = parameters().text(1);
    m_pad->own_createtablet();
    return true;
}

} // namespace orbelin
