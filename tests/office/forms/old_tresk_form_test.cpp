#include "office/archive_fixture.h"
#include "office/forms/old_tresk.h"
#include "office/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/tresk.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::HasSubstr;

class OldTreskFormTest : public FormTest {
protected:
    OldTreskFormTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.sql_connectionstring = archive.connection();
        // Only a path at this point: the fixture does not create the folder, and the right-click
        // test later finds it as the one entry under root.
        ctx.sysvar.__treskdirectory = QDir(root.path()).filePath("Tresk");
        ctx.sysvar.__treskvkpfacturen = true;
        ctx.sysvar.__treskfacturen = true;
        ctx.sysvar.__treskderden = true;
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000042").set(klpx::kl_nam, "ELEKTRO MAES"));
        // Pairs the name under which the archive keeps an entry with the caption the form shows,
        // so a user picks Referte and the entry comes back as Referentie. Date, company, kind and
        // relation have fields of their own, which leaves Referentie and Werf as the free keys.
        for (const auto& [key, caption] :
             {std::pair{"Datum", "Datum"}, std::pair{"Maatschappij", "Firma"}, std::pair{"Document type", "Soort"},
              std::pair{"derde", "Derde"}, std::pair{"Referentie", "Referte"}, std::pair{"Werf", "Werf"}})
            ctx.db.insert(db::Row(tresk::table)
                              .set(tresk::indexkey, key)
                              .set(tresk::indexcaption, caption)
                              .set(tresk::active, true));
        // The documents carry the dossier's text cut to eight characters and in capitals, although
        // the form shows it uncut, so a search held to this company has to match the short form.
        const QString firma = ctx.appl.dossier.left(8).toUpper();
        invoice = archive.store("_a.pdf", "Factuur voor Maes",
                                {{"Datum", "2026-03-01"},
                                 {"Maatschappij", firma},
                                 {"Document type", "VKF"},
                                 {"derde", "000042"},
                                 {"Referentie", "AB-1\nvervolg"}},
                                "%PDF-a");
        bought = archive.store(
            "_b.pdf", "Aankoop bij Kabelwerk",
            {{"Datum", "2026-03-05"}, {"Maatschappij", firma}, {"Document type", "AKF"}, {"Werf", "Gent"}}, "%PDF-b");
        archive.close();
    }

    /// Shows the archive's documents through a recording stand-in of the desktop's opener.
    void recordOpening()
    {
        // Only the opening is replaced; the archive still writes the file into the Tresk folder,
        // which is why a test can read it back. The form must already be open, since the opener is
        // set on that form's own archive.
        ui.form<office::KivOldTresk>().archive().open = [this](const QString& path) {
            opened << path;
            return OpenResult::Opened;
        };
    }

    // Asks the archive's table directly, past the form, so a test sees what was really stored. A
    // missing row gives a marker text, which keeps it apart from an entry with an empty value.
    QString entry(qint64 id, const QString& name)
    {
        const auto rows = archive.db().rows("SELECT data FROM fileindex WHERE fileid = ? AND name = ?",
                                            {Decimal(id), name}, {ValueType::Text});
        archive.close();
        return rows.empty() ? "<none>" : rows.front()[0].text();
    }

    QStringList listed(const QString& list) { return ui.control<KivBrowse>(list).texts(0); }

    StandInTresk archive;
    QTemporaryDir root;
    qint64 invoice = 0;
    qint64 bought = 0;
    QStringList opened;
};

TEST_F(OldTreskFormTest, TheCriteriaFollowTheTreskRowsAndTheArchivesIndexNames)
{
    ui.open("old_kivtresk");
    ASSERT_EQ(ui.activeName(), "old_kivtresk");
    EXPECT_EQ(ui.form().caption(), "TreskSearch");
    for (const char* shown : {"txtZoekTerm1", "Kivcombo10", "txtDatumVan", "cboMaatschappijValue", "cboDocTypevalue",
                              "cboDerdenType", "txtDerdenValue", "Kivcombo1", "txtIndexValue1", "cboExact2"})
        EXPECT_TRUE(ui.isShown(shown)) << shown;
    for (const char* hidden : {"txtDatumTot", "Kivcombo3", "cboExact7", "txtDerdenValueLev"})
        EXPECT_FALSE(ui.isShown(hidden)) << hidden;
    EXPECT_EQ(ui.text("cboMaatschappijValue"), ctx.appl.dossier) << "held to this dossier without the choice";
    EXPECT_FALSE(ui.isEditable("cboMaatschappijValue"));
    EXPECT_EQ(ui.control<ComboBox>("Kivcombo2").rows().size(), 3u) << "an empty row and the two free keys";
    ui.screenshot("old_kivtresk");

    // The kind of document decides the kind of relation: a purchase sets Leverancier and brings up
    // the supplier's own field, which was hidden at the start.
    ui.fill("cboDocTypevalue", "Aankoop");
    EXPECT_EQ(ui.text("cboDerdenType"), "Leverancier");
    EXPECT_TRUE(ui.isShown("txtDerdenValueLev"));
    EXPECT_EQ(ui.box(), "") << "no check of the relation against the kind";
    ui.fill("Kivcombo10", "tussen");
    EXPECT_TRUE(ui.isShown("txtDatumTot"));

    // The free search has no list of entries below it; the keyword way brings them back.
    ui.fill("optZoekMethode", "2");
    EXPECT_TRUE(ui.isShown("BrwResult"));
    EXPECT_FALSE(ui.isShown("brwindexkey"));
    EXPECT_FALSE(ui.isShown("Kivlabel10"));
    ui.screenshot("old_kivtresk_vrij");
    ui.fill("optZoekMethode", "1");
    EXPECT_TRUE(ui.isShown("brwindexkey"));

    ui.click("cmdLijst");
    EXPECT_EQ(ui.activeName(), "treskprint");
}

