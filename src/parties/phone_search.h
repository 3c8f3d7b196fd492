#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

namespace orbelin {

/// Whom a search looks for.
enum class PartyKind { Customers, Suppliers };

/// A customer or supplier that a search found.
struct FoundParty {
    QString name;
    QString code;
};

/// The customers or suppliers whose own telephone or mobile number, or one of their contacts', holds the digits of
/// `number` worth the same: blanks, points, slashes and leading zeros make no difference. Each is listed once, by
/// name. An empty number finds those with a number without digits, as a party without contacts has. One read.
std::vector<FoundParty> partiesByPhone(Context& ctx, PartyKind kind, const QString& number);

/// The customers or suppliers of the contacts whose name holds `name` anywhere, in any case (* and ? are wildcards),
/// once for each such contact. The party's own name does not count. One read.
std::vector<FoundParty> partiesByContact(Context& ctx, PartyKind kind, const QString& name);

} // namespace orbelin
