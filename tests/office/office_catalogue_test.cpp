/*
 * Follows the office catalogue as a list in memory, as XML, and as a folder of documents that must
 * stay in step with that list. The first three tests need no disk: they cover the XML, the
 * document types and the cleaning of typed names. The others use CatalogueFilesTest, whose
 * temporary folder they fill through the catalogue's own functions. Those functions return nothing
 * on success and a text for the user on refusal, after which the tests check that files and
 * entries stand as they did. The last test kills a process while it saves.
 */
#include "office/odf_text.h"
#include "office/office_catalogue.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace orbelin::office {
namespace {

TEST(OfficeCatalogue, FilesAreElementsWithAnInlineSchemaAndReadBackByColumnName)
{
    // The name holds the characters that XML must escape, and the copies include 0, so that the
    // trip to XML and back shows both survive.
    const std::vector<CatalogueEntry> entries{{"_A1", "offerte <klant> & co", 0, "OFFERTES"},
                                              {"B2", "brief", 12, "BRIEVEN"}};
    const QByteArray xml = documentsXml(entries);
    EXPECT_TRUE(xml.contains("<xsd:schema")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<documenten>"));
    EXPECT_TRUE(xml.contains("<bestand>offerte &lt;klant&gt; &amp; co</bestand>"));
    EXPECT_EQ(readDocumentsXml(xml), entries);
    EXPECT_EQ(readTypesXml(typesXml({"OFFERTES", "BRIEVEN"})), (QStringList{"OFFERTES", "BRIEVEN"}));

    // Another writer's order of columns, one it adds, one it lacks, names in capitals, too long a code, copies that do
    // not fit; rows of another set are passed by.
    const QByteArray foreign = R"(<?xml version="1.0"?>
<root>
  <documenten><DocumentType>OFFERTES</DocumentType><extra>x</extra><CODE>ABCDEFGHIJKLMNOPQRSTUVWXYZ</CODE>
    <copies>250</copies></documenten>
  <andere><code>NIET</code></andere>
  <documenten><bestand>tweede   </bestand><copies>twee</copies></documenten>
</root>)";
    const std::vector<CatalogueEntry> read = readDocumentsXml(foreign);
    ASSERT_EQ(read.size(), 2u);
    // The 26 letters are cut to the first 20, ending at T, and 250 copies come down to 99. The
    // missing bestand column reads as empty, and the column the reader does not know is ignored.
    EXPECT_EQ(read[0], (CatalogueEntry{"ABCDEFGHIJKLMNOPQRST", "", 99, "OFFERTES"}));
    // Trailing spaces go, and "twee" is no number and gives 0 copies; neither makes the reading
    // fail.
    EXPECT_EQ(read[1], (CatalogueEntry{"", "tweede", 0, ""}));

    // Empty input is an empty catalogue, while XML that breaks off halfway is an error and not a
    // shorter list.
    EXPECT_TRUE(readDocumentsXml("").empty());
    EXPECT_THROW(readDocumentsXml("<root><documenten><code>A</code>", "Documenten.xml"), FileError);
}

TEST(OfficeCatalogue, TypesAreUpperCaseUniqueAndAtMostTwentyCharacters)
{
    OfficeCatalogue catalogue;
    EXPECT_EQ(addDocumentType(catalogue, "  offertes "), std::nullopt);
    EXPECT_EQ(catalogue.documentTypes, QStringList{"OFFERTES"});
    // "Offertes" clashes once it is in capitals, and the second text has 21 characters, one over
    // the limit.
    for (const auto& [typed, refusal] :
         {std::pair{"Offertes", "Documenttype bestaat reeds"},
          std::pair{"abcdefghijklmnopqrstu", "Documenttype mag niet langer zijn dan 20 karakters"}})
        EXPECT_EQ(addDocumentType(catalogue, typed), QString(refusal)) << typed;
    // Blank input is passed over: no refusal, and no empty type in the list.
    EXPECT_EQ(addDocumentType(catalogue, "   "), std::nullopt);
    EXPECT_EQ(catalogue.documentTypes, QStringList{"OFFERTES"});
}

TEST(OfficeCatalogue, ACodeInUseIsRefusedAndTypedNamesStayInsideTheFolder)
{
    OfficeCatalogue catalogue{{{"EEN", "een", 1, "T"}, {"TWEE", "twee", 1, "T"}}, {"T"}};
    CatalogueEntry edited{"een", "twee", 1, "T"};
    // The last argument is the code the entry has now. Typed "een" becomes EEN, which belongs to
    // the other entry, so it is refused.
    EXPECT_EQ(checkCatalogueEntry(catalogue, edited, "TWEE"), QString("Documentcode bestaat reeds"));
    edited = {"twee", "andere naam", 1, "T"};
    EXPECT_EQ(checkCatalogueEntry(catalogue, edited, "TWEE"), std::nullopt) << "an entry keeps its own code";
    // The check also tidies the entry it is given, so the caller has to store that entry and not
    // what was typed.
    EXPECT_EQ(edited.code, "TWEE");

    CatalogueEntry typed{"NIEUW", "../../etc/pass*wd", 1, "T"};
    // No current code means a new entry. The slashes and the asterisk are dropped and the dots
    // stay, which makes "....etcpasswd". The first call reports the change so that the user sees
    // the new name; the second finds nothing left to change.
    EXPECT_EQ(checkCatalogueEntry(catalogue, typed, std::nullopt),
              QString("Bestandsnaam ongeldig, naam werd aangepast"));
    EXPECT_EQ(typed.bestand, "....etcpasswd");
    EXPECT_EQ(checkCatalogueEntry(catalogue, typed, std::nullopt), std::nullopt) << "the cleaned name is taken";

    // A name that reached the file by another road still names a document inside the folder.
    const QString folder = "/data/@Office/TEST/KLANT";
    // The path is cleaned again when it is made, whatever the catalogue holds. A name of dots
    // alone gives an empty path.
    for (const auto& [stored, path] :
         {std::pair{"../../brief.doc", "/data/@Office/TEST/KLANT/....brief.odt"},
          std::pair{"/etc/brief.doc", "/data/@Office/TEST/KLANT/etcbrief.odt"}, std::pair{"..", ""}})
        EXPECT_EQ(catalogueDocumentPath(folder, {"X", stored, 1, ""}), QString(path)) << stored;
}

// The folder is a path inside the temporary directory and is not made here: the first create or
// save has to make it. Files placed next to it stand for documents from outside the catalogue.
class CatalogueFilesTest : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath("KLANT"); }
    QString document(const QString& name) const { return QDir(folder()).filePath(name); }

    QTemporaryDir dir;
    OfficeCatalogue catalogue{{}, {"BRIEVEN"}};
};

