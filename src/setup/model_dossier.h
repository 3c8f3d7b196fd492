#pragma once

#include "core/context.h"
#include "schema/codes.h"

/// The codes of the rows that every new dossier starts with.
namespace orbelin::model {

inline constexpr char euro[] = "000020";

inline constexpr const auto& belgium = codes::belgium;
inline constexpr char netherlands[] = "000040";
inline constexpr char france[] = "000060";
inline constexpr char germany[] = "000080";
inline constexpr char luxembourg[] = "000100";

inline constexpr char thirtyDays[] = "000020";
inline constexpr char thirtyDaysEndOfMonth[] = "000040";
inline constexpr char cash[] = "000060";

inline constexpr char deliveryTerm[] = "000020";
inline constexpr char agent[] = "000020";
inline constexpr char customerType[] = "000020";
inline constexpr char supplierType[] = "000020";
inline constexpr char priceCategory[] = "1";
inline constexpr char articleGroup[] = "ALG";
inline constexpr char origin[] = "BU";
inline constexpr char fixedService[] = "ALG";

inline constexpr char piece[] = "ST";
inline constexpr char metre[] = "M";

inline constexpr char customersAccount[] = "400000";
inline constexpr char suppliersAccount[] = "440000";
inline constexpr char vatOnInvoicesAccount[] = "451000";
inline constexpr char vatOnCreditNotesAccount[] = "411100";
inline constexpr char cashAccount[] = "570000";
inline constexpr char purchasesAccount[] = "604000";
inline constexpr char cashDiscountAccount[] = "653000";
inline constexpr char salesAccount[] = "700000";
inline constexpr char programmingAccount[] = "705000";
inline constexpr char postageAccount[] = "746000";
inline constexpr char leviesAccount[] = "746100";

inline constexpr char invoiceJournal[] = "VKF";
inline constexpr char creditNoteJournal[] = "VKN";
inline constexpr char cashJournal[] = "KAS";

} // namespace orbelin::model

namespace orbelin {

/// Gives an empty dossier the rows and settings with which it can price, invoice and book: the euro, Belgian VAT rates
/// (code 3 is 21 %), the codes above, this year's periods and the bank codes. It has no users, parties or articles.
void fillModelDossier(Context& ctx);

} // namespace orbelin
