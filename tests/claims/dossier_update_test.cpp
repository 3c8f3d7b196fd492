/*
 * Feeds hand-built block records to the import engine and checks what it leaves in the database,
 * in the queued events, in the messages and in the photo folders. Most tests go the same way:
 * block lines are joined into one record, the fixture hands it to decodedata, and the stored rows
 * are read back and compared. The fixture seeds a mapping that ties a block and a range of
 * positions to a dossier field, so the positions used in the tests have to agree with it.
 * Repeating blocks and registration data have no mapping row, and the expected values there
 * document their layout. A second user on the same firm stands for a colleague wherever locks and
 * simultaneous saves matter.
 */
#include "claims/exchange.h"
#include "claims/tested_engine.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dosinf.h"
#include "schema/dosschadegv.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/relaties.h"
#include "schema/wrakopk.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::claims {
namespace {

namespace d1 = dossiers;
namespace d2 = dossiers2;
namespace dw = dossiers_wacht;

/// A received block line of 132 characters, with texts at their positions (counted from 1).
QString blockLine(int block, std::initializer_list<std::pair<int, QString>> pieces = {})
{
    // The block number takes positions 1 and 2 with a leading zero, so block 3 starts with "03",
    // and the rest is blank up to 132. A position that no piece covers therefore reads as an empty
    // field.
    QString line = QString("%1").arg(block, 2, 10, QChar('0')).leftJustified(132);
    // Each piece overwrites as many characters as it is long, which keeps later positions in
    // place: {3, "N"} changes index 2 and nothing else. A piece that runs past position 132 would
    // lengthen the line.
    for (const auto& [position, text] : pieces)
        line.replace(position - 1, text.size(), text);
    return line;
}

/// The first two blocks that place a record: its assignment number and kind, and the expert's dossier number.
QStringList placing(const QString& assignment, const QString& expertNumber = {}, const QString& kind = "E")
{
    // The number is padded to seven digits, so "812" becomes "0000812" and fills positions 3 to 9
    // exactly, with the kind right behind it at 10. These are the ranges of mapping rows ZZ and
    // E4. An empty expert number leaves block 2 blank after its own number.
    return {blockLine(1, {{3, assignment.rightJustified(7, '0')}, {10, kind}}), blockLine(2, {{3, expertNumber}})};
}

// The last line ends with a line break as well. The tests compare this text unchanged with what is
// stored in the log and in the waiting row, so both sides have to be built here.
QString recordText(const QStringList& lines)
{
    return lines.join("\r\n") + "\r\n";
}

// Both ends of the range count and positions start at 1: from 3 to 9 is seven characters. The
// target is a field name with a dot in front, and rows that need more settings chain them on the
// returned row.
db::Row importRow(const QString& code, const QString& target, int block, int from, int to)
{
    return db::Row(informex::table)
        .set(informex::if_informnr, code)
        .set(informex::if_oms, "veld " + code)
        .set(informex::if_expr, target)
        .set(informex::if_import, true)
        .set(informex::if_blok, Decimal(block))
        .set(informex::if_vanpos, Decimal(from))
        .set(informex::if_totpos, Decimal(to));
}

// Googletest builds a new fixture object for each test, so the photo folder and the engine start
// fresh every time. Within one test the engine is kept across several calls, which is how the
// tests show that a second record does not repeat the events and changes of the first.
class DossierUpdateTest : public test::EmptyFirmTest {
protected:
    // Seeds the mapping, one party and one known dossier. Many expected values further down come
    // from here, so a changed seed value can break tests that never mention it.
    void SetUp() override
    {
        // These two settings come back in results: the user in the log rows, the expert as the
        // last part of the numbers given to a new dossier, as in "A6/000002/EXP".
        ctx.appl.user = "ANN";
        ctx.sysvar.standaard_expert = "EXP";
        ctx.appl.fotos_path = photos.path() + "/";
        int order = 0;
        // The loop copies each row, because the elements of an initializer list are const and the
        // sequence number still has to be set. The expected change lists follow this sequence. VB
        // and VM fill the same field from blocks 20 and 51, which lets a test tell which of the
        // two blocks was read. LR names a second field that receives the party's name, and KM is
        // the one row that lets a blank overwrite a value.
        for (db::Row row : {
                 importRow("ZZ", ".ds_uinformopdrnr", 1, 3, 9),
                 importRow("E4", ".ds_idosnrdesinf", 2, 3, 22),
                 importRow("98", ".ds_iafgesloten", 3, 3, 3),
                 importRow("PL", ".ds_vplaat", 3, 5, 24),
                 importRow("A1", ".ds_bschlnaam", 4, 3, 52),
                 importRow("DD", ".ds_lschadedat", 5, 3, 8),
                 importRow("UO", ".ds_uonderdelen", 5, 9, 20),
                 importRow("UA", ".ds_uaftrsuppl", 5, 21, 32),
                 importRow("LR", ".ds_lrelatie", 6, 3, 11)
                     .set(informex::if_infrelatie, "Y")
                     .set(informex::if_infrelatienaam, ".ds_lnaam"),
                 importRow("GB", ".ds_ugwbesl", 6, 12, 12),
                 importRow("KM", ".ds_vkmstand", 7, 3, 12).set(informex::if_infupdleeg, true),
                 importRow("BA", ".ds_baanvraag", 8, 3, 8),
                 importRow("VB", ".ds_vmerk", 20, 3, 20),
                 importRow("VM", ".ds_vmerk", 51, 3, 20),
             })
            ctx.db.insert(row.set(informex::if_volgorde, Decimal(++order)));
        // Block 6 carries the party's number 100234, not its code, so a record with 100234 has to
        // end up as R00001 in the dossier. The last two fields supply the values that a new
        // dossier derives from its party.
        ctx.db.insert(db::Row(relaties::table)
                          .set(relaties::rl_code, "R00001")
                          .set(relaties::rl_naam, "Assurances du Nord")
                          .set(relaties::rl_aansluitnr, "100234")
                          .set(relaties::rl_btwstel, "U")
                          .set(relaties::rl_statistiek_quelmar, "NORD"));
        // The dossier that most tests update: found by assignment 812, or named by its code.
        addDossier("000042", 812, "1ABC123");
    }

    // A dossier is one row in each of two tables under the same code, and both are needed: a code
    // found in dossiers2 alone is reported as corrupt. Assignment 0 stands for none, and a default
    // date stays empty. The seeded name, mileage and "P" are the old values against which changes
    // are detected, so a record that brings "P" again lists no change for GB.
    void addDossier(const QString& code, qint64 assignment, const QString& plate, QDate damage = {}, QDate ended = {})
    {
        ctx.db.insert(db::Row(d1::table)
                          .set(d1::ds_code, code)
                          .set(d1::ds_bschlnaam, "Peeters Jan")
                          .set(d1::ds_vplaat, plate)
                          .set(d1::ds_lschadedat, damage)
                          .set(d1::ds_iafgesloten, "N")
                          .set(d1::ds_vkmstand, "120000")
                          .set(d1::ds_fkfakinfor, "Y")
                          .set(d1::ds_ugwbesl, "P"));
        ctx.db.insert(db::Row(d2::table)
                          .set(d2::ds_code, code)
                          .set(d2::ds_uinformopdrnr, Decimal(assignment))
                          .set(d2::ds_ibstexp, "E")
                          .set(d2::ds_udateindeexp, ended)
                          .set(d2::ds_idosnrdesinf, "E/6" + code + "/EXP"));
    }

