/*
 * Takes text files from the dossier's import folder into the tables as customers and delivery
 * notes, and runs these together with the article and invoice imports. takeIn drives a pattern: it
 * opens the folder for one user, claims the files, lets a callback write each one in a
 * transaction, keeps a copy through a second callback and then removes the claim. The writing
 * callbacks cut the content into records with importRecords and pick the fields by number. A file
 * that fails while it is written goes back to its place and the next one follows. Notices travel
 * in the result, and logged copies them to the error log.
 */
#include "exchange/text_imports.h"

#include "core/appl.h"
#include "core/diagnostics.h"
#include "core/document_numbers.h"
#include "core/error_log.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/separated_text.h"
#include "core/sysvar.h"
#include "exchange/price_file_import.h"
#include "exchange/text_import_runs.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "schema/codes.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "schema/pepx.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace orbelin::exchange {

namespace {

/// A period search looks at no more of a book year's periods than these.
constexpr int mostPeriods = 24;

/// The folder's sub-folder whose name is `name` in any letter case; `name` itself when there is none.
QString folderInAnyCase(const QString& parent, const QString& name)
{
    // On a file system that tells letter cases apart, "import" and "Import" are two names, so the
    // listing is compared without case. The first match wins.
    for (const QString& entry : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(parent).filePath(entry);
    // The path may not exist yet: importSubfolder can then make it in this spelling, and takeIn
    // sees that there is no folder to read.
    return QDir(parent).filePath(name);
}

} // namespace

void TextImportResult::add(const TextImportResult& other)
{
    files += other.files;
    notices += other.notices;
}

QString importFolder(Context& ctx)
{
    return folderInAnyCase(ctx.appl.progdir, "Import");
}

QString importSubfolder(Context& ctx, const QString& name)
{
    const QString folder = folderInAnyCase(importFolder(ctx), name);
    // mkpath also succeeds when the folder is already there, so this can be called again before
    // each copy. It makes missing parents too, the import folder itself included.
    if (!QDir().mkpath(folder))
        throw FileError::writing(folder, "de map kan niet worden gemaakt");
    return folder;
}

QString datedCopyName(Context& ctx, const QString& name)
{
    // The time is written without colons, which Windows does not allow in a file name, and with
    // the year first, so that copies sort by time.
    return ctx.clock.now().toString("yyyy-MM-dd'T'HH-mm-ss") + "_" + name;
}

QStringList importRecords(const QByteArray& content, RecordEnd end)
{
    QStringList records;
    const QByteArray mark = end == RecordEnd::DeliveryNote ? QByteArray("\x04\x05", 2) : QByteArray("\n");
    // Reading stops where no more than two bytes are left: a closing line break, or the end-of-file mark and the
    // like that older writers put after their last line, is no record.
    constexpr qsizetype tail = 2;
    qsizetype at = 0;
    // With "A;1", CR LF, "B;2", CR LF the content has 10 bytes: the records start at 0 and 5, then
    // `at` is 10 and the loop ends. One end-of-file byte behind it leaves 1, which is not read
    // either. Content of two bytes or fewer gives no records.
    while (content.size() - at > tail) {
        qsizetype next = content.indexOf(mark, at);
        // A last record without its mark runs to the end of the content, provided that more than
        // two bytes are left.
        if (next < 0)
            next = content.size();
        QByteArray bytes = content.mid(at, next - at);
        // After a record without a mark this lies beyond the end. The difference in the loop's
        // condition is signed, so it turns negative and ends the loop.
        at = next + mark.size();
        if (end == RecordEnd::LineEnd) {
            // A writer that doubles its carriage return leaves no part of it in the last field.
            while (bytes.endsWith('\r'))
                bytes.chop(1);
        } else if (end == RecordEnd::DeliveryNote) {
            // A line end that a writer may have put after the record's mark, or just before it, belongs to no field:
            // an empty VAT code stays empty, so that the default one applies.
            while (bytes.startsWith('\r') || bytes.startsWith('\n'))
                bytes.remove(0, 1);
            while (bytes.endsWith('\r') || bytes.endsWith('\n'))
                bytes.chop(1);
        }
        // Decoding comes after the cutting, so that the marks and line ends are sought in the
        // bytes of the file and not in converted text.
        const QString record = cp1252::decode(bytes);
        if (!record.trimmed().isEmpty())
            records.append(record);
    }
    return records;
}

std::optional<ImportPeriod> importPeriod(Context& ctx, QDate date)
{
    using namespace pepx;
    if (!date.isValid())
        return std::nullopt;
    // The latest year goes first, so a date that two book years hold falls in the later one. For
    // 2026-10-05 the search starts at 2027: if that book year opens on 2026-10-01, the result is
    // year 2027, period 1, though the date's own year is 2026.
    for (int year = date.year() + 1; year >= date.year() - 2; --year) {
        if (!ctx.db.exists(pepx::tag::code, {Decimal(year), Decimal(1)}))
            continue;
        // Only the periods of this book year from its period 1 on, so that a year never lends the periods of the
        // next one and an opening period before it shifts no period's number.
        const db::Query periods = db::Query(pepx::table)
                                      .where(pe_bkj == Decimal(year) && pe_per >= Decimal(1))
                                      .orderBy(pepx::tag::code)
                                      .limit(mostPeriods);
        // Counts rows instead of reading pe_per: with periods 1, 2 and 4 in the table, the last
        // one is place 3. A row without valid dates cannot match but still takes its place.
        int place = 0;
        for (const db::Row& row : ctx.db.rows(periods)) {
            ++place;
            const QDate first = row[pe_bda];
            const QDate last = row[pe_eda];
            if (first.isValid() && last.isValid() && first <= date && date <= last)
                return ImportPeriod{year, place};
        }
    }
    return std::nullopt;
}

QString field(const QString& line, int number)
{
    return FieldNr(line, number);
}

QString trimmedField(const QString& line, int number)
{
    return FieldNr(line, number).trimmed();
}

QString sixDigits(const QString& code)
{
    // "123" becomes "000123", while a code longer than six places stays whole. An empty code would
    // become "000000", so callers test for an empty field before they pad it.
    return code.trimmed().rightJustified(6, u'0');
}

std::optional<QDate> fieldDate(Context& ctx, const QString& line, int number)
{
    return parseDate(trimmedField(line, number), ctx.clock.today());
}

TextImportResult takeIn(Context& ctx, const TakeIn& run)
{
    TextImportResult result;
    const QString folder = importFolder(ctx);
    // A dossier without the folder is an ordinary case: an empty result, no notice.
    if (!QFileInfo(folder).isDir())
        return result;
    std::optional<IntakeFolder> intake;
    try {
        intake = IntakeFolder::open(folder);
    } catch (const FileError& error) {
        result.notices.append(QString::fromUtf8(error.what()));
        return result;
    }
    // No folder and no exception means that another user's import holds it; that is told as a
    // notice and no file is claimed.
    if (!intake) {
        result.notices.append("De bestanden in " + folder + " worden al ingelezen door een andere gebruiker");
        return result;
    }
    for (const ClaimedFile& file : intake->claim(ctx, run.pattern, run.kind)) {
        QStringList told;
        try {
            // The record of the intake is written in the same transaction as the data, so both
            // stay or neither does. A file with readBefore set therefore has its data in the
            // tables: it skips the writing and goes straight to the copy and the removal.
            if (!file.readBefore) {
                ctx.db.transaction([&] {
                    told = run.write(file);
                    recordTakenIn(ctx, file, run.kind);
                });
                // Counted after the commit, so a refused file or one that was read before does not
                // add to the number.
                ++result.files;
            }
        } catch (const FileRefused& refusal) {
            file.giveBack();
            result.notices.append(refusal.text);
            continue;
        } catch (const std::exception& failure) {
            // A value that the tables cannot hold, or a failing engine: nothing of the file stays, and it waits.
            file.giveBack();
            result.notices.append("Het bestand " + file.fileName() +
                                  " werd niet ingelezen: " + tryErrorMessage(failure));
            continue;
        }
        // Reached only when the transaction held. What the callback told about a file that was
        // rolled back is dropped, since only the failure's own notice still applies.
        result.notices += told;
        // What was committed is kept and removed even when the run stops here: the next run only finishes it.
        if (run.keep)
            run.keep(file);
        // Must stay behind the copy: when `keep` throws, the exception leaves takeIn before this
        // line and the content is not lost.
        file.remove();
    }
    return result;
}

// Customers

namespace {

// Each record is one customer, updated when the code exists and made new otherwise. A record
// without a code is skipped with a notice and does not stop the rest.
QStringList writeCustomers(Context& ctx, const ClaimedFile& file)
{
    using namespace klpx;
    ctx.prompt.notice("Bezig met importeren klanten");
    const QDate today = ctx.clock.today();
    // The order is the column order of the file: the first entry takes field 2, the sixteenth
    // field 17. An entry put in the middle shifts the source of those after it.
    const std::array<const db::TextField*, 16> fields{
        &kl_opv, &kl_nam, &kl_str, &kl_pnr, &kl_wpl, &kl_lnd,   &kl_eeg,           &kl_nbtw,
        &kl_t,   &kl_srt, &kl_tel, &kl_fax, &kl_gsm, &kl_email, &kl_email_rappels, &kl_email_facturen};
    QStringList told;
    int number = 0;
    for (const QString& line : importRecords(file.content)) {
        ++number;
        if (trimmedField(line, 1).isEmpty()) {
            told.append(QString("klanten.txt: lijn %1 heeft geen klantnummer en werd overgeslagen").arg(number));
            continue;
        }
        const QString code = sixDigits(field(line, 1));
        std::optional<db::Row> found = ctx.db.find(klpx::tag::code, {code});
        // Starting from the row found keeps the columns that the file does not carry. Those that
        // it does carry are overwritten, also by an empty field.
        db::Row customer = found ? *found : db::Row(table);
        // Code, currency and creation date are set for a new customer only; a later import leaves
        // the existing ones alone.
        if (!found)
            customer.set(kl_cod, code).set(kl_mnt, ctx.ms.ms_munt).set(kl_datc, today);
        customer.set(kl_datw, today).set(kl_klstatus, ctx.sysvar.maatwerk_ambrell ? "P" : "G");
        for (std::size_t at = 0; at < fields.size(); ++at)
            customer.set(*fields[at], trimmedField(line, int(at) + 2));
        ctx.db.save(customer);
    }
    ctx.prompt.notice({});
    return told;
}

} // namespace

TextImportResult importCustomers(Context& ctx)
{
    return logged(ctx, takeIn(ctx, {.pattern = "klanten.txt",
                                    .kind = "KLANTEN",
                                    .write = [&](const ClaimedFile& file) { return writeCustomers(ctx, file); },
                                    .keep =
                                        [&](const ClaimedFile& file) {
                                            // The name is fixed, unlike that of the delivery
                                            // notes' copies, so the folder holds one customer copy
                                            // and not a series.
                                            writeFile(QDir(importSubfolder(ctx, "hist")).filePath("klanten_copy.txt"),
                                                      file.content);
                                        }}));
}

// Delivery notes

namespace {

/// Whether each file keeps its size and time over the wait: one that changes is still being written.
bool filesAreStill(const QDir& folder, const QString& pattern, std::chrono::milliseconds settle)
{
    // Name, size and time go into one text for each file, sorted by name. Comparing the two lists
    // thus also notices a file that appeared or vanished during the wait.
    const auto look = [&] {
        QStringList seen;
        for (const QFileInfo& info : folder.entryInfoList({pattern}, QDir::Files, QDir::Name))
            seen.append(info.fileName() + "|" + QString::number(info.size()) + "|" +
                        QString::number(info.lastModified().toMSecsSinceEpoch()));
        return seen;
    };
    const QStringList before = look();
    // Without files there is nothing to wait for, and the caller is not held up.
    if (before.isEmpty())
        return true;
    QThread::msleep(static_cast<unsigned long>(settle.count()));
    return look() == before;
}

// Makes one delivery note of one file: a header, a single section, and a detail line for each
// record. It relies on the transaction of takeIn, so a failure at a later record also takes back
// the header.
QStringList writeDeliveryNote(Context& ctx, const ClaimedFile& file)
{
    const QStringList records = importRecords(file.content, RecordEnd::DeliveryNote);
    // Returns before a document number is drawn. The file still counts as taken in, so it is
    // copied and removed like the others.
    if (records.isEmpty())
        return {"Het bestand " + file.fileName() + " bevat geen lijnen; er werd geen verzendnota gemaakt"};
    ctx.prompt.notice("Bezig met importeren verzendnota's");
    const QString number = NewDoc(ctx, "LVB");
    const QString& first = records.first();
    // The customer comes from the first record alone; field 1 of the later records is not looked
    // at.
    QString customerCode = trimmedField(first, 1);
    if (customerCode.isEmpty())
        customerCode = ctx.sysvar.kldoorfact;
    // Padded after the fallback, so that a code from the settings gets the same six places as one
    // from the file.
    customerCode = sixDigits(customerCode);
    {
        using namespace f_hlpx;
        db::Row header(table);
        header.set(hl_nrl, number)
            .set(hl_klt, customerCode)
            .set(hl_dat, ctx.clock.today())
            .set(hl_oms, "DOORFACTURATIE")
            .set(hl_stbtw, field(first, 8))
            .set(hl_stimp, field(first, 7));
        // A customer that is not found does not stop the note: the header then keeps the code and
        // goes without the values copied here.
        if (const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {customerCode})) {
            const db::Row& c = *customer;
            header.set(hl_bvw, c[klpx::kl_bvw])
                .set(hl_mnt, c[klpx::kl_mnt])
                .set(hl_imp, c[klpx::kl_imp])
                .set(hl_naam, c[klpx::kl_nam])
                .set(hl_lvw, c[klpx::kl_lvw])
                .set(hl_kkon, c[klpx::kl_kkon])
                .set(hl_taal, c[klpx::kl_t]);
        }
        ctx.db.insert(header);
    }
    ctx.db.insert(db::Row(f_rlpx::table)
                      .set(f_rlpx::rl_lnr, number)
                      .set(f_rlpx::rl_rnr, codes::standardSection)
                      .set(f_rlpx::rl_oms, "STANDAARD RUBRIEK")
                      .set(f_rlpx::rl_afdpr, true)
                      .set(f_rlpx::rl_afddet, true)
                      .set(f_rlpx::rl_afdhf, false));
    using namespace f_dlpx;
    // Detail numbers go up by 20: three records get "000020", "000040" and "000060". The padding
    // makes them sort as text in the order of the file.
    int detail = 20;
    for (const QString& record : records) {
        const QString det = QString::number(detail).rightJustified(6, u'0');
        detail += 20;
        const QString vat = field(record, 8);
        ctx.db.insert(db::Row(table)
                          .set(dl_nrl, number)
                          .set(dl_rub, codes::standardSection)
                          .set(dl_det, det)
                          .set(dl_key, number + codes::standardSection + det)
                          .set(dl_grc, field(record, 2))
                          .set(dl_art, field(record, 3))
                          .set(dl_oms, field(record, 4))
                          .set(dl_aant, priceFileNumber(field(record, 5)))
                          .set(dl_vkp, priceFileNumber(field(record, 6)))
                          .set(dl_imp, field(record, 7))
                          .set(dl_btw, vat.isEmpty() ? ctx.ms.ms_btw : vat));
    }
    ctx.prompt.notice({});
    return {};
}

} // namespace

