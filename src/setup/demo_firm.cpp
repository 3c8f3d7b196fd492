#include "setup/demo_firm.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_pahpx.h"
#include "schema/informex.h"
#include "schema/klpx.h"
#include "schema/koper.h"
#include "schema/lvpx.h"
#include "schema/permis.h"
#include "schema/pjrub.h"
#include "schema/preflex.h"
#include "schema/prog_tarieven.h"
#include "schema/promo.h"
#include "schema/relaties.h"
#include "schema/rubrieken.h"
#include "schema/tmpkor.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "schema/word_vertalingen.h"
#include "setup/credentials.h"
#include "setup/model_dossier.h"
#include "setup/sample/masters.h"
#include "setup/sample/project_work.h"
#include "setup/sample/table_text.h"
#include "setup/sample/trade.h"

#include <QDir>
#include <QFile>

namespace orbelin {

using namespace sample;

namespace {

constexpr TradeVolume demoVolume{
    .fewestLines = 2,
    .mostLines = 7,
    .historyLines = 4'000,
    .historyDays = 730,
    .detailedDays = 90,
    // The customer's turnover by year, which the accounting gives, is then what the statistics count.
    .bookWholeHistory = true,
    .openItemDays = 90,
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

namespace {

/// The claims exchange's field mapping as an expert starts with it, and the parties it names.
void addClaimsMapping(Context& ctx)
{
    struct Mapped {
        const char *code, *description, *expression;
        int block, from, to;
        bool out;
        const char* party = "";
    };
    int order = 0;
    for (const Mapped& m :
         {Mapped{"ZZ", "Informex opdrachtnummer", ".ds_uinformopdrnr", 1, 3, 9, false},
          Mapped{"E4", "Dossiernummer expert", ".ds_idosnrdesinf", 2, 3, 22, true},
          Mapped{"98", "Afgesloten", ".ds_iafgesloten", 3, 3, 3, false},
          Mapped{"20", "Nummerplaat", ".ds_vplaat", 3, 5, 24, true}, Mapped{"21", "Merk", ".ds_vmerk", 3, 25, 54, true},
          Mapped{"22", "Model", ".ds_vmodel", 3, 55, 84, true},
          Mapped{"60", "Chassisnummer", ".ds_vchassisnr", 3, 85, 104, true},
          Mapped{"A1", "Naam benadeelde", ".ds_bschlnaam", 4, 3, 52, true},
          Mapped{"D1", "Schadedatum", ".ds_lschadedat", 5, 3, 8, true},
          Mapped{"U1", "Onderdelen", ".ds_uonderdelen", 5, 9, 20, false},
          Mapped{"L1", "Lastgever", ".ds_lrelatie", 6, 3, 11, false, ".ds_lnaam"}}) {
        ctx.db.insert(db::Row(informex::table)
                          .set(informex::if_volgorde, Decimal(++order))
                          .set(informex::if_informnr, m.code)
                          .set(informex::if_oms, m.description)
                          .set(informex::if_expr, m.expression)
                          .set(informex::if_export, m.out)
                          .set(informex::if_import, true)
                          .set(informex::if_blok, Decimal(m.block))
                          .set(informex::if_vanpos, Decimal(m.from))
                          .set(informex::if_totpos, Decimal(m.to))
                          .set(informex::if_infrelatie, *m.party ? "Y" : "")
                          .set(informex::if_infrelatienaam, m.party));
    }
    for (const auto& [code, name, number] : {std::tuple{"R00001", "Assurances du Nord", "100234"},
                                             std::tuple{"R00002", "Verzekeringen Schelde", "100577"}})
        ctx.db.insert(db::Row(relaties::table)
                          .set(relaties::rl_code, code)
                          .set(relaties::rl_naam, name)
                          .set(relaties::rl_aansluitnr, number));
}

/// A few claims dossiers with their letters: the data source "Dossier", its fields, a template and three letters.
void addLetters(Context& ctx)
{
    const QString form = "wrdDossierAuto";
    struct Claim {
        const char *code, *name, *repairer, *make, *model, *language;
        int day;
        const char* damage;
    };
    for (const Claim& c : {Claim{"000101", "Dubois Marie", "Garage Lemaire", "Peugeot", "308", "F", 12, "1234.5"},
                           Claim{"000102", "Peeters Jan", "Carrosserie Wouters", "Volkswagen", "Golf", "N", 40, "860"},
                           Claim{"000103", "Smith John", "Garage Lemaire", "Ford", "Focus", "", 75, "2310.75"}}) {
        ctx.db.insert(db::Row(dossiers::table)
                          .set(dossiers::ds_code, c.code)
                          .set(dossiers::ds_bschlnaam, c.name)
                          .set(dossiers::ds_hnaam, c.repairer)
                          .set(dossiers::ds_vmerk, c.make)
                          .set(dossiers::ds_vmodel, c.model)
                          .set(dossiers::ds_datum, QDate::currentDate().addDays(-c.day))
                          .set(dossiers::ds_schadebedrag, *Decimal::parse(QString(c.damage))));
        // Each dossier is known at the claims platform under an assignment number of its own.
        ctx.db.insert(db::Row(dossiers2::table)
                          .set(dossiers2::ds_code, c.code)
                          .set(dossiers2::ds_utaal, c.language)
                          .set(dossiers2::ds_ibstexp, "E")
                          .set(dossiers2::ds_uinformopdrnr, Decimal(4100000 + QString(c.code).toInt()))
                          .set(dossiers2::ds_idosnrdesinf, QString("E/6") + c.code + "/DEM"));
    }
    ctx.db.insert(db::Row(expdfh::table)
                      .set(expdfh::edh_form, form)
                      .set(expdfh::edh_naam, "Dossier")
                      .set(expdfh::edh_code, "DOS"));
    for (const auto& [name, expression] :
         {std::pair{"code", "ds_code"}, std::pair{"naam", "ds_bschlnaam"}, std::pair{"hersteller", "ds_hnaam"},
          std::pair{"merk", "ds_vmerk"}, std::pair{"model", "ds_vmodel"}, std::pair{"datum", "ds_datum"},
          std::pair{"bedrag", "ds_schadebedrag"}}) {
        ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "DOS").set(expdfd::edd_veld, name));
        ctx.db.insert(db::Row(expvld::table)
                          .set(expvld::vl_form, form)
                          .set(expvld::vl_veld, name)
                          .set(expvld::vl_expr, expression));
    }
    ctx.db.insert(db::Row(word_vertalingen::table)
                      .set(word_vertalingen::wv_naam, "groet")
                      .set(word_vertalingen::wv_tekstnl, "Met vriendelijke groeten")
                      .set(word_vertalingen::wv_tekstfr, "Salutations distinguées")
                      .set(word_vertalingen::wv_teksten, "Kind regards")
                      .set(word_vertalingen::wv_tekstdt, "Mit freundlichen Grüßen"));
    const QDir letters(QDir(ctx.appl.progdir).filePath("Word/" + form));
    letters.mkpath("@templates");
    letters.mkpath("#Dossier");
    QFile::copy(":/resources/demo/letters/korvel.ott", letters.filePath("@templates/korvel.ott"));
    for (const auto& [code, file, language] :
         {std::tuple{"BEVESTIGING_FR", "bevestiging_fr", "F"}, std::tuple{"BEVESTIGING_NL", "bevestiging_nl", "N"},
          std::tuple{"ALGEMEEN", "algemeen", ""}}) {
        ctx.db.insert(db::Row(autodocs::table)
                          .set(autodocs::ad_code, code)
                          .set(autodocs::ad_form, form)
                          .set(autodocs::ad_listnaam, "Dossier")
                          .set(autodocs::ad_file, file)
                          .set(autodocs::ad_taal, language)
                          .set(autodocs::ad_log, true)
                          .set(autodocs::ad_copies, 1)
                          .set(autodocs::ad_volgtype, 1)
                          // The confirmations go out by themselves when a dossier is received.
                          .set(autodocs::ad_event, QString(code).startsWith("BEVESTIGING") ? "XOD" : "")
                          .set(autodocs::ad_eventauto, QString(code).startsWith("BEVESTIGING")));
        const QString path = letters.filePath(QString("#Dossier/%1.odt").arg(file));
        QFile::copy(":/resources/demo/letters/bevestiging.odt", path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Two letters made earlier whose reminders are due.
    for (const auto& [dossier, daysAgo] : {std::pair{"000102", 5}, std::pair{"000103", 30}})
        ctx.db.insert(db::Row(doslog::table)
                          .set(doslog::dl_dossier, dossier)
                          .set(doslog::dl_type, "W")
                          .set(doslog::dl_det, "000020")
                          .set(doslog::dl_typeinfo, "WORD")
                          .set(doslog::dl_datum, QDateTime::currentDateTime().addDays(-daysAgo - 14))
                          .set(doslog::dl_oms, "Bevestiging van het dossier")
                          .set(doslog::dl_herinnerdoc, "ALGEMEEN")
                          .set(doslog::dl_herinnerdat, QDate::currentDate().addDays(-daysAgo)));
    QFile(letters.filePath("@templates/korvel.ott"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

namespace {

/// A colleague of the demo's user, so that there is someone to send a message to: a clerk of the sales desk, without
/// the administrator's rights.
void addColleague(Context& ctx)
{
    ctx.db.insertIfAbsent(db::Row(usergrp::table)
                              .set(usergrp::ug_code, "VERKOOP")
                              .set(usergrp::ug_naam, "Verkoop")
                              .set(usergrp::ug_defopen, true)
                              .set(usergrp::ug_defedit, true)
                              .set(usergrp::ug_defadd, true));
    ctx.db.insert(db::Row(users::table)
                      .set(users::us_naam, "SOFIE")
                      .set(users::us_init, "SOF")
                      .set(users::us_naam2, "Sofie Claes")
                      .set(users::us_grp, "VERKOOP")
                      .set(users::us_funktie, "Binnendienst verkoop")
                      .set(users::us_taal, "N")
                      .set(users::us_klgeg, true));
}

/// The command window grants nothing to a user without an explicit right; the demo's administrator has it.
void grantCommandWindow(Context& ctx)
{
    for (const db::Row& user : ctx.db.rows(db::Query(users::table).where(users::us_grp == administratorsGroup)))
        ctx.db.insertIfAbsent(db::Row(permis::table)
                                  .set(permis::per_code, "COMMAND")
                                  .set(permis::per_user, user[users::us_init])
                                  .set(permis::per_actief, true)
                                  .set(permis::per_edit, true));
}

/// Hours on the projects, by the firm's staff, at rates that give the post-calculation its values; the general
/// services of the projects that the trade made are charged at the rate of their fixed service.
void addDemoProjectWork(Context& ctx)
{
    constexpr int generalServiceRate = 45;
    ctx.db.update(rubrieken::table, rubrieken::ru_code == model::fixedService,
                  {db::assign(rubrieken::ru_uur_tarief, generalServiceRate)});
    ctx.db.update(pjrub::table, pjrub::pr_rubriek_code == model::fixedService,
                  {db::assign(pjrub::pr_uur_tarief, generalServiceRate)});
    addProjectWork(ctx, {.projects = 8, .registrations = 160, .invoicesPerProjectInvoice = 40});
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
        addLetters(ctx);
        addClaimsMapping(ctx);
        addDemoProjectWork(ctx);
        addColleague(ctx);
        grantCommandWindow(ctx);
    });
    // The demo's quick menu, in reference.txt, opens on a right click.
    ctx.sysvar.shortcutmenu = true;
    // It shows the themed look.
    ctx.sysvar.xpstyle = true;
    // Its printer writes each job as a PDF into the dossier's folder "PDF".
    ctx.sysvar.pdfprinter_map = "PDF";
    // Its document archive takes what it files from the dossier's folder "ARCHIEF"; a print on paper finds it there.
    ctx.sysvar.digitaal_archief_input_directory = "ARCHIEF";
    // Its history is full of last prices, which the sales keep recording and the price consultation shows.
    ctx.ms.ms_zelfdeprijs = true;
    // Its second user can work beside the first on one PC, so that the two can send each other messages.
    ctx.ms.ms_eendos = false;
}

} // namespace orbelin
