/*
 * Packs a small program folder into a signed update and installs it in another folder, with real
 * files throughout. install returns an empty text when it succeeds and otherwise the reason, so
 * the tests compare its result with "" or with the message. After a refusal they also look at the
 * program folder, which must be as it was. pack takes the source folder as it stands at the call,
 * so tests that need several versions change the files between calls.
 */
#include "app/update/update_archive.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

// Each test gets its own two folders and key pair, as GoogleTest builds the fixture anew for it.
class UpdateArchive : public ::testing::Test {
protected:
    UpdateArchive()
    {
        QDir(source.path()).mkpath("Meta/Reports");
        writeFile(source.path() + "/Meta/Meta.ID", "2027-01-04T08:00:00\r\n");
        writeFile(source.path() + "/Meta/Reports/factuur.json", "{}");
        // A file beside the Meta folder whose name begins the same way; an update must leave it
        // alone.
        writeFile(program.path() + "/Meta.keep", "old");
    }

    // Looks only for the two files that the source folder starts with, always in this order, so an
    // empty list means that neither has arrived.
    QStringList installed() const
    {
        QStringList files;
        for (const char* file : {"Meta/Meta.ID", "Meta/Reports/factuur.json"})
            if (QFile::exists(program.path() + "/" + QString(file)))
                files << file;
        return files;
    }

    QTemporaryDir source;
    QTemporaryDir program;
    update::KeyPair keys = update::makeKeyPair();
};

TEST_F(UpdateArchive, ASignedUpdateIsUnpackedIntoTheProgramFolder)
{
    const QByteArray packed = update::pack(source.path(), keys.secretKey);
    EXPECT_EQ(update::install(packed, keys.publicKey, program.path()), "");
    EXPECT_EQ(installed(), QStringList({"Meta/Meta.ID", "Meta/Reports/factuur.json"}));
    EXPECT_EQ(readFile(program.path() + "/Meta/Meta.ID"), "2027-01-04T08:00:00\r\n");
    // The text form of a key must lead back to the same key, in small letters or capitals. Four
    // characters are too few for one.
    EXPECT_EQ(update::publicKeyOf(update::keyText(keys.publicKey)), keys.publicKey);
    EXPECT_EQ(update::publicKeyOf(update::keyText(keys.publicKey).toUpper()), keys.publicKey);
    EXPECT_FALSE(update::publicKeyOf("00ff"));
}

TEST_F(UpdateArchive, AnUpdateThatWasTamperedWithChangesNothing)
{
    QByteArray packed = update::pack(source.path(), keys.secretKey);
    const update::KeyPair stranger = update::makeKeyPair();
    QByteArray flipped = packed;
    // Turning one bit over always changes the byte and keeps the length, so only the content
    // differs from what was signed.
    flipped[flipped.size() - 10] = static_cast<char>(flipped[flipped.size() - 10] ^ 0x20);

    for (const auto& [update, key, reason] :
         {std::tuple{flipped, keys.publicKey, "de handtekening klopt niet"},
          std::tuple{update::pack(source.path(), stranger.secretKey), keys.publicKey, "de handtekening klopt niet"},
          std::tuple{packed, QByteArray(), "er is geen sleutel voor updates ingesteld (UPDATEKEY in kiv.ini)"},
          std::tuple{QByteArray("MZ\x90\x00 a program"), keys.publicKey, "het bestand is geen update van Orbelin"}}) {
        // Before "::" only namespaces and types are looked up, so the loop variable update does
        // not hide the namespace.
        EXPECT_EQ(update::install(update, key, program.path()), reason);
        EXPECT_TRUE(installed().isEmpty());
    }
}

TEST_F(UpdateArchive, NothingIsWrittenOutsideTheProgramFolder)
{
    QTemporaryDir outside;
    QDir(source.path()).mkpath("elsewhere");
    // By its text, elsewhere/evil.sh lies inside the program folder; only following this link
    // shows that it ends up outside. The update is properly signed, so the signature can't be what
    // stops it.
    QFile::link(outside.path(), program.path() + "/elsewhere");
    writeFile(source.path() + "/elsewhere/evil.sh", "rm -rf /");
    const QByteArray packed = update::pack(source.path(), keys.secretKey);
    EXPECT_EQ(update::install(packed, keys.publicKey, program.path()),
              "\"elsewhere/evil.sh\" ligt buiten de programmamap");
    EXPECT_FALSE(QFile::exists(outside.path() + "/evil.sh"));
    EXPECT_TRUE(installed().isEmpty()) << "a refused update writes none of its files";
}

