#pragma once

#include "dataentry/forms/data_form.h"
#include "parties/modem_dialer.h"

namespace orbelin {

class Button;
class KivDataDetail;
class PageFrame;

/// `kivklant`, the smaller customer form: six tabs over the customer row itself (field mode), his delivery addresses
/// and contacts, the customer's documents and prices in "Acties", and the button "Bellen" that dials his telephone
/// number on the modem. The addresses and contacts are written in the save's transaction, so a save that fails
/// writes none of them and the form stays in the edit with what was typed.
class KivKlant : public KivDataForm {
public:
    explicit KivKlant(Context& ctx, ModemDialer::LinkFactory modem = {});

    /// "Bellen" dials, "Opnemen" hangs up.
    void bellen();
    ModemDialer& modem() { return m_modem; }

    bool nvNew() override;
    bool nvEdit() override;

protected:
    void InitValues() override;
    QString deleteRefusal() override;
    bool keyPress(const KeyStroke& key) override;

private:
    Page& identityPage();
    Page& dataPage();
    Page& invoicingPage();
    Page& linesPage(const QString& caption, KivDataDetail& lines, const QString& what, Item fields);
    Page& deliveryPage();
    Page& contactPage();
    void addActions();
    /// "Opnemen" while a call is under way, else "Bellen".
    void showCall();
    bool editing() const { return status() == FormStatus::Edit && !setfilter(); }

    ModemDialer m_modem;
    PageFrame* m_pages = nullptr;
    Button* m_dial = nullptr;
};

} // namespace orbelin
