#include "parties/customer_lines.h"

#include "schema/f_kapx.h"
#include "schema/f_kppx.h"

namespace orbelin {

LineSettings deliveryAddressLines(std::function<db::Key()> customer)
{
    using namespace f_kapx;
    return {.basefile = f_kapx::table,
            .hoofd = {ka_ref},
            .masterfield = std::move(customer),
            .detail = &ka_cod,
            .storage = LineStorage::Offline,
            .allowinsert = false,
            .sqlupdate = true,
            .sqlupdatenewfields = true,
            .detmainindex = &f_kapx::tag::adres};
}

LineSettings contactLines(std::function<db::Key()> customer)
{
    using namespace f_kppx;
    return {.basefile = f_kppx::table,
            .hoofd = {kp_ref},
            .masterfield = std::move(customer),
            .detail = &kp_cod,
            .storage = LineStorage::Offline,
            .allowinsert = false,
            .sqlupdate = true,
            .sqlupdatenewfields = true,
            .detmainindex = &f_kppx::tag::klant};
}

} // namespace orbelin
