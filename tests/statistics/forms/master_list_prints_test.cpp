/*
 * Prints the price, group and article lists kept with the master data and checks their titles,
 * some of their values and whether the dialog closes or stays. The fixture adds a few articles and
 * prices to those that PriceData brings along. Every test opens a dialog and runs it through
 * printed, which returns the page or, when no page was written, the message to the user, so one
 * comparison serves for both outcomes.
 */
#include "pricing/price_fixture.h"
#include "printing/forms/print_dialog.h"
#include "statistics/forms/master_list_prints.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"

#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class MasterListPrints : public FormTest {
protected:
    MasterListPrints()
    {
        registerStatisticsForms(ui.forms());
        using namespace f_arpx;
        // The date ar_datv is what puts this article in the list of articles last sold today. No
        // other date is set on it, which the last test relies on when it asks for another kind of
        // date.
        data.add({{ar_grc, "KAB"},
                  {ar_cod, "1234567890"},
                  {ar_omn, "Lange code"},
                  {ar_berek, 1},
                  {ar_vkp, 10},
                  {ar_datv, ctx.clock.today()}});
        data.addRange("", "", 5, 0);
        data.add({{f_larpx::lar_grc, "KAB"},
                  {f_larpx::lar_cod, "G100"},
                  {f_larpx::lar_det, "000100"},
                  {f_larpx::lar_nwakp, 123.45_d}});
    }

    /// Runs the open dialog into an HTML file, as the user's "Ok" does, and gives the page's text, or what the user
    /// was told.
    QString printed(const QString& name)
    {
        // Asks for the general dialog type, so the same steps serve the list dialogs with several
        // choices and those with a class of their own.
        auto& dialog = ui.form<PrintDialog>();
        dialog.chooseOutput(3);
        dialog.settings().sel_outputtype = "HTML";
        dialog.settings().sel_outputdestination = "B";
        dialog.settings().sel_outputfile = folder.filePath(name);
        dialog.settings().keepOutputFile = true;
        ui.click("Command1");
        const QString told = ui.answer();
        // The page wins over the message, and pages are kept after a run. Give each run in a test
        // its own name, or an earlier page would hide what the user was told.
        QFile page(folder.filePath(name + ".html"));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : told;
    }

    // Members are set up before the constructor's body runs, so the body can already add rows
    // through this one.
    PriceData data{ctx};
    QTemporaryDir folder;
};

TEST_F(MasterListPrints, EachListPrintsInItsOwnLayout)
{
    const struct {
        QString form;
        FormArguments arguments;
        int list;
        QStringList texts;
    } cases[] = {
        {"prtnetto", {"1"}, 1, {"Netto prijslijst per klant", "Klant 000001  Elektro Maes", "1234567890", "95,00"}},
        {"prtklprz",
         {"1"},
         1,
         {"Speciale klantenprijzen en kortingen", "Klant 000001  Elektro Maes", "Korting", "5,00"}},
        {"prtklprz", {}, 2, {"Klanten met speciale prijzen", "Elektro Maes"}},
        {"prtnwprz", {}, 1, {"Nieuwe artikelprijzen", "Groep KAB  KABEL", "G100", "123,45"}},
        {"groepen_print", {}, 1, {"Lijst groepscodes artikels", "KABEL"}},
        {"groepen_print", {}, 2, {"Lijst groepen met kortingen/verhogingen", "30,00", "50,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        ui.open(c.form, c.arguments);
        EXPECT_EQ(ui.form().caption(), "Afdrukken");
        EXPECT_EQ(ui.isShown(c.form + ".Kivbutton1"), c.form != "prtnwprz") << "the new prices keep no choices";
        ui.form<KivMultiPrint>().chooseList(c.list, true);
        const QString page = printed(c.form + QString::number(c.list));
        for (const QString& text : c.texts)
            EXPECT_TRUE(page.contains(text)) << text.toStdString() << page.left(300).toStdString();
    }
}

TEST_F(MasterListPrints, TheArticleCodesNeedAFirstGroup)
{
    ui.open("prtnetto");
    auto& dialog = ui.form<KivPrtNetto>();
    // Opened without a customer, so the run covers all of them; the case above with argument 1
    // prints a single customer.
    EXPECT_EQ(dialog.Klant, "");
    EXPECT_FALSE(ui.isEditable("pv_vanart"));
    EXPECT_FALSE(ui.isEditable("pv_totart"));
    // Article codes are only unlocked once a first group is filled in.
    ui.fill("pv_vangroep", "KABEL");
    EXPECT_TRUE(ui.isEditable("pv_vanart"));
    const QString page = printed("all");
    EXPECT_TRUE(page.contains("Alle klanten"));
    EXPECT_TRUE(page.contains(">000001<"));
    EXPECT_TRUE(page.contains(">Elektro Maes<")) << "with every customer, each row names its customer";
    EXPECT_EQ(ui.activeName(), "") << "the dialog closes after its run";
}

TEST_F(MasterListPrints, ArticlesByDateStayOpenWithTheirTitle)
{
    ui.open("prtartst");
    auto& dialog = ui.form<KivPrtArtSt>();
    EXPECT_EQ(dialog.caption(), "Artikelanalyse  volgens datums");
    EXPECT_EQ(dialog.sel_vandat, ctx.clock.today());
    // The dialog opens on today as first date, and the title shows the same day at both ends, so
    // the article sold today is inside without any entry.
    const QString page = printed("sold");
    EXPECT_TRUE(page.contains("Artikels laatst verkocht tussen 15.06.26 en 15.06.26"))
        << page.mid(page.indexOf("tussen") - 200, 400).toStdString();
    EXPECT_TRUE(page.contains("Lange code"));
    EXPECT_EQ(ui.activeName(), "prtartst");
    // The same dates are now held against another date of the article, and nothing matches. The
    // new file name keeps the earlier page from being read instead of the message.
    dialog.sel_datum = 3;
    EXPECT_EQ(printed("created"), "Niets af te drukken");
}

} // namespace
} // namespace orbelin::test
