/*
 * Turns the records of three text files into database rows, along two paths. A booking file goes
 * record by record through its own BookingWriter, which inserts an accounting line for each record
 * and, at a closing "K" record, a sales journal row as well; it sums as it goes, so the order of
 * the records matters. A goods file becomes one new invoice: settings, customer and a free number
 * come first, then the header, then a line for each article found. The two entry points at the end
 * hand these writers to takeIn as callbacks and pass the outcome to logged. A writer turns a file
 * down by throwing FileRefused.
 */
#include "core/amounts.h"
#include "core/document_numbers.h"
#include "core/document_sections.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "exchange/price_file_import.h"
#include "exchange/text_import_runs.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "schema/btwvk.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"

#include <QDir>

// The sales invoices that another system booked: their accounting lines and sales journal, and the French
// re-invoicing, which makes one invoice of the goods and books the accounting lines of its own file.

namespace orbelin::exchange {

namespace {

/// How the French accounting lines differ from the others.
struct BookingRules {
    // When set, the VAT code, the accounts of the "B" and "T" lines and their line numbers are
    // chosen here instead of read from the file, the journals come from settings, and no discount
    // is read.
    bool french = false;
};

/// The lines of one file, a document at a time: its "K" line closes it with the totals of the lines before.
class BookingWriter {
public:
    // Keeps references to the context and the file, so both must outlive the writer.
    BookingWriter(Context& ctx, const ClaimedFile& file, BookingRules rules) : m_ctx(ctx), m_file(file), m_rules(rules)
    {
    }

