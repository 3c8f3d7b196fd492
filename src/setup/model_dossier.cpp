/*
 * Fills the settings in memory first and then inserts the rows that those settings name, both
 * through the constants of `model`, so that a setting and its row carry the same code. The rows,
 * the book year and the values of `KivSysvar` are written in one transaction; `GlobalSettings`
 * goes to the program directory after it. Each helper fills one group of tables through
 * `insertRows`, which pairs columns and values by position.
 */
#include "setup/model_dossier.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"
#include "schema/koersen.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"
#include "schema/rkpx.h"
#include "schema/rubrieken.h"
#include "setup/bank_codes.h"
#include "setup/book_year.h"

namespace orbelin {

namespace {

/// Inserts rows that give a value for each of `columns`, which are fields of one table.
void insertRows(db::Database& database, const std::vector<const db::AnyField*>& columns,
                const std::vector<std::vector<Value>>& values)
{
    // The table is that of the first column, so `columns` may not be empty. Values match columns
    // by position: a list that is too short throws in `at`, and values beyond the last column are
    // not read.
    std::vector<db::Row> rows;
    for (const std::vector<Value>& rowValues : values) {
        db::Row& row = rows.emplace_back(*columns.front()->table);
        for (size_t column = 0; column < columns.size(); ++column)
            row.setValue(*columns[column], rowValues.at(column));
    }
    database.insertAll(rows);
}

void addEuro(db::Database& database)
{
    // The rate of 1 dates from the day the euro was introduced rather than from today, so that
    // documents dated before the dossier was filled still have a rate on or before their own date.
    const QDate introduction(1999, 1, 1);
    insertRows(database, {&mntpx::mt_cod, &mntpx::mt_munt, &mntpx::mt_oms, &mntpx::mt_euro},
               {{model::euro, "EUR", "Euro", 1}});
    insertRows(database, {&koersen::ks_munt, &koersen::ks_dat, &koersen::ks_coef2}, {{model::euro, introduction, 1}});
}

void addCountries(db::Database& database)
{
    insertRows(database, {&ldpx::ld_cod, &ldpx::ld_oms, &ldpx::ld_btw},
               {
                   {model::belgium, "België", "BE"},
                   {model::netherlands, "Nederland", "NL"},
                   {model::france, "Frankrijk", "FR"},
                   {model::germany, "Duitsland", "DE"},
                   {model::luxembourg, "Luxemburg", "LU"},
               });
}

void addTerms(db::Database& database)
{
    using namespace bwpx;
    // The letter in `bw_periode` tells the two terms of 30 days apart: `N` is net and `E` is end
    // of month. Cash is a net term of 0 days.
    insertRows(database, {&bw_cod, &bw_periode, &bw_dagen, &bw_oms, &bw_omsf, &bw_omse, &bw_omsd},
               {
                   {model::thirtyDays, "N", 30, "30 dagen netto", "30 jours net", "30 days net", "30 Tage netto"},
                   {model::thirtyDaysEndOfMonth, "E", 30, "30 dagen einde maand", "30 jours fin de mois",
                    "30 days end of month", "30 Tage nach Monatsende"},
                   {model::cash, "N", 0, "Contant", "Au comptant", "Cash", "Barzahlung"},
               });
    insertRows(database, {&lwpx::lw_cod, &lwpx::lw_oms, &lwpx::lw_omsf, &lwpx::lw_omse, &lwpx::lw_omsd},
               {{model::deliveryTerm, "Af magazijn", "Départ magasin", "Ex warehouse", "Ab Lager"}});
}

void addTradeCodes(db::Database& database)
{
    // `model::piece` and `model::metre` are the Dutch texts of the units, ST and M, and not their
    // codes, which are 000020 and 000040.
    insertRows(database, {&f_ehpx::eh_code, &f_ehpx::eh_omn, &f_ehpx::eh_omf, &f_ehpx::eh_ome, &f_ehpx::eh_omd},
               {{"000020", model::piece, "PC", "PC", "STK"}, {"000040", model::metre, "M", "M", "M"}});
    insertRows(database, {&agpx::ag_cod, &agpx::ag_naam, &agpx::ag_sel}, {{model::agent, "BINNENDIENST", true}});
    insertRows(database, {&ktpx::kt_cod, &ktpx::kt_oms}, {{model::customerType, "Installateur"}});
    insertRows(database, {&ltpx::lt_cod, &ltpx::lt_oms}, {{model::supplierType, "Fabrikant"}});
    insertRows(database, {&f_grpx::gr_cod, &f_grpx::gr_oms, &f_grpx::gr_berek}, {{model::articleGroup, "ALGEMEEN", 1}});
    insertRows(database, {&oorspr::or_cod, &oorspr::or_oms, &oorspr::or_sel}, {{model::origin, "BUREAU", true}});
    insertRows(database, {&rubrieken::ru_code, &rubrieken::ru_oms}, {{model::fixedService, "ALGEMENE PRESTATIES"}});
}

void addAccounts(db::Database& database)
{
    using namespace rkpx;
    // `rk_fis` gives the kind of account: `A` for assets such as customers and cash, `P` for debts
    // such as suppliers and VAT due, `K` for costs and `O` for revenue. VAT on credit notes is an
    // `A`, while VAT on invoices is a `P`.
    insertRows(database, {&rk_cod, &rk_fis, &rk_oms, &rk_omf},
               {
                   {model::customersAccount, "A", "HANDELSDEBITEUREN", "CLIENTS"},
                   {model::vatOnCreditNotesAccount, "A", "BTW OP UITGAANDE CREDITNOTA'S", "TVA SUR NOTES DE CREDIT"},
                   {model::suppliersAccount, "P", "LEVERANCIERS", "FOURNISSEURS"},
                   {model::vatOnInvoicesAccount, "P", "TE BETALEN BTW", "TVA A PAYER"},
                   {model::cashAccount, "A", "KAS", "CAISSE"},
                   {model::purchasesAccount, "K", "AANKOPEN HANDELSGOEDEREN", "ACHATS DE MARCHANDISES"},
                   {model::cashDiscountAccount, "K", "TOEGESTANE BETALINGSKORTINGEN", "ESCOMPTES ACCORDES"},
                   {model::salesAccount, "O", "VERKOPEN HANDELSGOEDEREN", "VENTES DE MARCHANDISES"},
                   {model::programmingAccount, "O", "PROGRAMMATIE", "PROGRAMMATION"},
                   {model::postageAccount, "O", "DOORGEREKENDE PORTKOSTEN", "FRAIS DE PORT REFACTURES"},
                   {model::leviesAccount, "O", "DOORGEREKENDE MILIEUBIJDRAGEN", "COTISATIONS REFACTUREES"},
               });
    // With its empty condition this reaches every account in the table and not just the rows
    // above, so it has to run while the table holds nothing else.
    database.update(table, {}, {db::assign(rk_kop, "N"), db::assign(rk_cen, "N")});
}

void choosePricing(GlobalSettings& ms, int year)
{
    // The code and the abbreviation must stay those of the row that `addEuro` inserts.
    ms.ms_munt = model::euro;
    ms.ms_muntafk = "EUR";
    ms.ms_btw1 = 6;
    ms.ms_btw2 = 12;
    ms.ms_btw3 = 21;
    ms.ms_prtdechoofd = 2;
    ms.ms_prtdectot = 2;
    ms.ms_pgkoms1 = "STANDAARD";
    ms.ms_pgkvkoms1 = "STANDAARD";
    ms.ms_klprgroep = model::priceCategory;

    // 4 January always lies in ISO week 1, so the Monday on or before it starts that week. In 2025
    // it is a Saturday, day 6, and 1 - 6 = -5 days gives 30 December 2024.
    const QDate inFirstWeek(year, 1, 4);
    ms.ms_eersteweek = inFirstWeek.addDays(Qt::Monday - inFirstWeek.dayOfWeek());
}

void chooseAccounts(GlobalSettings& ms, KivSysvar& sysvar)
{
    // Accounts named here need their row in `addAccounts`. The settings are split over two objects
    // that are saved separately, so both saves in `fillModelDossier` are needed for a complete
    // set.
    ms.ms_muntbh = model::euro;
    ms.ms_imp = model::salesAccount;
    ms.ms_impklt = model::customersAccount;
    ms.ms_implev = model::suppliersAccount;
    ms.ms_impvkf = model::vatOnInvoicesAccount;
    ms.ms_impvkn = model::vatOnCreditNotesAccount;
    ms.ms_impkort = model::cashDiscountAccount;
    ms.ms_impport = model::postageAccount;
    ms.ms_dbvkf = model::invoiceJournal;
    ms.ms_dbvkn = model::creditNoteJournal;
    sysvar.imprecup = model::leviesAccount;
    sysvar.program_impnr = model::programmingAccount;
    sysvar.findb = model::cashJournal;
}

void chooseDefaultsOfNewRecords(KivSysvar& sysvar)
{
    // These codes must exist as rows from `addTradeCodes` and `addTerms`; the term of thirty days
    // serves customers and suppliers alike.
    sysvar.oorsprong = model::origin;
    sysvar.typklt = model::customerType;
    sysvar.bvwklt = model::thirtyDays;
    sysvar.bvwlev = model::thirtyDays;
    sysvar.klant_agent = model::agent;
    sysvar.klant_freq_facturatie = "W"; // daily
    sysvar.klant_type_facturatie = "A"; // all delivery notes on one invoice
    sysvar.klant_prijzen_op_lvb = "B";  // prices and a total
}

} // namespace

void fillModelDossier(Context& ctx)
{
    // Read once, so that the first week and the book year opened below belong to the same year
    // even when midnight of New Year's Eve passes in between.
    const int year = ctx.clock.today().year();
    choosePricing(ctx.ms, year);
    chooseAccounts(ctx.ms, ctx.sysvar);
    chooseDefaultsOfNewRecords(ctx.sysvar);
    ctx.ms.buildLists();

    // The settings are complete before this starts, so the steps that get the whole context find
    // the new values in it. One transaction keeps a failure halfway from leaving a dossier with
    // only part of its codes.
    ctx.db.transaction([&] {
        addEuro(ctx.db);
        addCountries(ctx.db);
        addTerms(ctx.db);
        addTradeCodes(ctx.db);
        addAccounts(ctx.db);
        addBankCodes(ctx.db);
        openBookYear(ctx, {.year = year});
        ctx.sysvar.save(ctx);
    });
    // Comes last because it is no part of the transaction: an exception from there skips this
    // line, and the stored settings stay as they were, though those in `ctx` have already changed.
    ctx.ms.save(ctx.appl.progdir);
}

} // namespace orbelin