TEST_F(UpdateArchive, OnlyANewerVersionIsInstalled)
{
    const QByteArray current = update::pack(source.path(), keys.secretKey);
    // One second older than the first version, and in the other notation, with the day before the
    // month. Read month first, it would pass for a newer one.
    writeFile(source.path() + "/Meta/Meta.ID", "04/01/2027 07:59:59\r\n");
    const QByteArray older = update::pack(source.path(), keys.secretKey);
    writeFile(source.path() + "/Meta/Meta.ID", "2027-02-01T08:00:00\r\n");
    const QByteArray newer = update::pack(source.path(), keys.secretKey);
    // If the file stayed, the last archive would carry the version of the newer one and the next
    // check would mean nothing.
    ASSERT_TRUE(QFile::remove(source.path() + "/Meta/Meta.ID"));
    const QByteArray unversioned = update::pack(source.path(), keys.secretKey);

    EXPECT_EQ(update::install(unversioned, keys.publicKey, program.path()),
              "de update vermeldt geen versie in Meta/Meta.ID");
    EXPECT_TRUE(installed().isEmpty());
    ASSERT_EQ(update::install(current, keys.publicKey, program.path()), "");
    // The installed version itself is refused too: the new one must be later, not equal.
    for (const QByteArray& stale : {current, older})
        EXPECT_TRUE(update::install(stale, keys.publicKey, program.path()).startsWith("de update (versie "));
    EXPECT_EQ(update::install(older, keys.publicKey, program.path()),
              "de update (versie 04/01/2027 07:59:59) is niet nieuwer dan het geïnstalleerde programma (versie "
              "2027-01-04T08:00:00)");
    EXPECT_EQ(readFile(program.path() + "/Meta/Meta.ID"), "2027-01-04T08:00:00\r\n");
    EXPECT_EQ(update::install(newer, keys.publicKey, program.path()), "");
    EXPECT_EQ(readFile(program.path() + "/Meta/Meta.ID"), "2027-02-01T08:00:00\r\n");
}

TEST_F(UpdateArchive, AnUpdateThatCannotBeWrittenWholeLeavesTheFormerProgram)
{
    const QByteArray former = update::pack(source.path(), keys.secretKey);
    ASSERT_EQ(update::install(former, keys.publicKey, program.path()), "");
    writeFile(source.path() + "/Meta/Meta.ID", "2027-02-01T08:00:00\r\n");
    writeFile(source.path() + "/Meta/Reports/factuur.json", "{\"new\": true}");
    // The two small files under Meta/ come first in the archive and fit within the limit, so the
    // failure strikes when part of the update has already been dealt with.
    QDir(source.path()).mkpath("bin");
    writeFile(source.path() + "/bin/orbelin", QByteArray(256 * 1024, 'x')); // packed after Meta/
    const QByteArray newer = update::pack(source.path(), keys.secretKey);

    // A file may grow to 64 KB, as on a disk that is nearly full: the program file no longer fits.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    // Only the soft limit goes down, so the process may raise it again without special rights.
    limit.rlim_cur = 64 * 1024;
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored above, the write fails with an error and install can return a reason.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString refusal;
    {
        // The limit holds for the whole process, so it is lifted at the end of this block, before
        // the checks and the second install.
        const auto lift = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &unlimited); });
        refusal = update::install(newer, keys.publicKey, program.path());
    }

    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(readFile(program.path() + "/Meta/Meta.ID"), "2027-01-04T08:00:00\r\n");
    EXPECT_EQ(readFile(program.path() + "/Meta/Reports/factuur.json"), "{}");
    EXPECT_FALSE(QFile::exists(program.path() + "/bin/orbelin"));
    QStringList left;
    // Hidden files are included so that a temporary file with a leading dot would show up as well.
    for (QDirIterator files(program.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();)
        left << QDir(program.path()).relativeFilePath(files.next());
    // The iterator promises no order. Sorted, "Meta.keep" precedes "Meta/Meta.ID", since "." comes
    // just before "/" in the character set.
    left.sort();
    EXPECT_EQ(left, QStringList({"Meta.keep", "Meta/Meta.ID", "Meta/Reports/factuur.json"}))
        << "nothing half-written stays behind";

    // The same archive goes in once the limit is lifted, so the failed attempt must not have
    // recorded the new version.
    EXPECT_EQ(update::install(newer, keys.publicKey, program.path()), "");
    EXPECT_EQ(readFile(program.path() + "/Meta/Reports/factuur.json"), "{\"new\": true}");
    EXPECT_EQ(QFileInfo(program.path() + "/bin/orbelin").size(), 256 * 1024);
}

} // namespace
} // namespace orbelin::test
