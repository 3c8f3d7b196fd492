/*
 * Converts quotes into orders, and orders into warehouse slips, invoices and delivery notes, and
 * checks what each step leaves behind. An order line carries a balance in do_aant, the quantity to
 * deliver now in do_nulev and the quantity delivered in do_gelev. Invoicing or delivering moves
 * quantities between these and lowers the stock and the reservation of the article, which stockOf
 * shows as stock/reservation; a quote made into an order only reserves. The conversions ask the
 * user first, so a test queues an answer before each call. An empty result means that nothing was
 * made.
 */
#include "docflow/order_conversions.h"

#include "core/document_numbers.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "documents/document_header.h"
#include "flow_fixture.h"
#include "schema/f_kapx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/promdet.h"
#include "schema/promo.h"

#include <barrier>
#include <set>
#include <thread>

namespace orbelin::test {
namespace {

using namespace f_dopx;
using namespace f_hopx;

class QuoteToOrder : public FlowTest {
protected:
    // The name, date, currency and language are fixed, and the tests look for them on the order.
    // The kind goes into oh_srt and decides the VAT status of the order.
    void addQuote(const QString& number, const QString& customer, const QString& kind = "B")
    {
        using namespace f_ofhpx;
        ctx.db.insert(db::Row(f_ofhpx::table)
                          .set(oh_nr, number)
                          .set(oh_klt, customer)
                          .set(oh_opv, "Dhr. Peeters")
                          .set(oh_dat, QDate(2026, 5, 4))
                          .set(oh_srt, kind)
                          .set(oh_mnt, "EUR")
                          .set(oh_taal, "N"));
    }

    // A line is identified by quote, section and code together, so different sections may use the
    // same code.
    void addQuoteLine(const QString& quote, const QString& section, const QString& code, const QString& article,
                      const Decimal& quantity)
    {
        using namespace f_ofdpx;
        // Every line starts with the promotion code OUD. If that code is still on the order line,
        // no promotion was applied to it.
        ctx.db.insert(db::Row(f_ofdpx::table)
                          .set(od_nr, quote)
                          .set(od_rnr, section)
                          .set(od_lnr, code)
                          .set(od_grc, article.isEmpty() ? "" : "KB")
                          .set(od_art, article)
                          .set(od_oms, article.isEmpty() ? "Tekst" : "Kabel " + article)
                          .set(od_aant, quantity)
                          .set(od_promo, "OUD"));
    }

    // A promotion takes two rows: one with the article and the 3 points for every "per" pieces,
    // and one with the period in which it runs. The code ties them together.
    void addPromotion(const QString& code, const QString& article, QDate until, const Decimal& per = 10)
    {
        ctx.db.insert(db::Row(promdet::table)
                          .set(promdet::pd_code, code)
                          .set(promdet::pd_grc, "KB")
                          .set(promdet::pd_art, article)
                          .set(promdet::pd_per, per)
                          .set(promdet::pd_punten, 3));
        ctx.db.insert(db::Row(promo::table)
                          .set(promo::pr_code, code)
                          .set(promo::pr_datvan, QDate(2026, 1, 1))
                          .set(promo::pr_dattot, until));
    }
};

TEST_F(QuoteToOrder, MakesOneSectionWithEveryLineReservedAndTheCustomersTerms)
{
    addCustomer("000001");
    db::Row customer = *ctx.db.find(klpx::tag::code, {"000001"});
    // Terms that the quote does not have, so the 60D and the 2 on the order can only come from the
    // customer.
    customer.set(klpx::kl_bvw, "60D").set(klpx::kl_kkon, Decimal(2));
    ctx.db.save(customer);
    addArticle("A");
    addQuote("00000007", "000001");
    // Three sections that use the codes 000020 and 000040 again. The order has one section, so its
    // six lines must be renumbered from 000020 to 000120.
    for (const QString section : {"000020", "000040", "000060"}) {
        addQuoteLine("00000007", section, "000020", "A", 2);
        addQuoteLine("00000007", section, "000040", "", 0);
    }

    prompt.willAnswer(Answer::Yes);
    const QString order = OffOrd(ctx, "00000007");
    ASSERT_EQ(order, "00000001");
    const db::Row header = *ctx.db.find(f_hopx::tag::code, {order});
    EXPECT_EQ(header[ho_oms], "ORDER VAN OFFERTE 7 VAN 04.05.26");
    EXPECT_EQ(header[ho_naam], "Dhr. Peeters");
    EXPECT_EQ(header[ho_bvw], "60D");
    EXPECT_EQ(header[ho_kkon], 2);
    EXPECT_EQ(header[ho_oorspr], "BU");
    EXPECT_EQ(header[ho_stbtw], ctx.ms.ms_btw);
    EXPECT_EQ(header[ho_bonnr], "00000007");
    const auto lines = ctx.db.rows(db::Query(f_dopx::tag::code, {order}).orderBy(f_dopx::tag::code));
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0][do_det], "000020");
    EXPECT_EQ(lines[5][do_det], "000120");
    EXPECT_EQ(lines[1][do_oms], "Tekst");
    // The full quantity of the quote is set to be delivered now.
    EXPECT_EQ(lines[0][do_nulev], 2);
    EXPECT_EQ(lines[0][do_btw], "3");
    EXPECT_EQ(lines[0][do_imp], "700000");
    // Three lines of 2 reserve 6 pieces; the stock itself stays at 100 until something is
    // delivered.
    EXPECT_EQ(stockOf("A"), "100/6");

