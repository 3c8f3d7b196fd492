#pragma once

#include "devices/card_terminal.h"
#include "ui/form.h"

class QFrame;
class QListWidget;

namespace orbelin {

class Label;

/// "Communicatie": the window of a card terminal's link. It opens minimised and comes to the front when the link goes
/// off line. A derived form processes each confirmed card in `Action`.
class KivComForm : public KivForm, public KivCom {
public:
    /// `below` stands under the labels, where a derived form shows its own work.
    explicit KivComForm(Context& ctx, std::unique_ptr<DeviceLink> link = {}, QWidget* below = nullptr);

    QFrame* colourPatch() const { return m_patch; }

protected:
    bool initvar() override;
    void opened() override;
    void closing() override;
    void changed() override;
    void showMinimised() override;
    void showOffline() override;

private:
    QFrame* m_patch;
};

/// The registered terminal window: it logs every frame and lists the confirmed cards with their time.
class KivComDriverForm : public KivComForm {
public:
    explicit KivComDriverForm(Context& ctx, std::unique_ptr<DeviceLink> link = {});

    QListWidget* cards() const { return m_cards; }

protected:
    void Action() override;

private:
    QListWidget* m_cards;
};

} // namespace orbelin
