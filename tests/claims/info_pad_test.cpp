/*
 * Feeds info pad texts to `decodeinfopad` and checks what reaches the dossier and its calculation
 * tables. A pad is a row of @code@value pairs that opens with K and the dossier number; mapped
 * codes fill dossier fields, while the M, N and P codes build calculation rows. A dossier consists
 * of a row in each of two tables, and both must be locked before anything is written. Messages
 * wait until those locks are gone, which the tests check by letting a second user try them while a
 * message is shown.
 */
#include "claims/exchange.h"
#include "claims/tested_engine.h"

#include "platform/db/database.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/informex.h"
#include "support/firm/firm.h"

namespace orbelin::claims {
namespace {

namespace d1 = dossiers;
namespace d2 = dossiers2;

// Holds one dossier with its two rows, four mapped fields of different kinds and an older
// calculation. The text, number and date fields each ask for their own conversion, and ds_vkmstand
// is there to be left alone.
class InfoPadTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        int order = 0;
        for (const auto& [code, target] : {std::pair{"A1", ".ds_bschlnaam"}, std::pair{"UO", ".ds_uonderdelen"},
                                           std::pair{"DD", ".ds_lschadedat"}, std::pair{"KM", ".ds_vkmstand"}})
            ctx.db.insert(db::Row(informex::table)
                              .set(informex::if_informnr, code)
                              .set(informex::if_expr, target)
                              .set(informex::if_audatex, true)
                              .set(informex::if_volgorde, Decimal(++order)));
        ctx.db.insert(db::Row(d1::table)
                          .set(d1::ds_code, "000123")
                          .set(d1::ds_bschlnaam, "Peeters Jan")
                          .set(d1::ds_vkmstand, "120000"));
        // The pad needs this second row as well; without it the dossier could not be locked whole.
        ctx.db.insert(db::Row(d2::table).set(d2::ds_code, "000123"));
        // An earlier calculation, which the pad replaces whole.
        for (const char* det : {"000020", "000040", "000060"})
            ctx.db.insert(db::Row(dosauxgb::table)
                              .set(dosauxgb::au_dossier, "000123")
                              .set(dosauxgb::au_det, det)
                              .set(dosauxgb::au_code, "ZZ"));
        ctx.db.insert(db::Row(dosauxst::table).set(dosauxst::au_dossier, "000123").set(dosauxst::au_det, "000020"));
    }

    // Gives the rows of a calculation table as texts such as "000020|AB|100.5", sorted by au_det
    // so that the order does not hang on storage. The table must have that column, and the chosen
    // fields must share one type, which the caller names.
    template <class Field>
    QStringList rowsOf(const db::Table& table, std::initializer_list<const Field*> fields)
    {
        QStringList rows;
        for (const db::Row& row : ctx.db.rows(db::Query(table).orderBy(db::Order{table.field("au_det")}))) {
            QStringList values;
            for (const Field* field : fields)
                values << row[*field];
            rows << values.join("|");
        }
        return rows;
    }

    db::Row dossier() { return *ctx.db.find(d1::tag::code, {QString("000123")}); }

    TestedExchange engine{ctx};
};

// A1 comes twice, and the later, split value is the one expected. N1 is cut by position: ABC,
// 1234, then 12 and 005 without their blanks. The second N3 follows A1 and not an N1, and XQ has
// no mapping.
const QString pad = "@K@E000123@A1@  Peeters Johan @UO@12.50-@DD@311220@M5@AB  100.5@N1@ABC1234  12 005"
                    "@N5@ 42.1@N3@7.5@A1@\r\nPeeters \r\nJohan@N3@9@P1@XYZ0001  250.00@P2@ Bumper  rechts "
                    "@P4@REF-1@P5@0003 010B@M5@CD7@XQ@ignored@";

TEST_F(InfoPadTest, APadReplacesTheCalculationAndWritesItsFields)
{
    ASSERT_TRUE(engine.decodeinfopad(pad));
    const db::Row written = dossier();
    EXPECT_EQ(written[d1::ds_bschlnaam], "Peeters Johan") << "fields split over lines are read as one";
    EXPECT_EQ(written[d1::ds_uonderdelen], *Decimal::parse(QString("-12.5")));
    EXPECT_EQ(written[d1::ds_lschadedat], QDate(2020, 12, 31));
    EXPECT_EQ(written[d1::ds_vkmstand], "120000") << "a field the pad does not carry keeps its value";
    // Rows are numbered in steps of 20, so the second M5 gets 000040 even though it stands after
    // the N and P parts.
    EXPECT_EQ(
        rowsOf<db::Field<QString>>(dosauxgb::table, {&dosauxgb::au_det, &dosauxgb::au_code, &dosauxgb::au_waarde}),
        QStringList({"000020|AB|100.5", "000040|CD|7"}));
    EXPECT_EQ(rowsOf<db::Field<QString>>(dosauxst::table, {&dosauxst::au_det, &dosauxst::au_bewerking,
                                                           &dosauxst::au_index, &dosauxst::au_ae, &dosauxst::au_sleet,
                                                           &dosauxst::au_prae, &dosauxst::au_prond}),
              QStringList({"000020|ABC|1234|12|005|42.1|7.5"}))
        << "N5 and N3 after N1 go into its row; the N3 after a mapped field is passed over";
    EXPECT_EQ(rowsOf<db::Field<QString>>(
                  dosauxns::table, {&dosauxns::au_det, &dosauxns::au_bewerking, &dosauxns::au_prijs, &dosauxns::au_oms,
                                    &dosauxns::au_ref, &dosauxns::au_ae, &dosauxns::au_sleet, &dosauxns::au_aeklas}),
              QStringList({"000020|XYZ|250.00|Bumper  rechts|REF-1|0003|010|B"}));
    // The unmapped XQ and the stray N3 are passed over without a message.
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Numbers drop their commas; year digits count within twenty years from today; without global codes the pad
    // warns, after writing.
    ASSERT_TRUE(engine.decodeinfopad("@K@E000123@UO@1,5@DD@311247@"));
    EXPECT_EQ(dossier()[d1::ds_uonderdelen], Decimal(15));
    EXPECT_EQ(dossier()[d1::ds_lschadedat], QDate(1947, 12, 31));
    // The pad carries no calculation at all, yet the rows of the first pad still go.
    EXPECT_EQ(ctx.db.count(db::Query(dosauxgb::table)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(dosauxns::table)), 0);
    EXPECT_EQ(prompt.lastText(), "Opgelet! Er werden geen globale codes gedefineerd");
}