    // Converting again makes a second order, with a second reservation.
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(OffOrd(ctx, "00000007"), "00000002");
    EXPECT_EQ(stockOf("A"), "100/12");
}

TEST_F(QuoteToOrder, MakesTheHeaderOfAnOrderTypedForTheCustomerButForWhatTheQuoteCarries)
{
    // The customer is of kind U while the quote below is of kind B, so ho_srt and ho_stbtw show
    // that the quote decides.
    addCustomer("000001", "M", "A", "U");
    db::Row customer = *ctx.db.find(klpx::tag::code, {"000001"});
    // Language F and currency USD differ from the N and EUR of the quote, which shows whose value
    // ends up on the order.
    customer.set(klpx::kl_wpl, "Gent")
        .set(klpx::kl_bvw, "60D")
        .set(klpx::kl_lvw, "FRANCO")
        .set(klpx::kl_kkon, Decimal(2))
        .set(klpx::kl_kort, Decimal(3))
        .set(klpx::kl_agt, "AG1")
        .set(klpx::kl_kom, Decimal(5))
        .set(klpx::kl_port, true)
        .set(klpx::kl_t, "F")
        .set(klpx::kl_mnt, "USD")
        .set(klpx::kl_prog_tarief, "PT1");
    ctx.db.save(customer);
    // An order typed by hand takes this address as its delivery address. It has to exist for the
    // difference in ho_levad to show at the end.
    ctx.db.insert(
        db::Row(f_kapx::table).set(f_kapx::ka_ref, "000001").set(f_kapx::ka_cod, "000001").set(f_kapx::ka_gem, "Gent"));
    ctx.sysvar.transporteur = "TR1";
    addArticle("A");
    addQuote("00000007", "000001", "B");
    addQuoteLine("00000007", "000020", "000020", "A", 2);

    prompt.willAnswer(Answer::Yes);
    const QString order = OffOrd(ctx, "00000007");
    const db::Row converted = *ctx.db.find(f_hopx::tag::code, {order});

    // The order as it would be if typed by hand, built in memory and not saved. It gets the number
    // and customer of the converted order, so that these fields compare equal as well.
    db::Row typed(f_hopx::table);
    typed.set(ho_nr, order).set(ho_klt, "000001");
    initialValues(ctx, DocumentKind::Order, typed);
    customerDefaults(ctx, DocumentKind::Order, typed, false);

    // What the conversion takes from the quote, from the firm's settings or as fixed values, and what it leaves open;
    // every other field is what the customer gives an order typed by hand.
    const std::set<QString> carried = {"ho_naam",
                                       "ho_ref",
                                       "ho_srt",
                                       "ho_mnt",
                                       "ho_mntafk",
                                       "ho_omr",
                                       "ho_lvw",
                                       "ho_imp",
                                       "ho_stimp",
                                       "ho_stbtw",
                                       "ho_stkom",
                                       "ho_bonnr",
                                       "ho_oms",
                                       "ho_taal",
                                       "ho_opmaak",
                                       "ho_oorspr",
                                       "ho_detail",
                                       "ho_pj",
                                       "ho_geen_programmatie",
                                       "ho_prog_tarief",
                                       "ho_levad",
                                       "ho_trans",
                                       "ho_levjj"};
    // Goes through the fields of the table itself, so a field added to it later is compared too,
    // until someone names it in the list above.
    for (const db::AnyField* field : f_hopx::table.fields()) {
        if (!carried.contains(field->name)) {
            EXPECT_EQ(converted.value(*field), typed.value(*field)) << field->name;
        }
    }
    // The loop would also pass if a field were empty on both orders. These checks make sure that
    // the customer's values were filled in.
    EXPECT_EQ(converted[ho_wpl], "Gent");
    EXPECT_EQ(converted[ho_agent], "AG1");
    EXPECT_EQ(converted[ho_glkort], 3);
    EXPECT_TRUE(converted[ho_transkost]);

    EXPECT_EQ(converted[ho_naam], "Dhr. Peeters");
    EXPECT_EQ(converted[ho_lvw], "FRANCO");
    EXPECT_EQ(converted[ho_taal], "N");
    EXPECT_EQ(converted[ho_mnt], "EUR");
    EXPECT_EQ(converted[ho_srt], "B");
    EXPECT_EQ(converted[ho_stbtw], ctx.ms.ms_btw);
    EXPECT_EQ(converted[ho_stkom], ctx.ms.ms_kom);
    EXPECT_EQ(converted[ho_prog_tarief], "");
    EXPECT_EQ(converted[ho_levad], "");
    // The typed order has an address where the converted one has none, which is why ho_levad is
    // among the fields left out of the comparison.
    EXPECT_EQ(typed[ho_levad], "000001");
    EXPECT_EQ(converted[ho_trans], "");
    EXPECT_EQ(converted[ho_levjj], 0);
}

