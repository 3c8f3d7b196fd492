/*
 * Builds the queries for the supplier list and the supplier card, but does not run them; the
 * caller does. The list starts from all suppliers, and each selection that is filled in narrows it
 * further.
 */
#include "parties/supplier_list.h"

#include "schema/bwpx.h"
#include "schema/f_kplvpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lvpx.h"

namespace orbelin {

using namespace lvpx;

namespace {

// Choice 3 sorts by country first, so postcodes are in order only within one country.
db::Order supplierOrder(int choice)
{
    switch (choice) {
    case 2:
        return {lv_cod};
    case 3:
        return {lv_lnd, lv_pnr};
    default:
        return {lv_nam};
    }
}

} // namespace

db::Query supplierList(const SupplierListSelection& selection)
{
    // Left joins keep a supplier whose country, payment term or type is blank or unknown; inner
    // joins would drop him from the list.
    db::Query query = db::Query(lvpx::table)
                          .leftJoin(ldpx::table, ldpx::ld_cod == lv_lnd)
                          .leftJoin(bwpx::table, bwpx::bw_cod == lv_bvw)
                          .leftJoin(ltpx::table, ltpx::lt_cod == lv_typ)
                          .orderBy(supplierOrder(selection.order));
    // Compared over the field's width, so that a blank postcode is selected only by a blank selection.
    const auto equal = [&query](const db::TextField& field, const QString& value) {
        // For a field of width 2, " BEX" is compared as "BE".
        if (const QString wanted = value.trimmed().left(field.width); !wanted.isEmpty())
            query.where(field == wanted);
    };
    equal(lv_lnd, selection.land);
    equal(lv_t, selection.taal);
    equal(lv_pnr, selection.postnr);
    equal(lv_typ, selection.levtype);
    // Case matters here: a lower-case "b" matches neither test and leaves the status free.
    const QString status = selection.sel_status.trimmed();
    if (status == "G")
        query.where(lv_lvstatus == QString("G") || db::isEmpty(lv_lvstatus));
    else if (status == "B")
        query.where(lv_lvstatus == QString("B"));
    return query;
}

db::Query supplierCard(const QString& code)
{
    // The condition is on the supplier and not on the contact, so one without contacts still gives
    // a row. The code is not trimmed here, unlike the selections of the list.
    return db::Query(lvpx::table)
        .leftJoin(ldpx::table, ldpx::ld_cod == lv_lnd)
        .leftJoin(f_kplvpx::table, f_kplvpx::kp_ref == lv_cod)
        .where(lv_cod == code)
        .orderBy({f_kplvpx::kp_cod});
}

} // namespace orbelin
