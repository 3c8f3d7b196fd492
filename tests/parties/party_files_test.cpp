/*
 * Checks how dropped files and mails end up in a party's folder and in its log. A drop stores a
 * copy under a name with a time stamp and adds a log line that carries this name; the tests look
 * at both sides, and at the prompt for what was refused. Expected paths are built here from
 * progdir, apart from the code under test, and the expected stamps rely on a clock standing at 15
 * June 2026, 10:30.
 */
#include "core/appl.h"
#include "dataentry/line_engine.h"
#include "parties/party_files.h"
#include "party_fixture.h"
#include "platform/values/clock.h"
#include "schema/klant_log.h"
#include "schema/leveran_log.h"

#include <QDir>
#include <QFile>

namespace orbelin::test {
namespace {

using namespace klant_log;

class PartyFiles : public PartyTest {
protected:
    QString folder(const QString& kind = "Klanten", const QString& code = "000001")
    {
        return QDir(ctx.appl.progdir).filePath("Bestanden/" + kind + "/" + code);
    }
    QString dropped(const QString& name, const QByteArray& contents)
    {
        // The same name used twice overwrites the earlier source. The file closes as the function
        // returns, so its contents are written out before the caller uses the path.
        const QString path = QDir(ctx.appl.tempdir).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        return path;
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    std::vector<db::Row> lines(const QString& owner = "000001")
    {
        return ctx.db.rows(db::Query(table).where(kl_klant == owner).orderBy(tag::code));
    }
};

TEST_F(PartyFiles, DroppedFilesAreCopiedUnderStampedNamesAndLoggedAsDocuments)
{
    // The typed line holds 000100; dropped files continue from the highest code in steps of 20,
    // giving 000120 and 000140.
    ctx.db.insert(db::Row(table).set(kl_klant, "000001").set(kl_det, "000100").set(kl_oms, "Getypt"));
    const QStringList paths{dropped("offer.pdf", "%PDF-1"), dropped("prijzen 2026.xlsx", "PK")};
    EXPECT_EQ(storeDroppedFiles(ctx, customerLog(), "000001", paths), 2);

    const std::vector<db::Row> logged = lines();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[1][kl_det], "000120");
    EXPECT_EQ(logged[2][kl_det], "000140");
    EXPECT_EQ(logged[1][kl_type], "D");
    EXPECT_EQ(logged[1][kl_oms], "offer.pdf");
    EXPECT_EQ(logged[1][kl_bestand], "offer_20260615_103000.pdf");
    EXPECT_EQ(logged[1][kl_uur], "");
    // A drop is logged under the user's name, ANNA, where a typed line carries the initials ANN.
    EXPECT_EQ(logged[1][kl_user], "ANNA");
    EXPECT_EQ(logged[1][kl_datum], QDate(2026, 6, 15));
    EXPECT_EQ(logged[2][kl_bestand], "prijzen 2026_20260615_103000.xlsx");
    EXPECT_EQ(read(folder() + "/offer_20260615_103000.pdf"), "%PDF-1");
}

TEST_F(PartyFiles, AStoredFileIsNeverReplaced)
{
    storeDroppedFiles(ctx, customerLog(), "000001", {dropped("offer.pdf", "first")});
    // The clock has not moved, so both drops want the same stamped name. The second gets _2 behind
    // the stamp and the first file keeps its contents.
    storeDroppedFiles(ctx, customerLog(), "000001", {dropped("offer.pdf", "second")});
    const std::vector<db::Row> logged = lines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0][kl_bestand], "offer_20260615_103000.pdf");
    EXPECT_EQ(logged[1][kl_bestand], "offer_20260615_103000_2.pdf");
    EXPECT_EQ(read(folder() + "/offer_20260615_103000.pdf"), "first");
    EXPECT_EQ(read(folder() + "/offer_20260615_103000_2.pdf"), "second");
}

TEST_F(PartyFiles, AFileThatCannotBeReadStopsTheDropAfterThoseBeforeIt)
{
    // The drop takes the list in order and is not undone: a.txt stays stored and logged, the
    // missing file gives the one message, and c.txt is not reached.
    const QStringList paths{dropped("a.txt", "a"), ctx.appl.tempdir + "/missing.txt", dropped("c.txt", "c")};
    EXPECT_EQ(storeDroppedFiles(ctx, customerLog(), "000001", paths), 1);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"a_20260615_103000.txt"});
}

TEST_F(PartyFiles, AMailIsStoredAsEmlUnderItsSubjectAndLoggedOnTheDayItCame)
{
    // The subject is an encoded word folded over two lines, so it has to be decoded and unfolded.
    // The description keeps the colon and slash, the file name loses them. The log date comes from
    // the Date header, the stamp from the moment of storing.
    const QByteArray mail = "From: \"Jan Peeters\" <jan@peeters.be>\r\n"
                            "To: verkoop@orbelin.be\r\n"
                            "Subject: =?utf-8?Q?Offerte_kabels:_f=C3=A9vrier?=\r\n"
                            " 2026/02\r\n"
                            "Date: Tue, 10 Feb 2026 14:05:00 +0100\r\n"
                            "\r\n"
                            "Beste,\r\n";
    ASSERT_TRUE(storeDroppedMail(ctx, supplierLog(), "000003", mail));
    const db::Row line = ctx.db.rows(db::Query(leveran_log::table)).at(0);
    EXPECT_EQ(line[leveran_log::ll_type], "E");
    EXPECT_EQ(line[leveran_log::ll_datum], QDate(2026, 2, 10));
    EXPECT_EQ(line[leveran_log::ll_oms], "Offerte kabels: février 2026/02 (Jan Peeters -> verkoop@orbelin.be)");
    EXPECT_EQ(line[leveran_log::ll_bestand], "Offerte kabels février 202602_20260615_103000.eml");
    EXPECT_EQ(read(folder("Leveranciers", "000003") + "/" + line[leveran_log::ll_bestand]), mail);

    // An .eml file among dropped files is a mail too.
    EXPECT_EQ(storeDroppedFiles(ctx, customerLog(), "000001", {dropped("bericht.eml", mail)}), 1);
    EXPECT_EQ(lines().at(0)[kl_type], "E");
}

