#include "dataentry/forms/key_input.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "schema/agpx.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <tuple>

namespace orbelin::test {
namespace {

/// Deliveries from a day counted back from today, per day or per customer: each selection is declared once.
class DeliveryList : public KivMultiPrint {
public:
    explicit DeliveryList(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken leveringen"})
    {
        m_settings.rapport = "leveringen";
        sluiten = false;
        declared.add("sel_vandat", from)
            .initially([&ctx] { return Value(ctx.clock.today().addDays(-7)); })
            .caption("Vanaf datum")
            .asDate();
        declared.add("sel_klant", customer).caption("Klant").controlName("KLANT").asText();
        declared.add("sel_detail", detail).caption("Met detail").asCheck();
        declared.add("sel_soort", kind).asOptions({"Leveringen", "Retours"});
        // Reported in another shape than it is held, and without a control.
        declared.add("sel_lijnen", lines).reportedAs([this] { return Value(QString("%1 lijnen").arg(lines)); });
        declared.addWorked("sel_wie",
                           [this] { return Value(customer.isEmpty() ? "alle klanten" : "klant " + customer); });
        setLists({{"Per dag", Fields{declared.line(from), declared.line(customer), declared.line(detail)}},
                  {"Per klant", Fields{declared.line(from), {"Soort", declared.control(kind)}}}},
                 {});
    }

    QDate from;
    QString customer;
    bool detail = true;
    int kind = 1;
    int lines = 3;
    QString undeclared;

    PrintSelections& selections() { return declared; }

protected:
    std::optional<printing::PrintSource> printData() override
    {
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows({"regel"}, {{Value("Kabel")}});
        // The dialog's own selection prevails over a value of the same name in the print data.
        source.data.set("sel_klant", "uit de lijst");
        return source;
    }
};

/// A customer of each kind that the print dialogs ask for: the usual one, and one that refuses a blank and has the
/// customer form behind it.
class CustomerList : public KivMultiPrint {
public:
    explicit CustomerList(Context& ctx) : KivMultiPrint(ctx)
    {
        declared.add("sel_klt", any).customerKey();
        declared.add("sel_klant", one).customerKey({.filter = false, .dataForm = true, .allowBlank = false});
        setLists({{"Klanten", Fields{declared.line(any), declared.line(one)}}}, {});
    }

    QString any, one;

protected:
    std::optional<printing::PrintSource> printData() override { return std::nullopt; }
};

/// The agent and the article group as the print dialogs declare them.
class CodeList : public KivMultiPrint {
public:
    explicit CodeList(Context& ctx) : KivMultiPrint(ctx)
    {
        declared.add("sel_agent", agent).agent();
        declared.add("sel_agent2", wideAgent).agent({.width = 30, .always = true});
        declared.add("sel_grc", group).articleGroup().caption("Artikelgroep");
        declared.add("sel_art", article).articleKey(group);
        declared.add("sel_art2", anyArticle)
            .articleKey(group, {.allGroups = true, .capitals = true, .always = true, .showChosenGroup = true});
        setLists({{"Codes", Fields{declared.line(agent), declared.line(wideAgent), declared.line(group),
                                   declared.line(article), declared.line(anyArticle)}}},
                 {});
    }

    QString agent, wideAgent, group, article, anyArticle;

protected:
    std::optional<printing::PrintSource> printData() override { return std::nullopt; }
};

class PrintSelectionsTest : public FormTest {
protected:
    PrintSelectionsTest()
    {
        QDir(ctx.appl.progdir).mkpath("REPORTS");
        writeFile(QDir(ctx.appl.progdir).filePath("REPORTS/leveringen.json"), R"json({
          "title": "Vanaf {sel_vandat} voor {sel_klant} ({sel_wie})",
          "subtitle": "{IIF(sel_detail, 'met detail', 'zonder detail')} / {IIF(sel_soort = 2, 'retours', 'leveringen')} / {sel_lijnen}",
          "columns": [{"title": "Regel", "value": "regel"}]
        })json");
        ui.forms().add<DeliveryList>("leveringen_print");
        ui.forms().add<CustomerList>("klanten_print");
        ui.forms().add<CodeList>("codes_print");
    }

