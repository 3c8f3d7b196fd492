#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/report/export.h"
#include "platform/report/run.h"
#include "printing/flow_reading.h"
#include "printing/invoice_print.h"
#include "printing/print_job.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/recupel.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using printing::InvoiceBook;

/// The invoice of the show room: cable at 21 %, lamps at 6 % with a levy, 5 % global and 2 % cash discount, and
/// postage for a customer of price category 2 whose order stays under the threshold.
class InvoicePrintTest : public FirmTest {
protected:
    void SetUp() override
    {
        using namespace klpx;
        ctx.ms.ms_btwber = true;
        ctx.ms.ms_portord2 = 250;
        ctx.ms.ms_portmin2 = 12.50_d;
        ctx.ms.ms_portmeer2 = 0;
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, "K1")
                          .set(kl_nam, "Elektro Peeters")
                          .set(kl_str, "Kerkstraat 12")
                          .set(kl_pnr, "9000")
                          .set(kl_wpl, "GENT")
                          .set(kl_lnd, model::belgium)
                          .set(kl_eeg, "BE")
                          .set(kl_nbtw, "0412.345.678")
                          .set(kl_t, "N")
                          .set(kl_prijsgroep, "2"));
        ctx.db.insert(db::Row(recupel::table).set(recupel::re_code, "LAMP").set(recupel::re_oms_doc, "Recupel lampen"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "LMP").set(f_grpx::gr_batterij, true));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "LMP")
                          .set(f_arpx::ar_cod, "LED10")
                          .set(f_arpx::ar_omn, "Ledlamp 10 W")
                          .set(f_arpx::ar_fabcode, "PH-LED10")
                          .set(f_arpx::ar_recupel, "LAMP"));
        invoice = addInvoice("F", "00000042");
        addSection("000020", "Werf Gent");
        addLine({.detail = "000020",
                 .group = "KB",
                 .article = "XVB3G25",
                 .text = "Kabel XVB 3G2,5",
                 .quantity = 100,
                 .price = 1.20_d,
                 .discount = 10,
                 .vat = "3"});
        addLine({.detail = "000040",
                 .group = "LMP",
                 .article = "LED10",
                 .text = "Ledlamp 10 W",
                 .quantity = 4,
                 .price = 12.50_d,
                 .vat = "1",
                 .levy = 0.10_d});
    }

    struct Line {
        QString section = "000020";
        QString detail;
        QString group;
        QString article;
        QString text;
        Decimal quantity;
        Decimal price;
        Decimal discount = 0;
        QString vat = "3";
        Decimal levy = 0;
        bool breakdown = false;
    };

    db::Row addInvoice(const QString& kind, const QString& number)
    {
        using namespace f_hfpx;
        db::Row header(f_hfpx::table);
        header.set(hf_doc, kind)
            .set(hf_nr, number)
            .set(hf_klt, "K1")
            .set(hf_naam, "Elektro Peeters")
            .set(hf_dat, QDate(2026, 6, 10))
            .set(hf_mnt, model::euro)
            .set(hf_bvw, model::thirtyDays)
            .set(hf_stbtw, "3")
            .set(hf_taal, "N")
            .set(hf_ref, "WERF 12")
            .set(hf_glkort, 5)
            .set(hf_kkon, 2)
            .set(hf_transkost, true);
        ctx.db.insert(header);
        return header;
    }

    void addSection(const QString& code, const QString& title)
    {
        using namespace f_rfpx;
        ctx.db.insert(db::Row(f_rfpx::table)
                          .set(rf_doc, invoice[f_hfpx::hf_doc])
                          .set(rf_nr, invoice[f_hfpx::hf_nr])
                          .set(rf_rnr, code)
                          .set(rf_oms, title)
                          .set(rf_afdhf, true)
                          .set(rf_afddet, true));
    }

    void addLine(const Line& line)
    {
        using namespace f_dfpx;
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(df_doc, invoice[f_hfpx::hf_doc])
                          .set(df_nr, invoice[f_hfpx::hf_nr])
                          .set(df_rnr, line.section)
                          .set(df_det, line.detail)
                          .set(df_grc, line.group)
                          .set(df_art, line.article)
                          .set(df_oms, line.text)
                          .set(df_aant, line.quantity)
                          .set(df_vkp, line.price)
                          .set(df_kort, line.discount)
                          .set(df_btw, line.vat)
                          .set(df_recupel, line.levy)
                          .set(df_afddet, line.breakdown));
    }

    printing::InvoicePrint print(printing::InvoicePrintChoices choices = {})
    {
        std::optional<printing::InvoicePrint> made =
            printing::invoicePrint(ctx, InvoiceBook::Open, invoice[f_hfpx::hf_doc], invoice[f_hfpx::hf_nr], choices);
        if (!made)
            throw std::runtime_error("the invoice is not there");
        return *made;
    }

    /// The print rows as "text|quantity|price|total|VAT", in the order in which they print.
    static QStringList rowsOf(const printing::InvoicePrint& print,
                              const QStringList& fields = {"fk_doms", "fk_aant", "fk_prijs", "fk_totprijs", "fk_btw"})
    {
        const report::Rows& rows = print.source.data.rows;
        std::vector<size_t> positions;
        for (const QString& field : fields) {
            const auto found = std::ranges::find(rows.columns(), field, &report::Column::name);
            positions.push_back(size_t(found - rows.columns().begin()));
        }
        QStringList shown;
        report::Values values;
        for (const report::Rows::Reader read = rows.read(); read(values);) {
            QStringList cells;
            for (size_t position : positions)
                cells << values[position].toString();
            shown << cells.join('|');
        }
        return shown;
    }

    Decimal value(const printing::InvoicePrint& print, const QString& name)
    {
        return print.source.data.values.value(name.toLower()).number();
    }

    db::Row stored()
    {
        return ctx.db.find(f_hfpx::tag::code, {invoice[f_hfpx::hf_doc], invoice[f_hfpx::hf_nr]}).value();
    }

    db::Row invoice{f_hfpx::table};
};

