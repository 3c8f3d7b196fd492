#include "document_fixture.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "documents/document_header.h"
#include "documents/quote_password.h"
#include "platform/db/edit_lock.h"
#include "schema/codes.h"
#include "schema/f_brief.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_kapx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/f_rrpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"
#include "schema/ordhist.h"
#include "schema/prog_tarieven.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"

namespace orbelin::test {
namespace {

using enum DocumentKind;

// Header

TEST_F(DocumentTest, RefuseABlockedCustomerOnEveryKind)
{
    for (const DocumentKind kind : {Quote, Order, Invoice, CreditNote, ReturnSlip}) {
        auto document = started(kind);
        prompt.takeTexts();
        const QString before = document->header()[headerOf(kind).klt];
        EXPECT_FALSE(document->chooseCustomer(blocked));
        EXPECT_EQ(prompt.takeTexts(), QStringList{"Klant is geblokkeerd!"});
        EXPECT_EQ(document->header()[headerOf(kind).klt], before);
        prompt.willAnswer(Answer::Yes);
        document->undo();
    }
}

TEST_F(DocumentTest, TakeTheVatStatusFromTheCustomersKind)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"B", ctx.ms.ms_btw}, {"P", ctx.ms.ms_btw}, {"V", ctx.ms.ms_btw}, {"U", "E"}, {"N", "N"}, {"X", "1"}};
    for (const auto& [customerKind, status] : cases)
        EXPECT_EQ(vatStatusOfKind(ctx, customerKind, "1"), status) << customerKind.toStdString();
}

TEST_F(DocumentTest, CopyTheCustomersTermsByKind)
{
    change(customerRow(), {{klpx::kl_onkost, 5},
                           {klpx::kl_srt, "U"},
                           {klpx::kl_rvc9, "Enkel contant "},
                           {klpx::kl_rvc10, "Bellen voor levering"}});
    add({{f_kapx::ka_ref, maes}, {f_kapx::ka_cod, "000020"}, {f_kapx::ka_nam, "Werf Gent"}});

    auto credit = started(CreditNote);
    auto invoice = started(Invoice);
    EXPECT_EQ(credit->header()[f_hfpx::hf_vermind], 5);
    EXPECT_EQ(invoice->header()[f_hfpx::hf_vermind], 0);
    EXPECT_EQ(invoice->header()[f_hfpx::hf_stbtw], "E");
    EXPECT_EQ(invoice->header()[f_hfpx::hf_mntafk], "EUR");

    prompt.takeTexts();
    auto order = started(Order);
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Enkel contant\nBellen voor levering"});
    EXPECT_EQ(order->header()[f_hopx::ho_levad], "000020");
    EXPECT_EQ(order->header()[f_hopx::ho_naam], "MAES");
}

TEST_F(DocumentTest, StartEachKindWithItsOwnDefaults)
{
    ctx.appl.user = "ANN";
    auto slip = started(ReturnSlip);
    const db::Row& head = slip->header();
    EXPECT_EQ(head[f_hrpx::hr_nr], "00000001");
    EXPECT_EQ(head[f_hrpx::hr_dat], firm.clock.today());
    EXPECT_EQ(head[f_hrpx::hr_stbtw], ctx.ms.ms_btw);
    EXPECT_EQ(head[f_hrpx::hr_trans], "");
    EXPECT_EQ(slip->sections().at(0)[f_rrpx::rr_oms], "Standaardrubriek");
    EXPECT_TRUE(slip->sections().at(0)[f_rrpx::rr_afddet]);

    auto credit = started(CreditNote);
    EXPECT_EQ(credit->header()[f_hfpx::hf_doc], "K");
    EXPECT_EQ(credit->header()[f_hfpx::hf_mntafk], "EUR") << "the firm's currency comes with its abbreviation";
    EXPECT_TRUE(credit->header()[f_hfpx::hf_stock]);
    EXPECT_EQ(credit->header()[f_hfpx::hf_opmaak], "ANN");

    // An origin that charges no postage takes it off the order.
    add({{oorspr::or_cod, "WEB"}, {oorspr::or_oms, "Webshop"}, {oorspr::or_port, false}});
    change(customerRow(), {{klpx::kl_port, true}});
    ctx.db.update(oorspr::table, oorspr::or_cod == model::origin, {assign(oorspr::or_port, true)});
    auto order = started(Order);
    EXPECT_TRUE(order->header()[f_hopx::ho_transkost]);
    order->chooseOrigin("WEB");
    EXPECT_FALSE(order->header()[f_hopx::ho_transkost]);
    EXPECT_EQ(order->header()[f_hopx::ho_levjj], 2026);
}

