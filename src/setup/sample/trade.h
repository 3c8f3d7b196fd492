#pragma once

#include "core/context.h"

namespace orbelin::sample {

class Market;

/// How much a sample firm has traded.
struct TradeVolume {
    int fewestLines = 0; ///< of a document
    int mostLines = 0;

    int historyLines = 0;
    int historyDays = 0;
    /// The last days of the history, which the movement log, the order history and the accounting cover too.
    int detailedDays = 0;
    /// The last days of the history that the accounting covers, where they fall in an open book year; never fewer
    /// than the detailed days.
    int bookedDays = 0;
    /// Whether the book years that the whole history spans are opened, so that the accounting holds all that it sold.
    bool bookWholeHistory = false;
    /// The last days of the history whose due invoices may still stand unpaid; 0: every booked day. Older ones were
    /// paid when due.
    int openItemDays = 0;

    int quotes = 0;
    int orders = 0;        ///< not yet delivered; every fourth is on a warehouse slip
    int deliveryNotes = 0; ///< each with the order that it delivers; every third leaves a back order
    int invoices = 0;      ///< not yet booked; every second is printed
    int returnSlips = 0;
    int creditNotes = 0;
    int purchaseOrders = 0;
};

/// Lets the firm's customers buy its articles, up to today. Stock equals the movement log afterwards, reservations and
/// quantities on order equal the open lines, every booking balances, and the counters stand at the last numbers used.
void addTrade(Context& ctx, const TradeVolume& volume);

/// The history ends, and the open documents begin, this many days ago.
inline constexpr int openDays = 7;

void addHistory(Market& market, const TradeVolume& volume);
void addOpenDocuments(Market& market, const TradeVolume& volume);

} // namespace orbelin::sample