TEST_F(PartyFiles, NamesThatWouldLeaveThePartysFolderAreRefused)
{
    // The code becomes part of a path: .. would climb out of the kind's folder, and an empty code
    // would mean that folder itself.
    for (const QString code : {"../000002", "..", "a/b", ""})
        EXPECT_FALSE(bestand_path(ctx, customerLog(), code)) << code.toStdString();
    EXPECT_EQ(storeDroppedFiles(ctx, customerLog(), "../x", {dropped("a.txt", "a")}), 0);
    EXPECT_FALSE(QDir(ctx.appl.progdir + "/Bestanden/x").exists());

    prompt.takeTexts();
    EXPECT_FALSE(openLogFile(ctx, customerLog(), "000001", "../../../secret.key"));
    EXPECT_EQ(prompt.lastText(), "Ongeldige bestandsnaam: ../../../secret.key");
    EXPECT_EQ(*bestand_path(ctx, customerLog(), "000001"), folder());
}

TEST_F(PartyFiles, AFolderThatCannotBeMadeIsReportedAndStoresNothing)
{
    // A file where the kind's folder should be: the party's folder cannot be made under it.
    QDir(ctx.appl.progdir).mkpath("Bestanden");
    QFile blocking(ctx.appl.progdir + "/Bestanden/Klanten");
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();

    prompt.takeTexts();
    // Each of the two calls gives its own message, and no log line may name a file that was not
    // stored.
    EXPECT_EQ(storeDroppedFiles(ctx, customerLog(), "000001", {dropped("a.txt", "a")}), 0);
    EXPECT_FALSE(storeDroppedMail(ctx, customerLog(), "000001", "Subject: Vraag\r\n\r\nTekst"));
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_TRUE(lines().empty());
}

TEST_F(PartyFiles, AFolderNamedLikeAMailIsNoFile)
{
    // By its suffix this would be a mail, but a directory has no contents to store.
    const QString folderName = QDir(ctx.appl.tempdir).filePath("map.eml");
    QDir().mkpath(folderName);
    prompt.takeTexts();
    EXPECT_EQ(storeDroppedFiles(ctx, customerLog(), "000001", {folderName}), 0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.lastText().contains("geen bestand")) << prompt.lastText().toStdString();
    EXPECT_TRUE(lines().empty());
}

TEST_F(PartyFiles, StoredNamesLoseWhatANameCannotHold)
{
    // The characters : / < > ? drop out without a replacement, so 12/3 becomes 123. Parts of the
    // moment are padded to two digits: 8:09:10 gives 080910.
    const QDateTime moment(QDate(2026, 3, 4), QTime(8, 9, 10));
    EXPECT_EQ(storedFileName("Re: order 12/3 <dringend>?", moment, ".eml"),
              "Re order 123 dringend_20260304_080910.eml");
    EXPECT_EQ(storedFileName("leesmij", moment, ""), "leesmij_20260304_080910");
}

TEST_F(PartyFiles, ATypedLineWhoseCodeADropTookMeanwhileTakesTheNextOne)
{
    KivPageControl typed(ctx, logLines(customerLog(), [] { return db::Key{"000001"}; }));
    typed.hooks = logLineHooks(ctx, customerLog(), [] { return QString("000001"); });
    typed.requery(true);
    ASSERT_TRUE(typed.New());
    EXPECT_EQ(typed.line()[kl_type], "F");
    EXPECT_EQ(typed.line()[kl_user], "ANN");
    EXPECT_EQ(typed.line()[kl_uur], "10:30:00");
    typed.line().set(kl_oms, "Gebeld over de levering");
    // The second New leaves the first line waiting in the page, not yet stored, and opens an empty
    // one.
    ASSERT_TRUE(typed.New());

    TestUser bob(firm, "BOB");
    storeDroppedFiles(bob.ctx, customerLog(), "000001", {dropped("offer.pdf", "%PDF")});
    ctx.db.transaction([&] { typed.storeview(); });

    // The last line, without text, is not stored.
    const std::vector<db::Row> logged = lines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0][kl_oms], "offer.pdf");
    EXPECT_EQ(logged[1][kl_det], "000040");
    EXPECT_EQ(logged[1][kl_oms], "Gebeld over de levering");

    KlantLog_Add(ctx, "000002", "Status gewijzigd");
    const db::Row added = lines("000002").at(0);
    // The first line of an empty log gets 000020.
    EXPECT_EQ(added[kl_det], "000020");
    EXPECT_EQ(added[kl_type], "I");
    EXPECT_EQ(added[kl_uur], "10:30:00");
    EXPECT_EQ(added[kl_user], "ANNA");
}

} // namespace
} // namespace orbelin::test
