#include "parties/customer_renumbering.h"
#include "party_fixture.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_pjhpx.h"

#include <stdexcept>

namespace orbelin::test {
namespace {

/// The customer field and, where the table has one, the name field of each of the five tables.
struct Moved {
    const db::Table& table;
    const db::Field<QString>& customer;
    const db::Field<QString>* name;
};

const std::vector<Moved>& movedTables()
{
    static const std::vector<Moved> tables{
        {f_pjhpx::table, f_pjhpx::ph_klt, &f_pjhpx::ph_klnam}, {f_fhpx::table, f_fhpx::fh_klt, nullptr},
        {f_hopx::table, f_hopx::ho_klt, &f_hopx::ho_naam},     {f_hlpx::table, f_hlpx::hl_klt, &f_hlpx::hl_naam},
        {f_hfpx::table, f_hfpx::hf_klt, &f_hfpx::hf_naam},
    };
    return tables;
}

class CustomerRenumbering : public PartyTest {
protected:
    CustomerRenumbering()
    {
        for (const Moved& moved : movedTables())
            ctx.db.remove(moved.table, db::Expr());
    }

    void renumbered(const QString& code, const QString& name, const QString& old)
    {
        addCustomer(code, name);
        ctx.db.update(klpx::table, klpx::kl_cod == code, {assign(klpx::kl_oudnr, old)});
    }

    /// One row in each of the five tables under that customer number.
    void documentsOf(const QString& code, const QString& name = "OUDE NAAM")
    {
        for (const Moved& moved : movedTables()) {
            db::Row row(moved.table);
            row.set(moved.customer, code);
            if (moved.name)
                row.set(*moved.name, name);
            if (&moved.table == &f_pjhpx::table)
                row.set(f_pjhpx::ph_nr, QString::number(++m_number));
            if (&moved.table == &f_hopx::table)
                row.set(f_hopx::ho_nr, QString::number(++m_number));
            if (&moved.table == &f_hlpx::table)
                row.set(f_hlpx::hl_nrl, QString::number(++m_number));
            if (&moved.table == &f_hfpx::table)
                row.set(f_hfpx::hf_doc, "F").set(f_hfpx::hf_nr, QString::number(++m_number));
            ctx.db.insert(row);
        }
    }

    /// For each table: the number of rows under that customer number, and whether all carry that name.
    std::vector<qint64> rowsOf(const QString& code)
    {
        std::vector<qint64> counts;
        for (const Moved& moved : movedTables())
            counts.push_back(count(moved.table, moved.customer == code));
        return counts;
    }
    std::vector<qint64> rowsNamed(const QString& code, const QString& name)
    {
        std::vector<qint64> counts;
        for (const Moved& moved : movedTables()) {
            if (moved.name)
                counts.push_back(count(moved.table, moved.customer == code && *moved.name == name));
        }
        return counts;
    }

    int m_number = 0;
};

const std::vector<qint64> none(5, 0);
const std::vector<qint64> one(5, 1);
const std::vector<qint64> two(5, 2);

TEST_F(CustomerRenumbering, MovesTheFiveTablesToTheCurrentNumberAndSkipsAnOldNumberThatIsAnotherCustomersOwn)
{
    renumbered("100001", "AERTS", "000001");
    documentsOf("000001");
    documentsOf("000001");
    // Claes's old number is Bosmans's current one: Bosmans's documents must stay his.
    addCustomer("000002", "BOSMANS");
    documentsOf("000002", "BOSMANS");
    renumbered("100003", "CLAES", "000002");
    // Documents of a number that no customer carries as his old one stay where they are.
    documentsOf("000009");
    addCustomer("000004", "DE SMET");
    ASSERT_EQ(customersToRenumber(ctx), 2);

    int steps = 0;
    const RenumberRun run = renumberCustomers(ctx, [&] { ++steps; });
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(run.customers, 1);
    EXPECT_EQ(run.rows, 10);
    EXPECT_EQ(rowsOf("000001"), none);
    EXPECT_EQ(rowsOf("100001"), two);
    EXPECT_EQ(rowsNamed("100001", "AERTS"), std::vector<qint64>(4, 2));
    EXPECT_EQ(rowsOf("000002"), one);
    EXPECT_EQ(rowsNamed("000002", "BOSMANS"), std::vector<qint64>(4, 1));
    EXPECT_EQ(rowsOf("100003"), none);
    EXPECT_EQ(rowsOf("000009"), one);
    EXPECT_EQ(run.skipped, QStringList{"100003 CLAES"});
    EXPECT_EQ(skippedMessage(run), "Het oud klantnr van deze klanten is het nummer van een andere klant; hun gegevens "
                                   "werden niet overgenomen:\n100003 CLAES");
    EXPECT_EQ(customer("100001")[klpx::kl_oudnr], "000001");

    // A second run moves nothing, until a document is made under the old number again.
    EXPECT_EQ(renumberCustomers(ctx).rows, 0);
    documentsOf("000001");
    EXPECT_EQ(renumberCustomers(ctx).rows, 5);
    EXPECT_EQ(rowsOf("100001"), std::vector<qint64>(5, 3));
}

TEST_F(CustomerRenumbering, AFailureAmidOneCustomersUpdatesLeavesHisFiveTablesAsTheyWere)
{
    renumbered("100001", "AERTS", "000001");
    documentsOf("000001");
    renumbered("100002", "BOSMANS", "000002");
    documentsOf("000002");

    // The orders of Bosmans, the third of his five updates, fail.
    int updates = 0;
    const auto failing = [&](const db::Table& table) {
        ++updates;
        if (&table == &f_hopx::table && updates > 5)
            throw std::runtime_error("the server went away");
    };
    EXPECT_THROW(renumberCustomers(ctx, {}, failing), std::runtime_error);
    EXPECT_EQ(rowsOf("100001"), one);
    EXPECT_EQ(rowsOf("000002"), one);
    EXPECT_EQ(rowsNamed("000002", "OUDE NAAM"), std::vector<qint64>(4, 1));
    EXPECT_EQ(rowsOf("100002"), none);

    // Run again, it completes what was left.
    EXPECT_EQ(renumberCustomers(ctx).rows, 5);
    EXPECT_EQ(rowsOf("100002"), one);
}

} // namespace
} // namespace orbelin::test
