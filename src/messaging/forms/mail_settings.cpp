/*
 * Builds two mail settings forms and registers them, along with the other messaging forms, under
 * the names by which they are run. The first form hands each change of a log-in field or mail text
 * to a store function at once, and reads a document's texts again when its tab is activated. The
 * second, run from a button on the first, edits fields of the shared sysvar settings. The OK
 * button of either form saves those settings and then releases the form.
 */
#include "messaging/forms/register_forms.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "messaging/form_names.h"
#include "messaging/mail_settings.h"
#include "printing/forms/printer_setup.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

#include <deque>

namespace orbelin {
namespace {

/// The page of the mail texts of one document code.
struct MailPage {
    QString caption;
    // Key under which the texts are read and stored, and also the suffix of the control names: OFT
    // gives onderwerp_OFT and tekst_OFT.
    QString code;
    DocumentMailTexts texts;
};

/// "Instellingen e-mail": this PC's mail log-in and the subject and text of the mail of each kind of document.
class InstEmail : public KivForm {
public:
    // Wide enough for all its tabs, and for a mail text of a few lines.
    explicit InstEmail(Context& ctx)
        : KivForm(ctx, {.caption = "Instellingen e-mail", .sizeable = true, .size = {640, 340}})
    {
        // The order here is the order of the tabs. The list is complete before the loop further
        // down starts handing out references to its elements.
        for (const auto& [caption, code] :
             std::initializer_list<std::pair<const char*, const char*>>{{"Offertes", "OFT"},
                                                                        {"Orders", "ORD"},
                                                                        {"Bestelbons", "BST"},
                                                                        {"Leveringbons", "LVB"},
                                                                        {"Facturen", "FAK"},
                                                                        {"Lijsten", "LST"}})
            m_pages.push_back({.caption = caption, .code = code});

        // The members must hold the stored log-in before the user can edit: a change of one field
        // stores all three, so an unread member would overwrite its stored value with an empty
        // one.
        readLogIn();
        auto& settings =
            page("Instellingen",
                 Column{
                     Fields{
                         {"Gebruiker / profiel", text(m_user).width(40).onChange([this] { return storeLogIn(); })},
                         {"paswoord", text(m_password).password().width(40).onChange([this] { return storeLogIn(); })},
                         {"", check("e-mail log-in", m_login).onChange([this] { return storeLogIn(); })},
                         {"Printer", m_printer.item()},
                     },
                     Row{button("Email config", [this] { forms().run(formNames::kiv_email_cdo_parameters); })
                             .named("emailconfig")
                             .toolTip("Instellingen van de mailserver"),
                         Stretch()},
                     Stretch(),
                 });
        std::vector<std::reference_wrapper<Page>> tabs = {settings};
        for (MailPage& mail : m_pages) {
            read(mail);
            DocumentMailTexts& texts = mail.texts;
            // The four controls of a page share this handler. It refers to the element in m_pages
            // instead of copying it, so it stores subject, body and both options as they stand at
            // that moment, whichever control changed.
            const auto store = [this, &mail] {
                storeDocumentMailTexts(this->ctx, mail.code, mail.texts);
                return true;
            };
            tabs.emplace_back(
                page(mail.caption,
                     Column{
                         Fields{{"Onderwerp",
                                 text(texts.subject).named("onderwerp_" + mail.code).width(60).onChange(store)},
                                {"Tekst", memo(texts.body).named("tekst_" + mail.code).onChange(store)}},
                         check("Laten wijzigen voor het verzenden", texts.review).onChange(store),
                         check("Hoofdgegevens afdrukken", texts.header).onChange(store),
                     })
                    .onActivate([this, &mail] {
                        // Reading comes before the refresh, so that the controls show the texts
                        // just read and not the earlier ones.
                        read(mail);
                        refreshform();
                    }));
        }
        setContent(Column{pages(tabs), Row{Stretch(), okButton([this] {
                                               // The member is named through this->ctx because
                                               // plain ctx would mean the constructor's parameter,
                                               // which the lambda does not capture. Mail texts and
                                               // log-in were already passed on by their change
                                               // handlers.
                                               this->ctx.ms.save(this->ctx.appl.progdir);
                                               this->ctx.sysvar.save(this->ctx);
                                               release();
                                           })}});
    }

private:
    void readLogIn()
    {
        const MailLogIn logIn = readMailLogIn(ctx);
        m_user = logIn.user;
        m_password = logIn.password;
        m_login = logIn.login;
    }

    bool storeLogIn()
    {
        storeMailLogIn(ctx, {.user = m_user, .password = m_password, .login = m_login});
        return true;
    }

    void read(MailPage& mail)
    {
        // When nothing is stored, the page keeps what it has: the defaults of DocumentMailTexts at
        // the first read, the texts held so far at a later one.
        if (const std::optional<DocumentMailTexts> stored = readDocumentMailTexts(ctx, mail.code))
            mail.texts = *stored;
    }

    // Handlers keep references to these elements, and adding to the end of a deque leaves the
    // existing ones where they are.
    std::deque<MailPage> m_pages;
    /// This PC's printer for mailed prints, kept in the same row as the log-in.
    PrinterSelector m_printer{*this, "EML"};
    QString m_user;
    QString m_password;
    bool m_login = false;
};

/// "Email configuratie": the mail server through which mail goes out without the desktop's mail program.
class KivEmailCdoParameters : public KivForm {
public:
    explicit KivEmailCdoParameters(Context& ctx)
        : KivForm(ctx, {.caption = "Email configuratie", .modal = true, .permissions = false, .closeBox = false})
    {
        KivSysvar& settings = ctx.sysvar;
        setContent(Column{
            Fields{
                {"SMTP server", text(settings.email_cdo_server).width(40)},
                {"Server Poort", text(settings.email_cdo_port).mask("9999")},
                {"User", text(settings.email_cdo_user).width(40)},
                {"Password", text(settings.email_cdo_password).password().width(40)},
                {"", check("Secure (SSL)", settings.email_cdo_secure)},
                {"From", text(settings.email_cdo_from).width(40)},
                {"Authenticatie", combo(settings.email_cdo_authenticate, Choices{{"", 0}, {"Geen", 1}, {"Basic", 2}})},
            },
            Row{Stretch(),
                button("OK",
                       [this] {
                           this->ctx.sysvar.save(this->ctx);
                           release();
                       })
                    .asDefault(),
                button(Kt(taal(), "Annuleren", "Annuler", "Cancel"), [this] { release(); }).asCancel()},
        });
    }
};

} // namespace

void registerMailSettings(FormRegistry& forms)
{
    forms.add<InstEmail>(formNames::instemail);
    // The Email config button of the first form runs this one by the same name, so it opens only
    // while this registration is in place.
    forms.add<KivEmailCdoParameters>(formNames::kiv_email_cdo_parameters);
}

void registerMessagingForms(FormRegistry& forms)
{
    registerComposeForm(forms);
    registerMailSettings(forms);
    registerFtpForms(forms);
    registerSmsForms(forms);
    registerMailSenders(forms);
    registerMessageForms(forms);
}

} // namespace orbelin
