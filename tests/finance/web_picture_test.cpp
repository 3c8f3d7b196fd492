#include "finance/web_picture.h"
#include "parties/vies_stand_in.h"
#include "platform/files/whole_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

/// The stand-in of the VAT service is a loopback HTTP server that answers each question with the next queued reply,
/// which is all that a picture download needs.
class WebPicture : public ::testing::Test {
protected:
    QString file() const { return folder.filePath("foto.jpg"); }
    QString url() const { return server.address() + "/fotos/0042.jpg"; }

    QTemporaryDir folder;
    ViesStandIn server;
};

TEST_F(WebPicture, WriteTheFileOnlyWhenTheServerAnswers200)
{
    static constexpr char bytes[] = "\xff\xd8\xff\xe0 a picture\0with a nul";
    const QByteArray picture(bytes, sizeof bytes - 1);
    server.queue(200, picture);
    EXPECT_EQ(Get_Web_Foto(url(), file()), file());
    EXPECT_EQ(readFile(file()), picture);
    EXPECT_EQ(server.asked(), QStringList{"/rest-api/fotos/0042.jpg"});

    server.queue(404, "not found");
    EXPECT_EQ(Get_Web_Foto(url(), file()), file());
    EXPECT_EQ(readFile(file()), picture) << "a missing picture leaves the old one";

    server.queue(500, "broken");
    Get_Web_Foto(url(), file());
    EXPECT_EQ(readFile(file()), picture);
}

TEST_F(WebPicture, LeaveTheFileAloneWithoutAWebServer)
{
    writeFile(file(), "old");
    // Nothing listens on the port of a closed server, and a file address is no web address.
    const QString closed = [] {
        ViesStandIn gone;
        return gone.address();
    }();
    EXPECT_EQ(Get_Web_Foto(closed + "/x.jpg", file(), 2), file());
    EXPECT_EQ(Get_Web_Foto("file://" + file(), folder.filePath("copy.jpg")), folder.filePath("copy.jpg"));
    EXPECT_FALSE(QFile::exists(folder.filePath("copy.jpg")));
    EXPECT_EQ(Get_Web_Foto("", file()), file());
    EXPECT_EQ(readFile(file()), "old");
    EXPECT_TRUE(server.asked().isEmpty());
}

} // namespace
} // namespace orbelin::test