TEST_F(DocumentTest, MarkWhoEditedAndWhatMustBePrintedAgain)
{
    ctx.appl.user = "ANN";
    auto invoice = started(Invoice);
    addLine(*invoice, gross, 1);
    ASSERT_TRUE(invoice->save());
    auto note = started(DeliveryNote);
    ASSERT_TRUE(note->save());
    for (DocumentEditor* document : {invoice.get(), note.get()}) {
        const DocumentHeaderFields& h = headerOf(document->kind());
        ctx.db.update(h.table, {}, {assign(h.afd, "*"), assign(h.opmaak.field(), "BOB")});
        ASSERT_TRUE(document->form().showStored(document->header()));
        ASSERT_TRUE(document->form().nvEdit());
        EXPECT_EQ(h.opmaak.in(document->header()), "ANN");
        EXPECT_EQ(document->header()[h.afd], document->kind() == DeliveryNote ? "*" : "");
    }
}

TEST_F(DocumentTest, KeepTheCurrencyAndVatStatusOfADocumentWithLines)
{
    add({{mntpx::mt_cod, dollar}, {mntpx::mt_munt, "USD"}, {mntpx::mt_oms, "Dollar"}});
    change(ctx.db.find(klpx::tag::code, {dupont}).value(), {{klpx::kl_mnt, dollar}, {klpx::kl_srt, "N"}});
    for (const DocumentKind kind : {Quote, Invoice}) {
        auto document = started(kind);
        const DocumentHeaderFields& h = headerOf(kind);
        addLine(*document, gross, 1);
        EXPECT_TRUE(document->chooseCustomer(dupont));
        EXPECT_EQ(document->header()[h.klt], dupont);
        EXPECT_EQ(document->header()[h.mnt], model::euro);
        EXPECT_EQ(document->header()[h.mntafk], "EUR");
        if (h.stbtw) {
            EXPECT_EQ(h.stbtw.in(document->header()), ctx.ms.ms_btw);
        }
        EXPECT_FALSE(document->mayChange(h.mnt));
    }
    auto order = started(Order);
    addLine(*order, gross, 1);
    EXPECT_FALSE(order->chooseCustomer(dupont));
}

TEST_F(DocumentTest, OpenTheAddresseeOfAQuoteOnlyWithoutCustomer)
{
    DocumentEditor quote(ctx, Quote);
    ASSERT_TRUE(quote.form().nvNew());
    ASSERT_TRUE(quote.form().acceptKey(quote.header()[f_ofhpx::oh_nr]));
    EXPECT_TRUE(quote.mayChange(f_ofhpx::oh_straat));
    quote.header().set(f_ofhpx::oh_naam1, "Bouwbedrijf Peeters");
    quote.nameLineLeft();
    EXPECT_EQ(quote.header()[f_ofhpx::oh_opv], "Bouwbedrijf Peeters");
    ASSERT_TRUE(quote.chooseCustomer(maes));
    EXPECT_EQ(quote.header()[f_ofhpx::oh_opv], "MAES");
    EXPECT_FALSE(quote.mayChange(f_ofhpx::oh_straat));
    quote.header().set(f_ofhpx::oh_pj, project);
    EXPECT_TRUE(quote.save());
}

TEST_F(DocumentTest, WriteAQuoteInTheLanguageOfItsCustomer)
{
    using namespace f_brief;
    for (const auto& [code, description, language, text] :
         {std::tuple{"000020", "Aanhef", "", "Geachte klant,"},
          {"000040", "Slot", "", "Met vriendelijke groeten"},
          {"000060", "Aanhef", "F", "Madame, Monsieur,"},
          {"000080", "Aanhef", "D", "Sehr geehrte Damen und Herren,"}})
        add({{br_cod, code}, {br_oms, description}, {br_taal, language}, {br_brief, text}});
    const auto texts = [](DocumentEditor& quote) {
        using namespace f_ofhpx;
        return QStringList{quote.header()[oh_begin], quote.header()[oh_slot], quote.header()[oh_omstotaal]};
    };

    std::unique_ptr<DocumentEditor> quote = started(Quote, dupont);
    EXPECT_EQ(texts(*quote), QStringList({"Madame, Monsieur,", "Met vriendelijke groeten", "TOTAL :"}))
        << "a letter without a translation stays as it is";
    quote->header().set(f_ofhpx::oh_taal, "D");
    languageChosen(ctx, DocumentKind::Quote, quote->header());
    EXPECT_EQ(texts(*quote),
              QStringList({"Sehr geehrte Damen und Herren,", "Met vriendelijke groeten", "GESAMTBETRAG :"}));

    // What the clerk wrote himself stays.
    quote->header().set(f_ofhpx::oh_slot, "Tot morgen").set(f_ofhpx::oh_omstotaal, "Samen");
    ASSERT_TRUE(quote->chooseCustomer(maes));
    EXPECT_EQ(texts(*quote), QStringList({"Geachte klant,", "Tot morgen", "Samen"}));
}

