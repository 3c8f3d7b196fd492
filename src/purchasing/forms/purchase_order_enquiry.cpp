#include "purchasing/forms/purchase_order_enquiry.h"

#include "core/form_names.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "pricing/form_names.h"
#include "purchasing/enquiry_cursor.h"
#include "purchasing/form_names.h"
#include "purchasing/purchase_lists.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_grpx.h"
#include "schema/lvpx.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

using namespace cbstcon;

PurchaseOrderEnquiry::PurchaseOrderEnquiry(Context& ctx)
    : KivForm(ctx, {.caption = "Consulatie openstaande bestellingen", .sizeable = true}), m_rows(cbstcon::table),
      m_grid(make<KivBrowse>(m_rows, GridColumns{{"BstNr", bh_nr},
                                                 {"Datum", bh_datc},
                                                 {"Fabricage code", ar_fabcode},
                                                 {"Omschrijving", bd_oms},
                                                 {"Saldo", bd_saldo},
                                                 {"Eenheidsprijs", bd_prijs}}))
{
    KeyInput& supplier = keyInput(*this, Binding(PV_Levc).like(lvpx::lv_cod),
                                  {.mainindex = lvpx::tag::lvcod,
                                   .opzform = formNames::serlev,
                                   .filtform = formNames::filtlev,
                                   .nulllead = true});
    supplier.mask("!!!!!!").named("PV_Levc").onChange([this] {
        PV_Levc = PV_Levc.trimmed();
        PV_Bst.clear();
        loaddata();
        return true;
    });

    // The orders of the supplier chosen, read again each time the list is entered.
    ComboBox& order =
        combo(PV_Bst, Choices([this](Context& context) {
                  std::vector<Choice> orders{{"", QString()}};
                  context.db.each(ordersOfSupplier(PV_Levc), [&](const db::Record& r) {
                      orders.push_back({r[f_bshpx::bh_nr] + "  " + r[f_bshpx::bh_ref].trimmed(), r[f_bshpx::bh_nr]});
                  });
                  if (orders.size() == 1)
                      PV_Bst.clear();
                  return orders;
              }));
    order.named("PV_Bst").onChange([this] {
        loaddata();
        return true;
    });

    ComboBox& group =
        combo(PV_GRC, Choices([](Context& context) {
                  std::vector<Choice> groups{{"", QString()}};
                  context.db.each(db::Query(f_grpx::tag::groms), [&](const db::Record& r) {
                      groups.push_back({r[f_grpx::gr_oms].toUpper() + "  " + r[f_grpx::gr_cod], r[f_grpx::gr_cod]});
                  });
                  return groups;
              }));
    group.named("PV_GRC").onChange([this] {
        loaddata();
        return true;
    });

    // A code that is the beginning of longer ones narrows the lines to all of them, so any code is let through. The
    // look-up searches within the group chosen, and a group chosen in it becomes the filter's.
    TextBox& article = text(Binding(PV_ART).like(f_arpx::ar_cod));
    article.mask(QString(25, '!'))
        .lookup({.opzform = formNames::serart,
                 .opzfilt = formNames::serart2,
                 .filtform = formNames::filtart,
                 .complete =
                     [this](FormArguments& arguments, const FormResult&) {
                         arguments = LookupRequest{.start = arguments.text(1), .groep = PV_GRC}.arguments();
                     },
                 .opzreturn =
                     [this](const FormResult& answer) {
                         if (const auto* choice = answer.get<LookupChoice>(); choice && !choice->Groep.isEmpty())
                             PV_GRC = choice->Groep;
                         return Value(answer.text().trimmed());
                     }})
        .named("PV_ART")
        .onLeave([this] {
            PV_ART = PV_ART.trimmed();
            loaddata();
            return true;
        });

    CheckBox& closed = check("Visualiseren ook reeds uitgeleverde lijnen", PV_Annul);
    closed.named("PV_Annul").onChange([this] {
        loaddata();
        return true;
    });

    m_grid.height(14).onRowChange([this] { refreshform(); });
    const auto shown = [this](const db::AnyField& field) -> DisplayBox& { return display(m_grid.field(field)); };
    Button& print = button("", [this] { printList(); });
    print.icon("document-print").toolTip("Lijst afdrukken").named("Print").editOnlyIf([this] {
        return forms().isRegistered(formNames::prtbscon);
    });

    setContent(Column{
        Fields{{"&Leverancier", Row{supplier.described(lvpx::lv_nam), order}},
               {"&Groepscode", group},
               {"&Artikelcode", article}},
        Row{closed, Stretch(), print},
        m_grid,
        Group("Lijn", Column{Fields{{"Leverancier", shown(bh_levnaam)}},
                             Row{Fields{{"Besteld", shown(bd_aant)}, {"Geleverd", shown(bd_gelev)}},
                                 Fields{{"Artikel", Row{shown(bd_grc), shown(bd_art)}}}, Stretch()},
                             Row{Fields{{"Vor", shown(ar_vor)}}, Fields{{"Vor 2", shown(ar_vor2)}},
                                 Fields{{"Orders", shown(ar_ibo)}}, Stretch()},
                             Fields{{"Omschrijving", shown(bd_oms)}}}),
    });
}

bool PurchaseOrderEnquiry::initvar()
{
    if (!KivForm::initvar())
        return false;
    PV_Levc = QString(6, ' ');
    PV_Bst = QString(8, ' ');
    PV_GRC.clear();
    PV_ART.clear();
    PV_Annul = false;
    loaddata();
    return true;
}

EnquiryFilter PurchaseOrderEnquiry::filter() const
{
    return {.supplier = PV_Levc, .order = PV_Bst, .group = PV_GRC, .article = PV_ART, .closedToo = PV_Annul};
}

void PurchaseOrderEnquiry::loaddata()
{
    loadPurchaseOrderEnquiry(ctx, filter(), m_rows);
    m_grid.refreshgrid();
    refreshform();
}

void PurchaseOrderEnquiry::printList()
{
    // The list prints the lines that the filters leave, as they are shown.
    forms().run(formNames::prtbscon, FormArguments::with(SelectedOrderLines{enquiryCondition(filter())}));
}

void registerPurchaseOrderEnquiry(FormRegistry& forms)
{
    forms.add<PurchaseOrderEnquiry>(formNames::bestel_consultatie);
}

} // namespace orbelin
