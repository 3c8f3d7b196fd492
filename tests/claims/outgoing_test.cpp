/*
 * Checks the texts the exchange engine builds from a dossier: the dossier message, the offer, the
 * letter, the vehicle request and the info pad. The fixture fills the site settings and two
 * dossier rows, and a test adds mapping rows and calculation rows to the database where it needs
 * them. Dossier messages are appended to the batch in engine.informex, while an offer or a letter
 * replaces it, a vehicle request goes straight to files and an info pad is returned. The last
 * tests cover cutting a batch into lines and reading fields back out of a message.
 */
#include "claims/exchange.h"
#include "claims/outgoing.h"
#include "claims/tested_engine.h"

#include "claims/exchange_folder.h"
#include "core/appl.h"
#include "core/numbering.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orbelin::claims {
namespace {

db::Row exportRow(const QString& code, const QString& expression, const QString& description = {})
{
    return db::Row(informex::table)
        .set(informex::if_informnr, code)
        .set(informex::if_expr, expression)
        .set(informex::if_oms, description)
        .set(informex::if_export, true);
}

/// A dossier of the claims-expert edition with its calculation, and the exchange settings of a site.
class OutgoingTest : public test::EmptyFirmTest {
protected:
    // The engine is a member and so exists before this runs; the settings reach it because it
    // reads them through ctx when a message is made.
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        // Longer than the header has room for: only the first nine digits go out.
        ctx.sysvar.infbemiddelaar = "123456789012";
        ctx.sysvar.infpaswoord = " geh31 "; // as typed
        ctx.sysvar.infgoedknr = "A12";
        ctx.sysvar.infstationnr = "0042";
        ctx.sysvar.informex_stationnr2 = "0077";
        QDir().mkpath(home.filePath("winformex"));
        // The setting is written with backslashes although the folder was made with the platform's
        // own path, so the engine has to translate it before it can open the file.
        ctx.sysvar.infbestand = home.filePath("winformex").replace('/', '\\') + "\\export.txt";

        dossier.set(dossiers::ds_code, "000101")
            .set(dossiers::ds_bschlnaam, "Hélène d'Hôte")
            .set(dossiers::ds_lnaam, "Assurances du Nord")
            .set(dossiers::ds_schadebedrag, *Decimal::parse(QString("1250.50")))
            .set(dossiers::ds_lschadedat, QDate(2026, 3, 15))
            .set(dossiers::ds_iaudatex, "J")
            .set(dossiers::ds_vchassisnr, " WVWZZZ1JZXW000001 ")
            .set(dossiers::ds_vkmstand, "000123");
        dossier2.set(dossiers2::ds_code, "000101").set(dossiers2::ds_ibstexp, "E");
    }

    // Fills the three calculation tables for dossier 000101 with the rows behind the calculation
    // text below. A value changed here must be changed there too, and in the info pad test, which
    // repeats it with decimal commas.
    void addCalculation()
    {
        ctx.db.insert(db::Row(dosauxgb::table)
                          .set(dosauxgb::au_dossier, "000101")
                          .set(dosauxgb::au_det, "000020")
                          .set(dosauxgb::au_code, "7")
                          .set(dosauxgb::au_waarde, " 12.50"));
        ctx.db.insert(db::Row(dosauxst::table)
                          .set(dosauxst::au_dossier, "000101")
                          .set(dosauxst::au_det, "000020")
                          .set(dosauxst::au_bewerking, "E")
                          .set(dosauxst::au_index, "0471")
                          .set(dosauxst::au_ae, "2")
                          .set(dosauxst::au_prae, "30.00")
                          .set(dosauxst::au_sleet, "5")
                          .set(dosauxst::au_prperc, "10.5"));
        ctx.db.insert(db::Row(dosauxst::table)
                          .set(dosauxst::au_dossier, "000101")
                          .set(dosauxst::au_det, "000040")
                          .set(dosauxst::au_bewerking, "L")
                          .set(dosauxst::au_index, "0100")
                          .set(dosauxst::au_prae, "41.20")
                          .set(dosauxst::au_prond, "99.90"));
        // A row without its index does not go out.
        ctx.db.insert(db::Row(dosauxst::table)
                          .set(dosauxst::au_dossier, "000101")
                          .set(dosauxst::au_det, "000060")
                          .set(dosauxst::au_bewerking, "X"));
        ctx.db.insert(db::Row(dosauxns::table)
                          .set(dosauxns::au_dossier, "000101")
                          .set(dosauxns::au_det, "000020")
                          .set(dosauxns::au_bewerking, "R")
                          .set(dosauxns::au_index, "12")
                          .set(dosauxns::au_prijs, "150.25")
                          .set(dosauxns::au_oms, "bumper @60@forged")
                          .set(dosauxns::au_ref, "REF@1")
                          .set(dosauxns::au_aeklas, "2"));
        // Another dossier's calculation stays out.
        ctx.db.insert(db::Row(dosauxgb::table)
                          .set(dosauxgb::au_dossier, "000102")
                          .set(dosauxgb::au_det, "000020")
                          .set(dosauxgb::au_code, "9")
                          .set(dosauxgb::au_waarde, "1"));
    }