TEST_F(DocumentTest, TypeADeliveryAddressOnlyWhereNoneIsChosen)
{
    add({{f_kapx::ka_ref, maes}, {f_kapx::ka_cod, "000020"}, {f_kapx::ka_nam, "Werf Gent"}});
    auto order = started(Order);
    EXPECT_FALSE(order->mayChange(f_hopx::ho_lanaam));
    order->header().set(f_hopx::ho_levad, "");
    EXPECT_TRUE(order->mayChange(f_hopx::ho_lanaam));

    auto note = started(DeliveryNote);
    EXPECT_TRUE(note->mayChange(f_hlpx::hl_levad));
    note->header().set(f_hlpx::hl_lastraat, "Kaai 4");
    EXPECT_FALSE(note->mayChange(f_hlpx::hl_levad));
}

TEST_F(DocumentTest, PutThePromisedTermOnEveryLineAndTheCursorOnTheMissingProject)
{
    auto order = started(Order);
    addLine(*order, gross, 1);
    addLine(*order, net, 1);
    order->header().set(f_hopx::ho_levww, 27).set(f_hopx::ho_levdd, 3);
    order->copyDeliveryTerm();
    for (const db::Row& line : order->lines().allLines())
        EXPECT_EQ(line[f_dopx::do_levww], 27);
    EXPECT_FALSE(order->save());
    EXPECT_EQ(order->refusedField(), &f_hopx::ho_pj);
}

TEST_F(DocumentTest, CountProgrammingAndKilometresApart)
{
    add({{f_grpx::gr_cod, "902"}, {f_grpx::gr_oms, "KM"}});
    add({{f_arpx::ar_grc, "902"}, {f_arpx::ar_cod, "KM"}, {f_arpx::ar_omn, "Verplaatsing"}});
    add({{progeenh::pr_cod, "P1"}, {progeenh::pr_eenh, 2}});
    add({{prog_tarieven::pt_code, "T1"}, {prog_tarieven::pt_tarief, 30}});
    change(articleRow(net), {{f_arpx::ar_progeenh, "P1"}});
    auto quote = started(Quote);
    quote->header().set(f_ofhpx::oh_prog_tarief, "T1");
    addLine(*quote, net, 0);
    addLine(*quote, {"902", "KM"}, 40);
    ASSERT_TRUE(quote->enterPrice(0.5_d));
    // Programming on a line of no quantity still counts once.
    EXPECT_EQ(servicesText(quote->totals()), "Totaal diensten: 30.00");
    EXPECT_EQ(kilometresText(quote->totals()), "Totaal km vergoeding: 20.00");
    EXPECT_EQ(kilometresText({}), "");
}

TEST_F(DocumentTest, DropAnEmptyLastLineOfAQuoteAsTheFormCloses)
{
    auto quote = started(Quote);
    quote->header().set(f_ofhpx::oh_pj, project);
    addLine(*quote, gross, 1);
    ASSERT_TRUE(quote->newLine());
    ASSERT_TRUE(quote->save());
    EXPECT_EQ(ctx.db.count(db::Query(f_ofdpx::table)), 2);
    quote->closing();
    EXPECT_EQ(ctx.db.count(db::Query(f_ofdpx::table)), 1);
}

// Lines

TEST_F(DocumentTest, GiveAFrenchCustomerHisTextsHisPackingAndHisPriceAndReserveAtOnce)
{
    auto order = started(Order, dupont);
    addLine(*order, gross, 10);
    const db::Row& line = order->lines().line();
    EXPECT_EQ(line[f_dopx::do_oms], "Câble G100");
    EXPECT_EQ(line[f_dopx::do_vke], "MF");
    EXPECT_EQ(line[f_dopx::do_vkp], 61);
    EXPECT_TRUE(line[f_dopx::do_speciaal]);

    // A colleague sees the reservation before the order is saved.
    TestUser bob(firm);
    auto look = std::make_unique<DocumentEditor>(bob.ctx, Order);
    EXPECT_EQ(bob.ctx.db.find(f_arpx::tag::arcod, {gross.group, gross.code}).value()[f_arpx::ar_ibo], 10);
    EXPECT_EQ(order->information().reserved, "Order klant: 10");
}

TEST_F(DocumentTest, ProposeThePackingAsFarAsItFormsANumber)
{
    const std::vector<std::pair<QString, Decimal>> cases{
        {"12 ST", 12}, {"25M", 25}, {" 2,5 kg", 2.5_d}, {"DOOS", 0}, {"", 0}};
    for (const auto& [packing, quantity] : cases) {
        SCOPED_TRACE(packing.toStdString());
        change(articleRow(gross), {{f_arpx::ar_verp, packing}, {f_arpx::ar_ibo, 0}, {f_arpx::ar_vor, 100}});
        for (const DocumentKind kind : {Order, DeliveryNote}) {
            auto document = started(kind);
            ASSERT_TRUE(document->newLine());
            ASSERT_TRUE(document->chooseArticle(gross.group, gross.code));
            EXPECT_EQ(document->lines().line()[linesOf(kind).aant], quantity);
            if (kind == Order)
                document->header().set(f_hopx::ho_pj, project);
            ASSERT_TRUE(document->save());
        }
        EXPECT_EQ(reserved(gross), quantity) << "the order reserves it";
        EXPECT_EQ(stock(gross), 100 - quantity) << "the delivery note moves it";
    }
}