TEST_F(InvoicePrintTest, TwoRatesALevyBothDiscountsAndPostageAddUpToTheCent)
{
    const printing::InvoicePrint made = print();
    // Beside its 10 % the cable shows the price before it: 100 at 1.20 less 10 % is 108.
    EXPECT_EQ(rowsOf(made), QStringList({"Kabel XVB 3G2,5|100|1.2|108|3", "Ledlamp 10 W|4|12.5|50|1",
                                         "Recupel lampen|4|0.1|0.4|3", "Globale documentkorting,  5.00 %|0|0|7.92|"}));
    // 158.40 of goods, less 7.92 global and 3.01 cash discount, plus 12.50 postage under 250.00: a base of 159.97.
    EXPECT_EQ(value(made, "tot_goederen"), 158.40_d);
    EXPECT_EQ(value(made, "Port"), 12.50_d);
    EXPECT_EQ(value(made, "tot_basis"), 159.97_d);
    EXPECT_EQ(value(made, "tot_btw"), 26.61_d);
    EXPECT_EQ(value(made, "tot_kontant"), 3.01_d);
    EXPECT_EQ(value(made, "tot_tebetalen"), 189.59_d) << "base and VAT, and the cash discount taken off the base";
    EXPECT_EQ(made.source.data.values.value("batterij"), Value(true));
}

TEST_F(InvoicePrintTest, InTwoCurrenciesEachPricedRowIsFollowedByItsSecondCurrencyLine)
{
    ctx.db.insert(
        db::Row(mntpx::table).set(mntpx::mt_cod, "000040").set(mntpx::mt_munt, "BEF").set(mntpx::mt_euro, 40.3399_d));
    ctx.ms.ms_fk2munt = true;
    ctx.ms.ms_munt2 = "000040";
    ctx.ms.ms_muntafk2 = "BEF";
    const printing::InvoicePrint made = print();
    EXPECT_EQ(rowsOf(made, {"fk_doms", "fk_vke", "fk_aant", "fk_prijs", "fk_totprijs", "fk_klein"}),
              QStringList({"Kabel XVB 3G2,5||100|1.2|108|.F.", "|BEF|0|43.57|4357|.T.", "Ledlamp 10 W||4|12.5|50|.F.",
                           "Recupel lampen||4|0.1|0.4|.F.", "|BEF|0|504.25|2017|.T.", "|BEF|0|4.03|16.12|.T.",
                           "Globale documentkorting,  5.00 %||0|0|7.92|.F."}));
    EXPECT_EQ(value(made, "tot_tebetalen2"), 7038.27_d) << "its own VAT summary, without the postage";
    EXPECT_EQ(value(made, "tot_goederen2"), 6390.12_d) << "4357 + 2017 + 16.12";
    EXPECT_EQ(value(made, "tot_tebetalen"), 189.59_d);
    EXPECT_EQ(made.totals.tFakBTW2->toPay.currency(), "BEF");
    EXPECT_EQ(made.totals.tFakBTW.toPay.currency(), made.totals.linesTotal.currency());
    EXPECT_NE(made.totals.tFakBTW.toPay.currency(), "BEF");
}

