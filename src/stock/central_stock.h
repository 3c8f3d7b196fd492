#pragma once

#include "core/context.h"
#include "core/dossier.h"
#include "platform/db/location.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// Dossiers of one installation that share the first-warehouse stock of some article groups: the figure lies in one
// of them, the stock dossier, while each keeps its own orders. A group's `gr_voorraad_centraal` says that its
// articles are shared, and `gr_voorraad_centraal_groep` under which group the stock dossier knows them; the article
// code is the same everywhere.

namespace orbelin {

struct StockMovement;

/// What the two `kiv.ini` settings of the shared stock say, resolved against the dossier folders of the program
/// folder: folder names as they stand there.
struct StockSharing {
    struct Entry {
        QString folder;
        int counts = 3;
    };
    /// The current dossier is on the list, or is the stock dossier.
    bool shared = false;
    bool isStockDossier = false;
    QString stockFolder;
    /// The other dossiers of the list, in its order.
    std::vector<Entry> others;
};

/// Reads the list `dossiers` ("A;B:1;.F.") and the stock dossier's name against the folders `present`, for the
/// dossier `current`; ".F." stands for `fastLoginDossier`. Throws FileError, naming the entry, for a name that is no
/// dossier there and for options other than 0 to 3.
StockSharing readStockSharing(const QString& dossiers, const QString& stockDossier, const QStringList& present,
                              const QString& current, const QString& fastLoginDossier);

/// The settings VOORRAAD_DOSSIERS ("A;B:1;.F.") and VOORRAAD_DOSSIER_STOCK of `kiv.ini`, read for one session. An
/// entry names a dossier folder of the program folder, with or without ".DOS", in any case; ".F." the dossier that
/// the fast login takes. After ":" an entry may say what of its orders counts: 1 its customer orders, 2 its purchase
/// orders, 3 (the default) both.
class CentralStock {
public:
    /// The bits of an entry's options.
    enum Counts { CustomerOrders = 1, PurchaseOrders = 2 };

    struct SharingDossier {
        Dossier dossier;
        int counts = CustomerOrders | PurchaseOrders;
    };

    /// The service for the session of `ctx`, or null when either setting is empty: then every figure stays local.
    /// Throws FileError when a name is not a dossier of the program folder. `others` is how the other dossiers'
    /// databases are opened.
    static std::shared_ptr<CentralStock> fromSettings(Context& ctx, const QString& fastLoginDossier,
                                                      const db::OpenOptions& others = {
                                                          .patience = std::chrono::seconds(3)});

    CentralStock(Context& ctx, const QString& dossiers, const QString& stockDossier, const QString& fastLoginDossier,
                 const db::OpenOptions& others);
    ~CentralStock();
    CentralStock(const CentralStock&) = delete;
    CentralStock& operator=(const CentralStock&) = delete;

    /// This dossier takes part.
    bool isShared() const { return m_shared; }
    bool isStockDossier() const { return m_isStockDossier; }
    const Dossier& stockDossier() const { return m_stockDossier; }
    /// The other dossiers of the list, in its order.
    const std::vector<SharingDossier>& others() const { return m_others; }

    /// The group under which the stock dossier keeps this article, when it is shared.
    std::optional<QString> centralGroup(const QString& grc);
    /// Group and code of the central article; empty when the article is kept here.
    /// This, articleRecord() and the figures below are named procedures that the service offers; nothing in the program
    /// calls them now, since the stock movement needs move() alone.
    QString centralArticleKey(const QString& grc, const QString& art);
    /// Whether the articles of the group have a central article; the code is the same there.
    bool isCentral(const QString& grc) { return centralGroup(grc).has_value(); }
    /// The article where its stock is kept: in the stock dossier when it is shared. Blank when there is none.
    db::Row articleRecord(const QString& grc, const QString& art);

    /// "V" in stock, "O" on customer order, "B" on purchase order; 0 for another kind.
    Decimal figure(const QString& kind, const QString& grc, const QString& art);
    /// The first-warehouse stock.
    Decimal inStock(const QString& grc, const QString& art);
    /// Open customer-order lines, over every sharing dossier that counts them.
    Decimal onCustomerOrder(const QString& grc, const QString& art);
    /// What is still to come on purchase orders that are not reference orders, likewise.
    Decimal onPurchaseOrder(const QString& grc, const QString& art);

    /// Applies the movement to the central article, with its row in the stock dossier's log, in a transaction of the
    /// stock dossier that commits at once. Inside a transaction of this dossier, which the local movement joins, the
    /// central one is undone again when that transaction does not commit. Throws ArticleInUse when the central article
    /// stays locked; then nothing is written there. Does nothing for an article that is kept here, in the stock
    /// dossier itself, and for the types that do not move stock.
    void move(const StockMovement& movement);

private:
    struct Applied;

    db::Database& databaseOf(const Dossier& dossier);
    Decimal onOrder(int counts, const std::function<Decimal(db::Database&, const QString& centralGroup)>& sum,
                    const QString& grc);

    Context& m_ctx;
    db::OpenOptions m_openOthers;
    bool m_shared = false;
    bool m_isStockDossier = false;
    Dossier m_stockDossier;
    std::vector<SharingDossier> m_others;
    std::map<QString, std::unique_ptr<db::Database>> m_databases;
};

} // namespace orbelin
