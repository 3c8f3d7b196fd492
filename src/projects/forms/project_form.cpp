#include "projects/forms/project_form.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/file_drop.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "projects/form_names.h"
#include "projects/project_documents.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"
#include "schema/project_log.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid_view.h"

#include <QDir>

namespace orbelin {

using namespace f_pjhpx;

Projecten::Projecten(Context& ctx)
    : KivDataForm(ctx, {.caption = "Projecten", .sizeable = true},
                  {.table = f_pjhpx::table,
                   .formfield = EditMode::Record,
                   .keys = {.bestandscode = "PRJ", .nulllead = true},
                   .lookup = {.opzform = formNames::project_search, .direct_search_enable = true},
                   .print = {.afdform = "project_print", .printdoc = true}}),
      m_rules(ctx, record())
{
    editor().addHooks(m_rules);
    masterKey().mask("99999999");
    setContent(Column{Fields{{"Project nummer", masterKey(), display(ph_klnam), display(ph_vkoms)}},
                      pages({generalPage(), page("&Nota", memo(ph_nota)), modulesPage(), followUpPage()})});
}

Page& Projecten::generalPage()
{
    const auto fillsSalesDescription = [this](const db::TextField& field) {
        return [this, &field] {
            fillSalesDescription(record(), record()[field]);
            refreshform();
        };
    };
    KeyInput& customer =
        key(ph_klt, {.mainindex = klpx::tag::code, .opzform = formNames::serklt, .dataform = formNames::klanten});
    customer.onChange([this] {
        projectCustomerChosen(ctx, record());
        refreshform();
    });
    const Choices staff = Choices::of(f_pnpx::pn_naam, f_pnpx::pn_code,
                                      [] { return db::Query(f_pnpx::table).orderBy({f_pnpx::pn_naam}); });
    return page(
        "&Algemeen",
        Column{Fields{{"Omschrijving", text(ph_oms).onLeave(fillsSalesDescription(ph_oms))}},
               Group("Projectinfo", Fields{{"Klant", customer.described(klpx::kl_opv)},
                                           {"Datum creatie", date(ph_dat)},
                                           {"Coordinator", combo(ph_coordinator, staff).allowEmpty()},
                                           {"Status", combo(ph_stat, choicesOf(lists::tProject_Status()))},
                                           {"Voorzien", make<WeekBox>(ph_voorzien), label("(WW/JJJJ)")},
                                           {"Werf", text(ph_werf).onLeave(fillsSalesDescription(ph_werf))}}),
               Group("Voorziene prijzen",
                     Fields{{"Diensten vast", text(ph_vkp)},
                            {"Diensten regie", text(ph_vkp2)},
                            {"Materiaal", text(ph_materiaal)},
                            {"Slaagkans", combo(ph_slaagkans, choicesOf(lists::tProject_SlaagKans())).allowEmpty()},
                            {"Type", combo(ph_type, choicesOf(lists::tProject_Type())).allowEmpty()}})});
}

Page& Projecten::modulesPage()
{
    using namespace pjrub;
    auto& modules = make<KivDataDetail>(LineSettings{.basefile = pjrub::table,
                                                     .hoofd = {pr_pj},
                                                     .masterfield = [this] { return db::Key{record()[ph_nr]}; },
                                                     .detail = &pr_det,
                                                     .storage = LineStorage::Live,
                                                     .allowinsert = false},
                                        GridColumns{GridColumn("Omschrijving", pr_oms).width(50)});
    m_modules = &modules;
    modules.keepOnDelete().datadetail_nosave().withoutButtons();
    modules.grid().onDoubleClick([this] {
        changeModule();
        return true;
    });
    Button& add = button("", [this] { newModule(); });
    add.icon("list-add").named("btNieuw").toolTip("Nieuwe module");
    Button& remove = button("", [this] { m_modules->engine().Delete(); });
    remove.icon("list-remove").named("btDtDel").toolTip("Schrap deze lijn (CTRL - DEL)");
    Button& fixed = button("Vaste diensten", [this] { addFixedServices(); });
    fixed.named("btVasteDiensten").toolTip("Standaard rubrieken voor project aanmaken");
    return page("Diensten", Column{modules, Row{add, remove, fixed, Stretch{}}});
}

Page& Projecten::followUpPage()
{
    using namespace project_log;
    auto& log = make<KivDataDetail>(LineSettings{.basefile = project_log::table,
                                                 .hoofd = {pl_project},
                                                 .masterfield = [this] { return db::Key{record()[ph_nr]}; },
                                                 .storage = LineStorage::Offline,
                                                 .order = {rowId(project_log::table)},
                                                 .requery_gobottom = true,
                                                 .allowinsert = false,
                                                 .sqlupdate = true,
                                                 .sqlupdatenewfields = true},
                                    GridColumns{GridColumn("Gebruiker", pl_user), GridColumn("Datum", pl_datum),
                                                GridColumn("Soort",
                                                           [](const db::Row& line) {
                                                               // The kind's name; a code outside the list as it stands.
                                                               const QString kind =
                                                                   lists::tProjectLog_Type().captionOf(line[pl_type]);
                                                               return Value(kind.isEmpty() ? line[pl_type] : kind);
                                                           })
                                                    .width(8),
                                                GridColumn("Omschrijving", pl_oms).width(60)});
    m_log = &log;
    log.engine().hooks.setkey = [this](db::Row& line) {
        line.set(pl_project, record()[ph_nr]);
        if (line[pl_user].isEmpty())
            line.set(pl_user, ctx.appl.user);
        if (line[pl_datum].isNull())
            line.set(pl_datum, ctx.clock.today());
    };
    log.grid().onChoose([this] { openLogDocument(); });
    acceptDroppedItems(*this, *log.grid().view().viewport(), [this](const DroppedItems& items) { dropOnLog(items); });
    const Choices staff = Choices::of(f_pnpx::pn_code, f_pnpx::pn_code,
                                      [] { return db::Query(f_pnpx::table).orderBy({f_pnpx::pn_code}); });
    return page("&Opvolging",
                Column{log, Fields{{"Omschrijving", text(pl_oms).width(70)},
                                   {"Gebruiker", combo(pl_user, staff).allowInput().width(12), "Datum", date(pl_datum),
                                    "Soort", combo(pl_type, choicesOf(lists::tProjectLog_Type())).width(14)}}});
}

void Projecten::record_selected()
{
    const QString number = record()[ph_nr];
    const std::optional<QString> folder = number.isEmpty() ? std::nullopt : projectDocumentPath(ctx, number);
    // With a closing slash, so that a document's name can follow it.
    document_path = folder ? *folder + QDir::separator() : QString();
}

void Projecten::dropOnLog(const DroppedItems& items)
{
    if (status() != FormStatus::Browse) {
        ctx.prompt.tell(dropWhileEditing);
        return;
    }
    const QString number = record()[ph_nr];
    if (number.isEmpty() || !record().isStored() || items.isEmpty())
        return;
    if (!items.mail.isEmpty())
        storeProjectMail(ctx, number, items.mail);
    else
        storeProjectFiles(ctx, number, items.files);
    // Also after a failure: what was stored before it shows, the last line current.
    m_log->engine().requery(true);
    m_log->engine().goTo(m_log->engine().count() - 1);
    refreshform();
}

void Projecten::openLogDocument()
{
    if (m_log->engine().isEmpty())
        return;
    const QString document = m_log->line()[project_log::pl_document];
    if (!document.isEmpty())
        document_open(ctx, record()[ph_nr], document);
}

void Projecten::newModule()
{
    const FormResult result = formsOf(ctx).run(formNames::project_rubriek, FormArguments::with(db::Row(pjrub::table)));
    if (const db::Row* module = result.get<db::Row>())
        addModule(ctx, record()[ph_nr], *module);
    m_modules->engine().requery(true);
}

void Projecten::changeModule()
{
    if (m_modules->engine().isEmpty())
        return;
    const FormResult result = formsOf(ctx).run(formNames::project_rubriek, FormArguments::with(m_modules->line()));
    if (const db::Row* module = result.get<db::Row>())
        saveModule(ctx, *module);
    m_modules->engine().requery(true);
}

void Projecten::addFixedServices()
{
    orbelin::addFixedServices(ctx, record()[ph_nr]);
    m_modules->engine().requery(true);
}

ProjectModule::ProjectModule(Context& ctx)
    : KivForm(ctx, {.caption = "Project module", .modal = true}), m_module(pjrub::table)
{
    using namespace pjrub;
    setContent(Column{Group("Gegevens", Fields{{"Omschrijving", text({m_module, pr_oms}).always()},
                                               {"Uurtarief", text({m_module, pr_uur_tarief}).always()},
                                               {"", check("Ingave aantal kms", {m_module, pr_verpl}).always()}}),
                      okCancel([this] { accept(true, m_module); })});
}

bool ProjectModule::initvar()
{
    if (const db::Row* module = parameters().get<db::Row>())
        m_module = *module;
    return true;
}

} // namespace orbelin
