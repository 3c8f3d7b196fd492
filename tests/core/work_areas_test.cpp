/*
 * Checks the functions that reach tables, tags and fields by name through the work areas kept in
 * ctx. The selected area is shared state: calls without a table name work on it, so the order of
 * statements in a test counts. A state from setDBF goes back through RestDBF, and changes in a
 * buffered area wait there until a commit. Expectations therefore look at the selected area and,
 * past it, at the stored rows.
 */
#include "core/expression_scope.h"
#include "core/table_support.h"
#include "core/tables_by_name.h"
#include "core/work_areas.h"
#include "schema/f_arpx.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

namespace orbelin {
namespace {

// The member initialisers insert the three customers before a test body runs. By code they come as
// ABC, B, D, but by name as B, ABC, D, so the first record tells which order is in force.
class TablesByName : public test::EmptyFirmTest {
protected:
    db::Row addCustomer(const QString& code, const QString& name)
    {
        db::Row row(klpx::table);
        ctx.db.insert(row.set(klpx::kl_cod, code).set(klpx::kl_nam, name).set(klpx::kl_opv, name));
        return row;
    }
    db::Row addArticle(const QString& group, const QString& code, const QString& name = {})
    {
        db::Row row(f_arpx::table);
        ctx.db.insert(row.set(f_arpx::ar_grc, group).set(f_arpx::ar_cod, code).set(f_arpx::ar_omn, name));
        return row;
    }
    QString storedName(const QString& code) { return ctx.db.lookup(klpx::tag::code, {code}, klpx::kl_nam); }
    QString currentName() { return workAreas(ctx).selected()->row()[klpx::kl_nam]; }
    bool rename(Context& user, const QString& code, const QString& name)
    {
        return UpdateDataField(user, "klpx", "code", code, "kl_nam", name);
    }
    // Selects KLPX as well as returning it, so a call in the middle of a test also changes which
    // area currentName reads.
    TableArea& customers() { return static_cast<TableArea&>(xSELECT(ctx, "KLPX")); }

