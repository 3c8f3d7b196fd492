#include "docflow/invoicing.h"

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
#include "schema/f_dlpx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hrpx.h"
#include "schema/f_kapx.h"
#include "schema/f_rfpx.h"
#include "schema/klpx.h"
#include "schema/ordhist.h"

#include <map>

namespace orbelin {

namespace {

using namespace f_hlpx;
using namespace f_dlpx;
using namespace f_hfpx;
using namespace f_dfpx;

/// Links an invoice line to the note line that it bills, or that its text heads.
void linkToNoteLine(db::Row& billed, const db::Row& line)
{
    billed.set(df_bonnr, line[dl_nrl]).set(df_bonrub, line[dl_rub]).set(df_bondet, line[dl_det]);
}

/// What every way of invoicing takes from the note line: its article, quantity and prices, the note line it bills
/// and the order it came from.
void billNoteLine(db::Row& billed, const db::Row& line)
{
    copyFields(billed, line, invoiceLineFromNoteLine);
    linkToNoteLine(billed, line);
    billed.set(df_ordernr, line[dl_bonnr]);
}

/// A note line without quantity that still waits for its back order is not billed.
bool waitsForBackOrder(const db::Row& line)
{
    return line[dl_aant].isZero() && !line[dl_backorder].isZero();
}

/// A note line that the run takes: not a back order, and not empty.
bool billedByRun(const db::Row& line)
{
    return !waitsForBackOrder(line) && !(line[dl_aant].isZero() && line[dl_oms].isEmpty());
}

std::vector<db::Row> noteLines(Context& ctx, const QString& note)
{
    return ctx.db.rows(db::Query(f_dlpx::tag::code, {note}).orderBy(f_dlpx::tag::code));
}

db::Row historyRow(const db::Row& note, const db::Row& line, const QString& invoice)
{
    using namespace ordhist;
    db::Row row(ordhist::table);
    row.set(or_order, line[dl_bonnr])
        .set(or_klant, note[hl_klt])
        .set(or_naam, note[hl_naam])
        .set(or_ref, note[hl_ref])
        .set(or_grc, line[dl_grc])
        .set(or_art, line[dl_art])
        .set(or_oms, line[dl_oms])
        .set(or_aantal, line[dl_aant])
        .set(or_datum, note[hl_dat])
        .set(or_levbon, note[hl_nrl])
        .set(or_magbon, line[dl_magnr])
        .set(or_dok, codes::invoiceLetter)
        .set(or_factuur, invoice);
    return row;
}

void forgetHistoryOf(Context& ctx, const QString& note)
{
    ctx.db.remove(ordhist::table, ordhist::or_levbon == note);
}

/// The town of the note's delivery address, when the customer has that address.
QString deliveryTown(Context& ctx, const db::Row& note)
{
    if (note[hl_levad].isEmpty())
        return {};
    return ctx.db.lookup(f_kapx::tag::adres, {note[hl_klt], note[hl_levad]}, f_kapx::ka_gem);
}

/// Brings the lines of a note back that the invoice `number` took, with their history as the note writes it. Lines
/// that another invoice bills stay marked.
void restoreNoteLines(Context& ctx, const db::Row& note, const QString& number)
{
    using namespace ordhist;
    const QString nr = note[hl_nrl];
    QSet<QString> elsewhere;
    for (const db::Row& billed : ctx.db.rows(
             db::Query(f_dfpx::table).where(df_bonnr == nr && !(df_doc == codes::invoiceLetter && df_nr == number))))
        elsewhere.insert(billed[df_bonrub] + billed[df_bondet]);
    ctx.db.remove(ordhist::table,
                  or_levbon == nr && (or_factuur == "" || (or_dok == codes::invoiceLetter && or_factuur == number)));
    std::vector<db::Row> rows;
    for (db::Row& line : noteLines(ctx, nr)) {
        if (elsewhere.contains(line[dl_rub] + line[dl_det]))
            continue;
        line.set(dl_uitgelev, false);
        ctx.db.save(line);
        db::Row row = historyRow(note, line, {});
        row.set(or_dok, QString());
        rows.push_back(std::move(row));
    }
    ctx.db.insertAll(rows);
}

/// The note is gone from the open notes; its rows stay in the shadow tables until the next pack.
void removeNote(Context& ctx, const db::Row& note)
{
    CleanDoc(ctx, "L", note[hl_nrl]);
    ctx.db.remove(note);
}

// The run

/// A note selected for the run, with what decides its invoice.
struct RunNote {
    db::Row header;
    QString vznfak;
    QString sortKey;
};

bool sameConditions(const db::Row& a, const db::Row& b)
{
    return a[hl_kkon] == b[hl_kkon] && a[hl_bvw] == b[hl_bvw] && a[hl_mnt] == b[hl_mnt] && a[hl_agent] == b[hl_agent] &&
           a[hl_glkort] == b[hl_glkort] && a[hl_levad] == b[hl_levad] &&
           a[hl_geen_programmatie] == b[hl_geen_programmatie];
}

QString sortKey(const db::Row& note)
{
    return note[hl_klt].leftJustified(6) + note[hl_mnt].leftJustified(6) + note[hl_bvw].leftJustified(6) +
           note[hl_agent].leftJustified(6) + roundedKey(note[hl_glkort]) + roundedKey(note[hl_kkon]) +
           note[hl_levad].leftJustified(6) + (note[hl_geen_programmatie] ? "T" : "F") + note[hl_nrl];
}

bool selectedByRun(const db::Row& note, const InvoicingRunOptions& options)
{
    return !heldBack(note[hl_ref]) && (options.customer.isEmpty() || note[hl_klt] == options.customer) &&
           (!options.upTo.isValid() || note[hl_dat] <= options.upTo);
}

std::vector<RunNote> selectNotes(Context& ctx, const InvoicingRunOptions& options)
{
    db::Query query(f_hlpx::table);
    if (!options.customer.isEmpty())
        query.where(hl_klt == options.customer);
    if (options.upTo.isValid())
        query.where(hl_dat <= options.upTo);

    struct Customer {
        bool exists;
        QString fak;
        QString vznfak;
    };
    std::map<QString, Customer> customers;
    std::vector<RunNote> notes;
    for (db::Row& note : ctx.db.rows(query)) {
        if (heldBack(note[hl_ref]))
            continue;
        auto known = customers.find(note[hl_klt]);
        if (known == customers.end()) {
            const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {note[hl_klt]});
            known = customers
                        .emplace(note[hl_klt],
                                 customer ? Customer{true, (*customer)[klpx::kl_fak], (*customer)[klpx::kl_vznfak]}
                                          : Customer{false, {}, {}})
                        .first;
        }
        if (!known->second.exists || !frequencyFits(options.kind, known->second.fak))
            continue;
        QString key = sortKey(note);
        notes.push_back({std::move(note), known->second.vznfak, std::move(key)});
    }
    std::ranges::sort(notes, {}, &RunNote::sortKey);
    return notes;
}

/// Writes one invoice of the notes, which are locked, and removes them. Empty when none of them had anything to bill
/// any more; then nothing was written.
QString invoiceOfNotes(Context& ctx, const std::vector<const db::Row*>& notes, const InvoicingRunOptions& options)
{
    QString invoice;
    // A transaction of its own, which an invoice without lines rolls back whole: a savepoint would copy every page
    // that the invoice changes once more.
    const bool made = ctx.db.attempt([&] {
        invoice = NewDoc(ctx, "FAK");
        InvoiceWriter writer(codes::invoiceLetter, invoice);
        std::optional<db::Row> header;
        Decimal postage;
        for (const db::Row* selected : notes) {
            // Read again: another run may have billed it just before we got its lock.
            const std::optional<db::Row> note = ctx.db.find(f_hlpx::table, selected->id());
            if (!note || (*note)[hl_nrl] != (*selected)[hl_nrl] || !sameConditions(*note, *selected))
                continue;
            std::vector<db::Row> lines = noteLines(ctx, (*note)[hl_nrl]);
            std::erase_if(lines, [](const db::Row& line) { return !billedByRun(line); });
            if (lines.empty())
                continue;

            if (!header) {
                header.emplace(newInvoiceHeader(codes::invoiceLetter, invoice, options.invoiceDate, (*note)[hl_nrl]));
                header->set(hf_oms, "FACTUUR VAN LEVERINGSNOTA " + nullTrim((*note)[hl_nrl]))
                    .set(hf_imp, lines.front()[dl_imp]);
                copyFields(*header, *note, invoiceFromNotes);
                writeInvoiceSection(ctx, codes::invoiceLetter, invoice);
            }
            postage += (*note)[hl_port];

            const db::Row& first = lines.front();
            const auto text = [&](const QString& words) { linkToNoteLine(writer.add(words), first); };
            if (!writer.empty())
                text({});
            writeTakenHeading(ctx, (*header)[hf_taal],
                              {.kind = "VZN",
                               .number = (*note)[hl_nrl],
                               .date = (*note)[hl_dat],
                               .town = deliveryTown(ctx, *note),
                               .reference = (*note)[hl_ref]},
                              text);

            forgetHistoryOf(ctx, (*note)[hl_nrl]);
            for (const db::Row& line : lines) {
                db::Row& billed = writer.add();
                billNoteLine(billed, line);
                billed.set(df_afddet, line[dl_afddet]).set(df_dat, (*note)[hl_dat]).set(df_oorspr, (*note)[hl_oorspr]);
                writer.history(historyRow(*note, line, invoice));
            }
            writer.write(ctx);
            removeNote(ctx, *note);
        }
        if (!header)
            return false;
        // Each invoice carries the postage of its own notes.
        header->set(hf_port, postage);
        if (!postage.isZero())
            header->set(hf_transkost, true);
        ctx.db.insert(*header);
        return true;
    });
    return made ? invoice : QString();
}

} // namespace

