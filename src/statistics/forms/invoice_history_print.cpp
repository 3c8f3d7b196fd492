#include "statistics/forms/invoice_history_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "dataentry/forms/key_input.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "projects/form_names.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_pjhpx.h"
#include "statistics/forms/given_customer.h"
#include "statistics/forms/stoppable_list.h"
#include "statistics/invoice_history_list.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

constexpr int daysBack = 365;
constexpr int numberWidth = 8;
/// The project's data form is not part of the program: its button stays dimmed.
constexpr char projectForm[] = "project";

} // namespace

KivPrtHist::KivPrtHist(Context& ctx) : KivPrintForm(ctx, {.caption = "Historiek facturen", .modal = false})
{
    m_settings.rapport = "histor";
    m_settings.bestandscode = "LST";
    sluiten = false;
    allowemail = true;

    declared.add("sel_pj", sel_pj)
        .caption("Project")
        .like(f_pjhpx::ph_nr)
        .described(f_pjhpx::ph_klnam)
        .edit([this](KivForm&, Binding binding) -> Control& {
            return keyInput(*this, std::move(binding),
                            {.mainindex = f_pjhpx::tag::code,
                             .opzform = formNames::project_search,
                             .dataform = projectForm,
                             .nulllead = true})
                .upper()
                .tabStop(false)
                .always();
        });
    declared.add("sel_dat", sel_dat)
        .initially([&ctx] { return Value(ctx.clock.today().addDays(-daysBack)); })
        .caption("Vanaf datum")
        .edit([](KivForm& form, Binding binding) -> Control& { return form.date(std::move(binding)).always(); });
    declared.add("sel_klt", sel_klt).customerKey({.always = true});
    declared.add("sel_grc", sel_grc).articleGroup({.width = 30, .always = true}).caption("Artikel");
    declared.add("sel_art", sel_art)
        .articleKey(sel_grc, {.allGroups = true, .capitals = true, .always = true, .showChosenGroup = true});
    declared.add("sel_fak", sel_fak).like(f_fhhpx::fhh_nr).edit([this](KivForm&, Binding binding) -> Control& {
        return keyInput(*this, std::move(binding),
                        {.mainindex = f_fhhpx::tag::faktuur,
                         .tablegroep = Binding(vwpdoc),
                         .opzform = formNames::serfact2,
                         .filter = [this] { return f_fhhpx::fhh_doc == vwpdoc; },
                         .nulllead = true,
                         .nullleadpos = numberWidth})
            .mask("99999999")
            .always();
    });
    declared.add("sel_soort", sel_soort).caption("Soort").edit([this](KivForm& form, Binding binding) -> Control& {
        return form
            .combo(std::move(binding),
                   Choices{{"Factuur", codes::invoiceLetter}, {"Kredietnota", codes::creditNoteLetter}})
            .width(16)
            .always()
            .onLeave([this] { return kindChosen(); });
    });
    declared.add("sel_selectie", sel_selectie).edit([](KivForm& form, Binding binding) -> Control& {
        return form.options(std::move(binding), {"Alle documenten", "Enkel facturen", "Enkel kredietnota's"}).always();
    });

    setSelections(
        Fields{declared.line(sel_pj),
               declared.line(sel_dat),
               declared.line(sel_klt),
               {"Artikel", declared.control(sel_grc), declared.control(sel_art)},
               {[this] { return m_numberCaption; }, declared.control(sel_fak), "Soort", declared.control(sel_soort)},
               {"", declared.control(sel_selectie)}});
}

bool KivPrtHist::initvar()
{
    sel_klt = givenCustomer(parameters());
    return KivPrintForm::initvar();
}

bool KivPrtHist::kindChosen()
{
    vwpdoc = sel_soort == codes::creditNoteLetter ? codes::creditNoteLetter : codes::invoiceLetter;
    m_numberCaption = vwpdoc == codes::creditNoteLetter ? "Kredietnota" : "Factuur";
    refreshform();
    return true;
}

std::optional<printing::PrintSource> KivPrtHist::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    const QSet<QString> names = namesRead(source);
    std::optional<report::Rows> rows = buildStoppableList(ctx, [&](Progress* progress) {
        return invoiceHistory(ctx.db,
                              {.from = sel_dat,
                               .customer = sel_klt,
                               .group = sel_grc,
                               .article = sel_art,
                               .kind = sel_soort,
                               .number = sel_fak,
                               .kinds = HistoryKinds(sel_selectie),
                               .project = sel_pj},
                              names, progress);
    });
    if (!rows)
        return std::nullopt; // nothing of a list stopped halfway is printed
    source.data.rows = std::move(*rows);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