TEST_F(QuoteToOrder, WithoutTheCustomerLeavesTheCustomersTermsEmpty)
{
    addArticle("A");
    // Customer 000009 is not stored. The order is made all the same and keeps the code and the
    // name from the quote.
    addQuote("00000007", "000009");
    addQuoteLine("00000007", "000020", "000020", "A", 1);
    prompt.willAnswer(Answer::Yes);
    const db::Row header = *ctx.db.find(f_hopx::tag::code, {OffOrd(ctx, "00000007")});
    EXPECT_EQ(header[ho_klt], "000009");
    EXPECT_EQ(header[ho_bvw], "");
    EXPECT_EQ(header[ho_wpl], "");
    EXPECT_FALSE(header[ho_transkost]);
    EXPECT_EQ(header[ho_naam], "Dhr. Peeters");
}

TEST_F(QuoteToOrder, TakesTheVatStatusFromTheCustomersKindAndTheDefaultAccount)
{
    addArticle("A");
    db::Row noAccount = article("A");
    // Without an account on the article, the order line must fall back on ms_imp, set to 700100
    // below.
    noAccount.set(f_arpx::ar_imp, "");
    ctx.db.save(noAccount);
    ctx.ms.ms_imp = "700100";
    // U gives E, N gives N, and B gives the firm's own status, 3. No customer is stored in this
    // test, so the kind can only come from the quote.
    for (const auto& [kind, status] : std::vector<std::pair<QString, QString>>{{"U", "E"}, {"N", "N"}, {"B", "3"}}) {
        const QString quote = "0000000" + kind;
        addQuote(quote, "000001", kind);
        addQuoteLine(quote, "000020", "000020", "A", 1);
        prompt.willAnswer(Answer::Yes);
        const QString order = OffOrd(ctx, quote);
        EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {order}, ho_stbtw), status);
        EXPECT_EQ(orderLine(order, 1)[do_btw], status);
        EXPECT_EQ(orderLine(order, 1)[do_imp], "700100");
    }
}