TEST_F(CatalogueFilesTest, DocumentsAreMadeImportedCopiedAndDeletedWithTheirEntries)
{
    EXPECT_EQ(createCatalogueDocument(catalogue, folder(), {"A", "brief", 1, "BRIEVEN"}), std::nullopt);
    EXPECT_NO_THROW(OdfText::load(document("brief.odt")));
    // "brief" and "brief.odt" come down to the same file, so a different code does not help.
    EXPECT_EQ(createCatalogueDocument(catalogue, folder(), {"B", "brief.odt", 1, "BRIEVEN"}),
              QString("Dit bestand bestaat reeds"));
    EXPECT_EQ(copyCatalogueDocument(catalogue, folder(), *catalogue.find("A"), {"A", "Kopie brief", 1, "BRIEVEN"}),
              QString("Documentcode bestaat reeds"));
    // The code is refused before the copy is made, so no file is left behind without an entry.
    EXPECT_FALSE(QFile::exists(document("Kopie brief.odt")));
    EXPECT_EQ(copyCatalogueDocument(catalogue, folder(), *catalogue.find("A"), {"K", "Kopie brief", 1, "BRIEVEN"}),
              std::nullopt);
    EXPECT_TRUE(QFile::exists(document("Kopie brief.odt")));
    // A document that is a link in the shared folder is not copied: the copy would bring in the file it points at.
    writeFile(dir.filePath("ander.odt"), "someone else's");
    catalogue.documenten.push_back({"L", "gelinkt", 1, "BRIEVEN"});
    ASSERT_TRUE(QFile::link(dir.filePath("ander.odt"), document("gelinkt.odt")));
    EXPECT_NE(copyCatalogueDocument(catalogue, folder(), *catalogue.find("L"), {"M", "Kopie gelinkt", 1, "BRIEVEN"}),
              std::nullopt);
    EXPECT_FALSE(QFile::exists(document("Kopie gelinkt.odt")));
    // The entry and its link are taken away again, so that the count at the end of the test holds.
    // QFile::remove deletes the link, not the file it points at.
    std::erase_if(catalogue.documenten, [](const CatalogueEntry& entry) { return entry.code == "L"; });
    QFile::remove(document("gelinkt.odt"));

    // An import replaces a file of the same name that no entry has. Onto another entry's document it is refused, also
    // a document imported onto itself, so that a delete of the one never takes the file of the other.
    const QString outside = dir.filePath("brief.odt");
    writeFile(outside, "nieuw");
    writeFile(document("los.odt"), "los");
    EXPECT_EQ(importCatalogueDocument(catalogue, folder(), {"I", "los.odt", 1, ""}, outside), std::nullopt);
    EXPECT_EQ(readFile(document("los.odt")), "nieuw");
    EXPECT_EQ(importCatalogueDocument(catalogue, folder(), {"J", "Kopie brief.odt", 1, ""}, outside),
              QString("Dit bestand hoort reeds bij document K"));
    EXPECT_NO_THROW(OdfText::load(document("Kopie brief.odt")));
    EXPECT_EQ(importCatalogueDocument(catalogue, folder(), {"J", "brief.odt", 1, ""}, document("brief.odt")),
              QString("Dit bestand hoort reeds bij document A"));
    EXPECT_NO_THROW(OdfText::load(document("brief.odt")));
    EXPECT_FALSE(catalogue.find("J"));

    // Deleting removes the file and every entry of the code, and a file that has gone is no failure.
    catalogue.documenten.push_back({"K", "Kopie brief", 1, "OUD"});
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "K"), std::nullopt);
    EXPECT_FALSE(catalogue.find("K"));
    EXPECT_FALSE(QFile::exists(document("Kopie brief.odt")));
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "I"), std::nullopt);
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "I"), QString("Document niet gevonden"));
    EXPECT_EQ(catalogue.documenten.size(), 1u);
}

