#include "platform/files/plain_files.h"

#include "platform/files/whole_file.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orbelin {
namespace {

TEST(PlainFiles, OnlyRegularFilesThatLieInTheFolderAreListedAndCopied)
{
    QTemporaryDir outside;
    QTemporaryDir inside;
    QTemporaryDir target;
    const auto in = [&](const QString& name) { return QDir(inside.path()).filePath(name); };
    writeFile(outside.filePath("secret.jpg"), "not yours");
    QDir(outside.path()).mkdir("folder");
    writeFile(in("own.jpg"), "mine");
    writeFile(in(".hidden.jpg"), "hidden");
    QDir(inside.path()).mkdir("sub");
    ASSERT_TRUE(QFile::link(outside.filePath("secret.jpg"), in("link.jpg")));
    ASSERT_TRUE(QFile::link(outside.filePath("folder"), in("linked folder")));
    ASSERT_TRUE(QFile::link(outside.filePath("gone.jpg"), in("dangling.jpg")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(in("pipe.jpg")).constData(), 0600), 0);

    const auto names = [](const QFileInfoList& entries) {
        QStringList listed;
        for (const QFileInfo& entry : entries)
            listed << entry.fileName();
        return listed;
    };
    EXPECT_EQ(names(plainFilesIn(QDir(inside.path()))), QStringList{"own.jpg"});
    EXPECT_EQ(names(plainFilesIn(QDir(inside.path()), {"*.jpg"}, QDir::Hidden)),
              (QStringList{".hidden.jpg", "own.jpg"}));
    EXPECT_EQ(names(plainFoldersIn(QDir(inside.path()))), QStringList{"sub"});

    struct Case {
        const char* what;
        QString from;
        QString to;
        bool copied;
    };
    const QString made = QDir(target.path()).filePath("made.jpg");
    ASSERT_TRUE(QFile::link(outside.filePath("planted.jpg"), QDir(target.path()).filePath("planted.jpg")));
    const Case cases[] = {
        {"a plain file", in("own.jpg"), made, true},
        {"onto a file that is there", in("own.jpg"), made, false},
        {"a link to a file elsewhere", in("link.jpg"), QDir(target.path()).filePath("link.jpg"), false},
        {"a link to nothing", in("dangling.jpg"), QDir(target.path()).filePath("dangling.jpg"), false},
        {"a pipe, which would never end", in("pipe.jpg"), QDir(target.path()).filePath("pipe.jpg"), false},
        {"a folder", in("sub"), QDir(target.path()).filePath("sub"), false},
        {"through a link at the target", in("own.jpg"), QDir(target.path()).filePath("planted.jpg"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copyPlainFile(c.from, c.to), c.copied) << c.what;
        if (!c.copied && c.to != made) {
            EXPECT_FALSE(QFileInfo(c.to).isFile() && !QFileInfo(c.to).isSymLink()) << c.what;
        }
    }
    EXPECT_EQ(readFile(made), "mine");
    EXPECT_FALSE(QFile::exists(outside.filePath("planted.jpg"))) << "nothing was written through the link";

    // A file listed as plain is read only as one: a link put in its place since is refused, and so is the rest.
    EXPECT_EQ(readPlainFile(in("own.jpg")), "mine");
    for (const char* name : {"link.jpg", "dangling.jpg", "pipe.jpg", "sub", "missing.jpg"}) {
        try {
            readPlainFile(in(name));
            ADD_FAILURE() << name << " was read";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(name)) << error.message().toStdString();
        }
    }
}

TEST(PlainFiles, AFolderIsReachedStepByStepWithoutALinkAndStaysTheOneOpened)
{
    QTemporaryDir base;
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("theirs.jpg"), "theirs");
    QDir(base.path()).mkpath("fotos/A1");
    writeFile(base.filePath("fotos/A1/own.jpg"), "own");
    ASSERT_TRUE(QFile::link(elsewhere.path(), base.filePath("fotos/A2")));
    writeFile(base.filePath("fotos/file"), "a file");

    for (const QStringList& refused : std::vector<QStringList>{
             {"fotos", "A2"}, {"fotos", "A3"}, {"fotos", "file"}, {"fotos", ".."}, {"fotos", "A1/.."}, {"fotos", ""}})
        EXPECT_FALSE(PlainFolder::open(base.path(), refused)) << refused.join('/').toStdString();
    EXPECT_FALSE(PlainFolder::make(base.path(), {"fotos", "A2", "Informex"})) << "not made through a link";
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("Informex")));
    EXPECT_FALSE(PlainFolder::open(base.filePath("fotos/A2")));

    std::optional<PlainFolder> folder = PlainFolder::open(base.path(), {"fotos", "A1"});
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->shown(), base.path() + "/fotos/A1");
    // A link put in its place afterwards changes nothing of what is read or written through it.
    ASSERT_TRUE(QDir(base.path()).rename("fotos/A1", "fotos/moved"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), base.filePath("fotos/A1")));
    EXPECT_EQ(readPlainFile(folder->filePath("own.jpg")), "own");
    EXPECT_TRUE(copyPlainFile(elsewhere.filePath("theirs.jpg"), folder->filePath("copy.jpg")));
    EXPECT_TRUE(QFile::exists(base.filePath("fotos/moved/copy.jpg")));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("copy.jpg")));

    std::optional<PlainFolder> made = PlainFolder::make(base.filePath("new/I812"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(QFileInfo(base.filePath("new/I812")).isDir());
}

} // namespace
} // namespace orbelin
