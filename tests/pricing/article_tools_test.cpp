/*
 * Checks the tools that work on articles as a whole: bulk update, copying, clean-up and the
 * description of a price variant. The tests store articles and related rows in group KAB, beside
 * the fixture's G100 and N100, run a tool and then look at the database, the result it returned
 * and the messages shown. The helpers make rows with defaults that a test can override. Prompt
 * answers and stops have to be set before the tool runs, as it asks while it works.
 */
#include "price_fixture.h"

#include "platform/db/edit_lock.h"
#include "pricing/article_cleanup.h"
#include "pricing/article_copy.h"
#include "pricing/article_update.h"
#include "pricing/composition.h"
#include "pricing/price_makeup.h"
#include "schema/bobijn.h"
#include "schema/f_bsdpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_oprpx.h"
#include "schema/f_sarpx.h"
#include "schema/lvpx.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_larpx;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the update, copy and clean-up tests. The fixture already holds two articles in KAB
// with one supplier row each, so counts over whole tables include those.
class ArticleToolTest : public PriceTest {
protected:
    // The defaults are stored first and more is applied as a change, so a value given there wins.
    // Type G matters to the clean-up, which chooses articles by ar_type.
    db::Row article(const QString& code, Values more = {})
    {
        db::Row row = add({{ar_grc, "KAB"}, {ar_cod, code}, {ar_omn, "Art " + code}, {ar_berek, 1}, {ar_type, "G"}});
        if (more.size() > 0)
            change(row, more);
        return row;
    }
    // Supplier 000100 is the default, which more can replace. detail is the row's number within
    // the article and decides which row is the last one.
    db::Row offerOf(const QString& code, const QString& detail, Values more)
    {
        db::Row row = add({{lar_grc, "KAB"}, {lar_cod, code}, {lar_det, detail}, {lar_lev, "000100"}});
        change(row, more);
        return row;
    }
    bool exists(const QString& code) { return ctx.db.exists(f_arpx::tag::arcod, {"KAB", code}); }
    qint64 rowsOf(const db::Table& table) { return ctx.db.count(db::Query(table)); }
};

// Bulk update

class ArticleUpdateTest : public ArticleToolTest {
protected:
    ArticleUpdateResult run(ArticleSelection selection, const ArticleChanges& changes)
    {
        selection.group = "KAB";
        return updart(ctx, selection, changes);
    }
    // Comes back in key order of the article code, which the ElementsAre expectations depend on.
    std::vector<QString> stockArticles()
    {
        std::vector<QString> codes;
        for (const db::Row& row : ctx.db.rows(db::Query(f_arpx::tag::arcod, {"KAB"}).where(db::Expr(ar_voorraad))))
            codes.push_back(row[ar_cod]);
        return codes;
    }
};

TEST_F(ArticleUpdateTest, PrefixesOfUnequalLengthAreRefusedAndNothingChanges)
{
    // An empty prefix has length 0, so giving only one of the two is refused as well.
    for (const auto& [from, to] : {std::pair{"A", "AB"}, {"AB", ""}, {"", "AD"}}) {
        const ArticleUpdateResult result = run({.fromPrefix = from, .toPrefix = to}, {.stock = true});
        EXPECT_TRUE(result.refused) << from << " / " << to;
        EXPECT_EQ(prompt.lastText(), prefixLengthsDiffer);
    }
    EXPECT_THAT(stockArticles(), ElementsAre());
}

TEST_F(ArticleUpdateTest, TheSelectionIsTheGroupWithinThePrefixesAndTheTextContained)
{
    for (const QString code : {"AA9", "AB", "AB1", "AC5", "AD999", "AE1", "XAB"})
        article(code);
    add({{ar_grc, "ZZZ"}, {ar_cod, "AB7"}});

    // The blanks around the prefixes are trimmed, and codes are compared on the first two
    // characters: AD999 falls within AB to AD, AE1 and XAB do not. AB7 stays out because its group
    // is another.
    EXPECT_EQ(run({.fromPrefix = " AB", .toPrefix = "AD "}, {.stock = true}).articles, 4);
    EXPECT_THAT(stockArticles(), ElementsAre("AB", "AB1", "AC5", "AD999"));
    EXPECT_FALSE(ctx.db.find(f_arpx::tag::arcod, {"ZZZ", "AB7"})->value(ar_voorraad).logical());

    // "Bevat..." is a literal text in its case; without criteria the whole group is chosen.
    run({.contains = "b"}, {.stock = false});
    EXPECT_EQ(std::ssize(stockArticles()), 4);
    run({.contains = "B"}, {.stock = false});
    // AB and AB1 lose the flag; the lower-case b before it took none of the four away.
    EXPECT_THAT(stockArticles(), ElementsAre("AC5", "AD999"));
    EXPECT_EQ(run({}, {.type = "U"}).articles, 9);
    EXPECT_EQ(articleRow(gross)[ar_type], "U");
}

