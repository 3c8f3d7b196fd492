/*
 * Follows a batch on its way out: its text goes to the export file and the archive, its photos are
 * numbered into the exchange folder, and send joins JCL and the export file into Data.snd, starts
 * the transfer program and accepts just an answer written during that run. The engine keeps the
 * batch text and the photo lists between these steps. Shell scripts take the place of the
 * platform's programs and leave files that show whether and where they ran. Other tests plant
 * links, changed programs or a second instance and check what is refused.
 */
#include "claims/exchange.h"
#include "claims/exchange_folder.h"
#include "claims/message_files.h"
#include "claims/tested_engine.h"

#include "core/appl.h"
#include "core/approved_files.h"
#include "core/file_system.h"
#include "core/sysvar.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lock.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace orbelin::claims {
namespace {

/// An exchange folder with the platform client's files, and a dossier with photos.
class TransferTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        ctx.appl.taal = "F";
        // Twelve digits, of which the header and the photo files use the first nine.
        ctx.sysvar.infbemiddelaar = "123456789012";
        ctx.sysvar.infpaswoord = " geh31 "; // as typed
        ctx.sysvar.infgoedknr = "A12";
        ctx.sysvar.infstationnr = "0042";
        QDir().mkpath(exchangeFile({}));
        // Stored with backslashes, as a Windows path; the engine has to reach the same file all
        // the same.
        ctx.sysvar.infbestand = exchangeFile("export.txt").replace('/', '\\');
        ctx.sysvar.informex_importbestand = exchangeFile("import.txt");

        dossier.set(dossiers::ds_code, "000101").set(dossiers::ds_ifototype, "SCH");
        dossier2.set(dossiers2::ds_code, "000101").set(dossiers2::ds_uinformopdrnr, Decimal(4711));
    }

    QString exchangeFile(const QString& name) const { return home.filePath("winformex/" + name); }

    // Each photo holds its own name as content, so that a numbered copy still tells which photo it
    // came from.
    void addPhotos(const QString& dossierCode, const QStringList& names)
    {
        const QString folder = dossierPhotoFolder(ctx, dossierCode);
        QDir().mkpath(folder);
        for (const QString& name : names)
            writeFile(folder + "/" + name, name.toUtf8());
    }

    /// A transfer program that answers with `answer` in the import file; an empty answer leaves that file alone.
    void transferProgram(const QByteArray& answer, const QByteArray& more = {})
    {
        // Data.snd begins with the content of this file; without it send refuses, as a later test
        // shows.
        writeFile(exchangeFile("JCL"), "JOB 1\r\n");
        // The script uses names without a folder, so its files appear in the exchange folder only
        // if it was started there.
        QByteArray script = "pwd > ran_in\ncp Data.snd sent\n" + more + "\n";
        if (!answer.isEmpty())
            script += "printf '" + answer + "' > '" + exchangeFile("import.txt").toUtf8() + "'\n";
        standIn(exchangeFile("WinfTRF.exe"), script);
        // Approval holds for the content the program has now, so it comes after the script is
        // written; a change afterwards needs a new approval.
        approveProgram(ctx, exchangeFile("WinfTRF.exe"));
    }

    QTemporaryDir home;
    TestedExchange engine{ctx};
    db::Row dossier{dossiers::table};
    db::Row dossier2{dossiers2::table};
    // Points at the two rows above, so a test that changes them has no need to build the record
    // again.
    MappedRecord record{{&dossier, &dossier2}};
};

// Made from the settings above: INF, nine digits of infbemiddelaar, the password without its
// spaces, A12, 0042 and then 000001. With the signs around them that is 34 characters.
const QString header = "@H@INF123456789geh31A120042000001@";