    db::Row maes = addCustomer("ABC", "Maes");
    db::Row claes = addCustomer("B", "Claes");
    db::Row peeters = addCustomer("D", "Peeters");
};

TEST_F(TablesByName, SeeksByPrefixOrExactlyAndStopsAtTheNextKey)
{
    customers().setOrder("CODE");
    EXPECT_TRUE(xSEEK(ctx, "AB"));
    EXPECT_FALSE(xSEEK(ctx, "AB", {.exact = true}));
    // No code starts with C, so the seek fails but leaves the area on the next key, D. After E
    // there is no next key, which puts the area past its end.
    EXPECT_FALSE(xSEEK(ctx, "C"));
    EXPECT_EQ(currentName(), "Peeters");
    EXPECT_FALSE(xSEEK(ctx, "E"));
    EXPECT_TRUE(customers().eof());

    // The session's exact comparison is the flag's for one seek, and then as it was.
    EXPECT_EQ(xSet(ctx, "exact", "on"), "OFF");
    EXPECT_TRUE(xSEEK(ctx, "AB")) << "without the flag a beginning is enough";
    // xSet answers the value it replaces. ON shows that the seek above, which compared inexactly,
    // put the session's setting back, and the OFF below shows the same for the exact seek.
    EXPECT_EQ(xSet(ctx, "EXACT", "OFF"), "ON");
    EXPECT_FALSE(xSEEK(ctx, "AB", {.exact = true}));
    EXPECT_EQ(xSet(ctx, "EXACT", "OFF"), "OFF");

    customers().cursor().setRange({"B"}, {"D"});
    EXPECT_TRUE(xSEEK(ctx, "ABC"));
    EXPECT_TRUE(xSEEK(ctx, "PEE", {.alias = "klpx", .tag = "opv"}));
    customers().goTop();
    EXPECT_EQ(currentName(), "Claes") << "order and range are as they were";
    EXPECT_THROW(xSELECT(ctx, "klpx; drop table klpx"), db::Error);
}

TEST_F(TablesByName, AStateBringsBackSessionAreaOrderFilterAndRecord)
{
    // Only the first condition hides a customer, ABC. The twenty repeats exclude nobody and just
    // make the filter 16 + 20 * 18 = 376 characters long, to show that a state keeps a long filter
    // whole.
    const QString longFilter = "kl_nam <> 'Maes'" + QString(" and kl_cod <> 'X'").repeated(20);
    customers().setOrder("opv");
    customers().setFilter(longFilter);
    customers().goTop();
    const QString state = setDBF(ctx, "f_arpx");
    const QString inArticles = setDBF(ctx, "klpx");
    customers().setOrder("code");
    customers().setFilter("");
    customers().goTop();
    RestDBF(ctx, inArticles);
    EXPECT_EQ(workAreas(ctx).selected()->alias(), "f_arpx");

    RestDBF(ctx, state);
    RestDBF(ctx, "");
    EXPECT_EQ(currentName(), "Claes");
    EXPECT_EQ(customers().filter(), longFilter);
    customers().skip();
    EXPECT_EQ(currentName(), "Peeters");

    customers().skip();
    const QString pastEnd = setDBF(ctx, "klpx", 2);
    EXPECT_EQ(currentName(), "Maes") << "another session has its own areas";
    // Z sorts after D, the last record when the state was taken, so the restored area must be past
    // its end although a further record now exists.
    addCustomer("Z", "Zeger");
    RestDBF(ctx, pastEnd);
    EXPECT_TRUE(customers().eof());

    customers().goTo(peeters.id());
    ctx.db.remove(claes);
    RestDBF(ctx, state);
    EXPECT_EQ(currentName(), "Peeters") << "a record that is gone leaves the position";
    EXPECT_TRUE(IfRecord(ctx, claes.id()));
    EXPECT_FALSE(IfRecord(ctx, 99));
}

TEST_F(TablesByName, AStateWithoutOrderOrFilterKeepsTheOrderClearsTheFilterAndReturnsToItsSession)
{
    customers().goTop();
    const QString inStoredOrder = setDBF(ctx);
    customers().setOrder("opv");
    // This filter hides ABC, the record that the state holds, so returning to it takes the filter
    // away, while the order set since stays.
    customers().setFilter("kl_cod <> 'ABC'");
    RestDBF(ctx, inStoredOrder);
    ASSERT_TRUE(customers().tag());
    EXPECT_EQ(QString(customers().tag()->name), "opv");
    EXPECT_EQ(customers().filter(), "");
    EXPECT_EQ(currentName(), "Maes");

    workAreas(ctx).setSession(7);
    xSELECT(ctx, "f_arpx");
    const QString inFormSession = setDBF(ctx, "klpx", 1);
    EXPECT_EQ(workAreas(ctx).session(), 1);
    EXPECT_EQ(currentName(), "Maes");
    RestDBF(ctx, inFormSession);
    EXPECT_EQ(workAreas(ctx).session(), 7);
    EXPECT_EQ(workAreas(ctx).selected()->alias(), "f_arpx");
}

TEST_F(TablesByName, LooksUpWholeKeysOnly)
{
    addArticle("KAB", "XVB", "Kabel");
    // A key of two fields is one string, so the group has to be padded to its field width before
    // the code follows. Blanks after the code do no harm.
    const QString group = QString("KAB").leftJustified(f_arpx::ar_grc.width);
    EXPECT_EQ(GetDataField(ctx, "F_ARPX", "Artikel", QString(group + "XVB "), "AR_OMN").value, Value("Kabel"));
    for (const QString& key : {QString(), QString("KAB"), group, QString(group + "XV")}) {
        const FoundValue miss = GetDataField(ctx, "f_arpx", "artikel", key, "ar_updstock");
        EXPECT_FALSE(miss.found);
        EXPECT_EQ(miss.value, Value(false));
    }
    EXPECT_FALSE(RecordExists(ctx, "klpx", "code", "AB"));
    EXPECT_THROW(GetDataField(ctx, "klpx", "code", "B", "kl_weg"), db::Error);
}

TEST_F(TablesByName, WritesUnlessTheRowIsBeingEdited)
{
    test::TestUser bob(firm);
    const db::EditLock editing = bob.ctx.db.tryLock(maes);
    xInsert(bob.ctx, "klpx", claes.duplicate().set(klpx::kl_cod, "C"));

    EXPECT_FALSE(rename(ctx, "ABC", "Nieuw")) << "an insert leaves the editor's lock alone";
    EXPECT_EQ(UpdateDataRecord(ctx, "klpx", maes), RecordUpdate::Locked);
    EXPECT_EQ(UpdateDataRecord(ctx, "klpx", db::Row(klpx::table)), RecordUpdate::NotFound);
    EXPECT_EQ(UpdateDataRecord(ctx, "ordhist", maes), RecordUpdate::NoPrimaryIndex);
    EXPECT_EQ(storedName("ABC"), "Maes");

    db::Row copy = GetDataRecord(ctx, "klpx", "code", "C");
    EXPECT_EQ(UpdateDataRecord(ctx, "klpx", copy.set(klpx::kl_nam, "Nieuw")), RecordUpdate::Written);
    EXPECT_EQ(storedName("C"), "Nieuw");
    EXPECT_TRUE(bob.ctx.db.tryLock(copy));
}

TEST_F(TablesByName, ARefusedCommitIsShownAndStaysPending)
{
    test::TestUser bob(firm);
    customers().setBuffering(true);
    EXPECT_EQ(UpdatedFields(ctx, "klpx"), "GEEN");
    ASSERT_TRUE(rename(ctx, "ABC", "Van Ann") && rename(ctx, "B", "Ook van Ann"));
    EXPECT_EQ(storedName("ABC"), "Maes");
    ASSERT_TRUE(rename(bob.ctx, "ABC", "Van Bob"));

    EXPECT_FALSE(UpdData(ctx));
    EXPECT_EQ(storedName("ABC"), "Van Bob");
    // A refused row does not hold up the others: B is written while ABC stays pending with its
    // changed field.
    EXPECT_EQ(storedName("B"), "Ook van Ann");
    EXPECT_EQ(UpdatedFields(ctx, "klpx"), "KL_NAM ; ");

    db::EditLock editing = bob.ctx.db.tryLock(maes);
    EXPECT_FALSE(xTableUpdate(ctx));
    EXPECT_EQ(prompt.takeTexts().size(), 2);
    editing.release();
    EXPECT_TRUE(xTableUpdate(ctx));
    EXPECT_EQ(storedName("ABC"), "Van Ann");
    EXPECT_EQ(currentName(), "Van Ann");
}

TEST_F(TablesByName, ACopyHoldsTheVisibleRowsAndIsSearched)
{
    EXPECT_FALSE(TableEmpty(ctx, "f_arpx"));
    EXPECT_TRUE(CheckFieldExist(ctx, "f_arpx", "AR_COD"));
    EXPECT_EQ(workAreas(ctx).find("f_arpx"), nullptr);

    customers().setOrder("opv");
    customers().setFilter("'aes' $ kl_nam");
    CreateCursor(ctx, "klpx", "Kopie");
    ctx.db.remove(maes);
    ctx.db.remove(claes);
    // TableEmpty goes by the filter, which now hides the one row left, while xReccount counts that
    // row.
    EXPECT_TRUE(TableEmpty(ctx, "klpx"));
    EXPECT_EQ(xReccount(ctx, "klpx"), 1);
    EXPECT_EQ(xReccount(ctx, "kopie"), 2);

    // The copy holds B as record 1 and ABC as record 2, in name order. With true the search goes
    // on after the last hit: first past record 2, where nothing is left, and then again from the
    // start.
    EXPECT_TRUE(SearchInDBF(ctx, "kopie", "MAES").startsWith("Record 2 Field KL_"));
    EXPECT_EQ(SearchInDBF(ctx, "kopie", "aes", true), "NOTHING FOUND");
    EXPECT_TRUE(SearchInDBF(ctx, "kopie", "aes", true).startsWith("Record 1 "));
}

TEST_F(TablesByName, RecallsTheNewestDeletedRowOfAFreeKey)
{
    ctx.db.remove(addArticle("A", "1", "oud"));
    ctx.db.remove(addArticle("A", "1", "nieuw"));
    ctx.db.remove(addArticle("A", "2", "vervangen"));
    ctx.db.remove(addArticle("B", "1", "ongewenst"));
    // A live row now holds the key A 2, so the deleted one cannot come back, and B 1 fails the
    // condition. Of the two deleted rows of A 1 the newest returns, which makes one.
    addArticle("A", "2");

    EXPECT_EQ(xRecall(ctx, "f_arpx", "artikel", "ar_grc + ar_cod", "ar_grc = 'A'"), 1);
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::artikel, {"A", "1"}, f_arpx::ar_omn), "nieuw");
}

