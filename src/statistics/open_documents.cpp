/*
 * Composes the queries for what is open in the sales chain and for a customer's orders; nothing is
 * read until the caller runs one. The lists of open lines tie line and header with an inner join,
 * so a line needs its header, while customer, currency and article, where used, come by left join
 * and may be missing. Optional filters narrow the base condition further.
 */
#include "statistics/open_documents.h"

#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

#include <algorithm>

namespace orbelin {

db::Query openDeliveryNoteLines(const OpenNoteSelection& selection)
{
    using namespace f_hlpx;
    using namespace f_dlpx;
    db::Query lines(f_hlpx::table);
    lines.join(f_dlpx::table, dl_nrl == hl_nrl)
        .leftJoin(klpx::table, klpx::kl_cod == hl_klt)
        .leftJoin(mntpx::table, mntpx::mt_cod == hl_mnt)
        .where(!hl_gelev && dl_aant != 0);
    // Blanks alone switch the filter off; a filled code is compared as given, untrimmed.
    if (!selection.customer.trimmed().isEmpty())
        lines.where(hl_klt == selection.customer);
    if (selection.withoutPrice)
        lines.where(dl_vkp == 0 && dl_oms != "");
    // A weekly run takes the daily customers too; a monthly run takes every customer.
    const QString frequency = selection.frequency.trimmed().toUpper();
    // Values other than W and H add no test. Either test also drops lines whose customer is gone,
    // since kl_fak is then null.
    if (frequency == "W")
        lines.where(klpx::kl_fak == "W");
    else if (frequency == "H")
        lines.where(klpx::kl_fak == "H" || klpx::kl_fak == "W");
    return lines.orderBy({klpx::kl_nam, hl_klt, hl_nrl, dl_rub, dl_det});
}

db::Query openOrderLines(const OpenOrderSelection& selection)
{
    using namespace f_dopx;
    using namespace f_hopx;
    using namespace f_arpx;
    using namespace klpx;
    // The latest order date is today less days, a negative number counting as 0: on 31 March with
    // 10 days, orders up to 21 March are taken.
    db::Query lines(f_dopx::table);
    lines.join(f_hopx::table, ho_nr == do_nr)
        .leftJoin(klpx::table, kl_cod == ho_klt)
        .leftJoin(mntpx::table, mntpx::mt_cod == ho_mnt)
        .leftJoin(f_arpx::table, ar_grc == do_grc && ar_cod == do_art)
        .select({kl_nam,         kl_tel,   kl_fax,   kl_str, kl_wpl,  ho_nr,   ho_klt,   ho_dat,    ho_ref,  ho_oms,
                 mntpx::mt_munt, do_grc,   do_art,   do_oms, do_vke,  do_aant, do_gelev, do_vkp,    do_kort, do_magnr,
                 do_levdd,       do_levww, do_levjj, ar_vor, ar_vor2, ar_ilb,  ar_ibo,   ar_fabcode})
        .where(!ho_gelev && do_afboekcode == "" && ho_dat <= selection.today.addDays(-std::max(selection.days, 0)));
    if (!selection.customer.trimmed().isEmpty())
        lines.where(ho_klt == selection.customer);
    if (selection.directOnly)
        lines.where(ho_direct);
    return lines.orderBy({kl_nam, ho_klt, ho_nr, do_rnr, do_det});
}

db::Query orderBalanceLines()
{
    using namespace f_dopx;
    using namespace f_hopx;
    db::Query lines(f_dopx::table);
    lines.join(f_hopx::table, ho_nr == do_nr).where(!ho_gelev && do_magnr == "" && do_afboekcode == "");
    return lines.orderBy({do_grc, do_art, do_oms});
}

db::Query customerOrders(const QString& customer)
{
    using namespace f_dopx;
    using namespace f_hopx;
    // Starting from the header keeps an order without lines, as one row with empty line fields.
    // Delivery and closing are not tested, so finished orders come too.
    db::Query lines(f_hopx::table);
    lines.leftJoin(f_dopx::table, do_nr == ho_nr)
        .leftJoin(mntpx::table, mntpx::mt_cod == ho_mnt)
        .where(ho_klt == customer);
    return lines.orderBy({ho_nr, do_rnr, do_det});
}

} // namespace orbelin
