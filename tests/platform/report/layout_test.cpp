/*
 * Tests how report layouts are found, inherited, checked and saved. Most tests put a layout in a
 * temporary dossier folder with jobOf or putLayout and then run the job through textsOf or
 * countPages, so they judge a layout by what it prints or by the error it gives. The library looks
 * on the user's shelf first, then in the dossier's own layouts, and in the folders of the search
 * path after those. That search path is shared by all libraries, so a test that adds to it must
 * clear it again.
 */
#include "platform/report/export.h"
#include "platform/report/layout_file.h"
#include "platform/report/plan.h"
#include "sample.h"

#include <QScopeGuard>

namespace orbelin::report {
namespace {

using Layouts = ReportTest;

// Wraps one item in a title band named "kop", the name the expected error places mention. The item
// must be a complete JSON object, as it is pasted in unchanged.
QByteArray titled(const QByteArray& item)
{
    return R"({"bands": [{"name": "kop", "kind": "title", "items": [)" + item + "]}]}";
}

TEST_F(Layouts, AUsersCopyComesBeforeTheSystemsUntilItIsRemoved)
{
    Job job = jobOf(titled(R"({"at": [0, 0, 50], "text": "systeem"})"));
    // The name is given in capitals and with its extension, yet must lead to the same layout as
    // "proef".
    job.layout = "PROEF.json";
    job.library.copyToUser("proef");
    Layout copy = job.library.load("proef");
    // Load now gives the user's copy, so only that copy is changed; the system's text stays as it
    // was for the last check.
    copy.bands[0].items[0].text = Text::dutch("eigen");
    job.library.save(copy, Library::Shelf::User);
    EXPECT_EQ(textsOf(job).join(""), "eigen");
    EXPECT_EQ(job.library.names(Library::Shelf::User), QStringList{"proef"});

    // With the copy gone the same job prints the system's text again, so a job must not hold on to
    // a layout it read earlier.
    QFile::remove(folder.filePath("USER/proef.json"));
    EXPECT_EQ(textsOf(job).join(""), "systeem");

    // A name that climbs out of the folder is refused when saving, before it can become a path.
    copy.name = "../buiten";
    EXPECT_THROW(job.library.save(copy, Library::Shelf::User), Error);
}

TEST_F(Layouts, ALinkInTheUsersFolderIsNeitherReadThroughNorWrittenThrough)
{
    Job job = jobOf(titled(R"({"at": [0, 0, 50], "text": "systeem"})"));
    job.layout = "proef";
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("geheim.json");
    writeFile(outside, titled(R"({"at": [0, 0, 50], "text": "van elders"})"));
    // The user's folder has to exist before a link can be made in it.
    QDir(folder.path()).mkpath("USER");
    const QString link = folder.filePath("USER/proef.json");
    ASSERT_TRUE(QFile::link(outside, link));

    EXPECT_EQ(textsOf(job).join(""), "systeem") << "a link that leads out of the folder is passed over";
    EXPECT_TRUE(job.library.names(Library::Shelf::User).isEmpty());

    Layout copy = job.library.load("proef");
    copy.bands[0].items[0].text = Text::dutch("eigen");
    job.library.save(copy, Library::Shelf::User);
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the save puts a file in the link's place";
    EXPECT_EQ(textsOf(job).join(""), "eigen");
    // The file outside still has its own text, which proves that the save did not follow the link.
    EXPECT_THAT(readFile(outside).toStdString(), testing::HasSubstr("van elders"));

    // A link to another layout in the folder is read, and a copy replaces the link, not the layout it points at.
    ASSERT_TRUE(QFile::remove(link));
    writeFile(folder.filePath("USER/ander.json"), titled(R"({"at": [0, 0, 50], "text": "ander"})"));
    ASSERT_TRUE(QFile::link(folder.filePath("USER/ander.json"), link));
    EXPECT_EQ(textsOf(job).join(""), "ander");
    job.library.copyToUser("proef");
    // The copy is taken from the system's layout and not from what the link showed, so the text
    // goes from "ander" back to "systeem".
    EXPECT_EQ(textsOf(job).join(""), "systeem");
    EXPECT_THAT(readFile(folder.filePath("USER/ander.json")).toStdString(), testing::HasSubstr("ander"));

    // A picture is looked for in the folders alone.
    writeFile(elsewhere.filePath("logo.png"), "png");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("logo.png"), folder.filePath("USER/logo.png")));
    EXPECT_FALSE(job.library.findFile("logo.png"));
    EXPECT_FALSE(job.library.findFile("../../" + QDir(folder.path()).relativeFilePath(elsewhere.filePath("logo.png"))));
}

