/*
 * Lets the user choose a range of article groups and codes, optionally limited to stock articles,
 * and prints labels for it. The boxes are bound to the public fields, initvar empties those
 * fields, and printData hands their values to articleLabelRows, which makes the rows of the
 * report.
 */
#include "printing/forms/article_labels_print.h"

#include "core/appl.h"
#include "dataentry/forms/code_choices.h"
#include "printing/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

ArtikelsEtiketPrint::ArtikelsEtiketPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken"})
{
    m_settings.rapport = "LBArt";
    m_settings.bestandscode = "LST";
    // Evaluated against the current value of PV_VANGROEP, where spaces alone count as no group. It
    // governs editing of the two article codes only; printData passes on whatever they hold.
    const Condition groupChosen = [this] { return !PV_VANGROEP.trimmed().isEmpty(); };
    // Shared by both group boxes so that they offer the same list; an empty group is accepted.
    const auto group = [this](QString& value, const QString& name) -> ComboBox& {
        return combo(Binding(value).like(f_grpx::gr_cod), inCapitals(f_grpx::gr_oms, f_grpx::gr_cod))
            .allowEmpty()
            .width(30)
            .named(name);
    };
    TextBox& first = text(Binding(PV_VANART).like(f_arpx::ar_cod)).upper().maxLength(20).width(20);
    TextBox& last = text(Binding(PV_TOTART).like(f_arpx::ar_cod)).upper().maxLength(4).width(6);
    first.named("PV_VANART").editOnlyIf(groupChosen);
    last.named("PV_TOTART").editOnlyIf(groupChosen);
    setLists({{"Etiketten van artikels",
               Group("Selectie", Fields{{"", check("Enkel de stockartikels", STOCK).named("STOCK")},
                                        {"Van groep", group(PV_VANGROEP, "PV_VANGROEP")},
                                        {"Tot groep", group(PV_TOTGROEP, "PV_TOTGROEP")},
                                        {"Van artikelcode", first},
                                        {"Tot artikelcode", last}})}},
             {});
}

bool ArtikelsEtiketPrint::initvar()
{
    // Clears the selection before the base class's initvar runs, so that no range from an earlier
    // use is left in the fields.
    PV_VANGROEP.clear();
    PV_TOTGROEP.clear();
    PV_VANART.clear();
    PV_TOTART.clear();
    STOCK = false;
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> ArtikelsEtiketPrint::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    // Set again for each print, so a report name put in the settings after the constructor does
    // not carry over.
    m_settings.rapport = "LBArt";
    source.data.rows = articleLabelRows(ctx.db, {.PV_VANGROEP = PV_VANGROEP,
                                                 .PV_TOTGROEP = PV_TOTGROEP,
                                                 .PV_VANART = PV_VANART,
                                                 .PV_TOTART = PV_TOTART,
                                                 .STOCK = STOCK});
    return source;
}

void registerArticleLabelsPrint(FormRegistry& forms)
{
    forms.add<ArtikelsEtiketPrint>(formNames::artikels_etiket_print);
}

} // namespace orbelin