TEST_F(InfoPadTest, AFieldThatFailsIsToldOnceTheDossierIsFreeAgain)
{
    ctx.db.insert(db::Row(informex::table)
                      .set(informex::if_informnr, "XX")
                      .set(informex::if_expr, ".ds_nosuchfield")
                      .set(informex::if_volgorde, Decimal(9)));
    test::TestUser bob(firm, "BOB");
    QStringList heldWhileShown;
    // While a message is shown, the second user tries both rows of the dossier. A row he cannot
    // lock is noted with the first words of the message, so an empty list means that both were
    // free.
    prompt.whileShown = [&](const Message& message) {
        for (const db::Table* table : {&d1::table, &d2::table}) {
            const db::Row row = bob.ctx.db.rows(db::Query(*table)).front();
            if (!bob.ctx.db.tryLock(row))
                heldWhileShown << message.text.section(' ', 0, 1) + " " + table->name();
        }
    };
    TestedExchange fresh(ctx);
    // The M5 part keeps away the warning about missing global codes, which would otherwise be a
    // second message.
    ASSERT_TRUE(fresh.decodeinfopad("@K@E000123@XX@1@A1@Peeters Johan@M5@AB1@"));
    EXPECT_EQ(dossier()[d1::ds_bschlnaam], "Peeters Johan") << "the other fields are written";
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.lastText().startsWith("error in expressie : ds_nosuchfield/XX"));
    EXPECT_EQ(heldWhileShown, QStringList());

    // Refused, the pad holds neither row while it says so.
    const db::Row held = bob.ctx.db.rows(db::Query(d2::table)).front();
    {
        const db::EditLock lock = bob.ctx.db.tryLock(held);
        ASSERT_TRUE(lock);
        // He holds the dossiers2 row himself this time, so only the other row can tell whether the
        // engine let go of what it had already locked.
        prompt.whileShown = [&](const Message&) {
            const db::Row row = bob.ctx.db.rows(db::Query(d1::table)).front();
            if (!bob.ctx.db.tryLock(row))
                heldWhileShown << "dossiers";
        };
        EXPECT_FALSE(fresh.decodeinfopad(pad));
    }
    EXPECT_EQ(heldWhileShown, QStringList());
}

TEST_F(InfoPadTest, NothingIsWrittenWhenThePadOrItsDossierCannotBeHad)
{
    // The dossier's name and the old rows, three and one, stand for everything a pad would have
    // replaced.
    const auto unchanged = [&] {
        return dossier()[d1::ds_bschlnaam] == "Peeters Jan" && ctx.db.count(db::Query(dosauxgb::table)) == 3 &&
               ctx.db.count(db::Query(dosauxst::table)) == 1;
    };
    // The K part is there but does not come first, which is enough to refuse the pad.
    EXPECT_FALSE(engine.decodeinfopad("@A1@Peeters Johan@K@E000123@"));
    EXPECT_EQ(prompt.lastText(), "Ongeldig infopad bestand");
    EXPECT_FALSE(engine.decodeinfopad("no pad"));
    // An empty number is filled up to 000000, and no dossier has that code.
    EXPECT_FALSE(engine.decodeinfopad("@K@E@A1@x@"));
    EXPECT_EQ(prompt.lastText(), "Dossier ongeldig of ingebruik : 000000");

    // Either row held by a colleague keeps the whole pad out.
    for (const db::Table* held : {&d1::table, &d2::table}) {
        test::TestUser bob(firm, "BOB");
        const db::Row row = bob.ctx.db.rows(db::Query(*held)).front();
        const db::EditLock lock = bob.ctx.db.tryLock(row);
        ASSERT_TRUE(lock);
        EXPECT_FALSE(engine.decodeinfopad(pad));
        EXPECT_EQ(prompt.lastText(), "Dossier ongeldig of ingebruik : 000123");
        EXPECT_TRUE(unchanged());
    }
    // Only the first row is removed. The dossiers2 row that remains must not be enough to let the
    // pad in.
    ctx.db.remove(d1::table, d1::ds_code == QString("000123"));
    EXPECT_FALSE(engine.decodeinfopad(pad));
    EXPECT_EQ(ctx.db.rows(db::Query(d2::table)).front()[d2::ds_code], "000123");
    EXPECT_EQ(ctx.db.count(db::Query(dosauxgb::table)), 3);
}

} // namespace
} // namespace orbelin::claims