TextImportResult importDeliveryNotes(Context& ctx, const TextImportOptions& options)
{
    constexpr char pattern[] = "vznotas_*.txt";
    const QString folder = importFolder(ctx);
    // Has to come before importSubfolder, which would otherwise create the missing import folder
    // along with its sub-folder.
    if (!QFileInfo(folder).isDir())
        return {};
    // Made ahead of the intake, so that a folder that cannot be made throws before any file is
    // claimed or written.
    importSubfolder(ctx, "historiek");
    // A file that is still being written stops the whole import until the next run.
    if (!filesAreStill(QDir(folder), pattern, options.settle))
        return logged(ctx, {.notices = {"Verzendnota's worden nog geschreven in " + folder +
                                        "; ze worden de volgende keer ingelezen"}});
    return logged(
        ctx,
        takeIn(ctx, {.pattern = pattern,
                     .kind = "VZNOTAS",
                     .write = [&](const ClaimedFile& file) { return writeDeliveryNote(ctx, file); },
                     .keep =
                         [&](const ClaimedFile& file) {
                             // Delivery notes come in many files, and a name may return in a later
                             // run; the time in front keeps such copies apart.
                             writeFile(
                                 QDir(importSubfolder(ctx, "historiek")).filePath(datedCopyName(ctx, file.fileName())),
                                 file.content);
                         }}));
}

TextImportResult logged(Context& ctx, TextImportResult result)
{
    for (const QString& notice : result.notices)
        logError(ctx, "import", notice);
    return result;
}

TextImportResult importAll(Context& ctx, const TextImportOptions& options)
{
    // Each import logs its own notices.
    TextImportResult result = importArticles(ctx);
    // An exception from one import, such as a history folder that cannot be made, leaves this
    // function at once, and the imports after it do not run. Refused files only add notices.
    result.add(importDeliveryNotes(ctx, options));
    result.add(importCustomers(ctx));
    result.add(importInvoiceBookings(ctx));
    result.add(importFrenchInvoices(ctx));
    return result;
}

} // namespace orbelin::exchange
