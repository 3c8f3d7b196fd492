/*
 * Runs a KivApplicatie against settings files, dossier folders and temporary files that each test
 * lays out in a folder of its own, then checks built-in code lists, printer names and the
 * exclusive mode. Most settings tests write a kiv.ini, call readini and look at the fields. Where
 * a file must not change more than it may, markStored first takes the present values as the
 * baseline, and changedNames then lists what differs. Values stay in appl between readings, so
 * several tests clear a field before reading again.
 */
#include "core/code_lists.h"
#include "core/settings_file.h"
#include "core/workstation.h"
#include "platform/files/whole_file.h"
#include "support/firm/firm.h"

#include <sys/stat.h>

namespace orbelin::test {

namespace {

/// An installation and a user's home, both in a temporary folder.
class ApplTest : public ::testing::Test {
protected:
    // The variables are redirected before userFolder() and localSettingsFolder() are asked for, so
    // that no test touches the real home of whoever runs it.
    ApplTest()
    {
        for (const char* variable : homeVariables) {
            m_saved.append(qgetenv(variable));
            qputenv(variable, folder.filePath(variable).toUtf8());
        }
        QDir().mkpath(userFolder());
        QDir().mkpath(localSettingsFolder());
        appl.exedir = folder.path();
    }

    ~ApplTest() override
    {
        // Values come back in the order in which they were saved, so both loops must walk the same
        // array.
        for (const char* variable : homeVariables)
            qputenv(variable, m_saved.takeFirst());
    }