    // Runs one record through the engine. Init comes first so that events and changes belong to
    // this record alone, and the 1 passed to decodedata points at the single entry of dataIn. The
    // result is the dossier's code, "-1" when no dossier was found and the record was put aside,
    // or an empty text when nothing was done with it.
    QString apply(const QStringList& lines, bool create = false, const QString& list9S = {},
                  const QString& list99L = {}, bool vin = false, const QString& id = {})
    {
        engine.Init();
        engine.dataIn = {KivInformexRecord{.type = "R", .lijstnr = 9, .data = recordText(lines), .id = id}};
        return engine.decodedata(1, create, list9S, list99L, vin);
    }

    // Keeps the order in which the events were queued, and the tests compare that order too.
    QStringList events() const
    {
        QStringList codes;
        for (const office::KivAutoEvent& event : engine.Events.events())
            codes << event.event;
        return codes;
    }

    // Writes each change as code, old value and new value, for instance "KM:120000>" for a mileage
    // that was emptied. The values are in the form used for comparing: lower case, without outer
    // blanks, and dates as day.month.year.
    QStringList changeCodes() const
    {
        QStringList codes;
        for (const KivInformex::Change& change : engine.curUpdInfDos)
            codes << change.informex + ":" + change.oldValue + ">" + change.newValue;
        return codes;
    }

    // The result of find is dereferenced without a check, so these two are meant for codes that
    // are known to exist at that point.
    db::Row stored(const QString& code = "000042") { return *ctx.db.find(d1::tag::code, {code}); }
    db::Row stored2(const QString& code = "000042") { return *ctx.db.find(d2::tag::code, {code}); }
    qint64 count(const db::Table& table) { return ctx.db.count(db::Query(table)); }

    QTemporaryDir photos;
    // Members are built before SetUp runs, so the engine exists before the mapping rows do and has
    // to read them later than in its constructor.
    TestedExchange engine{ctx};
};

// Follows one record through all its effects: fields, derived total, change list, events and log.
// It then sends nearly the same record again to show that comparison runs against what was stored
// the first time.
TEST_F(DossierUpdateTest, AKnownDossierTakesTheChangedFieldsAndLogsTheRecord)
{
    // Both amounts fill their twelve positions to the last one, and the sign stands behind the
    // digits: "100.00-" is read as -100. Block 7 is sent blank on purpose, since it has to empty
    // the mileage.
    const QStringList lines =
        placing("812", "E/6000042/EXP") +
        QStringList{blockLine(3, {{3, "N"}, {5, " 1abc123"}}), blockLine(4, {{3, "Peeters Johan"}}),
                    blockLine(5, {{3, "260315"}, {9, "     1234.56"}, {21, "     100.00-"}}),
                    blockLine(6, {{3, "100234"}, {12, "P"}}), blockLine(7)};
    EXPECT_EQ(apply(lines, false, "CALC\r\n"), "000042");

    const db::Row dossier = stored();
    EXPECT_EQ(dossier[d1::ds_bschlnaam], "Peeters Johan");
    EXPECT_EQ(dossier[d1::ds_lschadedat], QDate(2026, 3, 15)) << "a damage date of this year stays in this century";
    EXPECT_EQ(dossier[d1::ds_vplaat], " 1abc123") << "written as received";
    EXPECT_EQ(dossier[d1::ds_lrelatie], "R00001");
    EXPECT_EQ(dossier[d1::ds_lnaam], "Assurances du Nord");
    EXPECT_EQ(dossier[d1::ds_vkmstand], "") << "the row lets an empty value overwrite";
    // The total is not in the record. It is the 1234.56 of UO less the 100 of UA, taken without
    // regard to its sign.
    EXPECT_EQ(dossier[d1::ds_uschade], *Decimal::parse(QString("1134.56")));
    // The record holds no such date either: it is the current date of the test firm, the same one
    // a new dossier gets as ds_datc.
    EXPECT_EQ(dossier[d1::ds_idatupdinf], QDate(2026, 6, 15));
    // Fields that are written along with another one, such as the party's name and the total, get
    // no entry of their own. An empty amount shows as 0, an empty date as nothing.
    EXPECT_EQ(changeCodes(), QStringList({"A1:peeters jan>peeters johan", "DD:>15.03.2026", "UO:0>1234.56", "UA:0>-100",
                                          "LR:>r00001", "KM:120000>"}))
        << "a plate that differs only in case and blanks is no change";
    EXPECT_EQ(engine.curUpdInfDos.front().dossier, "000042");
    EXPECT_EQ(engine.curUpdInfDos.front().oms, "veld A1");
    EXPECT_EQ(events(), QStringList({"XWZ", "XOD"})) << "one XWZ for all the changes";
    // Compares pointers, so the event has to share the engine's record object; an equal copy would
    // not do.
    EXPECT_EQ(engine.Events.at(1).record.get(), engine.record.dossier.get()) << "the letters see the record";

    // Sorting on the type fixes which row comes first, whatever the order of writing. Two rows are
    // expected because apply was given the first list and left the second one empty.
    const auto logged = ctx.db.rows(db::Query(dosinf::table).orderBy(db::Order{dosinf::di_type}));
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged[0][dosinf::di_type], "LIST 9S");
    EXPECT_EQ(logged[1][dosinf::di_type], "READ");
    EXPECT_EQ(logged[1][dosinf::di_dossier], "000042");
    EXPECT_EQ(logged[1][dosinf::di_data], recordText(lines));
    EXPECT_EQ(logged[1][dosinf::di_upduser], "ANN");

    // The same record again changes nothing more; a deduction of the other sign gives the same total.
    QStringList again = lines;
    // Index 4 is the line of block 5: placing supplies the first two lines, and blocks 3 and 4
    // take the next two.
    again[4] = blockLine(5, {{3, "260315"}, {9, "     1234.56"}, {21, "     100.00+"}});
    apply(again);
    EXPECT_EQ(changeCodes(), QStringList({"UA:-100>100"}));
    EXPECT_EQ(stored()[d1::ds_uschade], *Decimal::parse(QString("1134.56")));
}