TEST_F(InvoicePrintTest, OnlyPaperMarksTheInvoiceAndFixesItsPostage)
{
    invoice.set(f_hfpx::hf_dat, QDate());
    ctx.db.save(invoice);
    printing::InvoicePrint made = print();
    EXPECT_EQ(printing::storeInvoicePrint(ctx, made, false), printing::StoreEnd::Stored);
    EXPECT_EQ(stored()[f_hfpx::hf_dat], QDate(2026, 6, 15)) << "an invoice without a date is dated on its first print";
    EXPECT_EQ(stored()[f_hfpx::hf_afd], "");
    EXPECT_EQ(stored()[f_hfpx::hf_port], 0);

    made = print();
    EXPECT_EQ(printing::storeInvoicePrint(ctx, made, true), printing::StoreEnd::Stored);
    EXPECT_EQ(stored()[f_hfpx::hf_afd], "*");
    EXPECT_EQ(stored()[f_hfpx::hf_port], 12.50_d);
    EXPECT_EQ(stored()[f_hfpx::hf_omr], 1);

    // Printed again, the postage is the stored one, whatever the thresholds say now.
    ctx.ms.ms_portmin2 = 20;
    EXPECT_EQ(value(print(), "Port"), 12.50_d);
}

TEST_F(InvoicePrintTest, ADocumentChangedWhileItPrintedIsNotMarked)
{
    const printing::InvoicePrint made = print();
    TestUser bob(firm);
    db::Row header = bob.ctx.db.find(f_hfpx::tag::code, {"F", "00000042"}).value();
    bob.ctx.db.save(header.set(f_hfpx::hf_ref, "WERF 13"));
    EXPECT_EQ(printing::storeInvoicePrint(ctx, made, true), printing::StoreEnd::Changed);
    EXPECT_EQ(stored()[f_hfpx::hf_afd], "");
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("intussen gewijzigd"));

    const printing::InvoicePrint again = print();
    db::Row line = ctx.db.first(db::Query(f_dfpx::table).where(f_dfpx::df_det == "000020")).value();
    bob.ctx.db.save(line.set(f_dfpx::df_aant, 101));
    EXPECT_EQ(printing::storeInvoicePrint(ctx, again, true), printing::StoreEnd::Changed) << "a line changed";
    EXPECT_EQ(stored()[f_hfpx::hf_afd], "");
}

TEST_F(InvoicePrintTest, ALineWhoseSectionHasNoRowIsPrintedAndCounted)
{
    addLine({.section = "000040", .detail = "000020", .text = "Werkuren", .quantity = 2, .price = 40});
    const printing::InvoicePrint made = print();
    EXPECT_EQ(rowsOf(made, {"fk_rnr", "fk_roms", "fk_doms"}),
              QStringList({"000020|Werf Gent|Kabel XVB 3G2,5", "000020|Werf Gent|Ledlamp 10 W",
                           "000020||Recupel lampen", "000040||Werkuren", "999999||Globale documentkorting,  5.00 %"}));
    EXPECT_EQ(value(made, "tot_goederen"), 238.40_d);
}

TEST_F(InvoicePrintTest, ALevyThatCameFromTheArticleGroupPrintsTheGroupsText)
{
    db::Row group = ctx.db.find(f_grpx::tag::grcod, {"LMP"}).value();
    ctx.db.save(group.set(f_grpx::gr_recupel, "LAMP"));
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "LMP")
                      .set(f_arpx::ar_cod, "LED5")
                      .set(f_arpx::ar_omn, "Ledlamp 5 W"));
    addLine({.detail = "000060",
             .group = "LMP",
             .article = "LED5",
             .text = "Ledlamp 5 W",
             .quantity = 2,
             .price = 8,
             .vat = "1",
             .levy = 0.10_d});
    const QStringList rows = rowsOf(print(), {"fk_doms", "fk_totprijs"});
    EXPECT_EQ(rows.mid(2, 3), QStringList({"Recupel lampen|0.4", "Ledlamp 5 W|16", "Recupel lampen|0.2"}));
}

