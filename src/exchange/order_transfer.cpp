#include "exchange/order_transfer.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/document_numbers.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "exchange/taken_in_files.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "pricing/price_history.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ropx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/progeenh.h"
#include "stock/movement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::exchange {

namespace {

constexpr char fileName[] = "orders.txt";
constexpr char historyName[] = "histord.txt";
/// Lies beside the history while a file is being added to it.
constexpr char historyMarkName[] = "histord.pending";
/// Held by the run that imports a folder's file, so that a claim found without it was left by a run that died.
constexpr char lockName[] = "orders.lock";
constexpr char runKind[] = "ORDERS";
constexpr int lineWidth = 636;

enum class Kind { Text, Number, Date, Mark };

/// One place of the line, in the order of the positions.
struct Place {
    int width;
    Kind kind;
    int decimals = 0;
    QString OrderTransferLine::*text = nullptr;
    Decimal OrderTransferLine::*number = nullptr;
};

using L = OrderTransferLine;

Place text(int width, QString L::*member)
{
    return {width, Kind::Text, 0, member, nullptr};
}
Place number(int width, int decimals, Decimal L::*member)
{
    return {width, Kind::Number, decimals, nullptr, member};
}

const std::vector<Place>& places()
{
    static const std::vector<Place> all{
        text(8, &L::agentOrder),
        text(6, &L::customer),
        text(6, &L::currency),
        {8, Kind::Date},
        text(3, &L::origin),
        text(3, &L::madeBy),
        number(14, 2, &L::total),
        text(6, &L::deliveryAddress),
        text(30, &L::deliveryName),
        text(30, &L::deliveryStreet),
        text(5, &L::deliveryPostcode),
        text(30, &L::deliveryTown),
        text(3, &L::group),
        text(25, &L::article),
        text(200, &L::text),
        text(6, &L::unit),
        number(16, 4, &L::price),
        number(8, 2, &L::discount),
        number(16, 4, &L::quantity),
        text(6, &L::account),
        text(1, &L::vat),
        number(2, 0, &L::deliveryDay),
        number(2, 0, &L::deliveryWeek),
        number(4, 0, &L::deliveryYear),
        number(16, 4, &L::purchasePrice),
        number(16, 4, &L::averagePrice),
        number(16, 4, &L::systemPrice),
        number(16, 4, &L::levy1),
        text(1, &L::cableMode),
        text(25, &L::reelFrom),
        text(25, &L::reelOn),
        {1, Kind::Mark},
        text(50, &L::reference),
        number(16, 4, &L::levy2),
        number(16, 4, &L::levy3),
    };
    return all;
}

QString numberText(const Decimal& value, int width, int decimals)
{
    const QString digits = value.rounded(decimals).toString(decimals);
    // A number that does not fit would lose its whole digits: the place says so rather than lie.
    return digits.size() > width ? QString(width, u'*') : digits.rightJustified(width);
}

} // namespace

QString formatOrderLine(const OrderTransferLine& line)
{
    QString out;
    out.reserve(lineWidth);
    for (const Place& place : places()) {
        switch (place.kind) {
        case Kind::Text:
            // A line end inside a text (a memo pasted into a line) would cut the record in two.
            out += QString(line.*place.text)
                       .replace(u'\r', u' ')
                       .replace(u'\n', u' ')
                       .leftJustified(place.width, u' ', true);
            break;
        case Kind::Number:
            out += numberText(line.*place.number, place.width, place.decimals);
            break;
        case Kind::Date:
            out += dateText(line.date, {.century = false}).leftJustified(place.width, u' ', true);
            break;
        case Kind::Mark:
            out += line.promotion ? u'1' : u' ';
            break;
        }
    }
    return out;
}