// Ties the events to the fields that changed. Closing with "Y" brings three events of its own and
// no XWZ, another value in that field brings none, and a party that cannot be found does not count
// as a change. XOD is queued in each case.
TEST_F(DossierUpdateTest, ClosingAndOtherEventsFollowWhatThePlatformChanged)
{
    struct Case {
        QStringList lines;
        QStringList events;
    };
    const std::vector<Case> cases = {
        {{blockLine(3, {{3, "Y"}})}, {"XSL", "XFA", "XPB", "XOD"}},
        {{blockLine(3, {{3, "X"}})}, {"XOD"}},
        {{blockLine(6, {{3, "999999"}})}, {"XOD"}},
        {{blockLine(8, {{3, "260610"}})}, {"XWZ", "XOD", "BAV"}},
    };
    // The dossier is created and removed in every round so that each case starts from the same
    // open state. Both rows have to go, or the next addDossier would meet the half that stayed
    // behind.
    for (const Case& c : cases) {
        addDossier("000043", 813, "2XYZ");
        apply(placing("813") + c.lines);
        EXPECT_EQ(events(), c.events) << c.lines.join("|").simplified().toStdString();
        ctx.db.remove(d1::table, d1::ds_code == QString("000043"));
        ctx.db.remove(d2::table, d2::ds_code == QString("000043"));
    }
    // The unknown party is an error row and leaves the field as it was.
    EXPECT_EQ(changeCodes(), QStringList({"BA:>10.06.2026"}));
    // The unknown party is sent once more by itself, because the change list now holds the result
    // of the last case.
    addDossier("000043", 813, "2XYZ");
    apply(placing("813") + QStringList{blockLine(6, {{3, "999999"}})});
    ASSERT_EQ(engine.curUpdInfDos.size(), 1);
    EXPECT_TRUE(engine.curUpdInfDos[0].error);
    // The value is quoted as it was cut from the record: positions 3 to 11 are nine characters, so
    // 999999 is followed by three blanks.
    EXPECT_EQ(engine.curUpdInfDos[0].newValue, "ERROR informexnr niet gevonden : 999999   ");
    EXPECT_EQ(stored("000043")[d1::ds_lrelatie], "");
    // An error row alone does not count as an update, so the date of the last update stays empty.
    EXPECT_EQ(stored("000043")[d1::ds_idatupdinf], QDate());
}

// With ds_infwbev set, the record is taken as a confirmation: a filled field wins over the record
// and an empty one is filled from it. The name is therefore kept while the empty damage date is
// taken over.
TEST_F(DossierUpdateTest, AConfirmationOnlyFillsWhatIsEmpty)
{
    ctx.db.update(d1::table, d1::ds_code == QString("000042"), {db::assign(d1::ds_infwbev, true)});
    apply(placing("812") + QStringList{blockLine(4, {{3, "Somebody Else"}}), blockLine(5, {{3, "260315"}})});
    EXPECT_EQ(stored()[d1::ds_bschlnaam], "Peeters Jan");
    EXPECT_EQ(stored()[d1::ds_lschadedat], QDate(2026, 3, 15));
    // The flag is cleared by the confirmation, so the next record is applied as an ordinary update
    // again.
    EXPECT_FALSE(stored()[d1::ds_infwbev]);
    // A field did change here, yet XBV takes the place of the XWZ that an ordinary update would
    // queue.
    EXPECT_EQ(events(), QStringList({"XBV", "XOD"}));
    EXPECT_EQ(changeCodes(), QStringList({"DD:>15.03.2026"}));
    EXPECT_EQ(count(dosinf::table), 0) << "a confirmation is not logged as read";
}

// Holds first one and then the other row of the dossier, since a lock on either half has to stop
// the whole update. Besides a changed name the record brings a damage case, a calculation line and
// a list, so every table counted below would have received a row if anything had slipped through.
TEST_F(DossierUpdateTest, ADossierLockedByAColleagueIsNotWrittenAtAll)
{
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "dossiers2" : "dossiers");
        test::TestUser bob(firm, "BOB");
        const db::Row row = second ? stored2() : stored();
        // The lock lives until the end of the round and is declared after the user who owns it, so
        // it is given up before that user goes.
        const db::EditLock held = bob.ctx.db.tryLock(row);
        ASSERT_TRUE(held);
        // Empties the messages collected so far, so that the comparison after the call sees those
        // of this round alone.
        prompt.takeTexts();
        EXPECT_EQ(apply(placing("812") + QStringList{blockLine(4, {{3, "Somebody Else"}}), blockLine(19, {{3, "1"}}),
                                                     blockLine(58, {{3, "AB"}, {5, "000012345"}})},
                        false, "CALC\r\n"),
                  "");
        EXPECT_EQ(prompt.takeTexts(), QStringList{"Dossier corrupt : 000042"});
        EXPECT_EQ(stored()[d1::ds_bschlnaam], "Peeters Jan");
        EXPECT_EQ(stored()[d1::ds_uschade], Decimal());
        EXPECT_TRUE(engine.Events.events().empty());
        EXPECT_TRUE(engine.curUpdInfDos.empty());
        // The table of waiting records is counted too: a dossier that was found but is locked does
        // not send its record there.
        for (const db::Table* table : {&dosinf::table, &dosauxgb::table, &dosschadegv::table, &dw::table})
            EXPECT_EQ(count(*table), 0) << table->name();
    }
    // Free again, the same record goes in.
    EXPECT_EQ(apply(placing("812") + QStringList{blockLine(4, {{3, "Somebody Else"}})}), "000042");
    EXPECT_EQ(stored()[d1::ds_bschlnaam], "Somebody Else");
}

// Checks the order of writing, releasing and telling. The colleague's save runs at the very moment
// the message is shown. If the message came while the rows were still held, the colleague would be
// refused; if the engine wrote its row again afterwards, the colleague's date would be lost.
TEST_F(DossierUpdateTest, AColleaguesSaveWhileTheRecordIsReadIsKept)
{
    // A mapping row that fails tells so while the record is read into the dossier; a colleague saves meanwhile.
    ctx.db.insert(importRow("XX", ".ds_nosuchfield", 4, 3, 10).set(informex::if_volgorde, Decimal(99)));
    ctx.db.update(d1::table, d1::ds_code == QString("000042"), {db::assign(d1::ds_infwbev, true)});
    test::TestUser bob(firm, "BOB");
    QStringList colleague;
    // The hook runs inside the engine's call and reads the dossier anew, so it sees the state at
    // that moment and not the one from before the call.
    prompt.whileShown = [&](const Message&) {
        db::Row theirs = *bob.ctx.db.find(d1::tag::code, {QString("000042")});
        const db::EditLock lock = bob.ctx.db.tryLock(theirs);
        if (!lock) {
            colleague << "refused";
            return;
        }
        theirs.set(d1::ds_lschadedat, QDate(2026, 3, 1));
        bob.ctx.db.save(theirs);
        colleague << "saved";
    };
    EXPECT_EQ(apply(placing("812") + QStringList{blockLine(4, {{3, "Somebody Else"}}), blockLine(5, {{3, "260315"}})}),
              "000042");
    EXPECT_EQ(colleague, QStringList{"saved"}) << "the message waits until the dossier is free";
    EXPECT_TRUE(prompt.lastText().startsWith("error in expressie : "));
    // The record itself brings 15 March for this empty field, so finding 1 March proves that no
    // write of the engine came after the colleague's.
    EXPECT_EQ(stored()[d1::ds_lschadedat], QDate(2026, 3, 1)) << "the colleague's damage date stays";
    EXPECT_FALSE(stored()[d1::ds_infwbev]);
    EXPECT_EQ(events(), QStringList({"XBV", "XOD"}));
}