InvoicingRunResult invoiceDeliveryNotes(Context& ctx, const InvoicingRunOptions& options)
{
    InvoicingRunResult result;
    ctx.prompt.notice("Bezig met aanmaken facturen...");
    std::vector<RunNote> notes = selectNotes(ctx, options);
    if (notes.empty()) {
        ctx.prompt.notice({});
        ctx.prompt.tell(options.customer.isEmpty() ? "Er zijn geen leveringsnotas!"
                                                   : "Er zijn geen leveringsnotas van deze klant!");
        return result;
    }

    Progress progress(ctx.prompt, "Aanmaken facturen uit leveringsnotas", qint64(notes.size()));
    for (std::size_t first = 0; first < notes.size() && !result.stopped;) {
        // One customer at a time: lock its notes, read them again, and make its invoices.
        std::size_t end = first;
        while (end < notes.size() && notes[end].header[hl_klt] == notes[first].header[hl_klt])
            ++end;

        std::vector<db::EditLock> locks;
        std::vector<db::Row> locked;
        for (std::size_t each = first; each < end; ++each) {
            db::EditLock lock = ctx.db.tryLock(notes[each].header);
            std::optional<db::Row> fresh = lock ? ctx.db.find(f_hlpx::table, notes[each].header.id()) : std::nullopt;
            if (!lock) {
                ++result.passedOver;
                continue;
            }
            if (!fresh || !selectedByRun(*fresh, options))
                continue;
            locks.push_back(std::move(lock));
            locked.push_back(std::move(*fresh));
        }
        std::ranges::stable_sort(locked, {}, [](const db::Row& note) { return sortKey(note); });

        const QString vznfak = notes[first].vznfak;
        for (std::size_t at = 0; at < locked.size() && !result.stopped;) {
            std::vector<const db::Row*> group{&locked[at]};
            for (++at;
                 at < locked.size() && vznfak != "E" && vznfak != "L" && sameConditions(locked[at], *group.front());
                 ++at)
                group.push_back(&locked[at]);

            // Each invoice removes its notes in its own transaction, inside which no notice shows: the notice stands
            // over those transactions, said again before each since a print in between may have replaced it.
            ctx.prompt.notice("Bezig met verwijderen gefactureerde zendnotas");
            const QString invoice = invoiceOfNotes(ctx, group, options);
            if (!invoice.isEmpty()) {
                result.invoices << invoice;
                if (options.print)
                    options.print(invoice);
            }
            for (std::size_t step = 0; step < group.size() && !result.stopped; ++step)
                result.stopped = !progress.step(invoice);
        }
        first = end;
    }
    if (!result.invoices.isEmpty()) {
        if (options.show)
            options.show(result.invoices.back());
        // The notice of the last step stays in the status line behind the message.
        ctx.prompt.tell("De facturen zijn aangemaakt!");
        return result;
    }
    ctx.prompt.notice({});
    ctx.prompt.tell(options.customer.isEmpty() ? "Er zijn geen leveringsnotas!"
                                               : "Er zijn geen leveringsnotas van deze klant!");
    return result;
}

