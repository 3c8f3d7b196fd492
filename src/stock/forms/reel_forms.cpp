#include "stock/forms/reel_forms.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "reference/form_names.h"
#include "schema/bobhist.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "stock/form_names.h"
#include "stock/reel_returns.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

// The return dialogs of cable reels, the registration of a reel at a customer, and the three reel lists.

namespace orbelin {

namespace {

/// A reel that another user moved since the list was read is not booked: the clerk hears which.
void tellPassedOver(Context& ctx, const QStringList& reels)
{
    if (!reels.isEmpty())
        ctx.prompt.tell("Intussen gewijzigd en dus niet geboekt: bobijn " + reels.join(", ") + ".");
}

/// "Retour bobijnen van klanten": the reels out at customers; OK books the ticked ones back in the warehouse.
class CustomerReelReturns : public KivForm {
public:
    explicit CustomerReelReturns(Context& ctx) : KivForm(ctx, {.caption = "Retour bobijnen van klanten", .modal = true})
    {
        auto& reels = make<KivBrowseList>(
            m_rows, GridColumns{GridColumn("Klantnaam", m_klantnaam).createindex().width(30),
                                GridColumn("Bobijn nummer", m_nr).width(20), GridColumn("Datum in", m_datin),
                                GridColumn("Datum uit", m_datuit), GridColumn("In", m_sel).allowinput().enterisdown()});
        reels.named("bobijnen").height(14);
        m_reels = &reels;
        setContent(Column{
            reels,
            Row{button("", [this] { addReel(); })
                    .icon("document-new")
                    .mouseOnly()
                    .named("btNieuw")
                    .toolTip("Toevoegen bobijn"),
                okCancel([this] { confirm(); })},
        });
    }

protected:
    bool initvar() override
    {
        fill();
        return true;
    }

    QStringList namedForms() const override { return KivForm::namedForms() << formNames::addbob; }

private:
    void fill()
    {
        m_rows.clear();
        m_list = reelsAtCustomers(ctx);
        for (const CustomerReel& reel : m_list)
            m_rows.append()
                .setValue(m_klantnaam, reel.klantnaam)
                .setValue(m_nr, reel.nr)
                .setValue(m_datin, reel.datin)
                .setValue(m_datuit, reel.datuit)
                .setValue(m_sel, false)
                .setValue(m_klt, reel.klt);
    }

    void addReel()
    {
        formsOf(ctx).run(formNames::addbob);
        fill();
        m_reels->refreshgrid();
    }

    void confirm()
    {
        for (std::size_t row = 0; row < m_list.size(); ++row)
            m_list[row].sel = m_rows[static_cast<int>(row)].value(m_sel).logical();
        tellPassedOver(ctx, bookReturnsFromCustomers(ctx, m_list));
        accept();
    }

    KivBrowseList* m_reels = nullptr;
    std::vector<CustomerReel> m_list;
    db::WorkTable m_table{"Bobijnen"};
    const db::AnyField& m_klantnaam = m_table.add("klantnaam", ValueType::Text, 30);
    const db::AnyField& m_nr = m_table.add("nr", ValueType::Text, 25);
    const db::AnyField& m_datin = m_table.add("datin", ValueType::Date);
    const db::AnyField& m_datuit = m_table.add("datuit", ValueType::Date);
    const db::AnyField& m_sel = m_table.add("sel", ValueType::Logical, 1);
    const db::AnyField& m_klt = m_table.add("klt", ValueType::Text, 6);
    db::RowSet m_rows{m_table.table()};
};

/// "Retour bobijnen naar leveranciers": the empty reels in the warehouse; OK returns the ticked ones.
class SupplierReelReturns : public KivForm {
public:
    explicit SupplierReelReturns(Context& ctx)
        : KivForm(ctx, {.caption = "Retour bobijnen naar leveranciers", .modal = true})
    {
        auto& reels = make<KivBrowseList>(
            m_rows, GridColumns{GridColumn("Leveranciersnaam", m_levnaam).createindex().width(30),
                                GridColumn("Bobijn nummer", m_nr).width(20), GridColumn("Datum in", m_datin),
                                GridColumn("Ret", m_retour).allowinput().enterisdown()});
        reels.named("bobijnen").height(14);
        setContent(Column{
            reels,
            Row{button("", [this] { formsOf(this->ctx).run(formNames::prtrtbob); })
                    .icon("document-print")
                    .named("btPrint")
                    .toolTip("Afdrukken lijst"),
                okCancel([this] { confirm(); })},
        });
    }

protected:
    bool initvar() override
    {
        m_list = emptyReelsInWarehouse(ctx);
        for (const SupplierReel& reel : m_list)
            m_rows.append()
                .setValue(m_levnaam, reel.levnaam)
                .setValue(m_nr, reel.nr)
                .setValue(m_datin, reel.datin)
                .setValue(m_retour, false)
                .setValue(m_lev, reel.lev);
        return true;
    }