// Tests the lock holder by itself: it takes all rows or none, refreshes them through the pointers
// it was given, and keeps messages back for as long as it holds them.
TEST_F(DossierUpdateTest, HeldRowsAreReadAgainUnderTheirLocks)
{
    test::TestUser bob(firm, "BOB");
    const auto colleagueSaves = [&](const QString& name) {
        db::Row theirs = *bob.ctx.db.find(d1::tag::code, {QString("000042")});
        bob.ctx.db.save(theirs.set(d1::ds_bschlnaam, name));
    };
    // Both copies are read before the colleague saves, so the first one is out of date when the
    // lock is asked for.
    db::Row first = stored();
    db::Row second = stored2();
    colleagueSaves("Colleague");
    {
        HeldRows held(ctx, {&first, &second});
        ASSERT_TRUE(held);
        EXPECT_EQ(first[d1::ds_bschlnaam], "Colleague") << "what was saved before the lock";
        // Reading again under the lock also leaves no pending changes on the row; edits have to be
        // made after the rows are held.
        EXPECT_FALSE(first.isChanged());
        EXPECT_FALSE(bob.ctx.db.tryLock(second));
        // The message is only queued here and comes out with release, so nobody has to answer a
        // prompt while others wait for the dossier.
        held.tell("later");
        EXPECT_TRUE(prompt.texts().isEmpty()) << "no message while the rows are held";
        held.release();
        EXPECT_EQ(prompt.takeTexts(), QStringList{"later"});
        EXPECT_TRUE(bob.ctx.db.tryLock(second));
    }

    // One row held elsewhere: none is held, the rows stay as read, and a message is told at once.
    colleagueSaves("Again");
    {
        const db::EditLock theirs = bob.ctx.db.tryLock(second);
        ASSERT_TRUE(theirs);
        HeldRows held(ctx, {&first, &second});
        EXPECT_FALSE(held);
        // The stored name is "Again" by now. The copy still says "Colleague" because rows are not
        // refreshed when the locks are not obtained.
        EXPECT_EQ(first[d1::ds_bschlnaam], "Colleague");
        EXPECT_TRUE(bob.ctx.db.tryLock(first)) << "the lock that was granted is given back";
        held.tell("now");
        EXPECT_EQ(prompt.takeTexts(), QStringList{"now"});
    }

    // A row that is not stored, or is gone, cannot be held; no rows at all need no lock.
    db::Row blank(d1::table);
    EXPECT_FALSE(HeldRows(ctx, {&blank}));
    // Removes one half only. The first row still exists and could be locked, but the pair cannot,
    // and the check on the first row afterwards shows that it was not left locked.
    ctx.db.remove(d2::table, d2::ds_code == QString("000042"));
    EXPECT_FALSE(HeldRows(ctx, {&first, &second}));
    EXPECT_TRUE(bob.ctx.db.tryLock(first));
    EXPECT_TRUE(HeldRows(ctx, {}));
}

// A record that fits no dossier is kept as a waiting row with a proposal. Three dossiers share the
// plate and the damage date: 000050 has no assignment, 000060 already has one, and 000070 has none
// but carries an end date. The first is the expected choice.
TEST_F(DossierUpdateTest, AnUnknownRecordWaitsWithTheDossierItProbablyBelongsTo)
{
    const QDate damage(2026, 3, 15);
    addDossier("000050", 0, "7QQQ01", damage);
    addDossier("000060", 900, "7QQQ01", damage);
    addDossier("000070", 0, "7QQQ01", damage, QDate(2026, 4, 1));
    const QStringList lines =
        placing("999", "E/6000999/EXP", "B") +
        QStringList{blockLine(3, {{5, "7QQQ01"}}), blockLine(4, {{3, "Dubois Marie"}}), blockLine(5, {{3, "260315"}})};
    // The first list has five lines and the second is not empty, which is enough for both list
    // marks on the waiting row. The call further down, with two lines and no second list, leaves
    // both marks off.
    EXPECT_EQ(apply(lines, false, "1\r\n2\r\n3\r\n4\r\n5\r\n", "INF504"), "-1");
    EXPECT_TRUE(engine.curUpdInfDos.empty());
    EXPECT_TRUE(engine.Events.events().empty());
    // Nothing is logged yet, because the record does not belong to a dossier.
    EXPECT_EQ(count(dosinf::table), 0);

    auto waiting = ctx.db.rows(db::Query(dw::table));
    ASSERT_EQ(waiting.size(), 1);
    const db::Row& row = waiting[0];
    EXPECT_EQ(row[dw::dw_dossier], "000050") << "the open dossier without an assignment";
    EXPECT_TRUE(row[dw::dw_id].startsWith("_"));
    // The key is an underscore and nine more characters.
    EXPECT_EQ(row[dw::dw_id].size(), 10);
    EXPECT_EQ(row[dw::dw_record], recordText(lines));
    EXPECT_EQ(row[dw::dw_bschlnaam], "Dubois Marie");
    EXPECT_EQ(row[dw::dw_vplaat], "7QQQ01");
    EXPECT_EQ(row[dw::dw_datum], damage);
    EXPECT_EQ(row[dw::dw_informopdrnr], Decimal(999));
    EXPECT_EQ(row[dw::dw_bstexp], "B");
    EXPECT_TRUE(row[dw::dw_list9SOk]);
    EXPECT_TRUE(row[dw::dw_list99LOk]);

    // Without the open one, the dossier with an assignment is proposed; the same moment still gives a new key.
    ctx.db.remove(d1::table, d1::ds_code == QString("000050"));
    apply(lines, false, "1\r\n2\r\n");
    waiting = ctx.db.rows(db::Query(dw::table));
    ASSERT_EQ(waiting.size(), 2);
    // The "#" in front sets this weaker proposal apart from a dossier without an assignment, which
    // is stored as the bare code.
    EXPECT_EQ(waiting[1][dw::dw_dossier], "#000060");
    EXPECT_NE(waiting[1][dw::dw_id], waiting[0][dw::dw_id]);
    EXPECT_FALSE(waiting[1][dw::dw_list9SOk]);
    EXPECT_FALSE(waiting[1][dw::dw_list99LOk]);
}

