/*
 * Gathers the unsettled customer lines of one book year, ages them into four columns per customer
 * and writes those who owe enough as fixed-width records. writeDebtorFile drives the work: it
 * tests the folder, lets debtorFile select and add up, lets debtorFileText lay out the records and
 * hands the lines to cp1252. The accounting currency is looked up once and travels inside
 * DebtorFile, since it decides both the threshold and the way amounts print.
 */
#include "finance/debtor_file.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "finance/ageing_balance.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/hipx.h"
#include "schema/klpx.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin {

namespace {

using namespace hipx;
using namespace klpx;

/// The column of a line: payments and lines up to 30 days overdue in the first.
int columnOf(const db::Record& line, QDate today)
{
    if (line[hi_dok] == codes::paymentLetter)
        return 0;
    // A line without a valid due date counts as 0 days overdue, and one that falls due later gives
    // a negative number; both land in the first column. Due on 1 March and aged on 15 April is 45
    // days, so column 1.
    const QDate due = line[hi_vvd];
    const qint64 days = due.isValid() ? due.daysTo(today) : 0;
    return days <= 30 ? 0 : days <= 60 ? 1 : days <= 90 ? 2 : 3;
}

/// What a customer must owe to be reported; nothing for a currency that the body does not know.
std::optional<Decimal> threshold(const QString& currency)
{
    if (currency == "BEF")
        return Decimal(50000);
    // 123947 units with two decimals is 1239.47.
    if (currency == "EUR")
        return Decimal::fromUnits(123947, 2);
    return {};
}

QString fitted(const QString& text, int width)
{
    // Cutting and padding together keep the field at exactly `width` characters, on which the
    // fixed record lengths rest.
    return text.trimmed().left(width).leftJustified(width, ' ');
}

/// Unsigned, right-aligned in 12: francs in whole units, other currencies with two decimals.
QString amount(const Decimal& value, const QString& currency)
{
    // A negative column prints like a positive one; the sums that debtorFile compares and totals
    // keep their sign.
    const Decimal unsigned_ = value < 0 ? -value : value;
    const QString text = currency == "BEF" ? unsigned_.rounded(0).toString(0) : unsigned_.rounded(2).toString(2);
    return text.right(12).rightJustified(12, ' ');
}

} // namespace

std::optional<DebtorFile> debtorFile(Context& ctx)
{
    DebtorFile file;
    file.currency = accountingCurrency(ctx);
    if (file.currency.isEmpty()) {
        ctx.prompt.tell(QString("De munt van de boekhouding (%1) staat niet in de tabel van de munten: er werd geen "
                                "bestand aangemaakt.")
                            .arg(ctx.ms.ms_muntbh));
        return {};
    }
    bool known = false;
    const int bookYear = ctx.ms.ms_lbj.trimmed().toInt(&known);
    const std::optional<Decimal> limit = threshold(file.currency);
    // Unlike a missing currency, this returns a file without customers, so writeDebtorFile still
    // writes a begin and a closing record.
    if (!known || !limit)
        return file;

    const QDate today = ctx.clock.today();
    // The order by customer is what the grouping below relies on: out of order, one customer would
    // be split over several records, each measured against the limit by itself.
    db::Query lines(hipx::table);
    lines.join(klpx::table, kl_cod == hi_drk)
        .where(hi_bkj == bookYear && hi_cde == "K" && kl_nbtw != "" && hi_aaz != "1")
        .select({kl_cod, kl_eeg, kl_nbtw, hi_dok, hi_vvd, hi_bbf})
        .orderBy({kl_cod});

    std::optional<DebtorRecord> current;
    QString customer;
    // Ends the customer being collected. The signed sum of his four columns must exceed the limit,
    // so exactly 50000 francs is not reported, and the totals take in just the customers that are.
    const auto close = [&] {
        if (!current)
            return;
        const Decimal owed = current->columns[0] + current->columns[1] + current->columns[2] + current->columns[3];
        if (owed > *limit) {
            for (size_t column = 0; column < 4; ++column)
                file.totals[column] += current->columns[column];
            file.customers.push_back(*current);
        }
        current.reset();
    };
    ctx.db.each(lines, [&](const db::Record& line) {
        if (!current || line[kl_cod] != customer) {
            close();
            customer = line[kl_cod];
            current = DebtorRecord{.prefix = line[kl_eeg], .vatNumber = line[kl_nbtw]};
        }
        current->columns[columnOf(line, today)] += line[hi_bbf];
    });
    // No following line announces the end of the last customer, so he is closed here; without any
    // lines this does nothing.
    close();
    return file;
}

QString debtorFileText(const Context& ctx, const DebtorFile& file, QDate made)
{
    // The begin record also names the month before the creation: a file made on 5 January carries
    // 12 and the previous year.
    const QDate previousMonth = made.addMonths(-1);
    QString text = "0BE" + fitted(ctx.ms.ms_fbtw, 13) + made.toString("dd/MM/") + made.toString("yyyy").right(2) +
                   previousMonth.toString("MM") + previousMonth.toString("yyyy").right(2) + QString(4, ' ') + "\r\n";
    const auto columns = [&](const std::array<Decimal, 4>& amounts) {
        QString part;
        for (const Decimal& each : amounts)
            part += amount(each, file.currency);
        return part;
    };
    for (const DebtorRecord& record : file.customers)
        text += '1' + fitted(record.prefix, 2) + fitted(record.vatNumber, 13) + columns(record.columns) +
                QString(4, ' ') + "\r\n";
    text += '3' + QString(15, ' ') + columns(file.totals) + QString(16, ' ') + "\r\n";
    return text;
}

bool writeDebtorFile(Context& ctx, const QString& folder)
{
    const QString place = normalPath(folder);
    if (place.isEmpty() || !QFileInfo(resolvePath(place)).isDir()) {
        ctx.prompt.tell(QString("De map \"%1\" bestaat niet.").arg(folder.trimmed()));
        return false;
    }
    const std::optional<DebtorFile> file = debtorFile(ctx);
    if (!file)
        return false;
    const QString path = QDir(resolvePath(place)).filePath(debtorFileName);
    try {
        QString text = debtorFileText(ctx, *file, ctx.clock.today());
        // The text ends in CR LF, which the split would turn into an extra empty line at the end.
        text.chop(2);
        cp1252::writeLines(path, text.split("\r\n"));
    } catch (const FileError& error) {
        ctx.prompt.tell(error.message());
        return false;
    }
    return true;
}

} // namespace orbelin
