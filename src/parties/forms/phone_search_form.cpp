#include "parties/forms/phone_search_form.h"

#include "dataentry/forms/do_form.h"
#include "parties/form_names.h"
#include "ui/button.h"
#include "ui/grid/grid.h"
#include "ui/label.h"
#include "ui/text_box.h"

namespace orbelin {

KivSearchTel::KivSearchTel(Context& ctx) : KivForm(ctx, {.caption = "Uitgebreid zoeken", .modal = true})
{
    m_list = &make<KivBrowse>(m_found, GridColumns{GridColumn("Naam", m_name).width(30), {"Code", m_code}});
    m_list->height(12).named("lstResultaten").onChoose([this] { openFound(); });
    const auto searchButton = [this](const QString& caption, const QString& name, PartyKind kind,
                                     bool byNumber) -> Button& {
        return button(caption, [this, kind, byNumber] { search(kind, byNumber); }).named(name);
    };
    // The two searches share one grid, so that their buttons stand above each other.
    setContent(Column{
        label("Zoek naar klanten, leveranciers  en kontakpersonen  met het volgende gsm- of telefoonnummer."),
        Row{Cells({{text(m_telefoonnr).digits().maxLength(16).width(18).named("telefoonnr"),
                    searchButton("Klanten", "TEL_KLANTEN", PartyKind::Customers, true),
                    searchButton("Leveranciers", "TEL_LEVERANCIERS", PartyKind::Suppliers, true)},
                   {label("Zoek naar een kontaktpersoon")},
                   {text(m_kontakt).upper().maxLength(30).width(32).named("kontakt"),
                    searchButton("Klanten", "KONTAKT_KLANTEN", PartyKind::Customers, false),
                    searchButton("Leveranciers", "KONTAKT_LEVERANCIERS", PartyKind::Suppliers, false)}}),
            Stretch()},
        label("Gevonden resultaten"),
        *m_list,
    });
}

void KivSearchTel::search(PartyKind kind, bool byNumber)
{
    m_found.clear();
    m_kind = kind;
    const std::vector<FoundParty> found =
        byNumber ? partiesByPhone(ctx, kind, m_telefoonnr) : partiesByContact(ctx, kind, m_kontakt);
    for (const FoundParty& party : found)
        m_found.append().setValue(m_name, party.name).setValue(m_code, party.code);
    m_list->goTop();
    refreshform();
}

void KivSearchTel::openFound()
{
    if (!m_kind || m_list->current() == nullptr)
        return;
    const QString code = m_list->row().value(m_code).text();
    const char* form = *m_kind == PartyKind::Customers ? formNames::klanten : formNames::leveran;
    release();
    DoForm(ctx, form, code);
}

} // namespace orbelin
