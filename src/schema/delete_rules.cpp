/*
 * Builds the list that says, for each code, which fields refer to it and what deleting its row
 * does to them: the deletion is refused while the code is in use, or the dependent rows go with
 * it. The function only describes these rules and touches no data; catalogue() passes them on
 * together with the tables when it is first called.
 */
#include "schema/catalogue.h"

#include "schema/agpx.h"
#include "schema/bezoeken.h"
#include "schema/bwpx.h"
#include "schema/dbpx.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvshpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "schema/f_kapx.h"
#include "schema/f_klprz.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/f_larpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_propdpx.h"
#include "schema/f_proppx.h"
#include "schema/f_sarpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lvpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/titels.h"

namespace orbelin::schema {

// Only the code tables are guarded here. Parties, articles and documents have guards of their own, which ask and
// explain.
std::vector<db::DeleteRule> deleteRules()
{
    std::vector<db::DeleteRule> rules;
    // Adds one Refuse rule for each field listed, so the call for ld_cod adds five. A new field
    // that stores one of these codes must be listed too, or no rule here covers it.
    const auto keepWhileUsed = [&](const db::AnyField& code, std::initializer_list<const db::AnyField*> uses) {
        for (const db::AnyField* use : uses)
            rules.push_back({code, *use, db::DeleteRule::Refuse});
    };

    keepWhileUsed(ldpx::ld_cod, {&klpx::kl_lnd, &lvpx::lv_lnd, &f_kapx::ka_lnd, &f_kppx::kp_lnd, &f_kplvpx::kp_lnd});
    // kt_rvc1 lies in ktpx itself, so a row of this table can be kept by another row of the same
    // table.
    keepWhileUsed(ktpx::kt_cod, {&klpx::kl_typ, &klpx::kl_typ2, &ktpx::kt_rvc1});
    keepWhileUsed(ltpx::lt_cod, {&lvpx::lv_typ});
    keepWhileUsed(bwpx::bw_cod, {&klpx::kl_bvw, &klpx::kl_rvc5, &lvpx::lv_bvw, &f_hopx::ho_bvw, &f_hlpx::hl_bvw,
                                 &f_hfpx::hf_bvw, &f_hrpx::hr_bvw, &f_bshpx::bh_bvw, &f_fhhpx::fhh_bvw});
    keepWhileUsed(lwpx::lw_cod, {&klpx::kl_lvw, &lvpx::lv_rvc4, &f_hopx::ho_lvw, &f_hlpx::hl_lvw, &f_hfpx::hf_lvw,
                                 &f_hrpx::hr_lvw, &f_bshpx::bh_lvw, &f_fhhpx::fhh_lvw});
    keepWhileUsed(agpx::ag_cod, {&klpx::kl_agt, &bezoeken::bz_agent, &f_ofhpx::oh_vtw, &f_hopx::ho_agent,
                                 &f_hlpx::hl_agent, &f_hfpx::hf_agent, &f_hrpx::hr_agent, &f_fhhpx::fhh_agent});
    keepWhileUsed(titels::ti_cod, {&klpx::kl_titel, &f_kppx::kp_titel, &f_kplvpx::kp_titel});
    // This code gets both kinds of rule: the sixteen fields here refuse the deletion, while the
    // rows of koersen, further down, do not hold it back.
    keepWhileUsed(mntpx::mt_cod, {&klpx::kl_mnt, &lvpx::lv_mnt, &f_arpx::ar_munt, &f_larpx::lar_munt,
                                  &f_sarpx::sar_munt, &f_klprz::kp_munt, &f_ofhpx::oh_mnt, &f_hopx::ho_mnt,
                                  &f_hlpx::hl_mnt, &f_hfpx::hf_mnt, &f_hrpx::hr_mnt, &f_bshpx::bh_munt,
                                  &f_bvshpx::vh_munt, &f_fhhpx::fhh_mnt, &dbpx::db_mnt, &hipx::hi_mnt});
    keepWhileUsed(f_artpg::ap_cod, {&f_arpx::ar_prgroep});
    keepWhileUsed(f_ehpx::eh_omn, {&f_arpx::ar_nve, &f_arpx::ar_ake, &f_larpx::lar_ake});

    // The next row to be added takes the same code, and must not inherit these.
    rules.push_back({mntpx::mt_cod, koersen::ks_munt, db::DeleteRule::Cascade});
    // pr_cod has no Refuse rule in this list, so its lines go with it instead of keeping it.
    rules.push_back({f_proppx::pr_cod, f_propdpx::wk_groep, db::DeleteRule::Cascade});
    // An inventory's lines belong to it alone.
    rules.push_back({f_ivhpx::ivh_link, f_ivdpx::ivd_link, db::DeleteRule::Cascade});
    return rules;
}

} // namespace orbelin::schema