    // Books one record; `number` serves only the refusal message. An invoice of "T" 100, "B" 21
    // and "K" 121 gives hi_bbf -100, -21 and +121, with 100 and 21 as the totals on the "K" line.
    // The same amounts on a credit note give +100, +21 and -121, with totals -100 and -21. The "T"
    // and "B" records must come before their "K", which takes the sums gathered so far and clears
    // them.
    void add(const QString& line, int number)
    {
        using namespace hipx;
        const QString kind = trimmedField(line, 1);
        const QString customer = trimmedField(line, 2);
        const QString document = trimmedField(line, 3);
        const bool invoice = document == codes::invoiceLetter;
        const QString numberText = trimmedField(line, 4);
        const std::optional<QDate> date = fieldDate(m_ctx, line, 5);
        const std::optional<ImportPeriod> period = date ? importPeriod(m_ctx, *date) : std::nullopt;
        // An unreadable date leaves the period empty too, so this one test covers both cases, and
        // `*date` and `period->` below rely on it.
        if (!period)
            throw FileRefused(QString("Het bestand %1 werd niet ingelezen: de datum '%2' van lijn %3 valt in geen "
                                      "enkele boekhoudperiode")
                                  .arg(m_file.fileName(), trimmedField(line, 5))
                                  .arg(number));
        const Decimal amount = priceFileNumber(field(line, 7));
        const Decimal lineNumber = priceFileNumber(field(line, 8));
        // The accounting line holds the number as a whole decimal, while the sales journal row
        // below gets the same text through sixDigits.
        const Decimal documentNumber = priceFileNumber(numberText).rounded(0);
        const QString journal = journalOf(invoice);

        db::Row row(table);
        row.set(hi_typ, "V")
            .set(hi_afk, journal)
            .set(hi_bkj, Decimal(period->year))
            .set(hi_per, Decimal(period->period))
            .set(hi_bnr, documentNumber)
            .set(hi_stn, documentNumber)
            .set(hi_bda, *date)
            .set(hi_dat, *date)
            .set(hi_vvd, fieldDate(m_ctx, line, 6).value_or(QDate()))
            .set(hi_dok, document)
            .set(hi_mnt, m_ctx.ms.ms_munt);
        // Turnover and VAT are credit on an invoice and debit on a credit note; the customer the other way.
        const Decimal credit = invoice ? -amount : amount;
        if (kind == "B") {
            if (m_rules.french) {
                row.set(hi_cde, "A").set(hi_lnr, Decimal(2)).set(hi_drk, "498008").set(hi_ark, "498008");
                row.set(hi_cbtw, "G");
                // The running totals take the amount as the file has it; the sign for a credit
                // note is applied only when the "K" record writes them out.
                m_vat = amount;
            } else {
                const QString vat = trimmedField(line, 9);
                // The file gives only a VAT code here; the account to book on is looked up from it
                // in the btwvk table.
                const QString account = m_ctx.db.lookup(btwvk::tag::code, {vat}, btwvk::btwv_rf1);
                row.set(hi_cde, "A").set(hi_lnr, lineNumber).set(hi_cbtw, vat);
                row.set(hi_drk, account).set(hi_ark, account);
                m_vat += amount;
            }
            row.set(hi_bbf, credit);
        } else if (kind == "T") {
            if (m_rules.french) {
                const QString vatKind = m_ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_srt);
                // Customer kinds U and N go to 700009; every other value goes to 700008.
                const QString account = vatKind == "U" || vatKind == "N" ? "700009" : "700008";
                row.set(hi_cde, "A").set(hi_lnr, Decimal(m_counter++)).set(hi_cbtw, "E");
                row.set(hi_drk, account).set(hi_ark, account);
            } else {
                const QString account = trimmedField(line, 10);
                row.set(hi_cde, "A").set(hi_lnr, lineNumber).set(hi_cbtw, trimmedField(line, 9));
                row.set(hi_drk, account).set(hi_ark, account);
            }
            row.set(hi_bbf, credit);
            m_turnover += amount;
        } else if (kind == "K") {
            // Field 9 changes meaning with the kind of record: a VAT code on "B" and "T", a
            // discount on "K". It is read as a discount only when field 8 is 1; otherwise the
            // discount is zero.
            const Decimal discount =
                !m_rules.french && lineNumber == Decimal(1) ? priceFileNumber(field(line, 9)) : Decimal();
            // A credit note's totals are negative, as the booking of the program's own credit notes has them.
            const Decimal sign = invoice ? Decimal(1) : Decimal(-1);
            row.set(hi_cde, "K")
                .set(hi_lnr, Decimal(1))
                .set(hi_ark, m_ctx.ms.ms_impklt)
                .set(hi_drk, customer)
                .set(hi_bbf, -credit)
                .set(hi_zcf, m_turnover * sign)
                .set(hi_btw, m_vat * sign)
                .set(hi_rvn2, discount);
            using namespace hvkd;
            // Built before the accounting line itself is inserted, and takes its due date from
            // that row, which stays empty when field 6 holds no date.
            m_ctx.db.insert(db::Row(hvkd::table)
                                .set(hv_bkj, Decimal(period->year))
                                .set(hv_afk, journal)
                                .set(hv_nr, sixDigits(numberText))
                                .set(hv_per, Decimal(period->period))
                                .set(hv_klt, customer)
                                .set(hv_naam, m_ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_nam))
                                .set(hv_datum, *date)
                                .set(hv_vvdat, row[hi_vvd])
                                .set(hv_munt, m_ctx.ms.ms_munt)
                                .set(hv_totaal, amount * sign)
                                .set(hv_fakw, amount));
            // The next document starts from nothing; without this its totals would include those
            // of the one just closed.
            m_turnover = Decimal();
            m_vat = Decimal();
            m_counter = 21;
        }
        // Stands after the branches because each of them sets hi_bbf, which is copied here.
        row.set(hi_bvm, row[hi_bbf]);
        m_ctx.db.insert(row);
    }

private:
    QString journalOf(bool invoice) const
    {
        // The fixed journals serve the ordinary bookings; the French ones have a setting each for
        // invoices and credit notes.
        if (!m_rules.french)
            return invoice ? "VKF" : "VKN";
        return invoice ? m_ctx.sysvar.doorfact_db_vkf_frankrijk2 : m_ctx.sysvar.doorfact_db_vkn_frankrijk2;
    }

