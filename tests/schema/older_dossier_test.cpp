#include "platform/db/maintenance.h"
#include "schema/catalogue.h"
#include "schema/f_arpx.h"
#include "schema/klpx.h"
#include "support/data/test_database.h"

#include "platform/db/define.h"

// Two tables as an older version could have had them: fewer and narrower fields, fewer tags, and a field since dropped.
namespace orbelin::older::klpx {
DB_TABLE(klpx, db::Deleted::Kept);
DB_TEXT(kl_cod, 6);
DB_TEXT(kl_opv, 20);
DB_NUMBER(kl_limiet, 8, 0);
DB_TEXT(kl_telex, 10);
DB_KEY(code, {kl_cod});
} // namespace orbelin::older::klpx

namespace orbelin::older::f_arpx {
DB_TABLE(f_arpx);
DB_TEXT(ar_cod, 15);
DB_NUMBER(ar_akp, 10, 2);
} // namespace orbelin::older::f_arpx

namespace orbelin {
namespace {

const db::Catalogue olderCatalogue{{&older::klpx::table, &older::f_arpx::table}, {}};

db::Row addOlderCustomer(db::Database& database, const QString& code, const QString& name)
{
    using namespace older::klpx;
    db::Row row(table);
    database.insert(row.set(kl_cod, code).set(kl_opv, name).set(kl_limiet, 2500).set(kl_telex, "12345"));
    return row;
}

TEST(OlderDossier, IsBroughtUpToDateWithItsDataIntact)
{
    const test::TestDatabase storage(olderCatalogue);
    db::RowId deletedCustomer = 0;
    {
        const auto database = storage.connect();
        addOlderCustomer(*database, "000002", "Maes");
        addOlderCustomer(*database, "000001", "Évrard");
        const db::Row gone = addOlderCustomer(*database, "000003", "Claes");
        deletedCustomer = gone.id();
        database->remove(gone);
        db::Row article(older::f_arpx::table);
        database->insert(article.set(older::f_arpx::ar_cod, "XVB3G2.5").set(older::f_arpx::ar_akp, 12.34_d));
    }

    db::Database database(storage.location(), schema::catalogue());
    db::Maintenance maintenance(database);
    EXPECT_EQ(maintenance.outdatedTables().size(), schema::catalogue().tables.size());
    maintenance.update();
    EXPECT_THAT(maintenance.outdatedTables(), testing::IsEmpty());

    const std::vector<db::Row> customers = database.rows(db::Query(klpx::table));
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0][klpx::kl_opv], "Maes");
    EXPECT_EQ(customers[0][klpx::kl_limiet], 2500_d);
    EXPECT_EQ(customers[0][klpx::kl_datc], QDate());
    EXPECT_EQ(database.lookup(klpx::tag::opv2, {"ÉVRARD"}, klpx::kl_cod), "000001");
    EXPECT_TRUE(database.recall(klpx::table, deletedCustomer));

    const db::Row article = database.first(db::Query(f_arpx::table)).value();
    EXPECT_EQ(article[f_arpx::ar_akp], 12.34_d);
    EXPECT_TRUE(article[f_arpx::ar_updstock]) << "a new field takes its initial value, or the stock would freeze";

    EXPECT_EQ(storage.connect()->lookup(older::klpx::tag::code, {"000002"}, older::klpx::kl_telex), "12345");
}

} // namespace
} // namespace orbelin
