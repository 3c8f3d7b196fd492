#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char afbart[] = "afbart";
inline constexpr char afbbst[] = "afbbst";
inline constexpr char bestel[] = "bestel";
inline constexpr char bestel_afboeken[] = "bestel_afboeken";
inline constexpr char bestel_clean[] = "bestel_clean";
inline constexpr char bestel_consultatie[] = "bestel_consultatie"; ///< the open lines of the purchase orders
inline constexpr char bestel_open_print[] = "bestel_open_print";   ///< lists the open purchase-order lines
inline constexpr char bestel_print[] = "bestel_print";             ///< prints a range of purchase orders
/// The look-up of purchase orders.
inline constexpr char bestel_search[] = "bestel_search";
inline constexpr char filtbs[] = "filtbs";
inline constexpr char bstvst[] = "bstvst";     ///< builds the purchase proposal
inline constexpr char bstvsupd[] = "bstvsupd"; ///< edits it and orders a supplier's proposal
inline constexpr char bstvsart[] = "bstvsart"; ///< adds a line to a supplier's proposal
inline constexpr char prtbscon[] = "prtbscon"; ///< prints the order lines that the consultation selected
inline constexpr char prtbing[] = "prtbing";   ///< lists the goods received in a period
inline constexpr char prtpav[] = "prtpav";     ///< prints a price request
inline constexpr char pavart[] = "pavart";     ///< adds a line to a request
inline constexpr char prart[] = "prart";       ///< adds a line to the list
inline constexpr char prijsav[] = "prijsav";   ///< prepares the price-request list
inline constexpr char prijsopm[] = "prijsopm"; ///< the list, made into requests
inline constexpr char prijsupd[] = "prijsupd"; ///< the requests, their prices and the order made from one

} // namespace orbelin::formNames
