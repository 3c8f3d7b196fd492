#pragma once

/// The codes to which the stored tables give a fixed meaning, named once for every folder that writes or reads them.
namespace orbelin::codes {

/// The section of a document's lines when the document has no sections of its own, and the first of a new one.
inline constexpr char standardSection[] = "000020";

/// Belgium in the table of countries, where a new customer or supplier starts. It has the code of the standard
/// section only because both are the first in steps of 20.
inline constexpr char belgium[] = "000020";

/// The letter of an invoice in the tables of invoices and in the customer's history.
inline constexpr char invoiceLetter[] = "F";

/// The letter of a credit note there; its amounts and quantities count against those of the invoices.
inline constexpr char creditNoteLetter[] = "K";

/// The letter of a payment in the customer's history.
inline constexpr char paymentLetter[] = "V";

} // namespace orbelin::codes
