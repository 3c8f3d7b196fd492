#include "core/keyed_rows.h"
#include "core/translation.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "schema/vertaalx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class TranslationTest : public FirmTest {
protected:
    void translate(const db::Tag& tag, const QString& language, const QString& key, const QString& text)
    {
        ctx.db.insert(rowWithKey(tag, {language, key}).setValue("vt_oms", text));
    }

    qint64 rowsFor(const QString& key)
    {
        return ctx.db.count(db::Query(vertaal::table).where(vertaal::vt_code == key));
    }
};

} // namespace

TEST_F(TranslationTest, WithoutTablesTheBuiltInTextsAnswer)
{
    translate(vertaal::tag::code, "F", "FAK", "Note");
    EXPECT_EQ(KiesTaal(ctx, "Frans", " fak "), "Facture");
    EXPECT_EQ(KiesTaal(ctx, "D", "VKX"), "VKP EXCL.");
    EXPECT_EQ(KiesTaal(ctx, "S", "FAK"), "Factuur");
    EXPECT_EQ(KiesTaal(ctx, "", "KltRef"), "Uw Referentie");
    EXPECT_EQ(translated(ctx, "_SYSTEEM.Verplicht veld niet ingevoerd"), "Verplicht veld niet ingevoerd");
    EXPECT_EQ(KiesTaal(ctx, "F", "KLANTEN.CAPTION"), "");
    ctx.appl.vertaal_setup = true;
    EXPECT_EQ(KiesTaal(ctx, "F", "klanten.caption"), "$KLANTEN.CAPTION");
}

TEST_F(TranslationTest, SourcesAnswerInTheirOrder)
{
    ctx.appl.taaldb = true;
    ctx.appl.taal = "E";
    translate(vertaalu::tag::code, "F", "_SYSTEEM.NODATA", "Rien");
    translate(vertaal::tag::code, "F", "FAK", "Standard");
    translate(vertaal::tag::code, "F", "KLT", "Acheteur");
    translate(vertaalu::tag::code, "F", "KLT", "Partenaire");
    translate(vertaal::tag::code, "F", "DAT", "Jour");
    translate(vertaalu::tag::code, "F", "DAT", "");
    translate(vertaal::tag::code, "E", "A", "English");
    translate(vertaal::tag::code, "N", "A", "Nederlands");
    translate(vertaal::tag::code, "N", "B", "Nederlands");

    const QList<std::pair<QString, QString>> expected = {
        {"_SYSTEEM.NODATA", "Rien à imprimer"},
        {"FAK", "Standard"},
        {"KLT", "Partenaire"},
        {"DAT", "Date"},
        {"A", "English"},
        {"B", "Nederlands"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(KiesTaal(ctx, "F", key), text);
}

TEST_F(TranslationTest, TablesCollectTheKeysThatTheyLack)
{
    ctx.appl.taaldb = true;
    KiesTaal(ctx, "E", "NIEUW", {.doNotCreate = true});
    EXPECT_EQ(rowsFor("NIEUW"), 0);
    KiesTaal(ctx, "E", "NIEUW");
    KiesTaal(ctx, "E", "NIEUW");
    EXPECT_EQ(rowsFor("NIEUW"), 2);

    ctx.appl.createtranslation = true;
    EXPECT_EQ(KiesTaal(ctx, "N", "NIEUW", {.fallback = "Nieuw"}), "");
    EXPECT_EQ(rowsFor("NIEUW"), 4);
    EXPECT_EQ(ctx.db.lookup(vertaal::tag::code, {"E", "NIEUW"}, vertaal::vt_default), "Nieuw");
    EXPECT_EQ(ctx.db.lookup(vertaalx::tag::code, {"N", "NIEUW"}, vertaalx::vt_default), "Nieuw");
}

TEST(BuiltInTexts, EveryMessageAndDocumentWordHasATextInEachLanguage)
{
    const QStringList messages = {"_SYSTEEM.Geen rechten",
                                  "_SYSTEEM.Wilt u zeker dit record schrappen",
                                  "_SYSTEEM.VERPLICHT VELD NIET INGEVOERD",
                                  "Office.Kies eerst een bestandsnaam",
                                  "Error.Badge niet actief",
                                  "Error.Badge interval",
                                  "ACTIES.Export",
                                  "RET",
                                  "KltRef"};
    const QStringList words =
        QString("INV EHP VSTSAM GWERKD BLIJFT VERLENG UITVOER WERKD VERLET SCHORS VERL FEES WEEKEND KALD WPER PERNR "
                "DETVOR HERZ HERZ2 COPY KLOMS KBREF VOR EIG ALG LEVER BET EHPS STK PRZ PROD OT VLVW KEYB ORDNR BEVST "
                "EEG NEEG MEDE LET KONT VZN VZN2 FAK PRO NUM KLT DAT UREF ART BORD PRS PER KORT TOT BTW BEL AANT GOE "
                "KDN GRAR OMS VKX VKI ARL MIN MAX MER VRR LEV PRL AKP VKP BTWNR MAG ORD VET VAR LVA LVW BAK LG PLG "
                "BTWK STUKS GEWICHT COLLIES OREF DOOR GLT BST BVW HBD LT TRP WK WKO TAR NET BRUT BAAL DOOS PAL POT "
                "BALEN DOZEN PALS POTTEN MRK MARK VAN TO BONNR AKK DUB")
            .split(' ');
    ASSERT_EQ(words.size(), 115);
    for (const QString& key : messages + words) {
        for (const char* language : {"N", "F", "E", "D"})
            EXPECT_FALSE(builtInText(language, key).trimmed().isEmpty()) << key.toStdString() << ' ' << language;
    }
    EXPECT_EQ(builtInText("F", "KltRef"), builtInText("F", "UREF"));
    EXPECT_EQ(builtInText("F", "RET"), "Note de retour");
}

} // namespace orbelin::test
