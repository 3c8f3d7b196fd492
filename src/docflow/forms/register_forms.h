#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the document flow: the invoicing and credit-note runs, copies and purges, the warehouse slips, the
/// open-order lists, the take-overs, the reel choosers, the follow-up of quotes and orders, the lists of back orders
/// and open invoices, and the document windows' entries that start the next document.
void registerDocflowForms(FormRegistry& forms);
/// The copies of an order or quote, and the purges.
void registerCopyAndPurgeForms(FormRegistry& forms);
/// The warehouse slips and the open-order balance lists.
void registerSlipForms(FormRegistry& forms);
/// The lists that take delivery notes into an invoice and return slips into a credit note.
void registerTakeOverForms(FormRegistry& forms);
/// The choosers of the cable reel of an order or slip line.
void registerReelForms(FormRegistry& forms);
/// The consultation of a customer's quotes and the follow-up of his orders.
void registerFollowUpForms(FormRegistry& forms);
/// The lists of deliverable back orders, open invoices and cash-on-delivery shipments.
void registerOpenDocumentPrints(FormRegistry& forms);
/// The document windows' entries that start the next document, and the hooks of the order and invoice windows.
void registerDocumentActions(FormRegistry& forms);

} // namespace orbelin