    QString exchangeFile(const QString& name) const { return home.filePath("winformex/" + name); }

    QTemporaryDir home;
    TestedExchange engine{ctx};
    db::Row dossier{dossiers::table};
    db::Row dossier2{dossiers2::table};
    MappedRecord record{{&dossier, &dossier2}};
};

// The parts are INF, nine digits, the password without its blanks and in its own case, A12, the
// station number and a six-digit counter. The counter is 1 because there is no winform.ini in the
// folder.
const QString header = "@H@INF123456789geh31A120042000001@";
// The groups come table by table: M5 from dosauxgb, N1 from dosauxst, P1 from dosauxns. Their
// columns have a fixed width, so the blanks count: both N1 values are 15 characters long. In the
// second N1 group au_prond goes out as N3 and au_prae as N5, while the first row's au_prae of
// 30.00 does not appear.
const QString calculation = "M5@7 12.50@"
                            "N1@E  04712    5  @N4@10.5@"
                            "N1@L  0100       0@N3@99.90@N5@41.20@"
                            "P1@R  12  150.25  @P2@BUMPER ^60^FORGED@P4@REF^1          @P5@   0   02@";

TEST_F(OutgoingTest, ADossierMessageCarriesHeaderKeyMappedFieldsAndCalculation)
{
    ctx.db.insertAll(std::vector<db::Row>{exportRow("ZZ", ".ds_bschlnaam"), exportRow("10", ".ds_schadebedrag"),
                                          exportRow("11", ".ds_lschadedat"), exportRow("12", ".ds_hnaam"),
                                          exportRow("13", ".ds_schadebedrag / 3")});
    addCalculation();
    ASSERT_EQ(engine.makeinformexdos(record), "");
    // The key is E from ds_ibstexp, the dossier code and N. The name loses its accents and its
    // apostrophe, the empty ds_hnaam is left out, and a division is written with eight decimals.
    const QString first =
        header + "A@504@K@E000101N@ZZ@HELENE D HOTE@10@1250.5@11@150326@13@416.83333333@" + calculation;
    EXPECT_EQ(engine.informex, first);
    EXPECT_EQ(engine.dossiernr, "000101");
    EXPECT_EQ(header.size(), 34);

    // The next message of the batch has no header; a repertory number ends the key, the platform's number begins it.
    dossier.set(dossiers::ds_code, "000102").set(dossiers::ds_arepertorium, " R@7 ").set(dossiers::ds_iaudatex, "N");
    dossier2.set(dossiers2::ds_uinformopdrnr, Decimal(4711));
    ASSERT_EQ(engine.makeinformexdos(record), "");
    EXPECT_EQ(engine.informex.mid(first.size()),
              "A@504@K@0004711R^7@ZZ@HELENE D HOTE@10@1250.5@11@150326@13@416.83333333@");

    dossier.set(dossiers::ds_arepertorium, "");
    // An empty batch would normally start with a header again, so its absence here is due to
    // informex_winform2.
    engine.informex.clear();
    ctx.sysvar.informex_winform2 = true;
    ASSERT_EQ(engine.makeinformexdos(record), "");
    EXPECT_TRUE(engine.informex.startsWith("A@504@K@0004711@ZZ@")) << "no header and no suffix";
}

