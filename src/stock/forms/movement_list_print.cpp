#include "stock/forms/movement_list_print.h"

#include "core/appl.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/lvpx.h"
#include "stock/form_names.h"
#include "stock/movement_list.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

VoorraadBewPrint::VoorraadBewPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken lijst voorraadbewegingen"})
{
    m_settings.rapport = "bewvoor";
    m_settings.bestandscode = "LST";
    declared.add("PV_DAT", PV_DAT)
        .initially([&ctx] { return Value(ctx.clock.today().addDays(-100)); })
        .caption("Vanaf datum")
        .asDate();
    declared.add("PV_GRC", PV_GRC).initially(QString()).caption("Groepscode").articleGroup({.always = true});
    declared.add("PV_ART", PV_ART)
        .initially(QString())
        .caption("Artikelcode")
        .articleKey(PV_GRC, {.allGroups = true, .capitals = true});
    declared.add("PV_LEV", PV_LEV)
        .initially(QString())
        .caption("Leverancier")
        .like(lvpx::lv_cod)
        .described(lvpx::lv_nam)
        .codeKey({.mainindex = lvpx::tag::code,
                  .opzform = formNames::serlev,
                  .filtform = formNames::filtlev,
                  .nulllead = true});
    declared.add("SEL_AKP", SEL_AKP).initially(false).caption("Afdruk AKP?").asCheck();
    // Set by the run: the supplier that names list 2.
    declared.add("sel_titel", sel_titel).initially(QString());
    setLists({{"Per artikel", perArticle()}, {"Per leverancier", perSupplier()}}, {"artikel"});
}

std::optional<printing::PrintSource> VoorraadBewPrint::printData()
{
    const std::optional<MovementList> list =
        CrBewVoor(ctx, {.list = lijst == 2 ? MovementListSelection::PerSupplier : MovementListSelection::PerArticle,
                        .from = PV_DAT,
                        .grc = PV_GRC,
                        .art = PV_ART,
                        .lev = PV_LEV});
    if (!list)
        return std::nullopt;
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    std::vector<report::Column> columns;
    const QStringList& names = movementListColumns();
    const std::vector<db::Expr>& selected = list->query.parts().columns;
    for (qsizetype at = 0; at < names.size(); ++at)
        columns.emplace_back(names[at], selected[size_t(at)].type(),
                             selected[size_t(at)].type() == ValueType::Number ? 2 : -1);
    db::Database& database = ctx.db;
    source.data.rows = report::Rows(std::move(columns), [&database, query = list->query] {
        return [stream = std::make_shared<db::Stream>(database.stream(query))](report::Values& row) {
            const db::Record* record = stream->next();
            if (record)
                row = record->values();
            return record != nullptr;
        };
    });
    sel_titel = list->title;
    return source;
}

Item VoorraadBewPrint::perArticle()
{
    return Group("Selecties",
                 Fields{declared.line(PV_DAT), declared.line(PV_GRC), declared.line(PV_ART), declared.line(SEL_AKP)});
}

Item VoorraadBewPrint::perSupplier()
{
    // The date has a control on each page.
    return Group("Selecties", Fields{declared.line(PV_DAT, "PV_DAT2"), declared.line(PV_LEV)});
}

void registerMovementListPrint(FormRegistry& forms)
{
    forms.add<VoorraadBewPrint>(formNames::voorraad_bew_print);
}

} // namespace orbelin