    Context& m_ctx;
    const ClaimedFile& m_file;
    BookingRules m_rules;
    // Sum of the "T" amounts since the last "K" record, unsigned by document type.
    Decimal m_turnover;
    Decimal m_vat;
    int m_counter = 21;
};

QStringList writeBookings(Context& ctx, const ClaimedFile& file, BookingRules rules)
{
    ctx.prompt.notice("Bezig met importeren facturen");
    // A writer for each file, so totals never carry over from one file to the next.
    BookingWriter writer(ctx, file, rules);
    int number = 0;
    for (const QString& line : importRecords(file.content))
        writer.add(line, ++number);
    ctx.prompt.notice({});
    return {};
}

/// The invoice of the goods that the French branch took and returned, priced at their cost plus its markup.
QStringList writeFrenchInvoice(Context& ctx, const ClaimedFile& file)
{
    if (ctx.sysvar.kldoorfact_frankrijk.trimmed().isEmpty())
        throw FileRefused("Het bestand " + file.fileName() +
                          " werd niet ingelezen: er is geen klant ingesteld voor de doorfacturatie naar Frankrijk "
                          "(kldoorfact_frankrijk)");
    const QString customerCode = sixDigits(ctx.sysvar.kldoorfact_frankrijk);
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {customerCode});
    if (!customer)
        throw FileRefused("Het bestand " + file.fileName() + " werd niet ingelezen: de klant " + customerCode +
                          " voor de doorfacturatie naar Frankrijk bestaat niet");
    // This one setting is both the series that the number is drawn from and the journal on the
    // header. It is tested, like the customer, before the draw, so a file refused for its settings
    // uses up no number.
    const QString series = ctx.sysvar.doorfact_db_vkf_frankrijk1.trimmed();
    if (series.isEmpty())
        throw FileRefused("Het bestand " + file.fileName() +
                          " werd niet ingelezen: er is geen nummering voor de doorfacturatie naar Frankrijk");
    ctx.prompt.notice("Bezig met importeren facturen");
    // The callback reports whether an invoice with the candidate number is already there.
    const QString number = drawUnusedNumber(ctx, series, 8, [&](const QString& candidate) {
        return ctx.db.exists(f_hfpx::tag::code, {QString(codes::invoiceLetter), candidate});
    });
    CleanDoc(ctx, codes::invoiceLetter, number);
    {
        using namespace f_hfpx;
        const db::Row& c = *customer;
        ctx.db.insert(db::Row(table)
                          .set(hf_doc, codes::invoiceLetter)
                          .set(hf_nr, number)
                          .set(hf_klt, customerCode)
                          .set(hf_naam, c[klpx::kl_nam])
                          .set(hf_bvw, c[klpx::kl_bvw])
                          .set(hf_mnt, c[klpx::kl_mnt])
                          .set(hf_dat, ctx.clock.today())
                          .set(hf_omr, Decimal(1))
                          .set(hf_agent, c[klpx::kl_agt])
                          .set(hf_taal, c[klpx::kl_t])
                          .set(hf_stbtw, "E")
                          .set(hf_dagboek, series)
                          .set(hf_detail, true)
                          .set(hf_oms, "DOORFACTURATIE FRANKRIJK"));
    }
    writeInvoiceSection(ctx, codes::invoiceLetter, number);
    QStringList skipped;
    // Shares its name with the namespace `codes`. Before `::` only namespaces and types are looked
    // up, so `codes::invoiceLetter` below still means the namespace, while `codes.next()` means
    // this variable.
    LineCodes codes;
    int lineNumber = 0;
    using namespace f_dfpx;
    for (const QString& line : importRecords(file.content)) {
        // Counted before the article is looked up, so a skipped line is reported by its place
        // among the file's records.
        ++lineNumber;
        const QString group = field(line, 3);
        const QString code = field(line, 4);
        const std::optional<db::Row> article = ctx.db.find(f_arpx::tag::arcod, {group, code});
        if (!article) {
            skipped.append(QString("lijn %1: %2 %3").arg(lineNumber).arg(group, code));
            continue;
        }
        const db::Row& a = *article;
        // Drawn only once the article is found, so a skipped line takes no line code.
        const QString det = codes.next();
        const Decimal quantity = priceFileNumber(field(line, 6));
        // Description, unit and cost come from the article, not from the file. A cost of 12.345
        // with a markup of 10 percent is 13.5795 and becomes 13.58. In this file "K" in field 1
        // turns the quantity round: 3 is written as -3.
        ctx.db.insert(db::Row(table)
                          .set(df_doc, codes::invoiceLetter)
                          .set(df_nr, number)
                          .set(df_rnr, codes::standardSection)
                          .set(df_det, det)
                          .set(df_key, codes::invoiceLetter + number + codes::standardSection + det)
                          .set(df_grc, a[f_arpx::ar_grc])
                          .set(df_art, a[f_arpx::ar_cod])
                          .set(df_vke, a[f_arpx::ar_nve])
                          .set(df_oms, a[f_arpx::ar_omn])
                          .set(df_vkp, PlusPercent(a[f_arpx::ar_akp], ctx.sysvar.perdoorfact_fr).rounded(2))
                          .set(df_aant, trimmedField(line, 1) == "K" ? -quantity : quantity)
                          .set(df_imp, "700468")
                          .set(df_btw, "E"));
    }
    ctx.prompt.notice({});
    if (skipped.isEmpty())
        return {};
    // Goods that were not invoiced must not go unnoticed: the file stays in the history with them.
    return {"Factuur " + number + " uit " + file.fileName() + ": artikels niet gevonden, niet gefactureerd (" +
            skipped.join(", ") + "); het bestand staat in Import/hist"};
}

} // namespace

