#include "statistics/forms/promotion_prints.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "pricing/form_names.h"
#include "schema/klpx.h"
#include "schema/promo.h"
#include "schema/tmpkor.h"
#include "statistics/form_names.h"
#include "statistics/forms/stoppable_list.h"
#include "statistics/promotion_statistics.h"
#include "ui/builder.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/label.h"

namespace orbelin {

namespace {

/// The data form of the customer promotions.
constexpr char customerPromotionForm[] = "tijdkort";
constexpr int daysBack = 30;

/// The supplier promotions by their description in capitals, in the order in which they were stored.
Choices supplierPromotionChoices()
{
    return Choices([](Context& ctx) {
        std::vector<Choice> rows;
        for (const db::Row& promotion : ctx.db.rows(db::Query(promo::table)))
            rows.push_back({promotion[promo::pr_oms].toUpper(), promotion[promo::pr_code]});
        return rows;
    });
}

} // namespace

KivPrtProm::KivPrtProm(Context& ctx) : KivMultiPrint(ctx)
{
    m_settings.rapport = "promagt";
    m_settings.bestandscode = "LST";
    declared.add("sel_vandat", sel_vandat)
        .initially([&ctx] { return Value(ctx.clock.today().addDays(-daysBack)); })
        .caption("Van datum")
        .asDate();
    declared.add("sel_totdat", sel_totdat)
        .initially([&ctx] { return Value(ctx.clock.today()); })
        .caption("tot")
        .asDate();
    declared.add("sel_promo", sel_promo)
        .caption("Promotie")
        .like(tmpkor::tk_code)
        .described(tmpkor::tk_oms)
        .codeKey({.mainindex = tmpkor::tag::code, .opzform = formNames::serprom, .dataform = customerPromotionForm});
    declared.add("sel_agent", sel_agent).agent({.width = 30});
    declared.add("sel_detail", sel_detail).caption("Met detail?").asCheck();
    setLists(
        {{"Promotie artikels per promotie/agent",
          Group("Selectie", Fields{{"Van datum", declared.control(sel_vandat), "tot", declared.control(sel_totdat)},
                                   declared.line(sel_promo),
                                   declared.line(sel_agent),
                                   declared.line(sel_detail)})}},
        {});
}

std::optional<printing::PrintSource> KivPrtProm::printData()
{
    // The codes are given first, and stay given when nothing is printed.
    fillPromotionCodes(ctx);
    m_settings.rapport = sel_detail ? "promagtd" : "promagt";
    const std::optional<printing::PrintCursor> lines = buildStoppableList(ctx, [&](Progress* progress) {
        const printing::PrintCursor promoted = promotionLines(
            ctx, {.from = sel_vandat, .to = sel_totdat, .promotion = sel_promo.trimmed(), .agent = sel_agent.trimmed()},
            progress);
        return sel_detail ? promoted : promotionArticleTotals(promoted, progress);
    });
    if (!lines)
        return std::nullopt; // nothing of a list stopped halfway is printed
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = lines->rows();
    return source;
}

KivPrtStPro::KivPrtStPro(Context& ctx) : KivMultiPrint(ctx)
{
    m_settings.rapport = "statprom";
    m_settings.bestandscode = "LST";
    ComboBox& promotion = combo(Binding(promotie).like(promo::pr_code), supplierPromotionChoices());
    promotion.allowEmpty().width(30).always().named("promotie");
    KeyInput& customer = customerKeyInput(*this, Binding(klant),
                                          {.filter = false, .dataForm = true, .allowBlank = false, .always = true});
    customer.named("klant");
    const QString warning = QString("Zorg ervoor dat u eerst het programma \"%1\" uitvoert vooraleer deze statistiek "
                                    "uit te voeren, zodat het promotiebestand actueel is bijgewerkt. Alleen de "
                                    "promotiepunten van volledig uitgeleverde orderlijnen worden in de statistiek "
                                    "opgenomen.")
                                .arg("Uitzuiveren orders");
    setLists({{"Statistiek promotiepunten",
               Column{label("LET OP !!!").bold(), label(warning).wordWrap(),
                      Fields{{"Promotie", promotion}, {"Code klant", customer.described(klpx::kl_nam)}}, Stretch()}}},
             {});
}

std::optional<printing::PrintSource> KivPrtStPro::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows(ctx.db, promotionPoints(promotie.trimmed(), klant.trimmed()));
    source.data.set("promotie", promotie).set("klant", klant);
    return source;
}

KivPrtGrPro::KivPrtGrPro(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken groepspromoties"})
{
    m_settings.rapport = "grpromo";
    m_settings.bestandscode = "LST";
    KeyInput& customer = customerKeyInput(*this, Binding(klant), {.always = true});
    customer.named("klant");
    const auto today = [&ctx] { return Value(ctx.clock.today()); };
    declared.add("sel_vandat", sel_vandat).initially(today).asDate();
    declared.add("sel_totdat", sel_totdat).initially(today).asDate();
    setLists({{"Groepspromotie",
               Group("Afdruk Selecties",
                     Fields{{"Van datum", declared.control(sel_vandat), "tot", declared.control(sel_totdat)},
                            {"Aankoopschijf", text(ctx.sysvar.akschijf).width(14).always().named("akschijf")},
                            {"Klant", customer.described(klpx::kl_nam)}})}},
             {});
}

std::optional<printing::PrintSource> KivPrtGrPro::printData()
{
    ctx.prompt.notice("Even geduld. Bezig met opbouw rapport ...");
    ctx.sysvar.save(ctx); // a changed purchase bracket is kept
    const std::optional<printing::PrintCursor> rows = buildStoppableList(ctx, [&](Progress* progress) {
        return groupPromotions(ctx, {.from = sel_vandat, .to = sel_totdat, .customer = klant.trimmed()}, progress);
    });
    if (!rows) {
        ctx.prompt.notice({});
        return std::nullopt; // nothing of a list stopped halfway is printed
    }
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = rows->rows();
    source.data.set("klant", klant).set("akschijf", ctx.sysvar.akschijf);
    ctx.prompt.notice({});
    return source;
}

void registerPromotionPrints(FormRegistry& forms)
{
    forms.add<KivPrtProm>(formNames::prtprom);
    forms.add<KivPrtStPro>(formNames::prtstpro);
    forms.add<KivPrtGrPro>(formNames::prtgrpro);
}

} // namespace orbelin