TEST_F(Layouts, TheFoldersOfTheSearchPathAreLookedInAfterTheDossiersAndTheProgramsOwn)
{
    QTemporaryDir common;
    writeFile(common.filePath("proef.json"), titled(R"({"at": [0, 0, 50], "text": "gedeeld"})"));
    writeFile(common.filePath("Etiket.json"), titled(R"({"at": [0, 0, 50], "text": "etiket"})"));
    writeFile(common.filePath("logo.png"), "png");
    Job job = jobOf(titled(R"({"at": [0, 0, 50], "text": "dossier"})"));
    Library::appendToSearchPath(common.path());
    // Adding the same folder a second time must leave one entry.
    Library::appendToSearchPath(common.path());
    // The search path outlives this test's library, so the guard clears it even when a check
    // throws or returns early.
    const auto cleared = qScopeGuard(&Library::clearSearchPath);
    EXPECT_EQ(Library::searchPath(), QStringList{common.path()}) << "once";

    EXPECT_EQ(textsOf(job).join(""), "dossier") << "the dossier's own comes first";
    job.layout = "etiket";
    // The file is called Etiket.json, so it is found whatever the case of the name asked for.
    EXPECT_EQ(textsOf(job).join(""), "etiket");
    // Layouts from the search path count as the system's, never as the user's own.
    EXPECT_TRUE(job.library.has("ETIKET", Library::Shelf::System));
    EXPECT_FALSE(job.library.has("etiket", Library::Shelf::User));
    EXPECT_EQ(job.library.findFile("logo.png"), common.filePath("logo.png"));
    EXPECT_EQ(Library().load("etiket").name.toLower(), "etiket") << "also without a dossier";

    Library::clearSearchPath();
    EXPECT_THROW(job.library.load("etiket"), Error);
    EXPECT_FALSE(job.library.findFile("logo.png"));
}

TEST_F(Layouts, AFamilySharesBandsAndEachMemberSaysWhatDiffers)
{
    // The base sets defaults that members override: nummer is "0", the style has only a size, and
    // slot is switched off by its condition.
    putLayout("basis",
              R"({"define": {"nummer": "0", "soort": "'Document'"}, "styles": {"groot": {"size": 14}}, "bands": [
        {"name": "kop", "kind": "title", "items": [{"at": [0, 0, 90], "text": "{soort} {nummer}", "style": "groot"}]},
        {"name": "weg", "kind": "title", "items": [{"at": [0, 0, 90], "text": "weg"}]},
        {"name": "slot", "kind": "summary", "when": ".F.", "items": [{"at": [0, 0, 90], "text": "slot"}]}]})");
    putLayout("btw", R"({"extends": "basis", "bands": [
        {"name": "btw", "kind": "summary", "before": "slot", "items": [{"at": [0, 0, 90], "text": "btw"}]}]})");
    // The family reaches basis twice, directly and through btw, yet each band prints once. This
    // member gives nummer another expression, drops weg and turns slot on, while btw keeps its
    // place before slot.
    const Job job =
        jobOf(R"({"extends": ["basis", "btw"], "define": {"nummer": "jaar"}, "styles": {"groot": {"bold": true}},
        "bands": [{"name": "weg", "remove": true}, {"name": "slot", "when": ".T."}]})");
    EXPECT_EQ(textsOf(job).join(""), "Document 2026 / btw / slot");
    // Styles merge property by property: the size 14 comes from basis and the bold from this
    // member.
    EXPECT_EQ(job.library.load("proef").bands[0].items[0].style, (Style{.size = 14, .bold = true}));
}