    QStringList namedForms() const override { return KivForm::namedForms() << formNames::prtrtbob; }

private:
    void confirm()
    {
        for (std::size_t row = 0; row < m_list.size(); ++row)
            m_list[row].retour = m_rows[static_cast<int>(row)].value(m_retour).logical();
        tellPassedOver(ctx, bookReturnsToSuppliers(ctx, m_list));
        accept();
    }

    std::vector<SupplierReel> m_list;
    db::WorkTable m_table{"BobijnLev"};
    const db::AnyField& m_levnaam = m_table.add("levnaam", ValueType::Text, 30);
    const db::AnyField& m_nr = m_table.add("nr", ValueType::Text, 25);
    const db::AnyField& m_datin = m_table.add("datin", ValueType::Date);
    const db::AnyField& m_retour = m_table.add("retour", ValueType::Logical, 1);
    const db::AnyField& m_lev = m_table.add("lev", ValueType::Text, 6);
    db::RowSet m_rows{m_table.table()};
};

/// "Toevoegen bobijn": a reel that is already at a customer.
class AddReel : public KivForm {
public:
    explicit AddReel(Context& ctx) : KivForm(ctx, {.caption = "Toevoegen bobijn", .modal = true})
    {
        m_reel.datuit = ctx.clock.today();
        KeyInput& customer = keyInput(*this, Binding(m_reel.klant).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .opzform = formNames::serklt,
                                       .filtform = formNames::filtklant,
                                       .nulllead = true});
        customer.upper().named("klant");
        m_customer = &customer;
        KeyInput& supplier = keyInput(*this, Binding(m_reel.leverancier).like(lvpx::lv_cod),
                                      {.mainindex = lvpx::tag::code,
                                       .opzform = formNames::serlev,
                                       .dataform = formNames::leveran,
                                       .nulllead = true});
        supplier.upper().named("leverancier");
        TextBox& number = text(Binding(m_reel.nr).like(bobijn::bob_nr));
        number.named("bob_nr").onChange([this] { return numberAccepted(); });
        number.options().mandatory = true;
        ComboBox& group = combo(Binding(m_reel.grc).like(f_grpx::gr_cod), groupChoices()).named("groep");
        group.allowEmpty();
        KeyInput& article = keyInput(*this, Binding(m_reel.art).like(f_arpx::ar_cod),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(m_reel.grc).like(f_grpx::gr_cod),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .filtform = formNames::filtart});
        article.named("artikel");
        setContent(Column{
            Fields{
                {"Klant", customer.described(klpx::kl_nam)},
                {"Datum uit", date(m_reel.datuit).named("datuit")},
                {"Bobijn nr", number},
                {"Type (NL)", text(Binding(m_reel.typenl).like(bobijn::bob_typenl)).named("typenl")},
                {"Type (F)", text(Binding(m_reel.typefr).like(bobijn::bob_typefr)).named("typefr")},
                {"Leverancier", supplier.described(lvpx::lv_nam)},
                {"Diameter", text(m_reel.diameter).mask("9999999.99").named("diameter")},
                {"Prijs", text(m_reel.prijs).mask("9999999.99").named("prijs"),
                 display(Binding([this] { return Value(this->ctx.ms.ms_muntafk); })).width(6)},
                {"Artikel", group, article},
            },
            okCancel([this] { confirm(); }),
        });
    }

private:
    bool numberAccepted()
    {
        if (const std::optional<QString> refusal = reelNumberRefusal(ctx, m_reel.nr)) {
            ctx.prompt.tell(*refusal);
            return false;
        }
        return true;
    }

    void confirm()
    {
        m_reel.klantnaam = QString(m_customer->record()[klpx::kl_nam]);
        if (const std::optional<QString> refusal = registerReel(ctx, m_reel)) {
            ctx.prompt.tell(*refusal);
            return;
        }
        accept();
    }