// Goes through both stages: the record is first put aside, then sent again with the create flag
// and the key of its waiting row. Log rows and photos that arrived under the assignment number
// have to move to the new dossier.
TEST_F(DossierUpdateTest, AWaitingRecordMakesItsDossierWhenAskedTo)
{
    // Occupies the first code, so the new dossier has to become 000002.
    ctx.db.insert(db::Row(d1::table).set(d1::ds_code, "000001"));
    // A list logged earlier for assignment 777 under another dossier code. It has to carry the new
    // code once the dossier is made.
    ctx.db.insert(db::Row(dosinf::table)
                      .set(dosinf::di_dossier, "999999")
                      .set(dosinf::di_informex, Decimal(777))
                      .set(dosinf::di_type, "LIST 9S"));
    // Photos received before there is a dossier lie in a folder named "I" and the assignment
    // number. Those of a dossier lie under "A" and its code, so this file should move from I777 to
    // A000002 with its subfolders.
    QDir().mkpath(photos.filePath("I777/Informex/01"));
    writeFile(photos.filePath("I777/Informex/01/a.jpg"), "jpeg");
    const QStringList lines = placing("777") + QStringList{blockLine(3, {{5, "1ABC123"}}),
                                                           blockLine(6, {{3, "100234"}}), blockLine(19, {{3, "1"}})};
    ASSERT_EQ(apply(lines), "-1");
    // The engine makes up the key, so it has to be read back before the record can be offered
    // again.
    const QString id = ctx.db.rows(db::Query(dw::table))[0][dw::dw_id];

    EXPECT_EQ(apply(lines, true, {}, {}, false, id), "000002") << "a code in use is passed over";
    const db::Row dossier = stored("000002");
    // Both numbers are built from the new code and the default expert, but the 6 stands before the
    // slash in one and after it in the other.
    EXPECT_EQ(dossier[d1::ds_idosnrdes], "A6/000002/EXP");
    EXPECT_EQ(stored2("000002")[d2::ds_idosnrdesinf], "A/6000002/EXP");
    EXPECT_EQ(stored2("000002")[d2::ds_uinformopdrnr], Decimal(777));
    EXPECT_EQ(dossier[d1::ds_datc], QDate(2026, 6, 15));
    EXPECT_EQ(dossier[d1::ds_fkbtwper], "E") << "the principal's regime U";
    EXPECT_EQ(dossier[d1::ds_analyse_dossier], "NORD");
    EXPECT_EQ(dossier[d1::ds_imunt], "E");
    EXPECT_EQ(dossier[d1::ds_iafgesloten], "N");
    // The record's plate is that of the seeded dossier, which is why 000042 is listed as an
    // earlier one.
    EXPECT_EQ(dossier[d1::ds_vvoorgaandedossiers], "000042");
    EXPECT_EQ(stored2("000002")[d2::ds_ibstexp], "E");
    EXPECT_EQ(events(), QStringList({"XOD", "XND", "XVS"}));
    EXPECT_TRUE(engine.curUpdInfDos.empty()) << "a new dossier lists no changes";
    EXPECT_EQ(count(dw::table), 0) << "the waiting row is gone";
    EXPECT_EQ(count(dosschadegv::table), 1);
    EXPECT_EQ(ctx.db.rows(db::Query(dosinf::tag::di_informex, {Decimal(777)}))[0][dosinf::di_dossier], "000002");
    EXPECT_EQ(readFile(photos.filePath("A000002/Informex/01/a.jpg")), "jpeg");
    EXPECT_FALSE(QDir(photos.filePath("I777")).exists());

    // A waiting row that is gone meanwhile is told; the dossier is written all the same.
    EXPECT_EQ(apply(placing("778") + QStringList{blockLine(4, {{3, "Nieuw"}})}, true, {}, {}, false, "_GONE"),
              "000003");
    EXPECT_EQ(prompt.lastText(), "Record uit wachtbestand niet gevonden of ingebruik : _GONE");
    EXPECT_EQ(stored("000003")[d1::ds_bschlnaam], "Nieuw");
}

// Tests the search by itself, without applying anything. A code means found, "-1" means no
// dossier, and an empty text means that the search could not be carried out, which comes with a
// message.
TEST_F(DossierUpdateTest, ARecordFindsItsDossierByAssignmentOrByTheExpertsNumber)
{
    addDossier("000044", 0, "");
    // Calls the search directly, so no Init and no dataIn are involved and the cases can follow
    // one another without changing the dossiers.
    const auto found = [&](const QStringList& lines) {
        return engine.decodedatazoekdossier(recordText(lines), false, false).code;
    };
    EXPECT_EQ(found(placing("812", "E/6000044/EXP")), "000042") << "the assignment number comes first";
    EXPECT_EQ(found(placing("0", "E/6000044/EXP")), "000044");
    EXPECT_EQ(found(placing("0", "E/6000044/EXP", "B")), "-1") << "a dossier of the other kind";
    // Assignment 0 sends the search to the expert's number, but 000042 already holds assignment
    // 812, so it may not be claimed that way.
    EXPECT_EQ(found(placing("0", "E/6000042/EXP")), "-1") << "a dossier with an assignment of its own";
    EXPECT_EQ(found(placing("0")), "-1");
    EXPECT_TRUE(prompt.texts().isEmpty());

    struct Case {
        QStringList lines;
        QString message;
    };
    // Only the second half of a dossier is stored, which makes 000045 findable by its assignment
    // but not usable.
    ctx.db.insert(db::Row(d2::table).set(d2::ds_code, "000045").set(d2::ds_uinformopdrnr, Decimal(845)));
    // The second case holds both blocks in the wrong order and is told as a lack of block 02, so
    // block 02 counts only after block 01.
    for (const Case& c : {Case{placing("845"), "Dossier corrupt : 000045"},
                          Case{{blockLine(2), blockLine(1)}, "Blok 02 niet gevonden (dossiernummer)"},
                          Case{{blockLine(2)}, "Blok 01 niet gevonden (dossiernummer)"}}) {
        EXPECT_EQ(found(c.lines), "");
        EXPECT_EQ(prompt.takeTexts(), QStringList{c.message});
    }
    // The removals add up: in the second round both mapping rows are gone, and the message names
    // ZZ, so that one is checked before E4. A new engine is used each time because the fixture's
    // engine has already worked with the full mapping.
    for (const QString code : {"E4", "ZZ"}) {
        ctx.db.remove(informex::table, informex::if_informnr == code);
        TestedExchange fresh(ctx);
        EXPECT_EQ(fresh.decodedatazoekdossier(recordText(placing("0")), false, false).code, "");
    }
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Dossiernummer deskundige (E4) niet gedefineerd",
                                               "Informexnummer (ZZZZ) niet gedefineerd"}));
}

// The codes come in ascending order, each followed by a blank, and the dossier that asks is left
// out.
TEST_F(DossierUpdateTest, TheOtherDossiersOfAPlateAreNamed)
{
    addDossier("000010", 0, "1ABC123");
    addDossier("000030", 0, "1ABC123");
    EXPECT_EQ(engine.voorgaande_dossiers("1ABC123", "000042"), "000010 000030 ");
    EXPECT_EQ(engine.voorgaande_dossiers("", "000042"), "");
    // Another dossier now really has the plate "GEEN", so the empty result shows that this word is
    // not searched for as a plate.
    addDossier("000031", 0, "GEEN");
    EXPECT_EQ(engine.voorgaande_dossiers("GEEN", "000042"), "");
}