TEST_F(TablesByName, FindsRepeatedKeys)
{
    // Joined without padding, A + BC and AB + C would both read ABC. The group's padding keeps
    // them apart, so only article 3 repeats a key, that of article 1.
    addArticle("A", "1", "BC");
    addArticle("AB", "2", "C");
    addArticle("A", "3", "BC");

    WorkArea& repeats = CheckUnique(ctx, "f_arpx", "ar_grc + ar_omn");
    EXPECT_EQ(repeats.row()[f_arpx::ar_cod], "3");
    EXPECT_FALSE(repeats.skip());
}

TEST_F(TablesByName, PlaceholdersReadOpenTablesAndSettingsButNoPasswords)
{
    ctx.sysvar.email_cdo_password = "geheim";
    ctx.ms.ms_munt = "EUR";
    ctx.ms.buildLists();
    EXPECT_EQ(xEval(ctx, "[klpx.kl_nam][sysvar.email_cdo_password]"), "{VAR NOT FOUND}{VAR NOT FOUND}");
    customers();
    EXPECT_EQ(xEval(ctx, "[klpx.kl_nam] [kl_cod] [appl.user] [MS_MUNT] [DATE()]"), "Maes ABC ANN EUR 15.06.2026");
    EXPECT_EQ(ContextScope(ctx).cell("tbtw", xSCAN(ctx.ms.tbtw, "M", 2), 2), Value("M"));
    EXPECT_EQ(xSCAN(ctx.ms.tbtw, "M ", 2), 0);
    EXPECT_EQ(ContextScope(ctx).cell("tbtw", 0, 2), std::nullopt);
}

} // namespace
} // namespace orbelin