    static constexpr std::array homeVariables = {"XDG_CACHE_HOME", "XDG_CONFIG_HOME"};
    // Declared before appl and therefore destroyed after it: the folder exists for as long as the
    // application object does.
    QTemporaryDir folder;
    KivApplicatie appl;

private:
    QByteArrayList m_saved;
};

} // namespace

TEST_F(ApplTest, SettingsFileSetsSwitchesAndTextsByTheirType)
{
    // A file name in capitals, a space before a key, spaces round the equals sign, mixed line ends
    // and a single-byte é must all be read.
    writeFile(folder.filePath("KIV.INI"), " messageserver = yes\r\nFACT=Nope\r\nDEBUG=YES\r\nDOSSIER=NOORD.DOS\n"
                                          "WORD_PATH=w:\\Caf\xE9\r\nfotos_path=/srv/Foto's\r\n");
    // This file is UTF-8 and has no line end at its close. Only the first equals sign divides a
    // line, so serialports keeps 1=/dev/ttyUSB0 whole.
    writeFile(localSettingsFolder() + "/kiv.ini",
              "user=norbert\nspeedup=yes\ntemplate_path_word=/home/norbert/Sjablonen é\nserialports=1=/dev/ttyUSB0");
    appl.readini();

    EXPECT_TRUE(appl.messageserver);
    EXPECT_FALSE(appl.fact);
    EXPECT_TRUE(appl.debug);
    EXPECT_EQ(appl.dossier, "NOORD.DOS");
    EXPECT_EQ(appl.word_path, "w:\\Café");
    EXPECT_EQ(appl.fotos_path, "/srv/Foto's");
    EXPECT_EQ(appl.proposed_user, "NORBERT");
    EXPECT_TRUE(appl.speedup);
    EXPECT_EQ(appl.template_path_word, "/home/norbert/Sjablonen é");
    EXPECT_EQ(appl.serialports, "1=/dev/ttyUSB0") << "the PC's own devices, as spelt";

    writeFile(userFolder() + "/kiv.ini", "tooltips=no");
    appl.readini();
    EXPECT_FALSE(appl.tooltips);
    // speedup is still on from the first reading, because readini leaves alone what no file names.
    // It is switched off here so that the next reading would show it if the PC's file still
    // counted.
    EXPECT_TRUE(std::exchange(appl.speedup, false));
    appl.readini();
    EXPECT_FALSE(appl.speedup) << "the user's own copy takes the place of the PC's";
}

TEST_F(ApplTest, TheUsersOwnSettingsFileSetsOnlyWhatIsHis)
{
    // Each line would give the user more than his own: another PC's mail log-in and printers, another program or
    // dossier folder, the firm's servers, report design, import and export, diagnostics.
    writeFile(userFolder() + "/kiv.ini", "MACHINE=KASSA1\nEXEDIR=/home/jan/kopie\nPROGDIR=/home/jan/kopie/FIRMA.DOS\n"
                                         "DOSSIER=ANDER.DOS\nTEMPDIR=/tmp/x\nMODIFYREPORT=YES\nALLOWIMPORTEXPORT=YES\n"
                                         "DEBUG=YES\nSQL_CONNECTIONSTRING=host=elders\nWEB_SMTPSERVER=smtp.elders\n"
                                         "MESSAGEDOSSIER=ANDER.DOS\nDATAPATH=/tmp\nDEFDIR=/tmp\nMESSAGESERVER=YES\n"
                                         "VOORRAAD_DOSSIER_STOCK=ANDER.DOS\nCREATETRANSLATION=YES\nUSER=jan\n");
    appl.tempdir = "/tmp/eigen";
    // Everything set so far, tempdir included, becomes the baseline, so a TEMPDIR taken from the
    // file would show up as a change.
    appl.markStored(appl.names());
    appl.readini();
    EXPECT_EQ(appl.changedNames(), (QStringList{"machine", "proposed_user"}));
    // The machine name is the part of workstationId() before the first #, whatever MACHINE says in
    // the file.
    EXPECT_EQ(appl.machine, workstationId().section('#', 0, 0).trimmed());
    EXPECT_EQ(appl.proposed_user, "JAN");

    // The program folder belongs to the installation, yet not even it names the PC or switches report design on.
    writeFile(folder.filePath("kiv.ini"), "MACHINE=KASSA1\nMODIFYREPORT=YES\nALLOWIMPORTEXPORT=YES\n");
    appl.readini();
    EXPECT_EQ(appl.machine, workstationId().section('#', 0, 0).trimmed());
    EXPECT_FALSE(appl.modifyreport);
    // The same line in the user's own file changed nothing above; from the program folder it
    // counts.
    EXPECT_TRUE(appl.allowimportexport);
}

TEST_F(ApplTest, HostileSettingsFileGivesNoRights)
{
    // After the keys that would give rights come broken lines: no key, no equals sign, an unknown
    // name, and a switch that is neither yes nor no.
    QByteArray lines = "KIV=YES\nLOGINOK=YES\nLOGIN_LOGGEDIN=YES\nLOGIN_EXCLUSIVE=YES\nPERMISSIONS=NO\nLOGTYPE=5\n"
                       "ADVANCEDACCESS=YES\nUSERGRP=BAAS\nUSERNAME=BAAS\nUSER=BOS\nALLOWPROPCHANGE=YES\nCREATION=YES\n"
                       "ALLPROPERTIES=YES\nVERTAAL=YES\nOPENSCREENS=YES\n=\n==\nBOEK\nONBEKEND=1\nBOEK=misschien\n";
    // The length of 6 keeps the zero bytes, at the first of which a plain C string would end. The
    // 100,000 letters have no line end, so the last KIV=YES belongs to their line and is no
    // setting by itself.
    lines += QByteArray("\0\xFF\xFE=\0\n", 6) + QByteArray(100'000, 'x') + "KIV=YES";
    writeFile(folder.filePath("kiv.ini"), lines);
    writeFile(userFolder() + "/kiv.ini", lines);
    // Starts as true, since PERMISSIONS=NO could not show as a change if it were already off.
    appl.permissions = true;
    appl.markStored(appl.names());

    appl.readini();

    EXPECT_EQ(appl.changedNames(), (QStringList{"machine", "proposed_user"}));

    // One that never ends, and one that is a folder, are passed by.
    QFile::remove(userFolder() + "/kiv.ini");
    // Opening a pipe that nobody writes to would normally wait for ever, so a readini that did so
    // would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(userFolder() + "/kiv.ini").constData(), 0600), 0);
    QFile::remove(folder.filePath("kiv.ini"));
    QDir(folder.path()).mkdir("kiv.ini");
    appl.readini();
    // The baseline was not renewed, so these are still the two changes of the first reading.
    EXPECT_EQ(appl.changedNames(), (QStringList{"machine", "proposed_user"}));
}

TEST(SettingsFile, ReadsTheFirstMegabyteOnly)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("kiv.ini");
    // The first line takes 16 bytes and the blank ones 1,048,576, which puts User beyond the first
    // megabyte. Blank lines give no entry, hence the single line expected.
    writeFile(path, "Machine = KASSA\n" + QByteArray(1 << 20, '\n') + "User=LATER\n");
    const std::optional<std::vector<SettingLine>> lines = settingsFileLines(path);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 1);
    EXPECT_EQ(lines->front().key, "machine");
    EXPECT_EQ(lines->front().value, "KASSA");
    // A missing file gives no list at all, which differs from an empty one.
    EXPECT_FALSE(settingsFileLines(folder.filePath("none.ini")));
}

TEST_F(ApplTest, TheOnlyRealDossierHoldsTheMessages)
{
    for (const char* name : {"BASE.DOS", "A.DOS"})
        QDir(folder.path()).mkdir(name);
    appl.readini();
    // BASE.DOS does not count as a real dossier. Taking the value out makes the next reading
    // choose afresh; with A.DOS and B.DOS there is no single candidate and it stays empty.
    EXPECT_EQ(std::exchange(appl.messagedossier, {}), "A.DOS");

    QDir(folder.path()).mkdir("B.DOS");
    appl.readini();
    EXPECT_EQ(appl.messagedossier, "");
}