// Block 12 is read at fixed positions, without mapping rows. Its data are taken over as long as
// ds_vcontrolediv is not set, and taking them over sets it. Which plate is stored depends on the
// block that follows.
TEST_F(DossierUpdateTest, TheRegistrationDataAreTakenOverOnce)
{
    // Numbers lose their leading zeros, so "01598" becomes 1598, and dates are year, month and day
    // in two digits each. The last date has month 13 and must end as an empty date.
    const QString registration = blockLine(12, {{3, "1XYZ99"},
                                                {9, "VOLKSWAGEN"},
                                                {29, "GOLF"},
                                                {43, "PVG1234"},
                                                {50, "01598"},
                                                {55, "0085"},
                                                {59, "B"},
                                                {60, "180301"},
                                                {66, "991301"}});
    struct Case {
        QStringList after;
        QString plate;
    };
    // Without a block 13, or with a blank one, the plate of block 12 counts. With something at
    // position 5 of block 13, the plate at its position 119 decides: 2NEW777 is taken, and a blank
    // there leaves the dossier's own plate as it was.
    const std::vector<Case> cases = {
        {{blockLine(14)}, "1XYZ99"},
        {{blockLine(13, {{5, "X"}, {119, "2NEW777"}})}, "2NEW777"},
        {{blockLine(13, {{5, "X"}})}, "1ABC123"},
        {{blockLine(13)}, "1XYZ99"},
    };
    for (const Case& c : cases) {
        // Both fields are set back before each case: with the mark still on, the registration data
        // would be skipped, and the old plate has to differ from both received ones.
        ctx.db.update(d1::table, d1::ds_code == QString("000042"),
                      {db::assign(d1::ds_vcontrolediv, false), db::assign(d1::ds_vplaat, QString("1ABC123"))});
        apply(placing("812") + QStringList{registration} + c.after);
        EXPECT_EQ(stored()[d1::ds_vplaat], c.plate) << c.after[0].simplified().toStdString();
    }
    const db::Row dossier = stored();
    EXPECT_TRUE(dossier[d1::ds_vcontrolediv]);
    EXPECT_EQ(dossier[d1::ds_vmerkdiv], "VOLKSWAGEN");
    EXPECT_EQ(dossier[d1::ds_vmodeldiv], "GOLF");
    EXPECT_EQ(dossier[d1::ds_vpvg], "PVG1234");
    EXPECT_EQ(dossier[d1::ds_vcyclinder], Decimal(1598));
    EXPECT_EQ(dossier[d1::ds_vvermogen], Decimal(85));
    EXPECT_EQ(dossier[d1::ds_vbrandst], "B");
    EXPECT_EQ(dossier[d1::ds_v1stgb], QDate(2018, 3, 1));
    EXPECT_EQ(dossier[d1::ds_vlaatstegb], QDate()) << "no valid date";

    // Taken over already, or a plate "N": the plate stays.
    apply(placing("812") + QStringList{blockLine(12, {{3, "9OTHER"}})});
    EXPECT_EQ(stored()[d1::ds_vplaat], "1XYZ99");
    // With the mark taken off again, only the value "N" itself can be the reason that the plate
    // stays.
    ctx.db.update(d1::table, d1::ds_code == QString("000042"), {db::assign(d1::ds_vcontrolediv, false)});
    apply(placing("812") + QStringList{blockLine(12, {{3, "N"}})});
    EXPECT_EQ(stored()[d1::ds_vplaat], "1XYZ99");
}

// Model 999999 gives way to the text of block 61, while a real model number such as 123456 keeps
// both fields untouched. The options of block 62 start every 22 positions, at 3, 25, 47, 69 and
// 91, and are joined without a separator.
TEST_F(DossierUpdateTest, AModelUnknownToTheCalculationIsTakenFromItsBlocks)
{
    for (const QString& model : {QString("999999"), QString("123456")}) {
        ctx.db.update(d1::table, d1::ds_code == QString("000042"),
                      {db::assign(d1::ds_atypemodel, model), db::assign(d1::ds_auitvoeringen, QString())});
        apply(placing("812") + QStringList{blockLine(61, {{3, "GOLF7TDI"}}),
                                           blockLine(62, {{3, "A1"}, {25, "B2"}, {47, "C3"}, {69, "D4"}, {91, "E5"}})});
        EXPECT_EQ(stored()[d1::ds_atypemodel], model == "999999" ? "GOLF7TDI" : model);
        EXPECT_EQ(stored()[d1::ds_auitvoeringen], model == "999999" ? "A1B2C3D4E5" : "");
    }
}

// The last argument of apply marks the record as a vehicle answer. Blocks 20 and 51 are mapped to
// the same field, so FORD being ignored and OPEL being stored shows that the block decides, not
// the field.
TEST_F(DossierUpdateTest, AVehicleAnswerReadsOnlyTheVehicleBlocks)
{
    apply(placing("812") + QStringList{blockLine(20, {{3, "FORD"}}), blockLine(4, {{3, "Somebody"}})}, false, {}, {},
          true);
    EXPECT_EQ(stored()[d1::ds_vmerk], "");
    EXPECT_EQ(stored()[d1::ds_bschlnaam], "Peeters Jan");
    apply(placing("812") + QStringList{blockLine(51, {{3, "OPEL"}})}, false, {}, {}, true);
    EXPECT_EQ(stored()[d1::ds_vmerk], "OPEL");

    // Not found: nothing is applied, and nothing waits.
    EXPECT_EQ(apply(placing("555", "nobody"), false, {}, {}, true), "");
    EXPECT_EQ(count(dw::table), 0);
}

