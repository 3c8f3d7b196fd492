#pragma once

#include "core/context.h"
#include "platform/db/edit_lock.h"
#include "platform/db/row.h"

#include <QString>
#include <QStringList>

namespace orbelin {

// Price requests: the list of articles to ask prices for (`f_papx`), one request per supplier made from it (header
// `f_pahpx`, lines `f_padpx`, series "PAV"), and the purchase order that a request with its quoted prices becomes.

/// Told when another session holds the list.
inline constexpr char requestListInUse[] = "Gelieve eerst de prijsaanvragen af te sluiten op alle pc's!";

/// The one claim on the list: the list's editor holds it while it is open and the preparation for its run, so that
/// neither starts while another session has the list. It dies with its session. Empty when someone else holds it.
[[nodiscard]] db::EditLock claimRequestList(Context& ctx);

/// The article groups whose articles the preparation takes: "Van" alone is that group, both a range of codes, and
/// anything else every group.
struct RequestListGroups {
    QString from;
    QString to;
};

enum class Preparation {
    Done,
    InUse, ///< another session holds the list; it was told
    Kept,  ///< the user kept the list that was there
};

/// Fills the list afresh with every article of the groups whose free stock in the first warehouse (stock plus on
/// order less reserved) is below its minimum, for up to its maximum, asked of the suppliers of its group. Asks
/// before it replaces a list that holds lines.
Preparation prepareRequestList(Context& ctx, const RequestListGroups& groups);

/// Turns the list into one request per supplier that it names, in the order of the supplier codes, and empties it,
/// in one transaction: a line that another user turned into requests meanwhile is not taken twice. Gives the numbers
/// of the new requests.
QStringList createPriceRequests(Context& ctx);

/// Adds a line to the list as its highest line number plus 20, which it gives. A clash with another PC's line takes the
/// next number.
QString addRequestListLine(Context& ctx, db::Row& line);
/// Adds a line to a request the same way; empty, and nothing added, when the request is gone.
QString addPriceRequestLine(Context& ctx, const QString& request, db::Row& line);

/// Told when a request that the user works on was converted or deleted by someone else.
inline constexpr char requestGone[] = "Deze prijsaanvraag bestaat niet meer !";

/// Told when a line dialog's article is on the list or the request already.
inline constexpr char articleAlreadyAsked[] = "Dit artikel komt reeds voor in de prijsaanvraag !";
bool requestListHolds(Context& ctx, const QString& grc, const QString& art);
bool priceRequestHolds(Context& ctx, const QString& request, const QString& grc, const QString& art);

/// Deletes a request with its lines.
void deletePriceRequest(Context& ctx, const QString& request);

/// Stores what the list's window changed on one of its lines.
void saveRequestListLine(Context& ctx, db::Row& line);
/// Removes a line of the list, or of a request.
void deleteRequestLine(Context& ctx, const db::Row& line);

struct RequestConversion {
    enum Outcome {
        Ordered,
        Gone,            ///< another user converted or deleted it
        SupplierMissing, ///< nothing was written; `message` says so
    } outcome = Gone;
    QString order;
    QString message;
};

/// Turns a request into a purchase order with its lines at the quoted prices, puts them on order and deletes the
/// request with its lines, in one transaction that claims the request first: a second user finds it gone. Throws
/// db::Error (Busy) while an article stays locked, having written nothing; see retryWhileInUse().
RequestConversion convertPriceRequest(Context& ctx, const QString& request);

} // namespace orbelin
