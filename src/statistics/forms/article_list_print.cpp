#include "statistics/forms/article_list_print.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "printing/output_types.h"
#include "reference/forms/choices.h"
#include "schema/f_grpx.h"
#include "schema/mntpx.h"
#include "statistics/article_lists.h"
#include "ui/builder.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

namespace orbelin {

ArticleListPrint::ArticleListPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken artikels"})
{
    sluiten = false;
    allowemail = true;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "artikels";
    declared.add("sel_taal", sel_taal)
        .initially([this] {
            const CodeList languages = lists::talen(this->ctx);
            return Value(languages.empty() ? QString() : languages.front().code);
        })
        .edit([this](KivForm& form, Binding binding) -> Control& {
            return form.combo(std::move(binding), choicesOf(lists::talen(this->ctx))).width(20);
        });
    declared.add("sel_bruto", sel_bruto).caption("Afdruk bruto prijs").asCheck();
    declared.add("sel_minvrr", sel_minvrr).caption("Onder min voorraad").asCheck();
    declared.add("sel_voorradig", sel_voorradig).caption("Enkel de voorradige artikels").asCheck();
    setLists(
        {{"Prijslijst", selections(1)}, {"Voorraadlijst", selections(2)}, {"Samengestelde artikels", selections(3)}},
        {"Omschrijving", "Artikelcode", "Plaats magazijn/Artikelcode", "Plaats magazijn/Omschrijving"});
}

Item ArticleListPrint::selections(int list)
{
    // Each page has its own controls over the shared values.
    const QString page = QString::number(list);
    const auto named = [&](const QString& name) { return name + page; };
    const auto groupBox = [&](QString& value, const QString& name) -> ComboBox& {
        return combo(Binding(value).like(f_grpx::gr_cod), groupChoices()).allowEmpty().width(30).named(named(name));
    };
    const auto groupChosen = [this] { return !pv_vangroep.trimmed().isEmpty(); };
    TextBox& fromArticle =
        text(pv_vanart).maxLength(20).upper().width(20).named(named("pv_vanart")).editOnlyIf(groupChosen);
    TextBox& toArticle =
        text(pv_totart).maxLength(4).upper().width(6).named(named("pv_totart")).editOnlyIf(groupChosen);
    ComboBox& type = combo(stype, choicesOf(lists::tarttype())).allowEmpty().width(20).named(named("stype"));
    const Item language = declared.control(sel_taal, named("sel_taal"));
    CheckBox& stockOnly = check("Enkel de stockartikels", stock).named(named("stock"));

    std::vector<Labelled> fields;
    std::vector<Labelled> options;
    switch (list) {
    case 1: {
        ComboBox& category = combo(spgk, choicesOf(ctx.ms.tpgk)).width(20).named("spgk");
        ComboBox& currency =
            combo(Binding(munt).like(mntpx::mt_cod), Choices::of(mntpx::mt_oms, mntpx::mt_cod)).width(30).named("munt");
        fields = {{"Klantgroep", category},
                  {"Taal afdruk", language},
                  {"Van groep", groupBox(pv_vangroep, "pv_vangroep")},
                  {"Tot groep", groupBox(pv_totgroep, "pv_totgroep")},
                  {"Muntcode", currency},
                  {"Van artikelcode", fromArticle},
                  {"Tot artikelcode", toArticle},
                  {"Type artikels", type}};
        options = {{"", check("Enkel artikels die berekend worden op de netto aankoopprijs", netto).named("netto")},
                   {"", stockOnly},
                   declared.line(sel_bruto)};
        break;
    }
    default:
        // The stock list and the composite articles select by the same fields; the stock list has options of its own.
        fields = {{"Type artikels", type},
                  {"Van groep", groupBox(pv_vangroep, "pv_vangroep")},
                  {"Tot groep", groupBox(pv_totgroep, "pv_totgroep")},
                  {"Taal afdruk", language},
                  {"Van artikelcode", fromArticle},
                  {"Tot artikelcode", toArticle}};
        if (list == 2)
            options = {declared.line(sel_minvrr), {"", stockOnly}, declared.line(sel_voorradig)};
        else
            options = {{"", stockOnly}};
        break;
    }
    return Row{Group("Afdruk Selecties", Fields(std::move(fields))),
               Group("Afdruk Opties", Column{Fields(std::move(options)), Stretch()})};
}

QString ArticleListPrint::selectionLine() const
{
    // A range with one end reads "vanaf", "na" or "tot" that end, as the selection counts it.
    const auto range = [](const QString& caption, const QString& from, const QString& to, const char* fromOnly) {
        if (from.isEmpty())
            return QString("%1 tot %2").arg(caption, to);
        if (to.isEmpty())
            return QString("%1 %2 %3").arg(caption, fromOnly, from);
        return QString("%1 %2 tot %3").arg(caption, from, to);
    };
    QStringList parts;
    const QString fromGroup = pv_vangroep.trimmed(), toGroup = pv_totgroep.trimmed();
    const QString fromArticle = pv_vanart.trimmed(), toArticle = pv_totart.trimmed();
    // "Tot groep" alone restricts nothing.
    if (!fromGroup.isEmpty() || ((!fromArticle.isEmpty() || !toArticle.isEmpty()) && !toGroup.isEmpty()))
        parts << range("Groep", fromGroup, toGroup, "vanaf");
    // Without "Van groep" an empty end of the article range counts as 0.
    if (!fromArticle.isEmpty() || !toArticle.isEmpty())
        parts << range("Artikel", fromArticle, fromGroup.isEmpty() && toArticle.isEmpty() ? "0" : toArticle, "na");
    if (!stype.trimmed().isEmpty())
        parts << "Type " + lists::tarttype().captionOf(stype.trimmed());
    if (stock)
        parts << "Stockartikels";
    if (sel_voorradig)
        parts << "Voorradig";
    if (lijst == 1 && netto)
        parts << "Netto aankoopprijs";
    if (lijst == 2 && sel_minvrr)
        parts << "Onder min voorraad";
    return parts.join("   ");
}

bool ArticleListPrint::initvar()
{
    munt = ctx.ms.ms_munt;
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> ArticleListPrint::printData()
{
    if (const std::optional<db::Row> currency = ctx.db.find(mntpx::tag::mntcod, {munt}))
        muntafk = (*currency)[mntpx::mt_munt]; // an unknown currency keeps the abbreviation it had
    const ArticleListSelection selection{.list = ArticleList(std::clamp(lijst, 1, 3)),
                                         .order = ArticleOrder(std::clamp(volgorde, 1, 4)),
                                         .fromGroup = pv_vangroep,
                                         .toGroup = pv_totgroep,
                                         .fromArticle = pv_vanart,
                                         .toArticle = pv_totart,
                                         .type = stype,
                                         .stockOnly = stock,
                                         .inStockOnly = sel_voorradig,
                                         .netOnly = netto,
                                         .belowMinimum = sel_minvrr,
                                         .category = spgk};

    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    switch (selection.list) {
    case ArticleList::Prices: {
        m_settings.rapport = "artikels";
        const printing::OutputType* output = printing::findOutputType(tOutputTypes, m_settings.sel_outputtype);
        if (output_type == 3 && output && output->format == report::Format::ExcelFlat) {
            source.data.rows = priceSheetRows(ctx, selection);
            break;
        }
        // Another currency than the own is converted at today's rate; without one the user is told, and nothing
        // prints.
        const QString currency = munt.trimmed() == ctx.ms.ms_munt.trimmed() ? QString() : munt.trimmed();
        if (!currency.isEmpty() && !ExchangeRate::find(ctx, ctx.clock.today(), currency))
            return std::nullopt;
        source.data.rows = articleListRows(ctx, selection, currency);
        break;
    }
    case ArticleList::Stock:
        m_settings.rapport = "Voorraad";
        source.data.rows = articleListRows(ctx, selection);
        break;
    case ArticleList::Composites:
        m_settings.rapport = "ArtSam";
        source.data.rows = articleListRows(ctx, selection);
        break;
    }
    source.data.set("pv_vangroep", pv_vangroep)
        .set("pv_totgroep", pv_totgroep)
        .set("pv_vanart", pv_vanart)
        .set("pv_totart", pv_totart)
        .set("stype", stype)
        .set("stock", stock)
        .set("netto", netto)
        .set("spgk", spgk)
        .set("munt", munt)
        .set("muntafk", muntafk)
        .set("selectie", selectionLine());
    return source;
}

} // namespace orbelin