/// Whether a process lives and has not ended yet; an ended child of another waits as a zombie until it is reaped.
bool isRunning(int pid)
{
    // Looks up to 50 times, 20 ms apart, as a process that was just killed may need a moment to
    // end.
    for (int i = 0; i < 50; ++i) {
        QFile status(QString("/proc/%1/stat").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        const QByteArray fields = status.readAll();
        // The state letter stands two places behind the bracket that closes the program's name.
        // The last bracket is sought because the name may hold brackets itself.
        const qsizetype end = fields.lastIndexOf(')');
        if (end < 0 || fields.mid(end + 2, 1) == "Z")
            return false;
        QThread::msleep(20);
    }
    return true;
}

TEST_F(TransferTest, TheBatchIsWrittenInLinesForItsOwnerAndArchivedWithoutThePassword)
{
    // The 200 characters are written in lines of 80, 80 and 40. The two line ends between them add
    // 4 bytes, which makes 204, and the first stands at offset 80.
    const QString batch = header + QString(200 - header.size(), 'x');
    engine.informex = batch;
    ASSERT_EQ(engine.writeinformex(), "");
    const QByteArray written = readFile(exchangeFile("export.txt"));
    EXPECT_EQ(written.size(), 204);
    EXPECT_EQ(written.mid(80, 2), "\r\n");
    EXPECT_EQ(fileMode(exchangeFile("export.txt")), 0600);
    EXPECT_EQ(engine.informex, "");
    const QByteArray archived = readFile(home.filePath("Informex/Send/2026-06-15 om 10h30m00/export.txt"));
    // The password is masked by five stars, so the archived text keeps its length and its line
    // breaks.
    EXPECT_EQ(archived, QByteArray(written).replace("geh31", "*****"));
    EXPECT_FALSE(QFile::exists(exchangeFile("compphot.ini"))) << "a batch without photos";

    engine.informex = "A@504@K@E000102@";
    // The export file of the earlier batch is still there, so the engine asks before it writes
    // over it. No keeps that file and also the new text in the engine, ready for the next attempt.
    prompt.willAnswer(Answer::No);
    EXPECT_EQ(engine.writeinformex(), "Fout bij het aanmaken van het exportbestand");
    EXPECT_EQ(engine.informex, "A@504@K@E000102@");
    EXPECT_EQ(readFile(exchangeFile("export.txt")), written);
    prompt.willAnswer(Answer::Yes);
    ASSERT_EQ(engine.writeinformex(), "");
    EXPECT_EQ(readFile(exchangeFile("export.txt")), "A@504@K@E000102@");
    EXPECT_EQ(readFile(home.filePath("Informex/Send/2026-06-15 om 10h30m00/export.txt")), "A@504@K@E000102@")
        << "a file without header is archived as it is, and a second write of the second replaces the first";

    ctx.sysvar.infbestand = exchangeFile("ex|port.txt");
    EXPECT_EQ(engine.writeinformex(), "Exportbestand : ongeldige bestandsnaam");
}

TEST_F(TransferTest, ADossiersPhotosAreNumberedIntoTheBatchsPhotoFolder)
{
    addPhotos("000101", {"voor.JPG", "achter.jpg", "zijkant.jpg", "nota.txt"});
    // A clerk's link among the photos does not ship a colleague's file.
    QTemporaryDir colleague;
    writeFile(colleague.filePath("private.jpg"), "private");
    QFile::link(colleague.filePath("private.jpg"), dossierPhotoFolder(ctx, "000101") + "/b.jpg");
    QDir().mkpath(exchangeFile("fotos/0000999"));
    ASSERT_EQ(engine.makeinformexpict(record), "");
    EXPECT_FALSE(QFile::exists(exchangeFile("fotos/0000999"))) << "the first dossier of a batch starts afresh";
    EXPECT_EQ(QDir(exchangeFile("fotos/0004711")).entryList(QDir::Files), QStringList({"01.jpg", "02.jpg", "03.jpg"}));
    EXPECT_EQ(readFile(exchangeFile("fotos/0004711/01.jpg")), "achter.jpg") << "in the order of their names";
    EXPECT_EQ(readFile(exchangeFile("fotos/0004711/03.jpg")), "zijkant.jpg");
    const QString compphot =
        "[OPTIONS]\r\nID=123456789geh31F\r\nSOURCE=" + exchangeFile({}).chopped(1) + ".\\fotos\r\nMODE=TXD";
    EXPECT_EQ(engine.compphot, compphot);
    // The first line holds the sender, followed by a line for each dossier: the number in seven
    // digits, the photo type and the count of photos in two digits, so 4711 with three photos ends
    // in SCH 03.
    EXPECT_EQ(engine.sendimag, "@123456789geh31\r\n0004711      SCH 03\r\n");

    // The second dossier of the batch adds its own.
    addPhotos("000102", {"a.jpg"});
    db::Row other(dossiers::table);
    db::Row other2(dossiers2::table);
    other.set(dossiers::ds_code, "000102").set(dossiers::ds_ifototype, "SCH");
    other2.set(dossiers2::ds_uinformopdrnr, Decimal(4712));
    // The batch is already begun, so the photo folder is not emptied this time and the sender's
    // line is not repeated.
    ASSERT_EQ(engine.makeinformexpict(MappedRecord({&other, &other2})), "");
    EXPECT_TRUE(QFile::exists(exchangeFile("fotos/0004711/03.jpg")));
    EXPECT_TRUE(QFile::exists(exchangeFile("fotos/0004712/01.jpg")));
    EXPECT_EQ(engine.compphot, compphot);
    EXPECT_TRUE(engine.sendimag.endsWith("0004711      SCH 03\r\n0004712      SCH 01\r\n"));

    // The photo tool takes the files of the batch, started in the exchange folder.
    standIn(exchangeFile("compph32.exe"), "pwd > tool_ran_in");
    approveProgram(ctx, exchangeFile("compph32.exe"));
    engine.informex = "A@504@";
    ASSERT_EQ(engine.writeinformex(), "");
    EXPECT_EQ(readFile(exchangeFile("compphot.ini")), compphot.toUtf8());
    EXPECT_EQ(readFile(exchangeFile("sendimag")), engine.sendimag.toUtf8());
    EXPECT_EQ(fileMode(exchangeFile("compphot.ini")), 0600);
    EXPECT_EQ(fileMode(exchangeFile("sendimag")), 0600);
    EXPECT_EQ(readFile(exchangeFile("tool_ran_in")).trimmed(), QDir(exchangeFile({})).canonicalPath().toUtf8());

    QFile::remove(exchangeFile("compph32.exe"));
    engine.informex = "A@504@";
    // Answers the question about the export file of the write before. The missing photo tool is
    // told to the user but does not stop the batch.
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(engine.writeinformex(), "");
    EXPECT_EQ(prompt.lastText(), "CompPhot locatie niet gedefineerd");
}

TEST_F(TransferTest, PhotosAreRefusedWithoutTypeNumberOrFiles)
{
    struct Case {
        QString type;
        qint64 informexNr;
        QStringList photos;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"", 4711, {"a.jpg"}, "Type foto's niet gedefineerd"},
        {"SCH", 0, {"a.jpg"}, "Geen foto's of informexnr"},
        {"SCH", 4711, {}, "Geen foto's of informexnr"},
        {"SCH", 4711, {"a.png"}, "Geen foto's bij dossier"},
    };
    for (const Case& c : cases) {
        // Takes away the photos of the case before, so that an empty list really means no photo
        // folder.
        XDel(home.filePath("fotos"));
        if (!c.photos.isEmpty())
            addPhotos("000101", c.photos);
        dossier.set(dossiers::ds_ifototype, c.type);
        dossier2.set(dossiers2::ds_uinformopdrnr, Decimal(c.informexNr));
        EXPECT_EQ(engine.makeinformexpict(record), c.refusal) << c.type.toStdString();
        EXPECT_EQ(engine.sendimag, "");
    }

    // One more than the 99 that two digits can number from 01.
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QString("f%1.jpg").arg(i, 3, 10, QChar('0'));
    addPhotos("000101", many);
    dossier.set(dossiers::ds_ifototype, "SCH");
    dossier2.set(dossiers2::ds_uinformopdrnr, Decimal(4711));
    EXPECT_FALSE(engine.makeinformexpict(record).isEmpty()) << "photo numbers have two digits";
    EXPECT_FALSE(QFile::exists(exchangeFile("fotos"))) << "nothing of them goes out";
}

