/*
 * Checks and completes the bank fields of a party's record when its `eeg` field reads "BE",
 * ignoring case and outer blanks. The check functions report a wrong number and return false; the
 * fill functions do not validate, so the matching check has to come first. Filling changes the
 * record only, and a field that already holds something keeps its value.
 */
#include "parties/bank_details.h"

#include "core/bank_numbers.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/bic.h"

namespace orbelin {

namespace {

bool isBelgian(const PartyFields& party, const db::Row& record)
{
    return record[party.eeg].trimmed().toUpper() == "BE";
}

void setWhenEmpty(db::Row& record, const db::TextField& field, const QString& value)
{
    if (record[field].trimmed().isEmpty())
        record.set(field, value);
}

/// The bank of that code; the BIC and the name go where they are still empty. False when the code is unknown.
bool fillBank(Context& ctx, const PartyFields& party, db::Row& record, const QString& bankCode)
{
    // The BIC and the name are set independently, so one already filled in does not stop the
    // other.
    const std::optional<db::Row> bank = ctx.db.find(bic::tag::nr, {bankCode});
    if (!bank)
        return false;
    setWhenEmpty(record, party.swift, (*bank)[bic::bi_code]);
    setWhenEmpty(record, party.bankname, (*bank)[bic::bi_bank]);
    return true;
}

} // namespace

bool checkAccountNumber(Context& ctx, const PartyFields& party, const db::Row& record)
{
    if (!isBelgian(party, record) || Controle_Belgisch_Reknr(record[party.bank]))
        return true;
    ctx.prompt.tell("Ongeldig rekeningnr");
    return false;
}

void fillFromAccountNumber(Context& ctx, const PartyFields& party, db::Row& record)
{
    const QString account = record[party.bank];
    // An IBAN already present ends the filling here, even when the BIC or the bank's name is still
    // empty.
    if (!isBelgian(party, record) || account.trimmed().isEmpty() || !record[party.iban].trimmed().isEmpty())
        return;
    const QString iban = Reknr_to_Iban("BE", account);
    // Without a known bank nothing is filled, the IBAN neither.
    if (fillBank(ctx, party, record, account.left(3)))
        setWhenEmpty(record, party.iban, iban);
}

bool checkIban(Context& ctx, const PartyFields& party, db::Row& record)
{
    if (!isBelgian(party, record))
        return true;
    const std::optional<QString> formatted = Controle_Belgisch_Iban(record[party.iban]);
    if (!formatted) {
        ctx.prompt.tell("Ongeldig iban nr");
        return false;
    }
    record.set(party.iban, *formatted);
    return true;
}

void fillFromIban(Context& ctx, const PartyFields& party, db::Row& record)
{
    const QString iban = record[party.iban];
    if (!iban.startsWith("BE"))
        return;
    setWhenEmpty(record, party.bank, Iban_to_Reknr(iban));
    // The bank code is read from the grouped form that `checkIban` writes: in "BE12 3456 ..." the
    // blank stands at position 4, so three characters from position 5 give "345".
    if (isBelgian(party, record))
        fillBank(ctx, party, record, iban.mid(5, 3));
}

} // namespace orbelin
