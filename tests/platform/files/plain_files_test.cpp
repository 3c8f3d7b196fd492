#include "platform/files/plain_files.h"

#include "platform/files/whole_file.h"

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

} // namespace
} // namespace orbelin