TEST_F(Layouts, EveryMistakeNamesItsPlace)
{
    // This layout is wrong in itself; the case that extends it must name stuk.json as the place
    // and not proef.json.
    putLayout("stuk", titled(R"({"at": [0, 0, 9], "value": "onbekend"})"));
    const std::pair<QByteArray, std::string> cases[] = {
        {"{\n  \"bands\": [\n    {,}\n  ]\n}", "proef.json, regel 3, kolom 6"},
        {titled(R"({"at": [0, 0, 9], "text": "a", "bolt": true})"), R"(proef.json, band "kop", item 1, "bolt")"},
        {titled(R"({"at": [0, -1, 9], "text": "a"})"), R"(item 1, "at")"},
        {titled(R"({"at": [0, 0, 9], "value": "1 +"})"), R"(item 1, "1 +")"},
        {titled(R"({"at": [0, 0, 9], "text": "{jaar"})"), "item 1: in \"{jaar\""},
        {titled(R"({"at": [0, 0, 9], "text": "a", "when": "jaar"})"), "geen voorwaarde"},
        {titled(R"({"at": [0, 0, 9, 9], "image": "logo.png"})"), "item 1: de afbeelding logo.png"},
        {titled(R"({"at": [0, 0, 9], "value": "sum.naam"})"), R"(item 1, "naam": dit is geen getal)"},
        {R"({"extends": "stuk"})", R"(stuk.json, band "kop", item 1, "onbekend")"},
        {R"({"extends": "proef"})", R"(proef.json, "extends")"},
        {R"({"extends": "zoek"})", "zoek werd niet gevonden"},
        {R"({"define": {"a": "a + 1"}, "columns": [{"value": "a"}]})", "proef.json, definitie a"},
        {R"({"columns": [{"value": "naam", "width": 500}]})", R"(proef.json, "columns")"},
        {R"({"bands": [{"kind": "groupFooter"}]})", R"(band 1, "group")"},
        {R"({"bands": [{"kind": "pageHeader", "height": 400}, {"kind": "detail", "height": 5}]})",
         "band 2: kop en voet"},
    };
    for (const auto& [json, place] : cases)
        EXPECT_THAT(countPages(jobOf(json, sales(1, 1))).error.toStdString(), testing::HasSubstr(place));
}

TEST_F(Layouts, ASavedListPrintsAsBefore)
{
    const Job job = jobOf(sampleList, sales(150, 7));
    const QStringList before = textsOf(job);
    // The save puts the layout on the user's shelf, which comes first, so the second print reads
    // the saved file.
    job.library.save(job.library.load("proef"), Library::Shelf::User);
    EXPECT_EQ(textsOf(job), before);
}

// That each plans in every language, with the functions of the program's expressions, is tested with the printing.
TEST(BuiltInLayouts, AllCanBeReadAndSavedAgain)
{
    const Library library;
    for (const QString& name : library.names(Library::Shelf::System)) {
        // Names the layout in a failure, since one loop covers them all.
        SCOPED_TRACE(name.toStdString());
        const Layout layout = library.load(name);
        // The text saved first is the measure, not the file as shipped, so differences in spacing
        // or in the order of its keys do not matter.
        const QByteArray saved = layoutText(layout);
        // The reader fetches its text through the function it is given; this one answers with the
        // text just saved, so nothing is read from or written to disk.
        EXPECT_EQ(layoutText(readLayout(name, [&](const QString&) { return saved; })), saved);
    }
}

} // namespace
} // namespace orbelin::report
