#pragma once

#include "dataentry/record_editor.h"

namespace orbelin {

/// What the customer form adds to its new customers.
struct CustomerDefaults {
    /// The minimum order and postage amounts of the settings, with postage charged.
    bool postage = false;
};

/// The rules of the customer record, whatever window shows it: what a new customer starts with, the check and stamps
/// of a save, why a customer must stay, what goes with it, and what a copy takes along.
class CustomerRules : public RecordHooks {
public:
    CustomerRules(RecordEditor& editor, CustomerDefaults defaults = {});

    void InitValues() override;
    bool beforesave() override;
    QString deleteRefusal() override;
    void nvUpdDel(bool nomessage) override;
    void nvcopy_update_record(db::Row& copy) override;
    void nvcopyview(const QString& newKey) override;

private:
    Context& m_ctx;
    RecordEditor& m_editor;
    CustomerDefaults m_defaults;
};

/// Why the customer must stay: his invoices, orders, delivery notes, invoice history or bookings; empty when he may go.
QString customerDeleteRefusal(Context& ctx, const QString& code);

/// A visit later than the customer's last one raises that date, and a catalogue selection below the standard one to
/// it; nothing ever lowers them. Returns the date stored, or nothing when the customer stays as he was.
std::optional<QDate> recordVisit(Context& ctx, const db::Row& visit);

/// The search options of a customer in the editor that customer forms use.
DataFormOptions customerOptions();

// What a field of the record brings about when it is left; none of these runs during a search by example.

/// A changed name is also the name on invoices.
void nameChanged(db::Row& customer);
/// The invoicing name follows the name while it is empty.
void fillInvoicingName(db::Row& customer);
/// A first e-mail address is also the one for reminders and invoices, each while that is empty.
void emailChanged(db::Row& customer);
/// Another VAT number or prefix makes the verdict of the last check meaningless.
void vatNumberChanged(db::Row& customer);
/// The country gives the VAT prefix; when that changes, the last check goes.
void countryChosen(Context& ctx, db::Row& customer);
/// A newly chosen agent brings the commission that is proposed for the agent's customers.
void agentChosen(Context& ctx, db::Row& customer);
/// Another type leaves no subtype.
void typeChosen(db::Row& customer);
/// A first mandate date gives the customer's number as mandate number, for the scheme "CORE".
void mandateDated(db::Row& customer);
/// A cash-on-delivery payment term makes delivery notes show net prices with their total.
void paymentTermChosen(Context& ctx, db::Row& customer);

} // namespace orbelin
