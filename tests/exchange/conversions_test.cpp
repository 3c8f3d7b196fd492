/*
 * Exercises conversions that rewrite a firm's existing data: prices per 100 to prices per piece,
 * deleted delivery notes back to life, and supplier discounts taken from an old table file. Each
 * test first writes its own rows, partly through the fixture's article, then runs one conversion
 * and reads the tables back through articleRow, of or the database itself. Every conversion is
 * given rows it must change next to rows it must leave alone. All work goes through the fixture's
 * ctx, except where a second user's session shows that a conversion is refused there as well.
 */
#include "exchange/conversions.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/table_file.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_ehpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_klprz.h"
#include "schema/f_larpx.h"
#include "schema/f_oprpx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "schema/tmpkordt.h"
#include "support/firm/firm.h"

#include <QDir>

namespace orbelin {
namespace {

using namespace exchange;

// Goes from text to Decimal without passing through a double, so that 0.38 is exactly 0.38. Text
// that is no number throws in value() and fails the test.
Decimal number(const char* text)
{
    return Decimal::parse(QString(text)).value();
}

class ConversionTest : public test::EmptyFirmTest {
protected:
    // Writes one article of group KAB and the same price in each table that keeps one for it:
    // supplier, customer price, tmpkordt and f_oprpx. A conversion that forgets a table thus
    // leaves the old figure there. The method goes to ar_berek, which decides whether the old
    // discounts apply.
    void article(const QString& code, const QString& unit, const char* price, int method = 1)
    {
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, code)
                          .set(f_arpx::ar_nve, unit)
                          .set(f_arpx::ar_fve, unit)
                          .set(f_arpx::ar_akp, number(price))
                          .set(f_arpx::ar_berek, Decimal(method)));
        ctx.db.insert(db::Row(f_larpx::table)
                          .set(f_larpx::lar_grc, "KAB")
                          .set(f_larpx::lar_cod, code)
                          .set(f_larpx::lar_det, "000020")
                          .set(f_larpx::lar_btp, number(price))
                          .set(f_larpx::lar_ntp, number(price))
                          .set(f_larpx::lar_ake, unit));
        ctx.db.insert(db::Row(f_klprz::table)
                          .set(f_klprz::kp_code, "K")
                          .set(f_klprz::kp_klt, "000001")
                          .set(f_klprz::kp_vangrc, "KAB")
                          .set(f_klprz::kp_vanart, code)
                          .set(f_klprz::kp_prijs, number(price)));
        ctx.db.insert(db::Row(tmpkordt::table)
                          .set(tmpkordt::td_code, "P1")
                          .set(tmpkordt::td_grc, "KAB")
                          .set(tmpkordt::td_art, code)
                          .set(tmpkordt::td_prijs1, number(price)));
        ctx.db.insert(db::Row(f_oprpx::table)
                          .set(f_oprpx::op_klt, "000001")
                          .set(f_oprpx::op_grc, "KAB")
                          .set(f_oprpx::op_art, code)
                          .set(f_oprpx::op_prijs, number(price)));
    }

    // The article must exist, because the result of find is dereferenced unchecked.
    db::Row articleRow(const QString& code) { return *ctx.db.find(f_arpx::tag::arcod, {QString("KAB"), code}); }
    // Takes the first row under the group and code, which is enough because article writes one row
    // per table. The tag has to begin with those two fields; without a row, value() throws.
    template <class T>
    T of(const db::Tag& tag, const QString& code, const db::Field<T>& field)
    {
        return ctx.db.first(db::Query(tag, {QString("KAB"), code})).value()[field];
    }
};

TEST(Per100Units, OnlyTheNumberHundredItself)
{
    // What follows the number does not matter, nor whether a blank separates it.
    for (const char* unit : {"100ST", "100", "100 M"})
        EXPECT_TRUE(isPer100Unit(unit)) << unit;
    // 1000ST begins with the characters 100 but is another number, and in X100 the number does not
    // come first.
    for (const char* unit : {"1000ST", "ST", "10ST", "", "X100"})
        EXPECT_FALSE(isPer100Unit(unit)) << unit;
}

