/*
 * Turns return slips into credit notes in three ways: one slip on request, ticked slips added to
 * an existing credit note, or a run over many slips that groups those that belong together. Each
 * way locks the slips, reads them again inside a transaction, has an InvoiceWriter build heading
 * lines and credited lines, and removes a slip once its lines are written. Credited lines keep a
 * link to the slip line they came from. The locks live until the function returns, so they outlast
 * the transactions that rely on them.
 */
#include "docflow/credit_notes.h"

#include "core/document_numbers.h"
#include "core/document_sections.h"
#include "core/prompt.h"
#include "core/texts.h"
#include "core/translation.h"
#include "docflow/field_copies.h"
#include "docflow/invoice_writer.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hrpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rrpx.h"
#include "schema/klpx.h"

#include <map>

namespace orbelin {

namespace {

using namespace f_hrpx;
using namespace f_drpx;
using namespace f_hfpx;
using namespace f_dfpx;

db::Row creditHeader(const QString& number, QDate date, const db::Row& slip, const db::Row& firstLine, bool vermind)
{
    db::Row header = newInvoiceHeader(codes::creditNoteLetter, number, date, slip[hr_nr]);
    copyFields(header, slip, creditNoteFromSlip);
    // RetKn passes a row that was never stored, so hf_imp comes from the slip there; the credit
    // run passes the first line it credits, and that line decides.
    header.set(hf_imp, firstLine.isStored() ? firstLine[dr_imp] : slip[hr_imp]).set(hf_stock, false);
    if (vermind)
        header.set(hf_vermind, slip[hr_vermind]);
    return header;
}

/// Links a credit-note line to the return-slip line that it credits, or that its text heads.
void linkToSlipLine(db::Row& credited, const db::Row& line)
{
    credited.set(df_bonnr, line[dr_nr]).set(df_bonrub, line[dr_rub]).set(df_bondet, line[dr_det]);
}

void copyLine(db::Row& to, const db::Row& from, FieldCopies fields)
{
    // The link is set after the field copy, so it holds whatever the given field list writes.
    copyFields(to, from, fields);
    linkToSlipLine(to, from);
}

std::vector<db::Row> storedLines(Context& ctx, const QString& slip)
{
    // Takes the lines straight from the table by slip number, text lines and lines without a
    // section included. The credit run uses its own, narrower selection.
    return ctx.db.rows(db::Query(f_drpx::table).where(dr_nr == slip));
}

QString slipTitle(const db::Row& slip, const QString& language, bool withZeros)
{
    const QString number = withZeros ? slip[hr_nr] : nullTrim(slip[hr_nr]);
    const QString date = shortDate(slip[hr_dat]);
    return language == "F" ? "Note de retour " + number + " de " + date : "Retourbon nr " + number + " van " + date;
}

} // namespace

MadeDocument RetKn(Context& ctx, const QString& number)
{
    MadeDocument result;
    std::optional<db::Row> slip = ctx.db.find(f_hrpx::tag::code, {number});
    if (!slip || !ctx.prompt.ask("Wenst u zeker een creditnota aan te maken uit deze retourbon ?"))
        return result;
    const db::EditLock lock = lockOrTell(ctx, *slip);
    if (!lock)
        return result;
    result.number = ctx.db.transaction([&] {
        // The slip was found before the question was answered and before the lock was held, so it
        // is read again; when it has gone, the number stays empty and nothing is made.
        slip = ctx.db.find(f_hrpx::table, slip->id());
        if (!slip)
            return QString();
        const QString credit = newCreditNoteNumber(ctx);
        db::Row header = creditHeader(credit, ctx.clock.today(), *slip, db::Row(f_drpx::table), true);
        header.set(hf_imp, (*slip)[hr_imp]).set(hf_oms, "CREDITNOTA VAN RETOURBON " + nullTrim((*slip)[hr_nr]));
        ctx.db.insert(header);
        writeInvoiceSection(ctx, codes::creditNoteLetter, credit);

        const bool french = header[hf_taal] == "F";
        InvoiceWriter writer(codes::creditNoteLetter, credit);
        // The heading lines have no slip line to copy from, so df_btw is filled from the header
        // for each of them.
        writer.add(slipTitle(*slip, header[hf_taal], false)).set(df_btw, header[hf_stbtw]);
        if (!(*slip)[hr_ref].isEmpty())
            writer.add((french ? "Référence client : " : "Referentie klant : ") + (*slip)[hr_ref])
                .set(df_btw, header[hf_stbtw]);
        else
            writer.skip();
        writer.add(headingRule).set(df_btw, header[hf_stbtw]);
        for (const db::Row& line : storedLines(ctx, (*slip)[hr_nr]))
            copyLine(writer.add(), line, creditLineFromSlipLine);
        writer.write(ctx);
        // Removing the slip in the transaction that writes the credit note keeps it from being
        // credited twice, and a failure before the commit leaves it in place.
        ctx.db.remove(*slip);
        return credit;
    });
    // An empty number means that no credit note was made, so there is nothing to offer for
    // printing.
    if (!result.number.isEmpty())
        result.print = ctx.prompt.ask("Wenst u de creditnota direct af te drukken");
    return result;
}

QStringList slipsToTakeOver(Context& ctx, const db::Row& creditNote)
{
    QStringList numbers;
    // A slip qualifies only when its customer, hr_mnt, hr_fiskbtw and hr_agent all equal those of
    // the credit note, whose single header has to hold for every line added to it.
    for (const db::Row& slip :
         ctx.db.rows(db::Query(f_hrpx::table)
                         .where(hr_klt == creditNote[hf_klt] && hr_mnt == creditNote[hf_mnt] &&
                                hr_fiskbtw == creditNote[hf_fiskbtw] && hr_agent == creditNote[hf_agent])
                         .orderBy(f_hrpx::tag::code)))
        numbers << slip[hr_nr];
    return numbers;
}

QStringList takeOverSlips(Context& ctx, const db::Row& creditNote, const QStringList& ticked)
{
    // A ticked slip that no longer exists or that someone else holds is left out without a
    // message. The caller learns this by comparing the returned numbers with the ticked ones.
    std::vector<db::EditLock> locks;
    std::vector<db::RowId> ids;
    for (const QString& number : ticked)
        if (const std::optional<db::Row> slip = ctx.db.find(f_hrpx::tag::code, {number}))
            if (db::EditLock lock = ctx.db.tryLock(*slip)) {
                locks.push_back(std::move(lock));
                ids.push_back(slip->id());
            }
    return ctx.db.transaction([&] {
        QStringList taken;
        const QString number = creditNote[hf_nr];
        // The writer starts from the last line code already on the credit note, so new lines come
        // after the existing ones. One writer serves all slips, which lets the codes run on from
        // slip to slip.
        InvoiceWriter writer(codes::creditNoteLetter, number, lastLineCode(ctx, codes::creditNoteLetter, number));
        for (const db::RowId id : ids) {
            const std::optional<db::Row> slip = ctx.db.find(f_hrpx::table, id);
            if (!slip)
                continue;
            const QString nr = (*slip)[hr_nr];
            const auto text = [&](const QString& words) { writer.add(words).set(df_bonnr, nr); };
            // An empty line sets the slip's heading apart from what stands above it, but only once
            // the next line code is past 40.
            if (writer.nextCode() > 40)
                text({});
            writeTakenHeading(ctx, creditNote[hf_taal],
                              {.kind = "RET", .number = nr, .date = (*slip)[hr_dat], .reference = (*slip)[hr_ref]},
                              text);
            for (db::Row& line : storedLines(ctx, nr)) {
                // Skips lines already marked dr_uitgele and lines whose dr_agl has reached the
                // quantity. With a quantity of 5, a dr_agl of 5 is skipped and 3 is taken. The
                // zero test keeps text lines: with both values 0, the comparison alone would drop
                // them.
                if (line[dr_uitgele] || (!line[dr_agl].isZero() && line[dr_agl] >= line[dr_aant]))
                    continue;
                db::Row& credited = writer.add();
                copyLine(credited, line, creditLineFromTakenLine);
                credited.set(df_bonnr, nr)
                    .set(df_ordernr, line[dr_bonnr])
                    .set(df_orderrub, line[dr_bonrub])
                    .set(df_orderdet, line[dr_bondet]);
                line.set(dr_uitgele, true);
                ctx.db.save(line);
            }
            writer.write(ctx);
            ctx.db.remove(*slip);
            taken << nr;
        }
        return taken;
    });
}

CreditRunResult creditReturnSlips(Context& ctx, const CreditRunOptions& options)
{
    CreditRunResult result;
    db::Query query(f_hrpx::table);
    if (!options.customer.isEmpty())
        query.where(hr_klt == options.customer);
    if (options.upTo.isValid())
        query.where(hr_dat <= options.upTo);

    struct Slip {
        db::Row header;
        QString vznfak;
        QString sortKey;
    };
    // Each customer is looked up once per run. A customer that was not found is remembered as an
    // empty entry, and the slips under that code are passed by.
    std::map<QString, std::optional<db::Row>> customers;
    std::vector<Slip> slips;
    for (db::Row& slip : ctx.db.rows(query)) {
        if (heldBack(slip[hr_ref]))
            continue;
        ctx.prompt.notice("Even geduld...");
        auto known = customers.find(slip[hr_klt]);
        if (known == customers.end())
            known = customers.emplace(slip[hr_klt], ctx.db.find(klpx::tag::code, {slip[hr_klt]})).first;
        if (!known->second || !frequencyFits(options.kind, (*known->second)[klpx::kl_fak]))
            continue;
        // The key puts slips that may share a credit note next to each other, as the grouping
        // below compares neighbours only. Padding to 6 keeps short codes from running into the
        // next field: "12" before "3" would otherwise read the same as "1" before "23". The slip
        // number comes last, so slips within a group follow in number order. The key must be
        // complete before the slip is moved into the list.
        QString key = slip[hr_klt].leftJustified(6) + slip[hr_mnt].leftJustified(6) + slip[hr_bvw].leftJustified(6) +
                      slip[hr_agent].leftJustified(6) + roundedKey(slip[hr_glkort]) + roundedKey(slip[hr_kkon]) +
                      slip[hr_levad].leftJustified(6) + slip[hr_nr];
        slips.push_back({std::move(slip), (*known->second)[klpx::kl_vznfak], std::move(key)});
    }
    std::ranges::sort(slips, {}, &Slip::sortKey);

    // The lines to credit, by section and line code; text lines and lines without a section are not taken.
    const auto linesOf = [&](const QString& slip) {
        std::vector<db::Row> lines;
        for (const db::Row& section : ctx.db.rows(db::Query(f_rrpx::tag::code, {slip}).orderBy(f_rrpx::tag::code)))
            for (db::Row& line :
                 ctx.db.rows(db::Query(f_drpx::tag::code, {slip, section[f_rrpx::rr_rnr]}).orderBy(f_drpx::tag::code)))
                if (!line[dr_aant].isZero())
                    lines.push_back(std::move(line));
        return lines;
    };
    // A customer with vznfak "E" gets a credit note for each slip, since the comparison then fails
    // even for identical headers. With "L" the delivery address must match too; with any other
    // value slips for different addresses may be joined.
    const auto sameCredit = [](const db::Row& a, const db::Row& b, const QString& vznfak) {
        return a[hr_klt] == b[hr_klt] && a[hr_kkon] == b[hr_kkon] && a[hr_bvw] == b[hr_bvw] && a[hr_mnt] == b[hr_mnt] &&
               a[hr_agent] == b[hr_agent] && a[hr_glkort] == b[hr_glkort] && a[hr_vermind] == b[hr_vermind] &&
               vznfak != "E" && (vznfak != "L" || a[hr_levad] == b[hr_levad]);
    };

    // All locks are taken before the first credit note is made. A slip held elsewhere is counted
    // in passedOver and left for a later run, without stopping this one.
    std::vector<db::EditLock> locks;
    std::vector<std::pair<db::Row, QString>> locked;
    for (Slip& slip : slips) {
        db::EditLock lock = ctx.db.tryLock(slip.header);
        if (!lock) {
            ++result.passedOver;
            continue;
        }
        locks.push_back(std::move(lock));
        locked.emplace_back(std::move(slip.header), slip.vznfak);
    }

    for (std::size_t at = 0; at < locked.size();) {
        // Finds the end of the group that starts at `at`. With two matching slips followed by a
        // different one, the first round handles 0 and 1 with end at 2, and the next round starts
        // at 2.
        std::size_t end = at + 1;
        while (end < locked.size() && sameCredit(locked[end].first, locked[at].first, locked[at].second))
            ++end;
        // Each group has its own transaction, so credit notes made earlier in the run stay when a
        // later group fails.
        const QString made = ctx.db.transaction([&] {
            QString credit;
            std::optional<InvoiceWriter> writer;
            for (std::size_t each = at; each < end; ++each) {
                const std::optional<db::Row> slip = ctx.db.find(f_hrpx::table, locked[each].first.id());
                if (!slip)
                    continue;
                const std::vector<db::Row> lines = linesOf((*slip)[hr_nr]);
                if (lines.empty())
                    continue;
                // The number is drawn and the header made only at the first slip that has lines to
                // credit, so a group without such lines uses no number. That slip supplies the
                // header for the whole group, and slips without such lines are not removed.
                if (!writer) {
                    credit = newCreditNoteNumber(ctx);
                    db::Row header = creditHeader(credit, options.creditDate, *slip, lines.front(), true);
                    header.set(hf_oms, "KREDIETNOTA VAN RETOURBON " + nullTrim((*slip)[hr_nr]));
                    ctx.db.insert(header);
                    writeInvoiceSection(ctx, codes::creditNoteLetter, credit);
                    writer.emplace(codes::creditNoteLetter, credit);
                }
                const db::Row& first = lines.front();
                // Heading lines are linked to the first credited line of their slip, so they can
                // be traced to the slip as well.
                const auto text = [&](const QString& words) { linkToSlipLine(writer->add(words), first); };
                const QString language = (*slip)[hr_taal];
                if (!writer->empty())
                    text({});
                text(slipTitle(*slip, language, true));
                if (!(*slip)[hr_ref].isEmpty())
                    text(KiesTaal(ctx, language, "UREF") + " : " + (*slip)[hr_ref]);
                text(headingRule);
                for (const db::Row& line : lines) {
                    db::Row& credited = writer->add();
                    copyLine(credited, line, creditLineFromRunLine);
                    credited.set(df_dat, (*slip)[hr_dat]);
                }
                writer->write(ctx);
                ctx.db.remove(*slip);
            }
            return credit;
        });
        // Stays empty when no slip of the group still existed with lines to credit.
        if (!made.isEmpty())
            result.creditNotes << made;
        at = end;
    }
    ctx.prompt.notice({});
    if (result.creditNotes.isEmpty())
        ctx.prompt.tell(options.customer.isEmpty() ? "Er zijn geen retourbons aanwezig!"
                                                   : "Er zijn geen retourbons van deze klant aanwezig!");
    else
        ctx.prompt.tell("De creditnotas zijn aangemaakt!");
    return result;
}

} // namespace orbelin
