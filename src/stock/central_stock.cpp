#include "stock/central_stock.h"

#include "core/appl.h"
#include "core/dossier_beside.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "stock/movement.h"

#include <QDir>

namespace orbelin {

namespace {

using namespace f_arpx;

/// Stock below this is taken for a typing error and starts again from 0.
constexpr int lowestStock = -900'000;

/// A dossier's name as the list compares it: in capitals, without ".DOS".
QString comparable(const QString& name)
{
    QString plain = name.trimmed().toUpper();
    if (plain.endsWith(".DOS"))
        plain.chop(4);
    return plain;
}

/// The types that move the first-warehouse stock, and how.
std::optional<int> centralSign(MovementType type)
{
    using enum MovementType;
    switch (type) {
    case L:
    case F:
    case T:
    case W:
    case I:
    case P:
    case FL:
    case H:
    case KK:
    case KA:
        return -1;
    case K:
    case R:
    case A:
    case HA:
    case KL:
    case KF:
        return 1;
    default:
        return std::nullopt;
    }
}

} // namespace

/// A central movement that stands while the local transaction that it belongs to may still fail. When that
/// transaction has not committed by the time the last copy goes (it rolled back, failed, or runs again after a
/// deadlock), the central figure gets its change back and the log row goes.
struct CentralStock::Applied {
    db::Database* stock = nullptr;
    QString grc;
    QString art;
    Decimal change;
    db::RowId logRow = 0;
    bool committed = false;