namespace {

OrderTransferLine lineOf(const db::Row& header, const db::Row& detail)
{
    using namespace f_hopx;
    using namespace f_dopx;
    OrderTransferLine out;
    out.agentOrder = header[ho_nr];
    out.customer = header[ho_klt];
    out.currency = header[ho_mnt];
    out.date = header[ho_dat];
    out.origin = header[ho_oorspr];
    out.madeBy = header[ho_opmaak];
    out.total = header[ho_totord];
    out.deliveryAddress = header[ho_levad];
    out.deliveryName = header[ho_lanaam];
    out.deliveryStreet = header[ho_lastraat];
    out.deliveryPostcode = header[ho_lapnr];
    out.deliveryTown = header[ho_lawpl];
    out.reference = header[ho_ref];
    out.group = detail[do_grc];
    out.article = detail[do_art];
    out.text = detail[do_oms];
    out.unit = detail[do_vke];
    out.price = detail[do_vkp];
    out.discount = detail[do_kort];
    out.quantity = detail[do_aant];
    out.account = detail[do_imp];
    out.vat = detail[do_btw];
    out.deliveryDay = detail[do_levdd];
    out.deliveryWeek = detail[do_levww];
    out.deliveryYear = detail[do_levjj];
    out.purchasePrice = detail[do_akp];
    out.averagePrice = detail[do_gak];
    out.systemPrice = detail[do_systeem];
    out.levy1 = detail[do_recupel];
    out.cableMode = detail[do_wijze];
    out.reelFrom = detail[do_vanbob];
    out.reelOn = detail[do_opbob];
    out.promotion = detail[do_promotie];
    out.levy2 = detail[do_bijdrage2];
    out.levy3 = detail[do_bijdrage3];
    return out;
}

QString datedName(Context& ctx)
{
    return "orders_" + ctx.clock.now().toString("yyyyMMdd_HHmmss") + ".txt";
}

/// A code of the agent's dossier as the office keeps it; no code stays none (the standard currency).
QString zeroPadded(const QString& code)
{
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() ? trimmed : trimmed.rightJustified(6, u'0');
}

/// The same text cut to what `field` holds.
QString fitted(const QString& text, const db::AnyField& field)
{
    return text.left(field.width);
}

/// The history of the files read, to which each file is added once, also when a run dies on the way. Before the
/// file's orders are committed, a mark beside the history names its claim and the size of the history without it;
/// the mark goes once the file is in the history. So a claim whose run committed is added from that size on while
/// the mark names it, and is in the history already when the mark does not.
class History {
public:
    explicit History(const QDir& dir) : m_path(dir.filePath(historyName)), m_mark(dir.filePath(historyMarkName)) {}

    /// Before the commit of what the file holds.
    void expect(const ClaimedFile& file) const
    {
        writeFile(m_mark, (claimName(file) + '\n' + QString::number(QFileInfo(m_path).size())).toUtf8());
    }

    /// After the commit: the file whole, each line closed by CR LF, unless it is in the history already.
    void add(const ClaimedFile& file) const
    {
        if (!QFile::exists(m_mark))
            return;
        const QStringList mark = QString::fromUtf8(readFile(m_mark)).split(u'\n');
        bool sized = false;
        const qint64 size = mark.value(1).toLongLong(&sized);
        if (mark.value(0) != claimName(file) || !sized)
            return;
        QFile history(m_path);
        if (!history.open(QIODevice::Append))
            throw FileError::writing(m_path, history.errorString());
        // What a run that died had written of it goes first.
        if (history.size() > size && !history.resize(size))
            throw FileError::writing(m_path, history.errorString());
        QByteArray lines = file.content;
        lines.replace("\r\n", "\n");
        lines.replace("\n", "\r\n");
        if (!lines.isEmpty() && !lines.endsWith("\r\n"))
            lines += "\r\n";
        if (history.write(lines) != lines.size() || !history.flush())
            throw FileError::writing(m_path, history.errorString());
        history.close();
        QFile::remove(m_mark);
    }

private:
    static QString claimName(const ClaimedFile& file) { return QFileInfo(file.claimed).fileName(); }

    QString m_path;
    QString m_mark;
};

QString vatStatus(Context& ctx, const QString& kind)
{
    if (kind == "U")
        return "E";
    if (kind == "N")
        return "N";
    return ctx.ms.ms_btw;
}

/// The orders of one file, written in the caller's transaction.
class OrderWriter {
public:
    explicit OrderWriter(Context& ctx) : m_ctx(ctx) {}

    void add(const OrderTransferLine& line)
    {
        if (!m_header || line.agentOrder != m_agentOrder)
            startOrder(line);
        addLine(line);
    }