TEST_F(InvoicePrintTest, LinesAreWordedAsChosenAndCompositionsShowTheirParts)
{
    using namespace f_sarpx;
    db::Row article = ctx.db.find(f_arpx::tag::arcod, {"LMP", "LED10"}).value();
    ctx.db.save(article.set(f_arpx::ar_link, "SET1"));
    for (const auto& [line, part, name] : {std::tuple{"000010", "KAP", "Kapje"}, {"000020", "", "Montage"}})
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(sar_cod, "SET1")
                          .set(sar_lnr, line)
                          .set(sar_grc, part[0] ? "LMP" : "")
                          .set(sar_art, part)
                          .set(sar_omn, name)
                          .set(sar_aant, 2));
    db::Row lamp = ctx.db.first(db::Query(f_dfpx::table).where(f_dfpx::df_det == "000040")).value();
    ctx.db.save(lamp.set(f_dfpx::df_afddet, true));
    addLine({.detail = "000060", .text = "Met plaatsing", .quantity = 0, .price = 0});

    const std::pair<LineWording, QStringList> cases[] = {
        {LineWording::Description,
         {"Met plaatsing|0|.F.", "Kabel XVB 3G2,5|100|.F.", "Ledlamp 10 W|4|.F.", "Recupel lampen|4|.F.", "Kapje|2|.T.",
          "Montage|2|.T.", "Globale documentkorting,  5.00 %|0|.F."}},
        {LineWording::Code,
         {"|0|.F.", "KB XVB3G25|100|.F.", "LMP LED10|4|.F.", "Recupel lampen|4|.F.", "LMP KAP|2|.T.", "|2|.T.",
          "Globale documentkorting,  5.00 %|0|.F."}},
        {LineWording::Both,
         {"Met plaatsing|0|.F.", "KB XVB3G25\r\nKabel XVB 3G2,5|100|.F.", "LMP LED10\r\nLedlamp 10 W|4|.F.",
          "Recupel lampen|4|.F.", "LMP KAP\r\nKapje|2|.T.", "Montage|2|.T.", "Globale documentkorting,  5.00 %|0|.F."}},
    };
    for (const auto& [wording, expected] : cases) {
        QStringList shown = rowsOf(print({.afdart = wording}), {"fk_doms", "fk_aant", "fk_klein"});
        EXPECT_EQ(shown, expected) << int(wording);
    }
}

TEST_F(InvoicePrintTest, AReprintFromTheHistoryTakesOutTheVatThatItsPricesInclude)
{
    using namespace f_fhhpx;
    using namespace f_fhpx;
    ctx.ms.ms_fakinc = true;
    db::Row header(f_fhhpx::table);
    header.set(fhh_doc, "K").set(fhh_nr, "00000007").set(fhh_klt, "K1").set(fhh_naam, "Elektro Peeters");
    header.set(fhh_mnt, model::euro).set(fhh_taal, "F").set(fhh_stbtw, "3");
    ctx.db.insert(header);
    const auto addLine = [&](const QString& detail, const QString& group, const QString& text, Decimal price) {
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, "K")
                          .set(fh_nrf, "00000007")
                          .set(fh_rnr, "000020")
                          .set(fh_det, detail)
                          .set(fh_gro, group)
                          .set(fh_oms, text)
                          .set(fh_aan, 1)
                          .set(fh_evv, price)
                          .set(fh_btw, "3"));
    };
    addLine("000041", "900", "Programmatie", 12.10_d);
    addLine("000040", "KB", "Kabel", 108.90_d);

    printing::InvoicePrintChoices choices{.reprintText = "Kopie op aanvraag van de klant"};
    std::optional<printing::InvoicePrint> made =
        printing::invoicePrint(ctx, InvoiceBook::History, "K", "00000007", choices);
    ASSERT_TRUE(made);
    EXPECT_EQ(rowsOf(*made, {"fk_det", "fk_doms", "fk_totprijs"}),
              QStringList({"000040|Kabel|108.9", "000041|Programmatie|12.1"}));
    EXPECT_EQ(value(*made, "tot_basis"), 100);
    EXPECT_EQ(value(*made, "tot_btw"), 21);
    EXPECT_EQ(value(*made, "tot_tebetalen"), 121);
    EXPECT_EQ(made->source.data.values.value("doc_title"), Value("NOTE DE CREDIT"));
    EXPECT_EQ(made->source.data.values.value("doc_note"), Value("Copie à la demande du client"))
        << "the dialog's own text speaks the document's language";
    EXPECT_EQ(made->source.data.values.value("tekst"), Value("Kopie op aanvraag van de klant"));

    // The customer renamed since: the copy is made out to the name on the document, at today's address.
    db::Row customer = ctx.db.find(klpx::tag::code, {"K1"}).value();
    ctx.db.save(customer.set(klpx::kl_nam, "Peeters Techniek NV").set(klpx::kl_str, "Veldstraat 3"));
    made = printing::invoicePrint(ctx, InvoiceBook::History, "K", "00000007", choices);
    EXPECT_EQ(made->source.data.values.value("doc_address"), Value("Elektro Peeters\nVeldstraat 3\n9000 GENT"));
    EXPECT_EQ(made->source.data.values.value("doc_customer"), Value("Elektro Peeters"));

    const auto mark = [&] { return ctx.db.find(f_fhhpx::tag::faktuur, {"K", "00000007"}).value()[fhh_afd]; };
    EXPECT_EQ(printing::storeInvoicePrint(ctx, *made, false), printing::StoreEnd::Stored);
    EXPECT_EQ(mark(), "");
    EXPECT_EQ(ctx.db.find(f_fhhpx::tag::faktuur, {"K", "00000007"}).value()[fhh_dat], QDate(2026, 6, 15));
    made = printing::invoicePrint(ctx, InvoiceBook::History, "K", "00000007", choices);
    EXPECT_EQ(printing::storeInvoicePrint(ctx, *made, true), printing::StoreEnd::Stored);
    EXPECT_EQ(mark(), "*");

    // The price reduction of the credit note comes off its lines as it did on the open one, not off programming.
    db::Row booked = ctx.db.find(f_fhhpx::tag::faktuur, {"K", "00000007"}).value();
    ctx.db.save(booked.set(fhh_vermind, 10));
    made = printing::invoicePrint(ctx, InvoiceBook::History, "K", "00000007", choices);
    EXPECT_EQ(rowsOf(*made, {"fk_det", "fk_doms", "fk_totprijs"}),
              QStringList({"000040|Kabel|98.01", "000041|Programmatie|12.1"}));
}