TEST_F(ArticleUpdateTest, OnlyTheChosenArticleFieldsChangeAndNoStockFigure)
{
    change(articleRow(gross), {{ar_vor, 12}, {ar_ilb, 5}, {ar_omf, "Cable"}, {ar_eve, "ST"}, {ar_vkp1, 7}});
    run({}, {.method = 2,
             .vat = "1",
             .dutchUnit = "M",
             .frenchUnit = "MTR",
             .account = "700000",
             .mainSupplier = "000100"});
    const db::Row row = articleRow(gross);
    EXPECT_EQ(std::tuple(row[ar_berek], row[ar_btw], row[ar_nve], row[ar_fve], row[ar_imp], row[ar_lev]),
              std::tuple(Decimal(2), QString("1"), QString("M"), QString("MTR"), QString("700000"), QString("000100")));
    EXPECT_EQ(std::tuple(row[ar_vor], row[ar_ilb], row[ar_omf], row[ar_eve], row[ar_vkp1], row[ar_akp]),
              std::tuple(Decimal(12), Decimal(5), QString("Cable"), QString("ST"), Decimal(7), Decimal(80)));
    // The Dutch unit is also the purchase unit of the supplier rows.
    EXPECT_EQ(ctx.db.first(db::Query(f_larpx::tag::larcod, {"KAB", "G100"}))->value(lar_ake).text(), "M");
}

TEST_F(ArticleUpdateTest, ARaisedPriceRisesInTheRowsOwnCurrencyAndConvertsAtTodaysRate)
{
    article("R1");
    const db::Row euro = offerOf("R1", "000020", {{lar_akpvv, 20}, {lar_btp, 20}, {lar_kor, 10}});
    const db::Row dollars =
        offerOf("R1", "000040", {{lar_munt, dollar}, {lar_akpvv, 22}, {lar_btp, 20}, {lar_kor, 10}});
    const db::Row noRate = offerOf("R1", "000060", {{lar_munt, "000999"}, {lar_akpvv, 5}, {lar_btp, 5}, {lar_ntp, 5}});
    // Method 2 prices on the net price, which keeps the later discount away from this article.
    article("N1", {{ar_berek, 2}});
    const db::Row onNet = offerOf("N1", "000020", {{lar_akpvv, 50}, {lar_btp, 50}, {lar_kor, 10}});

    run({.contains = "1"}, {.increase = 12.5_d});
    const auto prices = [&](const db::Row& offer) {
        const db::Row now = reread(offer);
        return std::tuple(now[lar_akpvv], now[lar_btp], now[lar_kor], now[lar_ntp]);
    };
    // 20 plus 12.5 % is 22.5, and less the row's 10 % is 20.25. In dollars 22 becomes 24.75, which
    // converts to the same 22.5.
    EXPECT_EQ(prices(euro), std::tuple(22.5_d, 22.5_d, 10_d, 20.25_d));
    EXPECT_EQ(prices(dollars), std::tuple(24.75_d, 22.5_d, 10_d, 20.25_d)); // 24.75 / 1.1
    // Without a rate the row is left whole: raising only lar_akpvv would make it disagree with
    // lar_btp and lar_ntp.
    EXPECT_EQ(prices(noRate), std::tuple(5_d, 5_d, 0_d, 5_d));
    EXPECT_FALSE(prompt.takeTexts().isEmpty()); // told once of the currency without a rate

    // A discount reaches only articles priced on the gross price; the net price follows the discount as it stands.
    run({.contains = "1"}, {.discount = 25});
    // The new discount replaces the 10 %: 22.5 less 25 % is 16.875. N1 keeps its own 10 %: 50
    // raised to 56.25 gives 50.625 net.
    EXPECT_EQ(prices(euro), std::tuple(22.5_d, 22.5_d, 25_d, 16.875_d));
    EXPECT_EQ(prices(onNet), std::tuple(56.25_d, 56.25_d, 10_d, 50.625_d));
    // 0 is no choice.
    run({.contains = "1"}, {.increase = 0, .discount = 0});
    // Taken as a choice, a discount of 0 would bring the net price to 22.5.
    EXPECT_EQ(prices(euro), std::tuple(22.5_d, 22.5_d, 25_d, 16.875_d));
}

