#include "docflow/order_conversions.h"

#include "core/currency.h"
#include "core/document_numbers.h"
#include "core/document_sections.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/texts.h"
#include "core/translation.h"
#include "docflow/delivery_notes.h"
#include "docflow/field_copies.h"
#include "docflow/invoice_writer.h"
#include "documents/document_header.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_ropx.h"
#include "schema/klpx.h"
#include "schema/ordhist.h"
#include "schema/promdet.h"
#include "schema/promo.h"
#include "stock/movement.h"

#include <QRandomGenerator>
#include <QScopeGuard>

#include <map>
#include <set>
#include <span>

namespace orbelin {

namespace {

using namespace f_dopx;
using namespace f_hopx;

std::vector<db::Row> orderLines(Context& ctx, const QString& order)
{
    return ctx.db.rows(db::Query(f_dopx::tag::code, {order}).orderBy(f_dopx::tag::code));
}

/// The supplier-promotion points that the first promotion of the article gives the quantity on `day`.
std::optional<std::pair<QString, Decimal>> promotionPoints(Context& ctx, const QString& group, const QString& code,
                                                           const Decimal& quantity, QDate day)
{
    const std::optional<db::Row> article = ctx.db.first(db::Query(promdet::tag::arcod, {group, code}).limit(1));
    if (!article)
        return std::nullopt;
    const std::optional<db::Row> promotion = ctx.db.find(promo::tag::code, {(*article)[promdet::pd_code]});
    const Decimal per = (*article)[promdet::pd_per];
    if (!promotion || per <= Decimal() || day < (*promotion)[promo::pr_datvan] ||
        day > (*promotion)[promo::pr_dattot] || quantity < per)
        return std::nullopt;
    return std::pair{(*article)[promdet::pd_code], (quantity / per).floor() * (*article)[promdet::pd_punten]};
}

void writeOrderSection(Context& ctx, const QString& order)
{
    using namespace f_ropx;
    ctx.db.insert(db::Row(f_ropx::table)
                      .set(ro_nr, order)
                      .set(ro_rnr, codes::standardSection)
                      .set(ro_oms, "STANDAARD RUBRIEK")
                      .set(ro_afdpr, true)
                      .set(ro_afddet, true)
                      .set(ro_afdhf, false));
}

bool readyForSlip(const db::Row& line)
{
    return line[do_nulev] > Decimal() && line[do_magnr].isEmpty() && line[do_afboekcode] != "J";
}

/// The terms that orders share when they go on one delivery note.
QString noteTerms(const db::Row& order)
{
    return order[ho_levad].leftJustified(6) + order[ho_mnt].leftJustified(6) + order[ho_bvw].leftJustified(6) +
           roundedKey(order[ho_kkon]) + order[ho_agent].leftJustified(6) + roundedKey(order[ho_agcom]);
}

/// The exchange coefficient of each currency on each day, looked up once in a run.
class ExchangeCoefficients {
public:
    explicit ExchangeCoefficients(Context& ctx) : m_ctx(ctx) {}