TextImportResult importInvoiceBookings(Context& ctx)
{
    return logged(ctx, takeIn(ctx, {.pattern = "facturen.txt",
                                    .kind = "FACTUREN",
                                    .write = [&](const ClaimedFile& file) { return writeBookings(ctx, file, {}); },
                                    .keep =
                                        [&](const ClaimedFile& file) {
                                            // The copy gets this fixed name, where the French
                                            // goods file gets a dated one.
                                            writeFile(QDir(importSubfolder(ctx, "hist")).filePath("facturen.txt"),
                                                      file.content);
                                        }}));
}

TextImportResult importFrenchInvoices(Context& ctx)
{
    // Whether the invoice left goods out is known only once it is written; its file is then kept.
    bool skippedLines = false;
    TextImportResult result = takeIn(
        ctx, {.pattern = "facturen_france1.txt",
              .kind = "FRANCE1",
              .write =
                  [&](const ClaimedFile& file) {
                      QStringList told = writeFrenchInvoice(ctx, file);
                      // Set again by each write and read by `keep`, so the flag speaks for the
                      // file written last; `keep` has to run for a file before the next one is
                      // written.
                      skippedLines = !told.isEmpty();
                      return told;
                  },
              .keep =
                  [&](const ClaimedFile& file) {
                      // A file finished after a break is kept too: whether it left goods out is not known.
                      if (skippedLines || file.readBefore)
                          writeFile(QDir(importSubfolder(ctx, "hist")).filePath(datedCopyName(ctx, file.fileName())),
                                    file.content);
                  }});
    // Runs after the goods file and has no `keep` of its own. Its separate kind matters: a claim
    // counts as read before only under the same kind and hash.
    result.add(
        takeIn(ctx, {.pattern = "facturen_france2.txt", .kind = "FRANCE2", .write = [&](const ClaimedFile& file) {
                         return writeBookings(ctx, file, {.french = true});
                     }}));
    // Logged once, with the results of both files together.
    return logged(ctx, std::move(result));
}

} // namespace orbelin::exchange