    std::vector<QString> orders;
    qint64 lines = 0;

private:
    void startOrder(const OrderTransferLine& line)
    {
        using namespace f_hopx;
        m_agentOrder = line.agentOrder;
        m_number = NewDoc(m_ctx, "ORD");
        m_detail = 20;
        db::Row header(table);
        const QString agentNumber = line.agentOrder.trimmed();
        const QString reference = line.reference.trimmed();
        const QString ref = reference.isEmpty() ? "Order: " + agentNumber : reference + " - Order: " + agentNumber;
        header.set(ho_nr, m_number)
            .set(ho_klt, zeroPadded(line.customer))
            .set(ho_mnt, zeroPadded(line.currency))
            .set(ho_dat, line.date)
            .set(ho_opmaak, line.madeBy.trimmed())
            .set(ho_oorspr, line.origin.trimmed())
            .set(ho_totord, line.total)
            .set(ho_levad, line.deliveryAddress.trimmed())
            .set(ho_lanaam, line.deliveryName.trimmed())
            .set(ho_lastraat, line.deliveryStreet.trimmed())
            .set(ho_lapnr, line.deliveryPostcode.trimmed())
            .set(ho_lawpl, line.deliveryTown.trimmed())
            .set(ho_levdd, line.deliveryDay)
            .set(ho_levww, line.deliveryWeek)
            .set(ho_levjj, line.deliveryYear)
            .set(ho_ref, fitted(ref, ho_ref))
            .set(ho_trans, m_ctx.sysvar.transporteur)
            .set(ho_detail, true)
            .set(ho_omr, PrMuntCoef(m_ctx, m_ctx.clock.today(), header[ho_mnt]))
            .set(ho_stimp, m_ctx.ms.ms_imp)
            .set(ho_stbtw, m_ctx.ms.ms_btw);
        if (const std::optional<db::Row> currency = m_ctx.db.find(mntpx::tag::mntcod, {header[ho_mnt]}))
            header.set(ho_mntafk, (*currency)[mntpx::mt_munt]);
        if (const std::optional<db::Row> customer = m_ctx.db.find(klpx::tag::code, {header[ho_klt]})) {
            const db::Row& c = *customer;
            header.set(ho_bvw, c[klpx::kl_bvw])
                .set(ho_naam, c[klpx::kl_opv])
                .set(ho_lvw, c[klpx::kl_lvw])
                .set(ho_kkon, c[klpx::kl_kkon])
                .set(ho_taal, c[klpx::kl_t])
                .set(ho_glkort, c[klpx::kl_kort])
                .set(ho_agent, c[klpx::kl_agt])
                .set(ho_stkom, c[klpx::kl_kom])
                .set(ho_srt, c[klpx::kl_srt])
                .set(ho_wpl, c[klpx::kl_wpl])
                .set(ho_transkost, c[klpx::kl_port])
                .set(ho_geen_programmatie, c[klpx::kl_geen_programmatie])
                .set(ho_stbtw, vatStatus(m_ctx, c[klpx::kl_srt]));
        }
        m_ctx.db.insert(header);
        m_ctx.db.insert(db::Row(f_ropx::table)
                            .set(f_ropx::ro_nr, m_number)
                            .set(f_ropx::ro_rnr, codes::standardSection)
                            .set(f_ropx::ro_oms, "STANDAARD RUBRIEK")
                            .set(f_ropx::ro_afdpr, true)
                            .set(f_ropx::ro_afddet, true)
                            .set(f_ropx::ro_afdhf, false));
        m_header = header;
        orders.push_back(m_number);
    }

    void addLine(const OrderTransferLine& line)
    {
        using namespace f_dopx;
        const QString detail = QString::number(m_detail).rightJustified(6, u'0');
        m_detail += 20;
        const db::Row& header = *m_header;
        db::Row row(table);
        row.set(do_nr, m_number)
            .set(do_rnr, codes::standardSection)
            .set(do_det, detail)
            .set(do_key, m_number + codes::standardSection + detail)
            .set(do_klt, header[f_hopx::ho_klt])
            .set(do_oorspr, header[f_hopx::ho_oorspr])
            .set(do_grc, line.group.trimmed())
            .set(do_art, line.article.trimmed())
            .set(do_oms, line.text.trimmed())
            .set(do_vke, line.unit.trimmed())
            .set(do_vkp, line.price)
            .set(do_kort, line.discount)
            .set(do_aant, line.quantity)
            .set(do_nulev, line.quantity)
            .set(do_imp, line.account.trimmed())
            .set(do_btw, line.vat.trimmed())
            .set(do_levdd, line.deliveryDay)
            .set(do_levww, line.deliveryWeek)
            .set(do_levjj, line.deliveryYear)
            .set(do_akp, line.purchasePrice)
            .set(do_gak, line.averagePrice)
            .set(do_systeem, line.systemPrice)
            .set(do_recupel, line.levy1)
            .set(do_wijze, line.cableMode.trimmed())
            .set(do_vanbob, line.reelFrom.trimmed())
            .set(do_opbob, line.reelOn.trimmed())
            .set(do_promotie, line.promotion)
            .set(do_bijdrage2, line.levy2)
            .set(do_bijdrage3, line.levy3);
        if (const std::optional<db::Row> article = m_ctx.db.find(f_arpx::tag::arcod, {row[do_grc], row[do_art]})) {
            row.set(do_magazijn, (*article)[f_arpx::ar_magazijn])
                .set(do_intrastat, (*article)[f_arpx::ar_intra])
                .set(do_bobijn, (*article)[f_arpx::ar_bobijn]);
            QString unit = (*article)[f_arpx::ar_progeenh];
            if (unit.isEmpty())
                unit = m_ctx.db.lookup(f_grpx::tag::grcod, {row[do_grc]}, f_grpx::gr_progeenh);
            if (!unit.isEmpty()) {
                if (const std::optional<db::Row> programming = m_ctx.db.find(progeenh::tag::code, {unit}))
                    row.set(do_progeenh, (*programming)[progeenh::pr_eenh])
                        .set(do_prog_tarief, m_ctx.sysvar.program_tarief);
            }
        }
        m_ctx.db.insert(row);
        UpdVrr(m_ctx, {.grc = row[do_grc],
                       .art = row[do_art],
                       .aantal = row[do_aant],
                       .vtype = MovementType::O,
                       .document = m_number,
                       .klcod = row[do_klt]});
        UpdKlLtPrijs(m_ctx, {.customer = row[do_klt],
                             .article = {row[do_grc], row[do_art]},
                             .price = MinPercent(row[do_vkp], row[do_kort]),
                             .quantity = row[do_aant],
                             .currency = header[f_hopx::ho_mnt],
                             .date = header[f_hopx::ho_dat],
                             .promotion = row[do_promotie]});
        ++lines;
    }