TEST_F(InvoicePrintTest, AReprintLeavesTheEmptiesWithoutTheGlobalDiscount)
{
    // The open invoice takes the global discount off every row; its reprint from the history spares the empties.
    ctx.db.save(invoice.set(f_hfpx::hf_glkort, 10).set(f_hfpx::hf_kkon, 0).set(f_hfpx::hf_transkost, false));
    addLine({.detail = "000060", .text = "Leeggoed haspel", .quantity = 2, .price = 25, .vat = "L"});
    const printing::InvoicePrint open = print();
    EXPECT_EQ(value(open, "TotKort"), 20.84_d) << "10 % of 208.40, empties included";

    using namespace f_fhhpx;
    db::Row header(f_fhhpx::table);
    header.set(fhh_doc, "F").set(fhh_nr, "00000042").set(fhh_klt, "K1").set(fhh_naam, "Elektro Peeters");
    header.set(fhh_mnt, model::euro).set(fhh_dat, QDate(2026, 6, 10)).set(fhh_stbtw, "3").set(fhh_glkort, 10);
    ctx.db.insert(header);
    for (const db::Row& line : ctx.db.rows(db::Query(f_dfpx::table).where(f_dfpx::df_nr == "00000042"))) {
        using namespace f_fhpx;
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, "F")
                          .set(fh_nrf, "00000042")
                          .set(fh_rnr, line[f_dfpx::df_rnr])
                          .set(fh_det, line[f_dfpx::df_det])
                          .set(fh_gro, line[f_dfpx::df_grc])
                          .set(fh_art, line[f_dfpx::df_art])
                          .set(fh_oms, line[f_dfpx::df_oms])
                          .set(fh_aan, line[f_dfpx::df_aant])
                          .set(fh_evv, line[f_dfpx::df_vkp])
                          .set(fh_kor, line[f_dfpx::df_kort])
                          .set(fh_btw, line[f_dfpx::df_btw])
                          .set(fh_recupel, line[f_dfpx::df_recupel]));
    }
    const std::optional<printing::InvoicePrint> reprint =
        printing::invoicePrint(ctx, InvoiceBook::History, "F", "00000042", {});
    ASSERT_TRUE(reprint);
    EXPECT_EQ(value(*reprint, "tot_goederen"), 208.40_d);
    EXPECT_EQ(value(*reprint, "TotKort"), 15.84_d) << "10 % of 158.40, the 50.00 of empties whole";
    EXPECT_EQ(rowsOf(*reprint).last(), "Globale documentkorting, 10.00 %|0|0|15.84|");
    const VatSummary& summary = reprint->totals.tFakBTW;
    const auto empties = std::ranges::find(summary.rows, "L", &VatRow::code);
    ASSERT_NE(empties, summary.rows.end());
    EXPECT_EQ(empties->goods, 50);
    EXPECT_EQ(value(*reprint, "tot_tebetalen"), 215.75_d) << "97.56 + 45.00 + 50.00, and 20.49 + 2.70 of VAT";
}