    NewReel m_reel;
    KeyInput* m_customer = nullptr;
};

/// The base of the three reel lists: one list with its selections, run over rows built at OK.
class ReelList : public KivMultiPrint {
public:
    ReelList(Context& ctx, QString layout) : KivMultiPrint(ctx) { m_settings.rapport = std::move(layout); }

protected:
    printing::PrintSource source(report::Rows rows)
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = std::move(rows);
        return source;
    }

    KeyInput& partyKey(QString& code, bool customers)
    {
        KeyInput& key = customers ? customerKeyInput(*this, Binding(code), {.filter = false, .dataForm = true})
                                  : keyInput(*this, Binding(code).like(lvpx::lv_cod),
                                             {.mainindex = lvpx::tag::code,
                                              .opzform = formNames::serlev,
                                              .dataform = formNames::leveran,
                                              .nulllead = true});
        key.upper();
        return key;
    }
};

/// "Lijst stock bobijnen".
class StockReelList : public ReelList {
public:
    explicit StockReelList(Context& ctx) : ReelList(ctx, "stockbob")
    {
        setLists(
            {{"Lijst stock bobijnen",
              Group("Selectie", options(m_selection, {"Alle bobijnen", "Alle lege bobijnen", "Alle niet lege bobijnen"})
                                    .named("selectie"))}},
            {"Artikelcode/code leverancier/bobijnref", "Leverancier/artikelcode/bobijnref",
             "Bobijnreferentie/code leverancier", "Code leverancier/bobijnref"});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        const auto selection = static_cast<StockReels>(std::clamp(m_selection, 1, 3) - 1);
        const auto order = static_cast<StockReelOrder>(std::clamp(volgorde, 1, 4) - 1);
        return source(report::Rows(ctx.db, reelsInStock(selection, order)));
    }

private:
    int m_selection = 1;
};

/// "Lijst verhuurde bobijnen".
class RentedReelList : public ReelList {
public:
    explicit RentedReelList(Context& ctx) : ReelList(ctx, "huurbob")
    {
        KeyInput& customer = partyKey(m_customer, true);
        customer.named("klant");
        setLists(
            {{"Lijst verhuurde bobijnen", Group("Selectie", Fields{{"Code klant", customer.described(klpx::kl_nam)}})}},
            {"Klant/bobijnreferentie"});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        std::vector<report::Column> columns;
        for (const db::Table* table : {&bobijn::table, &bobhist::table})
            for (const db::AnyField* field : table->fields())
                columns.emplace_back(*field);
        std::vector<report::Values> rows;
        const db::Row noHistory(bobhist::table);
        for (const RentedReel& rented : rentedReels(ctx, m_customer)) {
            report::Values values = rented.reel.values();
            const db::Row& history = rented.history ? *rented.history : noHistory;
            values.insert(values.end(), history.values().begin(), history.values().end());
            rows.push_back(std::move(values));
        }
        return source(report::Rows(std::move(columns), std::move(rows)));
    }

private:
    QString m_customer;
};

/// "Lijst retour bobijnen naar leverancier".
class ReturnedReelList : public ReelList {
public:
    explicit ReturnedReelList(Context& ctx) : ReelList(ctx, "retbob"), m_from(ctx.clock.today())
    {
        KeyInput& supplier = partyKey(m_supplier, false);
        supplier.named("leverancier");
        setLists({{"Lijst retour bobijnen naar leverancier",
                   Group("Selectie", Fields{{"Code leverancier", supplier.described(lvpx::lv_nam)},
                                            {"Vanaf datum", date(m_from).named("vanaf")}})}},
                 {"Leverancier/bobijnreferentie"});
    }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        return source(report::Rows(ctx.db, reelsReturnedToSuppliers(m_supplier, m_from)));
    }

private:
    QString m_supplier;
    QDate m_from;
};

} // namespace

void registerReelReturnForms(FormRegistry& forms)
{
    forms.add<CustomerReelReturns>(formNames::rtbobklt);
    forms.add<AddReel>(formNames::addbob);
    forms.add<SupplierReelReturns>(formNames::rtboblev);
    forms.add<StockReelList>(formNames::prtstbob);
    forms.add<RentedReelList>(formNames::prthrbob);
    forms.add<ReturnedReelList>(formNames::prtrtbob);
}

} // namespace orbelin