TEST_F(TransferTest, ALinkInPlaceOfAPhotoFolderSendsNothing)
{
    // A clerk links a folder on the way to the dossier's photos to a colleague's pictures.
    QTemporaryDir colleague;
    writeFile(colleague.filePath("private.jpg"), "private");
    // Deepest first; each round puts the link at one level, with plain folders above it.
    for (const QString linked : {"fotos/A000101/Dossier", "fotos/A000101", "fotos"}) {
        // The links are removed one by one first, since removeRecursively on a linked folder would
        // delete the colleague's files.
        for (const QString place : {"fotos/A000101/Dossier", "fotos/A000101", "fotos"})
            if (QFileInfo(home.filePath(place)).isSymLink())
                QFile::remove(home.filePath(place));
        QDir(home.filePath("fotos")).removeRecursively();
        QDir().mkpath(QFileInfo(home.filePath(linked)).path());
        ASSERT_TRUE(QFile::link(colleague.path(), home.filePath(linked)));
        EXPECT_EQ(engine.makeinformexpict(record), "Geen foto's of informexnr") << linked.toStdString();
        EXPECT_FALSE(QFileInfo::exists(exchangeFile("fotos"))) << linked.toStdString();
        EXPECT_EQ(engine.sendimag, "");
    }

    // The batch's own photo folder in the exchange folder, put back as a link after the first dossier of a batch.
    for (const QString place : {"fotos/A000101/Dossier", "fotos/A000101", "fotos"})
        if (QFileInfo(home.filePath(place)).isSymLink())
            QFile::remove(home.filePath(place));
    addPhotos("000101", {"1.jpg"});
    ASSERT_EQ(engine.makeinformexpict(record), "");
    QDir(exchangeFile("fotos")).removeRecursively();
    ASSERT_TRUE(QFile::link(colleague.path(), exchangeFile("fotos")));
    // Another number makes a second dossier of the same batch, for which fotos is not cleared, so
    // the link is met rather than taken away.
    dossier2.set(dossiers2::ds_uinformopdrnr, Decimal(4712));
    EXPECT_EQ(engine.makeinformexpict(record),
              "De map " + exchangeFile({}) + "fotos/0004712 is geen gewone map; de foto's worden niet klaargezet");
    EXPECT_EQ(QDir(colleague.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"private.jpg"});
}

