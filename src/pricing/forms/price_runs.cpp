/*
 * Offers four dialogs around article and supplier prices, and the article filter. RateRun and
 * UpdPrz hand the entered value to a job inside run() and close when that succeeds. UpdNwPr edits
 * the staged prices in a grid that a supplier and the article filter can narrow, and LeesArt
 * returns its choice as a text. The classes are private to this file; registerPriceRunForms makes
 * them known to the registry under their names.
 */
#include "pricing/forms/price_runs.h"

#include "core/form_names.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "pricing/copper_prices.h"
#include "pricing/form_names.h"
#include "pricing/new_purchase_prices.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/lookup/filter_form.h"
#include "ui/lookup/lookup_contract.h"

#include <QApplication>
#include <QProgressBar>

namespace orbelin {

namespace {

/// Asks for a rate and gives the cables the prices of that rate.
class RateRun : public KivForm {
public:
    using Job = RunReport (*)(Context&, const Decimal&);

    // The copper and preflex runs share this class and differ in captions, proposed rate and job.
    // The job is a plain function pointer that receives the rate as it stands when OK is pressed.
    RateRun(Context& ctx, const QString& caption, const QString& heading, const QString& rateCaption, Decimal proposed,
            Job job)
        : KivForm(ctx, {.caption = caption}), m_rate(std::move(proposed))
    {
        TextBox& rate = text(Binding(m_rate).like(f_arpx::ar_kopkoers));
        rate.named("KOERS");
        // Without a heading an empty item takes its place, as for the preflex run.
        setContent(Column{heading.isEmpty() ? Item() : Item(label(heading).bold()), Fields{{rateCaption, rate}},
                          okCancel([this, job] {
                              // If run() reports failure the dialog stays open with the rate still
                              // in it.
                              if (run([this, job] { job(context(), m_rate); }))
                                  release();
                          })});
    }

private:
    Decimal m_rate;
};

/// Makes the staged supplier prices of one group, or of all groups, the current ones.
class UpdPrz : public KivForm {
public:
    explicit UpdPrz(Context& ctx) : KivForm(ctx, {.caption = "Doorvoeren nieuwe aankoopprijzen", .modal = true})
    {
        // The choice left empty stands for all groups and is passed on as an empty code.
        ComboBox& group = combo(Binding(m_group).like(f_grpx::gr_cod), groupChoices());
        group.allowEmpty();
        m_bar->setMinimumWidth(320);
        m_bar->setValue(0);
        setContent(Column{Fields{{"Artikelgroep herberekenen", group}}, m_bar, okCancel([this] {
                              if (run([this] { applyNewPurchasePrices(context(), m_group, showProgress()); }))
                                  accept();
                          })});
    }

private:
    /// The bar follows the supplier rows as they are done; the window is painted meanwhile, but takes no input.
    std::function<void(qint64, qint64)> showProgress()
    {
        return [this](qint64 done, qint64 total) {
            // A maximum of 0 would turn the bar into a busy indicator, so a run without rows gets
            // 1. The value is capped at the total: 12 done of 10 shows 10, as QProgressBar ignores
            // a value above its maximum.
            m_bar->setMaximum(int(std::max<qint64>(total, 1)));
            m_bar->setValue(int(std::min(done, total)));
            // The run holds the event loop, so the bar would not keep up without this call.
            // Leaving out input events keeps a second click on OK from starting the run again
            // inside the first.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

    QString m_group;
    QProgressBar* m_bar = new QProgressBar;
};

/// The staged prices of the supplier rows, typed in the list; only the new price and discount take input.
class UpdNwPr : public KivForm {
public:
    // The first three columns carry a tag, and searchBehindSupplier counts on them being at
    // positions 0 to 2.
    explicit UpdNwPr(Context& ctx)
        : KivForm(ctx, {.caption = "Ingave nieuwe prijzen", .sizeable = true}),
          m_offers(make<KivBrowse>(f_larpx::table,
                                   GridColumns{
                                       GridColumn("Groep", f_larpx::lar_grc, f_larpx::tag::larart),
                                       GridColumn("Artikel", f_larpx::lar_cod, f_larpx::tag::larartcod),
                                       GridColumn("Ref. Lev", f_larpx::lar_ref, f_larpx::tag::ref),
                                       GridColumn("Bruto Akp", f_larpx::lar_btp),
                                       GridColumn("Korting", f_larpx::lar_kor),
                                       GridColumn("Nieuwe Akp", f_larpx::lar_nwakp).allowinput().enterisdown(),
                                       GridColumn("Nieuwe korting", f_larpx::lar_nwkor).allowinput().enterisdown(),
                                   }))
    {
        using namespace f_larpx;
        KeyInput& supplier = keyInput(*this, Binding(m_supplier).like(lvpx::lv_cod),
                                      {.mainindex = lvpx::tag::lvcod, .opzform = formNames::serlev, .nulllead = true});
        // The rows are filtered at each change of the code, but the search order follows when the
        // field is left.
        supplier.onChange([this] { showSupplier(); }).onLeave([this] { searchBehindSupplier(); });
        m_offers.height(18).setbackcolor().rowColors([this](const db::Row& row) {
            // Without a current row no line is coloured; otherwise the comparison by id marks the
            // cursor line in red.
            const db::Row* current = m_offers.current();
            return current && current->id() == row.id() ? CellColors{.fore = Qt::red} : CellColors{};
        });
        // "_" narrows the rows to the articles that the article filter keeps.
        m_offers.onKey([this](const KeyStroke& key) {
            // False leaves the key to the grid; true means that it has been dealt with here.
            if (!key.types('_'))
                return false;
            filterByArticle();
            return true;
        });
        m_offers.onUpdate([this] {
            setCaption(m_offers.zoekstr().isEmpty() ? oldcaption() : oldcaption() + " <" + m_offers.zoekstr() + ">");
        });
        DisplayBox& description = display(
            Binding([this] {
                const db::Row& offer = m_offers.row();
                return Value(context().db.lookup(f_arpx::tag::arcod, {offer[lar_grc], offer[lar_cod]}, f_arpx::ar_omn));
            }).like(f_arpx::ar_omn));
        description.named("AR_OMN");
        Button& print = button("", [this] { forms().open("prtnwprz"); });
        // The button can be used only while a form is registered under this name.
        print.icon("document-print").toolTip("Afdrukken nieuwe prijzen").tabStop(false).always().editOnlyIf([this] {
            return forms().isRegistered("prtnwprz");
        });
        setContent(Column{Fields{{"Leverancier", supplier.described(lvpx::lv_nam)}},
                          Row{m_offers, Column{description, Stretch()}},
                          Row{print, Stretch(), button("Sluiten", [this] { nvExit(); }).named("SLUITEN")}});
    }

    KivBrowse& offers() const { return m_offers; }

private:
    void showSupplier()
    {
        if (m_supplier.isEmpty())
            m_offers.resetfilterkey();
        else
            m_offers.setfilterkey(f_larpx::tag::larlevart, {m_supplier});
        refreshform();
    }

    void filterByArticle()
    {
        // No value leaves the list as it was. A filter without conditions removes the present one,
        // and anything else is put on the list.
        const std::optional<db::Expr> kept = filterOf(forms().run(formNames::filtart));
        if (!kept)
            return;
        using namespace f_larpx;
        // The condition speaks of fields of the article table, so it is wrapped in a subquery: a
        // supplier row stays when an article with its group and code meets the condition.
        m_offers.setFilter(
            kept->isNone()
                ? db::Expr()
                : db::exists(
                      db::Query(f_arpx::table).where(f_arpx::ar_grc == lar_grc && f_arpx::ar_cod == lar_cod && *kept)));
        refreshform();
    }

    /// With a supplier the search goes on behind his code.
    void searchBehindSupplier()
    {
        using namespace f_larpx::tag;
        const bool bySupplier = !m_supplier.isEmpty();
        const std::array<const db::Tag*, 3> tags =
            bySupplier ? std::array<const db::Tag*, 3>{&larlevart, &larlevcod, &larlefref}
                       : std::array<const db::Tag*, 3>{&largrc, &larartcod, &ref};
        for (int column = 0; column < 3; ++column) {
            m_offers.column(column).order(tags[column]);
            // The supplier code is read from m_supplier when the column asks for it, so it is not
            // frozen here. An empty function takes an earlier one away.
            m_offers.column(column).groep(bySupplier ? std::function<QString()>([this] { return m_supplier; })
                                                     : std::function<QString()>());
        }
    }

    KivBrowse& m_offers;
    QString m_supplier;
};

/// Links a supplier's reference to an article of the catalogue, or declines it.
class LeesArt : public KivForm {
public:
    explicit LeesArt(Context& ctx) : KivForm(ctx, {.caption = "Toewijzen artikel", .modal = true})
    {
        ComboBox& group = combo(Binding(m_group).like(f_arpx::ar_grc), groupChoices());
        group.allowEmpty();
        KeyInput& article = keyInput(*this, Binding(m_article).like(f_arpx::ar_cod),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(m_group),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .creaform = formNames::artikels});
        article.upper();
        // The result tells three cases apart. Ok gives the group in the first 3 characters and the
        // article in the next 25, so AB and X1 give "AB X1" with 23 spaces behind it. Declining
        // gives an empty text and cancelling gives EXIT. The fixed widths allow the text to be
        // split by position.
        setContent(Column{Fields{{"Leveranciers referentie", display(Binding(m_reference).like(f_larpx::lar_ref))},
                                 {"Omschrijving", display(Binding(m_description).like(f_arpx::ar_omn))},
                                 {"Groep", group},
                                 {"Artikel", article}},
                          Buttons{button("&Ok", [this] { accept(padRight(m_group, 3) + padRight(m_article, 25)); }),
                                  button("&Niet opnemen", [this] { accept(QString()); }),
                                  button("&Annuleren", [this] { accept(QString("EXIT")); })}});
    }

protected:
    // The opening parameters are the supplier's reference and then the description; group and
    // article start empty for the user to fill in.
    bool initvar() override
    {
        m_reference = parameters().text(1);
        m_description = parameters().text(2);
        return true;
    }

private:
    QString m_reference;
    QString m_description;
    QString m_group;
    QString m_article;
};

} // namespace

void registerPriceRunForms(FormRegistry& forms)
{
    // A factory is used because RateRun needs more than the context. The copper proposal is worked
    // out when the form is made, not at registration.
    forms.add(formNames::updkoppr, [](Context& ctx) {
        return std::make_unique<RateRun>(ctx, "Aanpassen prijzen ahv koperkoers",
                                         "Aanpassen prijzen koper en preflex artikels", "Nieuwe koers",
                                         proposedCopperRate(ctx), updkoppr);
    });
    forms.add(formNames::updpref, [](Context& ctx) {
        return std::make_unique<RateRun>(ctx, "Aanpassen prijzen ahv preflex koers", QString(), "Nieuwe preflexkoers",
                                         proposedPreflexRate, updpref);
    });
    forms.add<UpdPrz>(formNames::updprz);
    forms.add<UpdNwPr>(formNames::updnwpr);
    forms.add<LeesArt>(formNames::leesart);
    // The rows name article fields, which is why filterByArticle has to test the result against
    // the article table.
    forms.add<KivFilter>(formNames::filtart, FilterRows{{"&Code Artikel", upper(f_arpx::ar_cod)},
                                                        {"O&mschrijving", upper(f_arpx::ar_omn)},
                                                        {"&Groepscode", upper(f_arpx::ar_grc)}});
}

} // namespace orbelin