    QTemporaryDir folder;
};

TEST_F(PrintSelectionsTest, ADeclaredSelectionMakesItsNamedControlsWithTheirDefaults)
{
    ui.open("leveringen_print");
    auto& dialog = ui.form<DeliveryList>();
    EXPECT_EQ(ui.value("sel_vandat"), Value(ctx.clock.today().addDays(-7)));
    EXPECT_EQ(ui.value("KLANT"), Value(QString()));
    EXPECT_EQ(ui.control<CheckBox>("sel_detail").widget()->property("text").toString(), "Met detail");
    EXPECT_EQ(ui.value("sel_soort"), Value(1));
    // A field shown on both pages has a control of the same name on each, bound to the one member.
    const auto named = [&](const QString& name) {
        return std::ranges::count_if(dialog.controls(),
                                     [&](const auto& control) { return control->options().name == name; });
    };
    EXPECT_EQ(named("sel_vandat"), 2);
    EXPECT_EQ(named("sel_klant"), 0) << "its control is named otherwise";
    EXPECT_EQ(named("sel_lijnen"), 0);
    // A control asked for a field without one, or for a member that was never declared, is a fault of the dialog.
    EXPECT_THROW(dialog.selections().control(dialog.lines), std::logic_error);
    EXPECT_THROW(dialog.selections().line(dialog.undeclared), std::logic_error);
    ui.click("Command2");
}

TEST_F(PrintSelectionsTest, EachRunReadsTheSelectionsAndEachOpeningStartsFromTheDefaults)
{
    ui.open("leveringen_print");
    auto& dialog = ui.form<DeliveryList>();
    ui.fill("KLANT", "K12");
    ui.click("sel_detail");
    ASSERT_FALSE(dialog.detail);
    dialog.kind = 2;
    dialog.lines = 5;
    const PrintedFile printed = printToFile(ui, dialog, folder.path(), "leveringen");
    ASSERT_TRUE(printed.written()) << printed.told.toStdString();
    const QString from = ctx.clock.today().addDays(-7).toString("dd/MM/yy");
    EXPECT_TRUE(printed.plain().contains("Vanaf " + from + " voor K12 (klant K12)")) << printed.plain().toStdString();
    EXPECT_TRUE(printed.plain().contains("zonder detail / retours / 5 lijnen")) << printed.plain().toStdString();
    // A run keeps the selections for the next one; a reset, as each opening does, gives the defaults back.
    EXPECT_EQ(dialog.customer, "K12");
    dialog.from = QDate(2020, 1, 1);
    dialog.selections().reset();
    EXPECT_EQ(dialog.from, ctx.clock.today().addDays(-7));
    EXPECT_EQ(dialog.customer, "");
    EXPECT_TRUE(dialog.detail);
    EXPECT_EQ(dialog.lines, 3);
    dialog.customer = "K12";
    ui.click("Command2");
    ui.open("leveringen_print");
    auto& again = ui.form<DeliveryList>();
    EXPECT_EQ(again.customer, "");
    EXPECT_TRUE(again.detail);
    EXPECT_EQ(again.kind, 1);
    EXPECT_EQ(again.from, ctx.clock.today().addDays(-7));
    ui.click("Command2");
}

TEST_F(PrintSelectionsTest, ACustomerKeyIsZeroPaddedAndRefusesABlankWhereItMust)
{
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000012").set(klpx::kl_nam, "Bakker"));
    ui.open("klanten_print");
    auto& dialog = ui.form<CustomerList>();
    const KeyOptions& usual = ui.control<KeyInput>("sel_klt").keyOptions();
    EXPECT_EQ(std::tuple(usual.opzform, usual.filtform, usual.dataform, usual.allowblank, usual.nulllead),
              std::tuple(QString("serklt"), QString("filtklant"), QString(), true, true));
    const KeyOptions& strict = ui.control<KeyInput>("sel_klant").keyOptions();
    EXPECT_EQ(std::tuple(strict.opzform, strict.filtform, strict.dataform, strict.allowblank, strict.nulllead),
              std::tuple(QString("serklt"), QString(), QString("klanten"), false, true));

    ui.fill("sel_klt", "12");
    EXPECT_EQ(dialog.any, "000012");
    ui.fill("sel_klant", "");
    EXPECT_EQ(ui.focused(), "sel_klant") << "a blank is refused";
    ui.fill("sel_klant", "12");
    EXPECT_EQ(dialog.one, "000012");
    EXPECT_NE(ui.focused(), "sel_klant");
    ui.click("Command2");
}

// The agents and groups are listed by their names in capitals, in the order of those capitals whatever the case in
// which they were typed, and give their codes; either may stay empty.
TEST_F(PrintSelectionsTest, AnAgentOrGroupIsChosenByItsNameInCapitals)
{
    for (const auto& [code, name] : {std::pair{"A2", "piet"}, {"A1", "Jan"}, {"A3", "de Smet"}})
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, code).set(agpx::ag_naam, name));
    for (const auto& [code, name] : {std::pair{"KB", "Kabels"}, {"AR", "armaturen"}})
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, code).set(f_grpx::gr_oms, name));
    ui.open("codes_print");
    auto& dialog = ui.form<CodeList>();
    const auto rows = [&](const QString& name) {
        ComboBox& box = ui.control<ComboBox>(name);
        box.rowsource_set();
        std::vector<std::pair<QString, QString>> shown;
        for (const Choice& row : box.rows())
            shown.emplace_back(row.text.trimmed(), row.value.toString().trimmed());
        return shown;
    };
    // With the firm's own agent and group.
    const std::vector<std::pair<QString, QString>> agents{
        {"BINNENDIENST", "000020"}, {"DE SMET", "A3"}, {"JAN", "A1"}, {"PIET", "A2"}};
    EXPECT_EQ(rows("sel_agent"), agents);
    EXPECT_EQ(rows("sel_agent2"), agents);
    EXPECT_EQ(rows("sel_grc"),
              (std::vector<std::pair<QString, QString>>{{"ALGEMEEN", "ALG"}, {"ARMATUREN", "AR"}, {"KABELS", "KB"}}));
    EXPECT_GT(ui.control("sel_agent2").widget()->width(), ui.control("sel_agent").widget()->width());
    EXPECT_EQ(ui.control("sel_agent2").options().status, FormStatus::Plain);
    const auto caption = [&](const QString& text) {
        return std::ranges::count_if(dialog.findChildren<QLabel*>(),
                                     [&](const QLabel* label) { return label->text() == text; });
    };
    EXPECT_EQ(caption("Agent"), 2);
    EXPECT_EQ(caption("Artikelgroep"), 1);

    ui.fill("sel_agent", "ja");
    EXPECT_EQ(dialog.agent, "A1");
    ui.fill("sel_agent", "<Delete>");
    EXPECT_EQ(dialog.agent, "");
    ui.click("Command2");
}

