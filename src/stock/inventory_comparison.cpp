/*
 * Values the two latest inventories per article group and merges the results into one list.
 * compareInventories() picks the headers and calls addValues() once for each; both calls fill the
 * same map, keyed by group code, but each writes its own value member. A group found in only one
 * inventory therefore keeps its initial value for the other.
 */
#include "stock/inventory_comparison.h"

#include "platform/db/database.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "stock/inventory.h"

#include <map>

namespace orbelin {

namespace {

using namespace f_ivdpx;

constexpr int valueDecimals = 4;

/// The value of each group of one inventory in one set, with the group's description.
void addValues(Context& ctx, const db::Row& header, InventorySetFields set,
               std::map<QString, InventoryComparison::Group>& groups, Decimal InventoryComparison::Group::*value)
{
    const db::Expr worth = sum(db::Expr(*set.quantity) * *set.price);
    // The left join keeps lines whose group is missing from the group file; an inner join would
    // drop their value.
    const db::Query query = db::Query(f_ivdpx::table)
                                .leftJoin(f_grpx::table, f_grpx::gr_cod == ivd_grc)
                                .where(ivd_link == header[f_ivhpx::ivh_link] && db::Expr(*set.quantity) != Decimal(0))
                                .groupBy({ivd_grc, f_grpx::gr_oms})
                                .select({ivd_grc, f_grpx::gr_oms, worth});
    ctx.db.each(query, [&](const db::Record& record) {
        InventoryComparison::Group& group = groups[record.at(0).text()];
        group.groep = record.at(0).text();
        group.groepsOms = record.at(1).text();
        // Rounds the group's total, not each line: two lines worth 1.00004 make 2.00008 and give
        // 2.0001, where rounding per line would give 2.0000.
        group.*value += record.at(2).number().rounded(valueDecimals);
    });
}

} // namespace

InventoryComparison compareInventories(Context& ctx)
{
    using namespace f_ivhpx;
    // The row id decides between inventories of the same date and time.
    const std::vector<db::Row> last = ctx.db.rows(
        db::Query(f_ivhpx::table)
            .orderTotallyBy({descending(ivh_dat), descending(ivh_tijd), descending(db::rowId(f_ivhpx::table))})
            .limit(2));
    InventoryComparison comparison;
    if (last.empty())
        return comparison;
    // With a single header both calls below value the same lines, so the two values differ only
    // where sets W and B differ.
    const db::Row& before = last.size() > 1 ? last[1] : last[0];
    comparison.datum1 = last[0][ivh_dat];
    comparison.datum2 = before[ivh_dat];
    std::map<QString, InventoryComparison::Group> groups;
    addValues(ctx, last[0], inventorySetFields(InventorySet::W), groups, &InventoryComparison::Group::waarde1);
    addValues(ctx, before, inventorySetFields(InventorySet::B), groups, &InventoryComparison::Group::waarde2);
    for (auto& [code, group] : groups)
        comparison.groups.push_back(std::move(group));
    return comparison;
}

} // namespace orbelin
