#include "core/appl.h"
#include "exchange/forms/register_forms.h"
#include "exchange/price_file_profile.h"
#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"

#include <QDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class PriceFileFormTest : public FormTest {
protected:
    PriceFileFormTest() { registerExchangeForms(ui.forms()); }

    QString profile(const QString& name) const { return QDir(ctx.appl.progdir).filePath("DATA/" + name); }
};

TEST_F(PriceFileFormTest, ANameLoadsItsProfileAndOkSavesIt)
{
    exchange::PriceFileProfile stored;
    stored.set("ML_Afk", "OBO");
    stored.set("ML_Hoev", Decimal(10));
    stored.save(profile("abc.lev")); // found without regard to case

    ui.open("leesdisk2");
    // OK without a name keeps the form open and writes nothing.
    ui.click("ok");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Bestand mag niet leeg gelaten worden !"));
    EXPECT_EQ(ui.activeName(), "leesdisk2");

    ui.fill("LvBestand", "abc");
    EXPECT_EQ(ui.text("LvBestand"), "ABC.LEV");
    ui.press("Ctrl+Tab"); // the parameters
    EXPECT_EQ(ui.text("ML_Afk"), "OBO");

    // An unknown name keeps what the pages hold, and OK saves it as that profile.
    ui.fill("LvBestand", "NIEUW");
    EXPECT_EQ(ui.text("ML_Afk"), "OBO");
    ui.click("ok");
    EXPECT_NE(ui.activeName(), "leesdisk2");
    exchange::PriceFileProfile saved;
    saved.load(profile("NIEUW.LEV"));
    EXPECT_EQ(saved.text("ML_Afk"), "OBO");
    EXPECT_EQ(saved.number("ML_Hoev"), Decimal(10));
}

TEST_F(PriceFileFormTest, TheFieldPagesEditTheChosenFieldAndTheRunReportsOnTheFirstPage)
{
    exchange::PriceFileProfile stored;
    stored.set("ML_Type", "A");
    stored.set("ML_Groep", "KAB");
    stored.set("ML_VNRef", Decimal(1));
    stored.set("ML_TTRef", Decimal(5));
    stored.set("ML_VNOmNl", Decimal(6));
    stored.set("ML_TTOmNl", Decimal(20));
    stored.save(profile("ABC.LEV"));

    ui.open("leesdisk2");
    ui.fill("LvBestand", "ABC");
    ui.press("Alt+R");
    ui.click("lstArtikel");
    ui.press("Down"); // "Omschrijving Nederlands"
    EXPECT_EQ(ui.text("vanArtikel"), "6");
    EXPECT_EQ(ui.text("totArtikel"), "20");
    EXPECT_FALSE(ui.isShown("kolomArtikel"));

    // A separated file takes a column number, which is the same variable as the first position.
    ui.press("Alt+P");
    ui.fill("ML_Type", "C");
    ui.press("Alt+R");
    EXPECT_TRUE(ui.isShown("kolomArtikel"));
    EXPECT_FALSE(ui.isShown("vanArtikel"));
    EXPECT_EQ(ui.text("kolomArtikel"), "6");
    ui.fill("kolomArtikel", "2");
    ui.press("Alt+P");
    ui.fill("ML_Type", "A");
    ui.press("Alt+R");
    EXPECT_EQ(ui.text("vanArtikel"), "2");

    // Leaving the name again reads the profile anew, over the edits.
    ui.fill("LvBestand", "ABC");
    EXPECT_EQ(ui.text("vanArtikel"), "6");

    const QString file = QDir(ctx.appl.progdir).filePath("lijst.txt");
    writeFile(file, "R1   KABEL          \r\nR2   LAMP           \r\n");
    ui.press("Alt+P");
    ui.fill("volledig_bestand", file);
    ui.press("Alt+I");
    ui.press("Alt+D");
    EXPECT_EQ(ui.text("lblStatus"), "Inlezen is beëindigd !");
    EXPECT_EQ(ui.text("lblVoortgang"), "100.00 % Completed, 2 Records Processed, 2 Added, 0 Updated.");

    // Annuleren (Alt+A) closes without writing the profile.
    ui.press("Alt+A");
    EXPECT_NE(ui.activeName(), "leesdisk2");
    exchange::PriceFileProfile kept;
    kept.load(profile("ABC.LEV"));
    EXPECT_TRUE(kept.text("ML_Bestand").trimmed().isEmpty());
}

} // namespace
} // namespace orbelin::test