    Decimal of(const db::Row& order)
    {
        const std::pair key{order[ho_dat], order[ho_mnt]};
        auto known = m_known.find(key);
        if (known == m_known.end())
            known = m_known.emplace(key, PrMuntCoef(m_ctx, key.first, key.second)).first;
        return known->second;
    }

private:
    Context& m_ctx;
    std::map<std::pair<QDate, QString>, Decimal> m_known;
};

/// The lines of these orders that go on a delivery note now: on no slip, with a quantity to deliver.
db::Query deliverableLines(const std::vector<Value>& orderNumbers)
{
    return db::Query(f_dopx::table)
        .where(isIn(do_nr, orderNumbers) && isEmpty(do_magnr) && do_nulev > Decimal())
        .orderBy(f_dopx::tag::code);
}

/// The orders of one customer that a run walks, and those of them that it changes, locked, with the lines to
/// deliver as they were before the locks.
struct WalkedOrders {
    std::vector<db::RowId> walked;
    std::set<db::RowId> changed;
    std::vector<db::EditLock> locks;
    std::vector<db::Row> lines;
};

/// Only the orders that change are locked: those with lines to deliver and those whose exchange coefficient is out
/// of date. One that someone edits is left out of the run.
WalkedOrders lockWhatChanges(Context& ctx, std::span<const db::Row> orders, ExchangeCoefficients& coefficients)
{
    std::vector<Value> numbers;
    for (const db::Row& order : orders)
        numbers.emplace_back(order[ho_nr]);
    std::vector<db::Row> lines = ctx.db.rows(deliverableLines(numbers));
    std::set<QString> withLines;
    for (const db::Row& line : lines)
        withLines.insert(line[do_nr]);

    std::vector<const db::Row*> changing;
    for (const db::Row& order : orders)
        if (withLines.contains(order[ho_nr]) || coefficients.of(order) != order[ho_omr])
            changing.push_back(&order);
    std::vector<db::EditLock> locks = ctx.db.tryLock(changing);

    WalkedOrders result{.lines = std::move(lines)};
    auto lock = locks.begin();
    for (const db::Row& order : orders) {
        if (lock != locks.end() && changing[lock - locks.begin()] == &order) {
            const bool granted = static_cast<bool>(*lock);
            if (granted) {
                result.locks.push_back(std::move(*lock));
                result.changed.insert(order.id());
            }
            ++lock;
            if (!granted)
                continue;
        }
        result.walked.push_back(order.id());
    }
    return result;
}

/// The delivery notes of one customer's run: a note for each run of orders with equal terms that has something to
/// deliver, with the order history of its lines and the balances they bring down.
class CustomerNotes {
public:
    explicit CustomerNotes(Context& ctx) : m_ctx(ctx), m_today(ctx.clock.today()) {}

    /// The next order in the walk: one whose terms differ from those of the order before it closes the note.
    void walk(const db::Row& order)
    {
        const QString terms = noteTerms(order);
        if (m_note && terms != m_lastTerms)
            closeNote();
        m_lastTerms = terms;
    }

    /// Puts the order's lines on the note, which the first of them opens.
    void deliver(const db::Row& order, const std::vector<db::Row>& lines)
    {
        for (const db::Row& line : lines) {
            const Decimal quantity = line[do_nulev];
            if (!m_note) {
                m_note.emplace(m_ctx, noteHeaderOf(m_ctx, order, NewDoc(m_ctx, "LVB"), false));
                m_written << m_note->number();
            }
            if (&line == &lines.front())
                writeOrderHeading(order, line);
            m_history.push_back(deliveryHistory(order, line, quantity, m_note->number(), {}, m_today));
            fillNoteLine(m_note->add(), line, quantity, false);
            m_movements.push_back({.grc = line[do_grc],
                                   .art = line[do_art],
                                   .aantal = quantity,
                                   .vtype = MovementType::L,
                                   .document = m_note->number(),
                                   .pj = m_note->header()[f_hlpx::hl_pj],
                                   .klcod = order[ho_klt],
                                   .annul = releasedReservation(line, quantity)});
            m_delivered.emplace_back(line.id());
        }
    }

    /// Writes what is left, the history and the balances of the delivered lines, and then moves the stock of the
    /// whole run at once, in the articles' order: the articles that every clerk sells are locked last and in one
    /// order, so that runs neither hold them while they number their notes nor lock them against each other.
    /// Returns the notes.
    QStringList finish()
    {
        if (m_note)
            closeNote();
        m_ctx.db.insertAllLater(m_history);
        bookDeliveries(m_ctx, m_delivered);
        moveStock(m_ctx, std::move(m_movements));
        return m_written;
    }

private:
    /// Above the first line of each order: an empty line but on the note's first order, the order number and the
    /// customer's reference, each linked to that line.
    void writeOrderHeading(const db::Row& order, const db::Row& line)
    {
        const auto text = [&](const QString& words) { linkToOrderLine(m_note->add(words), line); };
        if (!m_note->empty())
            text({});
        text(orderLabel(m_ctx, order[ho_taal]) + ": " + order[ho_nr]);
        if (!order[ho_ref].isEmpty())
            text(KiesTaal(m_ctx, order[ho_taal], "KltRef", {.fallback = "Ref klant"}) + ": " + order[ho_ref]);
    }