TEST_F(InvoicePrintTest, OnlyAnInvoiceAsksForPaymentAndACreditNoteAsksTheVatBack)
{
    const auto said = [](const printing::InvoicePrint& made, const char* name) {
        return made.source.data.values.value(name).toString();
    };
    const printing::InvoicePrint bill = print();
    EXPECT_EQ(bill.source.data.values.value("doc_tebetalen"), Value(true));
    EXPECT_EQ(said(bill, "doc_vatnotes"), "");

    invoice = addInvoice("K", "00000042");
    ctx.db.save(invoice.set(f_hfpx::hf_taal, "F").set(f_hfpx::hf_transkost, false));
    addSection("000020", "Retour");
    addLine({.detail = "000020", .text = "Kabel retour", .quantity = 1, .price = 50});
    const printing::InvoicePrint credit = print();
    EXPECT_EQ(said(credit, "vwpdoc"), "K");
    EXPECT_EQ(credit.source.data.values.value("doc_tebetalen"), Value(false));
    EXPECT_EQ(said(credit, "doc_vatnotes"),
              "TVA à reverser à l'État dans la mesure où elle a été initialement déduite.");

    // The certification formula of a customer who asks for it: the sum in words after the words that certify it.
    EXPECT_TRUE(said(print({.formula = true}), "doc_formule").startsWith("CERTIFIE SINCERE ET VERITABLE CINQUANTE"))
        << said(print({.formula = true}), "doc_formule").toStdString();
    ctx.db.save(invoice.set(f_hfpx::hf_taal, "N"));
    EXPECT_TRUE(
        said(print({.formula = true}), "doc_formule").startsWith("Voor waar en echt verklaard voor de som van "))
        << said(print({.formula = true}), "doc_formule").toStdString();
    ctx.db.save(invoice.set(f_hfpx::hf_taal, "F"));

    // Without VAT there is nothing to give back.
    db::Row line = ctx.db.first(db::Query(f_dfpx::table).where(f_dfpx::df_doc == "K")).value();
    ctx.db.save(line.set(f_dfpx::df_btw, "E"));
    EXPECT_FALSE(said(print(), "doc_vatnotes").contains("reverser"));
}

TEST_F(InvoicePrintTest, AbroadLeviesTakeTheVatStatusAndProgrammingIsAServiceWhoseVatTheCustomerOwes)
{
    ctx.db.save(invoice.set(f_hfpx::hf_stbtw, "E").set(f_hfpx::hf_transkost, false));
    for (db::Row line : ctx.db.rows(db::Query(f_dfpx::table)))
        ctx.db.save(line.set(f_dfpx::df_btw, "E")
                        .set(f_dfpx::df_progeenh, line[f_dfpx::df_art] == "LED10" ? 2 : 0)
                        .set(f_dfpx::df_prog_tarief, 12.50_d));
    const printing::InvoicePrint made = print();
    EXPECT_EQ(rowsOf(made).mid(1, 3),
              QStringList({"Ledlamp 10 W|4|12.5|50|E", "Recupel lampen|4|0.1|0.4|E", "Programmatie|8|12.5|100|B"}));
    const QString notes = made.source.data.values.value("doc_vatnotes").toString();
    EXPECT_TRUE(notes.contains("intracommunautaire levering")) << notes.toStdString();
    EXPECT_TRUE(notes.contains("verlegging van heffing")) << notes.toStdString();
    EXPECT_EQ(value(made, "tot_btw"), 0);
}

TEST_F(InvoicePrintTest, TheFlowingWordDocumentOfAnInvoiceAndACreditNoteShowsEveryAmountWholeInAWordProcessor)
{
    if (const std::optional<QString> missing = flowReadersMissing())
        GTEST_SKIP() << missing->toStdString();
    QTemporaryDir files;
    const QString folder = qEnvironmentVariable("ORBELIN_SHOTS", files.path());
    const std::optional<FlowRead> invoiceRead = readFlow(ctx, "factuur", print().source, folder, "factuur_flow");
    ASSERT_TRUE(invoiceRead);
    expectAmountsWhole(*invoiceRead, "factuur");
    expectTotalReadable(*invoiceRead, {"Te", "betalen", "EUR"}, folder, "factuur_flow");

    invoice = addInvoice("K", "00000043");
    addLine({.detail = "000010",
             .group = "KB",
             .article = "XVB3G25",
             .text = "Kabel XVB 3G2,5 terug",
             .quantity = 12,
             .price = 1.20_d,
             .vat = "3"});
    addLine({.detail = "000020",
             .group = "LMP",
             .article = "LED10",
             .text = "Ledlamp 10 W terug",
             .quantity = 2,
             .price = 12.50_d,
             .vat = "3"});
    const std::optional<FlowRead> creditRead = readFlow(ctx, "factuur", print().source, folder, "creditnota_flow");
    ASSERT_TRUE(creditRead);
    expectAmountsWhole(*creditRead, "creditnota");
    expectTotalReadable(*creditRead, {"Totaal", "EUR"}, folder, "creditnota_flow");
}

