/*
 * Lets the user edit the settings of the workstation and the user in one modal window. The
 * controls are bound straight to the settings object in the context, without a copy in the form.
 * Opening loads that object from what is stored, and OK saves it. The buttons for the closing time
 * and the colour change the object in memory and then refresh the form, so their effect is stored
 * with the rest.
 */
#include "core/forms/system_settings.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/permissions.h"
#include "core/sysvar.h"
#include "ui/controls.h"
#include "ui/look.h"

#include <QColorDialog>

namespace orbelin {

namespace {

/// The switches of the workstation and the user. It always starts from what is stored.
class KivOpties : public KivForm {
public:
    explicit KivOpties(Context& ctx) : KivForm(ctx, {.caption = "Optieinstellingen", .modal = true})
    {
        KivSysvar& s = ctx.sysvar;
        // In the captions a doubled ampersand shows as one; a single one would mark the next
        // letter as the shortcut key.
        setContent(Column{
            Row{Column{
                    check("Gebruik snelmenu (RECHTS click&& SPACE + RECHTS click)", s.shortcutmenu),
                    check("XP-Style (vanaf Windows XP)", s.xpstyle),
                    check("Verberg Toolbar Klanten, Artikels, Leveranciers ..", s.hideiconbar),
                    check("DataDetail : Automatische 'Enter' ", s.datadetailautomaticenter),
                    check("DataDetail : Alle velden kunnen wijzigen via toetsenbord", s.datadetailtabstop),
                    check("Bezoekopvolging per klant bijhouden", s.bezoekopv),
                    check("Vragen om goederen terug in voorraad bij schrappen", s.voorraaddelupd),
                    check("Probleem met Citrix (Wendra)", s.citrixfix),
                    check("Input altijd bevestigen (SET CONFIRM)", s.set_confirm),
                    check("Dataform: opzoekscherm standaard openen", s.dataform_autosearch),
                    check("Altijd eigen afdrukvoorbeeld gebruiken (probleem met voorbeeld van de rapportexport)",
                          s.__print_preview_eigen),
                },
                Column{
                    Fields{{"Automatisch afsluiten op", time(s.shutdown_time).named("shutdown_time"),
                            button("Uitschakelen",
                                   [this, &s] {
                                       // Capturing the local reference s by reference binds to the
                                       // settings object itself, so the lambda stays valid after
                                       // the constructor has returned. Nothing is stored until OK.
                                       s.shutdown_time.clear();
                                       refreshform();
                                   })
                                .named("cmdUitschakelen")
                                .tabStop(false)}},
                    check("Email sturen via Outlook", s.__email_outlook),
                    check("Voorbeeldvenster van de rapportexport is modaal", s.__print_preview_modal),
                    check("Controle ondernemingsnr via internet", s.optie_vatservice),
                    Fields{{"Kleur achtergrond", text(s.__screen_backcolor).named("__screen_backcolor"),
                            button("...", [this, &s] { chooseColor(s.__screen_backcolor); }).named("cmdKleur")}},
                    check("Afdruk etiket aankoopfacturen (digitaal archief)", s.__digitaal_archief),
                    check("Modify Reports", ctx.appl.modifyreport).editOnlyIf([this] {
                        // While the switch is on anyone may turn it off; turning it on takes the
                        // right to design reports. It is bound to ctx.appl, not to the settings
                        // object. The lambda writes this->ctx because a plain ctx would name the
                        // constructor's parameter, which it does not capture.
                        return this->ctx.appl.modifyreport || mayDesignReports(this->ctx);
                    }),
                    check("FTP : disable Passive Mode", s.__ftp_disablepasv),
                    check("FTP : aanmelden zonder versleuteling toestaan", s.ftp_plainlogin).editOnlyIf([this] {
                        return isAdministrator(this->ctx);
                    }),
                    check("Voorraadbewegingen exporteren && importeren", s.voorraadbewegingen_importeren_exporteren),
                    check("Nieuwe rapportweergave", s.report_nieuwe_weergave),
                    check("Document Opmaak", s.document_opmaak),
                    check("Facturatie in .Net (Beheer klanten en leverancier blokkeren)", s.facturatie_net),
                }},
            okCancel([this] { store(); }),
        });
    }

private:
    bool initvar() override
    {
        // Replaces whatever is in memory, including edits that were not stored, before the
        // controls show it.
        ctx.sysvar.load(ctx);
        return true;
    }

    // Works on the setting through the reference, so any colour setting kept as a number can use
    // it.
    void chooseColor(int& number)
    {
        const QColor chosen = QColorDialog::getColor(colorOfNumber(number), this, "Kleur achtergrond");
        // Cancelling the colour dialog gives an invalid colour, and the setting then keeps its
        // number.
        if (!chosen.isValid())
            return;
        number = numberOfColor(chosen);
        refreshform();
    }

    void store()
    {
        ctx.sysvar.save(ctx);
        release();
    }
};

} // namespace

void registerOptionsForm(FormRegistry& forms)
{
    forms.add<KivOpties>(formNames::kivopties);
}

} // namespace orbelin