TEST_F(ArticleUpdateTest, AnArticleWithReelsKeepsItsReelFlagAndIsNamed)
{
    article("R1", {{ar_bobijn, true}});
    article("R2", {{ar_bobijn, true}});
    add({{bobijn::bob_nr, "B1"}, {bobijn::bob_grc, "KAB"}, {bobijn::bob_art, "R2"}, {bobijn::bob_det, "000020"}});

    // Only R2 has a reel stored, so only its flag has to stay; clearing it would leave a reel on
    // an article that says it has none.
    const ArticleUpdateResult result = run({.contains = "R"}, {.reel = false});
    EXPECT_THAT(result.keptReels, ElementsAre("KAB R2"));
    EXPECT_THAT(prompt.lastText().toStdString(), HasSubstr("KAB R2"));
    EXPECT_FALSE(articleRow({"KAB", "R1"})[ar_bobijn]);
    EXPECT_TRUE(articleRow({"KAB", "R2"})[ar_bobijn]);

    // A long list still fits the message: the first names, and a count of the others.
    for (int each = 0; each < 27; ++each) {
        const QString code = QString("M%1").arg(each, 2, 10, QChar('0'));
        article(code, {{ar_bobijn, true}});
        add({{bobijn::bob_nr, "B" + code},
             {bobijn::bob_grc, "KAB"},
             {bobijn::bob_art, code},
             {bobijn::bob_det, "000020"}});
    }
    // The result holds all 27 articles, M00 to M26, while the message names the 25 up to M24 and
    // counts the other 2.
    EXPECT_EQ(run({.contains = "M"}, {.reel = false}).keptReels.size(), 27);
    EXPECT_THAT(prompt.lastText().toStdString(), HasSubstr("KAB M24\nen nog 2 andere artikels"));
    EXPECT_THAT(prompt.lastText().toStdString(), testing::Not(HasSubstr("KAB M25")));
}

TEST_F(ArticleUpdateTest, ANewSupplierRowIsACopyOfTheLastOneUnderTheNextNumber)
{
    add({{lvpx::lv_cod, "000777"}, {lvpx::lv_nam, "Nieuwe Lev"}});
    article("R1");
    // Three cases: R1 lacks the supplier but has a row to copy, R2 has nothing to copy from, and
    // R3 already has the supplier. Only R1 can get a new row.
    offerOf("R1", "000020", {{lar_ref, "OUD"}, {lar_akpvv, 10}, {lar_btp, 10}});
    offerOf("R1", "000060", {{lar_ref, "REF-9"}, {lar_akpvv, 20}, {lar_btp, 20}, {lar_kor, 5}});
    article("R2"); // without supplier rows
    article("R3");
    offerOf("R3", "000020", {{lar_lev, "000777"}, {lar_akpvv, 30}, {lar_btp, 30}});

    // Without "Automatische creatie" nothing is made.
    const ArticleChanges changes{.increase = 10, .onlySupplier = "000777"};
    EXPECT_EQ(run({.contains = "R"}, changes).createdOffers, 0);
    EXPECT_EQ(rowsOf(f_larpx::table), 5);

    ArticleChanges creating = changes;
    creating.createMissing = true;
    EXPECT_EQ(run({.contains = "R"}, creating).createdOffers, 1);
    // Numbers go up by 20, so the row after 000060 is 000080.
    const db::Row made = ctx.db.find(f_larpx::tag::larcod, {"KAB", "R1", "000080"}).value();
    // Reference and discount come from 000060, the last row, not from 000020. lar_key is made
    // again: the group, the code padded to 25 characters and the new number.
    EXPECT_EQ(std::tuple(made[lar_lev], made[lar_levnam], made[lar_ref], made[lar_kor], made[lar_key]),
              std::tuple(QString("000777"), QString("Nieuwe Lev"), QString("REF-9"), 5_d,
                         QString("KAB") + QString("R1").leftJustified(25) + "000080"));
    EXPECT_EQ(made[lar_akpvv], 22); // copied, then raised as the supplier's row
    EXPECT_EQ(ctx.db.find(f_larpx::tag::larcod, {"KAB", "R1", "000060"})->value(lar_akpvv).number(), 20);
    // Raised by both runs, also by the one that creates nothing: 30 to 33 and 33 to 36.3. Running
    // the update twice raises prices twice.
    EXPECT_EQ(ctx.db.find(f_larpx::tag::larcod, {"KAB", "R3", "000020"})->value(lar_akpvv).number(), 36.3_d);
    EXPECT_EQ(rowsOf(f_larpx::table), 6);
}

