#include "statistics/forms/invoice_history_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "projects/form_names.h"
#include "reference/form_names.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_pjhpx.h"
#include "schema/klpx.h"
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

    KeyInput& project = keyInput(*this, Binding(sel_pj).like(f_pjhpx::ph_nr),
                                 {.mainindex = f_pjhpx::tag::code,
                                  .opzform = formNames::project_search,
                                  .dataform = projectForm,
                                  .nulllead = true});
    project.upper().tabStop(false).always().named("sel_pj");
    KeyInput& customer = keyInput(*this, Binding(sel_klt).like(klpx::kl_cod),
                                  {.mainindex = klpx::tag::code,
                                   .opzform = formNames::serklt,
                                   .filtform = formNames::filtklant,
                                   .nulllead = true});
    customer.upper().always().named("sel_klt");
    ComboBox& group = combo(Binding(sel_grc).like(f_grpx::gr_cod), groupChoices());
    group.allowEmpty().width(30).always().named("sel_grc");
    KeyInput& article = keyInput(*this, Binding(sel_art).like(f_arpx::ar_cod),
                                 {.mainindex = f_arpx::tag::artikel,
                                  .tablegroep = Binding(sel_grc).like(f_grpx::gr_cod),
                                  .retgroep = true,
                                  .opzform = formNames::serart,
                                  .opzfilt = formNames::serart2,
                                  .filtform = formNames::filtart});
    article.upper().always().named("sel_art");
    article.ExitField([this] {
        refreshform(); // a group chosen in the look-up shows in the list
        return true;
    });
    KeyInput& number = keyInput(*this, Binding(sel_fak).like(f_fhhpx::fhh_nr),
                                {.mainindex = f_fhhpx::tag::faktuur,
                                 .tablegroep = Binding(vwpdoc),
                                 .opzform = formNames::serfact2,
                                 .filter = [this] { return f_fhhpx::fhh_doc == vwpdoc; },
                                 .nulllead = true,
                                 .nullleadpos = numberWidth});
    number.mask("99999999").always().named("sel_fak");
    ComboBox& kind =
        combo(sel_soort, Choices{{"Factuur", codes::invoiceLetter}, {"Kredietnota", codes::creditNoteLetter}});
    kind.width(16).always().named("sel_soort").onLeave([this] { return kindChosen(); });
    OptionGroup& kinds = options(sel_selectie, {"Alle documenten", "Enkel facturen", "Enkel kredietnota's"});
    kinds.always().named("sel_selectie");

    setSelections(Fields{{"Project", project.described(f_pjhpx::ph_klnam)},
                         {"Vanaf datum", date(sel_dat).always().named("sel_dat")},
                         {"Klant", customer.described(klpx::kl_nam)},
                         {"Artikel", group, article},
                         {[this] { return m_numberCaption; }, number, "Soort", kind},
                         {"", kinds}});
}

bool KivPrtHist::initvar()
{
    sel_dat = ctx.clock.today().addDays(-daysBack);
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
    source.data.set("sel_dat", sel_dat)
        .set("sel_klt", sel_klt)
        .set("sel_grc", sel_grc)
        .set("sel_art", sel_art)
        .set("sel_soort", sel_soort)
        .set("sel_fak", sel_fak)
        .set("sel_selectie", sel_selectie)
        .set("sel_pj", sel_pj);
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
