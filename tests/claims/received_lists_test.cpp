/*
 * Feeds the engine the lists, waiting records and photo folders that a platform sends and looks at
 * what the firm ends up with. Lists gather in a cursor over several calls and go to a form in one
 * print; waiting records return from the database to the engine's list of received records; photos
 * are copied to a folder of the dossier or the assignment; a preview turns one record into a list
 * of changes. The fixture replaces the form by a recorder, so that a print can be compared as
 * text.
 */
#include "claims/exchange.h"
#include "claims/tested_engine.h"

#include "claims/form_names.h"
#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/relaties.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orbelin::claims {
namespace {

namespace d2 = dossiers2;
namespace dw = dossiers_wacht;

class ReceivedListsTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        engine.openListForm = [this](ListPrintRequest& request) {
            QStringList shown{request.form + " " + request.cursor->name() + " " + request.how.toString()};
            shown << request.cursor->lines();
            prints << shown.join("|");
        };
    }

    TestedExchange engine{ctx};
    QStringList prints;
};

TEST_F(ReceivedListsTest, EachListStartsOnAPageOfItsOwnAndAFormFeedStartsTheNext)
{
    // With true as second argument the call only gathers lines, as more lists follow; with false
    // the gathered lines are printed.
    engine.printlist("A1\r\nA2\r\nA3\r\n", true, false, 0);
    // The end of the first list moves the page number past 1 and the form feed moves it once more,
    // so B1 to B3 stand on page 3, no line has page 2, and the number is 4 afterwards.
    engine.printlist("\fB1\r\nB2\nB3", true, false, 0);
    EXPECT_EQ(engine.printlijst_lijstnr, 4);
    // A line is cut at 250 characters: of these 300 the print below keeps the first 250.
    engine.printlist(QString(300, 'x'), true, false, 0);
    // The call that prints adds nothing of its own.
    engine.printlist({}, false, true, 0);
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0], "prtLstKorvel curKorvelLst .T.|1 A1|1 A2|1 A3|3 B1|3 B2|3 B3|4 " + QString(250, 'x'));
    EXPECT_EQ(engine.printlijst_lijstnr, 1);
    EXPECT_FALSE(engine.listCursor("curKorvelLst").isOpen());

    // The next print starts at page 1 on an empty cursor; an output given is passed on, else the form is shown.
    engine.printlist("C1", true, false, 0);
    engine.printlist({}, false, true, 2);
    engine.printlist({}, false, false, 0);
    EXPECT_EQ(prints.mid(1), QStringList({"prtLstKorvel curKorvelLst 2|1 C1", "prtLstKorvel curKorvelLst .F."}));

    // The garage edition prints its own cursor through its own form, with the project whose photos may go along.
    engine.printlistTo(KivInformex::garageLists, "G1", false, false, "000123");
    EXPECT_EQ(prints.last(), "prtinformex curInformexLst .F.|1 G1");
}

TEST_F(ReceivedListsTest, WaitingRecordsMarkedForReadingComeBackAfterTheirCalculation)
{
    const auto wait = [&](const QString& id, bool read, const QString& calculation) {
        ctx.db.insert(db::Row(dw::table)
                          .set(dw::dw_id, id)
                          .set(dw::dw_read, read)
                          .set(dw::dw_list9s, calculation)
                          .set(dw::dw_record, "01 record " + id + "\r\n"));
    };
    wait("_B", true, "CALC B\r\n");
    wait("_A", false, "CALC A\r\n");
    wait("_C", true, "");
    // What is already in the list is replaced: the old list 30 does not come back below.
    engine.dataIn = {KivInformexRecord{.type = "L", .lijstnr = 30, .data = "old"}};
    EXPECT_EQ(engine.read_wacht(), "");
    QStringList read;
    for (const KivInformexRecord& record : engine.dataIn)
        read << QString("%1%2 %3 %4").arg(record.lijstnr).arg(record.type, record.id, record.data.trimmed());
    // The double space in the first entry is an empty id: the calculation carries none and stands
    // just before the 9R record it belongs to.
    EXPECT_EQ(read, QStringList({"9S  CALC B", "9R _B 01 record _B", "9R _C 01 record _C"})) << "in stored order";

    // Taking a record out moves those behind it up.
    EXPECT_TRUE(engine.removerecord(2));
    // Numbers count from 1. Taking out record 2, _B, leaves two records, so _C is now number 2 and
    // both 3 and 0 lie outside the list.
    EXPECT_EQ(engine.getrecord(2)->id, "_C");
    EXPECT_FALSE(engine.removerecord(3));
    EXPECT_FALSE(engine.removerecord(0));
    engine.dataIn.clear();
    EXPECT_FALSE(engine.removerecord(1));
}