TEST_F(ApplTest, OnlyTheFilesOfEndedSessionsAreSweptAway)
{
    const QString ownFile = userFolder() + "/offerte.pdf";
    const QString runningFile = appl.maketempdir() + "/factuur.pdf";
    // This application object is gone at the end of the statement, so its folder belongs to an
    // ended session, while appl is still running.
    const QString endedFolder = KivApplicatie().maketempdir();
    for (const QString& file : {ownFile, runningFile, endedFolder + "/bon.pdf"})
        writeFile(file, "%PDF");

    // A third session comes and goes here, the only step between writing bon.pdf and finding its
    // folder gone.
    EXPECT_NE(KivApplicatie().maketempdir(), appl.tempdir);

    EXPECT_TRUE(QFile::exists(ownFile));
    EXPECT_TRUE(QFile::exists(runningFile));
    EXPECT_FALSE(QFile::exists(endedFolder));
}

TEST_F(ApplTest, TheDossierFolderBecomesTheWorkingFolderAgain)
{
    // The working folder belongs to the whole process. The guard puts it back even after a
    // failure, and before the fixture deletes the temporary folder.
    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    EXPECT_FALSE(appl.restoredefault()) << "without a dossier there is nowhere to go";
    appl.progdir = QDir(folder.path()).filePath("FIRMA.DOS");
    QDir().mkpath(appl.progdir);

    EXPECT_TRUE(appl.restoredefault());
    EXPECT_EQ(QDir::current(), QDir(appl.progdir));
    appl.progdir += '/';
    // With a slash added to progdir the call gives false, although the folder exists and is the
    // working folder already.
    EXPECT_FALSE(appl.restoredefault());
}

TEST_F(ApplTest, SessionEndsOnceAndNotWhileAFormForbidsIt)
{
    ScriptedPrompt prompt;
    QString steps;
    appl.atDestroy([&] { steps += "files "; });
    appl.atDestroy([&] { steps += "timers "; });

    appl.openscreens = 1;
    // A refusal shows the message and runs none of the registered steps, so they are all still
    // there for the later call.
    EXPECT_FALSE(appl.destroy(prompt));
    EXPECT_EQ(prompt.texts(), QStringList{"Sluit eerst alle open schermen af !"});
    EXPECT_FALSE(appl.isoktorelease);

    appl.openscreens = 0;
    // The second call also succeeds but runs nothing again: each step appears once in the text,
    // the last registered first.
    EXPECT_TRUE(appl.destroy(prompt) && appl.destroy(prompt) && appl.isoktorelease);
    EXPECT_EQ(steps, "timers files ");
}

TEST(CodeLists, BuiltInListsKeepTheirRowsAndCodes)
{
    // The number is the row's place counted from one, which need not match its code: row 11 of the
    // log types has code T.
    const QList<std::tuple<CodeList, int, QString, QString>> rows = {
        {lists::tDocumentOpmaak(), 3, "Vet, onderlijnd & cursief", "3"},
        {lists::tDocumentOpmaak(), 7, "Groot, Vet, onderlijnd & cursief", "7"},
        {lists::Lades(), 12, "12", "12"},
        {lists::Lades(), 14, "Cassette", "14"},
        {lists::tKlantSoort(), 3, "Vrijgestelde (enkel O-nr)", "V"},
        {lists::tStatusOndernemingsnummer(), 3, "Niet Geldig", "3"},
        {lists::tLogTypes(), 11, "Btwnr", "T"},
        {lists::tBetaling_kosten(), 2, "Alle kosten voor begunstigde", "CRED"},
        {lists::tIncoterms(), 11, "Franco incl rechten", "DDP"},
        {lists::tProject_Status(), 6, "Niet besteld", "N"},
    };
    for (const auto& [list, number, caption, code] : rows) {
        // Ends the test when a list is too short, before the index below could run past its end.
        ASSERT_GE(int(list.size()), number) << caption.toStdString();
        EXPECT_EQ(list[number - 1].caption, caption);
        EXPECT_EQ(list[number - 1].code, code);
    }
}

TEST(Workstation, PrintersAndComponentsAreFoundByName)
{
    const QStringList installed = {"Magazijn", "HP-Kantoor", " hp-kantoor "};
    // Case and outer spaces are ignored in the comparison, but the installed name comes back as
    // spelt. Two names match here and the later one is returned.
    EXPECT_EQ(isPrinter("  HP-KANTOOR ", installed), " hp-kantoor ");
    EXPECT_EQ(isPrinter("magazijn", installed), "Magazijn");
    EXPECT_EQ(isPrinter("Etiketten", installed), "");

    EXPECT_TRUE(IsComObject("mscomctl2.monthview.2"));
    // The name must be complete: without its version number the same component is not found.
    for (const char* absent : {"", "MSComCtl2.MonthView", "Excel.Application"})
        EXPECT_FALSE(IsComObject(absent)) << absent;
}

using SessionTest = FirmTest;

TEST_F(SessionTest, MaintenanceThatNeedsTheDatabaseAloneRefusesOtherwise)
{
    EXPECT_FALSE(requireExclusiveMode(ctx));
    EXPECT_EQ(prompt.texts(), QStringList{"Deze bewerking kan enkel worden uitgevoerd in exclusieve modus"});
    ctx.appl.login_exclusive = true;
    EXPECT_TRUE(requireExclusiveMode(ctx));
    // Still one text, the earlier refusal: permission is given without a message.
    EXPECT_EQ(prompt.texts().size(), 1);
}

} // namespace orbelin::test