TEST_F(OutgoingTest, AMessageFromTheDossierTakesTheSecondStationAndItsOwnCounter)
{
    // The header takes the number after the one in the file, 41 + 1 = 42, without writing it back.
    writeFile(exchangeFile("winform.ini"), "[LOT]\r\nNUMBER=41\r\n");
    ASSERT_EQ(engine.makeinformexdos(record), "");
    EXPECT_TRUE(engine.informex.startsWith("@H@INF123456789geh31A120042000042@")) << engine.informex.toStdString();

    engine.informex.clear();
    // Uses up number 1 of the VIN counter, so the message must get 2. That tells this counter
    // apart from the one in winform.ini, which would give 42.
    NieuwNummer(ctx, "VIN");
    ASSERT_EQ(engine.makeinformexdos(record, true), "");
    EXPECT_TRUE(engine.informex.startsWith("@H@INF123456789geh31A120077000002@")) << engine.informex.toStdString();
    EXPECT_EQ(readFile(exchangeFile("winform.ini")), "[LOT]\r\nNUMBER=41\r\n") << "the client keeps its number";
}

TEST_F(OutgoingTest, MissingFieldsStopTheMessageOrAreAskedAbout)
{
    // Rows with if_verplicht stop the message when their field is empty, and rows with if_mldleeg
    // only lead to a question. Row 06 cannot be evaluated, so it is reported as an invalid
    // expression and not listed among the missing fields.
    ctx.db.insertAll(
        std::vector<db::Row>{exportRow("01", ".ds_hnaam", " Hersteller ").set(informex::if_verplicht, true),
                             // The export flag and the condition play no part in the check.
                             exportRow("02", ".ds_vmerk", "Merk")
                                 .set(informex::if_verplicht, true)
                                 .set(informex::if_export, false)
                                 .set(informex::if_expiff, ".F."),
                             exportRow("03", ".ds_vplaat", "Nummerplaat").set(informex::if_verplicht, true),
                             exportRow("04", ".ds_bschlnaam", "Benadeelde").set(informex::if_verplicht, true),
                             exportRow("05", ".ds_vmodel", "Model").set(informex::if_mldleeg, true),
                             exportRow("06", "((", "Kapot").set(informex::if_verplicht, true)});
    engine.informex = "earlier";
    // A refused message leaves the batch untouched. Model is not asked about yet, because the
    // required fields already stopped the message.
    EXPECT_EQ(engine.makeinformexdos(record), "Niet doorgestuurd");
    EXPECT_EQ(engine.informex, "earlier");
    EXPECT_EQ(prompt.takeTexts(),
              QStringList({"Ongeldige expressie : ((", "Dossier : 000101/Assurances du Nord\r\n\r\n"
                                                       "Volgende verplichte velden zijn niet ingevuld : \r\n\r\n"
                                                       "Hersteller\r\nMerk\r\nNummerplaat\r\n"}));

    dossier.set(dossiers::ds_hnaam, "Garage").set(dossiers::ds_vmerk, "Opel").set(dossiers::ds_vplaat, "1ABC23");
    ctx.db.remove(informex::table, informex::if_informnr == "06");
    TestedExchange asking(ctx);
    // Refusing the question gives the same result text as a missing required field, so the caller
    // cannot tell the two apart by it.
    prompt.willAnswer(Answer::No);
    EXPECT_EQ(asking.makeinformexdos(record), "Niet doorgestuurd");
    EXPECT_EQ(prompt.lastText(), "Dossier : 000101/Assurances du Nord\r\n\r\n"
                                 "Volgende velden zijn niet ingevuld, wenst u door te gaan : \r\n\r\nModel\r\n");
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(asking.makeinformexdos(record), "");
    EXPECT_TRUE(asking.informex.contains("01@GARAGE@"));

    ctx.sysvar.infstationnr = "1";
    EXPECT_EQ(asking.makeinformexdos(record), "Stationnummer ongeldig") << "the settings come first";
}

TEST(ExportFile, TheBatchIsCutIntoLinesOf80Bytes)
{
    // The line break stands between lines only: exactly 80 characters get none, and 160 get one.
    EXPECT_EQ(exportFileContent(QString(80, 'a')), QByteArray(80, 'a'));
    EXPECT_EQ(exportFileContent(QString(160, 'a')), QByteArray(80, 'a') + "\r\n" + QByteArray(80, 'a'));
    // 79 + 2 + 119 = 200 characters give lines of 80, 80 and 40 bytes, and two line breaks bring
    // the total to 204. In UTF-8 the é would take two bytes and shift every cut after it.
    const QByteArray written = exportFileContent(QString(79, 'a') + "é@" + QString(119, 'b'));
    EXPECT_EQ(written.size(), 204);
    EXPECT_EQ(written.mid(79, 3), "\xe9\r\n") << "one byte for each character of the code page";
}

