/*
 * Sends an internal message, with an optional delivery moment and repeat. The opening parameters
 * fill the addressee and the subject in initvar(), before opened() decides where the typing
 * starts. The controls are bound to the members, and send() calls writebuffer() before it hands
 * those members to the message store and closes the form.
 */
#include "messaging/forms/message_forms.h"

#include "core/appl.h"
#include "messaging/form_names.h"
#include "messaging/message_store.h"
#include "platform/values/clock.h"
#include "schema/users.h"
#include "ui/controls.h"

namespace orbelin {
namespace {

/// Writes one message, to one user or, with "Aan" left empty, to every user of the dossier. It can be delivered later,
/// and again every so many months and days.
class KivBerichtenStuur : public KivForm {
public:
    explicit KivBerichtenStuur(Context& ctx)
        : KivForm(ctx, {.caption = "Verstuur een bericht", .modal = true, .permissions = false})
    {
        ComboBox& addressee =
            combo(m_user, Choices::of(users::us_naam, users::us_naam)).allowEmpty().width(20).named("aan");
        addressee.widget()->setToolTip("Laat dit veld leeg om een bericht te sturen naar alle gebruikers");
        setContent(Column{
            Fields{{"Aan", addressee}, {"Onderwerp", text(m_onderwerp).maxLength(40).width(40).named("onderwerp")}},
            pages({page("Bericht", m_text),
                   page("Instellingen",
                        Fields{{"Aflevering", date(m_levdat).named("levdat"), "om", time(m_levuur).named("levuur")},
                               {"Herhalen iedere", spinner(m_maand).range(0, 99).named("maand"), "maand   en",
                                spinner(m_dagen).range(0, 99).named("dagen"), "dagen"}})}),
            Row{Stretch(), button("&Verzenden", [this] { send(); }).asDefault(),
                button("&Annuleren", [this] { release(); }).asCancel()},
        });
    }

protected:
    bool initvar() override
    {
        // Parameter 1 is the addressee and parameter 2 the subject; opened() relies on the subject
        // being set here.
        m_user = parameters().text(1);
        m_onderwerp = parameters().text(2);
        return true;
    }

    void opened() override
    {
        if (!m_onderwerp.isEmpty())
            m_text.setFocus();
    }

private:
    void send()
    {
        // On false the form stays open and nothing is sent.
        if (!writebuffer())
            return;
        // A repeat gets a starting moment: 0 months and 7 days, with date and time left empty,
        // goes out with today and "00:00". Without a repeat, an empty date or time is passed on as
        // it is.
        if (m_maand > 0 || m_dagen > 0) {
            if (!m_levdat.isValid())
                m_levdat = ctx.clock.today();
            if (m_levuur.trimmed().isEmpty())
                m_levuur = "00:00";
        }
        berichtenOf(ctx).zendbericht({.van = ctx.appl.username,
                                      .voor = m_user,
                                      .onderwerp = m_onderwerp,
                                      .bericht = m_bericht,
                                      .levdat = m_levdat,
                                      .levuur = m_levuur,
                                      .maand = m_maand,
                                      .dagen = m_dagen});
        release();
    }

    QString m_user;
    QString m_onderwerp;
    QString m_bericht;
    QDate m_levdat;
    QString m_levuur;
    int m_maand = 0;
    int m_dagen = 0;
    // Declared after m_bericht, which it is bound to, and ready before the constructor body places
    // it on its page.
    EditBox& m_text = memo(m_bericht).maxLength(250).lines(6).named("bericht");
};

} // namespace

void registerSendMessageForm(FormRegistry& forms)
{
    forms.add<KivBerichtenStuur>(formNames::kivberichtenstuur);
}

} // namespace orbelin
