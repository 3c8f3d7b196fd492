/*
 * Checks the lists of e-mail addresses taken from customers and their contacts: the export lines,
 * the file they are written to, and the rows offered for picking an address. The fixture writes
 * customers and contacts straight into the database, and the functions under test read them back
 * through the same context. Selections differ from the default in one or two fields, so a changed
 * result points at that field. The expected strings also fix the clean-up of names, addresses and
 * telephone numbers on the way out.
 */
#include "parties/email_addresses.h"

#include "core/appl.h"
#include "party_fixture.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"
#include "schema/f_kppx.h"

#include <QDir>
#include <QFile>

namespace orbelin::test {
namespace {

using namespace klpx;

class EmailAddressTest : public PartyTest {
protected:
    // The pickers add contacts to their rows, so contacts left over from the model firm would
    // disturb the counts.
    EmailAddressTest() { ctx.db.remove(f_kppx::table, db::Expr()); }

    void customerWith(const QString& code, const QString& search, const QString& email,
                      std::initializer_list<db::Assignment> more = {})
    {
        addCustomer(code, search);
        // The blanks around the number are there to be trimmed: the expected lines end in "056 21
        // 33 44". Status "G" is what an empty selection asks for, so a customer is listed unless a
        // test overrides it.
        ctx.db.update(table, kl_cod == code,
                      {assign(kl_email, email), assign(kl_tel, " 056 21 33 44 "), assign(kl_klstatus, "G")});
        // Runs after the defaults, so a status given in `more` replaces the "G" set above.
        if (more.size() > 0)
            ctx.db.update(table, kl_cod == code, std::vector<db::Assignment>(more));
    }
    void contact(const QString& customer, const QString& code, const QString& name, const QString& email)
    {
        using namespace f_kppx;
        ctx.db.insert(
            db::Row(f_kppx::table).set(kp_ref, customer).set(kp_cod, code).set(kp_nam, name).set(kp_email, email));
    }
    QString path(const QString& name) const { return QDir(ctx.appl.tempdir).filePath(name); }
};

TEST_F(EmailAddressTest, TheFileListsTheChosenCustomersByTheirSearchName)
{
    customerWith("000001", "VAN DEN BERG-D'HONDT", "MAILTO:Info@VDB.be;verkoop@vdb.be");
    customerWith("000002", "ALFA ELEKTRO", "alfa@elektro.be mailto:x", {assign(kl_typ, "I"), assign(kl_rvl4, true)});
    customerWith("000003", "ZONDER ADRES", "");
    customerWith("000004", "PROSPECT", "prospect@x.be", {assign(kl_klstatus, "P")});
    customerWith("000005", "BLANCO STATUS", "blanco@x.be", {assign(kl_klstatus, "")});

    // Status "G" unless emptied; several addresses stay together; only a leading "mailto:" goes.
    EXPECT_THAT(emailAddressLines(ctx, {}),
                testing::ElementsAre("Alfa Elektro;alfa@elektro.be mailto:x;056 21 33 44",
                                     "Van Den Berg-d'hondt;info@vdb.be;verkoop@vdb.be;056 21 33 44"));
    // An emptied status lifts that condition. Of the five customers four remain, because the one
    // without an address gives no line.
    EXPECT_EQ(emailAddressLines(ctx, {.soort = ""}).size(), 4);
    const auto names = [&](const EmailSelection& selection) {
        QStringList found;
        for (const QString& line : emailAddressLines(ctx, selection))
            found << line.section(';', 0, 0);
        return found;
    };
    EXPECT_THAT(names({.type = "I"}), testing::ElementsAre("Alfa Elektro"));
    EXPECT_THAT(names({.promotie = true}), testing::ElementsAre("Alfa Elektro"));
    EXPECT_TRUE(names({.taal = "F"}).isEmpty());
}

TEST_F(EmailAddressTest, AnInterestSelectionMatchesUnderItsOption)
{
    // A flag's position is the interest: "10" holds the first, "11" both, and the selection "01"
    // asks for the second. Option 1 takes those who have it, option 3 those who lack it, and
    // option 4 those whose flags are exactly the same.
    customerWith("000001", "EEN", "een@x.be", {assign(kl_intresses, "10")});
    customerWith("000002", "TWEE", "twee@x.be", {assign(kl_intresses, "11")});
    customerWith("000003", "GEEN", "geen@x.be");
    const auto names = [&](int option) {
        QStringList found;
        for (const QString& line : emailAddressLines(ctx, {.interesses = "01", .intresses_selectie = option}))
            found << line.section(';', 0, 0);
        return found;
    };
    EXPECT_THAT(names(1), testing::ElementsAre("Twee"));
    EXPECT_THAT(names(3), testing::ElementsAre("Een", "Geen"));
    EXPECT_TRUE(names(4).isEmpty()) << "a customer without interests has not exactly the second one";
    // The dialog confirmed with nothing ticked still selects; only flags never given do not.
    const auto noneTicked = [&](int option) {
        return emailAddressLines(ctx, {.interesses = QString(128, '0'), .intresses_selectie = option}).size();
    };
    EXPECT_EQ(noneTicked(1), 0);
    EXPECT_EQ(noneTicked(3), 3);
    EXPECT_EQ(noneTicked(4), 1) << "EXACTE: those without interests";
    // Blank flags count as not given, so nobody is left out, unlike the 128 zeros above.
    EXPECT_EQ(emailAddressLines(ctx, {.interesses = "  "}).size(), 3);
}

TEST_F(EmailAddressTest, TheFileIsWrittenAnewWithCrLfAndAFolderThatCannotBeWrittenIsReported)
{
    // The accented capital shows the encoding: É becomes the single byte C9, where UTF-8 would
    // give two.
    customerWith("000001", "ÉLECTRO", "a@b.be");
    QFile old(path("email.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These 39 bytes are more than the 29 of the new line, so a write that did not truncate would
    // leave a tail behind.
    old.write("an older, longer file\r\nwith two lines\r\n");
    old.close();

    EXPECT_EQ(writeEmailAddressFile(ctx, {}, ctx.appl.tempdir + "/", "email.txt"), 1);
    QFile written(path("email.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\xC9lectro;a@b.be;056 21 33 44\r\n"));

    // The missing folder must not be created on the way either, hence the second check.
    EXPECT_THROW(writeEmailAddressFile(ctx, {}, path("geen/map"), "email.txt"), FileError);
    EXPECT_FALSE(QFile::exists(path("geen/map/email.txt")));
}

TEST_F(EmailAddressTest, ThePickersShowEachAddressAndContactOfOneCustomer)
{
    // Two addresses among empty parts and blanks must give exactly two rows, without the prefix.
    customerWith("000001", "MAES", "mailto:info@maes.be;;  verkoop@maes.be ;");
    // The pickers show this name, while the export lines above begin with the search name.
    ctx.db.update(table, kl_cod == "000001", {assign(kl_nam, "ELEKTRO MAES-D'HOOGE")});
    contact("000001", "000020", "JAN MAES", "MAILTO:jan@maes.be");
    contact("000001", "000040", "PIET ZONDER", "");
    customerWith("000002", "LEEG", "");
    contact("000002", "000020", "ANN", "ann@leeg.be");

    const std::optional<CustomerPick> addresses = customerEmailAddresses(ctx, "000001");
    ASSERT_TRUE(addresses);
    EXPECT_EQ(addresses->name, "Elektro Maes-d'hooge");
    std::vector<std::pair<QString, QString>> rows;
    for (const PickedRow& row : addresses->rows)
        rows.emplace_back(row.naam, row.email);
    // The customer's own addresses come first, then the contacts. Piet has no address and is left
    // out here, yet customerContacts lists him.
    EXPECT_THAT(rows, testing::ElementsAre(testing::Pair("Elektro Maes-d'hooge", "info@maes.be"),
                                           testing::Pair("Elektro Maes-d'hooge", "verkoop@maes.be"),
                                           testing::Pair("Jan Maes", "jan@maes.be")));
    EXPECT_EQ(customerEmailAddresses(ctx, "000002")->rows.size(), 1u) << "a contact's address without the customer's";

    const std::optional<CustomerPick> contacts = customerContacts(ctx, "000001");
    ASSERT_TRUE(contacts);
    ASSERT_EQ(contacts->rows.size(), 2u);
    EXPECT_EQ(contacts->rows[1].naam, "Piet Zonder");

    // An unknown customer gives no result at all, which differs from a known one without rows.
    EXPECT_FALSE(customerEmailAddresses(ctx, "999999"));
    EXPECT_FALSE(customerContacts(ctx, "999999"));
    EXPECT_EQ(joinedPicks({" a@b.be ", "c@d.be"}), "a@b.be;c@d.be");
    EXPECT_EQ(joinedPicks({}), "");
}

} // namespace
} // namespace orbelin::test