// One note

MadeDocument LevFakt(Context& ctx, const QString& number)
{
    MadeDocument result;
    std::optional<db::Row> note = ctx.db.find(f_hlpx::tag::code, {number});
    if (!note)
        return result;
    if (const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {(*note)[hl_klt]});
        customer && (*customer)[klpx::kl_fak] != "W") {
        ctx.prompt.tell("Onmogelijk om een factuur aan te maken");
        return result;
    }
    if (heldBack((*note)[hl_ref]))
        return result;
    if (!ctx.prompt.ask("Wenst u zeker een factuur aan te maken uit deze leveringsbon ?"))
        return result;

    const db::EditLock lock = lockOrTell(ctx, *note);
    if (!lock)
        return result;
    result.number = ctx.db.transaction([&] {
        note = ctx.db.find(f_hlpx::table, note->id());
        if (!note)
            return QString();
        const QString invoice = NewDoc(ctx, "FAK");
        db::Row header = newInvoiceHeader(codes::invoiceLetter, invoice, ctx.clock.today(), (*note)[hl_nrl]);
        header.set(hf_oms, "FACTUUR VAN LEVERINGSNOTA " + nullTrim((*note)[hl_nrl]));
        copyFields(header, *note, invoiceFromNote);
        ctx.db.insert(header);
        writeInvoiceSection(ctx, codes::invoiceLetter, invoice);

        const bool french = header[hf_taal] == "F";
        InvoiceWriter writer(codes::invoiceLetter, invoice);
        const auto text = [&](const QString& words) { writer.add(words).set(df_btw, header[hf_stbtw]); };
        const QString nr = nullTrim((*note)[hl_nrl]);
        const QString date = shortDate((*note)[hl_dat]);
        text(french ? "Note de livraison " + nr + " de " + date : "Zendnota " + nr + " van " + date);
        if (const QString town = deliveryTown(ctx, *note); !town.isEmpty())
            text(town);
        if (!(*note)[hl_ref].isEmpty())
            text((french ? "Référence client: " : "Referentie klant: ") + (*note)[hl_ref]);
        text(headingRule);

        forgetHistoryOf(ctx, (*note)[hl_nrl]);
        for (const db::Row& line : noteLines(ctx, (*note)[hl_nrl])) {
            writer.history(historyRow(*note, line, invoice));
            if (waitsForBackOrder(line))
                continue;
            db::Row& billed = writer.add();
            billNoteLine(billed, line);
            billed.set(df_afddet, line[dl_afddet]).set(df_orderrub, line[dl_bonrub]).set(df_orderdet, line[dl_bondet]);
        }
        writer.write(ctx);
        // Its lines stay, marked as billed, so that undoing the invoice can bring the note back.
        ctx.db.update(f_dlpx::table, dl_nrl == (*note)[hl_nrl], {assign(dl_uitgelev, true)});
        ctx.db.remove(*note);
        return invoice;
    });
    if (!result.number.isEmpty())
        result.print = ctx.prompt.ask("Wenst u de factuur direct af te drukken");
    return result;
}

