/*
 * Gives the sample firm its settings and fills in the fields of master rows that can be derived
 * from others. setUpFirm assigns the settings and system variables first and then loads the
 * reference texts. The complete functions change the row they are given and leave saving to the
 * caller, whereas setCounter saves its row itself. An article has to be completed before
 * mainSupplierRow is built from it, because that row copies the currency and the unit that
 * completeArticle fills in.
 */
#include "setup/sample/masters.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"
#include "setup/model_dossier.h"
#include "setup/sample/table_text.h"

namespace orbelin::sample {

namespace {

// Reckoned from the context's clock, so the creation dates move along with the day on which the
// sample is set up.
QDate foundingDay(Context& ctx)
{
    return ctx.clock.today().addYears(-4);
}

// A value that the row brought along wins over the default, so a foreign customer keeps his own
// country.
void setIfEmpty(db::Row& row, const db::Field<QString>& field, const QString& text)
{
    if (row[field].isEmpty())
        row.set(field, text);
}

void nameFirm(GlobalSettings& ms, KivSysvar& sysvar)
{
    // Only the name is kept when there is one already; the address, the numbers and the bank below
    // are overwritten.
    if (ms.ms_fnaam.isEmpty())
        ms.ms_fnaam = "LUMELKA ELEKTROGROOTHANDEL NV";
    ms.ms_fstraat = "SCHAKELSTRAAT 12";
    ms.ms_fpnr = "9160";
    ms.ms_fwpl = "LOKEREN";
    ms.ms_fbtw = "0999.055.062";
    ms.ms_fhr = "GENT";
    ms.ms_ftel1 = "09 000 00 00";
    ms.ms_fbank1 = "BE66 9990 0012 3443";
    sysvar.firma_bank1_naam = "DEMOBANK";
    // Copied from the setting, so that both places hold the same account number.
    sysvar.firma_bank1_iban = ms.ms_fbank1;
    sysvar.firma_bank1_bic = "DEMOBEBB";
}

void namePriceCategories(GlobalSettings& ms)
{
    ms.ms_pgkoms1 = ms.ms_pgkvkoms1 = "TOONBANK";
    ms.ms_pgkoms2 = ms.ms_pgkvkoms2 = "VAKMAN";
    ms.ms_pgkoms3 = ms.ms_pgkvkoms3 = "GROOT";
    ms.ms_portord2 = 250;
    ms.ms_portmin2 = 12.50_d;
}

} // namespace

void setUpFirm(Context& ctx)
{
    nameFirm(ctx.ms, ctx.sysvar);
    namePriceCategories(ctx.ms);
    ctx.sysvar.krediet = 20'000;
    ctx.sysvar.koperkoers = 71;
    ctx.sysvar.program_tarief = 12.50_d;
    loadTableText(ctx, "reference");
}

void completeCustomer(Context& ctx, db::Row& customer)
{
    using namespace klpx;
    // The document headers take the customer's name from kl_opv, so without this copy of kl_nam
    // they would carry none.
    customer.set(kl_opv, customer[kl_nam]).set(kl_klstatus, "G").set(kl_datc, foundingDay(ctx));
    customer.set(kl_mnt, model::euro).set(kl_vznfak, "A").set(kl_cop, 1);
    setIfEmpty(customer, kl_lnd, model::belgium);
    setIfEmpty(customer, kl_eeg, "BE");
    setIfEmpty(customer, kl_vznpr, "B");
}

void completeSupplier(Context& ctx, db::Row& supplier)
{
    using namespace lvpx;
    supplier.set(lv_opv, supplier[lv_nam]).set(lv_lvstatus, "G").set(lv_rvdat1, foundingDay(ctx));
    supplier.set(lv_lnd, model::belgium).set(lv_eeg, "BE").set(lv_mnt, model::euro).set(lv_prz, true);
    supplier.set(lv_typ, model::supplierType).set(lv_bvw, model::thirtyDaysEndOfMonth);
    supplier.set(lv_imp1, model::purchasesAccount).set(lv_proc1, 100);
}

void completeArticle(Context& ctx, db::Row& article, const db::Row& group)
{
    using namespace f_arpx;
    setIfEmpty(article, ar_type, "C");
    setIfEmpty(article, ar_nve, model::piece);
    // The lookup goes by ar_nve, so the default unit has to be filled in before it.
    const db::Row unit = ctx.db.findOrBlank(f_ehpx::tag::omn, {article[ar_nve]});
    article.set(ar_fve, unit[f_ehpx::eh_omf]).set(ar_eve, unit[f_ehpx::eh_ome]).set(ar_dve, unit[f_ehpx::eh_omd]);
    article.set(ar_ome, article[ar_omn]).set(ar_omd, article[ar_omn]);
    article.set(ar_btw, ctx.ms.ms_btw).set(ar_imp, ctx.ms.ms_imp).set(ar_datc, foundingDay(ctx));
    article.set(ar_voorraad, article[ar_vor] > 0).set(ar_prijsbep, 1).set(ar_berek, group[f_grpx::gr_berek]);

    // The discount comes off the gross price: 80 with 25 percent gives 60, which becomes both the
    // purchase price and the first ar_gak.
    const Decimal netPrice = MinPercent(article[ar_vkp], article[ar_kort]).rounded(ctx.ms.ms_rndakp);
    article.set(ar_munt, model::euro).set(ar_akpvv, article[ar_vkp]).set(ar_akp, netPrice).set(ar_gak, netPrice);
}

db::Row mainSupplierRow(const db::Row& article, const QString& supplierName)
{
    using namespace f_arpx;
    using namespace f_larpx;
    db::Row row(f_larpx::table);
    row.set(lar_grc, article[ar_grc]).set(lar_cod, article[ar_cod]).set(lar_det, "000020");
    row.set(lar_lev, article[ar_lev]).set(lar_levnam, supplierName).set(lar_ref, article[ar_fabcode]);
    row.set(lar_munt, article[ar_munt]).set(lar_akpvv, article[ar_vkp]).set(lar_btp, article[ar_vkp]);
    // Worked out again from the gross price and the discount, without the rounding that
    // completeArticle applies to ar_akp.
    row.set(lar_kor, article[ar_kort]).set(lar_ntp, MinPercent(article[ar_vkp], article[ar_kort]));
    row.set(lar_gem, true).set(lar_ake, article[ar_nve]).set(lar_vpe, article[ar_verp]);
    return row;
}

void setCounter(Context& ctx, const QString& series, const Decimal& last)
{
    // An existing counter is changed and a blank one becomes a new row, which is why the series
    // code is set in either case.
    db::Row counter = ctx.db.findOrBlank(nrpx::tag::master, {series});
    counter.set(nrpx::nr_cod, series).set(nrpx::nr_master, true).set(nrpx::nr_laatste, last);
    ctx.db.save(counter);
}

} // namespace orbelin::sample
