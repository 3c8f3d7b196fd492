#pragma once

#include "devices/signature.h"
#include "ui/form.h"
#include "ui/form_timer.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QPushButton;

namespace orbelin {

/// The screen of a signature pad, 320 x 240: the layout picture behind the ink, which only the signing window takes
/// from a pen, a finger or the mouse. A stroke that begins on a touch area is a touch of that area, not ink; lifting
/// the pen reports the areas touched.
class SignatureInk : public QWidget {
public:
    explicit SignatureInk(QWidget* parent = nullptr);

    /// Drops the ink; the layout stays.
    void ClearTablet();
    void setLayoutPicture(const QImage& picture);
    const SignatureStrokes& strokes() const { return m_strokes; }
    /// With the areas touched since the pen went down.
    std::function<void(bool clearTouched, bool confirmTouched)> PenUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void inkAt(QPointF point);

    QImage m_layout;
    SignatureStrokes m_strokes;
    bool m_down = false;
    bool m_touch = false;
    bool m_clearTouched = false;
    bool m_confirmTouched = false;
    bool m_inWindow = false;
};

/// The signature pad in a form: the customer signs, "Wissen" or the clear area starts again, the confirm area saves the
/// signature as a JPEG named after the form's document, and "Terug" leaves without saving. The form closes with its
/// `Result`: 0 when the file was written, -1 otherwise.
class KivSignPad : public QWidget {
public:
    /// `sel_bestandsnaam` gives the stem of the file name; `done` receives the result.
    KivSignPad(Context& ctx, QWidget& owner, std::function<QString()> sel_bestandsnaam,
               std::function<void(int result)> done);

    /// Starts the pad anew: no ink, the layout picture of `sysvar.signpadlogo` behind it.
    void own_createtablet();

    SignatureInk* Olecontrol1() const { return m_ink; }
    QPushButton* Wissen() const { return m_clear; }
    QPushButton* Terug() const { return m_back; }
    QImage sel_img4x5;
    bool issaving = false;
    QString sel_handtekening;
    bool sel_buttonok = false;
    bool sel_buttoncancel = false;

private:
    void penUp(bool clearTouched, bool confirmTouched);
    void save();

    Context& ctx;
    std::function<QString()> m_fileStem;
    std::function<void(int)> m_done;
    SignatureInk* m_ink;
    QPushButton* m_clear;
    QPushButton* m_back;
    KivTimer timerBewaren;
    bool m_toldNoLayout = false;
};

/// "Handtekening": a form around the signature pad. Its argument is the stem of the signature's file name, such as
/// a document number; it answers the pad's `Result`.
class KivSignPadForm : public KivForm {
public:
    explicit KivSignPadForm(Context& ctx);

    KivSignPad& pad() const { return *m_pad; }
    QString sel_bestandsnaam;
    int Result = -1;

protected:
    bool initvar() override;

private:
    KivSignPad* m_pad;
};

} // namespace orbelin