TEST_F(QuoteToOrder, GivesPointsOfTheFirstPromotionOfTheArticleWhileItRuns)
{
    // The first three fields describe the quoted quantity and promotion P1; the last two are what
    // the order line must show.
    struct Case {
        Decimal quantity;
        QDate until;
        Decimal per;
        QString promo;
        Decimal points;
    };
    const QDate today = firm.clock.today();
    // For 25 pieces at 3 points per 10, two full tens give 6 points; 9 pieces give none and keep
    // OUD. The last day of the period still counts and the day after does not. A "per" of 0 gives
    // no points and must not end in a division by zero.
    const std::vector<Case> cases{
        {25, today, 10, "P1", 6},
        {9, today, 10, "OUD", 0},
        {10, today.addDays(9), 10, "P1", 3},
        {25, today.addDays(-1), 10, "OUD", 0},
        {25, today, 0, "OUD", 0},
    };
    addArticle("A");
    int number = 0;
    for (const Case& each : cases) {
        // Both conditions match every row that has a code, so no promotion of an earlier case
        // remains.
        ctx.db.discard(promdet::table, promdet::pd_code != "");
        ctx.db.discard(promo::table, promo::pr_code != "");
        addPromotion("P1", "A", each.until, each.per);
        // Still runs when P1 has ended, yet it must not step in: only the first promotion of the
        // article is looked at.
        addPromotion("P2", "A", today.addDays(30));
        const QString quote = NullLead(Decimal(++number), 8);
        addQuote(quote, "000001");
        addQuoteLine(quote, "000020", "000020", "A", each.quantity);
        prompt.willAnswer(Answer::Yes);
        const db::Row line = orderLine(OffOrd(ctx, quote), 1);
        EXPECT_EQ(line[do_promo], each.promo) << number;
        EXPECT_EQ(line[do_punten], each.points) << number;
    }
}

TEST_F(QuoteToOrder, AsksFirstAndNeedsLines)
{
    // A quote without lines. Answering No ends quietly; answering Yes gets as far as the text that
    // there are no lines.
    addQuote("00000001", "000001");
    prompt.willAnswer(Answer::No);
    EXPECT_EQ(OffOrd(ctx, "00000001"), "");
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(OffOrd(ctx, "00000001"), "");
    EXPECT_EQ(prompt.lastText(), "Geen lijnen gevonden !!");
    // Neither attempt may leave an order header without lines behind.
    EXPECT_EQ(ctx.db.count(db::Query(f_hopx::table)), 0);
}

class OrderConversions : public FlowTest {};

TEST_F(OrderConversions, OrderMagPutsTheReadyLinesOnASlipAndASecondRunOnlyTheNewOnes)
{
    addCustomer("000001");
    addOrder("00000001", "000001", {{10, 4}, {5, 0}});
    // Has 2 to deliver, but the code J closes it, so it gets no slip number either.
    db::Row closed = addOrderLine("00000001", "000001", 3, 0, 2);
    closed.set(do_afboekcode, "J");
    ctx.db.save(closed);

    QStringList printed;
    prompt.willAnswer(Answer::Yes);
    const QString slip = OrderMag(ctx, "00000001", {.print = [&](const QString& number) { printed << number; }});
    ASSERT_EQ(slip, "00000001");
    EXPECT_EQ(printed, QStringList{slip});
    EXPECT_EQ(orderLine("00000001", 1)[do_magnr], slip);
    EXPECT_EQ(orderLine("00000001", 1)[do_leveren], 4);
    EXPECT_EQ(orderLine("00000001", 2)[do_magnr], "");
    EXPECT_EQ(orderLine("00000001", 3)[do_magnr], "");
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {"00000001"}, ho_magnr), slip);
    EXPECT_EQ(ctx.db.lookup(f_magpx::tag::code, {slip}, f_magpx::mg_naam), "Klant 000001");

    addOrderLine("00000001", "000001", 4, 3, 3);
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(OrderMag(ctx, "00000001"), "00000002");
    EXPECT_EQ(orderLine("00000001", 4)[do_magnr], "00000002");
    EXPECT_EQ(orderLine("00000001", 1)[do_magnr], "00000001");

    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(OrderMag(ctx, "00000001", {.noMessage = true}), "");
    // The question is the last text shown, so with noMessage the text about missing lines did not
    // follow it. The call below, without the option, does show it.
    EXPECT_TRUE(prompt.takeTexts().endsWith("Wenst u een magazijnbon aan te maken uit dit order ?"));
    prompt.willAnswer(Answer::Yes);
    OrderMag(ctx, "00000001");
    EXPECT_EQ(prompt.lastText(), "Geen lijnen gevonden om op magazijnbon te zetten !!");
}

