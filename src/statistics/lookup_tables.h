#pragma once

#include "platform/db/query.h"
#include "platform/report/keyed_rows.h"

#include <QString>

// The masters that the lists of the history look their codes up in, each declared once: its rows, found by code, are
// read by a stage of the list (HistoryList::readKeyed), so that every list reads a master the same way and the user can
// stop it there as anywhere else. Each gives the fields that the lists print or choose by, in their order.

namespace orbelin {

/// The agents by `ag_cod`.
struct AgentMaster {
    enum Field : size_t { name, selected, margin, yearTurnover };
    static KeyedRows rows();
};

/// The customers by `kl_cod`: all, or those of `customers`.
struct CustomerMaster {
    enum Field : size_t { name, agent };
    static KeyedRows rows();
    static KeyedRows rows(db::Query customers);
};

/// The article groups by `gr_cod`.
struct GroupMaster {
    enum Field : size_t { description, preferred };
    static KeyedRows rows();
};

/// The kinds of origin by `or_cod`.
struct OriginMaster {
    enum Field : size_t { description, selected };
    static KeyedRows rows();
};

/// The promotions by `tk_code`.
struct PromotionMaster {
    enum Field : size_t { description };
    static KeyedRows rows();
};

/// The text of a text field of a master's row, counted from 1; empty for none (0).
QString textOf(const KeyedRows& master, uint32_t row, size_t field);

} // namespace orbelin