TEST_F(CatalogueFilesTest, ADocumentKeepsItsWholeNameAndFollowsItsEntryWhenRenamed)
{
    // Only a word processor's extension gives way; any other dot is part of the name.
    for (const auto& [typed, file, shown] :
         {std::tuple{"Offerte v1.2", "Offerte v1.2.odt", "Offerte v1.2"}, std::tuple{"brief.DOC", "brief.odt", "brief"},
          std::tuple{"brief.odt", "brief.odt", "brief"}, std::tuple{"jan.de.smet", "jan.de.smet.odt", "jan.de.smet"},
          std::tuple{".odt", ".odt.odt", ".odt"}}) {
        // The extension is recognised in capitals too, but ".2" and ".smet" stay. ".odt" alone has
        // no name before it, so it counts as the name and gets an extension of its own.
        EXPECT_EQ(catalogueFileName(typed), QString(file)) << typed;
        EXPECT_EQ(catalogueShownName({"X", typed, 1, ""}), QString(shown)) << typed;
    }
    ASSERT_EQ(createCatalogueDocument(catalogue, folder(), {"A", "Offerte v1.2", 1, "BRIEVEN"}), std::nullopt);
    ASSERT_EQ(createCatalogueDocument(catalogue, folder(), {"B", "Offerte v1.3", 1, "BRIEVEN"}), std::nullopt);
    // Plain text in place of the document marks this file, so that it can be recognised after each
    // rename.
    writeFile(document("Offerte v1.2.odt"), "eerste");

    // A new name takes the document along; onto another entry's document or a file that is there it is refused.
    EXPECT_EQ(replaceCatalogueEntry(catalogue, folder(), "A", {"A", "Offerte 2026", 3, "BRIEVEN"}), std::nullopt);
    EXPECT_EQ(readFile(document("Offerte 2026.odt")), "eerste");
    EXPECT_FALSE(QFile::exists(document("Offerte v1.2.odt")));
    EXPECT_EQ(catalogue.find("A")->copies, 3);
    EXPECT_EQ(replaceCatalogueEntry(catalogue, folder(), "A", {"A", "Offerte v1.3.odt", 1, "BRIEVEN"}),
              QString("Dit bestand hoort reeds bij document B"));
    writeFile(document("los.odt"), "los");
    EXPECT_EQ(replaceCatalogueEntry(catalogue, folder(), "A", {"A", "los", 1, "BRIEVEN"}),
              QString("Dit bestand bestaat reeds"));
    EXPECT_EQ(readFile(document("los.odt")), "los");
    // Neither refusal may leave the new name in the entry, or it would point at a file that is not
    // its own.
    EXPECT_EQ(catalogue.find("A")->bestand, "Offerte 2026");
    // The code changes while the file stays the same, with or without its extension, so the
    // document must not be refused as standing in its own way.
    EXPECT_EQ(replaceCatalogueEntry(catalogue, folder(), "A", {"NIEUW", "Offerte 2026.odt", 1, "BRIEVEN"}),
              std::nullopt);
    EXPECT_EQ(readFile(document("Offerte 2026.odt")), "eerste");

    // Two entries of one document, as a catalogue of before may hold: neither takes the file from the other.
    catalogue.documenten.push_back({"C", "Offerte 2026", 1, "BRIEVEN"});
    catalogue.documenten.push_back({"D", "Offerte 2026.doc", 1, "BRIEVEN"});
    // C moves to a name of its own while NIEUW and D still use the old file, so the text must
    // afterwards be found under both names.
    EXPECT_EQ(replaceCatalogueEntry(catalogue, folder(), "C", {"C", "Offerte C", 1, "BRIEVEN"}), std::nullopt);
    EXPECT_EQ(readFile(document("Offerte C.odt")), "eerste");
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "D"), std::nullopt);
    EXPECT_EQ(readFile(document("Offerte 2026.odt")), "eerste");
    // NIEUW is the last entry that names this file, so now the file goes as well.
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "NIEUW"), std::nullopt);
    EXPECT_FALSE(QFile::exists(document("Offerte 2026.odt")));
}

