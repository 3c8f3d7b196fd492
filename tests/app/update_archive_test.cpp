#include "app/update/update_archive.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

class UpdateArchive : public ::testing::Test {
protected:
    UpdateArchive()
    {
        QDir(source.path()).mkpath("Meta/Reports");
        writeFile(source.path() + "/Meta/Meta.ID", "2027-01-04T08:00:00\r\n");
        writeFile(source.path() + "/Meta/Reports/factuur.json", "{}");
        writeFile(program.path() + "/Meta.keep", "old");
    }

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
    EXPECT_EQ(update::publicKeyOf(update::keyText(keys.publicKey)), keys.publicKey);
    EXPECT_EQ(update::publicKeyOf(update::keyText(keys.publicKey).toUpper()), keys.publicKey);
    EXPECT_FALSE(update::publicKeyOf("00ff"));
}

TEST_F(UpdateArchive, AnUpdateThatWasTamperedWithChangesNothing)
{
    QByteArray packed = update::pack(source.path(), keys.secretKey);
    const update::KeyPair stranger = update::makeKeyPair();
    QByteArray flipped = packed;
    flipped[flipped.size() - 10] = static_cast<char>(flipped[flipped.size() - 10] ^ 0x20);

    for (const auto& [update, key, reason] :
         {std::tuple{flipped, keys.publicKey, "de handtekening klopt niet"},
          std::tuple{update::pack(source.path(), stranger.secretKey), keys.publicKey, "de handtekening klopt niet"},
          std::tuple{packed, QByteArray(), "er is geen sleutel voor updates ingesteld (UPDATEKEY in kiv.ini)"},
          std::tuple{QByteArray("MZ\x90\x00 a program"), keys.publicKey, "het bestand is geen update van Orbelin"}}) {
        EXPECT_EQ(update::install(update, key, program.path()), reason);
        EXPECT_TRUE(installed().isEmpty());
    }
}

TEST_F(UpdateArchive, NothingIsWrittenOutsideTheProgramFolder)
{
    QTemporaryDir outside;
    QDir(source.path()).mkpath("elsewhere");
    QFile::link(outside.path(), program.path() + "/elsewhere");
    writeFile(source.path() + "/elsewhere/evil.sh", "rm -rf /");
    const QByteArray packed = update::pack(source.path(), keys.secretKey);
    EXPECT_EQ(update::install(packed, keys.publicKey, program.path()),
              "\"elsewhere/evil.sh\" ligt buiten de programmamap");
    EXPECT_FALSE(QFile::exists(outside.path() + "/evil.sh"));
    EXPECT_TRUE(installed().isEmpty()) << "a refused update writes none of its files";
}

} // namespace
} // namespace orbelin::test