    void closeNote()
    {
        m_note->write();
        m_note.reset();
    }

    Context& m_ctx;
    QDate m_today;
    std::optional<NoteWriter> m_note;
    QString m_lastTerms;
    QStringList m_written;
    std::vector<db::Row> m_history;
    std::vector<Value> m_delivered;
    std::vector<StockMovement> m_movements;
};

/// Delivers the orders of one customer, in one transaction.
QStringList deliverOrders(Context& ctx, std::span<const db::Row> orders, ExchangeCoefficients& coefficients)
{
    if (orders.front()[ho_klt].isEmpty())
        return {}; // headers whose program stopped before their first save: a note without customer is never invoiced
    WalkedOrders run = lockWhatChanges(ctx, orders, coefficients);
    if (run.changed.empty())
        return {};
    const auto unlock = qScopeGuard([&] { db::EditLock::release(run.locks); });

    std::set<QString> changing;
    for (const db::Row& order : orders)
        if (run.changed.contains(order.id()))
            changing.insert(order[ho_nr]);
    std::vector<StockMovement> articles;
    std::set<std::pair<QString, QString>> locked;
    for (const db::Row& line : run.lines)
        if (changing.contains(line[do_nr])) {
            articles.push_back({.grc = line[do_grc], .art = line[do_art]});
            locked.emplace(line[do_grc], line[do_art]);
        }

    return ctx.db.transaction([&] {
        db::EditLock::releaseWithCommit(run.locks);
        // The orders as they are now, the lines to deliver of those that change and the articles of those lines
        // are read together, and locked in that order. A line that changed since the run first read it may name an
        // article that is not locked yet.
        const std::vector<Value> ids(run.walked.begin(), run.walked.end());
        std::vector<db::Query> reads{db::Query(f_hopx::table).where(isIn(rowId(f_hopx::table), ids)),
                                     deliverableLines({changing.begin(), changing.end()}).forUpdate()};
        if (std::optional<db::Query> lock = articleLock(articles))
            reads.push_back(std::move(*lock));
        const std::vector<std::vector<db::Record>> found = ctx.db.recordsTogether(reads);
        std::map<db::RowId, db::Row> current;
        for (const db::Record& record : found[0]) {
            db::Row order = record.row(f_hopx::table);
            current.emplace(order.id(), std::move(order));
        }
        std::map<QString, std::vector<db::Row>> linesOf;
        std::vector<StockMovement> unlocked;
        for (const db::Record& record : found[1]) {
            db::Row line = record.row(f_dopx::table);
            if (!locked.contains({line[do_grc], line[do_art]}))
                unlocked.push_back({.grc = line[do_grc], .art = line[do_art]});
            linesOf[line[do_nr]].push_back(std::move(line));
        }
        lockArticles(ctx, unlocked);

        CustomerNotes notes(ctx);
        std::map<Decimal, std::vector<Value>> refreshed;
        for (const db::RowId id : run.walked) {
            const auto found = current.find(id);
            if (found == current.end() || found->second[ho_klt].isEmpty())
                continue;
            db::Row& order = found->second;
            const bool ours = run.changed.contains(id);
            if (const Decimal coefficient = ours ? coefficients.of(order) : order[ho_omr];
                coefficient != order[ho_omr]) {
                order.set(ho_omr, coefficient);
                refreshed[coefficient].emplace_back(id);
            }
            notes.walk(order);
            if (ours)
                notes.deliver(order, linesOf[order[ho_nr]]);
        }
        for (const auto& [coefficient, orderIds] : refreshed)
            ctx.db.updateLater(f_hopx::table, isIn(rowId(f_hopx::table), orderIds), {db::assign(ho_omr, coefficient)});
        return notes.finish();
    });
}

/// The header of the order made from a quote: a new order typed for the quote's customer, with what the quote
/// carries over. The quote's addressee, kind, currency and language stay; the terms come from the customer; the
/// account and commission are the firm's; delivery address, transporter and promised delivery stay open.
db::Row orderFromQuote(Context& ctx, const db::Row& q, const QString& order)
{
    using namespace f_ofhpx;
    db::Row header(f_hopx::table);
    header.set(ho_nr, order).set(ho_klt, q[oh_klt]);
    initialValues(ctx, DocumentKind::Order, header);
    customerDefaults(ctx, DocumentKind::Order, header, false);
    const db::Row customer = ctx.db.findOrBlank(klpx::tag::code, {q[oh_klt]});
    header.set(ho_naam, q[oh_opv])
        .set(ho_ref, q[oh_ref])
        .set(ho_srt, q[oh_srt])
        .set(ho_mnt, q[oh_mnt])
        .set(ho_mntafk, q[oh_mntafk])
        .set(ho_omr, q[oh_omr])
        // The delivery terms come from the customer here alone; without a customer no postage is charged either.
        .set(ho_lvw, customer[klpx::kl_lvw])
        .set(ho_transkost, customer[klpx::kl_port])
        .set(ho_imp, ctx.ms.ms_imp)
        .set(ho_stimp, ctx.ms.ms_imp)
        // The VAT status follows the quote's VAT kind, as on an order typed by hand.
        .set(ho_stbtw, vatStatusOfKind(ctx, q[oh_srt], ctx.ms.ms_btw))
        .set(ho_stkom, ctx.ms.ms_kom)
        .set(ho_bonnr, q[oh_nr])
        .set(ho_oms, "ORDER VAN OFFERTE " + nullTrim(q[oh_nr]) + " VAN " + shortDate(q[oh_dat]))
        .set(ho_taal, q[oh_taal])
        .set(ho_opmaak, q[oh_beheer])
        .set(ho_oorspr, "BU")
        .set(ho_detail, true)
        .set(ho_pj, q[oh_pj])
        .set(ho_geen_programmatie, q[oh_geen_programmatie])
        .set(ho_prog_tarief, q[oh_prog_tarief])
        .set(ho_levad, "")
        .set(ho_trans, "")
        .set(ho_levjj, 0);
    return header;
}

} // namespace

QString OffOrd(Context& ctx, const QString& quote)
{
    using namespace f_ofhpx;
    using namespace f_ofdpx;
    if (!ctx.prompt.ask("Wenst u een order aan te maken uit deze offerte ?"))
        return {};
    std::optional<db::Row> source = ctx.db.find(f_ofhpx::tag::ofcod, {quote});
    if (!source || !ctx.db.exists(db::Query(f_ofdpx::tag::ofdetcod, {quote}))) {
        ctx.prompt.tell("Geen lijnen gevonden !!");
        return {};
    }
    const db::EditLock lock = lockOrTell(ctx, *source);
    if (!lock)
        return {};

    return ctx.db.transaction([&] {
        source = ctx.db.find(f_ofhpx::table, source->id());
        if (!source)
            return QString();
        const db::Row& q = *source;
        const QDate today = ctx.clock.today();
        const QString order = NewDoc(ctx, "ORD");
        db::Row header = orderFromQuote(ctx, q, order);
        const QString status = header[ho_stbtw];
        const bool rated = status.size() == 1 && status.front().isDigit();
        ctx.db.insert(header);
        writeOrderSection(ctx, order);

        LineCodes codes;
        std::vector<db::Row> lines;
        std::vector<StockMovement> reservations;
        for (const db::Row& quoted :
             ctx.db.rows(db::Query(f_ofdpx::tag::ofdetcod, {quote}).orderBy(f_ofdpx::tag::ofdetcod))) {
            const QString code = codes.next();
            db::Row& line = lines.emplace_back(f_dopx::table);
            line.set(do_nr, order)
                .set(do_rnr, codes::standardSection)
                .set(do_det, code)
                .set(do_key, order + codes::standardSection + code)
                .set(do_klt, q[oh_klt])
                .set(do_aant, quoted[od_aant])
                .set(do_nulev, quoted[od_aant]);
            copyFields(line, quoted, orderLineFromQuoteLine);
            reservations.push_back({.grc = quoted[od_grc],
                                    .art = quoted[od_art],
                                    .aantal = quoted[od_aant],
                                    .vtype = MovementType::O,
                                    .document = order,
                                    .klcod = q[oh_klt]});

            const std::optional<db::Row> article = ctx.db.find(f_arpx::tag::arcod, {quoted[od_grc], quoted[od_art]});
            const QString articleRate = article ? (*article)[f_arpx::ar_btw] : QString();
            const QString account = article ? (*article)[f_arpx::ar_imp] : QString();
            line.set(do_bobijn, article && (*article)[f_arpx::ar_bobijn])
                .set(do_magazijn, article ? (*article)[f_arpx::ar_magazijn] : QString())
                .set(do_btw, !rated                  ? status
                             : articleRate.isEmpty() ? status
                                                     : articleRate)
                .set(do_imp, account.isEmpty() ? ctx.ms.ms_imp : account);
            if (const auto points = promotionPoints(ctx, quoted[od_grc], quoted[od_art], quoted[od_aant], today))
                line.set(do_promo, points->first).set(do_punten, points->second);
        }
        ctx.db.insertAll(lines);
        moveStock(ctx, std::move(reservations));
        return order;
    });
}

QString OrderMag(Context& ctx, const QString& order, const SlipOptions& options)
{
    if (!ctx.prompt.ask("Wenst u een magazijnbon aan te maken uit dit order ?"))
        return {};
    std::optional<db::Row> header = ctx.db.find(f_hopx::tag::code, {order});
    const auto nothing = [&] {
        if (!options.noMessage)
            ctx.prompt.tell("Geen lijnen gevonden om op magazijnbon te zetten !!");
        return QString();
    };
    if (!header || std::ranges::none_of(orderLines(ctx, order), readyForSlip))
        return nothing();
    const db::EditLock lock = lockOrTell(ctx, *header);
    if (!lock)
        return {};

    const QString slip = ctx.db.transaction([&] {
        header = ctx.db.find(f_hopx::table, header->id());
        std::vector<db::Row> lines = header ? orderLines(ctx, order) : std::vector<db::Row>();
        std::erase_if(lines, [](const db::Row& line) { return !readyForSlip(line); });
        if (lines.empty())
            return QString();
        using namespace f_magpx;
        const QString number = NewDoc(ctx, "MAG");
        ctx.db.insert(db::Row(f_magpx::table)
                          .set(mg_code, number)
                          .set(mg_dat, ctx.clock.today())
                          .set(mg_klt, (*header)[ho_klt])
                          .set(mg_naam, (*header)[ho_naam])
                          .set(mg_direct, (*header)[ho_direct]));
        header->set(ho_omr, PrMuntCoef(ctx, (*header)[ho_dat], (*header)[ho_mnt])).set(ho_magnr, number);
        ctx.db.save(*header);
        for (db::Row& line : lines) {
            line.set(do_magnr, number).set(do_leveren, line[do_nulev]);
            ctx.db.save(line);
        }
        return number;
    });
    if (slip.isEmpty())
        return nothing();
    if (options.print)
        options.print(slip);
    return slip;
}

QString OrderFakt(Context& ctx, const QString& order)
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    if (!ctx.prompt.ask("Wenst u zeker een factuur aan te maken uit dit order ?"))
        return {};
    std::optional<db::Row> header = ctx.db.find(f_hopx::tag::code, {order});
    const auto toInvoice = [](const db::Row& line) { return line[do_nulev] > Decimal(); };
    if (!header || std::ranges::none_of(orderLines(ctx, order), toInvoice)) {
        ctx.prompt.tell("Geen lijnen gevonden om te factureren !!");
        return {};
    }
    const db::EditLock lock = lockOrTell(ctx, *header);
    if (!lock)
        return {};

