/*
 * Stores customers, articles and a project in the database and hands tests a document editor that
 * is ready for lines. The constructor fills the tables; started() builds on editor() and brings a
 * document to the point where addLine() can work. A delivery note gets there through rows stored
 * beforehand, the other kinds through a new document with a customer and an origin. The small
 * readers at the end query the article again on each call, so a test can compare figures before
 * and after a step.
 */
#pragma once

#include "core/appl.h"
#include "documents/document_editor.h"
#include "platform/db/database.h"
#include "pricing/price_fixture.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_grpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_klprz.h"
#include "schema/f_ofhpx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "setup/model_dossier.h"

namespace orbelin::test {

/// The price catalogue with customers who can be sold to: Maes (Dutch), Dupont (French, with a fixed price of his
/// own) and a blocked one; project 00000001; group KAB holds its sellers to a margin of 10 %.
class DocumentTest : public FirmTest, public PriceData {
protected:
    // FirmTest is the first base, so ctx exists by the time PriceData is built with it; the order
    // of the two bases matters.
    DocumentTest() : PriceData(ctx)
    {
        using namespace klpx;
        ctx.appl.bevcre = false;
        change(customerRow(),
               {{kl_opv, "MAES"}, {kl_t, "N"}, {kl_mnt, model::euro}, {kl_agt, model::agent}, {kl_srt, "B"}});
        add({{kl_cod, dupont},
             {kl_opv, "DUPONT"},
             {kl_t, "F"},
             {kl_prijsgroep, "2"},
             {kl_mnt, model::euro},
             {kl_agt, model::agent},
             {kl_srt, "B"}});
        add({{kl_cod, blocked}, {kl_opv, "GESPERD"}, {kl_geblok, true}});
        // The row names the customer as well as the article's group and code, so 61 is Dupont's
        // price for gross alone; net gets no such row here.
        add({{f_klprz::kp_code, "K"},
             {f_klprz::kp_klt, dupont},
             {f_klprz::kp_vangrc, gross.group},
             {f_klprz::kp_vanart, gross.code},
             {f_klprz::kp_prijs, 61}});
        // Both articles start with 100 in ar_vor, the field that stock() reads, so a test can
        // count from a known figure.
        for (const ArticleKey& article : {gross, net})
            change(articleRow(article), {{f_arpx::ar_verp, "10"},
                                         {f_arpx::ar_omf, "Câble " + article.code},
                                         {f_arpx::ar_nve, "M"},
                                         {f_arpx::ar_fve, "MF"},
                                         {f_arpx::ar_gak, 80},
                                         {f_arpx::ar_btw, "3"},
                                         {f_arpx::ar_vor, 100}});
        change(groupRow(), {{f_grpx::gr_marge, 10}});
        add({{f_pjhpx::ph_nr, project}, {f_pjhpx::ph_oms, "Werf"}, {f_pjhpx::ph_stat, "S"}});
    }

    std::unique_ptr<DocumentEditor> editor(DocumentKind kind, Context& as)
    {
        return std::make_unique<DocumentEditor>(as, kind);
    }

    /// A new document of the kind with Maes as customer, and the header that lines need.
    std::unique_ptr<DocumentEditor> started(DocumentKind kind, const QString& customer = {})
    {
        auto document = editor(kind, ctx);
        if (kind == DocumentKind::DeliveryNote) {
            // Delivery notes are made from orders; this is what such a conversion leaves.
            const QString number = QString::number(++m_notes).rightJustified(8, '0');
            // The counter is raised before use, so the first note of a test is 00000001 and the
            // second 00000002.
            add({{f_hlpx::hl_nrl, number},
                 {f_hlpx::hl_klt, maes},
                 {f_hlpx::hl_naam, "MAES"},
                 {f_hlpx::hl_mnt, model::euro},
                 {f_hlpx::hl_oorspr, model::origin},
                 {f_hlpx::hl_agent, model::agent},
                 {f_hlpx::hl_stbtw, "3"},
                 {f_hlpx::hl_taal, "N"},
                 {f_hlpx::hl_dat, firm.clock.today()}});
            add({{f_rlpx::rl_lnr, number}, {f_rlpx::rl_rnr, "000020"}, {f_rlpx::rl_oms, "Standaardrubriek"}});
            // The rows above must be stored first: the form looks the note up by its number and
            // only then opens it for editing.
            EXPECT_TRUE(document->form().showExact(number));
            EXPECT_TRUE(document->form().nvEdit());
            return document;
        }
        EXPECT_TRUE(document->form().nvNew());
        if (kind == DocumentKind::Quote) {
            // Only a quote needs its number accepted as a separate step, before the customer is
            // chosen.
            EXPECT_TRUE(document->form().acceptKey(document->header()[f_ofhpx::oh_nr]));
        }
        // An empty customer means Maes, so this method cannot give a document without a customer.
        EXPECT_TRUE(document->chooseCustomer(customer.isEmpty() ? maes : customer));
        document->chooseOrigin(model::origin);
        return document;
    }

    /// Adds a line with that article and quantity.
    void addLine(DocumentEditor& document, const ArticleKey& article, const Decimal& quantity)
    {
        // A failed ASSERT leaves only this helper; the test that called it runs on, with the
        // failure recorded.
        ASSERT_TRUE(document.newLine());
        ASSERT_TRUE(document.chooseArticle(article.group, article.code));
        ASSERT_TRUE(document.enterQuantity(quantity));
    }

    Decimal figure(const ArticleKey& article, const db::NumberField& field) { return articleRow(article)[field]; }
    Decimal stock(const ArticleKey& article) { return figure(article, f_arpx::ar_vor); }
    Decimal reserved(const ArticleKey& article) { return figure(article, f_arpx::ar_ibo); }
    /// The sum of the article's movement log.
    Decimal logged(const ArticleKey& article)
    {
        using namespace f_bvpx;
        // Without movements the loop adds nothing and the sum keeps its starting value.
        Decimal sum;
        for (const db::Row& row :
             ctx.db.rows(db::Query(f_bvpx::table).where(bv_grc == article.group && bv_art == article.code)))
            sum += row[bv_aant];
        return sum;
    }

    // These members are initialised before the constructor's body runs, which already uses them as
    // keys.
    const QString dupont = "000002";
    const QString blocked = "000003";
    const QString project = "00000001";

private:
    // Each test has its own fixture object, so the count starts again for each test.
    int m_notes = 0;
};

} // namespace orbelin::test