TEST_F(ConversionTest, PricesPer100BecomePerPieceOnceForTheArticlesKeptSo)
{
    // Only the first of the three is kept per 100: 250 has to become 2.5, while 7.5 and 900 must
    // survive untouched.
    article("A100", "100ST", "250");
    article("APIECE", "ST", "7.5");
    article("A1000", "1000ST", "900");
    ctx.db.insert(db::Row(f_ehpx::table).set(f_ehpx::eh_code, "C100").set(f_ehpx::eh_omn, "100ST"));
    // An open order line has a unit of its own in do_vke, so it is converted by that unit: 40
    // becomes 0.4 and 38 becomes 0.38. It names no article here.
    ctx.db.insert(db::Row(f_dopx::table)
                      .set(f_dopx::do_nr, "00000001")
                      .set(f_dopx::do_rnr, "000020")
                      .set(f_dopx::do_det, "000020")
                      .set(f_dopx::do_vke, "100ST")
                      .set(f_dopx::do_vkp, number("40"))
                      .set(f_dopx::do_systeem, number("38")));

    // A session that is open meanwhile.
    test::TestUser bob(firm);
    // Bob's session was opened before this call, so whatever it read at its start dates from
    // before the conversion.
    const ConversionResult result = convertPricesPer100(ctx);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();

    const db::Row converted = articleRow("A100");
    EXPECT_EQ(converted[f_arpx::ar_nve], "ST");
    EXPECT_EQ(converted[f_arpx::ar_fve], "ST");
    EXPECT_EQ(converted[f_arpx::ar_akp], number("2.5"));
    EXPECT_EQ(of(f_larpx::tag::larcod, "A100", f_larpx::lar_ntp), number("2.5"));
    EXPECT_EQ(of(f_larpx::tag::larcod, "A100", f_larpx::lar_ake), "ST");
    EXPECT_EQ(of(tmpkordt::tag::arcod, "A100", tmpkordt::td_prijs1), number("2.5"));
    EXPECT_EQ(of(f_oprpx::tag::artikel, "A100", f_oprpx::op_prijs), number("2.5"));
    // The customer price row has no unit field set; its price must follow the unit of the article
    // it names.
    EXPECT_EQ(ctx.db.first(db::Query(f_klprz::table).where(f_klprz::kp_vanart == "A100"))->value(f_klprz::kp_prijs),
              Value(number("2.5")));

    // An article per piece, and one per 1000, keep their own prices, customer prices and history included.
    for (const auto& [code, price] : {std::pair{"APIECE", "7.5"}, std::pair{"A1000", "900"}}) {
        EXPECT_EQ(articleRow(code)[f_arpx::ar_akp], number(price)) << code;
        EXPECT_EQ(of(tmpkordt::tag::arcod, code, tmpkordt::td_prijs1), number(price)) << code;
        EXPECT_EQ(of(f_oprpx::tag::artikel, code, f_oprpx::op_prijs), number(price)) << code;
    }
    EXPECT_EQ(articleRow("A1000")[f_arpx::ar_nve], "1000ST");
    EXPECT_EQ(ctx.db.lookup(f_ehpx::tag::ehcode, {QString("C100")}, f_ehpx::eh_omn), "ST");
    const db::Row line = ctx.db.rows(db::Query(f_dopx::table)).at(0);
    EXPECT_EQ(line[f_dopx::do_vke], "ST");
    EXPECT_EQ(line[f_dopx::do_vkp], number("0.4"));
    EXPECT_EQ(line[f_dopx::do_systeem], number("0.38"));

    // A second run is refused, also in another session, and divides nothing again.
    EXPECT_FALSE(convertPricesPer100(bob.ctx).ok());
    // Running twice would turn 2.5 into 0.025, which is why the refusal has to hold in the
    // converting session as well as in the other one.
    EXPECT_FALSE(convertPricesPer100(ctx).ok());
    EXPECT_EQ(articleRow("A100")[f_arpx::ar_akp], number("2.5"));
}

