#pragma once

#include <QString>

#include <optional>

namespace orbelin {

/// The remainder by 97 of a string of digits of any length.
int remainderBy97(const QString& digits);

/// The check of Belgian account numbers and structured payment references. The empty text passes.
bool Module97(const QString& number);
bool Controle_Belgisch_Reknr(const QString& accountNumber);

/// A Belgian IBAN as typed, in four groups: "BE68 5390 0754 7034". Empty stays empty; nothing when its check digits
/// or those of the account number in it are wrong.
std::optional<QString> Controle_Belgisch_Iban(const QString& typed);

/// "539-0075470-34"
QString Iban_to_Reknr(const QString& iban);
QString Reknr_to_Iban(const QString& country, const QString& accountNumber);

/// The two check digits of ISO 7064 for the account's digits followed by the country's and "00".
QString Iban_controlegetal(const QString& digits);

} // namespace orbelin