TEST_F(TransferTest, SendHandsTheExportFileToTheTransferProgramAndTakesOnlyAFreshAnswer)
{
    addPhotos("000101", {"1.jpg", "2.jpg", "3.jpg"});
    ASSERT_EQ(engine.makeinformexpict(record), "");
    engine.informex = header + "A@504@K@0004711@";
    ASSERT_EQ(engine.writeinformex(), "");
    // Writing a batch with photos told the user that the photo tool is missing. That message is
    // dropped here, as the test ends by checking that sending told nothing.
    prompt.takeTexts();
    const QByteArray exported = readFile(exchangeFile("export.txt"));
    transferProgram("ANSWER");

    const QString ownFolder = QDir::currentPath();
    EXPECT_TRUE(engine.send());
    EXPECT_EQ(QDir::currentPath(), ownFolder) << "the program's own folder never moves";
    EXPECT_EQ(readFile(exchangeFile("sent")), "JOB 1\r\n" + exported) << "Data.snd: JCL and the export file";
    EXPECT_EQ(fileMode(exchangeFile("Data.snd")), 0600);
    EXPECT_EQ(readFile(exchangeFile("ran_in")).trimmed(), QDir(exchangeFile({})).canonicalPath().toUtf8());
    EXPECT_EQ(QDir(exchangeFile("fotos/0004711")).entryList(QDir::Files), QStringList({"01.jpg", "02.jpg", "03.jpg"}));
    EXPECT_FALSE(QFile::exists(exchangeFile("export.txt")));
    // Two lines in the marker file: the start and the end of this transfer.
    EXPECT_EQ(QString::fromUtf8(readFile(home.filePath("Id/Informex.Id"))).split("\r\n").size(), 2);

    // The answer of the earlier transfer is still there: it does not count again.
    writeFile(exchangeFile("export.txt"), exported);
    // This program runs but writes no answer, so import.txt still holds the first one. Send gives
    // false, yet the export file is gone, as it was handed over.
    transferProgram({});
    EXPECT_FALSE(engine.send());
    EXPECT_FALSE(QFile::exists(exchangeFile("export.txt"))) << "the program ran to its end";
    // The answer has the same text as before, so content alone cannot show whether it is fresh.
    transferProgram("ANSWER");
    writeFile(exchangeFile("export.txt"), exported);
    EXPECT_TRUE(engine.send()) << "an answer of the same text, written anew, counts";
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
}