TEST_F(OrderConversions, OrderFaktInvoicesWhatIsToBeDeliveredNowAndClosesWhatIsDone)
{
    addCustomer("000001");
    addOrder("00000001", "000001", {{5, 8}, {10, 4}});
    // Reserved as the order was made.
    for (const QString code : {"X1", "X2"}) {
        db::Row reserved = article(code);
        // The reservations are set to the balances, 5 and 10, so that the release can be followed
        // exactly.
        reserved.set(f_arpx::ar_ibo, code == "X1" ? 5 : 10);
        ctx.db.save(reserved);
    }
    prompt.willAnswer(Answer::Yes);
    const QString invoice = OrderFakt(ctx, "00000001");
    ASSERT_EQ(invoice, "00000001");
    EXPECT_EQ(invoiceLines(invoice), (QStringList{"000020 Kabel 8", "000040 Kabel 4"}));
    EXPECT_EQ(invoices().front()[f_hfpx::hf_oms], "FACTUUR VAN BESTELLING 1 VAN 01.06.26");
    // The balance stops at 0 and does not become -3, while do_gelev records the full 8. A balance
    // of 0 closes the line with J.
    EXPECT_EQ(orderLine("00000001", 1)[do_aant], 0);
    EXPECT_EQ(orderLine("00000001", 1)[do_gelev], 8);
    EXPECT_EQ(orderLine("00000001", 1)[do_afboekcode], "J");
    EXPECT_EQ(orderLine("00000001", 2)[do_aant], 6);
    EXPECT_EQ(orderLine("00000001", 2)[do_afboekcode], "");
    // The stock falls by what is delivered, 100 - 8 = 92, but the reservation by no more than the
    // balance, 5 - 5 = 0. For X2 both fall by 4, to 96 and 6.
    EXPECT_EQ(stockOf("X1"), "92/0");
    EXPECT_EQ(stockOf("X2"), "96/6");

    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(OrderFakt(ctx, "00000001"), "");
    EXPECT_EQ(prompt.lastText(), "Geen lijnen gevonden om te factureren !!");
}

TEST_F(OrderConversions, AConversionRefusesAnOrderThatSomeoneEdits)
{
    addCustomer("000001");
    addOrder("00000001", "000001");
    TestUser bob(firm);
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hopx::tag::code, {"00000001"}));
    // Both conversions have to give the same refusal, so they run through the same checks while
    // the other user holds the order.
    for (const auto& convert : std::vector<std::function<QString()>>{[&] { return OrderMag(ctx, "00000001"); },
                                                                     [&] { return OrderFakt(ctx, "00000001"); }}) {
        prompt.willAnswer(Answer::Yes);
        EXPECT_EQ(convert(), "");
        EXPECT_EQ(prompt.lastText(), "Record wordt gewijzigd door een andere gebruiker !");
    }
    // The quantity to deliver is unchanged, so the refused conversions left the line as it was.
    EXPECT_EQ(orderLine("00000001", 1)[do_nulev], 10);
}

TEST_F(OrderConversions, CreateFactFillsSampleInvoicesAroundTheNumbersInUse)
{
    ctx.db.insert(db::Row(f_hfpx::table).set(f_hfpx::hf_doc, "F").set(f_hfpx::hf_nr, "00000600"));
    // From 500 to 3500 there are 3001 numbers. With 600 in use 3000 are left, and the last sample
    // invoice is 3500.
    EXPECT_EQ(CreateFact(ctx), 3000);
    EXPECT_EQ(invoiceLines("00000500").size(), 20);
    // The invoice that was already there must not receive sample lines.
    EXPECT_EQ(invoiceLines("00000600").size(), 0);
    EXPECT_TRUE(invoiceLines("00003500").front().startsWith("000020 Omschrijving van lijn          1"));
}