TEST_F(CatalogueFilesTest, AKillInTheMiddleOfASaveLeavesTheCatalogueAsBeforeOrAfter)
{
    // The names differ in each of the 300 entries, so a mixture of both states equals neither. The
    // length gives a kill more chance to fall in the middle of a save.
    OfficeCatalogue before = catalogue;
    for (int i = 0; i < 300; ++i)
        before.documenten.push_back({QString("V%1").arg(i), QString("voor %1").arg(i), 1, "BRIEVEN"});
    before.documentTypes << "OFFERTES";
    OfficeCatalogue after = before;
    for (CatalogueEntry& entry : after.documenten)
        entry.bestand = "na " + entry.code;
    // Saved before the first fork, so that a complete catalogue is there even if a child is killed
    // before it has written anything.
    saveCatalogue(folder(), before);

    for (int delay : {0, 1, 2, 3, 5, 8, 13}) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test.
            for (int round = 0;; ++round)
                saveCatalogue(folder(), round % 2 == 0 ? after : before);
        }
        QThread::msleep(static_cast<unsigned long>(delay));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. The waitpid makes sure
        // that it has gone before the catalogue is read.
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        const OfficeCatalogue read = readCatalogue(folder());
        EXPECT_TRUE(read.documenten == before.documenten || read.documenten == after.documenten) << delay;
        EXPECT_EQ(read.documentTypes, before.documentTypes);
    }
    saveCatalogue(folder(), after);
    EXPECT_EQ(readCatalogue(folder()), after) << "what a kill left behind does not stand in the way";
}

} // namespace
} // namespace orbelin::office