// Taking notes into an invoice being edited

QStringList notesToTakeOver(Context& ctx, const db::Row& invoice)
{
    QStringList numbers;
    const db::Query query = db::Query(f_hlpx::table)
                                .where(hl_klt == invoice[hf_klt] && hl_mnt == invoice[hf_mnt] &&
                                       hl_fiskbtw == invoice[hf_fiskbtw] && hl_agent == invoice[hf_agent])
                                .orderBy(f_hlpx::tag::code);
    for (const db::Row& note : ctx.db.rows(query))
        if (!heldBack(note[hl_ref]))
            numbers << note[hl_nrl];
    return numbers;
}

QStringList takeOverNotes(Context& ctx, const db::Row& invoice, const QStringList& ticked)
{
    std::vector<db::EditLock> locks;
    std::vector<db::Row> notes;
    for (const QString& number : ticked) {
        std::optional<db::Row> note = ctx.db.find(f_hlpx::tag::code, {number});
        if (!note || heldBack((*note)[hl_ref]))
            continue;
        db::EditLock lock = ctx.db.tryLock(*note);
        if (!lock)
            continue;
        locks.push_back(std::move(lock));
        notes.push_back(std::move(*note));
    }

    return ctx.db.transaction([&] {
        QStringList taken;
        const QString kind = invoice[hf_doc];
        const QString number = invoice[hf_nr];
        InvoiceWriter writer(kind, number, lastLineCode(ctx, kind, number));
        for (const db::Row& selected : notes) {
            const std::optional<db::Row> note = ctx.db.find(f_hlpx::table, selected.id());
            if (!note)
                continue;
            const QString nr = (*note)[hl_nrl];
            forgetHistoryOf(ctx, nr);
            const auto text = [&](const QString& words) { writer.add(words).set(df_bonnr, nr); };
            if (writer.nextCode() > 40)
                text({});
            writeTakenHeading(ctx, invoice[hf_taal],
                              {.kind = "VZN", .number = nr, .date = (*note)[hl_dat], .reference = (*note)[hl_ref]},
                              text);
            for (const db::Row& line : noteLines(ctx, nr)) {
                if (line[dl_uitgelev])
                    continue;
                if (waitsForBackOrder(line)) {
                    writer.skip();
                    continue;
                }
                db::Row& billed = writer.add();
                billNoteLine(billed, line);
                billed.set(df_orderrub, line[dl_bonrub])
                    .set(df_orderdet, line[dl_bondet])
                    .set(df_oorspr, (*note)[hl_oorspr]);
            }
            writer.write(ctx);
            ctx.db.update(f_dlpx::table, dl_nrl == nr, {assign(dl_uitgelev, true)});
            ctx.db.remove(*note);
            taken << nr;
        }
        return taken;
    });
}

