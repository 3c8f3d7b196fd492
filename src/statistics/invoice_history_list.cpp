#include "statistics/invoice_history_list.h"

#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

namespace orbelin {

namespace {

void selectAll(std::vector<db::Expr>& columns, const db::Table& table)
{
    for (const db::AnyField* field : table.fields())
        columns.emplace_back(*field);
}

bool given(const QString& value)
{
    return !value.trimmed().isEmpty();
}

} // namespace

db::Query invoiceHistory(const InvoiceHistorySelection& selection)
{
    using namespace f_fhpx;
    using namespace f_fhhpx;
    std::vector<db::Expr> columns;
    for (const db::Table* table : {&f_fhpx::table, &klpx::table, &mntpx::table})
        selectAll(columns, *table);
    columns.emplace_back(f_arpx::ar_fabcode);
    columns.emplace_back(fhh_pj);

    db::Query lines(f_fhpx::table);
    lines.leftJoin(klpx::table, klpx::kl_cod == fh_klt)
        .leftJoin(mntpx::table, mntpx::mt_cod == fh_mnt)
        .leftJoin(f_arpx::table, f_arpx::ar_grc == fh_gro && f_arpx::ar_cod == fh_art)
        .leftJoin(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
        .select(std::move(columns));
    if (selection.from.isValid())
        lines.where(fh_dat >= selection.from);
    if (given(selection.customer))
        lines.where(fh_klt == selection.customer);
    if (given(selection.article))
        lines.where(fh_gro == selection.group && fh_art == selection.article);
    else if (given(selection.group))
        lines.where(fh_gro == selection.group);
    if (given(selection.number))
        lines.where(fh_dok == selection.kind && fh_nrf == selection.number);
    if (selection.kinds == HistoryKinds::Invoices)
        lines.where(fh_dok == codes::invoiceLetter);
    else if (selection.kinds == HistoryKinds::CreditNotes)
        lines.where(fh_dok == codes::creditNoteLetter);
    if (given(selection.project))
        lines.where(fhh_pj == selection.project);
    return lines.orderBy({fh_klt, db::descending(fh_dat), fh_dok, fh_nrf, fh_det});
}

} // namespace orbelin
