#include "platform/files/cp1252.h"
#include "platform/files/file_in_use.h"
#include "platform/files/file_lock.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbelin {
namespace {

using namespace std::chrono_literals;

class Files : public testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(Files, CodePageKeepsEveryByteAndMarksWhatItLacks)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
    EXPECT_EQ(cp1252::encode(u"€é Ω😀"), "\x80\xE9 ??");
}

TEST_F(Files, LinesAreWrittenWithCrLfAndReadWithEitherEnd)
{
    cp1252::writeLines(path("a"), {"één", ""});
    cp1252::appendLine(path("a"), "drie");
    EXPECT_EQ(readFile(path("a")), "\xE9\xE9n\r\n\r\ndrie\r\n");

    writeFile(path("b"), "x\ny\r\n\nz\r\n\x1A");
    EXPECT_EQ(cp1252::readLines(path("b")), QStringList({"x", "y", "", "z"}));
    EXPECT_THROW(cp1252::readLines(path("missing")), FileError);
}

TEST_F(Files, AnAbandonedOrFailedWriteLeavesTheOldContent)
{
    writeFile(path("a"), "old");
    AtomicFile(path("a")).write("abandoned");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{4, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    EXPECT_THROW(writeFile(path("a"), "does not fit"), FileError);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(readFile(path("a")), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a"});
}

TEST_F(Files, APublishedFileTakesTheOldModeOrWhatTheMaskLeavesAndTheMaskStays)
{
    const mode_t before = ::umask(027);
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "over a file of mode 0640" : "a new file");
        const QString target = path(existed ? "old.txt" : "new.txt");
        if (existed) {
            writeFile(target, "old");
            ::chmod(QFile::encodeName(target).constData(), 0640);
        }
        const QString finished = path("finished.part");
        writeFile(finished, "made");
        ::chmod(QFile::encodeName(finished).constData(), 0600);
        publishFile(finished, target);
        struct stat made {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, mode_t(0640));
        EXPECT_EQ(readFile(target), "made");
    }
    EXPECT_EQ(::umask(before), mode_t(027)) << "learning the mask must not change it";
}

TEST_F(Files, LocksExcludeEachOtherBySlotAndMode)
{
    auto held = FileLock::tryLock(path("lock"));
    ASSERT_TRUE(held);
    EXPECT_FALSE(FileLock::waitFor(path("lock"), 10ms));
    EXPECT_TRUE(FileLock::tryLock(path("lock"), {.slot = 1}));

    held.reset();
    held = FileLock::tryLock(path("lock"), {.mode = FileLock::Mode::Shared});
    EXPECT_TRUE(FileLock::tryLock(path("lock"), {.mode = FileLock::Mode::Shared}));
    EXPECT_FALSE(FileLock::tryLock(path("lock")));
    EXPECT_THROW(FileLock::tryLock(path("no/folder")), FileError);
}

TEST_F(Files, ALockDiesWithItsProcess)
{
    const pid_t holder = fork();
    if (holder == 0) {
        const auto lock = FileLock::tryLock(path("lock"));
        raise(SIGSTOP);
        _exit(0);
    }
    waitpid(holder, nullptr, WUNTRACED);
    EXPECT_FALSE(FileLock::tryLock(path("lock")));
    kill(holder, SIGKILL);
    EXPECT_TRUE(FileLock::waitFor(path("lock"), 30s));
    waitpid(holder, nullptr, 0);
}

TEST_F(Files, StoredPathsAreFoundInAnyCaseAndWithBackslashes)
{
    QDir(folder.path()).mkpath("Demo.DOS/USER");
    writeFile(path("Demo.DOS/USER/Logo.png"), "");
    EXPECT_EQ(findFile(folder.path(), " demo.dos\\user\\LOGO.PNG "), path("Demo.DOS/USER/Logo.png"));
    EXPECT_EQ(findFile(folder.path(), "demo.dos\\other"), std::nullopt);
    EXPECT_EQ(resolvePath(path("DEMO.dos\\New\\File")), path("Demo.DOS/New/File"));
}

TEST_F(Files, ANameFromOutsideCannotLeaveItsFolder)
{
    QDir(folder.path()).mkpath("in/Sub");
    QDir(folder.path()).mkpath("inner");
    QFile::link(path("inner"), path("in/link"));
    QFile::link(path("nowhere"), path("in/dangling"));
    for (const char* name : {"", "..", "../x", "sub\\..\\..\\x", "/etc/passwd", "C:\\x", "LINK/x", "dangling", "a\nb"})
        EXPECT_EQ(pathInside(path("in"), name), std::nullopt) << name;
    EXPECT_EQ(pathInside(path("in"), "sub\\new\\..\\a.txt"), path("in/Sub/a.txt"));

    for (const char* name : {"", "..", "a/b", "a\\b", "c:x"})
        EXPECT_FALSE(isBareFileName(name)) << name;
    EXPECT_TRUE(isBareFileName("factuur 12.pdf"));
    EXPECT_EQ(safeFileName("../F 2026/12"), ".._F 2026_12");
}

TEST(FileInUse, AsLongAsAnotherHoldsIt)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("status");
    EXPECT_FALSE(isInUse(path));
    EXPECT_FALSE(QFile::exists(path));

    std::optional<FileLock> holder = FileLock::tryLock(path, {.mode = FileLock::Mode::Shared, .slot = 7});
    EXPECT_TRUE(isInUse(path));
    holder.reset();
    EXPECT_FALSE(isInUse(path));
}

} // namespace
} // namespace orbelin