// Sends one record with all the repeating blocks and checks every resulting row, then repeats the
// offer. Rows are numbered within the dossier in steps of 20, from 000020 on.
TEST_F(DossierUpdateTest, RepeatingBlocksBecomeNumberedRowsOfTheDossier)
{
    // Leftovers of an earlier calculation and an earlier case list. They have to disappear, and
    // numbering has to start at 000020 again and not go on after 000140.
    ctx.db.insert(db::Row(dosauxgb::table).set(dosauxgb::au_dossier, "000042").set(dosauxgb::au_det, "000140"));
    ctx.db.insert(
        db::Row(dosschadegv::table).set(dosschadegv::sg_dossier, "000042").set(dosschadegv::sg_det, "000020"));
    ctx.db.insert(db::Row(relaties::table)
                      .set(relaties::rl_code, "R00009")
                      .set(relaties::rl_naam, "Wrakken NV")
                      .set(relaties::rl_aansluitnr, "4711"));
    // The record has no date until which an offer is valid; the offer takes this one from the
    // dossier.
    ctx.db.update(d1::table, d1::ds_code == QString("000042"), {db::assign(d1::ds_ioffgld, QDate(2026, 7, 1))});
    // Each block repeats a group of fixed length: 13 positions in block 58, 65 in block 56 and 43
    // in block 57. The second group of block 56 thus starts at 3 + 65 = 68. A group with a blank
    // code gives no row. Blocks 41 and 42 together describe one offer.
    const QStringList lines =
        placing("812") + QStringList{
                             blockLine(19, {{3, "0000555"},
                                            {10, "250101"},
                                            {16, "4711"},
                                            {20, "M1"},
                                            {22, "POL123"},
                                            {36, "SCH9"},
                                            {50, "240601"},
                                            {56, "T"},
                                            {57, "XXXXXXX"},
                                            {64, "00012345"},
                                            {72, "025"},
                                            {75, "0045000"},
                                            {82, "BUMPER"},
                                            {92, "OK"}}),
                             blockLine(19, {{3, "0000556"}, {16, "9999"}}),
                             blockLine(58, {{16, "AB"}, {18, "000012345"}, {27, "-"}, {29, "CD"}, {31, "000000100"}}),
                             blockLine(56, {{3, "REP"},
                                            {6, "0042"},
                                            {10, "0012"},
                                            {14, "-"},
                                            {15, "BUMPER VOOR"},
                                            {34, "REF-1"},
                                            {55, " 10"},
                                            {58, "2"},
                                            {59, "00004550"},
                                            {68, "LAK"}}),
                             blockLine(57, {{3, "VER"},
                                            {6, "0001"},
                                            {10, "  12"},
                                            {14, "00004550"},
                                            {28, "010"},
                                            {31, "-"},
                                            {32, " 5 "},
                                            {35, "00001000"},
                                            {46, "DEM"}}),
                             blockLine(41, {{3, "001"},
                                            {13, "260610"},
                                            {19, "1430"},
                                            {23, "4711"},
                                            {32, "Wrakken NV"},
                                            {62, "Dok 1"},
                                            {92, "9000"},
                                            {96, "Gent"},
                                            {121, "0912345678"}}),
                             blockLine(42, {{52, "Ophalen vrijdag"}, {119, "00150000"}, {127, "JNY"}}),
                         };
    apply(lines);

    const auto global = ctx.db.rows(db::Query(dosauxgb::tag::code));
    ASSERT_EQ(global.size(), 2) << "the old calculation is replaced; a blank code is no entry";
    EXPECT_EQ(global[0][dosauxgb::au_det], "000020");
    EXPECT_EQ(global[0][dosauxgb::au_code], "AB");
    // The last two of the nine digits are decimals and the sign follows at its own position:
    // 000012345 with "-" gives -123.45.
    EXPECT_EQ(global[0][dosauxgb::au_waarde], "-123.45");
    EXPECT_EQ(global[1][dosauxgb::au_det], "000040");
    EXPECT_EQ(global[1][dosauxgb::au_waarde], "1");

    const auto nonStandard = ctx.db.rows(db::Query(dosauxns::tag::code));
    ASSERT_EQ(nonStandard.size(), 2);
    EXPECT_EQ(nonStandard[0][dosauxns::au_ae], "-12");
    EXPECT_EQ(nonStandard[0][dosauxns::au_oms], "BUMPER VOOR");
    EXPECT_EQ(nonStandard[0][dosauxns::au_ref], "REF-1");
    EXPECT_EQ(nonStandard[0][dosauxns::au_sleet], "10");
    EXPECT_EQ(nonStandard[0][dosauxns::au_aeklas], "2");
    EXPECT_EQ(nonStandard[0][dosauxns::au_prijs], "45.5");
    EXPECT_EQ(nonStandard[1][dosauxns::au_bewerking], "LAK");
    // A blank is treated differently per field: labour units become "0" while a price stays empty.
    EXPECT_EQ(nonStandard[1][dosauxns::au_ae], "0") << "blank labour units";
    EXPECT_EQ(nonStandard[1][dosauxns::au_prijs], "");

    const auto standard = ctx.db.rows(db::Query(dosauxst::tag::code));
    ASSERT_EQ(standard.size(), 2);
    EXPECT_EQ(standard[0][dosauxst::au_ae], "12");
    EXPECT_EQ(standard[0][dosauxst::au_prae], "45.5");
    EXPECT_EQ(standard[0][dosauxst::au_prperc], "-10");
    EXPECT_EQ(standard[0][dosauxst::au_sleet], "5");
    EXPECT_EQ(standard[0][dosauxst::au_prond], "10");
    EXPECT_EQ(standard[1][dosauxst::au_bewerking], "DEM");
    EXPECT_EQ(standard[1][dosauxst::au_prae], "") << "no price is no price, not 0";
    EXPECT_EQ(standard[1][dosauxst::au_prond], "");

    const auto cases = ctx.db.rows(db::Query(dosschadegv::tag::code));
    ASSERT_EQ(cases.size(), 2) << "the earlier list is replaced";
    const db::Row& first = cases[0];
    EXPECT_EQ(first[dosschadegv::sg_det], "000020");
    EXPECT_EQ(first[dosschadegv::sg_opdracht], "0000555");
    EXPECT_EQ(first[dosschadegv::sg_aanstellingdt], QDate(2025, 1, 1));
    // The number 4711 in the block is looked up among the parties and stored as the party's code,
    // together with its name.
    EXPECT_EQ(first[dosschadegv::sg_lrelatie], "R00009");
    EXPECT_EQ(first[dosschadegv::sg_lnaam], "Wrakken NV");
    EXPECT_EQ(first[dosschadegv::sg_polis], "POL123");
    EXPECT_EQ(first[dosschadegv::sg_schadedat], QDate(2024, 6, 1));
    EXPECT_EQ(first[dosschadegv::sg_waarde], *Decimal::parse(QString("123.45")));
    // Unlike the amounts, the duration has one decimal, so "025" is 2.5.
    EXPECT_EQ(first[dosschadegv::sg_duur], *Decimal::parse(QString("2.5")));
    EXPECT_EQ(first[dosschadegv::sg_kmstand], Decimal(45000));
    EXPECT_EQ(first[dosschadegv::sg_schade], "BUMPER");
    EXPECT_EQ(first[dosschadegv::sg_techcontrole], "OK");
    EXPECT_EQ(cases[1][dosschadegv::sg_lrelatie], "") << "an unknown party";

    auto offers = ctx.db.rows(db::Query(wrakopk::table));
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers[0][wrakopk::ok_det], "000020");
    EXPECT_EQ(offers[0][wrakopk::ok_uitgifte], QDate(2026, 6, 10));
    EXPECT_EQ(offers[0][wrakopk::ok_geldig], QDate(2026, 7, 1));
    EXPECT_EQ(offers[0][wrakopk::ok_offuur], "14:30");
    EXPECT_EQ(offers[0][wrakopk::ok_relatie], "R00009");
    EXPECT_EQ(offers[0][wrakopk::ok_rlwpl], "Gent");
    EXPECT_EQ(offers[0][wrakopk::ok_rltel], "0912345678");
    EXPECT_EQ(offers[0][wrakopk::ok_aanmerkingen], "Ophalen vrijdag");
    EXPECT_EQ(offers[0][wrakopk::ok_waarde], Decimal(1500));
    EXPECT_EQ(offers[0][wrakopk::ok_declas] + offers[0][wrakopk::ok_meld] + offers[0][wrakopk::ok_mge], "JNY");
    EXPECT_EQ(events(), QStringList({"XOD", "XVS", "XOF"}));

    // The same offer again keeps its row and number and takes the new values; it is no new offer.
    ctx.db.update(d2::table, d2::ds_code == QString("000042"), {db::assign(d2::ds_woffav, true)});
    QStringList again = placing("812");
    // The number 001 identifies the offer and lets the stored row be found again. Party 8888 is
    // unknown, so the party code is emptied while the name is taken from the record itself.
    again << blockLine(41, {{3, "001"}, {23, "8888"}, {32, "Sloop BV"}}) << blockLine(42);
    apply(again);
    offers = ctx.db.rows(db::Query(wrakopk::table));
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers[0][wrakopk::ok_det], "000020");
    EXPECT_EQ(offers[0][wrakopk::ok_rlnaam], "Sloop BV");
    EXPECT_EQ(offers[0][wrakopk::ok_relatie], "");
    EXPECT_EQ(events(), QStringList({"XOD"}));
    EXPECT_FALSE(stored2()[d2::ds_woffav]) << "the offers came";
    EXPECT_EQ(count(dosauxgb::table), 0) << "a record without a calculation empties it";
}

