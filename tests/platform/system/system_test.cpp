/*
 * Tries password hashes, sealed texts, child processes and the opening of documents, the last
 * three with real files or programs. Where files are needed, a test makes them in a temporary
 * folder of its own. The desktop test also changes PATH for the whole process, and puts it back
 * when it ends.
 */
#include "platform/files/whole_file.h"
#include "platform/system/desktop.h"
#include "platform/system/password_hash.h"
#include "platform/system/process.h"
#include "platform/system/secret_box.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orbelin {
namespace {

using namespace std::chrono_literals;

TEST(PasswordHash, IsSaltedAndMatchesOnlyItsPassword)
{
    const QString hash = hashPassword("Gehéim", HashCost::Cheap);
    EXPECT_TRUE(isPasswordHash(hash));
    // The same password hashed twice gives two texts, because each hash gets its own salt.
    EXPECT_NE(hash, hashPassword("Gehéim", HashCost::Cheap));
    EXPECT_TRUE(verifyPassword(hash, "Gehéim"));
    EXPECT_FALSE(verifyPassword(hash, "gehéim"));
    // An empty hash matches nothing, not even an empty password, and a stored plain text does not
    // match itself.
    EXPECT_FALSE(verifyPassword("", ""));
    EXPECT_FALSE(verifyPassword("plain", "plain"));
}

TEST(PasswordHash, IsMadeAgainFromItsSettingAndThePasswordAlone)
{
    for (const HashCost cost : {HashCost::Cheap, HashCost::Normal}) {
        const QString hash = hashPassword("Gehéim", cost);
        // The setting runs up to and including the last '$', so that only the result behind it
        // falls away.
        const QString setting = hash.left(hash.lastIndexOf('$') + 1);
        EXPECT_EQ(hashWithSetting(setting, "Gehéim"), hash);
        EXPECT_NE(hashWithSetting(setting, "gehéim"), hash);
    }
    const QString cheap = hashPassword("x", HashCost::Cheap);
    const QString setting = cheap.left(cheap.lastIndexOf('$') + 1);
    // A setting that is not one of ours, or that would make the login take gigabytes, makes no hash.
    for (const QString& foreign :
         {QString(), QString("plain"), QString(setting).replace("p=1", "p=4"),
          QString(setting).replace("m=8", "m=99999999"), setting.left(setting.size() - 2) + "$", setting + "AAAA$"})
        EXPECT_EQ(hashWithSetting(foreign, "x"), "") << foreign.toStdString();
}

TEST(SecretBox, OpensOnlyUnalteredTextWithTheSameKey)
{
    const QTemporaryDir folder;
    const QString keyFile = folder.filePath("keys/a");
    const QString sealed = SecretBox(keyFile).seal("wachtwoord €");
    // Another object opens the text, so the key has to come from the file and not from the object
    // that sealed it.
    EXPECT_EQ(SecretBox(keyFile).open(sealed), "wachtwoord €");
    EXPECT_FALSE(QFile::permissions(keyFile) & QFile::ReadOther);

    QString altered = sealed;
    // The replacement always differs from what stood there: an 'A' becomes 'B', anything else
    // becomes 'A'.
    altered[10] = altered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(SecretBox(keyFile).open(altered), std::nullopt);
    EXPECT_EQ(SecretBox(keyFile).open("$box$AA"), std::nullopt);

    const SecretBox other(folder.filePath("b"));
    // Sealing first gives this box a key, so that opening fails on a different key and not on a
    // missing one.
    other.seal("makes its key");
    EXPECT_EQ(other.open(sealed), std::nullopt);
}

TEST(Process, PassesArgumentsAsTheyAreAndReportsEveryFailure)
{
    // No shell comes in between: the quoted blanks stay two, and ";ls" and "$HOME" reach echo as
    // plain text.
    EXPECT_EQ(runProcess(Command::parse("echo \"a  b\" ;ls $HOME")).output, "a  b ;ls $HOME\n");
    EXPECT_EQ(runProcess({"cat"}, {.input = "in"}).output, "in");
    EXPECT_FALSE(runProcess({"false"}).ok());
    EXPECT_FALSE(runProcess({"no-such-program"}).ok());
    EXPECT_FALSE(runProcess({"sleep", {"60"}}, {.timeout = 20ms}).ok());
    EXPECT_FALSE(startProcess({"no-such-program"}));
}

TEST(Desktop, OpensDocumentsButNothingThatRuns)
{
    const QTemporaryDir folder;
    writeFile(folder.filePath("xdg-open"), "#!/bin/sh\n");
    QFile::setPermissions(folder.filePath("xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
    // The guard takes the old PATH before the next line replaces it, and restores it however the
    // test ends.
    const auto restorePath = qScopeGuard([usual = qgetenv("PATH")] { qputenv("PATH", usual); });
    // The folder replaces the whole PATH, so the empty script above is the only xdg-open to be
    // found and no real program starts.
    qputenv("PATH", folder.path().toUtf8());

    writeFile(folder.filePath("Note.txt"), "tekst");
    writeFile(folder.filePath("script.pdf"), "#!/bin/sh\necho\n");
    writeFile(folder.filePath("setup.EXE"), "");
    // The file is called Note.txt: a name in other capitals still finds it.
    EXPECT_EQ(openDocument(folder.filePath("note.TXT")), OpenResult::Opened);
    // The script is refused for its content despite its harmless extension, while the empty
    // setup.EXE can only be refused for its name.
    EXPECT_EQ(openDocument(folder.filePath("script.pdf")), OpenResult::Refused);
    EXPECT_EQ(openDocument(folder.filePath("setup.EXE")), OpenResult::Refused);
    EXPECT_EQ(openDocument(folder.filePath("missing.pdf")), OpenResult::NotFound);
    EXPECT_EQ(openAddress("www.example.be"), OpenResult::Opened);
    EXPECT_EQ(openAddress("file:///bin/sh"), OpenResult::Refused);

    QFile::remove(folder.filePath("xdg-open"));
    EXPECT_EQ(openDocument(folder.filePath("Note.txt")), OpenResult::Failed);
}

} // namespace
} // namespace orbelin
