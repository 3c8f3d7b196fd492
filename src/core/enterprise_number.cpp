/*
 * Tests Belgian enterprise numbers by length, digits and check digits, and looks in the customer
 * table for another holder of a number that passed.
 */
#include "core/enterprise_number.h"

#include "core/appl.h"
#include "core/bank_numbers.h"
#include "core/prompt.h"
#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/values/character_classes.h"
#include "schema/klpx.h"

namespace orbelin {

namespace {

void warnOfNamesake(Context& ctx, const QString& digits, const QString& customer)
{
    using namespace klpx;
    // Both spellings are sought, so 0123456749 also finds a customer stored with 0123.456.749.
    const QString dotted = digits.left(4) + '.' + digits.mid(4, 3) + '.' + digits.mid(7);
    const auto other =
        ctx.db.first(db::Query(table).where(isIn(upper(kl_nbtw), {digits, dotted}) && kl_cod != customer));
    if (other) {
        ctx.prompt.tell("Klant " + nullTrim((*other)[kl_cod]) + ' ' + (*other)[kl_nam].trimmed() +
                        " heeft hetzelfde Ondernemingsnummer");
    }
}

} // namespace

bool isValidEnterpriseNumber(const QString& digits)
{
    // The length comes first, so that digits[0] exists. 0123456749 passes: 1234567 leaves 48 after
    // division by 97, and 97 - 48 = 49.
    return digits.size() == 10 && OnlyDigits(digits) == digits && digits[0] <= '1' &&
           digits.right(2).toInt() == 97 - remainderBy97(digits.left(8));
}

bool ControleBTW(Context& ctx, const QString& country, const QString& number, const QString& customer, bool silent)
{
    const QString digits = QString(number).remove('.').trimmed();
    if (country.trimmed().toUpper() != "BE" || digits.isEmpty())
        return true;
    if (!isValidEnterpriseNumber(digits)) {
        if (!silent)
            ctx.prompt.notice(ctx.appl.taal == "F" ? "N° TVA invalable" : "Ongeldig ondernemingsnummer");
        return false;
    }
    // Only a number of ten digits gets here, as the cutting into 4, 3 and 3 needs.
    if (!customer.isEmpty())
        warnOfNamesake(ctx, digits, customer);
    return true;
}

} // namespace orbelin