TEST_F(OldTreskFormTest, TheEarlierCriteriaShowEachFreeRowInItsNamesPlaceAndChooseNoCompany)
{
    ui.open("old_kivtresk");
    ASSERT_EQ(ui.activeName(), "old_kivtresk");
    ui.run([this] { ui.form<office::KivOldTresk>().old(); });
    // In the archive's order: Datum, Document type, Maatschappij, Referentie, Werf, derde.
    for (const char* hidden : {"Kivcombo1", "Kivcombo2", "Kivcombo3", "txtIndexValue3", "Kivcombo7"})
        EXPECT_FALSE(ui.isShown(hidden)) << hidden;
    // Six index names give six places. Places 1 to 3 belong to date, kind and company, which have
    // their own fields, so free rows show at 4, 5 and 6, and place 7 lies past the last name. Here
    // derde counts as a free key as well, hence four choices instead of the three of the normal
    // criteria.
    for (const char* shown : {"Kivcombo4", "txtIndexValue5", "cboExact6", "cboDocTypevalue", "cboDerdenType"})
        EXPECT_TRUE(ui.isShown(shown)) << shown;
    EXPECT_EQ(ui.control<ComboBox>("Kivcombo4").rows().size(), 4u) << "an empty row, Referte, Werf and Derde";
    EXPECT_EQ(ui.text("cboMaatschappijValue"), "") << "the locked company list has nothing chosen";
}

