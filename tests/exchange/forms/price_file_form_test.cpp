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

} // namespace
} // namespace orbelin::test
