/*
 * Checks how open customer rows are spread over columns by age, and how the debtor file LEV_1.TXT
 * is made from the same ledger. The tests put customers and ledger rows straight into the firm's
 * database through the fixture, then compare what ageingBalance or writeDebtorFile makes of them.
 * The clock and the book year in ctx.ms.ms_lbj are shared state: rows are stamped with the clock's
 * year and aged from its date, so both must be set before the first row is added.
 */
#include "core/global_settings.h"
#include "finance/ageing_balance.h"
#include "finance/debtor_file.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "setup/model_dossier.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using namespace klpx;

// One ledger row in the terms of a test, with defaults for an open invoice, so that a case names
// just what matters to it. F is an invoice, K a credit note and V a payment.
struct Line {
    QString kind = "F";
    Decimal amount;
    QDate due;
    QDate date;
    QString matching;
    QDate matched;
    bool settled = false;
};

class AgeingTest : public FirmTest {
protected:
    AgeingTest()
    {
        // The rows written by add carry the clock's year as their book year, so the firm's book
        // year has to be that same year. With a blank book year the balance is empty.
        ctx.ms.ms_lbj = QString::number(today().year());
        addCustomer("000001", "ELEKTRO PEETERS", model::thirtyDays);
    }

    QDate today() const { return ctx.clock.today(); }

    void addCustomer(const QString& code, const QString& name, const QString& term, const QString& prefix = "",
                     const QString& vatNumber = "")
    {
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, code)
                          .set(kl_nam, name)
                          .set(kl_bvw, term)
                          .set(kl_eeg, prefix)
                          .set(kl_nbtw, vatNumber));
    }

    // Writes one customer row under the next booking number. A row without a date of its own is
    // dated 30 days before its due date, so due 31 March gives 1 March. A row without a due date
    // therefore needs an explicit date.
    void add(const QString& customer, const Line& line)
    {
        using namespace hipx;
        ++m_booking;
        ctx.db.insert(db::Row(hipx::table)
                          .set(hi_bkj, today().year())
                          .set(hi_afk, line.kind == "V" ? model::cashJournal : model::invoiceJournal)
                          .set(hi_bnr, m_booking)
                          .set(hi_stn, m_booking)
                          .set(hi_cde, "K")
                          .set(hi_drk, customer)
                          .set(hi_dok, line.kind)
                          .set(hi_dat, line.date.isValid() ? line.date : line.due.addDays(-30))
                          .set(hi_vvd, line.due)
                          .set(hi_mnt, model::euro)
                          .set(hi_bbf, line.amount)
                          .set(hi_bvm, line.amount)
                          .set(hi_afp, line.matching)
                          .set(hi_afpdat, line.matched)
                          .set(hi_aaz, line.settled ? "1" : ""));
    }

    std::vector<AgeingLine> balance(AgeingOrder order = AgeingOrder::Code, const QString& term = {})
    {
        return ageingBalance(ctx, {.paymentTerm = term, .date = today(), .order = order});
    }

    // The last booking number given out. GoogleTest builds a new fixture for each test, so the
    // numbering starts at 1 again.
    int m_booking = 0;
};

