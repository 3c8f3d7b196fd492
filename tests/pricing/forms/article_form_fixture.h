/*
 * Sets up the catalogue shared by the article form tests and gives them short ways to add rows,
 * open an article and read back what is stored. The constructor registers the forms and restarts
 * the article numbers before it adds rows. A test then adjusts rows or settings, calls
 * openArticle() and drives the form through ui; form(), status() and pageCaptions() need that form
 * to be open.
 */
#pragma once

#include "core/numbering.h"
#include "dataentry/forms/data_form.h"
#include "pricing/forms/article_form.h"
#include "pricing/forms/register_forms.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/koper.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"

namespace orbelin::test {

/// The article forms on a small catalogue: group KAB computes on the net price, group ALG on the gross one. Article
/// KAB/VOB3G25 has two suppliers.
class ArticleFormTest : public FormTest {
protected:
    ArticleFormTest()
    {
        ctx.appl.bevcre = false;
        ctx.sysvar.akgeg = true;
        ctx.ms.ms_rndakp = 4;
        registerPricingForms(ui.forms());
        // Numbers for new articles start again at 1, so tests can name the number they expect.
        ResetNummer(ctx, "ART");
        add({{f_grpx::gr_cod, "KAB"}, {f_grpx::gr_oms, "KABELS"}, {f_grpx::gr_berek, 2}});
        add({{lvpx::lv_cod, "000001"}, {lvpx::lv_nam, "Kabelfabriek"}});
        add({{lvpx::lv_cod, "000002"}, {lvpx::lv_nam, "Groothandel Noord"}});
        add({{f_arpx::ar_grc, "KAB"},
             {f_arpx::ar_cod, "VOB3G25"},
             {f_arpx::ar_omn, "VOB 3G2,5"},
             {f_arpx::ar_berek, 2}});
        // Both offers come to 60 net, 100 less 40% and 120 less 50%, while their gross prices
        // average 110. Tests of the means count on these figures.
        addOffer("000020", "000001", 100, 40);
        addOffer("000040", "000002", 120, 50);
    }

    using Values = std::initializer_list<std::pair<const db::AnyField&, Value>>;
    // The table is taken from the first field, so the list may not be empty and its fields must
    // belong to one table.
    db::Row add(Values values)
    {
        db::Row row(*values.begin()->first.table);
        for (const auto& [field, value] : values)
            row.setValue(field, value);
        ctx.db.insert(row);
        return row;
    }
    // The price goes into both lar_akpvv and lar_btp, and lar_gem marks the row as one that counts
    // in the means.
    db::Row addOffer(const QString& detail, const QString& supplier, Decimal price, Decimal discount)
    {
        using namespace f_larpx;
        return add({{lar_grc, "KAB"},
                    {lar_cod, "VOB3G25"},
                    {lar_det, detail},
                    {lar_lev, supplier},
                    {lar_munt, ctx.ms.ms_munt},
                    {lar_akpvv, price},
                    {lar_btp, price},
                    {lar_kor, discount},
                    {lar_gem, true}});
    }

    // Reads the database and not the form, so it shows what was really saved. The article must
    // exist.
    db::Row article(const QString& group, const QString& code)
    {
        return ctx.db.find(f_arpx::tag::arcod, {group, code}).value();
    }
    void openArticle(const QString& group = "KAB", const QString& code = "VOB3G25")
    {
        ui.open("artikels");
        // The key is the group filled out to three characters with the code right behind it:
        // "KABVOB3G25" by default.
        ui.run([&] { form().goTo(group.leftJustified(3) + code); });
    }
    Artikels& form() { return ui.form<Artikels>(); }
    RecordStatus status() { return form().editor().status(); }
    QStringList pageCaptions()
    {
        QStringList captions;
        for (const Page* page : ui.control<PageFrame>("pages").pages())
            captions.append(page->shownText());
        return captions;
    }
};

} // namespace orbelin::test
