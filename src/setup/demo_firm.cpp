#include "setup/demo_firm.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_pahpx.h"
#include "schema/klpx.h"
#include "schema/koper.h"
#include "schema/lvpx.h"
#include "schema/preflex.h"
#include "schema/prog_tarieven.h"
#include "schema/promo.h"
#include "schema/tmpkor.h"
#include "setup/sample/masters.h"
#include "setup/sample/table_text.h"
#include "setup/sample/trade.h"

#include <QDir>

namespace orbelin {

using namespace sample;

namespace {

constexpr TradeVolume demoVolume{
    .fewestLines = 2,
    .mostLines = 7,
    .historyLines = 4'000,
    .historyDays = 730,
    .detailedDays = 90,
    .quotes = 4,
    .orders = 6,
    .deliveryNotes = 12,
    .invoices = 4,
    .returnSlips = 2,
    .creditNotes = 1,
    .purchaseOrders = 3,
};

void addParties(Context& ctx)
{
    loadTableText(ctx, "parties");
    for (db::Row& customer : ctx.db.rows(db::Query(klpx::table))) {
        completeCustomer(ctx, customer);
        ctx.db.save(customer);
    }
    for (db::Row& supplier : ctx.db.rows(db::Query(lvpx::table))) {
        completeSupplier(ctx, supplier);
        ctx.db.save(supplier);
    }
}

/// The present price of a cable is its base price, which a new copper or preflex rate starts from.
void setBasePrice(Context& ctx, db::Row& article)
{
    using namespace f_arpx;
    if (!article[ar_kopgr].isEmpty()) {
        article.set(ar_kopcoef, ctx.db.lookup(koper::tag::code, {article[ar_kopgr]}, koper::kp_coef));
        article.set(ar_bkopkoers, ctx.sysvar.koperkoers).set(ar_basisakp, article[ar_vkp]);
    } else if (!article[ar_flexgr].isEmpty()) {
        article.set(ar_kopcoef, ctx.db.lookup(preflex::tag::code, {article[ar_flexgr]}, preflex::pr_coef));
        article.set(ar_bkopkoers, 79).set(ar_basisakp, article[ar_vkp]);
    }
}

void addArticles(Context& ctx)
{
    using namespace f_arpx;
    loadTableText(ctx, "articles");
    for (db::Row& article : ctx.db.rows(db::Query(f_arpx::table))) {
        completeArticle(ctx, article, ctx.db.find(f_grpx::tag::grcod, {article[ar_grc]}).value());
        setBasePrice(ctx, article);
        ctx.db.save(article);
        ctx.db.insert(mainSupplierRow(article, ctx.db.lookup(lvpx::tag::lvcod, {article[ar_lev]}, lvpx::lv_nam)));
    }
    ctx.sysvar.prog_tarief = "000001";
}

void setCountersOfMasters(Context& ctx)
{
    const std::pair<const char*, const db::Table*> series[] = {
        {"KLT", &klpx::table},  {"LEV", &lvpx::table},    {"PRK", &tmpkor::table},
        {"PRL", &promo::table}, {"PAV", &f_pahpx::table}, {"PGT", &prog_tarieven::table},
    };
    for (const auto& [code, table] : series)
        setCounter(ctx, code, ctx.db.count(db::Query(*table)));
}

} // namespace

void fillDemoFirm(Context& ctx)
{
    ctx.db.transaction([&] {
        setUpFirm(ctx);
        addParties(ctx);
        addArticles(ctx);
        loadTableText(ctx, "prices");
        setCountersOfMasters(ctx);
        addTrade(ctx, demoVolume);
    });
    // The demo's quick menu, in reference.txt, opens on a right click.
    ctx.sysvar.shortcutmenu = true;
    // Its printer writes each job as a PDF into the dossier's folder "PDF".
    ctx.sysvar.pdfprinter_map = "PDF";
}

} // namespace orbelin
