/*
 * Describes how the delivery addresses and the contacts of a customer are edited as lines of his
 * form. Both go through one helper, so a changed storage or write setting applies to both.
 */
#include "parties/customer_lines.h"

#include "schema/f_kapx.h"
#include "schema/f_kppx.h"

namespace orbelin {

namespace {

LineSettings customerLines(const db::Table& rows, const db::TextField& owner, const db::TextField& code,
                           const db::Tag& byOwner, std::function<db::Key()> customer)
{
    // `detail` and `detmainindex` keep the addresses of the arguments, so the field and the index
    // passed in must outlive the settings; a temporary would leave them dangling.
    return {.basefile = rows,
            .hoofd = {owner},
            .masterfield = std::move(customer),
            .detail = &code,
            .storage = LineStorage::Offline,
            .allowinsert = false,
            .sqlupdate = true,
            .sqlupdatenewfields = true,
            .detmainindex = &byOwner};
}

} // namespace

LineSettings deliveryAddressLines(std::function<db::Key()> customer)
{
    return customerLines(f_kapx::table, f_kapx::ka_ref, f_kapx::ka_cod, f_kapx::tag::adres, std::move(customer));
}

LineSettings contactLines(std::function<db::Key()> customer)
{
    return customerLines(f_kppx::table, f_kppx::kp_ref, f_kppx::kp_cod, f_kppx::tag::klant, std::move(customer));
}

} // namespace orbelin
