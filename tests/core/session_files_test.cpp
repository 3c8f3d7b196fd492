#include "core/session_files.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

using namespace sessions;

class SessionFiles : public ::testing::Test {
protected:
    SessionFiles()
    {
        QDir(program.path()).mkpath("A.DOS");
        QDir(program.path()).mkpath("B.DOS");
    }

    QString dossier(const char* name) const { return program.path() + "/" + name; }

    QTemporaryDir program;
};

TEST_F(SessionFiles, AloneOnlyWhileNoSessionHoldsTheFiles)
{
    EXPECT_TRUE(isFree(program.path(), dossier("A.DOS")));
    EXPECT_EQ(readFile(statusFile(program.path())), "* KIV LOGIN STATUS *");
    {
        std::optional<FileLock> running = openStatusFile(program.path(), FileLock::Mode::Shared);
        ASSERT_TRUE(running);
        EXPECT_TRUE(openStatusFile(program.path(), FileLock::Mode::Shared)) << "sessions share it";
        EXPECT_FALSE(isFree(program.path(), dossier("B.DOS")));
        EXPECT_FALSE(holdAlone(program.path(), {}));
    }
    {
        std::optional<FileLock> inDossier = openDossier(dossier("A.DOS"), FileLock::Mode::Shared);
        EXPECT_FALSE(isFree(program.path(), dossier("A.DOS")));
        EXPECT_TRUE(isFree(program.path(), dossier("B.DOS")));
    }
    std::optional<Alone> alone = holdAlone(program.path(), dossier("A.DOS"));
    ASSERT_TRUE(alone);
    EXPECT_FALSE(openDossier(dossier("A.DOS"), FileLock::Mode::Shared)) << "an exclusive session keeps others out";
}

TEST_F(SessionFiles, TheListShowsLiveSessionsOfEveryDossierAndDropsDeadOnes)
{
    std::optional<UserIdFile> first(std::in_place, dossier("A.DOS"), "USER ID  - PC1 # ann");
    UserIdFile second(dossier("B.DOS"), "USER ID  - PC2 # bob");
    writeFile(dossier("A.DOS") + "/Id/user_DEADBEEF.Id", "USER ID  - crashed");

    std::vector<Session> running = runningSessions(program.path());
    ASSERT_EQ(running.size(), 2U);
    EXPECT_EQ(running[0].text, "USER ID  - PC1 # ann");
    EXPECT_EQ(running[1].idFile, second.path());
    EXPECT_FALSE(QFile::exists(dossier("A.DOS") + "/Id/user_DEADBEEF.Id"));

    const QString gone = first->path();
    first.reset();
    EXPECT_FALSE(QFile::exists(gone)) << "an ending session takes its file away";
    EXPECT_EQ(runningSessions(program.path()).size(), 1U);
}

TEST_F(SessionFiles, AMessageIsReadOnceAndTheLastOneWins)
{
    const UserIdFile session(dossier("A.DOS"), "USER ID");
    EXPECT_FALSE(receive(session.messageFile()));
    send(session.path(), {Order::Kind::Message, "eerste"});
    send(session.path(), {Order::Kind::Message, "Kom even langs"});
    EXPECT_EQ(readFile(session.messageFile()), "*MKom even langs");
    const std::optional<Order> message = receive(session.messageFile());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->kind, Order::Kind::Message);
    EXPECT_EQ(message->text, "Kom even langs");
    EXPECT_FALSE(receive(session.messageFile()));

    send(session.path(), {Order::Kind::Close, "ignored"});
    EXPECT_EQ(receive(session.messageFile())->kind, Order::Kind::Close);
    writeFile(session.messageFile(), "*Xwhatever");
    EXPECT_FALSE(receive(session.messageFile()));
    EXPECT_FALSE(QFile::exists(session.messageFile())) << "an unknown command is dropped too";
}

} // namespace
} // namespace orbelin::test
