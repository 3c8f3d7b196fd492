/*
 * Shows what a customer last paid per article, and changes such records in bulk. KlPrz filters its
 * grid on the customer received in initvar; each change of row refreshes the form, so the detail
 * boxes follow the current record. Deleting goes through forgetRecordedPrice, after which the grid
 * is read again and repositioned. UpdKlPrz collects a selection and a change in one
 * PriceRecordUpdate, passes it to updateCustomerPrices and turns the reported outcome into a
 * message.
 */
#include "pricing/forms/last_prices.h"

#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "pricing/form_names.h"
#include "pricing/price_history.h"
#include "pricing/price_record_update.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "ui/form_registry.h"
#include "ui/value_boxes.h"

#include <QTimer>

namespace orbelin {

using namespace f_oprpx;

KlPrz::KlPrz(Context& ctx, bool threeDeep) : KivForm(ctx, {.caption = "Laatste klantenprijzen", .modal = true})
{
    m_records = &make<KivBrowse>(
        table,
        GridColumns{
            GridColumn("Groep", op_grc),
            GridColumn("Artikel", op_art),
            GridColumn("Omschrijving", [this](const db::Row& record) { return Value(articleName(record)); }).width(30),
        });
    // The detail boxes read the grid's current record, so without this refresh they would keep
    // showing the previous row.
    m_records->named("RECORDS").height(14).onRowChange([this] { refreshform(); });
    // Both helpers make a read-only box on the current record, so either layout below can be put
    // together from them.
    const auto shown = [this](const db::AnyField& field) -> DisplayBox& { return display(m_records->field(field)); };
    const auto currencyName = [this](const db::TextField& field) -> DisplayBox& {
        // The binding computes its value at each refresh. It keeps a reference to the field, so
        // callers must pass one that outlives the form, as the schema's own fields do, and not a
        // temporary.
        return display(Binding([this, &field] {
                           const db::Row* record = m_records->current();
                           if (record == nullptr)
                               return Value(QString());
                           // An empty currency is the standard one.
                           const QString currency = (*record)[field];
                           // With op_munt empty and ms_munt holding, say, EUR, the name of EUR is
                           // shown; a filled op_munt is looked up as it is. An empty list yields
                           // an empty text before this point.
                           return Value(context().db.lookup(mntpx::tag::mntcod,
                                                            {currency.isEmpty() ? context().ms.ms_munt : currency},
                                                            mntpx::mt_oms));
                       }).like(mntpx::mt_oms));
    };
    Button& remove = button("", [this] { deleteRecord(); });
    remove.icon("edit-delete").toolTip("Schrappen").tabStop(false).always().named("SCHRAPPEN");

    Item details;
    if (threeDeep) {
        // The latest sale first, the two before it beside it.
        details = Fields{{"Prijs in Euro", shown(op_prijs).mask("99999999.999"), shown(op_prijs2).mask("99999999.999"),
                          shown(op_prijs3).mask("99999999.999")},
                         {"Prijs in VV", shown(op_prijsvv).mask("99999999.999"),
                          shown(op_prijs2vv).mask("99999999.999"), shown(op_prijs3vv).mask("99999999.999")},
                         {"Munt", currencyName(op_munt), currencyName(op_munt2), currencyName(op_munt3)},
                         {"Datum van prijs", shown(op_dat), shown(op_dat2), shown(op_dat3)},
                         {"Aantal", shown(op_aant).mask("99999999.99"), shown(op_aant2).mask("99999999.99"),
                          shown(op_aant3).mask("99999999.99")}};
    } else {
        // This layout shows the latest sale and, apart from it, the latest quotation, which has
        // its own date, price and quantity fields.
        details = Column{label("Order").bold(),
                         Fields{{"Prijs in Euro", shown(op_prijs).mask("99999999.999").named("OP_PRIJS")},
                                {"Munt", currencyName(op_munt).named("MUNT")},
                                {"Datum", shown(op_dat)},
                                {"Aantal", shown(op_aant).mask("99999999.99")}},
                         label("Offerte").bold(),
                         Fields{{"Datum", shown(op_dat_offerte)},
                                {"Prijs", shown(op_prijs_offerte).mask("99999999.999")},
                                {"Aantal", shown(op_aant_offerte).mask("99999999.99")}}};
    }
    // The three columns of prices go below the list over the full width; the narrower single
    // column goes beside it.
    Item list = threeDeep ? Item(Column{*m_records, details}) : Item(Row{*m_records, Column{details, Stretch()}});
    setContent(Column{list, Row{remove, Stretch(), button("Sluiten", [this] { nvExit(); }).named("SLUITEN")}});
}

/// Each article is looked up once, the first time that its row is painted.
QString KlPrz::articleName(const db::Row& record)
{
    // The tab keeps the two parts apart: without it group "AB" with article "C" and group "A" with
    // article "BC" would share one entry and one name.
    const QString key = record[op_grc] + '\t' + record[op_art];
    auto found = m_names.find(key);
    // Whatever the look-up returns is kept, an empty name included, so it is not repeated at the
    // next painting. The names live as long as the form, which means that a description changed
    // meanwhile appears only when the form is opened again.
    if (found == m_names.end())
        found =
            m_names.insert(key, ctx.db.lookup(f_arpx::tag::arcod, {record[op_grc], record[op_art]}, f_arpx::ar_omn));
    return *found;
}

bool KlPrz::initvar()
{
    // Only the first part of the key is given, so all groups and articles of this customer pass
    // the filter.
    m_records->setfilterkey(tag::code, {parameters().text(1)});
    return true;
}

void KlPrz::deleteRecord()
{
    const db::Row* current = m_records->current();
    if (current == nullptr)
        return;
    // A missing translation comes back empty, and the fixed Dutch question is then used instead.
    const QString question = translated(ctx, "_SYSTEEM.Wilt u zeker dit record schrappen");
    if (!ctx.prompt.ask(question.isEmpty() ? "Wilt u zeker deze detaillijn schrappen" : question))
        return;
    // The row is copied because current points into the grid, whose rows are replaced by the
    // refresh, while the key is still needed for the seek after it.
    const db::Row deleted = *current;
    forgetRecordedPrice(ctx, deleted);
    m_records->refreshgrid();
    // The deleted key no longer exists, so the search ends on the record that follows it. With
    // articles A, B and C, deleting B leads to C; deleting C finds nothing and goBottom takes B.
    // If the list is now empty, there is still no current record, and the boxes turn blank.
    m_records->seek({deleted[op_klt], deleted[op_grc], deleted[op_art]});
    if (m_records->current() == nullptr)
        m_records->goBottom();
    refreshform();
}

namespace {

/// Raises or lowers the recorded prices of a selection of customers and articles, or gives them prices of their own.
class UpdKlPrz : public KivForm {
public:
    explicit UpdKlPrz(Context& ctx) : KivForm(ctx, {.caption = "Prijsupdate speciale prijsfiches"})
    {
        KeyInput& customer = keyInput(*this, Binding(m_customer).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .opzform = formNames::serklt,
                                       .filtform = formNames::filtklant,
                                       .nulllead = true});
        ComboBox& group = combo(Binding(m_group).like(f_arpx::ar_grc), groupChoices());
        group.allowEmpty().named("GROEP");
        KeyInput& article = keyInput(*this, Binding(m_article).like(f_arpx::ar_cod),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(m_group),
                                      .retgroep = true,
                                      .opzform = formNames::serart});
        article.upper();
        // The group box and the article key share m_group, so the form is refreshed to show both
        // as they are after the choice.
        article.onChange([this] { refreshform(); });
        // Amount and percentage are bound straight into m_change, unlike the customer, group and
        // article, which update copies into it.
        TextBox& amount = text(Binding(m_change.amount).like(op_prijs));
        amount.mask("99999.99").named("BEDRAG");
        Spinner& percentage = spinner(Binding(m_change.percentage).like(op_prijs));
        // Both signs are accepted, because the same box serves to raise and to lower prices.
        percentage.range(-1000, 1000).mask("9999.99").named("PERCENT");
        setContent(Column{
            Fields{{"Code Klant", customer.described(klpx::kl_nam)},
                   {"Artikel", Row{group, article}},
                   {"Verkoopprijs verhogen/verlagen met bedrag",
                    Row{amount, label(ctx.db.lookup(mntpx::tag::mntcod, {ctx.ms.ms_munt}, mntpx::mt_munt)), Stretch()}},
                   {"percent", percentage}},
            check("Automatiche creatie klantprijs", Binding(m_change.create)).named("CREATIE"),
            okCancel([this] { update(); })});
    }

protected:
    bool initvar() override
    {
        // The customer passed in is only a starting value; the user can choose another one before
        // confirming.
        m_customer = parameters().text(1);
        return true;
    }

private:
    void update()
    {
        ctx.prompt.notice("Even geduld, bezig met verwerken ...");
        // The selection is copied at each run, so a second attempt with the form still open uses
        // what the boxes hold by then.
        m_change.customer = m_customer;
        m_change.group = m_group;
        m_change.article = m_article;
        PriceRecordReport report;
        // The report is filled from within the job and has meaning only if run succeeds; otherwise
        // the waiting notice is cleared and the form stays open with its input.
        if (!run([this, &report] { report = updateCustomerPrices(context(), m_change); })) {
            ctx.prompt.notice({});
            return;
        }
        // Only Done goes on to close the form. The other two outcomes clear the waiting notice
        // before warning, and return with the form open so that the user can adjust the selection.
        switch (report.outcome) {
        case PriceRecordReport::Outcome::SettingOff:
            ctx.prompt.notice({});
            // Named as the clerk finds it: Basisparameters, page "Geavanceerd".
            ctx.prompt.warn("Het bijhouden van klantprijzen staat uit (\"Prijs van laatste verkoop voorstellen\" in "
                            "de basisparameters): er is niets gewijzigd.");
            return;
        case PriceRecordReport::Outcome::Stopped:
            ctx.prompt.notice({});
            // The number counts the customers that were completed before the stop. With 3
            // reported, those three have their prices, and the one being processed does not.
            ctx.prompt.warn(QString("Gestopt: de prijzen van %1 klant(en) zijn aangemaakt, die van de klant in "
                                    "verwerking niet.")
                                .arg(report.customers));
            return;
        case PriceRecordReport::Outcome::Done:
            break;
        }
        // The form closes once the user has seen that it is done.
        ctx.prompt.notice("Verwerking voltooid !");
        // Passing this as the timer's context ties the callback to the form: if the form is
        // destroyed within the two seconds, Qt does not call it. The notice is cleared before
        // release, so that nothing touches the form after it closes.
        QTimer::singleShot(2000, this, [this] {
            ctx.prompt.notice({});
            release();
        });
    }

    QString m_customer;
    QString m_group;
    QString m_article;
    PriceRecordUpdate m_change;
};

} // namespace

void registerLastPriceForms(FormRegistry& forms)
{
    forms.add(formNames::klprz, [](Context& ctx) { return std::make_unique<KlPrz>(ctx); });
    // Both names open the same class; the flag alone selects the layout with three prices.
    forms.add(formNames::klprz_old, [](Context& ctx) { return std::make_unique<KlPrz>(ctx, true); });
    forms.add<UpdKlPrz>(formNames::updklprz);
}

} // namespace orbelin
