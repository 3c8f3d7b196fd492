#include "platform/db/maintenance.h"
#include "schema/catalogue.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_sysvar.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "schema/proper.h"
#include "support/data/test_database.h"

namespace orbelin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Schema : public testing::Test {
protected:
    db::Row add(const db::AnyField& field, const Value& value)
    {
        db::Row row(*field.table);
        database->insert(row.setValue(field, value));
        return row;
    }

    test::TestDatabase storage{schema::catalogue()};
    std::unique_ptr<db::Database> database = storage.connect();
};

Value widestValue(const db::AnyField& field)
{
    switch (field.type) {
    case ValueType::Number: {
        const QString fraction = field.decimals > 0 ? '.' + QString(field.decimals, '9') : QString();
        return *Decimal::parse("-0" + QString(field.width - field.decimals, '9') + fraction);
    }
    case ValueType::Logical:
        return true;
    case ValueType::Date:
        return QDate(2026, 12, 31);
    case ValueType::DateTime:
        return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    default:
        return QString(field.isMemo() ? 5000 : field.width, u'é');
    }
}

TEST_F(Schema, EveryTableHoldsItsWidestRowAndFindsItByEveryTag)
{
    EXPECT_THAT(db::Maintenance(*database).outdatedTables(), IsEmpty());

    database->transaction([&] {
        for (const db::Table* table : schema::catalogue().tables) {
            db::Row row(*table);
            for (const db::AnyField* field : table->fields())
                row.setValue(*field, widestValue(*field));
            database->insert(row);

            EXPECT_TRUE(database->find(*table, row.id()).value().values() == row.values()) << table->name();
            for (const db::Tag* tag : table->tags()) {
                EXPECT_EQ(database->exists(*tag, tag->keyOf(row)), tag->where.holdsFor(row))
                    << table->name() << '.' << tag->name;
            }
        }
    });
}

TEST(Catalogue, ATableThatKeepsDeletedRowsHasAKeyToGuard)
{
    for (const db::Table* table : schema::catalogue().tables)
        EXPECT_TRUE(!table->keepsDeletedRows() || table->primaryTag()) << table->name();
}

TEST_F(Schema, ACodeCannotGoWhileItIsUsed)
{
    for (const db::DeleteRule& rule : schema::catalogue().deleteRules) {
        if (rule.action != db::DeleteRule::Refuse)
            continue;
        SCOPED_TRACE(rule.child.name);
        const QString widestCode(rule.parent.width, '7');
        const db::Row code = add(rule.parent, widestCode);
        const db::Row use = add(rule.child, widestCode);

        EXPECT_EQ(database->usedBy(code), rule.child.table);
        EXPECT_THROW(database->remove(code), db::Error);
        database->discard(use.table(), db::rowId(use.table()) == use.id());
        EXPECT_TRUE(database->remove(code));
    }
}

TEST_F(Schema, AUnitWithoutANameIsNotUsedByArticlesWithoutAUnit)
{
    add(f_arpx::ar_cod, "XVB");
    EXPECT_TRUE(database->remove(add(f_ehpx::eh_code, "000020")));
}

TEST_F(Schema, ACurrencyTakesJustItsOwnRatesWithIt)
{
    const db::Row dollar = add(mntpx::mt_cod, "000040");
    add(koersen::ks_munt, "000020");
    add(koersen::ks_munt, "000040");

    database->remove(dollar);

    const std::vector<db::Row> rates = database->rows(db::Query(koersen::table));
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates.front()[koersen::ks_munt], "000020");
}

TEST_F(Schema, TwoCurrenciesCannotShareAnAbbreviation)
{
    const auto addCurrency = [&](const QString& code, const QString& abbreviation) {
        db::Row row(mntpx::table);
        return database->insertIfAbsent(row.set(mntpx::mt_cod, code).set(mntpx::mt_munt, abbreviation));
    };
    EXPECT_TRUE(addCurrency("000020", "EUR"));
    EXPECT_FALSE(addCurrency("000040", "EUR"));
    EXPECT_TRUE(addCurrency("000040", "USD"));
    EXPECT_TRUE(addCurrency("000060", ""));
    EXPECT_TRUE(addCurrency("000080", ""));
}

TEST_F(Schema, ASeriesHasOneMasterRowAndAnyNumberOfFreedNumbers)
{
    const auto addRow = [&](const QString& code, bool master) {
        db::Row row(nrpx::table);
        return database->insertIfAbsent(row.set(nrpx::nr_cod, code).set(nrpx::nr_master, master));
    };
    EXPECT_TRUE(addRow("FAK", false));
    EXPECT_TRUE(addRow("FAK", true));
    EXPECT_TRUE(addRow("FAK", false));
    EXPECT_TRUE(addRow("KDN", true));
    EXPECT_FALSE(addRow("FAK", true));
}

TEST_F(Schema, ASettingOrPropertyIsStoredOncePerOwner)
{
    for (const db::TextField* owner : {&f_sysvar::sv_user, &f_sysvar::sv_machine, &proper::prop_user}) {
        db::Row first(*owner->table);
        db::Row second = first.set(*owner, "ANN").duplicate();
        EXPECT_TRUE(database->insertIfAbsent(first)) << owner->name;
        EXPECT_FALSE(database->insertIfAbsent(second)) << owner->name;
        EXPECT_TRUE(database->insertIfAbsent(second.set(*owner, "BOB"))) << owner->name;
    }
}

TEST_F(Schema, TheCustomerLookUpTagsHoldOneStatusEach)
{
    const std::pair<QString, QString> customers[]{
        {"maes", "G"}, {"Peeters", "P"}, {"CLAES", ""}, {"Baert", "B"}, {"Wouters", "T"}};
    for (const auto& [name, status] : customers) {
        db::Row row(klpx::table);
        database->insert(row.set(klpx::kl_cod, name).set(klpx::kl_opv, name).set(klpx::kl_klstatus, status));
    }
    const auto namesIn = [&](const db::Tag& tag) {
        QStringList names;
        for (const db::Row& row : database->rows(db::Query(tag)))
            names << row[klpx::kl_opv];
        return names;
    };

    EXPECT_THAT(namesIn(klpx::tag::opv), ElementsAre("Baert", "CLAES", "maes", "Peeters", "Wouters"));
    EXPECT_THAT(namesIn(klpx::tag::opv2), ElementsAre("CLAES", "maes"));
    EXPECT_THAT(namesIn(klpx::tag::opv3), ElementsAre("Peeters"));
    EXPECT_THAT(namesIn(klpx::tag::opv4), ElementsAre("Baert"));
}

} // namespace
} // namespace orbelin
