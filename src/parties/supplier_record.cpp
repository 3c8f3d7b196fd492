#include "parties/supplier_record.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "parties/form_names.h"
#include "parties/party_fields.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/codes.h"
#include "schema/f_bshpx.h"
#include "schema/f_kplvpx.h"
#include "schema/lvpx.h"

namespace orbelin {

using namespace lvpx;

SupplierRules::SupplierRules(RecordEditor& editor) : m_ctx(editor.context()), m_editor(editor)
{
    editor.addHooks(*this);
}

DataFormOptions supplierOptions()
{
    return {.table = table,
            .formfield = EditMode::Record,
            .navindex = &tag::opv,
            .keys = {.mainindex = &tag::lvcod, .bestandscode = "LEV", .nulllead = true},
            .lookup = {.opzform = formNames::serlev, .filtform = formNames::filtlev, .direct_search_enable = true},
            .print = {.afdform = "prtlev", .printdoc = true}};
}

void SupplierRules::InitValues()
{
    const QDate today = m_ctx.clock.today();
    m_editor.record()
        .set(lv_mnt, m_ctx.ms.ms_munt)
        .set(lv_t, "N")
        .set(lv_rvdat1, today)
        .set(lv_rvdat2, today)
        .set(lv_lnd, codes::belgium)
        .set(lv_eeg, "BE")
        .set(lv_lvstatus, "G")
        .set(lv_bvw, m_ctx.sysvar.bvwlev);
}

bool SupplierRules::beforesave()
{
    m_editor.record().set(lv_rvdat2, m_ctx.clock.today()).set(lv_userw, m_ctx.appl.user);
    return true;
}

/// Only purchase orders, whatever their state, and bookings keep a supplier; articles, prices and requests do not.
/// They refuse before the supplier is locked and the user is asked, so that a supplier that must stay is not offered
/// for deletion.
QString SupplierRules::deleteGuard()
{
    const QString code = m_editor.record()[lv_cod];
    if (m_ctx.db.exists(db::Query(f_bshpx::table).where(f_bshpx::bh_lev == code)))
        return "Er zijn nog bestellingen bij deze leverancier";
    return bookingsRefusal(m_ctx, supplierFields(), code);
}

/// The log lines and the stored files stay.
void SupplierRules::nvUpdDel(bool)
{
    m_ctx.db.remove(f_kplvpx::table, f_kplvpx::kp_ref == m_editor.record()[lv_cod]);
}

} // namespace orbelin