TEST_F(ArticleUpdateTest, EscapeAsksAndYesStopsAfterTheCurrentArticle)
{
    for (const QString code : {"S1", "S2", "S3"})
        article(code);
    // The question comes once an article is finished, so S1 is already stored and keeps its change
    // after the Yes.
    prompt.willStopAt(1);
    prompt.willAnswer(Answer::Yes);
    ArticleUpdateResult result = run({.contains = "S"}, {.stock = true});
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.articles, 1);
    EXPECT_THAT(stockArticles(), ElementsAre("S1"));

    // No goes on to the end; here the user presses Escape again at each article, and is not asked after the last.
    prompt.willStopAt(1);
    // Two answers serve three articles; a question after the last one would have no answer ready.
    prompt.willAnswer({Answer::No, Answer::No});
    result = run({.contains = "S"}, {.type = "C"});
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.articles, 3);
    EXPECT_EQ(updateProgressText(1, 3), "Bezig met aanpassen artikels (33.33 %) voltooid.");
}

// Copies

class ArticleCopyTest : public ArticleToolTest {};

TEST_F(ArticleCopyTest, TheCopyHasNoStockItsSupplierRowsAndItsOwnComposition)
{
    using namespace f_sarpx;
    // The stock figures, the limits and ar_link must not carry over, while ar_type and ar_datc are
    // copied as they are.
    change(articleRow(gross), {{ar_vor, 12},
                               {ar_vor2, 2},
                               {ar_ilb, 5},
                               {ar_ibo, 1},
                               {ar_min, 3},
                               {ar_max, 9},
                               {ar_link, "LNK"},
                               {ar_type, "U"},
                               {ar_datc, QDate(2020, 1, 2)}});
    add({{sar_cod, "LNK"}, {sar_lnr, "000020"}, {sar_grc, "KAB"}, {sar_art, "N100"}, {sar_aant, 2}});

    ASSERT_EQ(copyArticle(ctx, gross, {"KAB", "KOPIE"}), CopyOutcome::Copied);
    ASSERT_EQ(copyArticle(ctx, gross, {"KAB", "KOPIE2"}), CopyOutcome::Copied);
    const db::Row copy = articleRow({"KAB", "KOPIE"});
    EXPECT_EQ(std::tuple(copy[ar_vor], copy[ar_vor2], copy[ar_ilb], copy[ar_ibo], copy[ar_min], copy[ar_max]),
              std::tuple(0_d, 0_d, 0_d, 0_d, 0_d, 0_d));
    EXPECT_EQ(std::tuple(copy[ar_omn], copy[ar_vkp], copy[ar_type], copy[ar_datc]),
              std::tuple(QString("Kabel G100"), 100_d, QString("U"), QDate(2020, 1, 2)));
    const db::Row offer = ctx.db.first(db::Query(f_larpx::tag::larcod, {"KAB", "KOPIE"})).value();
    // The prices are copied, but lar_key has to name the new code, or the row would still carry
    // the key of G100.
    EXPECT_EQ(std::tuple(offer[lar_btp], offer[lar_kor], offer[lar_key]),
              std::tuple(100_d, 20_d, QString("KAB") + QString("KOPIE").leftJustified(25) + offer[lar_det]));

    // Each copy has a composition of its own.
    const QString link = copy[ar_link];
    const QString other = articleRow({"KAB", "KOPIE2"})[ar_link];
    EXPECT_NE(link, "LNK");
    EXPECT_NE(link, other);
    // Changing a part of the first copy must not show in the source or in the second copy, which
    // both stay at 2.
    db::Row part = compositionParts(ctx, link).at(0);
    change(part, {{sar_aant, 7}});
    EXPECT_EQ(compositionParts(ctx, "LNK").at(0)[sar_aant], 2);
    EXPECT_EQ(compositionParts(ctx, other).at(0)[sar_aant], 2);
    EXPECT_EQ(articleRow(gross)[ar_vor], 12);
}