class OrdersToNotes : public FlowTest {
protected:
    // OrderVzn asks before it starts, so each call needs its own Yes.
    QStringList deliver(const QString& customer = "000001")
    {
        prompt.willAnswer(Answer::Yes);
        return OrderVzn(ctx, customer);
    }
};

TEST_F(OrdersToNotes, PutsOrdersWithEqualTermsOnOneNoteWithTheirNumbers)
{
    addCustomer("000001");
    addOrder("00000012", "000001", {{10, 4}});
    addOrder("00000015", "000001", {{10, 12}});
    for (const QString code : {"X1"}) {
        db::Row reserved = article(code);
        // The two balances of 10 together, as if both orders had been reserved.
        reserved.set(f_arpx::ar_ibo, 20);
        ctx.db.save(reserved);
    }
    ASSERT_EQ(deliver(), QStringList{"00000001"});
    // After the article come the quantity delivered and the quantity still to come: 4 and 6. Order
    // 15 delivers 12 on a balance of 10, and its remainder is 0, not -2. From the second order on,
    // an empty line precedes the order number.
    EXPECT_EQ(noteLinesOf("00000001"), (QStringList{"000020 Order Nr: 00000012", "000040 Kabel 4 6", "000060",
                                                    "000080 Order Nr: 00000015", "000100 Kabel 12 0"}));
    const db::Row header = *note("00000001");
    // With two orders on one note, the header refers to the first.
    EXPECT_EQ(header[f_hlpx::hl_bonnr], "00000012");
    EXPECT_EQ(header[f_hlpx::hl_oms], "LEVERINGSBON VAN BESTELLING 12 VAN 01.06.26");
    EXPECT_EQ(orderLine("00000012", 1)[do_aant], 6);
    EXPECT_EQ(orderLine("00000012", 1)[do_afboekcode], "");
    EXPECT_EQ(orderLine("00000015", 1)[do_aant], 0);
    EXPECT_EQ(orderLine("00000015", 1)[do_gelev], 12);
    EXPECT_EQ(orderLine("00000015", 1)[do_afboekcode], "J");
    // Down by 16, and the reservation by the balances 4 and 10.
    EXPECT_EQ(stockOf("X1"), "84/6");
    EXPECT_EQ(ctx.db.count(db::Query(ordhist::table).where(ordhist::or_levbon == "00000001")), 2);
}

TEST_F(OrdersToNotes, DrawTheNoteNumberOnlyOnceTheyHoldTheirArticles)
{
    using namespace std::chrono_literals;
    if (!onPostgres())
        GTEST_SKIP() << "SQLite has one writer at a time";
    addCustomer("000001");
    addOrder("00000001", "000001", {{10, 4}});
    // While a colleague sells the article, the delivery waits for it; meanwhile a third user numbers a note of
    // their own without waiting for the delivery.
    TestUser bob(firm, "BOB");
    TestUser carol(firm, "CAROL");
    // Holds back all three threads until the colleague's update has locked the article; otherwise
    // the delivery could get there first and would not have to wait.
    std::barrier selling(3);
    std::thread colleague([&] {
        bob.ctx.db.transaction([&] {
            // The update locks the row until the transaction ends, so the sleep below decides how
            // long the delivery is kept waiting.
            bob.ctx.db.update(f_arpx::table, f_arpx::ar_cod == "X1", {increase(f_arpx::ar_ibo, 1)});
            selling.arrive_and_wait();
            std::this_thread::sleep_for(600ms);
        });
    });
    std::chrono::steady_clock::duration numbering{};
    std::thread third([&] {
        selling.arrive_and_wait();
        // Gives the delivery time to reach the locked article before the third user asks for a
        // number.
        std::this_thread::sleep_for(200ms);
        const auto start = std::chrono::steady_clock::now();
        // Getting number 1 shows that the waiting delivery had not drawn one yet. It takes number
        // 2 afterwards.
        EXPECT_EQ(NewDoc(carol.ctx, "LVB"), "00000001");
        numbering = std::chrono::steady_clock::now() - start;
    });
    prompt.willAnswer(Answer::Yes);
    selling.arrive_and_wait();
    const QStringList notes = OrderVzn(ctx, QString("000001"));
    colleague.join();
    third.join();
    EXPECT_EQ(notes, QStringList{"00000002"});
    // If numbering had to wait for the colleague it would take about 400 ms, the 600 ms of the
    // sale less the 200 ms head start.
    EXPECT_LT(numbering, 200ms);
    // Nothing was reserved beforehand: the colleague adds 1 and the delivery releases 4, which
    // gives -3. The stock goes from 100 to 96.
    EXPECT_EQ(stockOf("X1"), "96/-3");
}