TEST_F(DocumentTest, HoldAUserToTheMarginOfTheGroup)
{
    for (const bool held : {true, false}) {
        ctx.sysvar.minmarge = held;
        auto note = started(DeliveryNote);
        addLine(*note, gross, 1);
        ASSERT_TRUE(note->enterPrice(100));
        ASSERT_TRUE(note->enterDiscount(5));
        const Decimal before = note->lines().line()[f_dlpx::dl_vkp];
        prompt.takeTexts();
        EXPECT_EQ(note->enterPrice(50), !held);
        EXPECT_EQ(prompt.takeTexts(), QStringList{"Minimum winstmarge groep is overschreden!"});
        EXPECT_EQ(note->lines().line()[f_dlpx::dl_vkp], held ? before : Decimal(50));
        EXPECT_EQ(note->lines().line()[f_dlpx::dl_kort], held ? Decimal(5) : Decimal());
    }
}

TEST_F(DocumentTest, RefuseCancelledAndSoldOutArticles)
{
    change(articleRow(gross), {{f_arpx::ar_type, "G"}});
    change(articleRow(net), {{f_arpx::ar_type, "U"}, {f_arpx::ar_vor, 0}});
    const std::vector<std::tuple<DocumentKind, QString, bool>> cases{
        {Order, "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in het order", false},
        {DeliveryNote, "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de leveringsbon", true},
        {Invoice, "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de factuur", true},
        {ReturnSlip, "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de leveringsbon", true},
        {Quote, "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de factuur", false},
    };
    for (const auto& [kind, cancelled, takesSoldOut] : cases) {
        auto document = started(kind);
        ASSERT_TRUE(document->newLine());
        prompt.takeTexts();
        EXPECT_FALSE(document->chooseArticle(gross.group, gross.code));
        EXPECT_EQ(prompt.takeTexts(), QStringList{cancelled});
        EXPECT_EQ(document->chooseArticle(net.group, net.code), takesSoldOut);
    }
}

TEST_F(DocumentTest, GiveAReplacedArticleNothingOfTheOneBefore)
{
    add({{recupel::re_code, "REC"}, {recupel::re_tarief, 0.5_d}});
    change(articleRow(gross), {{f_arpx::ar_recupel, "REC"}, {f_arpx::ar_imp, "701000"}});
    auto invoice = started(Invoice);
    ASSERT_TRUE(invoice->newLine());
    ASSERT_TRUE(invoice->chooseArticle(gross.group, gross.code));
    EXPECT_EQ(invoice->lines().line()[f_dfpx::df_recupel], 0.5_d);
    EXPECT_EQ(invoice->lines().line()[f_dfpx::df_imp], "701000");
    ASSERT_TRUE(invoice->chooseArticle(net.group, net.code));
    EXPECT_EQ(invoice->lines().line()[f_dfpx::df_recupel], 0);
    EXPECT_EQ(invoice->lines().line()[f_dfpx::df_imp], invoice->header()[f_hfpx::hf_stimp]);
}

TEST_F(DocumentTest, PostAQuantityTypedBeforeTheArticle)
{
    auto order = started(Order);
    ASSERT_TRUE(order->newLine());
    ASSERT_TRUE(order->enterQuantity(4));
    ASSERT_TRUE(order->chooseArticle(gross.group, gross.code));
    EXPECT_EQ(reserved(gross), 10);
    ASSERT_TRUE(order->chooseArticle(gross.group, gross.code));
    EXPECT_FALSE(order->chooseArticle(net.group, net.code));
    EXPECT_EQ(reserved(gross), 10);
    EXPECT_EQ(reserved(net), 0);

    for (const DocumentKind kind : {Invoice, ReturnSlip}) {
        const Decimal before = stock(gross);
        auto document = started(kind);
        ASSERT_TRUE(document->newLine());
        ASSERT_TRUE(document->enterQuantity(4));
        EXPECT_EQ(stock(gross), before);
        ASSERT_TRUE(document->chooseArticle(gross.group, gross.code));
        EXPECT_EQ(stock(gross), before + (kind == Invoice ? -4 : 4));
        prompt.willAnswer({Answer::Yes, Answer::Yes});
        ASSERT_TRUE(document->deleteLine());
        EXPECT_EQ(stock(gross), before);
    }
}

