#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// How a selection of interests is matched against those of a customer or contact.
enum class InterestMatch {
    Any = 1,   ///< "OF": at least one of the selected interests
    All = 2,   ///< "EN": every selected interest
    None = 3,  ///< "NIET": none of the selected interests
    Exact = 4, ///< "EXACTE": the very same flags
};

/// Whether the party's flags (a text of "0" and "1", one per category) match the selection. Only the positions of the
/// party's own text are examined; an empty text gives false for "OF" and true for the others. An option outside 1-4
/// gives false, 0 counts as 1. Flags read from a field are given as the field holds them, padded to its width, so
/// that a party without interests holds none of the selected ones.
bool intresseSelect(const QString& party, const QString& selection, int option = 1);

/// The names of the categories set in the flags, joined by "+", padded with blanks to 200.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Oms_Interesse(const Context& ctx, const QString& flags);

/// The flags with position `category` (from 1) set to "1" or "0"; a shorter text is first filled with "0".
QString withInterest(QString flags, int category, bool on);

/// The flags with every position that is "1" in `on` set, then every position that is "1" in `off` cleared.
QString applyInterests(QString flags, const QString& on, const QString& off);

/// Flags as the interests dialog confirms them: 128 positions, "1" at each ticked category.
QString interestFlags(const std::vector<int>& ticked);

} // namespace orbelin