TEST_F(OrdersToNotes, StartsANoteWhereTheTermsOfTheNextOrderDiffer)
{
    struct Case {
        std::vector<std::pair<QString, Decimal>> orders; ///< currency and cash discount
        int notes;
    };
    // A discount of 2.5 goes together with 3, but 2.4 does not. In the last case the second EUR
    // order gets a note of its own, because an order is compared with the one before it and not
    // with every note made so far.
    const std::vector<Case> cases{
        {{{"EUR", Decimal(25) / 10}, {"EUR", 3}}, 1},
        {{{"EUR", Decimal(24) / 10}, {"EUR", 3}}, 2},
        {{{"EUR", 0}, {"USD", 0}, {"EUR", 0}}, 3},
    };
    int customer = 0;
    for (const Case& each : cases) {
        const QString code = NullLead(Decimal(++customer), 6);
        addCustomer(code);
        int number = 0;
        for (const auto& [currency, discount] : each.orders) {
            // The number is the customer code with a counter, such as 00000301, so the orders sort
            // in the sequence of the case.
            db::Row order = addOrder(code + NullLead(Decimal(++number), 2), code);
            order.set(ho_mnt, currency).set(ho_kkon, discount);
            ctx.db.save(order);
        }
        EXPECT_EQ(deliver(code).size(), each.notes) << customer;
    }
}

TEST_F(OrdersToNotes, PassesLinesOnASlipAndReleasesNothingForAWrittenOffLine)
{
    addCustomer("000001");
    addOrder("00000001", "000001", {{10, 4}, {10, 3}});
    db::Row onSlip = orderLine("00000001", 1);
    // A line with a slip number is left to that slip: its 4 to deliver must still be there after
    // the run.
    onSlip.set(do_magnr, "00000009");
    ctx.db.save(onSlip);
    db::Row writtenOff = orderLine("00000001", 2);
    // Unlike OrderMag, the run does deliver a line with code J that has a quantity to deliver.
    writtenOff.set(do_afboekcode, "J");
    ctx.db.save(writtenOff);
    db::Row reserved = article("X2");
    reserved.set(f_arpx::ar_ibo, 5);
    ctx.db.save(reserved);

    const QStringList notes = deliver();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(noteLinesOf(notes.front()), (QStringList{"000020 Order Nr: 00000001", "000040 Kabel 3 7"}));
    EXPECT_EQ(orderLine("00000001", 1)[do_nulev], 4);
    // The stock falls by the 3 delivered, but the reservation stays at 5, as a line written off
    // has nothing left to release.
    EXPECT_EQ(stockOf("X2"), "97/5");
}

TEST_F(OrdersToNotes, PrintsEveryNoteWhenAskedAndDoesNothingWithoutACustomer)
{
    addCustomer("000001");
    addOrder("00000001", "000001");
    db::Row other = addOrder("00000002", "000001");
    // Another currency forces a second note, so that printing is checked for more than one.
    other.set(ho_mnt, "USD");
    ctx.db.save(other);
    ctx.sysvar.autoprint = true;
    QStringList printed;
    prompt.willAnswer(Answer::Yes);
    // An empty customer code does not limit the run to one customer; nullopt, used below, means
    // that none was chosen and makes no note.
    const QStringList notes = OrderVzn(ctx, QString(""), [&](const QString& number) { printed << number; });
    EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(printed, notes);

    prompt.willAnswer(Answer::Yes);
    EXPECT_TRUE(OrderVzn(ctx, std::nullopt).isEmpty());
}

