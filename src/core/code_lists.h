#pragma once

#include "core/code_list.h"
#include "core/context.h"

/// The built-in drop-down lists. Those that follow from the global settings (`tbtw`, `tpgk`, `uursrt`) are members of
/// GlobalSettings.
/// The lists of kinds of credit limit, visit, surcharge, quote state, payment charge, direct debit, quarter, message
/// repeat, project invoicing and calendar day, the states of an enterprise number's check, the text styles of document
/// lines, the delivery terms and the paper trays belong to the named set that the program offers, though no window
/// shows them now.
namespace orbelin::lists {

/// The document languages: the rows of the table `taal`, or the four built-in ones when it has none.
CodeList talen(Context& ctx);
/// Customer states.
CodeList tklstatus(const Context& ctx);

CodeList soort();                     ///< VAT kinds of a customer.
CodeList tKlantSoort();               ///< The same, as the document forms word them.
CodeList fak();                       ///< Invoicing frequencies.
CodeList vznfak();                    ///< Delivery notes per invoice.
CodeList vznpr();                     ///< Prices on delivery notes.
CodeList betaling();                  ///< Kinds of payment term.
CodeList tlvstatus();                 ///< Supplier states.
CodeList tsrtkredlim();               ///< Kinds of credit limit.
CodeList tStatusOndernemingsnummer(); ///< States of the check of an enterprise number, numbered from 1.
CodeList tLogTypes();                 ///< Kinds of customer and supplier log entry.
CodeList bezoeksoort();               ///< Kinds of visit registration.
CodeList burg();                      ///< Marital states.
CodeList geslacht();                  ///< Sexes.
CodeList tArtType();                  ///< Article kinds.
CodeList tarttype();                  ///< Article states.
CodeList ttoeslag();                  ///< Surcharge kinds.
CodeList tformule();                  ///< Cost formulas.
CodeList toffstatus();                ///< Quote states.
CodeList tDocumentOpmaak();           ///< Text styles of document lines, numbered from 1.
CodeList tIncoterms();                ///< Delivery terms of the intrastat declaration.
CodeList Lades();                     ///< Paper trays, numbered from 1.
CodeList tBtwInf();                   ///< VAT-return classes of purchases.
CodeList aard();                      ///< Kinds of fee.
CodeList tbetwijze();                 ///< Ways to pay abroad.
CodeList tbetkost();                  ///< Who bears the charges of a payment abroad.
CodeList tBetaling_kosten();          ///< The same in the codes of ISO 20022.
CodeList tbetrubriek();               ///< Headings of the payment statistics.
CodeList tDomSoort();                 ///< Direct-debit schemes, numbered from 1.
CodeList tMaanden();                  ///< Months, numbered from 1.
CodeList tKwartaal();                 ///< Quarters, numbered from 1.
CodeList tdagen();                    ///< Weekdays, numbered from 1.
CodeList tdagenFrench();              ///< The same in French, numbered from 1.
CodeList tfrequentie();               ///< How often a message repeats, numbered from 1.
CodeList tcalender();                 ///< Kinds of calendar day.
CodeList tTermijn_Diensten();         ///< Service periods.
CodeList fakprj();                    ///< Ways to invoice a project.
CodeList tProject_Status();           ///< Project states.
CodeList tProject_SlaagKans();        ///< A project's chances of success.
CodeList tProject_Type();             ///< Project types.
CodeList tProjectLog_Type();          ///< Kinds of line of a project's follow-up log.

} // namespace orbelin::lists