TEST_F(OutgoingTest, OfferAndLetterReplaceTheBatch)
{
    engine.informex = "pending";
    // The values are brought to fixed widths: the order number to seven digits and a blank, 98765
    // to nine characters with blanks behind, the amount to seven digits with zeros in front.
    engine.makeinformexofferte(Decimal(4711), "98765", " 1250 ", "5@6", "Snel Herstel");
    EXPECT_EQ(engine.informex, "A@524@K@0004711 @05@98765    @06@0001250@07@5^6@10@SNEL HERSTEL@");

    // Without an order number the letter is refused before the batch is replaced, so the offer is
    // still there.
    EXPECT_EQ(engine.makeinformexbericht(record, "C1", "x", 3), "Dossier heeft geen informexnr");
    EXPECT_TRUE(engine.informex.startsWith("A@524@"));

    dossier2.set(dossiers2::ds_uinformopdrnr, Decimal(4711));
    engine.compphot = "[OPTIONS]";
    const QString longLine = QString(130, 'z') + "ABCDEFGHIJ";
    EXPECT_EQ(engine.makeinformexbericht(record, "COMPANY1234", "Beste @lient\r\n  \r\n" + longLine, 7), "");
    EXPECT_EQ(engine.informex, "A@900@K@COMPANY1200701@17@0004711@16@Y@06@Y@07@BESTE ^LIENT@"
                               "K@COMPANY1200702@"
                               "K@COMPANY1200703@07@" +
                                   QString(130, 'Z') + "AB@");
    EXPECT_EQ(engine.compphot, "") << "no photos go with a letter";

    EXPECT_EQ(engine.makeinformexbericht(record, "C1", "\r\n", 1), "");
    EXPECT_EQ(engine.informex, "A@900@K@C1       00101@17@0004711@16@Y@06@Y@07@@") << "line 1 goes out blank";

    QStringList lines(100, "regel");
    engine.informex = "kept";
    EXPECT_FALSE(engine.makeinformexbericht(record, "C1", lines.join("\r\n"), 1).isEmpty());
    EXPECT_EQ(engine.informex, "kept") << "a letter of more than 99 lines is refused whole";
}

TEST_F(OutgoingTest, AVehicleRequestIsWrittenBesideThePendingBatch)
{
    engine.informex = "pending";
    ASSERT_EQ(engine.makeinformexvin(record), "");
    // The request uses the second station and the VIN counter, like a message from the dossier. It
    // is 95 bytes long, so the file has one line break, after byte 80.
    const QByteArray expected = "@H@INF123456789geh31A120077000001@A@504@K@E000101N@60@WVWZZZ1JZXW000001@L9@999999@2C"
                                "@1V@X0@014@";
    EXPECT_EQ(readFile(exchangeFile("export.txt")), expected.left(80) + "\r\n" + expected.mid(80));
    EXPECT_EQ(readFile(exchangeFile("export.xa4")), readFile(exchangeFile("export.txt")));
    // Only the owner may read or write the file, which holds the password in its header.
    EXPECT_EQ(fileMode(exchangeFile("export.xa4")), 0600);
    EXPECT_EQ(engine.informex, "pending");

    prompt.willAnswer(Answer::No);
    EXPECT_EQ(engine.makeinformexvin(record), "Bestand bestaat reeds");
    // The first request took 1 and the refused one took 2, so a refusal leaves a gap in the
    // numbers.
    EXPECT_EQ(NieuwNummer(ctx, "VIN"), 3) << "the counter was taken before the question";

    ctx.sysvar.infbestand = home.filePath("winformex/exp?rt.txt");
    EXPECT_EQ(engine.makeinformexvin(record), "Exportbestand : ongeldige bestandsnaam");
    // The file name is still invalid here, so this also shows that the password is checked before
    // the name.
    ctx.sysvar.infpaswoord = "";
    EXPECT_EQ(engine.makeinformexvin(record), "Paswoord bemiddelaar ongeldig");
}