TEST_F(OldTreskFormTest, WithoutTheArchiveItOpensWithoutCriteriaAndWithoutAConnectionStringNotAtAll)
{
    ctx.appl.sql_connectionstring = "sqlite:" + QDir(root.path()).filePath("weg.sqlite");
    ui.run([&] { ui.open("old_kivtresk"); });
    EXPECT_THAT(ui.answer().toStdString(), HasSubstr("Problemen met de SqlConnectie"));
    ASSERT_EQ(ui.activeName(), "old_kivtresk");
    for (const char* hidden : {"Kivcombo10", "cboMaatschappijValue", "cboDocTypevalue", "cboDerdenType"})
        EXPECT_FALSE(ui.isShown(hidden)) << hidden;
    EXPECT_TRUE(ui.isShown("Kivcombo1")) << "the first free row shows all the same";
    EXPECT_EQ(ui.control<ComboBox>("Kivcombo1").rows().size(), 1u);
    // The first form has to go before the second attempt, or the empty active name checked at the
    // end could not show that no form was opened.
    ui.form().release();

    ctx.appl.sql_connectionstring = "";
    ui.run([&] { ui.open("old_kivtresk"); });
    EXPECT_EQ(ui.answer(), "Geen digitaal archief connectiestring in de kiv.ini file");
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(OldTreskFormTest, AKeywordSearchShowsTheEntriesOfTheCurrentDocumentAndARightClickChangesOne)
{
    ui.open("old_kivtresk");
    ui.click("cmdZoeken");
    EXPECT_EQ(listed("brwindexkey"), QStringList({"_b.pdf", "_a.pdf"})) << "no criterion at all: every document";
    // _b.pdf has four entries, so Werf fills the fourth pair and the last change comes fifth;
    // _a.pdf has five, which puts Referentie in the fifth pair further on.
    EXPECT_EQ(ui.text("Kivtextbox4"), "Werf");
    EXPECT_EQ(ui.text("Kivlabel4"), "Gent");
    EXPECT_EQ(ui.text("Kivtextbox5"), "Laatste wijziging");
    EXPECT_EQ(ui.text("Kivlabel5"), "01.03.2026 10:00:00");

    ui.fill("cboDerdenType", "Klant");
    // The number may be typed without its leading zeros: 42 finds relation 000042.
    ui.fill("txtDerdenValue", "42");
    EXPECT_EQ(ui.text("txtDerdenOmschrijving").trimmed(), "ELEKTRO MAES");
    ui.fill("Kivcombo1", "Referte");
    // Upper and lower case do not matter: ab with Begint matches the stored AB-1.
    ui.fill("txtIndexValue1", "ab");
    ui.fill("cboExact1", "Begint");
    ui.click("cmdZoeken");
    EXPECT_EQ(listed("brwindexkey"), QStringList({"_a.pdf"}));
    EXPECT_EQ(ui.text("Kivtextbox5"), "Referentie");
    EXPECT_EQ(ui.text("Kivlabel5"), "AB-1") << "the first line of the value";
    ui.screenshot("old_kivtresk_gevonden");

    // A value changed through the key dialog, with a quote; the search runs again on the user's word.
    ui.rightClick("Kivlabel5");
    ASSERT_EQ(ui.activeName(), "kivdigitaalarchiefkeychange");
    EXPECT_EQ(ui.text("txtKeyValue"), "AB-1\nvervolg") << "the whole value, so that OK loses nothing";
    ui.fill("txtKeyValue", "AB-1 van O'Neil");
    ui.run([&] { ui.click("ok"); });
    EXPECT_EQ(ui.answer("Ja"), "Zeker om deze key aan te passen ?");
    EXPECT_EQ(ui.answer("Ja"), "Scherm opnieuw laden ?");
    // Two confirmations came before this: the first lets the change be written, the second runs
    // the search again. The dialog replaces the whole entry, so the second line is gone, and the
    // quote arrives unchanged.
    EXPECT_EQ(entry(invoice, "Referentie"), "AB-1 van O'Neil");
    EXPECT_EQ(ui.text("Kivlabel5"), "AB-1 van O'Neil");

    // Reset clears the criteria but keeps the company held to this dossier.
    ui.click("btnReset");
    EXPECT_TRUE(listed("brwindexkey").isEmpty());
    EXPECT_EQ(ui.text("Kivtextbox1"), "");
    EXPECT_EQ(ui.text("txtIndexValue1"), "");
    EXPECT_EQ(ui.text("cboDerdenType"), "");
    EXPECT_EQ(ui.text("cboMaatschappijValue"), ctx.appl.dossier);
    ui.click("cmdZoeken");
    EXPECT_EQ(listed("brwindexkey"), QStringList({"_b.pdf", "_a.pdf"}));

    // A changed criterion empties the lists and the entries.
    ui.fill("txtZoekTerm1", "kabelwerk");
    EXPECT_TRUE(listed("brwindexkey").isEmpty());
    EXPECT_EQ(ui.text("Kivtextbox1"), "");
    ui.click("cmdZoeken");
    EXPECT_EQ(listed("brwindexkey"), QStringList({"_b.pdf"}));

    // An archive that no longer answers leaves no entries of another document beside the current one, so that a
    // right click cannot change this document with that one's value.
    ui.fill("txtZoekTerm1", "");
    ui.click("cmdZoeken");
    ASSERT_EQ(ui.text("Kivtextbox4"), "Werf");
    // Renaming the table makes the reading of entries fail while the found list stays on screen.
    // Moving Down to _a.pdf then has to empty the pairs of _b.pdf, and a right click on an emptied
    // pair opens no key dialog.
    archive.db().execute("ALTER TABLE fileindex RENAME TO weg", {});
    archive.close();
    ui.click("brwindexkey");
    ui.press("Down");
    EXPECT_EQ(ui.text("Kivtextbox4"), "");
    ui.rightClick("Kivlabel4");
    EXPECT_EQ(ui.activeName(), "old_kivtresk");
}

TEST_F(OldTreskFormTest, ARightClickOnAFoundDocumentWritesItOnlyInsideTheTreskFolder)
{
    // Joined to the Tresk folder, this name would point to x.pdf in root, one level above it.
    archive.store("../x.pdf", "Kwaad", {{"Datum", "2026-03-09"}, {"Maatschappij", ctx.appl.dossier.left(8).toUpper()}},
                  "%PDF-x");
    archive.close();
    ui.open("old_kivtresk");
    recordOpening();
    ui.fill("txtZoekTerm1", "maes");
    ui.click("cmdZoeken");
    ui.rightClick("brwindexkey");
    const QString written = QDir(ctx.sysvar.__treskdirectory).filePath("_a.pdf");
    EXPECT_EQ(opened, QStringList({written}));
    EXPECT_EQ(readFile(written), "%PDF-a");

    ui.fill("txtZoekTerm1", "kwaad");
    ui.click("cmdZoeken");
    ASSERT_EQ(listed("brwindexkey"), QStringList({"../x.pdf"}));
    ui.rightClick("brwindexkey");
    EXPECT_EQ(ui.answer(), "Ongeldige bestandsnaam in het digitaal archief: ../x.pdf");
    EXPECT_EQ(opened.size(), 1);

    // The free search, limited to the company chosen on the keyword page.
    ui.fill("optZoekMethode", "2");
    ui.fill("txtZoekTerm1Vrij", "");
    ui.click("cmdZoeken");
    // An empty term limits nothing, so all three documents come, here in the order they were
    // stored, while the keyword search put _b.pdf before _a.pdf.
    EXPECT_EQ(listed("BrwResult"), QStringList({"_a.pdf", "_b.pdf", "../x.pdf"}));
    ui.click("BrwResult");
    ui.press("Down");
    ui.rightClick("BrwResult");
    EXPECT_EQ(opened.last(), QDir(ctx.sysvar.__treskdirectory).filePath("_b.pdf"));
    // A file written through ../x.pdf would stand beside Tresk in root, so Tresk alone shows that
    // nothing landed there.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Tresk"}));
}

} // namespace
} // namespace orbelin::test