    return ctx.db.transaction([&] {
        header = ctx.db.find(f_hopx::table, header->id());
        std::vector<db::Row> lines = header ? orderLines(ctx, order) : std::vector<db::Row>();
        std::erase_if(lines, [&](const db::Row& line) { return !toInvoice(line); });
        if (lines.empty())
            return QString();
        const db::Row& o = *header;
        const QString invoice = NewDoc(ctx, "FAK");
        db::Row head = newInvoiceHeader(codes::invoiceLetter, invoice, ctx.clock.today(), o[ho_nr]);
        head.set(hf_oms, "FACTUUR VAN BESTELLING " + nullTrim(o[ho_nr]) + " VAN " + shortDate(o[ho_dat]));
        copyFields(head, o, invoiceFromOrder);
        ctx.db.insert(head);
        writeInvoiceSection(ctx, codes::invoiceLetter, invoice);

        InvoiceWriter writer(codes::invoiceLetter, invoice);
        std::vector<StockMovement> movements;
        for (db::Row& line : lines) {
            const Decimal quantity = line[do_nulev];
            db::Row& row = writer.add();
            row.set(df_aant, quantity)
                .set(df_bonnr, line[do_nr])
                .set(df_bonrub, line[do_rnr])
                .set(df_bondet, line[do_det]);
            copyFields(row, line, invoiceLineFromOrderLine);
            movements.push_back({.grc = line[do_grc],
                                 .art = line[do_art],
                                 .aantal = quantity,
                                 .vtype = MovementType::F,
                                 .document = invoice,
                                 .pj = o[ho_pj],
                                 .klcod = o[ho_klt],
                                 .annul = releasedReservation(line, quantity)});
            bookDelivery(line, quantity);
            ctx.db.save(line);
        }
        writer.write(ctx);
        moveStock(ctx, std::move(movements));
        return invoice;
    });
}

