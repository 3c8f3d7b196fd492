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

} // namespace orbelin::test
