/*
 * Ties each master's table to its key field and the fields fetched with it, as a KeyedRows that a
 * list then has read through HistoryList::readKeyed.
 */
#include "statistics/lookup_tables.h"

#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/oorspr.h"
#include "schema/tmpkor.h"

namespace orbelin {

KeyedRows AgentMaster::rows()
{
    using namespace agpx;
    // The place in this list is the number in `Field`: `margin` is 2 and so reads `ag_promar`.
    // Change both together.
    return KeyedRows(db::Query(agpx::table), {ag_cod}, {&ag_naam, &ag_sel, &ag_promar, &ag_jromzet});
}

KeyedRows CustomerMaster::rows()
{
    return rows(db::Query(klpx::table));
}

KeyedRows CustomerMaster::rows(db::Query customers)
{
    return KeyedRows(std::move(customers), {klpx::kl_cod}, {&klpx::kl_nam, &klpx::kl_agt});
}

KeyedRows GroupMaster::rows()
{
    return KeyedRows(db::Query(f_grpx::table), {f_grpx::gr_cod}, {&f_grpx::gr_oms, &f_grpx::gr_voorkeur});
}

KeyedRows OriginMaster::rows()
{
    return KeyedRows(db::Query(oorspr::table), {oorspr::or_cod}, {&oorspr::or_oms, &oorspr::or_sel});
}

KeyedRows PromotionMaster::rows()
{
    return KeyedRows(db::Query(tmpkor::table), {tmpkor::tk_code}, {&tmpkor::tk_oms});
}

// Callers pass the result of findCode unchecked: an unknown code gives row 0, and so an empty
// text.
QString textOf(const KeyedRows& master, uint32_t row, size_t field)
{
    return db::Cells::textOf(master.text(row, field));
}

} // namespace orbelin
