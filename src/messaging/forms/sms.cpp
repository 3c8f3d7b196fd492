/*
 * Holds the SMS button, the timer that polls for status and the form that sends one SMS. In the
 * form, initvar() reads the parameters and opened() enters the customer code among them; picking a
 * customer or a standard message copies its record into the bound members, which the user can
 * still edit. send() gathers those members into one request, has checkSms() judge it and sends it
 * only when nothing was refused. The two key inputs open their look-up forms by name, and one of
 * those is registered here.
 */
#include "messaging/forms/sms.h"

#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "messaging/form_names.h"
#include "messaging/forms/register_forms.h"
#include "messaging/sms.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "schema/klpx.h"
#include "schema/sms_message.h"
#include "ui/controls.h"
#include "ui/lookup/lookup_form.h"

#include <QScopeGuard>

namespace orbelin {

// The lambda reads m_open at the click, not while the base is built, so it does not matter that
// m_open is set after the base. The check is virtual and comes first; with an empty action a click
// that passes does nothing.
KivButtonSms::KivButtonSms(KivForm& form, Action open)
    : Button(form, "Sms",
             [this] {
                 if (controle_instellingen() && m_open)
                     m_open();
             }),
      m_open(std::move(open))
{
}

KivTimerSms::KivTimerSms(Context& ctx, const QWidget* owner)
    : m_ctx(ctx), m_timer(
                      ctx, std::max(ctx.sysvar.sms_interval, 0), [this] { tick(); }, owner)
{
    // A setting of -5 becomes 0 through std::max and, like 0 itself, leaves the timer off here.
    if (ctx.sysvar.sms_interval > 0)
        m_timer.enable();
}

void KivTimerSms::tick()
{
    m_timer.disable();
    // A poll that fails goes to the error handling; the next one comes all the same.
    const auto again = qScopeGuard([this] { m_timer.enable(); });
    pollSmsStatus(m_ctx);
}

namespace {

/// The look-up of the customers, which the parties register.
constexpr char customerLookup[] = "serklt";

/// "Versturen Sms-bericht": one SMS to a customer's mobile phone, free or from a standard message.
class KivFormSms : public KivForm {
public:
    explicit KivFormSms(Context& ctx)
        : KivForm(ctx, {.caption = "Versturen Sms-bericht", .modal = true, .closeBox = true, .loadproperties = false})
    {
        m_standard.upper();
        // The lambda of "Wijzigen" needs this->ctx, since plain ctx is the constructor's
        // parameter, which it does not capture. The sender field is bound to the setting in
        // ctx.sysvar itself, not to a member of this form.
        setContent(Column{
            Fields{
                {"Klant", Row{m_customer, text(sel_klantnaam).named("klantnaam").width(30), Stretch()}},
                {"Gsm",
                 Row{text(sel_gsm).named("gsm").width(25),
                     button("Wijzigen", [this] { storeCustomerGsm(this->ctx, sel_klant, sel_gsm); }).named("wijzigen"),
                     Stretch()}},
                {"Sms", Row{m_standard, text(m_title).named("titel").width(40), Stretch()}},
                {"Bericht", memo(m_text).named("bericht").lines(5)},
                {"Verzender", text(ctx.sysvar.sms_sender).named("verzender").width(20)},
                {"", check("Versturen nummerplaat", sel_versturen_nummerplaat).named("nummerplaat")},
            },
            okCancel([this] { send(); }),
        });
    }

private:
    bool initvar() override
    {
        // Parameter 1 is the number plate, 2 the customer's name and 3 his code. The code waits in
        // m_startCustomer because opened() has to enter it through the control for the record to
        // be looked up.
        sel_nummerplaat = parameters().text(1);
        const QString name = parameters().text(2);
        setCaption("Versturen Sms-bericht : " + name.trimmed() + " - " + sel_nummerplaat.trimmed());
        sel_klantnaam = name;
        m_startCustomer = parameters().text(3).trimmed();
        return true;
    }

    void opened() override
    {
        if (m_startCustomer.isEmpty())
            return;
        // As if the user had typed it: the code is padded and the customer's name and number come with it.
        m_customer.enterCode(m_startCustomer);
        focus().moveTo(m_standard);
    }

    // Replaces the name and number on the form, also those typed or passed in, with those of the
    // record.
    void customerChosen()
    {
        const db::Row& customer = m_customer.record();
        sel_klantnaam = customer[klpx::kl_nam];
        sel_gsm = customer[klpx::kl_gsm];
    }

    void standardChosen()
    {
        const db::Row& message = m_standard.record();
        m_title = message[sms_message::sms_omschrijving];
        m_text = message[sms_message::sms_message];
    }

    void send()
    {
        const SmsRequest request{.customer = sel_klant,
                                 .customerName = sel_klantnaam,
                                 .gsm = sel_gsm,
                                 .numberPlate = sel_nummerplaat,
                                 .sendNumberPlate = sel_versturen_nummerplaat,
                                 .messageCode = m_code,
                                 .messageTitle = m_title,
                                 .text = m_text};
        if (const std::optional<SmsRefusal> refused = checkSms(ctx, request)) {
            Dsp_Message(ctx, refused->message);
            // fieldOf() gives null for SmsField::None; the message is then shown and the focus is
            // not moved.
            if (Control* field = fieldOf(refused->field))
                focus().moveTo(*field);
            return;
        }
        sel_verzondendoor = ctx.sysvar.sms_sender.trimmed();
        (void)sendSms(ctx, request);
        release();
    }

    // The names given to findControl() must match those set with named() in the constructor; the
    // compiler cannot check them.
    Control* fieldOf(SmsField field)
    {
        switch (field) {
        case SmsField::Customer:
            return &m_customer;
        case SmsField::Text:
            return findControl("bericht");
        case SmsField::Number:
            return findControl("gsm");
        case SmsField::None:
            return nullptr;
        }
        // Reached only by a value outside the cases above. The switch has no default, so a
        // compiler can warn when a new SmsField lacks a case.
        return nullptr;
    }

    QString sel_klant;
    QString sel_klantnaam;
    QString sel_gsm;
    QString sel_nummerplaat;
    bool sel_versturen_nummerplaat = false;
    QString sel_verzondendoor;
    QString m_code;
    QString m_title;
    QString m_text;
    QString m_startCustomer;
    KeyInput& m_customer =
        keyInput(*this, Binding(sel_klant).like(klpx::kl_cod),
                 {.mainindex = klpx::tag::code, .opzform = customerLookup, .nulllead = true, .nullleadpos = 6})
            .named("klant")
            .onChange([this] {
                customerChosen();
                return true;
            });
    KeyInput& m_standard =
        keyInput(*this, Binding(m_code).like(sms_message::sms_code),
                 {.mainindex = sms_message::tag::code, .opzform = formNames::sms_standaardboodschappen_search})
            .named("sms")
            .onChange([this] {
                standardChosen();
                return true;
            });
};

} // namespace

void registerSmsForms(FormRegistry& forms)
{
    forms.add<KivFormSms>(formNames::kivformsms);
    // m_standard opens the look-up by this name, and returnkey is the column that m_code is bound
    // to, so a picked row yields the same kind of value as a typed code.
    forms.add<KivBrowseSearch>(
        formNames::sms_standaardboodschappen_search,
        LookupOptions{.caption = "Standaardboodschappen sms",
                      .table = sms_message::table,
                      .returnkey = db::Expr(sms_message::sms_code),
                      .columns = {GridColumn("Code", sms_message::sms_code).width(8),
                                  GridColumn("Omschrijving", sms_message::sms_omschrijving).width(40)}});
}

} // namespace orbelin
