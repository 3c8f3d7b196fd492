/*
 * Hands sales documents and master data over to an accounting whose tables are files in a folder.
 * open finds the four tables, checks the booking fields and reads what is booked; after that, post
 * adds one document as a customer line with its general-account lines, and exportMasterData adds
 * customers, suppliers and accounts. m_read and m_booked are the shared state: readBookings goes
 * on from m_read and adds a key for each booking, by which post knows a document that is already
 * there. Values are converted to the type of the file's field on their way in, and each append is
 * committed once, at its end.
 */
#include "finance/accounting_directory.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/number_text.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"

#include <QDir>
#include <QHash>

namespace orbelin {

namespace {

using namespace f_hfpx;

constexpr char bookingsTable[] = "hiWinPx";
constexpr char customersTable[] = "klWinPx";
constexpr char suppliersTable[] = "lvWinPx";
constexpr char accountsTable[] = "rkWinPx";
/// The accounting of that data set knows general-account lines and currencies that it cannot find by this name.
constexpr char oldCurrency[] = "BEF";

/// What the posting writes into each booking line.
const QStringList bookingFields{"hi_cde",  "hi_typ", "hi_afk", "hi_ark", "hi_drk", "hi_bnr", "hi_lnr",
                                "hi_bda",  "hi_dat", "hi_stn", "hi_dok", "hi_mnt", "hi_bkj", "hi_per",
                                "hi_cbtw", "hi_bbf", "hi_bvm", "hi_vvd", "hi_inf", "hi_zcf", "hi_btw"};

/// A value in the type of the table file's field: a number from the digits that a text starts with, a number or a
/// date written as text.
Value convertedFor(const TableField& field, const Value& value)
{
    // A value that already has the field's type passes unchanged; the cases below only see a
    // mismatch.
    if (value.type() == field.valueType())
        return value;
    switch (field.valueType()) {
    case ValueType::Number:
        // Only a text can become a number. Anything else, a date for instance, gives zero.
        return value.type() == ValueType::Text ? Value(xVAL(value.text())) : Value(Decimal());
    case ValueType::Text:
        if (value.type() == ValueType::Number)
            return value.number().toString();
        // 15 June 2026 becomes "20260615", and an invalid date an empty text.
        if (value.type() == ValueType::Date)
            return value.date().isValid() ? value.date().toString("yyyyMMdd") : QString();
        return value.toString();
    default:
        // For the other field types nothing is converted: a text meant for a date field leaves
        // that field empty.
        return Value::empty(field.valueType());
    }
}

void setField(TableRecord& record, const TableField& field, const Value& value)
{
    // Setting a value that the field cannot hold throws FileError, so post and exportTable fill
    // their records inside a try.
    record.set(field.name, convertedFor(field, value));
}

/// The same booking in any spelling of its numbers.
QString bookingKey(const Value& year, const Value& journal, const Value& number)
{
    // A year stored as the number 2026 and one stored as the text "2026" must give the same key,
    // because the table file and the document may hold them in different types.
    const auto numeric = [](const Value& value) {
        return value.type() == ValueType::Number ? value.number().toString() : xVAL(value.toString()).toString();
    };
    // Year 2026, journal "VF " and number 15 give "2026/VF/15". The slashes keep neighbouring
    // parts from running together.
    return numeric(year) + '/' + journal.toString().trimmed() + '/' + numeric(number);
}

/// The VAT code that the accounting of that data set takes for a line.
QString directoryVatCode(const BookingLine& line)
{
    // Codes are mapped by the kind of line, so one document can carry two of them: with "B" the
    // VAT line gets "V" while the revenue line keeps "B". With "E" the revenue line gets "U" and
    // the VAT line keeps "E". A line of another role gets "V" whatever the document says.
    switch (line.role) {
    case BookingLine::Role::Vat:
        return line.documentCode == "B" ? QString("V") : line.documentCode;
    case BookingLine::Role::Revenue:
        if (line.documentCode == "E")
            return "U";
        return line.documentCode == "L" ? QString("V") : line.documentCode;
    default:
        return "V";
    }
}

/// What a document books without its levies, programming and postage, which that accounting does not take.
SalesFigures withoutCharges(SalesFigures figures)
{
    // Works on its own copy, so the document's figures stay as they were. post computes the totals
    // from this copy, which keeps total, revenue and VAT in step with each other once the charges
    // are gone.
    for (LineFigures& line : figures.lines) {
        line.levies = {};
        line.programmingUnits = 0;
    }
    figures.header.chargesTransport = false;
    figures.header.storedPostage = 0;
    figures.postageTariff.reset();
    return figures;
}

/// A code's old code, as the older accounting export knew it.
QHash<QString, QString> oldCodes(Context& ctx, const db::TextField& code, const db::TextField& old)
{
    // Read once into memory, so that the export of many rows needs no query for each code. A code
    // that is not in it later gives an empty text.
    QHash<QString, QString> found;
    ctx.db.each(db::Query(*code.table).select({code, old}),
                [&](const db::Record& record) { found.insert(record[code], record[old]); });
    return found;
}

/// Every row of a table, each field of the table file filled from the row's field of the same name, or by `special`
/// where that gives a value. One append: the table gets all rows or none. A row with a value that its field in the
/// table file cannot hold (a postcode of five figures in a field of four) is left out whole, and the user is told
/// which row and which field; the other rows go on.
void exportTable(Context& ctx, TableFile& file, const db::Table& table, const db::AnyField& order, const QString& what,
                 const std::function<std::optional<Value>(const QString& name, const db::Row& row)>& special)
{
    std::vector<std::pair<const TableField*, const db::AnyField*>> fields;
    // Pairs each field of the file with the column of the same name in lower case. Without such a
    // column the pointer is null, and the field stays blank unless `special` fills it.
    for (const TableField& field : file.fields())
        fields.emplace_back(&field, table.findField(field.name.toLower()));

    TableFile::Append append = file.append(ctx.clock.today());
    ctx.db.each(db::Query(table).orderBy({db::Expr(order)}), [&](const db::Record& record) {
        const db::Row row = record.row(table);
        TableRecord exported = file.blank();
        try {
            for (const auto& [field, own] : fields) {
                // `special` is asked first, and even an empty value from it counts: only nullopt
                // lets the column of the same name through.
                if (std::optional<Value> value = special(field->name.toLower(), row))
                    setField(exported, *field, *value);
                else if (own)
                    setField(exported, *field, row.value(*own));
            }
        } catch (const FileError& error) {
            ctx.prompt.tell(QString("%1 %2 werd niet overgedragen. %3")
                                .arg(what, row.value(order).toString().trimmed(), error.message()));
            return;
        }
        append.add(exported);
    });
    // Reached after the last row; an exception on the way leaves the append without its commit.
    append.commit();
}

} // namespace

AccountingDirectory::AccountingDirectory(TableFile bookings, TableFile customers, TableFile suppliers,
                                         TableFile accounts)
    : m_bookings(std::move(bookings)), m_customers(std::move(customers)), m_suppliers(std::move(suppliers)),
      m_accounts(std::move(accounts))
{
}

// Each failure is told to the user and gives nullopt, so a caller that gets an object has four
// open tables and the known bookings in memory.
std::optional<AccountingDirectory> AccountingDirectory::open(Context& ctx)
{
    const QString folder = resolvePath(ctx.ms.ms_dirbh);
    const QString nothing = "; er werd niets overgedragen";
    if (!QDir(folder).exists()) {
        ctx.prompt.warn("De map van de boekhouding " + ctx.ms.ms_dirbh.trimmed() + " bestaat niet" + nothing);
        return std::nullopt;
    }
    std::vector<TableFile> tables;
    // The order matters twice: the bookings must come first for the field check on tables.front(),
    // and the indexes 0 to 3 are handed to the constructor by position.
    for (const char* name : {bookingsTable, customersTable, suppliersTable, accountsTable}) {
        const std::optional<QString> path = TableFile::find(folder, name);
        if (!path) {
            ctx.prompt.warn(QString("De map van de boekhouding %1 bevat geen tabel %2").arg(folder, name) + nothing);
            return std::nullopt;
        }
        try {
            tables.push_back(TableFile::open(*path));
        } catch (const FileError& error) {
            ctx.prompt.warn(error.message() + nothing);
            return std::nullopt;
        }
    }
    // post uses the result of fieldIndex directly as an index, so a missing field has to be found
    // here, where it is still only a warning. A field that post is made to write in addition
    // belongs in bookingFields too.
    for (const QString& field : bookingFields) {
        if (tables.front().fieldIndex(field) < 0) {
            ctx.prompt.warn(QString("De tabel %1 heeft geen veld %2").arg(tables.front().path(), field.toUpper()) +
                            nothing);
            return std::nullopt;
        }
    }
    AccountingDirectory directory(std::move(tables[0]), std::move(tables[1]), std::move(tables[2]),
                                  std::move(tables[3]));
    try {
        // The first reading fills m_booked, so that later readings only have to look at what was
        // added.
        directory.readBookings();
    } catch (const FileError& error) {
        ctx.prompt.warn(error.message() + nothing);
        return std::nullopt;
    }
    return directory;
}

void AccountingDirectory::readBookings()
{
    // Starts at record m_read, so each call reads only the records behind those already seen.
    m_bookings.read(m_read, [&](const TableRecord& line) {
        // Deleted lines are counted as well, because m_read is a position in the file. They give
        // no key, so a booking whose lines are all deleted can be posted again.
        ++m_read;
        if (!line.isDeleted())
            m_booked.insert(bookingKey(line.value(u"hi_bkj"), line.value(u"hi_afk"), line.value(u"hi_bnr")));
        return true;
    });
}

// Gives nullopt when the document is booked, now or earlier, and otherwise the text that says why
// it was not handed over.
std::optional<QString> AccountingDirectory::post(Context& ctx, const DirectoryDocument& document)
{
    const db::Row& header = document.header;
    const bool creditNote = header[hf_doc] == codes::creditNoteLetter;
    BookingFacts facts = document.facts;
    if (!facts.inAccountingCurrency) {
        // The document's own rate, in the direction in which the dossier states its rates.
        if (!(header[hf_omr] > 0))
            return QString("Geen koers voor munt %1 bij %2 %3")
                .arg(header[hf_mnt].trimmed(), creditNote ? "Creditnota" : "Faktuur", header[hf_nr]);
        facts.divisor = header[hf_omr];
        facts.rule = ratesRule(ctx);
    } else {
        // Dividing by 1 leaves amounts in the accounting currency as they are, and the same
        // computation serves both cases.
        facts.divisor = 1;
        facts.rule = RateRule::Divides;
    }
    // The totals are computed again from the reduced figures, so for a document with levies,
    // programming or postage the booked total can differ from the document's own.
    const SalesFigures figures = withoutCharges(document.figures);
    const SalesBooking booking = salesBooking(ctx, figures, documentTotals(ctx, figures), facts);

    TableFile::Append append = m_bookings.append(ctx.clock.today());
    // Reads again with the append already open, to find lines that were added to the table since
    // the last reading. The check on the key below depends on it.
    readBookings();
    const QString key = bookingKey(document.period.year, document.journal, document.bookingNumber);
    // The append is dropped without a commit. To the caller this looks the same as a fresh
    // booking, so handing over a document twice does no harm.
    if (m_booked.contains(key))
        return std::nullopt;

    const auto set = [&](TableRecord& record, const char* name, const Value& value) {
        setField(record, m_bookings.fields()[m_bookings.fieldIndex(QString(name))], value);
    };
    // Fills what all lines of the document share. The customer line is number 1, and the account
    // lines bring their own numbers from salesBooking.
    const auto line = [&](int number, const QString& kind) {
        TableRecord record = m_bookings.blank();
        set(record, "hi_cde", kind);
        set(record, "hi_typ", "V");
        set(record, "hi_afk", document.journal);
        set(record, "hi_bnr", document.bookingNumber);
        set(record, "hi_lnr", number);
        set(record, "hi_bda", header[hf_dat]);
        set(record, "hi_dat", header[hf_dat]);
        set(record, "hi_stn", document.bookingNumber);
        set(record, "hi_dok", header[hf_doc]);
        set(record, "hi_bkj", document.period.year);
        set(record, "hi_per", document.period.period);
        return record;
    };

    // Used for the customer line alone: a credit note of 121 gets -121 there. The account lines
    // take their amounts as salesBooking gives them.
    const Decimal sign = creditNote ? -1 : 1;
    const QString currency = ctx.db.lookup(mntpx::tag::munt, {header[hf_mnt]}, mntpx::mt_munt);
    // The records are all built before the first one is added, so a value that does not fit is
    // found while the append is still empty.
    std::vector<TableRecord> records;
    try {
        // hi_bbf takes the total in the accounting currency and hi_bvm the one in the document's
        // currency. For a document in the accounting currency both get the same amount.
        TableRecord customer = line(1, "K");
        set(customer, "hi_ark", ctx.ms.ms_impklt);
        set(customer, "hi_drk", header[hf_klt]);
        set(customer, "hi_vvd", document.dueDate);
        set(customer, "hi_inf", header[hf_bh]);
        set(customer, "hi_mnt", currency.isEmpty() ? QString(oldCurrency) : currency);
        set(customer, "hi_bbf", sign * booking.total);
        set(customer, "hi_bvm", sign * (facts.inAccountingCurrency ? booking.total : booking.documentTotal));
        set(customer, "hi_zcf", sign * booking.revenue);
        set(customer, "hi_btw", sign * booking.vat);
        records.push_back(std::move(customer));
        for (const BookingLine& booked : booking.lines) {
            // Account lines stay in the accounting's own terms: the same amount in hi_bbf and
            // hi_bvm, with the fixed currency name, also when the document is in a foreign
            // currency.
            TableRecord record = line(booked.number, "A");
            set(record, "hi_ark", booked.account);
            set(record, "hi_drk", booked.account);
            set(record, "hi_mnt", oldCurrency);
            set(record, "hi_cbtw", directoryVatCode(booked));
            set(record, "hi_bbf", booked.amount);
            set(record, "hi_bvm", booked.amount);
            // The due date of the booking line only serves as a sign that one is wanted; the date
            // written is that of the document.
            if (booked.dueDate)
                set(record, "hi_vvd", document.dueDate);
            records.push_back(std::move(record));
        }
    } catch (const FileError& error) {
        // A value that a field of the table cannot hold: the document waits, and nothing of it is appended.
        return QString("%1 %2 werd niet overgedragen. %3")
            .arg(creditNote ? "Creditnota" : "Faktuur", header[hf_nr], error.message());
    }
    for (const TableRecord& record : records)
        append.add(record);
    append.commit();
    // Moves past the lines just written, so the next reading skips them. That is why the key has
    // to be added by hand on the next line. Both follow the commit, so a commit that throws leaves
    // them unchanged.
    m_read = m_bookings.size();
    m_booked.insert(key);
    return std::nullopt;
}

// Each of the three tables has its own append. When a later one fails, the tables before it have
// already been committed.
void AccountingDirectory::exportMasterData(Context& ctx)
{
    const QHash<QString, QString> countries = oldCodes(ctx, ldpx::ld_cod, ldpx::ld_oud);
    const QHash<QString, QString> kinds = oldCodes(ctx, ktpx::kt_cod, ktpx::kt_oud);
    const QHash<QString, QString> terms = oldCodes(ctx, bwpx::bw_cod, bwpx::bw_oud);
    const QHash<QString, QString> agents = oldCodes(ctx, agpx::ag_cod, agpx::ag_oud);
    const QHash<QString, QString> currencies = oldCodes(ctx, mntpx::mt_cod, mntpx::mt_munt);
    const auto currencyOf = [&](const QString& code) -> Value {
        // Covers both an unknown currency and one without an abbreviation; either gets the fixed
        // name, as in post.
        const QString abbreviation = currencies.value(code);
        return abbreviation.isEmpty() ? QString(oldCurrency) : abbreviation;
    };

    exportTable(ctx, m_customers, klpx::table, klpx::kl_cod, "Klant",
                [&](const QString& name, const db::Row& row) -> std::optional<Value> {
                    using namespace klpx;
                    // The codes in these branches are replaced by their old ones; a code without
                    // an old one is exported as an empty text and not as it stands.
                    if (name == "kl_lnd")
                        return countries.value(row[kl_lnd]);
                    if (name == "kl_typ")
                        return kinds.value(row[kl_typ]);
                    if (name == "kl_bvw")
                        return terms.value(row[kl_bvw]);
                    if (name == "kl_agt")
                        return agents.value(row[kl_agt]);
                    if (name == "kl_mnt")
                        return currencyOf(row[kl_mnt]);
                    return std::nullopt;
                });
    exportTable(ctx, m_suppliers, lvpx::table, lvpx::lv_cod, "Leverancier",
                [&](const QString& name, const db::Row& row) -> std::optional<Value> {
                    using namespace lvpx;
                    if (name == "lv_lnd")
                        return countries.value(row[lv_lnd]);
                    if (name == "lv_bvw")
                        return terms.value(row[lv_bvw]);
                    if (name == "lv_mnt")
                        return currencyOf(row[lv_mnt]);
                    // The one supplier field that is filled from a column of another name, so
                    // matching by name would not find its value.
                    if (name == "lv_are")
                        return row[lv_imp1];
                    return std::nullopt;
                });
    // Accounts need no translation: nullopt for each field means that columns are copied by name
    // alone.
    exportTable(ctx, m_accounts, rkpx::table, rkpx::rk_cod, "Rekening",
                [](const QString&, const db::Row&) -> std::optional<Value> { return std::nullopt; });
}

} // namespace orbelin