TEST_F(DocumentTest, UndoAnEditOfStoredLinesWithWhatItPosted)
{
    for (const DocumentKind kind : {DeliveryNote, Invoice, CreditNote, ReturnSlip}) {
        SCOPED_TRACE(int(kind));
        const DocumentLineFields& l = linesOf(kind);
        auto document = started(kind);
        addLine(*document, gross, 3);
        ASSERT_TRUE(document->enterPrice(120));
        addLine(*document, net, 2);
        ASSERT_TRUE(document->save());
        db::Expr ofDocument = db::Expr(l.nr) == document->header()[headerOf(kind).nr];
        l.doc.with([&](const db::TextField& letter) {
            ofDocument = ofDocument && db::Expr(letter) == headerOf(kind).doc.in(document->header());
        });
        const auto storedLines = [&] { return ctx.db.rows(db::Query(l.table).where(ofDocument).orderBy({l.det})); };
        const std::vector<db::Row> stored = storedLines();
        const auto shown = [&](const std::vector<db::Row>& lines) {
            QStringList texts;
            for (const db::Row& line : lines)
                texts << QString("%1 %2 %3 %4")
                             .arg(line[l.det], line[l.art], line[l.aant].toString(), line[l.vkp].toString());
            return texts;
        };
        const std::array before{stock(gross), stock(net), logged(gross) + logged(net)};

        // A quantity and a price changed, a line deleted with its goods, and a new line in its place.
        ASSERT_TRUE(document->form().nvEdit());
        ASSERT_TRUE(document->lines().goTo(0));
        ASSERT_TRUE(document->enterQuantity(5));
        ASSERT_TRUE(document->enterPrice(130));
        ASSERT_TRUE(document->lines().goTo(1));
        prompt.willAnswer({Answer::Yes, Answer::Yes});
        ASSERT_TRUE(document->deleteLine());
        addLine(*document, gross, 4);
        ASSERT_NE(stock(gross), before[0]);

        prompt.willAnswer(Answer::Yes);
        ASSERT_TRUE(document->undo());
        EXPECT_EQ(shown(storedLines()), shown(stored));
        EXPECT_EQ(shown(document->lines().allLines()), shown(stored)) << "the window shows the lines as stored";
        EXPECT_EQ(stock(gross), before[0]);
        EXPECT_EQ(stock(net), before[1]);
        EXPECT_EQ(logged(gross) + logged(net), before[2]) << "the movement log agrees";
    }
}

TEST_F(DocumentTest, MoveNothingForACreditNoteThatLeavesStock)
{
    auto credit = started(CreditNote);
    credit->header().set(f_hfpx::hf_stock, false);
    addLine(*credit, gross, 3);
    ASSERT_TRUE(credit->enterQuantity(5));
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(credit->deleteLine());
    EXPECT_EQ(stock(gross), 100);
    EXPECT_EQ(logged(gross), 0);
}

TEST_F(DocumentTest, TakeBackExactlyWhatAnUndoneEditPosted)
{
    auto order = started(Order);
    order->header().set(f_hopx::ho_pj, project);
    addLine(*order, gross, 10);
    ASSERT_TRUE(order->save());
    ASSERT_TRUE(order->form().nvEdit());
    ASSERT_TRUE(order->enterQuantity(7));
    addLine(*order, net, 4);
    EXPECT_EQ(reserved(gross), 7);
    EXPECT_EQ(reserved(net), 4);
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->undo());
    EXPECT_EQ(reserved(gross), 10);
    EXPECT_EQ(reserved(net), 0);
    EXPECT_EQ(order->lines().line()[f_dopx::do_aant], 10);

    // An undone new order leaves the reservations as they were before it.
    auto other = started(Order);
    addLine(*other, net, 3);
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(other->undo());
    EXPECT_EQ(reserved(net), 0);
    EXPECT_EQ(reserved(gross), 10);
}

TEST_F(DocumentTest, GiveUpALineChangeWhenTheArticleStaysInUse)
{
    auto note = started(DeliveryNote);
    addLine(*note, gross, 2);
    const auto impatient = std::make_unique<db::Database>(ctx.db.location(), ctx.db.catalogue(),
                                                          db::OpenOptions{.patience = std::chrono::milliseconds(20)});
    TestUser bob(firm);
    Context hurried(*impatient, bob.appl, bob.sysvar, bob.ms, firm.clock, bob.prompt);
    DocumentEditor colleague(hurried, DeliveryNote);
    ASSERT_TRUE(colleague.form().showExact(note->header()[f_hlpx::hl_nrl]));
    ASSERT_TRUE(note->save());
    ASSERT_TRUE(colleague.form().nvEdit());

    ctx.db.transaction([&] {
        ctx.db.findForUpdate(f_arpx::tag::arcod, {gross.group, gross.code});
        bob.prompt.willAnswer(Answer::No);
        EXPECT_FALSE(colleague.enterQuantity(6));
    });
    EXPECT_EQ(bob.prompt.takeTexts(), QStringList{"Artikel KABG100 in gebruik, Opnieuw proberen ?"});
    EXPECT_EQ(colleague.lines().line()[f_dlpx::dl_aant], 2);
    EXPECT_EQ(stock(gross), 98);
    EXPECT_EQ(logged(gross), -2);
    EXPECT_EQ(ctx.db.find(f_dlpx::table, colleague.lines().line().id()).value()[f_dlpx::dl_aant], 2);
}