TEST_F(ArticleCopyTest, ATakenOrEmptyKeyIsRefusedAndNothingIsWritten)
{
    using namespace f_sarpx;
    change(articleRow(gross), {{ar_link, "LNK"}});
    add({{sar_cod, "LNK"}, {sar_lnr, "000020"}, {sar_grc, "KAB"}, {sar_art, "N100"}});
    // As long as the article code can be, so one more character is cut and gives the same key.
    const QString long25 = QString("X").repeated(25);
    article(long25);
    const qint64 articles = rowsOf(f_arpx::table);
    // The 26th character is cut as the row is stored, so the key is found taken only by the insert: as when a
    // colleague takes it meanwhile.
    for (const auto& [target, message] : {std::pair{ArticleKey{"KAB", "N100"}, QString(articleExists)},
                                          {ArticleKey{"KAB", long25 + "Y"}, QString(articleExists)},
                                          {ArticleKey{"", "NIEUW"}, QString("Geef een groep en een artikelcode in")},
                                          {ArticleKey{"KAB", " "}, QString("Geef een groep en een artikelcode in")}}) {
        EXPECT_EQ(copyArticle(ctx, gross, target), CopyOutcome::Refused) << target.code.toStdString();
        EXPECT_EQ(prompt.lastText(), message);
    }
    // Parts or supplier rows left behind by the attempt that fails at the insert would raise these
    // counts.
    EXPECT_EQ(rowsOf(f_arpx::table), articles);
    EXPECT_EQ(rowsOf(f_sarpx::table), 1);
    EXPECT_EQ(rowsOf(f_larpx::table), 2);
}

TEST_F(ArticleCopyTest, ACompositeArticleIsMadeOverACopyOfTheComposition)
{
    using namespace f_sarpx;
    add({{sar_cod, "LNK"}, {sar_lnr, "000020"}, {sar_grc, "KAB"}, {sar_art, "N100"}, {sar_aant, 3}});
    // One description and one unit are entered; the description fills both ar_omn and ar_omf, the
    // unit both ar_nve and ar_fve.
    const CompositeArticle entered{.key = {"KAB", "SAM1"},
                                   .description = "KAST",
                                   .supplier = "000100",
                                   .vat = "3",
                                   .stock = true,
                                   .copper = 1.5_d,
                                   .unit = "ST"};
    ASSERT_EQ(link2art(ctx, entered, "LNK"), CopyOutcome::Copied);
    const db::Row made = articleRow({"KAB", "SAM1"});
    EXPECT_EQ(std::tuple(made[ar_omn], made[ar_omf], made[ar_nve], made[ar_fve], made[ar_bvkp], made[ar_koper]),
              std::tuple(QString("KAST"), QString("KAST"), QString("ST"), QString("ST"), true, 1.5_d));
    EXPECT_NE(made[ar_link], "LNK");
    EXPECT_EQ(compositionParts(ctx, made[ar_link]).size(), 1u);
    EXPECT_EQ(link2art(ctx, entered, "LNK"), CopyOutcome::Refused);
    EXPECT_EQ(prompt.lastText(), articleExists);
}

// Clean-up

