#include "stock/forms/movement_list_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/form_names.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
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
    setLists({{"Per artikel", perArticle()}, {"Per leverancier", perSupplier()}}, {"artikel"});
}

bool VoorraadBewPrint::initvar()
{
    if (!KivMultiPrint::initvar())
        return false;
    PV_DAT = ctx.clock.today().addDays(-100);
    PV_GRC.clear();
    PV_ART.clear();
    PV_LEV.clear();
    SEL_AKP = false;
    return true;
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
    source.data.set("PV_DAT", PV_DAT)
        .set("PV_GRC", PV_GRC)
        .set("PV_ART", PV_ART)
        .set("PV_LEV", PV_LEV)
        .set("SEL_AKP", SEL_AKP)
        .set("sel_titel", list->title);
    return source;
}

Item VoorraadBewPrint::perArticle()
{
    ComboBox& group = combo(Binding(PV_GRC).like(f_grpx::gr_cod), groupChoices()).named("PV_GRC");
    group.allowEmpty();
    KeyInput& article = keyInput(*this, Binding(PV_ART).like(f_arpx::ar_cod),
                                 {.mainindex = f_arpx::tag::arcod,
                                  .tablegroep = Binding(PV_GRC).like(f_grpx::gr_cod),
                                  .retgroep = true,
                                  .opzform = formNames::serart,
                                  .opzfilt = formNames::serart2,
                                  .filtform = formNames::filtart});
    article.named("PV_ART").upper();
    return Group("Selecties", Fields{{"Vanaf datum", date(PV_DAT).named("PV_DAT")},
                                     {"Groepscode", group},
                                     {"Artikelcode", article},
                                     {"", check("Afdruk AKP?", SEL_AKP).named("SEL_AKP")}});
}

Item VoorraadBewPrint::perSupplier()
{
    KeyInput& supplier = keyInput(
        *this, Binding(PV_LEV).like(lvpx::lv_cod),
        {.mainindex = lvpx::tag::code, .opzform = formNames::serlev, .filtform = formNames::filtlev, .nulllead = true});
    supplier.named("PV_LEV").upper();
    return Group("Selecties", Fields{{"Vanaf datum", date(PV_DAT).named("PV_DAT2")},
                                     {"Leverancier", supplier.described(lvpx::lv_nam)}});
}

void registerMovementListPrint(FormRegistry& forms)
{
    forms.add<VoorraadBewPrint>(formNames::voorraad_bew_print);
}

} // namespace orbelin
