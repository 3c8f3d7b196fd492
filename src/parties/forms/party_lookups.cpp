#include "parties/forms/party_lookups.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/sysvar.h"
#include "parties/forms/party_controls.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

LookupOptions customerLookup()
{
    using namespace klpx;
    return {.caption = "Opzoeken klanten",
            .table = table,
            .returnkey = kl_cod,
            .regfrm = "SRKLT",
            .columns = {{"Opvraagnaam", kl_opv, tag::opv2},
                        {"Nummer", kl_cod, tag::code2, 6},
                        GridColumn("Gebl", kl_geblok),
                        {"Telefoon", kl_tel},
                        {"Straat", kl_str},
                        {"Gemeente", kl_wpl},
                        {"BTW-Nummer", kl_nbtw, tag::btw2}}};
}

LookupOptions supplierLookup()
{
    using namespace lvpx;
    return {.caption = "Opzoeken leveranciers",
            .table = table,
            .returnkey = lv_cod,
            .regfrm = "SRLEV",
            .columns = {{"Opvraagnaam", lv_opv, tag::opv},
                        {"Nummer", lv_cod, tag::lvcod, 6},
                        {"Telefoon", lv_tel},
                        {"Straat", lv_str},
                        {"Gemeente", lv_wpl},
                        {"Btw nummer", lv_nbtw, tag::btw}}};
}

} // namespace

ComboBox& KivStatusSearch::statusChoice(Choices choices, int width)
{
    return combo(m_status, std::move(choices)).tabStop(false).always().width(width).onChange([this] {
        chooseStatus(m_status);
    });
}

KivZoekKlant::KivZoekKlant(Context& ctx) : KivStatusSearch(ctx, customerLookup())
{
    CodeList rows = lists::tklstatus(ctx);
    rows.push_back({"Gewoon + Prospect", "1"});
    rows.push_back({ctx.appl.taal == "F" ? "Tous clients" : "Alle klanten", "A"});
    m_choice = &statusChoice(choicesOf(rows), 22);
}

Item KivZoekKlant::body()
{
    return Column{Row{grid(), Column{*m_choice, Stretch()}},
                  display(grid().field(klpx::kl_rvc9)).named("INFO").stretch()};
}

bool KivZoekKlant::initvar()
{
    if (ctx.appl.boek && ctx.sysvar.klanten_show_all)
        chooseStatus("A");
    return KivBrowseSearch::initvar();
}

void KivZoekKlant::chooseStatus(const QString& status)
{
    using namespace klpx;
    m_status = status;
    struct Search {
        const db::Tag* name;
        const db::Tag* number;
        const db::Tag* vat;
        db::Expr filter;
    };
    // The ordinary customers, the prospects and those out of use have tags of their own; the others are filtered.
    const Search choice = status == "G"   ? Search{&tag::opv2, &tag::code2, &tag::btw2, {}}
                          : status == "P" ? Search{&tag::opv3, nullptr, nullptr, {}}
                          : status == "B" ? Search{&tag::opv4, nullptr, nullptr, {}}
                          : status == "A" ? Search{&tag::opv, &tag::code, &tag::btw, {}}
                          : status == "1" ? Search{&tag::opv, &tag::code, &tag::btw, isIn(kl_klstatus, {"G", "P"})}
                                          : Search{&tag::opv, &tag::code, &tag::btw, kl_klstatus == status};
    grid().column(0).order(choice.name);
    grid().column(1).order(choice.number);
    grid().column(6).order(choice.vat);
    grid().setTableFilter(choice.filter);
    grid().activateColumn(0);
    refreshform();
}

KivZoekLeverancier::KivZoekLeverancier(Context& ctx) : KivStatusSearch(ctx, supplierLookup())
{
    m_choice = &statusChoice(choicesOf(lists::tlvstatus()), 26);
}

Item KivZoekLeverancier::body()
{
    return Row{grid(), Column{*m_choice, Stretch()}};
}

bool KivZoekLeverancier::initvar()
{
    chooseStatus("G");
    return KivBrowseSearch::initvar();
}

/// An empty status counts as one in use.
void KivZoekLeverancier::chooseStatus(const QString& status)
{
    using namespace lvpx;
    m_status = status;
    grid().setTableFilter(status == "B" ? lv_lvstatus == "B" : isIn(lv_lvstatus, {"G", ""}));
    grid().activateColumn(0);
    refreshform();
}

} // namespace orbelin