TEST_F(OutgoingTest, AnInfoPadTakesTheCalculationRowsWithTheSystemsDecimalSign)
{
    ctx.appl.system_point = ",";
    // Row 36 is not marked if_audatex and stays out. Row 33 stays out as well: if_doorsturenleeg
    // does not bring an empty text into an info pad, whereas an empty amount goes out as 0,00 and
    // an empty date as blanks between slashes.
    ctx.db.insertAll(std::vector<db::Row>{
        exportRow("30", ".ds_vkmstand").set(informex::if_audatex, true),
        exportRow("31", ".ds_schadebedrag").set(informex::if_audatex, true),
        exportRow("32", ".ds_udiverse").set(informex::if_audatex, true),
        exportRow("33", ".ds_hnaam").set(informex::if_audatex, true).set(informex::if_doorsturenleeg, true),
        exportRow("34", ".ds_bschlnaam").set(informex::if_audatex, true),
        exportRow("35", ".ds_ioffgld").set(informex::if_audatex, true), exportRow("36", ".ds_vplaat"),
        // A third decimal is kept, not rounded away.
        exportRow("37", ".ds_schadebedrag / 8").set(informex::if_audatex, true)});
    addCalculation();
    // With N a dossier message has no calculation, but the info pad includes it all the same. The
    // text keeps its accent and apostrophe here, and only the @ is replaced.
    dossier.set(dossiers::ds_iaudatex, "N").set(dossiers::ds_bschlnaam, "d'Hôte @ home");
    EXPECT_EQ(engine.makeinfopad(record),
              "@K@E000101@30@123@31@1250,50@32@0,00@34@D'HÔTE ^ HOME@35@  /  /  @37@156,3125@"
              "M5@7 12,50@N1@E  04712    5  @N4@10,5@N1@L  0100       0@N3@99,90@N5@41,20@"
              "P1@R  12  150,25  @P2@BUMPER ^60^FORGED@P4@REF^1          @P5@   0   02@");
    EXPECT_EQ(dossier[dossiers::ds_vkmstand], "123") << "the caller's record changes too";
    dossier.set(dossiers::ds_vkmstand, "");
    engine.makeinfopad(record);
    EXPECT_EQ(dossier[dossiers::ds_vkmstand], "0");
}

TEST(MessageTexts, FieldsAreReadOneByOne)
{
    // Reading a field takes it off the front of the text but leaves its closing @, which opens the
    // next field. The last @ is still read as a field with an empty code, and only then does
    // reading return false, so a loop over a message sees one empty field at the end.
    QString text = "@05@ 98765 @K@0004711 @";
    QString code;
    QString value;
    ASSERT_TRUE(readkey(text, code, value));
    EXPECT_EQ(code, "05");
    EXPECT_EQ(value, "98765");
    EXPECT_EQ(text, "@K@0004711 @");
    ASSERT_TRUE(readkey(text, code, value));
    EXPECT_EQ(code, "K");
    EXPECT_EQ(value, "0004711");
    EXPECT_EQ(text, "@");
    ASSERT_TRUE(readkey(text, code, value));
    EXPECT_EQ(code, "");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(readkey(text, code, value));

    struct Case {
        QString text, code, value, rest;
        bool read;
    };
    // A value without a closing @ runs to the end of the text. Text that does not start with @ is
    // left whole and the code is emptied, so nothing remains from the field before.
    const std::vector<Case> cases = {
        {"@M5@7 12.5", "M5", "7 12.5", "", true},
        {"@M5", "M5", "", "", true},
        {"x@M5@1@", "", "", "x@M5@1@", false},
    };
    // Taken by copy, because readkey shortens the text it is given.
    for (Case c : cases) {
        EXPECT_EQ(readkey(c.text, code, value), c.read);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(c.text, c.rest);
    }
}

TEST(MessageTexts, RemarkCodesKeepTheirNonZeroPairsOfDigits)
{
    // The pairs are cut at fixed places: 00, 12, x3, 45, 00, 99, 00 and a single 7. The x spoils
    // its own pair only and does not shift the rest, and the odd digit at the end is dropped.
    EXPECT_EQ(checkaanmerk("0012x3450099007"), "124599");
    EXPECT_EQ(checkaanmerk(""), "");
    EXPECT_EQ(checkaanmerk("01"), "01");
}

} // namespace
} // namespace orbelin::claims