TEST_F(InvoicePrintTest, TheWordDocumentByPlaceShowsTheTotalToPayOnItsBarAndEveryAmountWholeInAWordProcessor)
{
    if (const std::optional<QString> missing = flowReadersMissing())
        GTEST_SKIP() << missing->toStdString();
    if (!installed("pdftoppm"))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the laid-out document is not looked at";
    printing::PrintSettings settings{.rapport = "factuur", .printheader = true};
    report::Job job = test::firstPassJob(ctx, print().source, "factuur");
    job.letterhead = settings.letterhead();
    // The texts that stand on a dark bar of the first page, as the total to pay does, and those aligned right that
    // end where another text begins, as the amounts of the VAT table do.
    std::vector<std::pair<QRectF, QColor>> onBars;
    std::vector<QRectF> besideOthers;
    {
        report::Run run(job);
        const std::optional<report::Page> page = run.nextPage();
        ASSERT_TRUE(page);
        std::vector<const report::Mark*> bars;
        for (const report::Block& block : page->blocks)
            for (const report::Mark& mark : block.marks)
                if (mark.kind == report::MarkKind::Box && mark.style.fill.isValid() &&
                    mark.style.fill.lightness() < 128)
                    bars.push_back(&mark);
        for (const report::Block& block : page->blocks)
            for (const report::Mark& mark : block.marks)
                for (const report::Mark* bar : bars)
                    if (mark.kind == report::MarkKind::Text && !mark.lines.join("").trimmed().isEmpty() &&
                        bar->rect.contains(mark.rect.center()))
                        onBars.emplace_back(mark.rect, bar->style.fill);
        for (const report::Block& block : page->blocks)
            for (const report::Mark& mark : block.marks)
                for (const report::Block& other : page->blocks)
                    for (const report::Mark& next : other.marks)
                        if (mark.kind == report::MarkKind::Text && next.kind == report::MarkKind::Text &&
                            mark.style.align == report::Align::Right && !mark.lines.join("").trimmed().isEmpty() &&
                            !next.lines.join("").trimmed().isEmpty() && next.rect.top() < mark.rect.bottom() &&
                            next.rect.bottom() > mark.rect.top() && next.rect.left() >= mark.rect.right() - 0.1 &&
                            next.rect.left() < mark.rect.right() + 1)
                            besideOthers.push_back(mark.rect);
    }
    ASSERT_GE(besideOthers.size(), 2) << "the invoice has no amounts side by side";
    ASSERT_FALSE(onBars.empty()) << "the invoice has no text on a dark bar";

    QTemporaryDir files;
    const QString folder = qEnvironmentVariable("ORBELIN_SHOTS", files.path());
    const QString path = QDir(folder).filePath("factuur_plaats.rtf");
    ASSERT_TRUE(report::exportFile(job, report::Format::Word, path).ok());
    const std::optional<QString> pdf = officeConvert(path, "pdf", QDir(folder).filePath("office"));
    ASSERT_TRUE(pdf);
    constexpr int dotsPerInch = 200;
    const QString picture = QDir(folder).filePath("factuur_plaats");
    const ProgramRun rendered =
        runProgram("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dotsPerInch), *pdf, picture});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.errors.toStdString();
    const QImage page(picture + ".png");
    ASSERT_FALSE(page.isNull());
    const double dotsPerMillimetre = dotsPerInch / 25.4;
    for (const auto& [rect, fill] : onBars) {
        // Where the text stands the bar shows around its letters, and the letters show on it.
        int barColoured = 0, light = 0, all = 0;
        const QRect dots((rect.topLeft() * dotsPerMillimetre).toPoint(),
                         (rect.bottomRight() * dotsPerMillimetre).toPoint());
        for (int y = dots.top(); y <= dots.bottom(); ++y)
            for (int x = dots.left(); x <= dots.right(); ++x) {
                const QColor dot = page.pixelColor(x, y);
                ++all;
                if (std::abs(dot.red() - fill.red()) + std::abs(dot.green() - fill.green()) +
                        std::abs(dot.blue() - fill.blue()) <
                    60)
                    ++barColoured;
                else if (dot.lightness() > 200)
                    ++light;
            }
        ASSERT_GT(all, 0);
        EXPECT_GT(barColoured, all / 3) << "the bar is hidden behind its text at " << dots.x() << "," << dots.y();
        EXPECT_GT(light, all / 50) << "no letters on the bar at " << dots.x() << "," << dots.y();
    }
    // The program's own PDF of the same pages, to hold the word processor's against.
    const QString paper = QDir(folder).filePath("factuur_plaats_papier.pdf");
    ASSERT_TRUE(report::exportFile(job, report::Format::Pdf, paper).ok());
    const ProgramRun own =
        runProgram("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dotsPerInch), paper, paper});
    ASSERT_EQ(own.exitCode, 0) << own.errors.toStdString();
    const QImage printed(paper + ".png");
    ASSERT_FALSE(printed.isNull());
    const auto ink = [&](const QImage& image, const QRectF& rect) {
        int dark = 0;
        for (int y = qRound((rect.top() - 0.5) * dotsPerMillimetre);
             y <= qRound((rect.bottom() + 0.5) * dotsPerMillimetre); ++y)
            for (int x = qRound(rect.left() * dotsPerMillimetre); x < qRound(rect.right() * dotsPerMillimetre); ++x)
                if (image.pixelColor(x, y).lightness() < 160)
                    ++dark;
        return dark;
    };
    for (const QRectF& rect : besideOthers) {
        // The last character of a text aligned right shows beside the frame of the text that follows it.
        const QRectF end(rect.right() - 1, rect.top(), 1, rect.height());
        EXPECT_GT(ink(page, end), ink(printed, end) * 2 / 3)
            << "the end of the text at " << qRound(rect.left() * dotsPerMillimetre) << ","
            << qRound(rect.top() * dotsPerMillimetre) << " is covered";
    }
}

TEST_F(InvoicePrintTest, OnPaperInDutchAndFrenchOnOnePageOrOverThree)
{
    ctx.ms.ms_fnaam = "Elektrogroothandel Vermeulen";
    ctx.ms.ms_fstraat = "Industrieweg 14";
    ctx.ms.ms_fpnr = "2800";
    ctx.ms.ms_fwpl = "Mechelen";
    ctx.ms.ms_fbtw = "0412.345.678";
    ctx.ms.ms_fhr = "Mechelen 0412.345.678";
    ctx.ms.ms_fbank1 = "IBAN BE68 5390 0754 7034  ·  BIC TRIOBEBB";
    QTemporaryDir files;
    const auto render = [&](const QString& name) {
        const printing::InvoicePrint made = print();
        printing::PrintSettings settings{.rapport = "factuur", .printheader = true};
        report::Job job = test::firstPassJob(ctx, made.source, "factuur");
        job.letterhead = settings.letterhead();
        const QString folder = qEnvironmentVariable("ORBELIN_SHOTS");
        const QString path = QDir(folder.isEmpty() ? files.path() : folder).filePath(name + ".pdf");
        const report::Outcome outcome = report::exportFile(job, report::Format::Pdf, path);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        return outcome.pages;
    };
    EXPECT_EQ(render("factuur"), 1);
    ctx.db.save(invoice.set(f_hfpx::hf_taal, "F"));
    EXPECT_EQ(render("factuur_fr"), 1);
    for (int n = 1; n <= 70; ++n)
        addLine({.detail = QString("%1").arg(100 + n, 6, 10, QChar('0')),
                 .group = "KB",
                 .article = "XVB3G25",
                 .text = QString("Kabel XVB 3G2,5 haspel %1").arg(n),
                 .quantity = n,
                 .price = 1.20_d,
                 .vat = n % 5 ? "3" : "1",
                 .levy = 0.10_d});
    EXPECT_GE(render("factuur_long"), 3);
    // A line keeps its levy on its page: every page starts with a line, never with the levy of the page before.
    const printing::InvoicePrint made = print();
    report::Run run(test::firstPassJob(ctx, made.source, "factuur"));
    int pages = 0;
    while (const std::optional<report::Page> page = run.nextPage()) {
        ++pages;
        const auto first = std::ranges::find(page->blocks, report::BandKind::Detail, &report::Block::kind);
        ASSERT_NE(first, page->blocks.end());
        const QString text = first->marks.empty() ? QString() : first->marks.front().lines.value(0);
        EXPECT_TRUE(text.startsWith("Kabel") || text.startsWith("Ledlamp")) << pages << ": " << text.toStdString();
    }
    EXPECT_GE(pages, 3);

    invoice = addInvoice("K", "00000043");
    addSection("000020", "Retour werf Gent");
    addLine({.detail = "000020", .text = "Retourbon nr 17 van 12/06/2026", .quantity = 0, .price = 0});
    addLine({.detail = "000040",
             .group = "KB",
             .article = "XVB3G25",
             .text = "Kabel XVB 3G2,5",
             .quantity = 20,
             .price = 1.20_d});
    EXPECT_EQ(render("kredietnota"), 1);
}

} // namespace
} // namespace orbelin::test
