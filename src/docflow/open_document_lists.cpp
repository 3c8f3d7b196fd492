#include "docflow/open_document_lists.h"

#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

namespace orbelin {

namespace {

/// The documents not yet booked with their lines, customer and currency.
db::Query documentsWithLines()
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    return db::Query(f_hfpx::table)
        .leftJoin(f_dfpx::table, df_doc == hf_doc && df_nr == hf_nr)
        .leftJoin(klpx::table, klpx::kl_cod == hf_klt)
        .leftJoin(mntpx::table, mntpx::mt_cod == hf_mnt);
}

} // namespace

db::Query deliverableBackOrders(const BackOrderSelection& selection)
{
    using namespace f_dopx;
    using namespace f_hopx;
    using namespace f_arpx;
    db::Query lines(f_dopx::table);
    lines.join(f_hopx::table, ho_nr == do_nr)
        .join(f_arpx::table, ar_grc == do_grc && ar_cod == do_art)
        .where(!ho_gelev && do_afboekcode == "" && do_art != "" && ar_vor >= do_aant);
    if (selection.list == BackOrderList::PerArticle) {
        if (!selection.group.trimmed().isEmpty())
            lines.where(do_grc == selection.group);
        if (!selection.article.trimmed().isEmpty())
            lines.where(do_art == selection.article.trimmed());
        lines.orderBy({do_grc, do_art, ho_klt, do_nr, do_rnr, do_det});
    } else {
        if (!selection.customer.trimmed().isEmpty())
            lines.where(ho_klt == selection.customer);
        lines.orderBy({ho_klt, do_grc, do_art, do_nr, do_rnr, do_det});
    }
    return lines;
}

db::Query openInvoices(const OpenInvoiceSelection& selection)
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    db::Query documents = documentsWithLines();
    if (!selection.customer.trimmed().isEmpty())
        documents.where(hf_klt == selection.customer);
    if (selection.date.isValid())
        documents.where(hf_dat == selection.date);
    if (selection.withoutPrice)
        documents.where(df_art != "" && df_vkp == 0);
    return documents.orderBy({klpx::kl_nam, hf_klt, hf_nr, hf_doc, df_rnr, df_det});
}

db::Query cashOnDeliveryShipments(const CashOnDeliverySelection& selection)
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    db::Query documents = documentsWithLines();
    documents.where(hf_dat == selection.date);
    if (!selection.paymentTerm.trimmed().isEmpty())
        documents.where(hf_bvw == selection.paymentTerm);
    return documents.orderBy({hf_nr, hf_doc, df_rnr, df_det});
}

} // namespace orbelin
