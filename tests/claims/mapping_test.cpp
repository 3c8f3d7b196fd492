/*
 * Checks how rows of a mapping turn received block lines into dossier fields, and dossier fields
 * into an outgoing text. The helpers for values, lines and references come first and need no
 * database. The fixture then joins two rows held in memory into one record, and its tests apply a
 * line to that record or export it, comparing the fields, the lists filled by callbacks and the
 * prompts. The last two tests store the mapping itself, covering replacement, a save that fails
 * and a lock held by another user. Expected texts follow the order of the rows, so moving a row
 * changes them.
 */
#include "claims/mapping.h"

#include "core/context.h"
#include "platform/db/database.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"
#include "schema/relaties.h"
#include "support/firm/firm.h"

namespace orbelin::claims {
namespace {

using namespace std::chrono_literals;

db::Row mappingRow(const QString& code, const QString& expression)
{
    return db::Row(informex::table).set(informex::if_informnr, code).set(informex::if_expr, expression);
}

// The code is built from the start position, so a failure in the row that starts at 3 is reported
// as I3, and two rows with the same start share a code. Positions count from 1, include both ends
// and count the two digits of the block number: 3 to 9 are the first seven characters after it.
db::Row importRow(const QString& target, int block, int from, int to)
{
    return mappingRow("I" + QString::number(from), target)
        .set(informex::if_import, true)
        .set(informex::if_blok, Decimal(block))
        .set(informex::if_vanpos, Decimal(from))
        .set(informex::if_totpos, Decimal(to));
}

TEST(ImportValues, ReceivedTextsTakeTheirFieldsType)
{
    // The century of a two-digit year depends on the current date, so the test passes a fixed one.
    // With 2026 as the current year, 46 is read as 2046 and 47 as 1947.
    const QDate today(2026, 6, 15);
    struct Case {
        QString text;
        ValueType type;
        Value expected;
    };
    // A number carries its sign behind it, so 0012- becomes -12. Unreadable input gives an empty
    // value of the field's type instead of an error, as with month 13 or a date with slashes, and
    // text keeps its blanks.
    const std::vector<Case> cases = {
        {"0012-", ValueType::Number, Decimal(-12)},
        {" 1250.50+", ValueType::Number, *Decimal::parse(QString("1250.5"))},
        {"abc", ValueType::Number, Decimal()},
        {"190315", ValueType::Date, QDate(2019, 3, 15)},
        // A damage date of this year, and the last year that still lies ahead, stay in this century.
        {"260315", ValueType::Date, QDate(2026, 3, 15)},
        {"460101", ValueType::Date, QDate(2046, 1, 1)},
        {"470101", ValueType::Date, QDate(1947, 1, 1)},
        {"20260315", ValueType::Date, QDate(2026, 3, 15)},
        {"261315", ValueType::Date, QDate()},
        {"15/03/26", ValueType::Date, QDate()},
        {" AB 1 ", ValueType::Text, QString(" AB 1 ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importValue(c.text, c.type, today), c.expected) << c.text.toStdString();
}

TEST(ImportValues, AValueRunsOnIntoTheNextBlockOnly)
{
    // The line has 2 + 127 + 3 = 132 characters, so ABC fills its last three places, offsets 129
    // to 131.
    const QString block4 = "04" + QString(127, 'x') + "ABC";
    const QString working = workingLine(block4, "05DEFG");
    // Two blocks of 132 characters are joined. The second loses its block number and is filled up
    // with blanks, which puts DEFG at offset 132, directly behind ABC.
    ASSERT_EQ(working.size(), 264);
    EXPECT_EQ(working.mid(129, 7), "ABCDEFG");
    // Block 06 does not follow 04, so its text must not leak in; blanks take its place, just as
    // when there is no next line.
    EXPECT_EQ(workingLine(block4, "06DEFG").mid(129, 7), "ABC    ");
    EXPECT_EQ(workingLine(block4, "").mid(129, 7), "ABC    ");
}

TEST(MappingRows, ATargetIsOneFieldReference)
{
    EXPECT_EQ(singleFieldReference(" .ds_Vplaat "), "ds_vplaat");
    EXPECT_EQ(singleFieldReference("ds_vplaat"), "ds_vplaat");
    for (const char* text : {"", ".ds_a + .ds_b", "UPPER(.ds_a)", "a.b", ". AND."})
        EXPECT_EQ(singleFieldReference(text), "") << text;

    // A bad row does not stop the mapping from being built. Each row keeps its own import and
    // export error, so the function call used as an import target and the broken expression are
    // told apart.
    const InformexMapping mapping(
        {mappingRow("ZZ", ".ds_code"), importRow("UPPER(.ds_vplaat)", 1, 3, 9), mappingRow(" E4", "((")});
    EXPECT_EQ(mapping.byCode("E4 ")->code, "E4");
    EXPECT_EQ(mapping.byCode("zz"), nullptr) << "codes compare exactly";
    EXPECT_TRUE(mapping.byCode("ZZ")->exportError.isEmpty());
    EXPECT_FALSE(mapping.rows()[1].importError.isEmpty());
    EXPECT_TRUE(mapping.rows()[2].exportError.startsWith("(("));
}

db::Row exportRow(const QString& code, const QString& expression)
{
    return mappingRow(code, expression).set(informex::if_export, true);
}

class MappingTest : public test::EmptyFirmTest {
protected:
    db::Row dossier{dossiers::table};
    db::Row dossier2{dossiers2::table};
    // The record points at the two rows above, so a value written through it shows up in dossier
    // or dossier2, whichever has the field.
    MappedRecord record{{&dossier, &dossier2}};
    QStringList failures;
    QStringList missing;
    QStringList changes;

    // The callbacks append to the fixture's lists, which are not cleared between calls, so a
    // second import adds to what the first one left.
    ImportOptions options()
    {
        return {.changed =
                    [this](const MappingRow& row, const MappedRecord::Place& place, const Value& old) {
                        // The place already holds the new value here, so comparing it with the old
                        // one keeps rows that changed nothing out of the list.
                        if (old != place.row->value(*place.field))
                            changes << row.target;
                    },
                .partyMissing = [this](const MappingRow&, const QString& number) { missing << number; },
                .failed = [this](const QString& message) { failures << message; }};
    }
};

TEST_F(MappingTest, ABlockLineIsReadThroughItsRows)
{
    ctx.db.insert(db::Row(relaties::table)
                      .set(relaties::rl_code, "R00007")
                      .set(relaties::rl_naam, "Assurances du Nord")
                      .set(relaties::rl_aansluitnr, "4711"));
    dossier.set(dossiers::ds_vmerk, "OPEL").set(dossiers::ds_vmodel, "Astra");
    const InformexMapping mapping({
        importRow(".ds_vplaat", 1, 3, 9).set(informex::if_impfunctie, "UPPER($)"),
        importRow(".ds_datum", 1, 10, 15),
        importRow(".ds_schadebedrag", 1, 16, 21),
        // An empty value leaves the field, unless the row says otherwise.
        importRow(".ds_vmerk", 1, 22, 25),
        importRow(".ds_vmodel", 1, 22, 25).set(informex::if_infupdleeg, true),
        importRow(".ds_hnaam", 1, 26, 29)
            .set(informex::if_infrelatie, "Y")
            .set(informex::if_infrelatienaam, ".ds_bschlnaam"),
        importRow(".ds_utaal", 1, 30, 30).set(informex::if_impiff, ".ds_vmerk = 'OPEL'"),
        importRow(".ds_code", 1, 31, 31).set(informex::if_impiff, ".ds_vmerk = 'FORD'"),
        importRow(".ds_schadebedrag", 1, 3, 9).set(informex::if_impfunctie, "$ + 'x'"),
        importRow(".ds_nietbestaand", 1, 3, 4),
        importRow(".ds_vplaat", 2, 3, 4),
    });
    // Counted from 1, the line holds the plate at 3 to 9, the date at 10 to 15, 0012- at 16 to 21,
    // blanks at 22 to 25, 4711 at 26 to 29, F at 30 and Z at 31. The row for block 2 finds nothing
    // to do here.
    applyImportLine(ctx, mapping, record, "011abc23 2603150012-     4711FZ", "03", options());

    EXPECT_EQ(dossier[dossiers::ds_vplaat], "1ABC23");
    EXPECT_EQ(dossier[dossiers::ds_datum], QDate(2026, 3, 15));
    EXPECT_EQ(dossier[dossiers::ds_schadebedrag], Decimal(-12));
    EXPECT_EQ(dossier[dossiers::ds_vmerk], "OPEL");
    EXPECT_EQ(dossier[dossiers::ds_vmodel], "");
    EXPECT_EQ(dossier[dossiers::ds_hnaam], "R00007");
    EXPECT_EQ(dossier[dossiers::ds_bschlnaam], "Assurances du Nord");
    EXPECT_EQ(dossier2[dossiers2::ds_utaal], "F");
    EXPECT_EQ(dossier[dossiers::ds_code], "");
    EXPECT_EQ(failures.size(), 2) << failures.join("|").toStdString();
    EXPECT_TRUE(failures.value(0).startsWith("error in expressie : ds_schadebedrag/I3\r\n\r\n"));
    EXPECT_TRUE(failures.value(1).startsWith("error in expressie : ds_nietbestaand/I3"));
    EXPECT_TRUE(missing.isEmpty());
    // The list follows the rows. The name filled in beside ds_hnaam gets no entry of its own, and
    // ds_vmerk is absent because the blank left it alone.
    EXPECT_EQ(changes, QStringList({"ds_vplaat", "ds_datum", "ds_schadebedrag", "ds_vmodel", "ds_hnaam", "ds_utaal"}));

    applyImportLine(ctx, mapping, record, "01                       0815", "", options());
    // The number is reported padded to nine characters, while the field holds it without the
    // blanks.
    EXPECT_EQ(missing, QStringList{"0815     "});
    EXPECT_EQ(dossier[dossiers::ds_hnaam], "0815") << "an unknown number stays as received";
}

TEST_F(MappingTest, TheRecordGoesOutRowByRowInTheMappingsOrder)
{
    dossier.set(dossiers::ds_code, "000101")
        .set(dossiers::ds_vplaat, " 1abc23 ")
        .set(dossiers::ds_vmerk, "x@60@forged")
        .set(dossiers::ds_schadebedrag, *Decimal::parse(QString("1250.50")))
        .set(dossiers::ds_datum, QDate(2026, 3, 15));
    // Rows 13 and 14 differ only in if_doorsturenleeg, which sends an empty field as 14@@. Row 16
    // has a condition that is text, not a yes or no, and counts as invalid. A row without a code
    // is skipped before its expression is looked at, so its (( gives no prompt.
    const InformexMapping mapping({
        exportRow("ZZ", ".ds_vplaat").set(informex::if_maxlen, Decimal(4)),
        exportRow("10", ".ds_schadebedrag").set(informex::if_audatex, true),
        exportRow("11", ".ds_datum"),
        exportRow("12", ".ds_code = '000101'"),
        exportRow("13", ".ds_hnaam"),
        exportRow("14", ".ds_hnaam").set(informex::if_doorsturenleeg, true),
        exportRow("15", ".ds_code").set(informex::if_expiff, ".ds_vmodel = 'FORD'"),
        exportRow("16", ".ds_code").set(informex::if_expiff, ".ds_code"),
        exportRow("17", ".ds_onbekend"),
        exportRow("18", "(("),
        // A row whose condition does not hold is not sent, however its expression reads; a broken condition is told
        // as the condition.
        exportRow("22", "((").set(informex::if_expiff, ".ds_code = 'x'"),
        exportRow("23", "((").set(informex::if_expiff, ".ds_code = ("),
        exportRow("", "(("),
        mappingRow("19", ".ds_code"),
        exportRow("", ".ds_code"),
        exportRow("20", ".ds_hnaam").set(informex::if_audatex, true),
        exportRow("21", ".ds_vmerk"),
    });
    // Blanks are trimmed before the text is cut to if_maxlen, otherwise ZZ would lose a character.
    // An @ inside a value becomes ^, so data cannot open a field of its own.
    EXPECT_EQ(exportFields(ctx, mapping, record), "ZZ@1ABC@10@1250.5@11@150326@12@Y@14@@21@X^60^FORGED@");
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Ongeldige expressie : .ds_code", "Ongeldige expressie : .ds_onbekend",
                                               "Ongeldige expressie : ((", "Ongeldige expressie : .ds_code = ("}));

    // An info pad takes only the rows marked if_audatex and writes amounts with two decimals; row
    // 20 is marked too, but is empty.
    EXPECT_EQ(exportFields(ctx, mapping, record, {.infoPad = true, .decimalSign = ","}), "10@1250,50@");
    const InformexMapping cleaned({exportRow("P2", ".ds_vplaat")});
    EXPECT_EQ(exportFields(ctx, cleaned, record, {.cleanText = [](const QString& text) { return text + "@!"; }}),
              "P2@1ABC23^!@")
        << "what the cleaning adds is cleaned too";
}

TEST_F(MappingTest, ASaveReplacesTheWholeMappingInListOrder)
{
    ASSERT_TRUE(saveMapping(ctx, {mappingRow("E4", ".ds_code"), mappingRow("ZZ", ".ds_vplaat")}));
    ASSERT_TRUE(saveMapping(ctx, {mappingRow("ZZ", ".ds_vplaat").set(informex::if_mldleeg, true),
                                  mappingRow("E4", ".ds_code"), mappingRow("0", "")}));
    const InformexMapping saved = InformexMapping::load(ctx);
    ASSERT_EQ(saved.rows().size(), 3);
    EXPECT_EQ(saved.rows()[0].code, "ZZ");
    // The order number comes from the place in the list, starting at 1, and loading returns the
    // rows in that order.
    EXPECT_EQ(saved.rows()[0].row[informex::if_volgorde], Decimal(1));
    EXPECT_TRUE(saved.rows()[0].row[informex::if_mldleeg]);
    EXPECT_EQ(saved.rows()[2].row[informex::if_volgorde], Decimal(3));

    // A save that breaks off halfway leaves the mapping as it was.
    EXPECT_ANY_THROW(
        saveMapping(ctx, {mappingRow("A1", ""), mappingRow("A2", "").set(informex::if_blok, Decimal(99999))}));
    EXPECT_EQ(InformexMapping::load(ctx).rows().size(), 3);

    ASSERT_TRUE(saveMapping(ctx, {}));
    EXPECT_TRUE(InformexMapping::load(ctx).rows().empty());
}

TEST_F(MappingTest, AColleaguesSaveIsWaitedFor)
{
    test::TestUser bob(firm, "BOB");
    // Bob takes the same named lock as the save, so the name must match exactly. The save waits up
    // to 200ms, then gives up with a prompt and writes nothing.
    db::EditLock saving = bob.ctx.db.tryLock("informex mapping");
    ASSERT_TRUE(saving);
    EXPECT_FALSE(saveMapping(ctx, {mappingRow("ZZ", "")}, 200ms));
    EXPECT_EQ(prompt.lastText(), "De Informex definitie wordt door een andere gebruiker bewaard. Probeer opnieuw.");
    EXPECT_EQ(ctx.db.count(db::Query(informex::table)), 0);
    saving.release();
    EXPECT_TRUE(saveMapping(ctx, {mappingRow("ZZ", "")}, 200ms));
}

} // namespace
} // namespace orbelin::claims