namespace {

/// The documents whose lines the invoice or credit note `number` of kind `kind` took over.
QSet<QString> takenSources(Context& ctx, const QString& kind, const QString& number)
{
    QSet<QString> sources;
    for (const db::Row& line :
         ctx.db.rows(db::Query(f_dfpx::table).where(df_doc == kind && df_nr == number && df_bonnr != "")))
        sources.insert(line[df_bonnr]);
    return sources;
}

} // namespace

void restoreTakenNotes(Context& ctx, const QString& invoice)
{
    ctx.db.transaction([&] {
        for (const QString& source : takenSources(ctx, codes::invoiceLetter, invoice)) {
            const std::optional<db::Row> gone = ctx.db.first(db::Query(f_hlpx::table)
                                                                 .deletedRows()
                                                                 .where(hl_nrl == source)
                                                                 .orderBy({db::descending(db::Expr(hl_dat))}));
            if (!gone || !ctx.db.recall(f_hlpx::table, gone->id()))
                continue;
            restoreNoteLines(ctx, *ctx.db.find(f_hlpx::table, gone->id()), invoice);
        }
    });
}

void restoreTakenSlips(Context& ctx, const QString& creditNote)
{
    using namespace f_hrpx;
    ctx.db.transaction([&] {
        for (const QString& source : takenSources(ctx, codes::creditNoteLetter, creditNote)) {
            const std::optional<db::Row> gone =
                ctx.db.first(db::Query(f_hrpx::table).deletedRows().where(hr_nr == source));
            if (!gone || !ctx.db.recall(f_hrpx::table, gone->id()))
                continue;
            QSet<QString> elsewhere;
            for (const db::Row& credited : ctx.db.rows(
                     db::Query(f_dfpx::table)
                         .where(df_bonnr == source && df_doc == codes::creditNoteLetter && df_nr != creditNote)))
                elsewhere.insert(credited[df_bonrub] + credited[df_bondet]);
            for (db::Row& line : ctx.db.rows(db::Query(f_drpx::table).where(f_drpx::dr_nr == source)))
                if (line[f_drpx::dr_uitgele] && !elsewhere.contains(line[f_drpx::dr_rub] + line[f_drpx::dr_det])) {
                    line.set(f_drpx::dr_uitgele, false);
                    ctx.db.save(line);
                }
        }
    });
}

} // namespace orbelin