// Ordinary records replace the calculation and the damage cases. This test covers the three kinds
// that do not simply do so, each on freshly seeded rows.
TEST_F(DossierUpdateTest, ConfirmationsVehicleAnswersAndOutsideEstimatesKeepWhatTheyDoNotBring)
{
    // The log is emptied too, because an ordinary or vehicle record may have left rows there and
    // the last part expects none.
    const auto seed = [&] {
        ctx.db.remove(dosauxgb::table, {});
        ctx.db.remove(dosschadegv::table, {});
        ctx.db.remove(dosinf::table, {});
        ctx.db.insert(db::Row(dosauxgb::table).set(dosauxgb::au_dossier, "000042").set(dosauxgb::au_det, "000140"));
        ctx.db.insert(
            db::Row(dosschadegv::table).set(dosschadegv::sg_dossier, "000042").set(dosschadegv::sg_det, "000020"));
    };
    const QStringList blocks{blockLine(4, {{3, "Estimate Name"}}), blockLine(19, {{3, "0000555"}}),
                             blockLine(58, {{3, "AB"}, {5, "000000100"}})};

    seed();
    ctx.db.update(d1::table, d1::ds_code == QString("000042"), {db::assign(d1::ds_infwbev, true)});
    apply(placing("812") + blocks);
    // The seeded row 000140 stays and the new one is numbered 140 + 20 = 160.
    EXPECT_EQ(ctx.db.rows(db::Query(dosauxgb::tag::code)).back()[dosauxgb::au_det], "000160") << "added after";
    EXPECT_EQ(count(dosschadegv::table), 2);

    seed();
    apply(placing("812") + QStringList{blockLine(58, {{3, "AB"}})}, false, {}, {}, true);
    EXPECT_EQ(count(dosauxgb::table), 2) << "a vehicle answer adds too";

    // An outside estimate: its calculation replaces the dossier's, its other fields and damage cases stay out.
    seed();
    // The estimate number is held in a field of its own. No dossier has 4444 as its assignment, so
    // the record finds 000042 through this field.
    ctx.db.update(d2::table, d2::ds_code == QString("000042"), {db::assign(d2::ds_wdbesteknr, Decimal(4444))});
    EXPECT_EQ(apply(placing("4444") + blocks), "000042");
    EXPECT_EQ(stored()[d1::ds_bschlnaam], "Peeters Jan");
    EXPECT_EQ(stored2()[d2::ds_wdbesteknr], Decimal()) << "the estimate has been read";
    EXPECT_EQ(count(dosschadegv::table), 1);
    const auto global = ctx.db.rows(db::Query(dosauxgb::tag::code));
    ASSERT_EQ(global.size(), 1);
    EXPECT_EQ(global[0][dosauxgb::au_det], "000020");
    EXPECT_TRUE(engine.curUpdInfDos.empty());
    EXPECT_EQ(count(dosinf::table), 0);
}

// Runs a whole recorded file with two records through decode, first while the known dossier is
// locked and then while it is free. The hooks for letters and lists write down their calls in one
// list, which makes their mutual order testable.
TEST_F(DossierUpdateTest, AReceivedFileUpdatesItsKnownDossierAndKeepsTheOtherWaiting)
{
    QTemporaryDir home;
    ctx.appl.progdir = home.path();
    ctx.sysvar.informex_importbestand = ORBELIN_CLAIMS_RECORDED "/result_two_dossiers.txt";
    addDossier("000050", 0, "7QQQ01", QDate(2026, 3, 15));
    QStringList steps;
    engine.letters = [&](office::KivAutoCollection& events, office::ReceivedLists& lists) {
        for (const office::KivAutoEvent& event : events.events())
            steps << "letter " + event.event + " " + event.dossier;
        // Received lists are counted from 1, and the loop ends at the first number that yields
        // none. The text is cut to six characters, hence "OVERZI" in the expected steps.
        for (int i = 1; const auto list = lists.getRecord(i); ++i)
            steps << "list " + list->dossier + " " + list->data.left(6);
    };
    engine.openListForm = [&](ListPrintRequest& request) {
        QString pages = "print on pages";
        for (const db::Row& row : request.cursor->rows)
            pages += " " + row.value(request.cursor->cur_pagina).toString();
        steps << pages;
    };
    const auto logOf = [&](const QString& code) { return ctx.db.count(db::Query(dosinf::tag::dossier, {code})); };

    // A colleague has the known dossier open: it is not written at all, and the other record still waits.
    {
        test::TestUser bob(firm, "BOB");
        const db::EditLock held = bob.ctx.db.tryLock(stored());
        ASSERT_TRUE(held);
        engine.decode({});
    }
    // Looks for this one message among all of them, since decode may show others during the run.
    EXPECT_TRUE(prompt.texts().contains("Dossier corrupt : 000042"));
    EXPECT_EQ(stored()[d1::ds_bschlnaam], "Peeters Jan");
    EXPECT_EQ(stored()[d1::ds_lschadedat], QDate());
    EXPECT_TRUE(engine.curUpdInf.empty());
    EXPECT_EQ(logOf("000042"), 0);
    // Only letters are ruled out here; lists may still be handed on when the dossier is locked.
    EXPECT_FALSE(steps.join("|").contains("letter")) << steps.join("|").toStdString();
    EXPECT_EQ(ctx.db.rows(db::Query(dw::table)).at(0)[dw::dw_dossier], "000050");

    steps.clear();
    // The second run reads the same file, so the waiting row of the first run is removed to let
    // the count of one below speak for the second run alone.
    ctx.db.remove(dw::table, {});
    engine.decode({});
    const db::Row dossier = stored();
    EXPECT_EQ(dossier[d1::ds_bschlnaam], "Peeters Johan");
    EXPECT_EQ(dossier[d1::ds_lschadedat], QDate(2026, 3, 15));
    EXPECT_EQ(dossier[d1::ds_uonderdelen], *Decimal::parse(QString("1234.56")));
    QStringList changed;
    for (const KivInformex::Change& change : engine.curUpdInf)
        changed << change.dossier + " " + change.informex;
    EXPECT_EQ(changed, QStringList({"000042 A1", "000042 DD", "000042 UO"}));
    EXPECT_EQ(steps, QStringList({"letter XWZ 000042", "letter XOD 000042", "list 000042 INF504", "list  OVERZI",
                                  "print on pages 1 2 2"}))
        << "one XWZ, and the lists after the letters";
    // The locked run logged nothing, so all three rows come from the second run.
    EXPECT_EQ(logOf("000042"), 3) << "the record and both of its lists";
    const auto waiting = ctx.db.rows(db::Query(dw::table));
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting[0][dw::dw_informopdrnr], Decimal(999));
    EXPECT_EQ(waiting[0][dw::dw_dossier], "000050");
    EXPECT_EQ(waiting[0][dw::dw_bschlnaam], "Dubois Marie");
}

// Photos move from the folder of the assignment to that of the dossier file by file. One failed
// copy must neither delete its source nor stop the others from moving.
TEST_F(DossierUpdateTest, PhotosLeaveTheirFolderOnlyOnceCopied)
{
    QDir().mkpath(photos.filePath("I812/Informex/02"));
    writeFile(photos.filePath("I812/a.jpg"), "a");
    writeFile(photos.filePath("I812/Informex/02/b.jpg"), "b");
    // A folder where the copy of b.jpg would go makes that copy fail.
    QDir().mkpath(photos.filePath("A000042/Informex/02/b.jpg"));
    apply(placing("812"));
    EXPECT_EQ(readFile(photos.filePath("A000042/a.jpg")), "a");
    EXPECT_FALSE(QFile::exists(photos.filePath("I812/a.jpg")));
    EXPECT_EQ(readFile(photos.filePath("I812/Informex/02/b.jpg")), "b") << "not copied, so kept";
}

} // namespace
} // namespace orbelin::claims