TEST_F(AgeingTest, AgesEachLineFromTodayIntoOneColumn)
{
    // No two amounts are alike, so the total alone tells which row a result came from. One day
    // overdue lands in bbf30, 31 days in bbf60 and 61 days in bbf60p, while a row due today stays
    // in bbf.
    const QDate day = today();
    add("000001", {.amount = 1, .due = day.addDays(1)});
    add("000001", {.amount = 2, .due = day});
    add("000001", {.amount = 3, .due = day.addDays(-1)});
    add("000001", {.amount = 4, .due = day.addDays(-31)});
    add("000001", {.amount = 5, .due = day.addDays(-61)});
    // Credit notes and payments are not aged like invoices: -7 fell due 90 days ago and still
    // belongs in the first column.
    add("000001", {.kind = "K", .amount = -6, .due = day.addDays(10)});
    add("000001", {.kind = "V", .amount = -7, .due = day.addDays(-90), .date = day.addDays(-90)});
    // A settled row stays open while its matching date lies after the balance date. So 8, matched
    // tomorrow, counts as 5 days overdue, and 9, matched today, is gone.
    add("000001", {.amount = 8, .due = day.addDays(-5), .matched = day.addDays(1), .settled = true});
    add("000001", {.amount = 9, .due = day.addDays(-5), .matched = day, .settled = true});
    add("000001", {.kind = "V", .amount = -10, .due = day, .date = day.addDays(1)});
    add("000001", {.amount = 11, .date = day.addDays(-40)}); // no due date: not overdue

    std::vector<std::array<Decimal, 5>> found;
    for (const AgeingLine& line : balance())
        found.push_back({line.totaal, line.bbf, line.bbf30, line.bbf60, line.bbf60p});
    // Sorted by total, so the test does not depend on the order in which the balance returns its
    // lines.
    std::ranges::sort(found);
    // Eight of the eleven rows remain. Left out are 1, an invoice due tomorrow, 9, settled by
    // today, and -10, a payment dated tomorrow.
    const std::vector<std::array<Decimal, 5>> expected = {
        {-7, -7, 0, 0, 0}, {-6, -6, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 0, 3, 0, 0},
        {4, 0, 0, 4, 0},   {5, 0, 0, 0, 5},   {8, 0, 8, 0, 0}, {11, 11, 0, 0, 0},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(AgeingTest, MatchedLinesStandTogetherUnderTheDateOfTheFirst)
{
    // An invoice that is not yet due is left out of the balance, so the fixture's today may not
    // lie before the latest due date used here, 9 June.
    const int year = today().year();
    add("000001", {.amount = 30, .due = {year, 4, 9}, .date = {year, 3, 10}});
    // The invoice of 3 March and the payment of 20 April share a matching code, so both get 3
    // March as key1. That puts the payment ahead of the unmatched invoice of 10 March, although it
    // is later and was added last.
    add("000001", {.amount = 100, .due = {year, 4, 2}, .date = {year, 3, 3}, .matching = "0000001"});
    add("000001", {.kind = "V", .amount = -60, .due = {year, 4, 20}, .date = {year, 4, 20}, .matching = "0000001"});

    // The next customer numbers his matching codes from 1 as well: his first line starts a group of his own.
    addCustomer("000002", "ALU DE SMET", model::thirtyDays);
    // If the group of customer 000001 carried over, this row would get 03/03 as key1 and stand
    // before the one of 1 May.
    add("000002", {.amount = 70, .due = {year, 6, 9}, .date = {year, 5, 10}, .matching = "0000001"});
    add("000002", {.amount = 40, .due = {year, 5, 31}, .date = {year, 5, 1}});

    QStringList order;
    for (const AgeingLine& line : balance())
        order << line.klant.right(1) + ' ' + line.datum.toString("dd/MM") + ' ' + line.key1.toString("dd/MM");
    EXPECT_EQ(order,
              (QStringList{"1 03/03 03/03", "1 20/04 03/03", "1 10/03 10/03", "2 01/05 01/05", "2 10/05 10/05"}));
}

TEST_F(AgeingTest, SortsWithinThePaymentTermByTheChosenKey)
{
    addCustomer("000002", "ALU DE SMET", model::thirtyDays);
    addCustomer("000003", "CABLE CENTER", model::cash);
    // By name ALU DE SMET comes before ELEKTRO PEETERS; ZZZ in kl_opv puts it behind when the
    // search name is the key, so the two orders can be told apart.
    ctx.db.update(klpx::table, kl_cod == "000002", {db::assign(kl_opv, "ZZZ")});
    for (const QString customer : {"000001", "000002", "000003"})
        add(customer, {.amount = 10, .due = today()});

    const auto customers = [&](AgeingOrder order, const QString& term = {}) {
        QStringList codes;
        for (const AgeingLine& line : balance(order, term))
            codes << line.bvw + ':' + line.klant;
        return codes;
    };
    const QString thirty = model::thirtyDays;
    const QString cash = model::cash;
    // CABLE CENTER would stand between the other two by name alone. It comes last because the
    // payment term is sorted before the chosen key.
    EXPECT_EQ(customers(AgeingOrder::Name), (QStringList{thirty + ":000002", thirty + ":000001", cash + ":000003"}));
    EXPECT_EQ(customers(AgeingOrder::SearchName),
              (QStringList{thirty + ":000001", thirty + ":000002", cash + ":000003"}));
    EXPECT_EQ(customers(AgeingOrder::Code, cash), QStringList{cash + ":000003"});
    ctx.ms.ms_lbj = "";
    EXPECT_TRUE(balance().empty());
}

/// The firm on 10 January, the day on which the recorded file was made.
class DebtorFileTest : public AgeingTest {
protected:
    DebtorFileTest()
    {
        // The clock is fixed before any row is added, because add takes the book year from it. The
        // base constructor has already set ms_lbj from the earlier clock, hence the new value
        // below.
        ctx.clock.fix(QDateTime(QDate(2027, 1, 10), QTime(9, 0)));
        ctx.ms.ms_lbj = "2027";
        ctx.ms.ms_fbtw = " 0412345678";
        // The base fixture added this customer without a VAT number, and without one he would not
        // be reported.
        ctx.db.remove(klpx::table, kl_cod == "000001");
        const QDate day = today();
        // Exactly the threshold is not more than it.
        addCustomer("000001", "ELEKTRO PEETERS", model::thirtyDays, "BE", "0111111111");
        add("000001", {.amount = 1239.47_d, .due = day});
        addCustomer("000002", "ALU DE SMET", model::thirtyDays, "BE", "0987654321");
        add("000002", {.amount = 1000, .due = day.addDays(10)});
        // Together with the 1000 not yet due this makes 1239.48, one cent over the threshold that
        // customer 000001 just meets. The settled 5000 below must not count.
        add("000002", {.amount = 239.48_d, .due = day.addDays(-30)});
        add("000002", {.amount = 5000, .due = day.addDays(-100), .settled = true});
        // An unmatched payment makes the first column negative.
        addCustomer("000003", "KABEL NV", model::cash, "NL", "123456789B01");
        add("000003", {.kind = "V", .amount = -500, .due = day.addDays(-200), .date = day.addDays(-5)});
        add("000003", {.amount = 300, .due = day.addDays(-30)});
        add("000003", {.amount = 250, .due = day.addDays(-45)});
        add("000003", {.amount = 400, .due = day.addDays(-90)});
        add("000003", {.amount = 5000, .due = day.addDays(-91)});
        // Without a VAT number nobody is reported.
        addCustomer("000004", "PARTICULIER", model::cash);
        add("000004", {.amount = 9000, .due = day.addDays(-100)});
    }

    static QByteArray recorded() { return readFile(QString(ORBELIN_RECORDED) + "/LEV_1.TXT"); }
};

TEST_F(DebtorFileTest, EqualsTheRecordedFileByteForByte)
{
    QTemporaryDir folder;
    // Typed without a closing separator, and in the other slashes.
    ASSERT_TRUE(writeDebtorFile(ctx, QString(folder.path()).replace('/', '\\')));
    EXPECT_EQ(readFile(folder.filePath("LEV_1.TXT")), recorded());
    EXPECT_TRUE(prompt.messages.empty());

    // Another run replaces the file as a whole.
    ctx.db.remove(hipx::table, hipx::hi_drk == "000003");
    ASSERT_TRUE(writeDebtorFile(ctx, folder.path() + "/"));
    // Each record ends in a line break, so the split yields one empty string after the last
    // record.
    const QStringList records = QString::fromLatin1(readFile(folder.filePath("LEV_1.TXT"))).split("\r\n");
    ASSERT_EQ(records.size(), 4); // begin, one customer, closing, and the end of the last record
    // The closing record is 80 characters long: the 3, 15 blanks, four columns of 12 and 16
    // blanks. Its total holds 1239.48 alone, so customers who are not reported do not count in it.
    EXPECT_EQ(records[2],
              '3' + QString(15, ' ') + "     1239.48        0.00        0.00        0.00" + QString(16, ' '));
}

TEST_F(DebtorFileTest, FrancsCarryNoDecimalsAndRoundHalfUp)
{
    DebtorFile file{.customers = {{"BE", "0987654321", {50000.5_d, 0, 0, -0.49_d}}}, .currency = "BEF"};
    // The file is built by hand here, so its totals are filled in from the only customer.
    file.totals = file.customers[0].columns;
    const QStringList records = debtorFileText(ctx, file, QDate(2027, 3, 1)).split("\r\n");
    EXPECT_EQ(records[0].mid(16, 12), "01/03/270227");
    // 50000.5 rounds up to 50001, and -0.49 becomes a plain 0 without a minus sign.
    EXPECT_EQ(records[1].mid(16, 48), "       50001           0           0           0");
    EXPECT_EQ(records[1].size(), 68);
}

TEST_F(DebtorFileTest, AFolderThatCannotTakeTheFileIsReportedAndNothingIsLeft)
{
    // No user may make files in /proc; a read-only folder also keeps the administrator out where he is not root.
    EXPECT_FALSE(writeDebtorFile(ctx, "/proc"));
    EXPECT_TRUE(prompt.lastText().contains("LEV_1.TXT")) << prompt.lastText().toStdString();

    QTemporaryDir folder;
    writeFile(folder.filePath("LEV_1.TXT"), "old");
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Permissions do not stop root, so a probe file shows whether the folder really refuses new
    // files. If it does not, the checks inside are skipped.
    if (!QFile(folder.filePath("probe")).open(QIODevice::WriteOnly)) {
        prompt.messages.clear();
        EXPECT_FALSE(writeDebtorFile(ctx, folder.path()));
        EXPECT_EQ(prompt.messages.size(), 1u);
        // A failed run must leave the earlier file as it was, not emptied or half written.
        EXPECT_EQ(readFile(folder.filePath("LEV_1.TXT")), "old");
    }
    // QTemporaryDir can only remove its contents when the folder is writable again.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    prompt.messages.clear();
    EXPECT_FALSE(writeDebtorFile(ctx, folder.filePath("missing")));
    EXPECT_EQ(prompt.lastText(), QString("De map \"%1\" bestaat niet.").arg(folder.filePath("missing")));
}

TEST_F(DebtorFileTest, AnAccountingCurrencyMissingFromTheTableGivesNoFile)
{
    ctx.ms.ms_muntbh = "999999";
    QTemporaryDir folder;
    EXPECT_FALSE(writeDebtorFile(ctx, folder.path()));
    // The user gets exactly one message, and the run stops before a file appears in the folder.
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(folder.filePath("LEV_1.TXT")));
}

} // namespace
} // namespace orbelin::test
