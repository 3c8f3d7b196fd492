#include "messaging/forms/register_forms.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/global_settings.h"
#include "core/keyed_rows.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "platform/system/secret_box.h"
#include "printing/forms/printer_setup.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

#include <deque>

namespace orbelin {
namespace {

/// The mail texts of one document code, as its page edits them.
struct MailTexts {
    QString caption;
    QString code;
    QString subject;
    QString body;
    bool review = false;
    bool header = false;
};

/// "Instellingen e-mail": this PC's mail log-in and the subject and text of the mail of each kind of document.
class InstEmail : public KivForm {
public:
    // Wide enough for all its tabs, and for a mail text of a few lines.
    explicit InstEmail(Context& ctx)
        : KivForm(ctx, {.caption = "Instellingen e-mail", .sizeable = true, .size = {640, 340}})
    {
        for (const auto& [caption, code] :
             std::initializer_list<std::pair<const char*, const char*>>{{"Offertes", "OFT"},
                                                                        {"Orders", "ORD"},
                                                                        {"Bestelbons", "BST"},
                                                                        {"Leveringbons", "LVB"},
                                                                        {"Facturen", "FAK"},
                                                                        {"Lijsten", "LST"}})
            m_texts.push_back({.caption = caption, .code = code});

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
                     Row{button("Email config", [this] { forms().run("kiv_email_cdo_parameters"); })
                             .named("emailconfig")
                             .toolTip("Instellingen van de mailserver"),
                         Stretch()},
                     Stretch(),
                 });
        std::vector<std::reference_wrapper<Page>> tabs = {settings};
        for (MailTexts& texts : m_texts) {
            read(texts);
            const auto store = [this, &texts] {
                write(texts);
                return true;
            };
            tabs.emplace_back(
                page(texts.caption,
                     Column{
                         Fields{{"Onderwerp",
                                 text(texts.subject).named("onderwerp_" + texts.code).width(60).onChange(store)},
                                {"Tekst", memo(texts.body).named("tekst_" + texts.code).onChange(store)}},
                         check("Laten wijzigen voor het verzenden", texts.review).onChange(store),
                         check("Hoofdgegevens afdrukken", texts.header).onChange(store),
                     })
                    .onActivate([this, &texts] {
                        read(texts);
                        refreshform();
                    }));
        }
        setContent(Column{pages(tabs), Row{Stretch(), okButton([this] {
                                               this->ctx.ms.save(this->ctx.appl.progdir);
                                               this->ctx.sysvar.save(this->ctx);
                                               release();
                                           })}});
    }

private:
    db::Row logInRow()
    {
        using namespace f_usset;
        return lockOrInsert(ctx.db, tag::code, rowWithKey(tag::code, {ctx.appl.machine, "EML"}));
    }

    void readLogIn()
    {
        const db::Row row = ctx.db.transaction([&] { return logInRow(); });
        m_user = row[f_usset::uss_rvc1];
        m_login = row[f_usset::uss_rvl1];
        const QString stored = row[f_usset::uss_rvc2];
        m_password =
            SecretBox::isSealed(stored) ? Dossier(ctx.appl.progdir).secrets().open(stored).value_or(QString()) : stored;
    }

    bool storeLogIn()
    {
        using namespace f_usset;
        // The password is kept sealed; an old one in the clear is sealed as soon as it is stored again.
        const QString sealed = Dossier(ctx.appl.progdir).secrets().seal(m_password);
        ctx.db.transaction([&] {
            db::Row row = logInRow();
            ctx.db.save(row.set(uss_rvc1, m_user).set(uss_rvl1, m_login).set(uss_rvc2, sealed));
        });
        return true;
    }

    db::Row counter(const QString& code)
    {
        return lockOrInsert(ctx.db, nrpx::tag::master,
                            db::Row(nrpx::table).set(nrpx::nr_cod, code).set(nrpx::nr_master, true));
    }

    void read(MailTexts& texts)
    {
        using namespace nrpx;
        const std::optional<db::Row> row =
            ctx.db.first(db::Query(table).where(nr_cod == texts.code && nr_master == true));
        if (!row && texts.code == "LST") {
            const db::Row made = ctx.db.transaction([&] { return counter(texts.code); });
            return read(texts);
        }
        if (!row)
            return;
        texts.subject = (*row)[nr_emailsubject];
        texts.body = (*row)[nr_emailbody];
        texts.review = (*row)[nr_emaildlg];
        texts.header = (*row)[nr_emailheader];
    }

    /// A code without a counter row edits nothing, as the numbering has not begun for it.
    void write(const MailTexts& texts)
    {
        using namespace nrpx;
        if (!ctx.db.first(db::Query(table).where(nr_cod == texts.code && nr_master == true)))
            return;
        ctx.db.transaction([&] {
            db::Row row = counter(texts.code);
            ctx.db.save(row.set(nr_emailsubject, texts.subject)
                            .set(nr_emailbody, texts.body)
                            .set(nr_emaildlg, texts.review)
                            .set(nr_emailheader, texts.header));
        });
    }

    std::deque<MailTexts> m_texts;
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
    forms.add<InstEmail>("instemail");
    forms.add<KivEmailCdoParameters>("kiv_email_cdo_parameters");
}

void registerMessagingForms(FormRegistry& forms)
{
    registerComposeForm(forms);
    registerMailSettings(forms);
}

} // namespace orbelin
