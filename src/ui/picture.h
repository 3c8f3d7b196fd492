#pragma once

#include "ui/control.h"

class QLabel;
class QMimeData;

namespace orbelin {

/// A decorative frame on a form, such as the coloured mark behind a field. It never reacts to the mouse and never
/// takes the focus: a click goes to what lies under it.
class KivShape : public Fluent<KivShape> {
public:
    explicit KivShape(KivForm& form, QColor fill = {});

    /// The colour inside the frame; an invalid colour leaves it see-through.
    void setFill(QColor fill);

    QString suggestedName() const override { return QStringLiteral("SHAPE"); }
    bool takesFocus() const override { return false; }
    bool mousePress(QWidget& widget, QPoint position) override;

protected:
    void reload() override {}
    void showEditable(bool) override {}
};

/// A picture that the user drags elsewhere, carrying its text `oms` (`kivdrag`). Pressing the mouse on it starts the
/// drag at once, with a cursor of its own.
class KivDrag : public Fluent<KivDrag> {
public:
    explicit KivDrag(KivForm& form, QString oms = {});

    /// The text that the drag carries.
    KivDrag& oms(const QString& text);
    const QString& oms() const { return m_oms; }
    /// What a drop receives: the text, as plain text.
    QMimeData* mimeData() const;

    QString suggestedName() const override { return QStringLiteral("DRAG"); }
    bool takesFocus() const override { return false; }
    bool mousePress(QWidget& widget, QPoint position) override;

protected:
    void reload() override {}
    void showEditable(bool) override {}

private:
    QLabel* m_picture;
    QString m_oms;
};

} // namespace orbelin
