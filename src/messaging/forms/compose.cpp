/*
 * Shows a mail to the user for correction and reports whether it may go out. The caller's mail
 * object is passed in by pointer and the fields are bound straight to it, so edits land there
 * without being copied back. Contacts of the customer or supplier are read once at opening, and a
 * hidden side list offers their addresses. Sending ends the form with the value true, which is the
 * only result that counts as approval; cancelling empties the recipients.
 */
#include "messaging/forms/register_forms.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "messaging/email.h"
#include "messaging/form_names.h"
#include "platform/db/database.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "ui/controls.h"
#include "ui/list_box.h"

namespace orbelin {
namespace {

/// "e-mail versturen": the user checks and completes a mail before it goes out, and may pick contacts' addresses.
class KivSendMail : public KivForm {
public:
    explicit KivSendMail(Context& ctx)
        : KivForm(ctx, {.caption = "e-mail versturen", .modal = true, .permissions = false, .closeBox = false})
    {
    }

protected:
    bool initvar() override
    {
        // The form works only on a mail handed over by its caller; without one it refuses to
        // start.
        KivEmail* const* given = parameters().get<KivEmail*>();
        if (!given || !*given)
            return false;
        m_email = *given;
        setCaption("e-mail versturen (" + m_email->emailnaam.trimmed() + ")");
        // The contacts come before the layout, because the list of choices is filled from them
        // when it is made. Both steps need the mail object set above.
        readContacts();
        build();
        return true;
    }

    void closing() override
    {
        // Runs at closing, so the caller finds no recipient left in a cancelled mail, while
        // subject and body keep what the user typed.
        if (m_cancelled)
            m_email->to.clear();
    }

private:
    void readContacts()
    {
        // Contacts without an address are left out. The shown text is the name with the address in
        // brackets; the value that is picked is the bare address.
        const auto add = [this](const QString& name, const QString& address) {
            if (!address.trimmed().isEmpty())
                m_contacts.push_back({name.trimmed() + " (" + address.trimmed() + ")", address.trimmed()});
        };
        // The customer goes first: a supplier's contacts are read only when no customer is given.
        // With neither, the list stays empty and the ">>" button stays hidden.
        if (!m_email->klt.isEmpty()) {
            for (const db::Row& row : ctx.db.rows(db::Query(f_kppx::tag::klant, {m_email->klt})))
                add(row[f_kppx::kp_nam], row[f_kppx::kp_email]);
        } else if (!m_email->lev.isEmpty()) {
            for (const db::Row& row : ctx.db.rows(db::Query(f_kplvpx::tag::lev, {m_email->lev})))
                add(row[f_kplvpx::kp_nam], row[f_kplvpx::kp_email]);
        }
    }

    void build()
    {
        auto& contacts = make<KivList>(m_picked, Choices(m_contacts))
                             .named("contacts")
                             .size(36, 12)
                             .showOnlyIf([this] { return m_wide; })
                             .onDoubleClick([this] {
                                 addContact();
                                 return true;
                             });
        setContent(Row{
            Column{
                Fields{{"Aan", memo(m_email->to).named("to")},
                       {"Onderwerp", text(m_email->subject).named("subject").width(50)}},
                memo(m_email->body).named("body"),
                Row{button("&Verzenden", [this] { send(); }).toolTip("Bericht verzenden").asDefault(),
                    button("&Annuleren",
                           [this] {
                               m_cancelled = true;
                               release();
                           })
                        .toolTip("Bericht annuleren")
                        .asCancel(),
                    check("&Bewaren", m_saveEmail).named("bewaren"), Stretch(),
                    button(">>",
                           [this] {
                               m_wide = !m_wide;
                               if (auto* toggle = dynamic_cast<Button*>(findControl("contactsbutton")))
                                   toggle->setCaption(m_wide ? "<<" : ">>");
                               refreshform();
                           })
                        .named("contactsbutton")
                        .mouseOnly()
                        .showOnlyIf([this] { return !m_contacts.empty(); })},
            },
            contacts,
        });
        if (Control* keep = findControl("bewaren"); keep && keep->widget())
            keep->widget()->setToolTip("e-mail adres bewaren in het klanten of leveranciersbestand");
    }

    void addContact()
    {
        // Keeps the recipients separated by one ";". With "b" picked, an empty field becomes "b",
        // and both "a" and "a;" become "a;b".
        QString to = m_email->to.trimmed();
        if (!to.isEmpty() && !to.endsWith(';'))
            to += ';';
        m_email->to = to + m_picked.trimmed();
        refreshform();
    }

    void send()
    {
        // Fields holding only spaces count as empty. The form then stays open with its contents,
        // and no address is stored.
        if (m_email->to.trimmed().isEmpty() || m_email->subject.trimmed().isEmpty() ||
            m_email->body.trimmed().isEmpty()) {
            ctx.prompt.tell("De velden 'Aan', 'Onderwerp' en 'Tekst' dienen verplicht ingevuld te worden.");
            return;
        }
        if (m_saveEmail)
            m_email->storeAddress(ctx);
        accept(true);
    }

    KivEmail* m_email = nullptr;
    std::vector<Choice> m_contacts;
    QString m_picked;
    bool m_saveEmail = false;
    bool m_wide = false;
    bool m_cancelled = false;
};

} // namespace

void registerComposeForm(FormRegistry& forms)
{
    forms.add<KivSendMail>(formNames::sendmail);
}

bool reviewMail(FormRegistry& forms, KivEmail& email)
{
    // The run returns after the form has closed, so the pointer to the caller's mail stays valid
    // throughout. A cancelled form or one that refused to start does not yield true.
    const FormResult result = forms.run(formNames::sendmail, FormArguments::with(&email));
    return result.value == Value(true);
}

} // namespace orbelin