    Context& m_ctx;
    std::optional<db::Row> m_header;
    QString m_agentOrder;
    QString m_number;
    int m_detail = 20;
};

/// Splits the content into its lines; a lone LF ends a line too, and an empty last line is none.
QStringList fileLines(const QByteArray& content)
{
    QString text = cp1252::decode(content);
    text.replace("\r\n", "\n");
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString defaultOrderFolder()
{
    return QDir::home().filePath("orders");
}

QString orderTransferPath(const QString& folder)
{
    return QDir(folder.trimmed()).filePath(fileName);
}

ParsedOrderLine parseOrderLine(const QString& text, QDate today)
{
    ParsedOrderLine out;
    const QString line = text.leftJustified(lineWidth, u' ');
    int at = 0;
    for (const Place& place : places()) {
        const QString part = line.mid(at, place.width);
        switch (place.kind) {
        case Kind::Text:
            // Every line carries the agent's number of its order; a line without is none of his.
            if (place.text == &L::agentOrder && part.trimmed().isEmpty()) {
                out.error = "geen ordernummer op positie 1";
                return out;
            }
            out.line.*place.text = part;
            break;
        case Kind::Number: {
            const QString digits = part.trimmed();
            const std::optional<Decimal> value =
                digits.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(digits);
            if (!value) {
                out.error = QString("geen getal op positie %1 (%2)").arg(at + 1).arg(digits);
                return out;
            }
            out.line.*place.number = *value;
            break;
        }
        case Kind::Date: {
            const std::optional<QDate> date = parseDate(part.trimmed(), today);
            if (!date || date->isNull()) {
                out.error = QString("geen datum op positie %1 (%2)").arg(at + 1).arg(part.trimmed());
                return out;
            }
            out.line.date = *date;
            break;
        }
        case Kind::Mark:
            out.line.promotion = part == "1";
            break;
        }
        at += place.width;
    }
    return out;
}

OrderExportResult exportOrders(Context& ctx, const QString& folder)
{
    OrderExportResult result;
    // The default folder is the program's own choice: it is made the first time, a typed one must exist.
    if (QDir::cleanPath(folder.trimmed()) == QDir::cleanPath(defaultOrderFolder()))
        QDir().mkpath(defaultOrderFolder());
    const QString path = orderTransferPath(folder);
    const QFileInfo waiting(path);
    std::vector<db::Row> sent;
    QByteArray content;
    for (const db::Row& header : ctx.db.rows(db::Query(f_hopx::table).orderBy(f_hopx::tag::code))) {
        if (header[f_hopx::ho_verstuurd])
            continue;
        ctx.prompt.notice("Even geduld, bezig met exporteren orders .. (" + QString::number(sent.size() + 1) + ")");
        for (const db::Row& detail :
             ctx.db.rows(db::Query(f_dopx::tag::code, {header[f_hopx::ho_nr]}).orderBy(f_dopx::tag::code))) {
            content += cp1252::encode(formatOrderLine(lineOf(header, detail))) + "\r\n";
            ++result.lines;
        }
        sent.push_back(header);
    }
    ctx.prompt.notice({});
    try {
        // A file that the office has not read yet holds orders already marked sent: it is kept, not replaced.
        if (waiting.exists() && waiting.size() > 0) {
            const QString kept = QDir(waiting.absolutePath()).filePath(datedName(ctx));
            if (!QFile::rename(path, kept))
                return {.message = "Bestand kan niet worden aangemaakt (" + path + ")"};
            result.keptAs = kept;
        }
        writeFile(path, content);
    } catch (const FileError&) {
        return {.message = "Bestand kan niet worden aangemaakt (" + path + ")", .keptAs = result.keptAs};
    }
    try {
        ctx.db.transaction([&] {
            for (db::Row& header : sent) {
                header.set(f_hopx::ho_verstuurd, true);
                ctx.db.save(header);
            }
        });
    } catch (...) {
        // Orders that were not marked must not wait in a file as well: they would travel twice.
        QFile::remove(path);
        if (!result.keptAs.isEmpty())
            QFile::rename(result.keptAs, path);
        throw;
    }
    result.orders = qint64(sent.size());
    return result;
}

OrderImportResult importOrders(Context& ctx, const QString& folder)
{
    const QString path = orderTransferPath(folder);
    const QDir dir(QFileInfo(path).absolutePath());
    const OrderImportResult missing{.message = "Bestand " + path + " Kan niet worden gevonden ! "};
    const OrderImportResult unreadable{.message = "Bestand " + path + " Kan niet worden geopend ! "};
    if (!dir.exists())
        return missing;
    std::optional<IntakeFolder> intake;
    try {
        intake = IntakeFolder::open(dir.path(), lockName);
    } catch (const FileError&) {
        return unreadable;
    }
    if (!intake)
        return {.message = "De orders worden al ingelezen door een andere gebruiker"};

    // A claim that a run which died left comes first: it is read again, or, when it was committed, only finished.
    const std::vector<ClaimedFile> files = intake->claim(ctx, fileName, runKind);
    // A file that cannot be claimed or read stays where it is.
    if (files.empty())
        return QFile::exists(path) ? unreadable : missing;
    const History history(dir);
    OrderImportResult result;
    std::vector<const ClaimedFile*> toRead;
    for (const ClaimedFile& file : files) {
        if (!file.readBefore) {
            toRead.push_back(&file);
            continue;
        }
        history.add(file);
        file.remove();
        result.passedOver =
            "Bestand " + file.path + " werd al eerder ingelezen: zijn orders worden niet opnieuw aangemaakt";
    }

    const QDate today = ctx.clock.today();
    std::vector<std::vector<OrderTransferLine>> contents;
    for (const ClaimedFile* file : toRead) {
        std::vector<OrderTransferLine>& lines = contents.emplace_back();
        const QStringList texts = fileLines(file->content);
        for (qsizetype at = 0; at < texts.size(); ++at) {
            ParsedOrderLine parsed = parseOrderLine(texts[at], today);
            if (!parsed.error.isEmpty()) {
                // The files go back under their own name for the user to look at; nothing was written.
                for (const ClaimedFile* each : toRead)
                    each->giveBack();
                result.message = QString("Fout in lijn %1 van %2: %3").arg(at + 1).arg(path, parsed.error);
                return result;
            }
            lines.push_back(std::move(parsed.line));
        }
    }

    ctx.prompt.notice("Bezig met inlezen");
    std::size_t committed = 0;
    try {
        while (committed < toRead.size()) {
            const ClaimedFile& file = *toRead[committed];
            history.expect(file);
            OrderWriter written = ctx.db.transaction([&] {
                OrderWriter writer(ctx);
                for (const OrderTransferLine& line : contents[committed])
                    writer.add(line);
                recordTakenIn(ctx, file, runKind);
                return writer;
            });
            ++committed;
            result.orders.insert(result.orders.end(), written.orders.begin(), written.orders.end());
            result.lines += written.lines;
            ++result.files;
            // Only what was committed reaches the history, and the claim goes last.
            history.add(file);
            file.remove();
        }
    } catch (...) {
        // A committed file waits for the next run to finish it; the others wait under their own name.
        for (std::size_t at = committed; at < toRead.size(); ++at)
            toRead[at]->giveBack();
        ctx.prompt.notice({});
        throw;
    }
    ctx.prompt.notice({});
    return result;
}

} // namespace orbelin::exchange
