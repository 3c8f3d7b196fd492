/*
 * Checks what the print functions make of stored documents, before any layout is involved. A test
 * stores a document through SampleDocuments, adjusts settings or rows, calls the print function
 * and then reads the result: the lines through a cursor, the loose values from data and the
 * amounts from totals. Since the functions read the database and ctx.ms when called, changes have
 * to be made before that call. The last test covers the step after printing, where a document is
 * marked as printed.
 */
#include "printing/document_print_fixture.h"
#include "support/firm/firm.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "printing/delivery_note_print.h"
#include "printing/order_print.h"
#include "printing/printed_mark.h"
#include "printing/quote_print.h"
#include "printing/slip_print.h"
#include "schema/f_usset.h"

namespace orbelin::test {
namespace {

using namespace printing;

/// One column of every row, in the printed order.
QStringList texts(const PrintCursor& cursor, const QString& column)
{
    QStringList found;
    for (size_t row = 0; row < cursor.size(); ++row)
        found << cursor.text(row, column);
    return found;
}

// Compares as Decimal, so that 10 and 10.00 count as equal; texts() is for columns where the exact
// wording matters.
std::vector<Decimal> numbers(const PrintCursor& cursor, const QString& column)
{
    std::vector<Decimal> found;
    for (size_t row = 0; row < cursor.size(); ++row)
        found.push_back(cursor.number(row, column));
    return found;
}

// FirmTest comes first because SampleDocuments writes to ctx in its constructor. Swapping the two
// would use ctx before it exists.
class DocumentPrintsTest : public FirmTest, public SampleDocuments {
protected:
    DocumentPrintsTest() : SampleDocuments(ctx) {}
};

TEST_F(DocumentPrintsTest, AnOrderPrintsEveryLineUnderOneSectionWithItsLeviesProgrammingAndParts)
{
    // The lines are entered out of order and in two sections, so the expected rows show both the
    // sorting and the joining into one section. The blanks around the cable's text must disappear
    // in print.
    const db::Row order = addOrder(1, {
                                          {.group = "SCH",
                                           .article = "KAST12",
                                           .text = "Verdeelkast",
                                           .quantity = 2,
                                           .price = 150,
                                           .parts = true,
                                           .detail = "000040",
                                           .section = "000040"},
                                          {.group = "KB",
                                           .article = "XVB3G25",
                                           .text = "  Kabel XVB  ",
                                           .quantity = 0,
                                           .price = 10,
                                           .levy = 0.1234_d,
                                           .detail = "000020"},
                                          {.group = "",
                                           .article = "",
                                           .text = "Montage",
                                           .quantity = 3,
                                           .price = 40,
                                           .programmingUnits = 2,
                                           .programmingTariff = 12.50_d,
                                           .detail = "000040"},
                                      });
    // Simulates a partial delivery: of the 2 ordered, 1 is left and 1 has gone. The print has to
    // show 2 again. The header in order stays valid, as only the line changes.
    db::Row line = *ctx.db.first(db::Query(f_dopx::table).where(f_dopx::do_oms == "Verdeelkast"));
    ctx.db.save(line.set(f_dopx::do_aant, 1).set(f_dopx::do_gelev, 1));

    const DocumentPrint print = orderPrint(ctx, order, {.prices = false});
    const PrintCursor& rows = print.lines;
    EXPECT_EQ(texts(rows, "doms"), (QStringList{"Kabel XVB", "Recupel", "Verdeelkast", "Automaat 16 A", "DIN-rail",
                                                "Montage", "Programmatie"}));
    EXPECT_EQ(texts(rows, "rnr"), QStringList(7, "000020"));
    // A levy, a part and a programming row take the detail number of the line they belong to,
    // which keeps them directly below it. The cabinet and the assembly work both have 000040, yet
    // the cabinet comes first although its section number is higher.
    EXPECT_EQ(texts(rows, "det"), (QStringList{"000020", "000020", "000040", "000040", "000040", "000040", "000040"}));
    // Quantity 0 counts as one, also for its levy; the first ordered quantity is what is left plus what went.
    EXPECT_EQ(numbers(rows, "aant"), (std::vector<Decimal>{0, 0, 2, 4, 1, 3, 6}));
    // Parts print at 0 because the cabinet's price covers them: 2 x 150 = 300. Their quantities, 4
    // and 1, are those of one cabinet and are not doubled. The levy is 1 x 0.1234, rounded to
    // 0.12, and programming is 3 x 2 = 6 units at 12.50, or 75. Together with 10 and 120 this
    // gives the 505.12 checked below.
    EXPECT_EQ(numbers(rows, "totprijs"), (std::vector<Decimal>{10, 0.12_d, 300, 0, 0, 120, 75}));
    EXPECT_EQ(texts(rows, "reflev"), (QStringList{"FAB-XVB", "", "FAB-KAST", "", "", "", ""}));
    EXPECT_TRUE(rows.flag(3, "klein"));
    EXPECT_FALSE(rows.flag(3, "afdpr"));
    EXPECT_FALSE(rows.flag(0, "afdpr")) << "the dialog chose no unit prices";
    EXPECT_EQ(print.data.values.value("port"), Value(Decimal()));
    EXPECT_EQ(print.totals->tFakBTW.total.base.value(), 505.12_d);
}

TEST_F(DocumentPrintsTest, AnOrderTakesTheGlobalDiscountOffEachVatRowAndPrintsItAsALastLine)
{
    // The amounts make the rounding visible: 33.33 less 10 % is 29.997 and becomes 30, and 66.67
    // less 10 % is 60.003 and becomes 60. The discount line shows 10 % of 100.00 as a positive 10,
    // and its section number 999999 puts it after the articles.
    const db::Row order = addOrder(2, {{"", "", "Laag", 1, 33.33_d, "1"}, {"", "", "Hoog", 1, 66.67_d, "3"}},
                                   [](db::Row& h) { h.set(f_hopx::ho_glkort, 10); });
    const DocumentPrint print = orderPrint(ctx, order, {});
    const VatSummary& vat = print.totals->tFakBTW;
    ASSERT_EQ(vat.rows.size(), 2u);
    EXPECT_EQ(vat.rows[0].goods, 30);
    EXPECT_EQ(vat.rows[1].goods, 60);
    const size_t last = print.lines.size() - 1;
    EXPECT_EQ(print.lines.text(last, "rnr"), "999999");
    EXPECT_EQ(print.lines.text(last, "doms"), "Globale documentkorting, 10.00 %");
    EXPECT_EQ(print.lines.number(last, "totprijs"), 10);
    EXPECT_EQ(print.lines.text(0, "btw"), "3") << "an article line shows the order's VAT status";

    // An empty language gives the Dutch wording. The amount keeps a decimal point in all of them.
    const std::pair<const char*, const char*> wordings[] = {{"N", "Globale documentkorting, "},
                                                            {"F", "Réduction globale, "},
                                                            {"E", "Global Discount, "},
                                                            {"D", "Gesamtrabatt, "},
                                                            {"", "Globale documentkorting, "}};
    for (const auto& [language, wording] : wordings)
        EXPECT_EQ(globalDiscountText(10, language), QString(wording) + "10.00 %") << language;
}

TEST_F(DocumentPrintsTest, PostageOfAnOrderOrNoteFollowsTheThresholdOfTheCustomersPriceCategory)
{
    // The customer is in price category 2, so the settings ending in 2 apply. An amount equal to
    // the threshold already counts as reaching it: 100 pays 2.50, while 99.99 pays 7.50.
    ctx.ms.ms_portord2 = 100;
    ctx.ms.ms_portmin2 = 7.50_d;
    ctx.ms.ms_portmeer2 = 2.50_d;
    const auto transport = [](db::Row& h) { h.set(f_hopx::ho_transkost, true); };
    struct Case {
        Decimal price;
        Decimal postage;
    };
    for (const Case& c : {Case{100, 2.50_d}, Case{99.99_d, 7.50_d}}) {
        // Each case needs its own number, as the documents of the first case are still in the
        // database. An order and a note may share one, being stored in different tables.
        const int n = c.price == 100 ? 3 : 4;
        const DocumentPrint order = orderPrint(ctx, addOrder(n, {{"", "", "Werk", 1, c.price}}, transport), {});
        EXPECT_EQ(order.data.values.value("port"), Value(c.postage)) << c.price.toString().toStdString();
        // A note has its own transport column, so the transport change made for orders can't be
        // used here. The postage is part of the VAT base: 100 + 2.50 = 102.50 and 99.99 + 7.50 =
        // 107.49.
        const DocumentPrint note = deliveryNotePrint(
            ctx, addNote(n, {{"", "", "Werk", 1, c.price}}, [](db::Row& h) { h.set(f_hlpx::hl_transkost, true); }), {});
        EXPECT_EQ(note.totals->Port.value(), c.postage);
        EXPECT_EQ(note.totals->tFakBTW.total.base.value(), c.price + c.postage);
    }
    const DocumentPrint empty = orderPrint(ctx, addOrder(5, {}, transport), {});
    EXPECT_TRUE(empty.lines.isEmpty());
    EXPECT_EQ(empty.totals->Port.value(), 0) << "an order without lines is charged no postage";
}

TEST_F(DocumentPrintsTest, ASlipListsItsLinesByLocationWithStockAndEachOrdersDeliveryAddress)
{
    using namespace f_kapx;
    // The stray blanks in postcode and town must be gone in print, giving "9000 Gent", and the
    // remark of 60 characters is cut to 50.
    ctx.db.insert(db::Row(f_kapx::table)
                      .set(ka_ref, "K1")
                      .set(ka_cod, "000040")
                      .set(ka_nam, "Werf Zuid")
                      .set(ka_str, "Havenlaan 4")
                      .set(ka_pnr, " 9000")
                      .set(ka_gem, "Gent ")
                      .set(ka_opm, QString(60, 'x')));
    // The two orders name their delivery address in different ways: the first by the code of a
    // stored address, the second written out in the order itself. The second also has an article
    // that isn't in the article table, which must still print.
    addOrder(1, {{"KB", "XVB3G25", "Kabel", 10, 1}, {"SCH", "AUT16", "Automaat", 5, 4}},
             [](db::Row& h) { h.set(f_hopx::ho_levad, "000040"); });
    addOrder(2, {{"ZZ", "ONBEKEND", "Los artikel", 3, 1}}, [](db::Row& h) {
        h.set(f_hopx::ho_lanaam, "Bouw Claes").set(f_hopx::ho_lapnr, "3000").set(f_hopx::ho_lawpl, "Leuven");
    });
    db::Row kabel = *ctx.db.find(f_arpx::tag::arcod, {"KB", "XVB3G25"});
    ctx.db.save(kabel.set(f_arpx::ar_vor, 120.6_d).set(f_arpx::ar_vor2, 8));
    const std::map<QString, QString> locations = {{"Kabel", "B-02"}, {"Automaat", "A-10"}, {"Los artikel", "A-10"}};
    // Assigns all three lines to slip 00000009 and asks for 4 of each, whatever was ordered; the
    // slip prints this 4 and not the 10, 5 or 3. The locations run against the order of entry. A
    // new line needs its text in the map as well, since at() throws for a key it doesn't know.
    for (db::Row& line : ctx.db.rows(db::Query(f_dopx::table)))
        ctx.db.save(line.set(f_dopx::do_magnr, "00000009")
                        .set(f_dopx::do_nulev, 4)
                        .set(f_dopx::do_magazijn, locations.at(line[f_dopx::do_oms]))
                        .set(f_dopx::do_wijze, line[f_dopx::do_oms] == "Kabel" ? "C" : "")
                        .set(f_dopx::do_vanbob, line[f_dopx::do_oms] == "Kabel" ? "R123" : ""));
    db::Row slip(f_magpx::table);
    ctx.db.insert(slip.set(f_magpx::mg_code, "00000009").set(f_magpx::mg_klt, "K1"));

    const DocumentPrint print = slipPrint(ctx, slip, ctx.clock.today());
    const PrintCursor& rows = print.lines;
    // A-10 comes before B-02, so the cable, entered first, prints last. Lines of different orders
    // mix, which is why each row carries the address of its own order.
    EXPECT_EQ(texts(rows, "doms"), (QStringList{"Automaat", "Los artikel", "Kabel"}));
    EXPECT_EQ(numbers(rows, "aant"), (std::vector<Decimal>{4, 4, 4}));
    EXPECT_EQ(texts(rows, "lanaam"), (QStringList{"Werf Zuid", "Bouw Claes", "Werf Zuid"}));
    EXPECT_EQ(texts(rows, "lawpl"), (QStringList{"9000 Gent", "3000 Leuven", "9000 Gent"}));
    EXPECT_EQ(rows.text(0, "laopm").size(), 50);
    EXPECT_EQ(rows.text(1, "laopm"), "");
    // The stock of 120.6 prints rounded as 121 in the line, while the value in data further down
    // keeps its decimal. An article without stock and one that is unknown both give 0.
    EXPECT_EQ(numbers(rows, "voorr"), (std::vector<Decimal>{0, 0, 121}));
    EXPECT_EQ(rows.number(2, "voorr2"), 8);
    EXPECT_EQ(texts(rows, "wijze"), (QStringList{"", "", "C"}));
    EXPECT_EQ(rows.text(2, "bobnr"), "R123");
    EXPECT_EQ(rows.text(1, "bvw"), model::thirtyDays);
    EXPECT_EQ(print.data.values.value("aantvoor"), Value(120.6_d));
}

TEST_F(DocumentPrintsTest, ADirectDeliveryFindsThisPcsListPrinter)
{
    // The printer is looked up by the name of the machine, which is stored in the user column,
    // together with the code LST. Without such a row the result is empty, so a caller has to test
    // it before use.
    ctx.appl.machine = "KASSA2";
    EXPECT_FALSE(directDeliveryPrinter(ctx));
    using namespace f_usset;
    ctx.db.insert(db::Row(f_usset::table)
                      .set(uss_user, "KASSA2")
                      .set(uss_code, "LST")
                      .set(uss_set1, "Magazijn")
                      .set(uss_lade, 2));
    const std::optional<ListPrinter> found = directDeliveryPrinter(ctx);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->printer, "Magazijn");
    EXPECT_EQ(found->tray, 2);
}

TEST_F(DocumentPrintsTest, AQuotePrintsItsSectionsInOrderAtTheDecimalsOfItsCurrency)
{
    ctx.ms.ms_prtdec = 3;
    ctx.ms.ms_prtdechoofd = 0;
    // Section 000040 is entered first and its line has the lowest detail number, 000020. That it
    // still prints after section 000020 shows that the section goes before the detail in the
    // sorting.
    const db::Row quote = addQuote(1, {
                                          {.group = "KB",
                                           .article = "XVB3G25",
                                           .text = "Kabel",
                                           .quantity = 3,
                                           .price = 12.345_d,
                                           .levy = 0.5_d,
                                           .section = "000040",
                                           .discount = 10},
                                          {.group = "",
                                           .article = "",
                                           .text = "Nul",
                                           .quantity = 0,
                                           .price = 10,
                                           .levy = 1,
                                           .programmingUnits = 2,
                                           .programmingTariff = 5},
                                          {"", "", "Werk", 1, 20.5_d},
                                      });
    // The date passed here prints in place of the quote's own date, 1 June.
    const std::optional<DocumentPrint> print = quotePrint(ctx, quote, {.datum = QDate(2026, 6, 15)});
    ASSERT_TRUE(print);
    const PrintCursor& rows = print->lines;
    EXPECT_EQ(texts(rows, "doms"), (QStringList{"Nul", "Programmatie", "Werk", "Kabel", "Recupel"}));
    EXPECT_EQ(texts(rows, "roms"),
              (QStringList{"Rubriek 000020", "Rubriek 000020", "Rubriek 000020", "Rubriek 000040", "Rubriek 000040"}));
    EXPECT_TRUE(rows.flag(0, "afdtot"));
    EXPECT_FALSE(rows.flag(3, "afdtot"));
    // A quantity of 0 costs nothing here and has no levy; its programming prints with quantity 0.
    EXPECT_EQ(numbers(rows, "aant"), (std::vector<Decimal>{0, 0, 1, 3, 3}));
    // Unit prices are rounded to the three decimals of ms_prtdec: 12.345 less 10 % is 11.1105 and
    // prints as 11.111.
    EXPECT_EQ(numbers(rows, "prijs"), (std::vector<Decimal>{10, 5, 20.5_d, 11.111_d, 0.5_d}));
    // Line totals have no decimals, following ms_prtdechoofd, and halves go up: 20.5 becomes 21
    // and the levy of 3 x 0.5 = 1.5 becomes 2. The cable's 3 x 11.111 = 33.333 becomes 33.
    EXPECT_EQ(numbers(rows, "totprijs"), (std::vector<Decimal>{0, 0, 21, 33, 2}));
    EXPECT_EQ(rows.text(3, "fabcode"), "FAB-XVB");
    EXPECT_EQ(rows.text(4, "agent"), "BINNENDIENST");
    EXPECT_EQ(rows.text(4, "naam1"), "Elektro Peeters");
    EXPECT_EQ(rows.value(0, "dat"), Value(QDate(2026, 6, 15)));

    // A currency that can't be found stops the print: the result is empty and the user gets a
    // message. The quote above has no currency at all and does print, so an empty code is no
    // error.
    const std::optional<DocumentPrint> foreign = quotePrint(
        ctx, addQuote(2, {{"", "", "Werk", 1, 20.555_d}}, [](db::Row& h) { h.set(f_ofhpx::oh_mnt, "USD"); }), {});
    EXPECT_FALSE(foreign);
    EXPECT_EQ(prompt.lastText(), "Munt niet gevonden");
}

TEST_F(DocumentPrintsTest, TheCustomerDecidesPricesTotalsAndFormulaOfHisNotes)
{
    // The two settings differ so that the empty rule shows where its answer comes from: prices on
    // a note but not on a return slip. The other rules overrule them both ways: B and N print
    // prices on either document, G on neither. Of the four, only B adds totals.
    ctx.ms.ms_levbpr = true;
    ctx.ms.ms_retbpr = false;
    struct Case {
        QString rule;
        bool prices;
        bool totals;
        bool returnPrices;
    };
    for (const Case& c : {Case{"", true, false, false},
                          {"B", true, true, true},
                          {"N", true, false, true},
                          {"G", false, false, false}}) {
        // Read again for each case, so that the change is made to the customer as last saved.
        db::Row customer = *ctx.db.find(klpx::tag::code, {"K1"});
        ctx.db.save(customer.set(klpx::kl_vznpr, c.rule).set(klpx::kl_form, true));
        const NotePrintOptions note = customerNoteOptions(ctx, "K1", false);
        EXPECT_EQ(note.prices, c.prices) << c.rule.toStdString();
        EXPECT_EQ(note.totals, c.totals) << c.rule.toStdString();
        EXPECT_TRUE(note.formula);
        EXPECT_EQ(customerNoteOptions(ctx, "K1", true).prices, c.returnPrices) << c.rule.toStdString();
    }
    // A customer who doesn't exist gives options without the formula and no failure.
    EXPECT_FALSE(customerNoteOptions(ctx, "NIEMAND", false).formula);
}

TEST_F(DocumentPrintsTest, ANotePrintsAllRowsUnderItsFirstSectionInTheWordingChosen)
{
    // The lines cover what can set a row apart: a composite article, plain work, a cable with
    // quantity 0 that is on back order, and a line with quantity 0 that isn't. The first line
    // entered is in section 000040, yet the rows print under 000020, so the lowest number decides
    // and not the order of entry.
    const db::Row note =
        addNote(1, {
                       {.group = "SCH",
                        .article = "KAST12",
                        .text = "  Kast  ",
                        .quantity = 1,
                        .price = 100,
                        .parts = true,
                        .section = "000040"},
                       {.group = "", .article = "", .text = "Werk", .quantity = 1, .price = 30, .section = "000020"},
                       {.group = "KB",
                        .article = "XVB3G25",
                        .text = "Kabel",
                        .quantity = 0,
                        .price = 5,
                        .levy = 1,
                        .section = "000040",
                        .backOrder = 2},
                       {.group = "",
                        .article = "",
                        .text = "Vrij",
                        .quantity = 0,
                        .price = 8,
                        .vatCode = "1",
                        .section = "000040"},
                   });
    struct Case {
        NoteWording wording;
        QString kast;
        QString part;
    };
    // Blanks are treated differently per wording: the description alone loses only those at the
    // end, while below a code it loses those at both sides. With both, the article code is padded
    // to 25 characters in front of the line break, but a part's code is not. Rows 3 and 4 are the
    // cabinet and its first part in all three cases, because the wording has no influence on the
    // sorting.
    for (const Case& c :
         {Case{NoteWording::Description, "  Kast", "Automaat 16 A"},
          {NoteWording::Code, "SCH KAST12", "SCH AUT16"},
          {NoteWording::Both, "SCH " + padRight("KAST12", 25) + "\r\nKast", "SCH AUT16\r\nAutomaat 16 A"}}) {
        const DocumentPrint print = deliveryNotePrint(ctx, note, {.wording = c.wording, .prices = true});
        const PrintCursor& rows = print.lines;
        EXPECT_EQ(texts(rows, "RNR"), QStringList(rows.size(), "000020"));
        EXPECT_EQ(texts(rows, "ROMS"), QStringList(rows.size(), "Rubriek 000020"));
        EXPECT_EQ(rows.text(3, "DOMS"), c.kast);
        EXPECT_EQ(rows.text(4, "DOMS"), c.part);
        // A part's detail is that of its line followed by its own number in the parts list: 000020
        // and 000010. It thus sorts behind the line and before the next one.
        EXPECT_EQ(rows.text(4, "DET"), "000020000010");
    }
    const DocumentPrint print = deliveryNotePrint(ctx, note, {.prices = true});
    const PrintCursor& rows = print.lines;
    // By article within the order; the back-ordered cable costs nothing and gets no levy.
    EXPECT_EQ(texts(rows, "DOMS"), (QStringList{"Werk", "Vrij", "Kabel", "  Kast", "Automaat 16 A", "DIN-rail"}));
    // Quantity 0 has two meanings here: the free line has nothing on back order and counts once,
    // at 8, whereas the cable has 2 on back order and costs nothing.
    EXPECT_EQ(numbers(rows, "TOTPRIJS"), (std::vector<Decimal>{30, 8, 0, 100, 0, 0}));
    EXPECT_EQ(print.totals->tFakBTW.rows.size(), 2u) << "a free line still opens the row of its code";
    EXPECT_TRUE(rows.flag(0, "AfdPr"));
    EXPECT_FALSE(rows.flag(4, "AfdPr"));
}

TEST_F(DocumentPrintsTest, AReturnSlipPricesAfterItsReductionAndPutsLeviesInTheFirstSection)
{
    // Two reductions of 5 % work at different points: hr_vermind lowers the unit prices, hr_glkort
    // becomes a line of its own at the end. With the cable's own 10 % there are three to keep
    // apart.
    const db::Row slip = addReturnSlip(1,
                                       {
                                           {.group = "KB",
                                            .article = "XVB3G25",
                                            .text = "Kabel",
                                            .quantity = 0,
                                            .price = 10.12345_d,
                                            .levy = 1,
                                            .detail = "000060",
                                            .section = "000040",
                                            .discount = 10},
                                           {"", "", "Werk", 2, 50},
                                       },
                                       [](db::Row& h) { h.set(f_hrpx::hr_vermind, 5).set(f_hrpx::hr_glkort, 5); });
    ctx.ms.ms_prtdec = 4;
    const DocumentPrint print = returnSlipPrint(ctx, slip, {.prices = true});
    const PrintCursor& rows = print.lines;
    EXPECT_EQ(texts(rows, "DOMS"), (QStringList{"Werk", "Recupel", "Kabel", "Globale documentkorting,  5.00 %"}));
    // The levy stands in section 000020 although its cable is in 000040. Its detail, 000060, is
    // still that of the cable and is the only link left between the two rows.
    EXPECT_EQ(texts(rows, "RNR"), (QStringList{"000020", "000020", "000040", "999999"}));
    EXPECT_EQ(texts(rows, "DET"), (QStringList{"000040", "000060", "000060", "999999"}));
    // Every price loses the slip's 5 %: 10.12345 less 5 % is 9.617, held with three decimals, and it prints beside the
    // line's own 10 %, which makes 8.656. Quantity 0 counts once, also for the levy.
    EXPECT_EQ(numbers(rows, "PRIJS"), (std::vector<Decimal>{47.5_d, 1, 9.617_d, 0}));
    EXPECT_EQ(numbers(rows, "KORT"), (std::vector<Decimal>{0, 0, 10, 0}));
    // The last amount is 5 % of the lines above it, the levy included: 95 + 1 + 8.66 = 104.66,
    // which gives 5.23.
    EXPECT_EQ(numbers(rows, "TOTPRIJS"), (std::vector<Decimal>{95, 1, 8.66_d, 5.23_d}));
    // The stored sections do have titles, so the empty texts show that this print doesn't pass
    // them on.
    EXPECT_EQ(texts(rows, "ROMS"), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(rows.flag(1, "AFDDET"));
    EXPECT_FALSE(rows.flag(2, "AFDDET"));
}

TEST_F(DocumentPrintsTest, ThePrintedMarkIsSetOnlyWhileTheDocumentIsAsItWasPrinted)
{
    const db::Row order = addOrder(1, {{"", "", "Werk", 1, 10}});
    const db::Query lines = db::Query(f_dopx::table).where(f_dopx::do_nr == order[f_hopx::ho_nr]);
    // Records the order and its lines as they are at this moment; markPrinted() later compares
    // that with the database. It must be taken before the change below, or there would be nothing
    // to notice.
    const PrintedDocument printed = printedDocument(ctx, order, lines);
    db::Row line = *ctx.db.first(lines);
    ctx.db.save(line.set(f_dopx::do_aant, 2));
    // The changed quantity keeps the mark from being set, but the extra value is stored all the
    // same. A caller can therefore rely on such values being written even when the outcome is
    // Changed.
    EXPECT_EQ(markPrinted(ctx, printed, &f_hopx::ho_afd, {{&f_hopx::ho_omr, Value(1.5_d)}}), MarkOutcome::Changed);
    db::Row stored = *ctx.db.find(f_hopx::tag::code, {order[f_hopx::ho_nr]});
    EXPECT_EQ(stored[f_hopx::ho_afd], "");
    EXPECT_EQ(stored[f_hopx::ho_omr], 1.5_d);

    // Uses the row read back above, since the one from addOrder() lacks the value stored in the
    // meantime. With a fresh record nothing differs and the mark "*" is set.
    EXPECT_EQ(markPrinted(ctx, printedDocument(ctx, stored, lines), &f_hopx::ho_afd), MarkOutcome::Marked);
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {order[f_hopx::ho_nr]}, f_hopx::ho_afd), "*");
    // The row object still exists in memory after the removal, so a record can be made from it,
    // but the order can no longer be found. That is reported as Gone and not as Changed.
    ctx.db.remove(stored);
    EXPECT_EQ(markPrinted(ctx, printedDocument(ctx, stored, lines), &f_hopx::ho_afd), MarkOutcome::Gone);
}

} // namespace
} // namespace orbelin::test