TEST_F(TransferTest, AnUnsentBatchStaysWhenTheTransferDoesNotRunToItsEnd)
{
    writeFile(exchangeFile("export.txt"), "A@504@");
    transferProgram("ANSWER");
    // Taking away the right to execute makes the start itself fail; the approved content is
    // unchanged.
    QFile::setPermissions(exchangeFile("WinfTRF.exe"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(engine.send()) << "a program that cannot be started";
    EXPECT_TRUE(QFile::exists(exchangeFile("export.txt")));
    EXPECT_FALSE(QFile::exists(exchangeFile("import.txt")));
    EXPECT_TRUE(prompt.takeTexts().value(0).contains("kan niet gestart worden"));

    // The user breaks off a transfer that hangs: Esc, and Yes to the question.
    // A site's wrapper that starts the real program and waits for it.
    transferProgram({}, "sleep 30 &\necho $! > started\nwait");
    prompt.willStopAt(3);
    prompt.willAnswer(Answer::Yes);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(engine.send());
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Afsluiten ?"});
    EXPECT_TRUE(QFile::exists(exchangeFile("export.txt")));
    // The process id that the script wrote for its background sleep. Stopping only the script
    // would leave that sleep running.
    const QByteArray started = readFile(exchangeFile("started")).trimmed();
    ASSERT_FALSE(started.isEmpty());
    EXPECT_FALSE(isRunning(started.toInt())) << "what the wrapper started is stopped with it";
    // A transfer that was broken off leaves two lines, just as a finished one does.
    EXPECT_EQ(QString::fromUtf8(readFile(home.filePath("Id/Informex.Id"))).split("\r\n").size(), 2);

    // A missing JCL is told as a transfer program that is not there, although WinfTRF.exe still
    // is.
    QFile::remove(exchangeFile("JCL"));
    EXPECT_FALSE(engine.send());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"WinFTRF locatie niet gedefineerd"});
    EXPECT_TRUE(QFile::exists(exchangeFile("export.txt")));
    EXPECT_TRUE(readFile(home.filePath("Id/Informex.Id")).contains("INFORMEX SHUTDOWN  - "));
}