TEST_F(ReceivedListsTest, ReceivedPhotosGoToTheirDossierOrAssignmentByType)
{
    QTemporaryDir exchange;
    QTemporaryDir photos;
    ctx.appl.fotos_path = photos.path() + "/";
    ctx.db.insert(db::Row(d2::table).set(d2::ds_code, "000042").set(d2::ds_uinformopdrnr, Decimal(812)));
    const auto photo = [&](const QString& folder, const QString& name, const QByteArray& content) {
        QDir().mkpath(exchange.filePath(folder));
        writeFile(exchange.filePath(folder + "/" + name), content);
    };
    const QString resultFile = exchange.filePath("result.txt");
    writeFile(resultFile, "\x12\x13");
    photo("812.F02", "front.jpg", "old");
    photo("812.F02", "notes.txt", "not a photo");
    // The leading zero of the number is dropped, giving I913, and the extension counts in capitals
    // too.
    photo("0913.F01", "SIDE.JPG", "side");
    photo("914", "a.jpg", "untyped");
    photo(".hidden", "h.jpg", "h");
    // A photo type that would lead out of its folder is no photo type.
    photo("915.F..", "up.jpg", "up");
    photo("916.Fx\\..", "odd.jpg", "odd");
    // Links that the platform's folder holds bring no file from elsewhere into the shared photos.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("secret.jpg"), "someone else's");
    QFile::link(elsewhere.filePath("secret.jpg"), exchange.filePath("812.F02/linked.jpg"));
    QDir().mkpath(elsewhere.filePath("917.F03"));
    writeFile(elsewhere.filePath("917.F03/x.jpg"), "someone else's");
    QFile::link(elsewhere.filePath("917.F03"), exchange.filePath("917.F03"));

    // Without a photo root nothing is copied, also not into the program's own folder.
    ctx.appl.fotos_path.clear();
    const QString started = QDir::currentPath();
    // With an empty root the target would be a relative path such as A000042, so the current
    // folder is set to one where the test can see such a stray folder. It is put back afterwards,
    // as it holds for the whole process.
    QDir::setCurrent(exchange.path());
    engine.decodefoto(resultFile);
    QDir::setCurrent(started);
    EXPECT_FALSE(QFileInfo::exists(exchange.filePath("A000042")));
    EXPECT_FALSE(QFileInfo::exists(exchange.filePath("I913")));
    ctx.appl.fotos_path = photos.path() + "/";

    engine.decodefoto(resultFile);
    photo("812.F02", "front.jpg", "new");
    engine.decodefoto(resultFile);

    QStringList made;
    QDir root(photos.path());
    for (const QString& path : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (QDirIterator it(root.filePath(path), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            made << root.relativeFilePath(it.next());
    made.sort();
    EXPECT_EQ(made, QStringList({"A000042/Informex/02/front.jpg", "I913/Informex/01/SIDE.JPG", "I914/Informex/a.jpg"}));
    EXPECT_EQ(readFile(photos.filePath("A000042/Informex/02/front.jpg")), "new") << "a set received again replaces";
    EXPECT_TRUE(QFile::exists(exchange.filePath("812.F02/front.jpg"))) << "the received photos stay";
    EXPECT_FALSE(QFileInfo::exists(photos.filePath("I915")));
    EXPECT_FALSE(QFileInfo::exists(photos.filePath("Informex")));
}

TEST_F(ReceivedListsTest, ALinkInPlaceOfADossiersPhotoFolderLeadsNowhere)
{
    // A clerk puts links where the photo folders of a dossier and of an assignment go, to a colleague's folder.
    QTemporaryDir exchange;
    QTemporaryDir photos;
    QTemporaryDir colleague;
    ctx.appl.fotos_path = photos.path() + "/";
    ctx.db.insert(db::Row(d2::table).set(d2::ds_code, "000042").set(d2::ds_uinformopdrnr, Decimal(812)));
    writeFile(colleague.filePath("front.jpg"), "the colleague's own");
    writeFile(colleague.filePath("letter.doc"), "the colleague's letter");
    const auto colleaguesFiles = [&] { return QDir(colleague.path()).entryList(QDir::Files); };

    // Received photos are not written through a link, neither in place of the dossier's folder nor of one below it.
    QDir().mkpath(exchange.filePath("812.F02"));
    writeFile(exchange.filePath("812.F02/front.jpg"), "received");
    writeFile(exchange.filePath("result.txt"), "\x12");
    // Deepest first. Each round links one of these and leaves the folders above it plain.
    const QStringList places = {"A000042/Informex/02", "A000042/Informex", "A000042"};
    // Takes the links away, never what they lead to.
    const auto clear = [&] {
        // The links have to go before the folder is emptied: removeRecursively on a path that is
        // itself a link would delete the files it leads to, while QFile::remove takes away the
        // link alone.
        for (const QString& place : places)
            if (QFileInfo(photos.filePath(place)).isSymLink())
                QFile::remove(photos.filePath(place));
        QDir(photos.filePath("A000042")).removeRecursively();
    };
    for (const QString& linked : places) {
        clear();
        QDir().mkpath(QFileInfo(photos.filePath(linked)).path());
        ASSERT_TRUE(QFile::link(colleague.path(), photos.filePath(linked)));
        engine.decodefoto(exchange.filePath("result.txt"));
        // Both folders hold a front.jpg, so a copy written through the link at 02 would change the
        // colleague's text.
        EXPECT_EQ(readFile(colleague.filePath("front.jpg")), "the colleague's own") << linked.toStdString();
        EXPECT_EQ(colleaguesFiles(), QStringList({"front.jpg", "letter.doc"})) << linked.toStdString();
    }

    // Moving an assignment's photos to its dossier neither empties a linked folder nor fills one.
    clear();
    ASSERT_TRUE(QFile::link(colleague.path(), photos.filePath("I812")));
    engine.movefoto(photos.filePath("I812"), photos.filePath("A000042"));
    EXPECT_EQ(colleaguesFiles(), QStringList({"front.jpg", "letter.doc"})) << "nothing left the colleague's folder";
    EXPECT_FALSE(QFileInfo::exists(photos.filePath("A000042/letter.doc")));

    // Now the other way round: the source becomes a plain folder and the target is the link.
    QFile::remove(photos.filePath("I812"));
    QDir().mkpath(photos.filePath("I812"));
    writeFile(photos.filePath("I812/a.jpg"), "a");
    ASSERT_TRUE(QFile::link(colleague.path(), photos.filePath("A000042")));
    engine.movefoto(photos.filePath("I812"), photos.filePath("A000042"));
    EXPECT_EQ(readFile(photos.filePath("I812/a.jpg")), "a") << "the photos stay where they are";
    EXPECT_EQ(colleaguesFiles(), QStringList({"front.jpg", "letter.doc"}));

    QFile::remove(photos.filePath("A000042"));
    engine.movefoto(photos.filePath("I812"), photos.filePath("A000042"));
    EXPECT_EQ(readFile(photos.filePath("A000042/a.jpg")), "a") << "between plain folders they move";
    EXPECT_FALSE(QFileInfo::exists(photos.filePath("I812")));
}

TEST_F(ReceivedListsTest, ThePreviewListsWhatARecordFillsAndWritesNothing)
{
    int order = 0;
    // Makes one mapping row, which fills the target field from a stretch of a block's line, both
    // ends included. Positions count from 1 and include the two digits of the block number, so the
    // content of a line starts at 3.
    const auto row = [&](const QString& code, const QString& target, int block, int from, int to) {
        db::Row mapping(informex::table);
        mapping.set(informex::if_informnr, code)
            .set(informex::if_oms, "veld " + code)
            .set(informex::if_expr, target)
            .set(informex::if_import, true)
            .set(informex::if_blok, Decimal(block))
            .set(informex::if_vanpos, Decimal(from))
            .set(informex::if_totpos, Decimal(to))
            .set(informex::if_volgorde, Decimal(++order));
        return mapping;
    };
    // The false condition does not keep this field out of the preview.
    ctx.db.insert(row("A1", ".ds_bschlnaam", 4, 3, 20).set(informex::if_impiff, ".F."));
    ctx.db.insert(row("UO", ".ds_uonderdelen", 5, 3, 10));
    ctx.db.insert(row("DD", ".ds_lschadedat", 5, 11, 16));
    ctx.db.insert(row("PL", ".ds_vplaat", 5, 17, 24));
    ctx.db.insert(row("LR", ".ds_lrelatie", 6, 3, 11).set(informex::if_infrelatie, "Y"));
    // An expression that cannot be worked out: the user is told of the field, and it is left out
    // of the list.
    ctx.db.insert(row("XX", ".ds_vmerk", 6, 12, 14).set(informex::if_impfunctie, "$ +"));
    ctx.db.insert(db::Row(dossiers::table).set(dossiers::ds_code, "000001").set(dossiers::ds_bschlnaam, "Kept"));

    engine.decodesim("04Peeters Johan\r\n050000150-260315        \r\n06999999   abc\r\n");

    QStringList listed;
    for (const KivInformex::Change& change : engine.curUpdInfDos)
        listed << change.informex + " " + change.oms + ":" + change.oldValue + ">" + change.newValue;
    EXPECT_EQ(listed, QStringList({"A1 veld A1:>peeters johan", "UO veld UO:0>-150", "DD veld DD:>15.03.2026",
                                   "LR veld LR:>999999"}))
        << "no condition, an empty plate not listed, an unknown party kept as received";
    // The values do reach the record in memory; it is the database that stays as it was, as the
    // stored dossier below shows.
    EXPECT_EQ((*engine.record.dossier)[dossiers::ds_uonderdelen], Decimal(-150));
    EXPECT_TRUE(prompt.lastText().startsWith("error in expressie : ds_vmerk/XX")) << prompt.lastText().toStdString();
    EXPECT_EQ(prompt.texts().size(), 1) << "an unknown party is not told";
    EXPECT_EQ(ctx.db.count(db::Query(dossiers::table)), 1);
    EXPECT_EQ(ctx.db.rows(db::Query(dossiers::table))[0][dossiers::ds_bschlnaam], "Kept");
}

} // namespace
} // namespace orbelin::claims
