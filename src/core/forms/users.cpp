#include "core/forms/users.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/data_form.h"
#include "platform/db/database.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "ui/controls.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {

namespace {

class Users : public KivDataForm {
public:
    explicit Users(Context& ctx)
        : KivDataForm(ctx, {.caption = "Gebruikers", .sizeable = true},
                      {.table = users::table,
                       .keys = {.mainindex = &users::tag::user},
                       .lookup = {.opzform = formNames::seruser}})
    {
        using namespace users;
        TextBox& initials = text(us_init);
        initials.upper();
        setContent(Column{
            Fields{{"Gebruiker", masterKey()}},
            pages({page("Gegevens",
                        Row{Fields{
                                {"Initialen", initials},
                                {"Gebruikersgroep",
                                 combo(us_grp, Choices::of(usergrp::ug_naam, usergrp::ug_code)).allowEmpty().width(30)},
                                {"Naam", text(us_naam2)},
                                {"Straat", text(us_straat)},
                                {"Gemeente", text(us_gemeent)},
                                {"Telefoon", text(us_telefoon)},
                                {"GSM", text(us_gsm)},
                                {"E-mail", text(us_email).width(40)},
                                {"Funktie", text(us_funktie)},
                                {"Geb. datum", date(us_gebdat)},
                                {"In dienst treding ", date(us_dienst)}},
                            Column{check("Rekening houden met minimum winstmarge", us_marge),
                                   check("Visualisatie van alle klantgegevens", us_klgeg),
                                   check("Visualisatie van aankoopprijzen", us_akgeg), Stretch()}}),
                   page("Nota", memo(us_nota).lines(12))}),
        });
    }

protected:
    SaveCheck controledata() override
    {
        if (QString(record()[users::us_init]).trimmed().isEmpty())
            return SaveCheck::refuse("Gebruikersinitialen mogen niet leeg zijn !!");
        return SaveCheck::accept();
    }

    bool nvSave() override { return remindOfRoles(KivDataForm::nvSave()); }
    bool nvDelete() override { return remindOfRoles(KivDataForm::nvDelete()); }

private:
    /// Only the owner of the server's tables makes roles, so a new, renamed or regrouped user's role waits for him.
    bool remindOfRoles(bool done)
    {
        if (done && !ctx.db.location().roles.isEmpty())
            ctx.prompt.notice("De rollen op de server volgen na: orbelin-admin roles " + ctx.appl.dossier);
        return done;
    }
};

class UserGroups : public KivDataForm {
public:
    explicit UserGroups(Context& ctx)
        : KivDataForm(ctx, {.caption = "Beheer gebruikersgroepen"},
                      {.table = usergrp::table,
                       .keys = {.mainindex = &usergrp::tag::code},
                       .lookup = {.opzform = formNames::serusgrp}})
    {
        using namespace usergrp;
        setContent(Column{
            Fields{{"Gebruikersgroep", masterKey()}, {"Omschrijving", text(ug_naam)}},
            Group("Standaard instellingen",
                  Column{check("Scherm openen", ug_defopen), check("Gegevens editeren", ug_defedit),
                         check("Records schrappen", ug_defdel), check("Records toevoegen", ug_defadd),
                         check("Toegang tot eigenschappen (CTRL-F12) && permissies (CTRL-F11)", ug_adv)}),
        });
    }
};

} // namespace

void registerUserForms(FormRegistry& forms)
{
    forms.add<Users>(formNames::users);
    forms.add<UserGroups>(formNames::usrgrp);
    forms.add<KivBrowseSearch>(formNames::seruser, LookupOptions{.caption = "Opzoeken gebruikers",
                                                                 .table = users::table,
                                                                 .returnkey = users::us_naam,
                                                                 .regfrm = "SRUSER",
                                                                 .columns = {{"Naam", users::us_naam, users::tag::user},
                                                                             {"Straat", users::us_straat},
                                                                             {"Gemeente", users::us_gemeent},
                                                                             {"Telefoon", users::us_telefoon}}});
    forms.add<KivBrowseSearch>(formNames::serusgrp,
                               LookupOptions{.caption = "Opzoeken gebruikersgroepen",
                                             .table = usergrp::table,
                                             .returnkey = usergrp::ug_code,
                                             .regfrm = "SRUSGRP",
                                             .columns = {{"Code", usergrp::ug_code, usergrp::tag::code},
                                                         {"Omschrijving", usergrp::ug_naam, usergrp::tag::naam}}});
}

} // namespace orbelin