TEST_F(TransferTest, AProgramThatAnAdministratorDidNotApproveIsNotStarted)
{
    // A clerk puts his own programs under the platform's names in the exchange folder that every sender writes.
    writeFile(exchangeFile("export.txt"), "A@504@");
    transferProgram("ANSWER");
    const QByteArray approved = readFile(exchangeFile("WinfTRF.exe"));
    const QString refusal = "Het programma " + exchangeFile("WinfTRF.exe") + " ";
    QTemporaryDir clerk;
    writeFile(clerk.filePath("own"), "#!/bin/sh\ntouch ran_in\n");
    // Each of these spoils a program that was approved just before: its approval is withdrawn, its
    // content changes, or a link takes its place.
    const std::vector<std::pair<const char*, std::function<void()>>> plantings = {
        {"a program never approved", [&] { forgetProgram(ctx, exchangeFile("WinfTRF.exe")); }},
        {"an approved program changed afterwards",
         [&] { standIn(exchangeFile("WinfTRF.exe"), "touch ran_in\ncp Data.snd sent"); }},
        {"a link to a program elsewhere",
         [&] {
             QFile::remove(exchangeFile("WinfTRF.exe"));
             QFile::link(clerk.filePath("own"), exchangeFile("WinfTRF.exe"));
         }},
    };
    for (const auto& [planting, plant] : plantings) {
        transferProgram("ANSWER");
        plant();
        EXPECT_FALSE(engine.send()) << planting;
        const QStringList texts = prompt.takeTexts();
        ASSERT_EQ(texts.size(), 1) << planting;
        EXPECT_TRUE(texts[0].startsWith(refusal) && texts[0].contains("wordt niet gestart")) << texts[0].toStdString();
        EXPECT_FALSE(QFile::exists(exchangeFile("ran_in"))) << planting;
        EXPECT_FALSE(QFile::exists(exchangeFile("import.txt"))) << planting;
        EXPECT_TRUE(QFile::exists(exchangeFile("export.txt"))) << "the batch stays for a later send";
    }
    EXPECT_TRUE(readFile(home.filePath("Id/Informex.Id")).contains("INFORMEX SHUTDOWN  - "));

    // The same bytes, approved again, run.
    QFile::remove(exchangeFile("WinfTRF.exe"));
    transferProgram("ANSWER");
    EXPECT_EQ(readFile(exchangeFile("WinfTRF.exe")), approved);
    EXPECT_TRUE(engine.send());

    // The photo tool of a batch with photos.
    addPhotos("000101", {"1.jpg"});
    ASSERT_EQ(engine.makeinformexpict(record), "");
    standIn(exchangeFile("compph32.exe"), "touch tool_ran");
    engine.informex = "A@504@";
    ASSERT_EQ(engine.writeinformex(), "") << "the batch is written all the same";
    EXPECT_TRUE(prompt.lastText().startsWith("Het programma " + exchangeFile("compph32.exe") + " werd niet"));
    EXPECT_FALSE(QFile::exists(exchangeFile("tool_ran")));
    EXPECT_TRUE(QFile::exists(exchangeFile("export.txt")));
}

TEST_F(TransferTest, WhatStartsIsTheProgramAsCheckedWhateverTheFolderHoldsAfterwards)
{
    // The clerk puts his own program in place of the approved one between the check and the start: under its name
    // (another file), or into the approved file itself, which he may write.
    QTemporaryDir clerk;
    const QString program = exchangeFile("compph32.exe");
    // The first swap puts a new file under the name by a rename; the second keeps the file and
    // changes its content. A start that held on to the path alone would run the clerk's program
    // both times, one that held the file open would still do so the second time.
    const std::vector<std::pair<const char*, std::function<void()>>> swaps = {
        {"another file put at its name",
         [&] {
             standIn(clerk.filePath("compph32.exe"), "touch clerk_ran");
             ASSERT_EQ(::rename(QFile::encodeName(clerk.filePath("compph32.exe")), QFile::encodeName(program)), 0);
         }},
        {"the approved file written over", [&] { writeFile(program, "#!/bin/sh\ntouch clerk_ran\n"); }},
    };
    for (const auto& [swap, plant] : swaps) {
        standIn(program, "touch approved_ran");
        approveProgram(ctx, program);
        QString copy;
        {
            // The check and the start share this object: it keeps a copy of the program in a
            // folder of its own, path gives that copy, and the copy is gone once the block ends.
            const ApprovedProgram approved(ctx, program);
            ASSERT_EQ(approved.refusal(), "") << swap;
            copy = approved.path();
            EXPECT_FALSE(copy.startsWith(exchangeFile({}))) << swap;
            EXPECT_EQ(QFileInfo(copy).fileName(), "compph32.exe");
            EXPECT_EQ(fileMode(QFileInfo(copy).path()), 0700) << "a folder that only the user opens";
            plant();
            QProcess started;
            // The scripts write names without a folder, so the mark of whichever one ran appears
            // here.
            started.setWorkingDirectory(clerk.path());
            started.start(approved.path(), {});
            EXPECT_TRUE(started.waitForFinished() && started.exitCode() == 0) << swap;
        }
        EXPECT_TRUE(QFile::exists(clerk.filePath("approved_ran"))) << swap;
        EXPECT_FALSE(QFile::exists(clerk.filePath("clerk_ran"))) << swap;
        // Otherwise the mark of the first round would let the second pass.
        QFile::remove(clerk.filePath("approved_ran"));
        EXPECT_FALSE(QFile::exists(copy)) << "the copy goes with the start";
    }
}