// Sections

TEST_F(DocumentTest, RefuseToDeleteASectionThatHasLines)
{
    ctx.ms.ms_rub = true;
    for (const DocumentKind kind : {Quote, DeliveryNote, Invoice, ReturnSlip}) {
        auto document = started(kind);
        if (kind == Quote)
            document->header().set(f_ofhpx::oh_mnt, model::euro);
        addLine(*document, gross, 1);
        prompt.takeTexts();
        prompt.willAnswer(Answer::Yes);
        EXPECT_FALSE(document->sections().Delete());
        EXPECT_EQ(prompt.takeTexts(),
                  (QStringList{"Wilt u zeker dit record schrappen",
                               "Er zijn nog detaillijnen voor deze rubriek, gelieve die eerst te schrappen!"}));
        ASSERT_TRUE(document->sections().New());
        document->showSection(document->sections().line()[sectionsOf(kind).rnr]);
        prompt.willAnswer(Answer::Yes);
        EXPECT_TRUE(document->sections().Delete());
        // The lines show the section that is left, and a new line goes there.
        EXPECT_EQ(document->sectionShown(), QString(codes::standardSection));
        addLine(*document, net, 1);
        EXPECT_EQ(document->lines().line()[linesOf(kind).rub], QString(codes::standardSection));
    }
}