int CreateFact(Context& ctx)
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    QRandomGenerator& dice = *QRandomGenerator::global();
    int made = 0;
    for (int number = 500; number <= 3500; ++number) {
        const QString nr = NullLead(Decimal(number), 8);
        ctx.prompt.notice("FACTUUR NR -> " + QString::number(number).rightJustified(10));
        if (invoiceNumberInUse(ctx, codes::invoiceLetter, nr))
            continue;
        ctx.db.transaction([&] {
            ctx.db.insert(db::Row(f_hfpx::table)
                              .set(hf_doc, codes::invoiceLetter)
                              .set(hf_nr, nr)
                              .set(hf_klt, NullLead(Decimal(qint64(dice.bounded(500))), 6)));
            ctx.db.insert(db::Row(f_rfpx::table)
                              .set(f_rfpx::rf_doc, codes::invoiceLetter)
                              .set(f_rfpx::rf_nr, nr)
                              .set(f_rfpx::rf_rnr, codes::standardSection));
            InvoiceWriter writer(codes::invoiceLetter, nr);
            for (int line = 1; line <= 20; ++line)
                writer.add("Omschrijving van lijn " + QString::number(line).rightJustified(10))
                    .set(df_aant, qint64(dice.bounded(50)))
                    .set(df_vkp, qint64(dice.bounded(500)));
            writer.write(ctx);
        });
        ++made;
    }
    ctx.prompt.notice({});
    return made;
}

QStringList OrderVzn(Context& ctx, const std::optional<QString>& customer, const AfterCommit& print)
{
    if (!ctx.prompt.ask("Wenst u een leveringsbon aan te maken uit dit order ?") || !customer)
        return {};
    db::Query query = db::Query(f_hopx::table).orderBy(f_hopx::tag::kllevad);
    if (!customer->isEmpty())
        query.where(startsWith(ho_klt, *customer));
    const std::vector<db::Row> orders = ctx.db.rows(query);

    ExchangeCoefficients coefficients(ctx);
    QStringList notes;
    for (std::size_t first = 0; first < orders.size();) {
        std::size_t end = first;
        while (end < orders.size() && orders[end][ho_klt] == orders[first][ho_klt])
            ++end;
        const QStringList made = deliverOrders(ctx, std::span(orders).subspan(first, end - first), coefficients);
        first = end;
        notes << made;
        if (ctx.sysvar.autoprint && print)
            for (const QString& number : made)
                print(number);
    }
    return notes;
}

} // namespace orbelin