TEST_F(ConversionTest, DeletedDeliveryNotesComeBackByDateAndInvoicingFrequency)
{
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_fak, "M"));
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000002").set(klpx::kl_fak, "H"));
    // Leaves a note as deleting it in the program would: header, section and line are written and
    // then removed, details before header. The removed rows remain recoverable, which is what the
    // conversion builds on.
    const auto note = [&](const QString& number, const QString& customer, QDate date) {
        db::Row header(f_hlpx::table);
        header.set(f_hlpx::hl_nrl, number).set(f_hlpx::hl_klt, customer).set(f_hlpx::hl_dat, date);
        ctx.db.insert(header);
        db::Row section(f_rlpx::table);
        section.set(f_rlpx::rl_lnr, number).set(f_rlpx::rl_rnr, "000020");
        ctx.db.insert(section);
        db::Row line(f_dlpx::table);
        line.set(f_dlpx::dl_nrl, number).set(f_dlpx::dl_rub, "000020").set(f_dlpx::dl_det, "000020");
        ctx.db.insert(line);
        ctx.db.remove(line);
        ctx.db.remove(section);
        ctx.db.remove(header);
    };
    // Four notes, one reason each: the first is dated a day too early, the second qualifies, the
    // third belongs to a customer with frequency H instead of M, and the fourth has its number in
    // use again.
    note("00000001", "000001", QDate(2000, 3, 31));
    note("00000002", "000001", QDate(2000, 4, 1));
    note("00000003", "000002", QDate(2000, 4, 1));
    note("00000004", "000001", QDate(2024, 1, 5));
    // A new note took number 4 again.
    ctx.db.insert(db::Row(f_hlpx::table).set(f_hlpx::hl_nrl, "00000004").set(f_hlpx::hl_klt, "000009"));

    const ConversionResult result = undeleteDeliveryNotes(ctx);
    ASSERT_TRUE(result.ok());
    // The count is of rows, not notes: the header, section and line of note 00000002.
    EXPECT_EQ(result.changed, 3);
    EXPECT_FALSE(ctx.db.exists(f_hlpx::tag::code, {QString("00000001")}));
    EXPECT_TRUE(ctx.db.exists(f_hlpx::tag::code, {QString("00000002")}));
    EXPECT_TRUE(ctx.db.exists(f_rlpx::tag::code, {QString("00000002"), QString("000020")}));
    EXPECT_TRUE(ctx.db.exists(f_dlpx::tag::code, {QString("00000002"), QString("000020"), QString("000020")}));
    EXPECT_FALSE(ctx.db.exists(f_hlpx::tag::code, {QString("00000003")}));
    EXPECT_EQ(ctx.db.lookup(f_hlpx::tag::code, {QString("00000004")}, f_hlpx::hl_klt), "000009");
    // The new note 4 stands, and the deleted one with the same number is still there as deleted,
    // not overwritten or dropped.
    EXPECT_TRUE(ctx.db.isDeleted(f_hlpx::tag::code, {QString("00000004")}));
}

TEST_F(ConversionTest, TheOldDiscountsReachOnlyNetPlusMarkupArticles)
{
    // Same price and unit, so the method, 2 against 1, is the only thing that can separate the two
    // articles.
    article("NET", "ST", "80", 2);
    article("GROSS", "ST", "80", 1);
    const QString old = QDir(ctx.appl.tempdir).filePath("olddos");
    QDir().mkpath(old);
    {
        // The block ends the life of the table file before the conversion opens it from the
        // folder.
        TableFile file =
            TableFile::create(QDir(old).filePath("F_LARPX.DBF"),
                              {{"LAR_GRC", 'C', 3}, {"LAR_COD", 'C', 25}, {"LAR_DET", 'C', 6}, {"LAR_KOR", 'N', 5, 2}},
                              QDate(1999, 1, 1));
        TableFile::Append append = file.append(QDate(1999, 1, 1));
        for (const char* code : {"NET", "GROSS"})
            append.add(file.blank()
                           .set(u"lar_grc", "KAB")
                           .set(u"lar_cod", code)
                           .set(u"lar_det", "000020")
                           .set(u"lar_kor", number("12.5")));
        // The added records belong to the append as a whole, so commit comes after the last of
        // them.
        append.commit();
    }
    const ConversionResult result = convertSupplierDiscounts(ctx, old);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.changed, 1);
    EXPECT_EQ(of(f_larpx::tag::larcod, "NET", f_larpx::lar_kor), number("12.5"));
    // The net price is worked out anew from the discount: 80 less 12.5 percent, which is 10,
    // leaves 70.
    EXPECT_EQ(of(f_larpx::tag::larcod, "NET", f_larpx::lar_ntp), number("70"));
    EXPECT_EQ(of(f_larpx::tag::larcod, "GROSS", f_larpx::lar_kor), Decimal());
    // A folder that does not exist is reported as a failed result, not as an exception.
    EXPECT_FALSE(convertSupplierDiscounts(ctx, QDir(ctx.appl.tempdir).filePath("nothing")).ok());
}

} // namespace
} // namespace orbelin
