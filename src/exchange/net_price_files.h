#pragma once

#include "core/context.h"

#include <QStringList>

#include <functional>
#include <optional>

// A customer's net prices as a text file for his own systems: "VYK" + his code + ".txt", tab-separated, six header
// lines and one line per article with the price that an order line gets for him.

namespace orbelin::exchange {

/// The folder as typed, or the dossier's folder when nothing is typed; a folder typed without closing separator still
/// names that folder.
QString netPriceFolder(Context& ctx, const QString& typed);

/// The path of a customer's file in that folder.
QString netPriceFilePath(Context& ctx, const QString& folder, const QString& customer);

/// One customer, the ticked groups in their order, promotions left out ("Klant diskettes").
struct CustomerNetPrices {
    QString customer;
    QStringList groups;
    bool stockOnly = true;
    QString folder; ///< as typed
};

/// Every customer marked `kl_disk`, the groups from `fromGroup` to `toGroup` (both may be empty: no bound), with
/// promotions; the stock mark and the old numbering in place of the packing.
struct MarkedCustomersNetPrices {
    bool stockOnly = false;
    QString fromGroup;
    QString toGroup;
    QString folder;
};

struct NetPriceProgress {
    /// "Bezig met klant: " and the customer, when the next customer starts.
    std::function<void(const QString&)> customer;
    /// "Even geduld, bezig met exporteren artikels .. (n)".
    std::function<void(const QString&)> article;
};

/// Writes the file; the path written, or nothing after telling the user why not.
std::optional<QString> writeCustomerNetPrices(Context& ctx, const CustomerNetPrices& request,
                                              const NetPriceProgress& progress = {});

struct MarkedCustomersFiles {
    QStringList written;  ///< the paths, in the order of the customers
    bool stopped = false; ///< at a file that could not be made, after telling the user
};

/// Writes the file of each marked customer; stops at the first that cannot be written.
MarkedCustomersFiles writeMarkedCustomersNetPrices(Context& ctx, const MarkedCustomersNetPrices& request,
                                                   const NetPriceProgress& progress = {});

} // namespace orbelin::exchange
