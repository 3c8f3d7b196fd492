/*
 * Tests the catalogue form for office documents through a small subclass that supplies two data
 * sources, one row of merge data and a log of what was made. The tests work the buttons and
 * dialogs and then look at the disk as well as the screen, since types, documents and merge
 * results must end up as files in the temporary folder. The fixture owns the log and lends it to
 * each form it makes, so the log can still be read after a form has closed. One test skips the
 * form and checks the merge data file directly.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "office/forms/office_automation.h"
#include "office/forms/register_forms.h"
#include "office/merge_data_file.h"
#include "office/odf_text.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>

namespace orbelin::test {
namespace {

using office::CatalogueEntry;

/// What the hooks were asked.
struct HookLog {
    // Entries in logged join source, file, action and remark with bars, as in KLANT|brief K001
    // 12.odt|0|Bel eerst. dataSource holds only the last source asked for.
    QStringList merged;
    QStringList logged;
    QString dataSource;
};

/// A catalogue form of two data sources, whose hooks make one row of merge data and record what was made.
class TestAutomation : public office::KivOfficeAutomation {
public:
    // Without sources tDatasources stays empty, which the form must refuse to open with.
    TestAutomation(Context& ctx, HookLog& log, bool withSources) : KivOfficeAutomation(ctx), m_log(log)
    {
        m_withSources = withSources;
    }

protected:
    // The second value of each source and the automation code both return in the folder names:
    // KLANT and TEST lead to prog/@Office/TEST/KLANT.
    void initvar_user() override
    {
        if (m_withSources)
            tDatasources = {{"Klanten", "KLANT"}, {"Leveranciers", "LEV"}};
        automation_code = "TEST";
    }
    // The name ends in characters that do not belong in a file name on purpose. For brief and K001
    // it asks for "brief K001 <12>?", and the merge test expects "brief K001 12.odt" on disk.
    QString select_merge_name(const QString& source, const CatalogueEntry& entry) override
    {
        m_log.merged << source + ":" + entry.code;
        return QDir(get_automation_archief_path()).filePath(entry.bestand + " " + input_record_code + " <12>?");
    }
    office::MergeData select_data(const QString& source) override
    {
        m_log.dataSource = source;
        return {{{"naam"}}, {{Value("Dubois Marie")}}};
    }
    // The call of arg with two strings fills %1 and %2 in one pass; the calls after it take the
    // lowest place still open, first %3 and then %4.
    void document_log(const QString& source, const QString& file, int action, const QString& remark) override
    {
        m_log.logged << QString("%1|%2|%3|%4").arg(source, file).arg(action).arg(remark);
    }
    // One page for each data source, with the same titles and order as tDatasources. The named
    // fields let a test see which page is in front.
    std::vector<std::pair<QString, Item>> selection_pages() override
    {
        return {{"Klanten", Fields{{"Klant", text(m_customer).named("klant")}}},
                {"Leveranciers", Fields{{"Leverancier", text(m_supplier).named("leverancier")}}}};
    }

private:
    HookLog& m_log;
    bool m_withSources = true;
    QString m_customer, m_supplier;
};

class OfficeAutomationTest : public FormTest {
protected:
    OfficeAutomationTest()
    {
        registerOfficeForms(ui.forms());
        // Both names make the same class and differ only in whether it gets data sources. The
        // factories capture the fixture, so log is shared by the forms they make.
        ui.forms().add("testautomation",
                       [this](Context& user) { return std::make_unique<TestAutomation>(user, log, true); });
        ui.forms().add("zonderbronnen",
                       [this](Context& user) { return std::make_unique<TestAutomation>(user, log, false); });
        ctx.appl.progdir = home.filePath("prog");
        ctx.appl.tempdir = home.filePath("tmp");
        ctx.sysvar.pdfprinter_map = home.filePath("pdf");
        // Only the temporary and archive folders are made here. The source folder is left out
        // because a test checks that the form creates it.
        QDir().mkpath(ctx.appl.tempdir);
        QDir().mkpath(archive());
    }

    QString archive() const { return home.filePath("archief"); }
    QString source(const QString& name = "KLANT") const { return home.filePath("prog/@Office/TEST/" + name); }
    QStringList listed(const QString& list) const
    {
        QStringList texts;
        for (const Choice& row : ui.control<KivList>(list).rows())
            texts << row.text;
        return texts;
    }
    // The first value is the record code, which returns in the names of merged documents; the
    // second is the archive folder, without which the form does not open.
    void open() { ui.open("testautomation", FormArguments::with({}, {Value("K001"), Value(archive())})); }
    // The button is only there after F9. A failed ASSERT in a helper like this ends the helper,
    // not the test that called it.
    void addType(const QString& typed)
    {
        ui.click("btndocumenttypetoevoegen");
        ASSERT_EQ(ui.activeName(), "kivinputbox");
        ui.fill("txtInput", typed);
        ui.click("ok");
    }
    /// The properties dialog, filled and confirmed.
    void properties(const QString& code, const QString& document)
    {
        ASSERT_EQ(ui.activeName(), "kivofficeautomation_file_properties");
        if (!code.isEmpty())
            ui.fill("code", code);
        ui.fill("document", document);
        ui.click("ok");
    }
    // A document type must be chosen first, or the form answers with a message and the dialog
    // never opens.
    void newDocument(const QString& code, const QString& name)
    {
        ui.click("btnnieuwebrief");
        properties(code, name);
    }

    QTemporaryDir home;
    HookLog log;
};

TEST_F(OfficeAutomationTest, TheFormOpensOnlyWithItsDataSourcesAndAnArchiveFolder)
{
    ui.open("zonderbronnen", FormArguments::with({}, {Value("K001"), Value(archive())}));
    EXPECT_EQ(ui.answer(), "tDatasources niet ingevuld");
    ui.open("testautomation", FormArguments::with({}, {Value("K001")}));
    EXPECT_EQ(ui.answer(), "Geen archief path meegegeven");
    // After both refusals no form may be left open.
    EXPECT_EQ(ui.activeName(), "");

    ui.open("testautomation", FormArguments::with({}, {Value(""), Value(archive())}));
    ASSERT_EQ(ui.activeName(), "testautomation");
    // An empty record code is not refused: the form puts a sample text in its place.
    EXPECT_EQ(ui.form<TestAutomation>().input_record_code, "mijn testje");
    EXPECT_TRUE(QDir(source()).exists()) << "a data source opened for the first time gets its folder";
    EXPECT_TRUE(listed("lstdocumenttypes").isEmpty());
    EXPECT_TRUE(listed("lstdocuments").isEmpty());
    EXPECT_FALSE(ui.isShown("btnnieuwebrief"));
    // The width is measured before and after F9. The margin of 50 keeps a trivial change from
    // passing as room for the buttons, and the second F9 must restore the exact width.
    const int narrow = ui.form<TestAutomation>().window()->width();
    ui.press("F9");
    EXPECT_TRUE(ui.isShown("btnnieuwebrief"));
    const int wide = ui.form<TestAutomation>().window()->width();
    EXPECT_GT(wide, narrow + 50) << "the buttons that change the catalogue widen the window";
    ui.press("F9");
    EXPECT_EQ(ui.form<TestAutomation>().window()->width(), narrow);
    ui.press("F9");
    ui.click("btnnieuwebrief");
    EXPECT_EQ(ui.answer(), "Selecteer eerste een documenttype");
}

TEST_F(OfficeAutomationTest, TypesAndDocumentsAreKeptInTheCatalogueFiles)
{
    open();
    ui.press("F9");
    addType("offertes");
    EXPECT_EQ(listed("lstdocumenttypes"), QStringList{"OFFERTES"});
    // The type is on disk as soon as it is added, without a separate save.
    EXPECT_TRUE(
        readFile(QDir(source()).filePath("DocumentTypes.xml")).contains("<documenttype>OFFERTES</documenttype>"));
    // Types are kept in capitals, so Offertes meets the existing OFFERTES and is refused.
    addType("Offertes");
    EXPECT_EQ(ui.answer(), "Documenttype bestaat reeds");

    // The refusal leaves the dialog open, which is why the test goes on filling the same one.
    newDocument("", "");
    EXPECT_EQ(ui.answer(), "Kies eerst een bestandsnaam");
    ui.fill("document", "offerte");
    ui.click("ok");
    EXPECT_TRUE(QFile::exists(QDir(source()).filePath("offerte.odt")));
    EXPECT_EQ(listed("lstdocuments"), QStringList{"offerte"});
    const QString firstCode = ui.value("lstdocuments").text();
    // The code was left to the dialog, which proposes an underscore followed by nine digits or
    // capitals.
    EXPECT_TRUE(QRegularExpression("^_[0-9A-Z]{9}$").match(firstCode).hasMatch()) << firstCode.toStdString();

    // The properties dialog keeps the name inside the folder, and refuses a code in use until it is changed.
    newDocument("eigen", "sub/tweede");
    // The slash is dropped, so sub/tweede becomes subtweede and no folder sub appears. The dialog
    // waits with the changed name until it is confirmed again.
    EXPECT_EQ(ui.answer(), "Bestandsnaam ongeldig, naam werd aangepast");
    EXPECT_EQ(ui.text("document"), "subtweede");
    ui.fill("code", firstCode);
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Documentcode bestaat reeds");
    ui.fill("code", "eigen");
    ui.screenshot("kivofficeautomation_file_properties");
    ui.click("ok");
    EXPECT_EQ(listed("lstdocuments"), (QStringList{"offerte", "subtweede"}));
    EXPECT_TRUE(QFile::exists(QDir(source()).filePath("subtweede.odt")));
    EXPECT_FALSE(QFile::exists(QDir(source()).filePath("sub")));

    // Copy, then a code changed on a double-click to one in use: refused, so that each file keeps one entry.
    ui.click("kivbutton1");
    ASSERT_EQ(ui.text("document"), "Kopie subtweede");
    properties("KOPIE", "Kopie subtweede");
    EXPECT_TRUE(QFile::exists(QDir(source()).filePath("Kopie subtweede.odt")));
    // The new copy must be the chosen row, because the double-click that follows opens the
    // properties of that row.
    ASSERT_EQ(ui.value("lstdocuments"), Value("KOPIE"));
    ui.doubleClick("lstdocuments");
    // The code in use was typed as eigen, so the refusal of EIGEN shows that capitals make no
    // difference.
    properties("EIGEN", "Kopie subtweede");
    EXPECT_EQ(ui.answer(), "Documentcode bestaat reeds");
    ui.click("cancel");
    EXPECT_EQ(listed("lstdocuments"), (QStringList{"offerte", "subtweede", "Kopie subtweede"}));

    // An import copies the chosen document into the folder under the name of its entry.
    const QString outside = home.filePath("van elders.odt");
    office::OdfText::blank().save(outside);
    ui.click("btnimporteer");
    // The file dialog is modal, so its field is filled from within by a function that captures the
    // path by value. The name fileNameEdit belongs to Qt's own file dialog; a native one has no
    // such child.
    ui.run([outside] { QApplication::activeModalWidget()->findChild<QLineEdit*>("fileNameEdit")->setText(outside); });
    ui.press("Enter");
    // The proposed name still carries .odt. The test replaces it with a name without extension,
    // and the file becomes ingevoerd.odt.
    ASSERT_EQ(ui.text("document"), "van elders.odt");
    properties("IMPORT", "ingevoerd");
    EXPECT_TRUE(QFile::exists(QDir(source()).filePath("ingevoerd.odt")));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(listed("lstdocuments"), (QStringList{"offerte", "subtweede", "Kopie subtweede", "ingevoerd"}));
    ui.click("lstdocuments");
    // From the imported document, last in the list, one step up reaches the copy that is to be
    // deleted.
    ui.press("Up");
    ASSERT_EQ(ui.value("lstdocuments"), Value("KOPIE"));

    // Delete asks first, then removes the file and the entry.
    ui.click("kivbutton2");
    // The file and the entry go only after the answer Ja.
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker het document <Kopie subtweede> definitief te verwijderen ?");
    EXPECT_FALSE(QFile::exists(QDir(source()).filePath("Kopie subtweede.odt")));
    EXPECT_EQ(listed("lstdocuments"), (QStringList{"offerte", "subtweede", "ingevoerd"}));

    ui.screenshot("kivofficeautomation");

    // A type without documents leaves none chosen: the buttons do not act on a document of the type before.
    addType("brieven");
    // The new type stands below OFFERTES, so one step down selects it.
    ui.click("lstdocumenttypes");
    ui.press("Down");
    ASSERT_EQ(ui.value("lstdocumenttypes"), Value("BRIEVEN"));
    EXPECT_TRUE(listed("lstdocuments").isEmpty());
    ui.click("kivbutton2");
    // The document imported under OFFERTES was the last one left in that list; its file must
    // survive a delete pressed under BRIEVEN.
    EXPECT_EQ(ui.answer(), "Document niet gevonden");
    EXPECT_TRUE(QFile::exists(QDir(source()).filePath("ingevoerd.odt")));

    // The other data source has a catalogue of its own, and its page of selections.
    EXPECT_TRUE(ui.control("klant").isInFront());
    // The list starts on KLANT, and one step down gives LEV. Both lists must empty and the folder
    // of LEV must be made on the way.
    ui.click("lstdatasource");
    ui.press("Down");
    ASSERT_EQ(ui.value("lstdatasource"), Value("LEV"));
    EXPECT_TRUE(listed("lstdocumenttypes").isEmpty());
    EXPECT_TRUE(listed("lstdocuments").isEmpty());
    EXPECT_TRUE(QDir(source("LEV")).exists());
    EXPECT_TRUE(ui.control("leverancier").isInFront());
    EXPECT_FALSE(ui.control("klant").isInFront());
}

TEST_F(OfficeAutomationTest, ACatalogueThatCannotBeReadIsToldAndNeverWrittenOver)
{
    QDir().mkpath(source());
    const QString documents = QDir(source()).filePath("Documenten.xml");
    // The XML breaks off inside an element, so it cannot be parsed. It is written before the form
    // opens, as the catalogue is read then.
    const QByteArray broken = "<catalogus><documenten><code>BRIEF</code><bestand>brief";
    writeFile(documents, broken);
    open();
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Documenten.xml"));
    ui.press("F9");
    // Adding a type is stopped before the input box opens, so the form itself is still the active
    // one.
    ui.click("btndocumenttypetoevoegen");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("blijft de catalogus zoals hij is"));
    EXPECT_EQ(ui.activeName(), "testautomation");
    // The file must be the same byte for byte, and no new DocumentTypes.xml may appear next to it.
    EXPECT_EQ(readFile(documents), broken);
    EXPECT_FALSE(QFile::exists(QDir(source()).filePath("DocumentTypes.xml")));
}

TEST_F(OfficeAutomationTest, TheMergeDataFileHoldsTheFieldsOfTheDataWhateverARowCarries)
{
    // Two fields are defined, but the first row carries three values and the second only one. The
    // surplus value is dropped, and the short row still gives a record.
    const office::MergeData data{{{"naam"}, {"bedrag", ValueType::Number, 8, 2}},
                                 {{Value("Dubois"), Value(Decimal(125)), Value("over")}, {Value("Maes")}}};
    const QString path = office::writeMergeDataFile(ctx, data, "Proef");
    ASSERT_EQ(path, ctx.appl.tempdir + "/Proef.dbf");
    const TableFile file = TableFile::open(path);
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file.fields().size(), 2u);
    // The field names come back in capitals: naam is written as NAAM.
    EXPECT_EQ(file.record(0).value(u"NAAM"), Value("Dubois"));
    EXPECT_EQ(file.record(0).value(u"BEDRAG"), Value(Decimal(125)));
    EXPECT_EQ(file.record(1).value(u"NAAM"), Value("Maes"));
}

TEST_F(OfficeAutomationTest, AMergedDocumentIsMadeInTheArchiveAndLoggedOnceItExists)
{
    // Folder, catalogue and document are in place before the form opens, so the test needs no F9
    // to build them through the dialogs.
    QDir().mkpath(source());
    office::OfficeCatalogue catalogue{{{"BRIEF", "brief", 0, "BRIEVEN"}}, {"BRIEVEN"}};
    office::saveCatalogue(source(), catalogue);
    office::OdfText::blank().save(QDir(source()).filePath("brief.odt"));
    writeFile(ctx.appl.tempdir + "/DataSource.dbf", "");
    // The file must stay open for the rest of the test, since closing it would release the lock.
    QFile held(ctx.appl.tempdir + "/DataSource.dbf");
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    // Another program's lock on the first merge data file.
    struct flock lock {};
    // With start and length left at zero the lock covers the whole file. It is an open file
    // description lock because an ordinary fcntl lock does not conflict within its own process,
    // and the form under test runs in this same process.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(held.handle(), F_OFD_SETLK, &lock), 0);

    open();
    ASSERT_EQ(listed("lstdocuments"), QStringList{"brief"});
    QStringList opened;
    // Replaces the step that opens the result, so no outside program starts and the test can see
    // which path was handed over.
    ui.form<TestAutomation>().Mailmerge().open = [&](const QString& path) {
        opened << path;
        return OpenResult::Opened;
    };

    ui.click("btnaanmaken");
    ASSERT_EQ(ui.activeName(), "kivofficeautomation_merge_options");
    EXPECT_EQ(ui.value("copies"), Value(1)) << "no copies count as one";
    // The text typed next goes to whatever has the focus, so the remark field must have it.
    EXPECT_EQ(ui.focused(), "opmerking");
    ui.type("Bel eerst");
    ui.screenshot("kivofficeautomation_merge_options");
    ui.click("ok");
    const QString made = QDir(archive()).filePath("brief K001 12.odt");
    EXPECT_EQ(opened, QStringList{made});
    EXPECT_EQ(office::OdfText::load(made).plainText().trimmed(), "");
    // The log gets the bare file name with its extension, without the archive path. The same
    // remark is also put on the clipboard.
    EXPECT_EQ(log.logged, QStringList{"KLANT|brief K001 12.odt|0|Bel eerst"});
    EXPECT_EQ(QApplication::clipboard()->text(), "Bel eerst");
    EXPECT_EQ(log.dataSource, "KLANT");
    EXPECT_TRUE(QFile::exists(ctx.appl.tempdir + "/DataSource1.dbf")) << "the merge data passes the file in use";

    // Cancelled options make nothing; print without a copy prints and logs nothing.
    ui.click("kivbutton3");
    ui.click("cancel");
    EXPECT_EQ(log.logged.size(), 1);
    ui.click("btnafdrukken");
    // Printing goes on without the options dialog. The name of the PDF shows what the printer was
    // given: tray 0 and one copy.
    EXPECT_EQ(QDir(ctx.sysvar.pdfprinter_map).entryList({"*.pdf"}), QStringList{"brief (lade 0, 1x).pdf"});
    EXPECT_EQ(log.logged.size(), 1);

    // A document whose file has gone makes nothing and logs nothing.
    QFile::remove(QDir(source()).filePath("brief.odt"));
    ui.click("kivbutton3");
    ui.click("ok");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("brief.odt"));
    // The count is still 1 from the first merge, so the failed attempt has added nothing.
    EXPECT_EQ(log.logged.size(), 1);
}

} // namespace
} // namespace orbelin::test