TEST_F(OrdersToNotes, WritesOnlyTheOrdersThatChange)
{
    // Customer 000002 has ten more orders than 000001, with nothing to deliver and a current exchange coefficient,
    // one of them in someone's hands: they cost the run nothing, and stay as they were. 000003 goes first, for what a
    // first run looks up once.
    for (const QString code : {"000001", "000002", "000003"}) {
        addCustomer(code);
        addOrder(code + "01", code, {{10, 4}});
    }
    // Orders 00000202 to 00000211, each with a balance of 10 and nothing to deliver now.
    for (int each = 2; each <= 11; ++each) {
        db::Row idle = addOrder("000002" + QString::number(each).rightJustified(2, '0'), "000002", {{10, 0}});
        idle.set(ho_omr, 1);
        ctx.db.save(idle);
    }
    TestUser bob(firm);
    // Should the run try to change every order of the customer, it would run into this lock.
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hopx::tag::code, {"00000205"}));
    const auto idleOrders = [&] {
        return ctx.db.rows(db::Query(f_hopx::table).where(ho_klt == "000002" && ho_nr != "00000201"));
    };
    const auto idleLines = [&] {
        return ctx.db.rows(db::Query(f_dopx::table).where(do_klt == "000002" && do_nr != "00000201"));
    };
    // Taken before any delivery, so that the comparison at the end covers the whole run.
    const std::vector<db::Row> ordersBefore = idleOrders();
    const std::vector<db::Row> linesBefore = idleLines();

    std::vector<qint64> statements;
    for (const QString code : {"000003", "000001", "000002"}) {
        const qint64 before = ctx.db.statementCount();
        EXPECT_EQ(deliver(code).size(), 1);
        statements.push_back(ctx.db.statementCount() - before);
    }
    // Compares customers 000001 and 000002; the count of 000003 at index 0 is left out. A single
    // statement more per idle order would make a difference of ten.
    EXPECT_EQ(statements[1], statements[2]);
    EXPECT_EQ(orderLine("00000201", 1)[do_aant], 6);
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {"00000201"}, ho_omr), 1);
    // Reduces the rows to their plain values, so that every field takes part in the comparison.
    const auto values = [](const std::vector<db::Row>& rows) {
        std::vector<std::vector<Value>> all;
        for (const db::Row& row : rows)
            all.push_back(row.values());
        return all;
    };
    EXPECT_EQ(values(idleOrders()), values(ordersBefore));
    EXPECT_EQ(values(idleLines()), values(linesBefore));

    // An out-of-date coefficient is brought up to date also on an order with nothing to deliver.
    db::Row stale = *ctx.db.find(f_hopx::tag::code, {"00000203"});
    // The current coefficient is 1, so this value is out of date. The run makes no note for the
    // customer, but must still save this order.
    stale.set(ho_omr, 2);
    ctx.db.save(stale);
    EXPECT_TRUE(deliver("000002").isEmpty());
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {"00000203"}, ho_omr), 1);
}

TEST_F(OrdersToNotes, LeavesTheLinesOfAHeaderThatWasNeverSaved)
{
    // A program that stopped after the lines were stored and before the header was: the header has no customer.
    addCustomer("000001");
    addOrder("00000001", "000001", {{10, 4}});
    // An order line with 3 to deliver under a header whose customer code is empty.
    addOrder("00000002", "", {{10, 3}});
    // A run for all customers is the one that could pick up such an order, since it does not
    // select on a code.
    deliver("");
    EXPECT_EQ(ctx.db.count(db::Query(f_hlpx::table)), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_hlpx::table).where(f_hlpx::hl_klt == "")), 0);
    EXPECT_EQ(orderLine("00000002", 1)[do_nulev], 3);
    // Only the 4 of order 1 have left the stock of 100; with the 3 of order 2 it would be 93.
    EXPECT_EQ(article("X1")[f_arpx::ar_vor], 96);
}

} // namespace
} // namespace orbelin::test
