#include "core/keyed_rows.h"
#include "core/translation_editing.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using ::testing::ElementsAre;

class TranslationEditing : public FirmTest {
protected:
    TranslationEditing() { ctx.appl.taaldb = true; }

    void translate(const db::Tag& tag, const QString& language, const QString& key, const QString& text)
    {
        ctx.db.insert(rowWithKey(tag, {language, key}).setValue("vt_oms", text));
    }

    QStringList rows(const db::Table& table)
    {
        QStringList found;
        for (const db::Row& row : ctx.db.rows(db::Query(table)))
            found << row.value("vt_taal").text() + ":" + row.value("vt_code").text() + "=" + row.value("vt_oms").text();
        return found;
    }
};

TEST_F(TranslationEditing, OnlyTheChangedLanguageIsStoredInTheFirmsOwnTable)
{
    translate(vertaal::tag::code, "N", "KLANTEN.LBL_NAAM", "Naam");
    const QStringList standard = rows(vertaal::table);

    std::vector<TranslationText> texts = translationTexts(ctx, "klanten.lbl_naam ", "Benaming");
    ASSERT_EQ(texts.size(), 4U);
    for (const TranslationText& text : texts)
        EXPECT_EQ(text.text, "Naam") << text.taal.toStdString() << " falls back to the Dutch text";
    EXPECT_EQ(rows(vertaal::table), standard) << "looking adds no rows";

    texts[1].text = "Nom";
    EXPECT_EQ(storeChangedTexts(ctx, "klanten.lbl_naam", texts), 1);
    EXPECT_THAT(rows(vertaalu::table), ElementsAre("F:KLANTEN.LBL_NAAM=Nom"));
    EXPECT_EQ(rows(vertaal::table), standard);

    // A second edit changes the row in place.
    texts = translationTexts(ctx, "KLANTEN.LBL_NAAM", {});
    EXPECT_EQ(texts[1].text, "Nom");
    texts[1].text = "Nom du client";
    storeChangedTexts(ctx, "KLANTEN.LBL_NAAM", texts);
    EXPECT_THAT(rows(vertaalu::table), ElementsAre("F:KLANTEN.LBL_NAAM=Nom du client"));
}

TEST_F(TranslationEditing, TheDevelopmentProgramAndADossierWithItsOwnTranslationsWriteTheStandardTable)
{
    for (bool* setting : {&ctx.appl.creation, &ctx.appl.vertaal_database}) {
        ctx.appl.creation = ctx.appl.vertaal_database = false;
        *setting = true;
        const QString key = setting == &ctx.appl.creation ? "PROEF.CAPTION" : "PROEF2.CAPTION";
        std::vector<TranslationText> texts = translationTexts(ctx, key, "Proef");
        EXPECT_EQ(texts[2].text, "Proef") << "without any text, the caption of the control";
        texts[2].text = "Test";
        storeChangedTexts(ctx, key, texts);
    }
    EXPECT_THAT(rows(vertaal::table), ElementsAre("E:PROEF.CAPTION=Test", "E:PROEF2.CAPTION=Test"));
    EXPECT_TRUE(rows(vertaalu::table).isEmpty());
}

TEST_F(TranslationEditing, TheFilterIgnoresCaseAndTakesWildcards)
{
    struct Case {
        QString filter;
        bool passes;
    };
    for (const auto& [filter, passes] :
         {Case{"", true}, Case{"klanten", true}, Case{"naam", true}, Case{"kl*naam", true}, Case{"lbl_n??m", true},
          Case{"lbl_n?m", false}, Case{"facture", true}, Case{"leverancier", false}})
        EXPECT_EQ(passesTranslationFilter(filter, "KLANTEN.LBL_NAAM", "Facture NAAM"), passes) << filter.toStdString();
}

TEST_F(TranslationEditing, KeysAreListedOnceAndItemsLeaveOutKeysWithoutAPoint)
{
    translate(vertaal::tag::code, "N", "FAK", "Factuur");
    translate(vertaal::tag::code, "N", "KLANTEN.LBL_NAAM", "Naam");
    translate(vertaalu::tag::code, "F", "KLANTEN.LBL_NAAM", "Nom");
    translate(vertaalu::tag::code, "F", "ARTIKEL.PAGES.PRIJS.CAPTION", "Prix");
    translate(vertaal::tag::code, "F", "KLANTEN.CAPTION", "Clients");

    EXPECT_THAT(translationKeys(ctx),
                ElementsAre("ARTIKEL.PAGES.PRIJS.CAPTION", "FAK", "KLANTEN.CAPTION", "KLANTEN.LBL_NAAM"));
    QStringList items;
    for (const TranslationItemKey& key : translationItemKeys(ctx))
        items << key.item + "|" + key.itemCode + "|" + key.key;
    EXPECT_THAT(items, ElementsAre("artikel|pages.prijs.caption|ARTIKEL.PAGES.PRIJS.CAPTION",
                                   "klanten|caption|KLANTEN.CAPTION", "klanten|lbl_naam|KLANTEN.LBL_NAAM"));

    QStringList recent;
    for (const RecentTranslation& row : recentTranslations(ctx, 2))
        recent << row.key + "=" + row.text;
    EXPECT_THAT(recent, ElementsAre("KLANTEN.CAPTION=Clients", "KLANTEN.LBL_NAAM=Naam"))
        << "the rows of the standard table added last, newest first";
}

} // namespace
} // namespace orbelin::test