TEST_F(TransferTest, AProgramFileOfAnySizeIsReadNoFurtherThanAProgramTakes)
{
    // Sparse: it takes no room, and a program that read it whole to check it would hold it all.
    writeFile(exchangeFile("export.txt"), "A@504@");
    transferProgram("ANSWER");
    QFile huge(exchangeFile("WinfTRF.exe"));
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(largestProgramFile + 1));
    huge.close();
    QElapsedTimer checked;
    checked.start();
    EXPECT_FALSE(engine.send());
    EXPECT_LT(checked.elapsed(), 5000);
    const QStringList texts = prompt.takeTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], QString("Het programma %1 is groter dan %2 bytes en wordt niet gestart.")
                            .arg(exchangeFile("WinfTRF.exe"))
                            .arg(largestProgramFile));
    EXPECT_FALSE(QFile::exists(exchangeFile("import.txt")));
    EXPECT_THROW(approveProgram(ctx, exchangeFile("WinfTRF.exe")), FileError) << "nor can it be approved";
}

TEST_F(TransferTest, ATransferProgramRunningAlreadyIsLeftAlone)
{
    writeFile(exchangeFile("export.txt"), "A@504@");
    transferProgram("ANSWER", "sleep 20");
    // Started by hand, outside the program.
    QProcess running;
    running.setWorkingDirectory(exchangeFile({}));
    // A process group of its own lets the kill at the end, sent to the whole group, reach the
    // sleep as well as the script.
    running.setChildProcessModifier([] { ::setpgid(0, 0); });
    running.start(exchangeFile("WinfTRF.exe"));
    ASSERT_TRUE(running.waitForStarted());
    // Waits up to 5 seconds, 250 times 20 ms, until the script has really begun. Its mark is then
    // removed, so that a new one could only come from a second start.
    for (int i = 0; i < 250 && !QFile::exists(exchangeFile("ran_in")); ++i)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::remove(exchangeFile("ran_in")));

    EXPECT_FALSE(engine.send());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Programa in gebruik : " + exchangeFile("WinfTRF.exe")});
    EXPECT_TRUE(QFile::exists(exchangeFile("export.txt")));
    EXPECT_FALSE(QFile::exists(exchangeFile("ran_in"))) << "not started a second time";
    ::kill(-static_cast<pid_t>(running.processId()), SIGKILL);
    running.waitForFinished();
}

TEST_F(TransferTest, AnotherProgramInstanceTransferringKeepsThisOneOut)
{
    writeFile(exchangeFile("export.txt"), "A@504@");
    transferProgram("ANSWER");
    QDir().mkpath(home.filePath("Id"));
    const QString marker = home.filePath("Id/Informex.Id");
    writeFile(marker, "INFORMEX STARTUP  - other");
    // One pipe tells the test that the lock is held, the other keeps the second process waiting
    // until the test lets go.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t instance = fork();
    if (instance == 0) {
        // The child has to close its own copy of this end. Otherwise its read below would never
        // see the end of the pipe, and it would go on holding the lock.
        close(release[1]);
        const std::optional<FileLock> held = FileLock::tryLock(marker);
        const char state = held ? 'y' : 'n';
        (void)!write(ready[1], &state, 1);
        char done = 0;
        (void)!read(release[0], &done, 1);
        // Ends at once, without the exit handlers and the rest of the test run, which belong to
        // the parent. The lock goes with the process.
        _exit(0);
    }
    close(release[0]);
    // With this end closed, the read below returns instead of hanging if the child dies without
    // writing.
    close(ready[1]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'y');
    EXPECT_FALSE(engine.send());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Informex is in gebruik"});
    EXPECT_TRUE(QFile::exists(exchangeFile("export.txt")));
    EXPECT_FALSE(QFile::exists(exchangeFile("import.txt")));
    // Closing the last writing end wakes the child, which then ends.
    close(release[1]);
    int status = 0;
    // The lock is certain to be free only after the child has ended, so the second send has to
    // wait for that.
    waitpid(instance, &status, 0);
    EXPECT_TRUE(engine.send()) << "free again";
}

} // namespace
} // namespace orbelin::claims