    ~Applied()
    {
        if (committed)
            return;
        try {
            stock->transaction([&] {
                if (!change.isZero())
                    stock->update(f_arpx::table, f_arpx::tag::arcod.matches({grc, art}), {increase(ar_vor, -change)});
                if (logRow != 0)
                    if (const auto row = stock->find(f_bvpx::table, logRow))
                        stock->remove(*row);
            });
        } catch (const std::exception& error) {
            qWarning("De centrale voorraad van %s %s kon niet hersteld worden: %s", qPrintable(grc), qPrintable(art),
                     error.what());
        }
    }
};

std::shared_ptr<CentralStock> CentralStock::fromSettings(Context& ctx, const QString& fastLoginDossier,
                                                         const db::OpenOptions& others)
{
    const QString dossiers = ctx.appl.voorraad_dossiers.trimmed();
    const QString stock = ctx.appl.voorraad_dossier_stock.trimmed();
    if (dossiers.isEmpty() || stock.isEmpty())
        return nullptr;
    return std::make_shared<CentralStock>(ctx, dossiers, stock, fastLoginDossier, others);
}

StockSharing readStockSharing(const QString& dossiers, const QString& stockDossier, const QStringList& present,
                              const QString& current, const QString& fastLoginDossier)
{
    const QString here = comparable(current);
    const auto folderOf = [&](const QString& name, const QString& entry) {
        const QString wanted = comparable(name) == ".F." ? comparable(fastLoginDossier) : comparable(name);
        for (const QString& folder : present)
            if (!wanted.isEmpty() && comparable(folder) == wanted)
                return folder;
        throw FileError(QString("Het dossier %1 van de gedeelde voorraad bestaat niet.").arg(entry.trimmed()));
    };

    StockSharing sharing;
    for (const QString& entry : dossiers.split(';', Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype colon = entry.indexOf(':');
        const QString folder = folderOf(colon < 0 ? entry : entry.left(colon), entry);
        int counts = CentralStock::CustomerOrders | CentralStock::PurchaseOrders;
        if (colon >= 0) {
            bool number = false;
            counts = entry.mid(colon + 1).trimmed().toInt(&number);
            if (!number || counts < 0 || counts > 3)
                throw FileError(
                    QString("Het dossier %1 van de gedeelde voorraad heeft een ongeldig getal.").arg(entry.trimmed()));
        }
        if (comparable(folder) == here)
            sharing.shared = true;
        else
            sharing.others.push_back({folder, counts});
    }
    sharing.stockFolder = folderOf(stockDossier, stockDossier);
    if (comparable(sharing.stockFolder) == here)
        sharing.isStockDossier = sharing.shared = true;
    return sharing;
}

CentralStock::CentralStock(Context& ctx, const QString& dossiers, const QString& stockDossier,
                           const QString& fastLoginDossier, const db::OpenOptions& others)
    : m_ctx(ctx), m_openOthers(others), m_stockDossier(QString())
{
    const StockSharing sharing =
        readStockSharing(dossiers, stockDossier, Dossier::namesIn(ctx.appl.exedir), ctx.appl.dossier, fastLoginDossier);
    const QDir home(ctx.appl.exedir);
    m_shared = sharing.shared;
    m_isStockDossier = sharing.isStockDossier;
    for (const StockSharing::Entry& other : sharing.others)
        m_others.push_back({Dossier(home.filePath(other.folder)), other.counts});
    m_stockDossier = Dossier(home.filePath(sharing.stockFolder));
}

CentralStock::~CentralStock() = default;

db::Database& CentralStock::databaseOf(const Dossier& dossier)
{
    std::unique_ptr<db::Database>& open = m_databases[dossier.folder()];
    if (!open)
        open = openSignedIn(m_ctx, dossier, m_openOthers);
    return *open;
}

std::optional<QString> CentralStock::centralGroup(const QString& grc)
{
    if (!m_shared)
        return std::nullopt;
    const std::optional<db::Row> group = m_ctx.db.find(f_grpx::tag::grcod, {grc});
    if (!group || !(*group)[f_grpx::gr_voorraad_centraal] ||
        (*group)[f_grpx::gr_voorraad_centraal_groep].trimmed().isEmpty())
        return std::nullopt;
    return (*group)[f_grpx::gr_voorraad_centraal_groep];
}

QString CentralStock::centralArticleKey(const QString& grc, const QString& art)
{
    const std::optional<QString> group = centralGroup(grc);
    return group ? group->leftJustified(ar_grc.width) + art : QString();
}

db::Row CentralStock::articleRecord(const QString& grc, const QString& art)
{
    const std::optional<QString> group = centralGroup(grc);
    if (!group)
        return m_ctx.db.findOrBlank(f_arpx::tag::arcod, {grc, art});
    db::Database& where = m_isStockDossier ? m_ctx.db : databaseOf(m_stockDossier);
    return where.findOrBlank(f_arpx::tag::arcod, {*group, art});
}

Decimal CentralStock::figure(const QString& kind, const QString& grc, const QString& art)
{
    const QString which = kind.trimmed().toUpper();
    if (which == "V")
        return inStock(grc, art);
    if (which == "O")
        return onCustomerOrder(grc, art);
    if (which == "B")
        return onPurchaseOrder(grc, art);
    return 0;
}

Decimal CentralStock::inStock(const QString& grc, const QString& art)
{
    const std::optional<QString> group = centralGroup(grc);
    if (!group || m_isStockDossier)
        return m_ctx.db.lookup(f_arpx::tag::arcod, {grc, art}, ar_vor);
    return databaseOf(m_stockDossier).lookup(f_arpx::tag::arcod, {*group, art}, ar_vor);
}

Decimal CentralStock::onOrder(int counts, const std::function<Decimal(db::Database&, const QString&)>& sum,
                              const QString& grc)
{
    const std::optional<QString> group = centralGroup(grc);
    if (!group)
        return sum(m_ctx.db, {});
    Decimal total = 0;
    for (const SharingDossier& other : m_others)
        if (other.counts & counts)
            total += sum(databaseOf(other.dossier), *group);
    return total + sum(m_ctx.db, *group);
}

Decimal CentralStock::onCustomerOrder(const QString& grc, const QString& art)
{
    using namespace f_dopx;
    return onOrder(
        CustomerOrders,
        [&](db::Database& db, const QString& centralGroup) {
            // Without a central group only this article; with one, the article's code in every group that the
            // dossier keeps under that central group.
            const db::Expr groups = centralGroup.isEmpty()
                                        ? do_grc == grc
                                        : exists(db::Query(f_grpx::table)
                                                     .where(f_grpx::gr_cod == do_grc &&
                                                            f_grpx::gr_voorraad_centraal_groep == centralGroup));
            const db::Query lines = db::Query(f_dopx::table)
                                        .where(groups && do_art == art && do_afboekcode != "J" &&
                                               exists(db::Query(f_hopx::table).where(f_hopx::ho_nr == do_nr)))
                                        .select({sum(do_aant)});
            return db.value(lines).number();
        },
        grc);
}

Decimal CentralStock::onPurchaseOrder(const QString& grc, const QString& art)
{
    using namespace f_bsdpx;
    return onOrder(
        PurchaseOrders,
        [&](db::Database& db, const QString& centralGroup) {
            const db::Expr groups = centralGroup.isEmpty()
                                        ? bd_grc == grc
                                        : exists(db::Query(f_grpx::table)
                                                     .where(f_grpx::gr_cod == bd_grc &&
                                                            f_grpx::gr_voorraad_centraal_groep == centralGroup));
            const db::Query lines =
                db::Query(f_bsdpx::table)
                    .where(groups && bd_art == art && !bd_annul &&
                           exists(db::Query(f_bshpx::table)
                                      .where(f_bshpx::bh_nr == bd_nr && !f_bshpx::bh_referentie_bestelling)))
                    .select({sum(bd_aant - bd_gelev)});
            return db.value(lines).number();
        },
        grc);
}

void CentralStock::move(const StockMovement& movement)
{
    if (m_isStockDossier || movement.art.isEmpty())
        return;
    const std::optional<int> sign = centralSign(movement.vtype);
    if (!sign)
        return;
    const std::optional<QString> group = centralGroup(movement.grc);
    if (!group)
        return;

    db::Database& stock = databaseOf(m_stockDossier);
    const QString key = (group->leftJustified(ar_grc.width) + movement.art).trimmed();
    const Decimal change = (*sign * movement.aantal).rounded(ar_vor.decimals);
    const MovementRule rule = firstWarehouseRule(movement.vtype);
    const QDate date = movement.datum.isNull() ? m_ctx.clock.today() : movement.datum;
    const QString supplierName =
        movement.levcod.isEmpty() ? QString() : m_ctx.db.lookup(lvpx::tag::code, {movement.levcod}, lvpx::lv_nam);
    const QString customerName =
        movement.klcod.isEmpty() ? QString() : m_ctx.db.lookup(klpx::tag::code, {movement.klcod}, klpx::kl_nam);
    QString currency =
        movement.levcod.isEmpty() ? QString() : m_ctx.db.lookup(lvpx::tag::code, {movement.levcod}, lvpx::lv_mnt);
    if (!movement.klcod.isEmpty())
        currency = m_ctx.db.lookup(klpx::tag::code, {movement.klcod}, klpx::kl_mnt);

    auto applied = std::make_shared<Applied>();
    applied->stock = &stock;
    applied->grc = *group;
    applied->art = movement.art;
    try {
        stock.transaction([&] {
            std::optional<db::Row> central = stock.findForUpdate(f_arpx::tag::arcod, {*group, movement.art});
            if (!central) {
                // The first movement of the article brings it into the stock dossier.
                const std::optional<db::Row> local = m_ctx.db.find(f_arpx::tag::arcod, {movement.grc, movement.art});
                if (!local)
                    return;
                db::Row copy = local->duplicate();
                copy.set(ar_grc, *group);
                stock.insert(copy);
                central = stock.findForUpdate(f_arpx::tag::arcod, {*group, movement.art});
            }
            const Decimal before = (*central)[ar_vor];
            Decimal after = before + change;
            if (after < lowestStock)
                after = 0;
            if (after != before)
                stock.update(f_arpx::table, f_arpx::tag::arcod.matches({*group, movement.art}),
                             {assign(ar_vor, after)});
            applied->change = after - before;

            if (movement.aantal.isZero() || rule.logSign == 0)
                return;
            using namespace f_bvpx;
            QString info = movement.par_oms;
            if (info.isEmpty()) {
                info = m_ctx.appl.user.trimmed() + "/" + comparable(m_ctx.appl.dossier);
                if (!movement.levcod.isEmpty())
                    info += "/" + supplierName.trimmed();
                if (!movement.klcod.isEmpty())
                    info += "/" + customerName.trimmed();
            }
            db::Row row(f_bvpx::table);
            row.set(bv_dat, date)
                .set(bv_grc, *group)
                .set(bv_art, movement.art)
                .set(bv_oms, (*central)[ar_omn])
                .set(bv_inf, info)
                .set(bv_aant, rule.logSign * movement.aantal)
                .set(bv_bew, rule.direction)
                .set(bv_akp, movement.akp)
                .set(bv_vkp, movement.vkp)
                .set(bv_nrd, movement.document)
                .set(bv_dok, QString(rule.code).leftJustified(2))
                .set(bv_ehc, movement.vkeh.isEmpty() ? (*central)[ar_nve] : movement.vkeh)
                .set(bv_munt, currency);
            stock.insert(row);
            applied->logRow = row.id();
        });
    } catch (const db::Error& error) {
        applied->committed = true; // nothing stands to be undone
        if (error.kind() == db::Error::Busy)
            throw ArticleInUse(key);
        throw;
    }
    if (applied->change.isZero() && applied->logRow == 0) {
        applied->committed = true;
        return;
    }
    m_ctx.db.afterCommit([applied] { applied->committed = true; });
}

} // namespace orbelin
