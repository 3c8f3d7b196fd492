#pragma once

#include "parties/party_fields.h"

namespace orbelin {

// The account number and the IBAN of a Belgian party check each other and fill in what is still empty: the other of
// the two, the BIC and the bank's name from the bank codes in `bic`. A party whose VAT prefix is not "BE" is not
// checked.

/// Leaving the account number: false, after telling the user, when a Belgian party's number is wrong.
bool checkAccountNumber(Context& ctx, const PartyFields& party, const db::Row& record);
/// After a valid account number: a known bank code gives the IBAN, the BIC and the bank's name, each where empty.
void fillFromAccountNumber(Context& ctx, const PartyFields& party, db::Row& record);

/// Leaving the IBAN: a Belgian party's IBAN is written in groups of four, or refused after telling the user.
bool checkIban(Context& ctx, const PartyFields& party, db::Row& record);
/// After a valid IBAN that begins with "BE": an empty account number follows from it, and for a Belgian party the BIC
/// and the bank's name, where empty.
void fillFromIban(Context& ctx, const PartyFields& party, db::Row& record);

} // namespace orbelin