class ArticleCleanupTest : public ArticleToolTest {
protected:
    // Trims the padded key, which makes it comparable with keyOf; the padding itself is checked
    // separately on the first entry.
    std::vector<std::tuple<QString, QString, QString>> kept(const CleanupResult& result)
    {
        std::vector<std::tuple<QString, QString, QString>> rows;
        for (const KeptArticle& each : result.kept)
            rows.emplace_back(each.article.trimmed(), each.reason, each.document);
        return rows;
    }
    static QString keyOf(const QString& code) { return "KAB" + code; }
};

TEST_F(ArticleCleanupTest, AnArticleStaysForTheFirstUseFoundAndTheRestGo)
{
    using std::tuple;
    for (const QString code : {"BST", "FAC", "LEV", "ORD", "ORD0", "DEEL", "VOR", "VOR2", "MIN", "OFF"})
        article(code);
    add({{f_bsdpx::bd_nr, "00000042"}, {f_bsdpx::bd_grc, "KAB"}, {f_bsdpx::bd_art, "BST"}});
    // BST is on an invoice as well, but its line in f_bsdpx is found first, so the expected reason
    // is Bestellingen with 00000042.
    add({{f_dfpx::df_nr, "00000007"}, {f_dfpx::df_grc, "KAB"}, {f_dfpx::df_art, "BST"}});
    add({{f_dfpx::df_nr, "00000008"}, {f_dfpx::df_grc, "KAB"}, {f_dfpx::df_art, "FAC"}});
    add({{f_dlpx::dl_nrl, "00000009"}, {f_dlpx::dl_grc, "KAB"}, {f_dlpx::dl_art, "LEV"}});
    add({{f_dopx::do_nr, "00000010"}, {f_dopx::do_grc, "KAB"}, {f_dopx::do_art, "ORD"}});
    add({{f_dopx::do_grc, "KAB"}, {f_dopx::do_art, "ORD0"}}); // a line without a number keeps its article too
    add({{f_sarpx::sar_cod, "X"}, {f_sarpx::sar_lnr, "1"}, {f_sarpx::sar_grc, "KAB"}, {f_sarpx::sar_art, "DEEL"}});
    change(articleRow({"KAB", "VOR"}), {{ar_vor, 1}});
    change(articleRow({"KAB", "VOR2"}), {{ar_vor2, 3}});
    // Stock below zero does not keep an article, whereas VOR2 stays through ar_vor2 alone.
    change(articleRow({"KAB", "MIN"}), {{ar_vor, -3}});
    add({{f_ofhpx::oh_nr, "00000011"}}); // a quote keeps nothing

    const CleanupResult result = artikelsClean(ctx, "KAB", CleanupStatuses::Cancelled);
    // Entries follow the order of the article codes, not that of the checks, and each article is
    // listed once.
    EXPECT_THAT(kept(result), ElementsAre(tuple(keyOf("BST"), "Bestellingen", "00000042"),
                                          tuple(keyOf("DEEL"), "Samengestelde artikels", ""),
                                          tuple(keyOf("FAC"), "Facturen", "00000008"),
                                          tuple(keyOf("LEV"), "Leveringsbons", "00000009"),
                                          tuple(keyOf("ORD"), "Orders", "00000010"), tuple(keyOf("ORD0"), "Orders", ""),
                                          tuple(keyOf("VOR"), keptInStock, ""), tuple(keyOf("VOR2"), keptInStock, "")));
    EXPECT_EQ(result.kept.front().article, "KAB" + QString("BST").leftJustified(25));
    // MIN and OFF: ten articles less the eight kept. G100 and N100 are not of the chosen status
    // and appear in neither figure.
    EXPECT_EQ(result.deleted, 2);
    EXPECT_FALSE(exists("MIN"));
    EXPECT_FALSE(exists("OFF"));
    EXPECT_TRUE(exists("VOR2"));
}

