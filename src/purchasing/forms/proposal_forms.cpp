#include "purchasing/forms/proposal_forms.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "purchasing/form_names.h"
#include "purchasing/proposal_editing.h"
#include "purchasing/purchase_orders.h"
#include "purchasing/purchase_proposal.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_bvsdpx.h"
#include "schema/f_bvshpx.h"
#include "schema/lvpx.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/focus_controller.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/key.h"

namespace orbelin {

namespace {

/// "1 lijn", "3 lijnen".
QString counted(int count, const char* one, const char* many)
{
    return QString::number(count) + ' ' + (count == 1 ? one : many);
}

KeyInput& supplierInput(KivForm& form, Binding binding)
{
    KeyInput& supplier = keyInput(
        form, std::move(binding),
        {.mainindex = lvpx::tag::code, .opzform = formNames::serlev, .filtform = formNames::filtlev, .nulllead = true});
    supplier.upper();
    return supplier;
}

} // namespace

BstVst::BstVst(Context& ctx) : KivForm(ctx, {.caption = "Aanmaak van bestelvoorstel"})
{
    ComboBox& group = combo(Binding(m_selection.group).like(f_arpx::ar_grc), groupChoices());
    group.allowEmpty().named("GROEP");
    KeyInput& supplier = supplierInput(*this, Binding(m_selection.supplier).like(lvpx::lv_cod));
    supplier.named("LEVERANCIER");
    setContent(Column{
        label("Alle artikels, die voldoen aan de selecties en waarvan de huidige"),
        label("voorraad onder de minimumvoorraad is, worden in het bestelvoorstel "),
        label("opgenomen."),
        Fields{{"Groepscode", group}, {"Leverancier", supplier.described(lvpx::lv_nam)}},
        okCancel([this] { build(); }),
    });
}

void BstVst::build()
{
    if (proposalExists(ctx) &&
        !ctx.prompt.ask("Er is nog een bestelvoorstelaanwezig, als u doorgaat wordt dit verwijderd. Bent u zeker ?")) {
        release();
        return;
    }
    ProposalBuild built;
    if (!run([&] { built = buildPurchaseProposal(ctx, m_selection); }))
        return;
    ctx.prompt.notice(built.lines == 0 ? QString("Bestelvoorstel: geen artikels onder de minimumvoorraad")
                                       : "Bestelvoorstel aangemaakt: " + counted(built.lines, "lijn", "lijnen") +
                                             " voor " + counted(built.headers, "leverancier", "leveranciers"));
    release();
}

BstVsUpd::BstVsUpd(Context& ctx) : KivForm(ctx, {.caption = "Aanpassen van bestelvoorstel", .sizeable = true})
{
    using namespace f_bvsdpx;
    m_suppliers = &make<KivBrowse>(f_bvshpx::table, GridColumns{{"Leverancier", f_bvshpx::vh_levnaam}});
    m_suppliers->named("LEVERANCIERS").height(16);
    m_suppliers->onRowChange([this] { showLines(); });
    // The lines take the room; the suppliers need only their names.
    QWidget* suppliers = m_suppliers->widget();
    suppliers->setMaximumWidth(suppliers->fontMetrics().averageCharWidth() * 34);
    const auto changed = [this](db::Row&) {
        m_total.reset();
        return true;
    };
    m_lines =
        &make<KivBrowse>(table, GridColumns{
                                    {"Groep", vd_grc},
                                    {"Artikel", vd_art},
                                    {"Omschrijving", vd_oms},
                                    GridColumn("Aantal", vd_aant).mask("9999999.99").allowinput().onChange(changed),
                                    GridColumn("Prijs", vd_prijs).mask("99999999.99").allowinput().onChange(changed),
                                    {"Per", vd_ake},
                                    GridColumn("Kort", vd_kort).mask("999.99").allowinput().onChange(changed),
                                    GridColumn("Verpakking", vd_akh).mask("9999999.99"),
                                });
    m_lines->named("LIJNEN").height(16);
    m_lines->onRowChange([this] { m_article.reset(); });

    const auto figure = [this](const db::NumberField& field) {
        return Binding([this, &field] { return Value(article()[field]); }).like(field);
    };
    const auto stock = [this] {
        const db::Row& shown = article();
        QString text = shown[f_arpx::ar_vor].rounded().toString();
        if (shown[f_arpx::ar_vor2] != 0)
            text += "/" + shown[f_arpx::ar_vor2].rounded().toString();
        return Value(text);
    };
    const auto total = [this] {
        if (!m_total)
            m_total = supplier().isEmpty() ? Decimal(0) : proposalValue(context(), supplier());
        return Value(*m_total);
    };

    setContent(Column{
        Row{Column{*m_suppliers, display(m_suppliers->field(f_bvshpx::vh_mntafk)).named("MUNT")}, *m_lines},
        Row{Fields{{"Voorraad", display(Binding(stock)).named("VOORRAAD")},
                   {"Klant orders", display(figure(f_arpx::ar_ibo)).named("KLANTORDERS")},
                   {"Min stock", display(figure(f_arpx::ar_min)).named("MINSTOCK")}},
            Fields{{"Lev bestelling", display(figure(f_arpx::ar_ilb)).named("LEVBESTELLING")},
                   {"Fabricage code",
                    display(Binding([this] { return Value(article()[f_arpx::ar_fabcode]); })).named("FABRICAGECODE")},
                   {"Totaal", display(Binding(total)).mask("999,999,999.99").named("TOTAAL")}},
            Stretch()},
        Row{button("", [this] { deleteSupplier(); })
                .icon("edit-delete")
                .toolTip("Schrap dit leveranciersbestelvoorstel")
                .mouseOnly()
                .named("SCHRAPLEV"),
            button("Artikel schrappen", [this] { deleteLine(); })
                .toolTip("Schrap deze lijn")
                .mouseOnly()
                .named("SCHRAPLIJN"),
            button("", [this] { addLine(); })
                .icon("list-add")
                .toolTip("Nieuw artikel aan  bestelvoorstel toevoegen")
                .mouseOnly()
                .named("TOEVOEGEN"),
            button("&Bestelling", [this] { order(); }).named("BESTELLING"), Stretch(),
            button("Ok", [this] { release(); }).asCancel().named("OK")},
    });
}

QString BstVsUpd::supplier() const
{
    const db::Row* header = m_suppliers->current();
    return header ? (*header)[f_bvshpx::vh_lev] : QString();
}

const db::Row& BstVsUpd::article()
{
    if (!m_article) {
        const db::Row* line = m_lines->current();
        m_article = line ? proposalLineArticle(ctx, *line) : db::Row(f_arpx::table);
    }
    return *m_article;
}

void BstVsUpd::activated()
{
    m_suppliers->refreshgrid();
    showLines();
}

void BstVsUpd::showLines()
{
    const QString chosen = supplier();
    m_lines->setfilterkey(f_bvsdpx::tag::lev, {chosen}, {chosen});
    m_article.reset();
    m_total.reset();
    refreshform();
}

void BstVsUpd::deleteSupplier()
{
    if (supplier().isEmpty())
        return;
    deleteProposalSupplier(ctx, supplier());
    m_suppliers->refreshgrid();
    m_suppliers->goTop();
    showLines();
}

void BstVsUpd::deleteLine()
{
    const db::Row* line = m_lines->current();
    if (line == nullptr || !ctx.prompt.ask("Wilt u zeker deze artikellijn schrappen?"))
        return;
    using namespace f_bvsdpx;
    const db::Row gone = *line;
    QString before;
    if (!run([&] { before = deleteProposalLine(ctx, gone); }))
        return;
    showLines();
    if (before.isEmpty() || !m_lines->locate(vd_det == before))
        m_lines->goTop();
    m_lines->setFocus();
}

void BstVsUpd::addLine()
{
    if (supplier().isEmpty())
        return;
    formsOf(ctx).run(formNames::bstvsart, {supplier()});
    showLines();
}

void BstVsUpd::order()
{
    if (supplier().isEmpty() || !ctx.prompt.ask("Wenst u zeker bestellingen aan te maken uit dit voorstel ?"))
        return;
    const QString chosen = supplier();
    ProposalOrder made;
    if (run([&] { made = orderProposal(ctx, chosen); }) && made.outcome == ProposalOrderOutcome::Ordered)
        ctx.prompt.notice("Bestelling " + made.number + " aangemaakt met " + counted(made.lines, "lijn", "lijnen"));
    m_suppliers->refreshgrid();
    showLines();
}

BstVsArt::BstVsArt(Context& ctx) : KivForm(ctx, {.caption = "Artikellijn toevoegen", .modal = true})
{
    using namespace f_bvsdpx;
    m_group = &combo(Binding(m_line.grc).like(vd_grc), groupChoices());
    m_group->allowEmpty().named("VD_GRC");
    KeyInput& article = keyInput(*this, Binding(m_line.art).like(vd_art),
                                 {.mainindex = f_arpx::tag::arcod,
                                  .tablegroep = Binding(m_line.grc),
                                  .retgroep = true,
                                  .opzform = formNames::serart,
                                  .filtform = formNames::filtart});
    article.upper().named("VD_ART");
    article.onChange([this] { return articleEntered(); });
    ComboBox& unit = combo(Binding(m_line.ake).like(vd_ake), unitChoicesIn([this] { return m_language; }));
    unit.allowEmpty().named("VD_AKE");
    setContent(Column{
        Group("Lijnen toevoegen",
              Fields{{"Artikel", Row{*m_group, article}},
                     {"Omschrijving", text(Binding(m_line.oms).like(vd_oms)).named("VD_OMS")},
                     {"Aantal", text(Binding(m_line.aant).like(vd_aant)).mask("9999999.99").named("VD_AANT")},
                     {"Aankoopprijs", text(Binding(m_line.prijs).like(vd_prijs)).mask("99999999.99").named("VD_PRIJS")},
                     {"Korting", text(Binding(m_line.kort).like(vd_kort)).mask("99999999.99").named("VD_KORT")},
                     {"Per", unit}}),
        Buttons{okButton([this] {
                    if (add())
                        release();
                }),
                button("&Nieuwe Lijn",
                       [this] {
                           if (!add())
                               return;
                           m_line = {};
                           refreshform();
                           m_group->setFocus();
                       })
                    .named("NIEUWELIJN"),
                cancelButton()},
    });
}

bool BstVsArt::initvar()
{
    m_supplier = parameters().text(1);
    m_language = supplierLanguage(ctx, m_supplier);
    return true;
}

bool BstVsArt::articleEntered()
{
    if (!isLookupKey(focus().lastKey()) && inProposal(ctx, m_supplier, m_line.grc, m_line.art)) {
        ctx.prompt.tell("Dit artikel komt reeds voor in het bestelvoorstel !");
        release();
        return true;
    }
    m_line.oms = articleDescription(ctx, m_line.grc, m_line.art);
    const ProposedPrice price = proposedPrice(ctx, m_supplier, m_line.grc, m_line.art);
    m_line.prijs = price.prijs;
    m_line.kort = price.kort;
    refreshform();
    return true;
}

bool BstVsArt::add()
{
    // Opened by name, without the editor's supplier, it has no proposal to add to.
    if (m_supplier.isEmpty() || !writebuffer())
        return false;
    using namespace f_bvsdpx;
    db::Row line(table);
    line.set(vd_grc, m_line.grc)
        .set(vd_art, m_line.art)
        .set(vd_oms, m_line.oms)
        .set(vd_aant, m_line.aant)
        .set(vd_prijs, m_line.prijs)
        .set(vd_kort, m_line.kort)
        .set(vd_ake, m_line.ake);
    return run([&] { addProposalLine(ctx, m_supplier, std::move(line)); });
}

bool BstVsArt::isLookupKey(const KeyStroke& key)
{
    return key.is(Qt::Key_F2) || key.isCtrl(Qt::Key_F2);
}

void registerProposalForms(FormRegistry& forms)
{
    forms.add<BstVst>(formNames::bstvst);
    forms.add<BstVsUpd>(formNames::bstvsupd);
    forms.add<BstVsArt>(formNames::bstvsart);
}

} // namespace orbelin
