/*
 * Checks reading and writing lines in files, and copying, emptying and deleting folders. The line
 * tests work on a buffer in memory; the folder tests work in temporary folders with real links and
 * permissions. Several of them look afterwards at a file outside the folder concerned, or at one
 * that had to stay.
 */
#include "core/file_system.h"
#include "core/line_files.h"
#include "platform/files/whole_file.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <unistd.h>

namespace orbelin::test {

TEST(LineFiles, LinesComeWholeOrInPieces)
{
    QBuffer file;
    // Only \r\n ends a line, so the single \n stays in the text. The line end straight after a
    // full piece of three is consumed with it, or an empty piece would follow. The last byte is
    // read as a single-byte é.
    file.setData("ABCDE\r\nx\ny\r\n\xE9");
    file.open(QIODevice::ReadOnly);
    for (const char* piece : {"ABC", "DE", "x\ny", "é", ""})
        EXPECT_EQ(F_ReadLn(file, 3), piece);
}

TEST(LineFiles, RecordsMayHoldLineEnds)
{
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    F_WriteLnX(file, "een\r\ntwee");
    F_WriteLnX(file, "drie");
    // A buffer has one position for reading and writing, so it must go back to the start first.
    file.seek(0);
    EXPECT_EQ(F_ReadLnX(file, 600), "een\r\ntwee");
    EXPECT_EQ(F_ReadLnX(file, 600), "drie");
}

TEST(FileSystem, CopyingAndRemovingStayInsideTheirFolder)
{
    const QTemporaryDir home;
    const QString source = home.filePath("bron");
    const QString copy = home.filePath("kopie");
    const QString precious = CreateDir(home.filePath("elders")) + "/kostbaar";
    writeFile(precious, "blijft");
    writeFile(CreateDir(source + "/sub") + "/.verborgen", "inhoud");
    // The link leads out of the folder to the file that must survive every copy and deletion
    // below.
    QFile::link(home.filePath("elders"), source + "/link");

    XCopy(source, copy);
    EXPECT_EQ(readFile(copy + "/sub/.verborgen"), "inhoud");
    EXPECT_FALSE(QFile::exists(copy + "/link"));
    EXPECT_THROW(XCopy(source, source + "/sub"), FileError);
    EXPECT_THROW(XCopy(source, " "), FileError);

    // A link is refused as the folder to delete. With true as second argument the folder itself
    // stays and only its contents go.
    EXPECT_FALSE(XDel(source + "/link", true));
    EXPECT_TRUE(XDel(source, true));
    EXPECT_TRUE(QDir(source).exists() && QDir(source).isEmpty());
    QFile::link(home.filePath("elders"), copy + "/sub/link");
    EXPECT_TRUE(XDel(copy));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(precious));
}

TEST(FileSystem, AnEmptyPathIsNotTheWorkingFolder)
{
    const QTemporaryDir folder;
    const QString before = QDir::currentPath();
    writeFile(folder.filePath("a.txt"), "a");
    // The test works inside the folder, so an empty path taken for the working folder would cost
    // a.txt.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_FALSE(XDel(" ") || EmptyDir("", true));
    QDir::setCurrent(before);

    // The folder still holds a.txt, so the calls above deleted nothing. A trailing backslash does
    // no harm; with true the contents are deleted first.
    EXPECT_FALSE(EmptyDir(folder.path() + '\\'));
    EXPECT_TRUE(EmptyDir(folder.path(), true));
    EXPECT_TRUE(EmptyDir(folder.path()));
}

TEST(FileSystem, AFileThatCannotBeDeletedLeavesTheFolderNotEmpty)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser deletes any file";
    const QTemporaryDir folder;
    writeFile(folder.filePath("in-gebruik.pdf"), "%PDF");
    const auto permissions = QFile::permissions(folder.path());
    // Deleting a file takes write permission on its folder, not on the file. The permission is
    // given back below so that the temporary folder can be cleaned up.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(EmptyDir(folder.path(), true));
    QFile::setPermissions(folder.path(), permissions);
    EXPECT_TRUE(QFile::exists(folder.filePath("in-gebruik.pdf")));
}

TEST(FileSystem, NamesAreCleanedAndUnique)
{
    QString name = "offerte: 12?.pdf";
    // The name is corrected in place, and false says that something had to be changed.
    EXPECT_FALSE(validFileName(name));
    EXPECT_EQ(name, "offerte 12.pdf");
    EXPECT_TRUE(validFileName(name));
    // A line end or a null, as a mail's encoded subject can hold, would name another file than the one recorded.
    name = QString("brief\t\r\n2") + QChar(0) + QChar(0x1b) + ".eml";
    EXPECT_FALSE(validFileName(name));
    EXPECT_EQ(name, "brief2.eml");
    EXPECT_TRUE(UniqueFileName("a/b").contains(QRegularExpression("^ab_[0-9A-Z]{8}$")));
    EXPECT_NE(UniqueFileName(), UniqueFileName());
}

} // namespace orbelin::test