TEST_F(ArticleCleanupTest, ADeletedArticleTakesItsRowsAlongAndMarksItsHistory)
{
    using namespace f_sarpx;
    article("WEG", {{ar_link, "TOP"}});
    offerOf("WEG", "000020", {});
    offerOf("WEG", "000040", {});
    add({{f_oprpx::op_klt, maes}, {f_oprpx::op_grc, "KAB"}, {f_oprpx::op_art, "WEG"}});
    add({{f_oprpx::op_klt, maes}, {f_oprpx::op_grc, "KAB"}, {f_oprpx::op_art, "G100"}});
    // TOP contains SUB, so removing the article has to go down through both levels; the count of 0
    // below proves it. The articles named as parts stay.
    add({{sar_cod, "TOP"}, {sar_lnr, "1"}, {sar_grc, "KAB"}, {sar_art, "N100"}, {sar_link, "SUB"}, {sar_sam, true}});
    add({{sar_cod, "SUB"}, {sar_lnr, "1"}, {sar_grc, "KAB"}, {sar_art, "G100"}});
    // History does not hold an article back; its row stays and gets the date of deletion instead.
    const db::Row history = add({{f_fhpx::fh_nrf, "1"}, {f_fhpx::fh_gro, "KAB"}, {f_fhpx::fh_art, "WEG"}});
    const db::Row other = add({{f_fhpx::fh_nrf, "2"}, {f_fhpx::fh_gro, "KAB"}, {f_fhpx::fh_art, "G100"}});

    EXPECT_EQ(artikelsClean(ctx, "KAB", CleanupStatuses::Cancelled).deleted, 1);
    EXPECT_FALSE(exists("WEG"));
    EXPECT_EQ(rowsOf(f_larpx::table), 2); // those of G100 and N100
    EXPECT_EQ(rowsOf(f_oprpx::table), 1);
    EXPECT_EQ(rowsOf(f_sarpx::table), 0);
    EXPECT_EQ(reread(history)[f_fhpx::fh_artschrap], today);
    EXPECT_EQ(reread(other)[f_fhpx::fh_artschrap], QDate());
}

TEST_F(ArticleCleanupTest, TheStatusesChosenGoAndAnArticleThatAColleagueEditsStaysListed)
{
    article("CUR", {{ar_type, "C"}});
    article("UIT", {{ar_type, "U"}});
    article("GEA");
    TestUser colleague(firm);
    // The lock is held in a variable through all three runs, so GEA stays even when any status is
    // chosen.
    const db::EditLock editing = colleague.ctx.db.tryLock(articleRow({"KAB", "GEA"}));
    ASSERT_TRUE(editing);

    // This run chooses type G, the second adds U, and the third takes any type, C included.
    CleanupResult result = artikelsClean(ctx, "KAB", CleanupStatuses::Cancelled);
    EXPECT_THAT(kept(result), ElementsAre(std::tuple(keyOf("GEA"), keptInUse, "")));
    EXPECT_TRUE(exists("UIT"));
    result = artikelsClean(ctx, "KAB", CleanupStatuses::CancelledOrDiscontinued);
    EXPECT_FALSE(exists("UIT"));
    EXPECT_TRUE(exists("CUR"));
    result = artikelsClean(ctx, "KAB", CleanupStatuses::Any);
    EXPECT_FALSE(exists("CUR"));
    EXPECT_FALSE(exists("G100"));
    EXPECT_TRUE(exists("GEA"));
}

TEST_F(ArticleCleanupTest, WithoutAGroupOrArticlesNothingHappens)
{
    EXPECT_TRUE(artikelsClean(ctx, "", CleanupStatuses::Any).refused);
    EXPECT_EQ(prompt.lastText(), "Selecteer eerst een groep");
    // KAB does hold G100 and N100, but neither has the chosen status, and that counts as no
    // articles found.
    EXPECT_TRUE(artikelsClean(ctx, "KAB", CleanupStatuses::Cancelled).refused);
    EXPECT_EQ(prompt.lastText(), "Geen artikels gevonden");
    EXPECT_TRUE(exists("G100"));
}

// Price make-up variants

TEST_F(ArticleToolTest, AVariantTakesTheDescriptionOfItsArticle)
{
    EXPECT_EQ(variantDescription(ctx, "KAB", "G100"), "Kabel G100");
    // Both parts of the key have to match: an unknown code, or a known one in another group, gives
    // an empty text.
    EXPECT_EQ(variantDescription(ctx, "KAB", "NIETS"), "");
    EXPECT_EQ(variantDescription(ctx, "ZZZ", "G100"), "");
}

} // namespace
} // namespace orbelin::test
