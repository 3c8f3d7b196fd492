#pragma once

#include "ui/list_box.h"

namespace orbelin {

/// Two lists, and buttons that move items from those on offer to the chosen ones and back.
/// One of the named controls that the program offers; no window in the program places it now.
class KivMoveList : public Fluent<KivMoveList> {
public:
    KivMoveList(KivForm& form, const QStringList& source, const QStringList& selected = {});

    const QStringList& source() const { return m_source.texts; }
    const QStringList& selected() const { return m_selected.texts; }

    QString suggestedName() const override { return QStringLiteral("MOVELIST"); }
    bool stretches(Qt::Orientation) const override { return true; }
    bool takesFocus() const override { return false; }
    void placed() override;

protected:
    void reload() override {}
    void showEditable(bool) override {}

private:
    struct Side {
        QStringList texts;
        KivList* list = nullptr;
    };

    KivList& makeList(Side& side, Side& other, const QString& name);
    void move(Side& from, Side& to, bool all);

    Side m_source;
    Side m_selected;
};

} // namespace orbelin
