#pragma once

#include "core/context.h"
#include "platform/db/query.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// Reels that come back from customers, empty reels that go back to their suppliers, a reel registered directly at a
// customer, and the three reel lists. Each return is one transaction per reel that looks at the reel again: a reel
// whose state changed since its list was read is passed over and leaves no history.

namespace orbelin {

/// A reel out at a customer, as "Retour bobijnen van klanten" lists it.
struct CustomerReel {
    QString klantnaam;
    QString nr;
    QDate datin; ///< always empty
    QDate datuit;
    bool sel = false;
    QString klt;
};

/// An empty reel in the warehouse, as "Retour bobijnen naar leveranciers" lists it.
struct SupplierReel {
    QString levnaam;
    QString nr;
    QDate datin;
    bool retour = false;
    QString lev;
};

/// In the order of the table.
std::vector<CustomerReel> reelsAtCustomers(Context& ctx);
std::vector<SupplierReel> emptyReelsInWarehouse(Context& ctx);

/// Books the ticked rows as back in the warehouse, each in its own transaction, and returns the numbers of those
/// passed over because they are no longer out at the row's customer. A reel that is gone leaves its history row.
QStringList bookReturnsFromCustomers(Context& ctx, const std::vector<CustomerReel>& rows);
/// Deletes the ticked empty reels and logs their return to the supplier, likewise; a reel that got cable or went out
/// meanwhile stays.
QStringList bookReturnsToSuppliers(Context& ctx, const std::vector<SupplierReel>& rows);

/// A reel registered while it is already at a customer.
struct NewReel {
    QString klant;
    QString klantnaam; ///< as shown beside the customer
    QDate datuit;
    QString nr;
    QString typenl;
    QString typefr;
    QString leverancier;
    Decimal diameter;
    Decimal prijs;
    QString grc;
    QString art;
};

/// What is wrong with a reel number as it is typed, or nothing.
std::optional<QString> reelNumberRefusal(Context& ctx, const QString& number);
/// The next detail number of an article's reels: its highest plus 20, in six digits.
QString nextReelDetail(Context& ctx, const QString& grc, const QString& art);
/// Checks the reel and writes it, testing its number again inside the insert; the refusal, or nothing when stored.
std::optional<QString> registerReel(Context& ctx, const NewReel& reel);

/// The selections of the list of reels in the warehouse.
enum class StockReels { All, Empty, NotEmpty };
/// Its sort orders, as the list offers them.
enum class StockReelOrder { ArticleSupplierReel, SupplierArticleReel, ReelSupplier, SupplierReel };

/// Reels in the warehouse with their article (all fields of both).
db::Query reelsInStock(StockReels selection, StockReelOrder order);
/// A reel out, with one history row of the day it went out, if it has one.
struct RentedReel {
    db::Row reel;
    std::optional<db::Row> history;
};
/// Reels out, one row per history row of the day they went out, by customer and number. Without a customer only
/// those with an out movement that day; with one, all of that customer's reels.
std::vector<RentedReel> rentedReels(Context& ctx, const QString& customer);
/// Reels returned to a supplier (or to any) from a day on, with the supplier.
db::Query reelsReturnedToSuppliers(const QString& supplier, const QDate& from);

} // namespace orbelin