TEST_F(DocumentTest, KeepTheDetailFlagWhileAnySectionHasLines)
{
    ctx.ms.ms_rub = true;
    auto note = started(DeliveryNote);
    addLine(*note, gross, 1);
    ASSERT_TRUE(note->sections().New());
    note->showSection(note->sections().line()[f_rlpx::rl_rnr]);
    addLine(*note, net, 1);
    prompt.willAnswer({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(note->deleteLine());
    EXPECT_TRUE(note->header()[f_hlpx::hl_detail]);
    EXPECT_FALSE(note->mayChange(f_hlpx::hl_mnt));
    note->showSection("000020");
    prompt.willAnswer({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(note->deleteLine());
    EXPECT_FALSE(note->header()[f_hlpx::hl_detail]);
    EXPECT_TRUE(note->mayChange(f_hlpx::hl_mnt));
}

// Deleting

TEST_F(DocumentTest, RefuseToDeleteAnOrderOfWhichALineIsOnASlip)
{
    auto order = started(Order);
    order->header().set(f_hopx::ho_pj, project);
    addLine(*order, gross, 10);
    ASSERT_TRUE(order->save());
    ctx.db.update(f_dopx::table, {}, {assign(f_dopx::do_magnr, "00000007")});
    prompt.willAnswer(Answer::Yes);
    EXPECT_FALSE(order->remove());
    EXPECT_EQ(prompt.lastText(), "Order kan niet verwijderd worden, er is een magazijnbon van dit order!");
    EXPECT_EQ(reserved(gross), 10);

    ctx.db.update(f_dopx::table, {}, {assign(f_dopx::do_magnr, "")});
    prompt.willAnswer(Answer::Yes);
    EXPECT_TRUE(order->remove());
    EXPECT_EQ(reserved(gross), 0);
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::table)), 0);
}

TEST_F(DocumentTest, KeepTheHistoryOfEachKindApart)
{
    using namespace ordhist;
    auto invoice = started(Invoice);
    addLine(*invoice, gross, 2);
    ASSERT_TRUE(invoice->save());
    auto credit = started(CreditNote);
    addLine(*credit, gross, 1);
    ASSERT_TRUE(credit->save());
    ASSERT_EQ(invoice->header()[f_hfpx::hf_nr], credit->header()[f_hfpx::hf_nr]);
    // A credit note made from a return slip whose number is that of a delivery note.
    ctx.db.update(ordhist::table, or_dok == "K", {assign(or_levbon, "00000001")});
    auto note = started(DeliveryNote);
    addLine(*note, net, 1);
    ASSERT_TRUE(note->save());
    EXPECT_EQ(ctx.db.count(db::Query(ordhist::table)), 3);

    prompt.willAnswer({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(credit->remove());
    EXPECT_EQ(stock(gross), 98);
    QStringList left;
    for (const db::Row& row : ctx.db.rows(db::Query(ordhist::table).orderBy({or_dok})))
        left << row[or_dok] + row[or_factuur] + "/" + row[or_levbon];
    EXPECT_EQ(left, QStringList({"/00000001", "F" + invoice->header()[f_hfpx::hf_nr] + "/"}));
}

TEST_F(DocumentTest, TakeAQuotesSectionsAndLinesAlongWithIt)
{
    auto quote = started(Quote);
    quote->header().set(f_ofhpx::oh_pj, project);
    addLine(*quote, gross, 2);
    ASSERT_TRUE(quote->save());
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(quote->remove());
    EXPECT_EQ(ctx.db.count(db::Query(f_ofdpx::table)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(f_ofrpx::table)), 0);

    auto abandoned = started(Quote);
    addLine(*abandoned, gross, 2);
    ASSERT_TRUE(abandoned->save() == false);
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(abandoned->undo());
    EXPECT_EQ(ctx.db.count(db::Query(f_ofdpx::table)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(f_ofrpx::table)), 0);
}

// Quotes

TEST_F(DocumentTest, SaveAQuoteOfTwoSectionsOnlyWithItsProject)
{
    auto quote = started(Quote);
    EXPECT_EQ(quote->sections().count(), 1);
    EXPECT_EQ(quote->sections().line()[f_ofrpx::or_oms], "Elektrische materialen");
    addLine(*quote, gross, 2);
    ASSERT_TRUE(quote->sections().New());
    quote->showSection(quote->sections().line()[f_ofrpx::or_rnr]);
    addLine(*quote, net, 3);
    prompt.takeTexts();
    EXPECT_FALSE(quote->save());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Project ontbreekt"});
    quote->header().set(f_ofhpx::oh_pj, project);
    EXPECT_TRUE(quote->save());
    EXPECT_EQ(ctx.db.count(db::Query(f_ofdpx::table)), 2);
    // Browsing, the totals are those of the whole quote.
    Decimal whole;
    for (const db::Row& line : quote->lines().allLines())
        whole += lineAmount(ctx, Quote, line);
    EXPECT_EQ(quote->totals().total, whole);
    EXPECT_GT(whole, lineAmount(ctx, Quote, quote->lines().line()));
}

TEST_F(DocumentTest, OpenTheQuoteNoteOnlyWithItsPassword)
{
    EXPECT_TRUE(quotePasswordOpens(ctx, ""));
    setQuotePassword(ctx, "geheim");
    EXPECT_NE(ctx.sysvar.ofpasw, "geheim");
    EXPECT_TRUE(quotePasswordOpens(ctx, " geheim "));
    for (const QString wrong : {"geheim2", "geh", ""})
        EXPECT_FALSE(quotePasswordOpens(ctx, wrong)) << wrong.toStdString();
    EXPECT_EQ(prompt.notices, QStringList(3, "Paswoord niet correct!"));
    setQuotePassword(ctx, "");
    EXPECT_TRUE(quotePasswordOpens(ctx, "anything"));

    // One that an older version kept as typed becomes a hash once it has been given.
    ctx.sysvar.ofpasw = "oud";
    EXPECT_TRUE(quotePasswordOpens(ctx, "oud"));
    EXPECT_NE(ctx.sysvar.ofpasw, "oud");
    EXPECT_TRUE(quotePasswordOpens(ctx, "oud"));
}

// Invoices

TEST_F(DocumentTest, CloseAnInvoiceWithItsVatAndTheChange)
{
    change(groupRow(), {{f_grpx::gr_marge, 0}});
    change(customerRow(), {{klpx::kl_kort, 10}, {klpx::kl_kkon, 2}});
    for (const bool onNet : {true, false}) {
        ctx.ms.ms_btwber = onNet;
        auto invoice = started(Invoice);
        addLine(*invoice, gross, 2);
        ASSERT_TRUE(invoice->enterPrice(50));
        const ClosingPage page = invoice->closingPage();
        EXPECT_EQ(page.excludingVat, 90);
        EXPECT_EQ(page.vat, onNet ? 18.52_d : 18.90_d);
        EXPECT_EQ(invoice->header()[f_hfpx::hf_totin], onNet ? 108.52_d : 108.90_d);
        if (!onNet)
            continue;
        prompt.takeTexts();
        EXPECT_FALSE(invoice->enterCash(-1));
        EXPECT_EQ(prompt.takeTexts(),
                  QStringList{"Bedrag wordt altijd positief gestockeerd, ook voor kredietnota's !"});
        EXPECT_TRUE(invoice->enterCash(120));
        EXPECT_EQ(invoice->header()[f_hfpx::hf_terug], 11.48_d);
        EXPECT_TRUE(invoice->header()[f_hfpx::hf_voldaan]);
        EXPECT_TRUE(invoice->enterCash(100));
        EXPECT_EQ(invoice->header()[f_hfpx::hf_terug], 0);
        // A line changed after the cash was taken: the change follows the new total.
        ASSERT_TRUE(invoice->enterPrice(40));
        EXPECT_EQ(invoice->closingPage().includingVat, 86.82_d);
        EXPECT_EQ(invoice->header()[f_hfpx::hf_terug], 13.18_d);
    }
}

TEST_F(DocumentTest, CloseAnInvoiceOnTheTotalsThatItsPrintShows)
{
    // Cable at 21 % with a levy, a lamp at 6 % with programming at 21 %, both discounts, and postage under the
    // threshold of the customer's price category.
    ctx.ms.ms_btw1 = 6;
    ctx.ms.ms_btwber = true;
    ctx.ms.ms_portord1 = 500;
    ctx.ms.ms_portmin1 = 15;
    ctx.sysvar.program_tarief = 30;
    change(groupRow(), {{f_grpx::gr_marge, 0}});
    change(customerRow(), {{klpx::kl_kort, 10}, {klpx::kl_kkon, 2}, {klpx::kl_port, true}, {klpx::kl_prijsgroep, "1"}});
    add({{recupel::re_code, "REC"}, {recupel::re_tarief, 0.5_d}});
    add({{progeenh::pr_cod, "P1"}, {progeenh::pr_eenh, 2}});
    change(articleRow(gross), {{f_arpx::ar_recupel, "REC"}});
    change(articleRow(net), {{f_arpx::ar_btw, "1"}, {f_arpx::ar_progeenh, "P1"}});

    auto invoice = started(Invoice);
    addLine(*invoice, gross, 2);
    ASSERT_TRUE(invoice->enterPrice(50));
    addLine(*invoice, net, 1);
    ASSERT_TRUE(invoice->enterPrice(40));
    const ClosingPage page = invoice->closingPage();

    // At 21 %: 100 + 1 levy + 60 programming, less 16.10 global discount and 2.90 cash discount, plus 15 postage:
    // a base of 157, VAT 32.97. At 6 %: 40 less 4 and 0.72: 35.28, VAT 2.12. The cash discount is earned by paying
    // early, so the invoice asks for it: 195.90 before VAT.
    ASSERT_EQ(page.summary.rows.size(), 2);
    EXPECT_EQ(page.summary.rows[0].base, 157);
    EXPECT_EQ(page.summary.rows[0].postage, 15);
    EXPECT_EQ(page.summary.rows[1].base, 35.28_d);
    EXPECT_EQ(page.excludingVat, 195.90_d);
    EXPECT_EQ(page.vat, 35.09_d);
    EXPECT_EQ(page.includingVat, 230.99_d);
    const db::Row& head = invoice->header();
    EXPECT_EQ(head[f_hfpx::hf_totex], 195.90_d);
    EXPECT_EQ(head[f_hfpx::hf_totbtw], 35.09_d);
    EXPECT_EQ(head[f_hfpx::hf_totin], 230.99_d);
    EXPECT_TRUE(invoice->enterCash(250));
    EXPECT_EQ(head[f_hfpx::hf_terug], 19.01_d);
    ASSERT_TRUE(invoice->save());
    EXPECT_EQ(Decimal(ctx.db.lookup(f_hfpx::tag::code, {"F", head[f_hfpx::hf_nr]}, f_hfpx::hf_totin)), 230.99_d);
}

TEST_F(DocumentTest, SellOverTheCounterAtTwoRatesAndTakeGoodsBackOnASlip)
{
    ctx.ms.ms_btw1 = 6;
    change(groupRow(), {{f_grpx::gr_marge, 0}});
    change(articleRow(net), {{f_arpx::ar_btw, "1"}});
    auto invoice = started(Invoice);
    addLine(*invoice, gross, 1);
    ASSERT_TRUE(invoice->enterPrice(100));
    addLine(*invoice, net, 0);
    ASSERT_TRUE(invoice->enterPrice(50));
    const ClosingPage page = invoice->closingPage();
    ASSERT_EQ(page.summary.rows.size(), 2);
    EXPECT_EQ(page.summary.rows[0].vat, 21);
    EXPECT_EQ(page.summary.rows[1].vat, 3);
    EXPECT_EQ(page.includingVat, 174);
    EXPECT_TRUE(invoice->enterCash(200));
    EXPECT_EQ(invoice->header()[f_hfpx::hf_terug], 26);
    EXPECT_TRUE(invoice->save());
    EXPECT_EQ(stock(gross), 99);

    // The slip is in dollars: saving keeps the rate of its date.
    add({{mntpx::mt_cod, "USD"}, {mntpx::mt_munt, "USD"}, {mntpx::mt_oms, "Dollar"}});
    add({{koersen::ks_munt, "USD"}, {koersen::ks_dat, firm.clock.today().addDays(-1)}, {koersen::ks_coef2, 1.1_d}});
    auto slip = started(ReturnSlip);
    slip->chooseCurrency("USD");
    EXPECT_EQ(slip->header()[f_hrpx::hr_mntafk], "USD");
    addLine(*slip, gross, 1);
    EXPECT_EQ(stock(gross), 100);
    EXPECT_TRUE(slip->save());
    EXPECT_EQ(ctx.db.find(f_hrpx::tag::code, {slip->header()[f_hrpx::hr_nr]}).value()[f_hrpx::hr_omr], 1.1_d);
}

} // namespace
} // namespace orbelin::test