// An article code looks in the group of its dialog and writes back the group of the article chosen in the look-up;
// the options widen the look-up to every group, force capitals and keep it enabled.
TEST_F(PrintSelectionsTest, AnArticleCodeLooksInTheChosenGroup)
{
    // The article codes are kept as typed, and two codes differ only in their case.
    ctx.ms.ms_artupper = false;
    for (const char* code : {"xvb", "XVB"})
        ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "KB").set(f_arpx::ar_cod, code));
    ui.open("codes_print");
    auto& dialog = ui.form<CodeList>();
    for (const QString name : {"sel_art", "sel_art2"}) {
        const KeyOptions& key = ui.control<KeyInput>(name).keyOptions();
        ASSERT_TRUE(key.tablegroep);
        dialog.group = "KB";
        EXPECT_EQ(key.tablegroep->get(dialog), Value("KB")) << name.toStdString();
        EXPECT_EQ(std::tuple(&key.mainindex, key.retgroep, key.opzform, key.filtform),
                  std::tuple(&f_arpx::tag::arcod, true, QString("serart"), QString("filtart")));
    }
    EXPECT_EQ(ui.control<KeyInput>("sel_art").keyOptions().opzfilt, "");
    EXPECT_EQ(ui.control<KeyInput>("sel_art2").keyOptions().opzfilt, "serart2");
    EXPECT_EQ(ui.control("sel_art").options().status, std::nullopt);
    EXPECT_EQ(ui.control("sel_art2").options().status, FormStatus::Plain);
    ui.fill("sel_art", "xvb");
    ui.fill("sel_art2", "xvb");
    EXPECT_EQ(std::pair(dialog.article, dialog.anyArticle), std::pair(QString("xvb"), QString("XVB")));
    ui.click("Command2");
}

} // namespace
} // namespace orbelin::test
