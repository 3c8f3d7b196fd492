#include "core/appl.h"
#include "office/dossier_letters.h"
#include "office/forms/register_forms.h"
#include "office/odf_text.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfh.h"
#include "support/forms/form_test.h"
#include "ui/list_box.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class LettersFormTest : public FormTest {
protected:
    LettersFormTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.progdir = home.path();
        ctx.db.insert(db::Row(dossiers::table).set(dossiers::ds_code, "000101"));
        ctx.db.insert(db::Row(dossiers2::table).set(dossiers2::ds_code, "000101").set(dossiers2::ds_utaal, "F"));
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, office::dossierLettersForm)
                          .set(expdfh::edh_naam, "Dossier")
                          .set(expdfh::edh_code, "D"));
        office::WrdDossierAuto letters(ctx);
        QDir().mkpath(letters.sourceFolder("Dossier"));
        for (const auto& [code, language, file] :
             {std::tuple{"FR", "F", "frans"}, std::tuple{"NL", "N", "nederlands"}, std::tuple{"ALLE", "", "algemeen"},
              std::tuple{"BASIS", "", "_basis"}, std::tuple{"WEG", "", "zonder document"}}) {
            db::Row row(autodocs::table);
            row.set(autodocs::ad_code, code)
                .set(autodocs::ad_form, office::dossierLettersForm)
                .set(autodocs::ad_listnaam, "Dossier")
                .set(autodocs::ad_file, file)
                .set(autodocs::ad_taal, language);
            ctx.db.insert(row);
            if (QString(code) != "WEG")
                office::OdfText::blank().save(letters.autodoc2file(row));
        }
    }

    QStringList listed() const
    {
        QStringList names;
        for (const Choice& row : ui.control<KivList>("documenten").rows())
            names << row.text;
        return names;
    }

    QTemporaryDir home;
};

TEST_F(LettersFormTest, ListsTheLettersInTheDossiersLanguageOrWithoutWhoseDocumentExists)
{
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    ASSERT_EQ(ui.activeName(), "wrddossierauto");
    EXPECT_EQ(listed(), (QStringList{"algemeen", "frans"}));
    EXPECT_FALSE(ui.isShown("alles"));
    ui.press("F9");
    ASSERT_TRUE(ui.isShown("alles"));
    ui.click("alles");
    EXPECT_EQ(listed(), (QStringList{"_basis", "algemeen", "frans", "nederlands"}));
    ui.fill("zoek", "fr");
    EXPECT_EQ(ui.value("documenten"), Value("FR"));
    EXPECT_EQ(ui.text("zoek"), "");
    ui.screenshot("wrddossierauto");
}

} // namespace
} // namespace orbelin::test
