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
#include <unistd.h>

namespace orbelin::office {
namespace {

TEST(OfficeCatalogue, FilesAreElementsWithAnInlineSchemaAndReadBackByColumnName)
{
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
    EXPECT_EQ(read[0], (CatalogueEntry{"ABCDEFGHIJKLMNOPQRST", "", 99, "OFFERTES"}));
    EXPECT_EQ(read[1], (CatalogueEntry{"", "tweede", 0, ""}));

    EXPECT_TRUE(readDocumentsXml("").empty());
    EXPECT_THROW(readDocumentsXml("<root><documenten><code>A</code>", "Documenten.xml"), FileError);
}

TEST(OfficeCatalogue, TypesAreUpperCaseUniqueAndAtMostTwentyCharacters)
{
    OfficeCatalogue catalogue;
    EXPECT_EQ(addDocumentType(catalogue, "  offertes "), std::nullopt);
    EXPECT_EQ(catalogue.documentTypes, QStringList{"OFFERTES"});
    for (const auto& [typed, refusal] :
         {std::pair{"Offertes", "Documenttype bestaat reeds"},
          std::pair{"abcdefghijklmnopqrstu", "Documenttype mag niet langer zijn dan 20 karakters"}})
        EXPECT_EQ(addDocumentType(catalogue, typed), QString(refusal)) << typed;
    EXPECT_EQ(addDocumentType(catalogue, "   "), std::nullopt);
    EXPECT_EQ(catalogue.documentTypes, QStringList{"OFFERTES"});
}

TEST(OfficeCatalogue, ACodeInUseIsRefusedAndTypedNamesStayInsideTheFolder)
{
    OfficeCatalogue catalogue{{{"EEN", "een", 1, "T"}, {"TWEE", "twee", 1, "T"}}, {"T"}};
    CatalogueEntry edited{"een", "twee", 1, "T"};
    EXPECT_EQ(checkCatalogueEntry(catalogue, edited, "TWEE"), QString("Documentcode bestaat reeds"));
    edited = {"twee", "andere naam", 1, "T"};
    EXPECT_EQ(checkCatalogueEntry(catalogue, edited, "TWEE"), std::nullopt) << "an entry keeps its own code";
    EXPECT_EQ(edited.code, "TWEE");

    CatalogueEntry typed{"NIEUW", "../../etc/pass*wd", 1, "T"};
    EXPECT_EQ(checkCatalogueEntry(catalogue, typed, std::nullopt),
              QString("Bestandsnaam ongeldig, naam werd aangepast"));
    EXPECT_EQ(typed.bestand, "....etcpasswd");
    EXPECT_EQ(checkCatalogueEntry(catalogue, typed, std::nullopt), std::nullopt) << "the cleaned name is taken";

    // A name that reached the file by another road still names a document inside the folder.
    const QString folder = "/data/@Office/TEST/KLANT";
    for (const auto& [stored, path] :
         {std::pair{"../../brief.doc", "/data/@Office/TEST/KLANT/....brief.odt"},
          std::pair{"/etc/brief.doc", "/data/@Office/TEST/KLANT/etcbrief.odt"}, std::pair{"..", ""}})
        EXPECT_EQ(catalogueDocumentPath(folder, {"X", stored, 1, ""}), QString(path)) << stored;
}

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
    EXPECT_EQ(createCatalogueDocument(catalogue, folder(), {"B", "brief.odt", 1, "BRIEVEN"}),
              QString("Dit bestand bestaat reeds"));
    EXPECT_EQ(copyCatalogueDocument(catalogue, folder(), *catalogue.find("A"), {"A", "Kopie brief", 1, "BRIEVEN"}),
              QString("Documentcode bestaat reeds"));
    EXPECT_FALSE(QFile::exists(document("Kopie brief.odt")));
    EXPECT_EQ(copyCatalogueDocument(catalogue, folder(), *catalogue.find("A"), {"K", "Kopie brief", 1, "BRIEVEN"}),
              std::nullopt);
    EXPECT_TRUE(QFile::exists(document("Kopie brief.odt")));

    // An import replaces a document of the same name, and a document imported onto itself stays.
    const QString outside = dir.filePath("brief.odt");
    writeFile(outside, "nieuw");
    EXPECT_EQ(importCatalogueDocument(catalogue, folder(), {"I", "Kopie brief.odt", 1, ""}, outside), std::nullopt);
    EXPECT_EQ(readFile(document("Kopie brief.odt")), "nieuw");
    EXPECT_EQ(importCatalogueDocument(catalogue, folder(), {"J", "brief.odt", 1, ""}, document("brief.odt")),
              std::nullopt);
    EXPECT_NO_THROW(OdfText::load(document("brief.odt")));

    // Deleting removes the file and every entry of the code, and a file that has gone is no failure.
    catalogue.documenten.push_back({"K", "Kopie brief", 1, "OUD"});
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "K"), std::nullopt);
    EXPECT_FALSE(catalogue.find("K"));
    EXPECT_FALSE(QFile::exists(document("Kopie brief.odt")));
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "I"), std::nullopt);
    EXPECT_EQ(removeCatalogueDocument(catalogue, folder(), "I"), QString("Document niet gevonden"));
    EXPECT_EQ(catalogue.documenten.size(), 2u);
}

TEST_F(CatalogueFilesTest, AKillInTheMiddleOfASaveLeavesTheCatalogueAsBeforeOrAfter)
{
    OfficeCatalogue before = catalogue;
    for (int i = 0; i < 300; ++i)
        before.documenten.push_back({QString("V%1").arg(i), QString("voor %1").arg(i), 1, "BRIEVEN"});
    before.documentTypes << "OFFERTES";
    OfficeCatalogue after = before;
    for (CatalogueEntry& entry : after.documenten)
        entry.bestand = "na " + entry.code;
    saveCatalogue(folder(), before);

    for (int delay : {0, 1, 2, 3, 5, 8, 13}) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int round = 0;; ++round)
                saveCatalogue(folder(), round % 2 == 0 ? after : before);
        }
        QThread::msleep(static_cast<unsigned long>(delay));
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
