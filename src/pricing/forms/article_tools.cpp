/*
 * Holds the forms that work on articles outside the article form itself: a bulk update, two ways
 * of copying, a clean-up and the printed list that follows it. The boxes are bound to members of
 * each form, and its button hands those members to a function such as updart() or copyArticle()
 * within run(). The outcome comes back through a captured variable, because the result of run()
 * only tells whether the work ran. Forms find each other by registered name: the copy looks up the
 * article form, and the clean-up opens the list with the articles it kept.
 */
#include "pricing/forms/article_tools.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/fixed_text.h"
#include "pricing/article_cleanup.h"
#include "pricing/article_copy.h"
#include "pricing/article_update.h"
#include "pricing/form_names.h"
#include "printing/forms/print_dialog.h"
#include "reference/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_mapx.h"
#include "schema/lvpx.h"
#include "schema/rkpx.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/pages.h"
#include "ui/value_boxes.h"

namespace orbelin {

namespace {

using namespace f_arpx;

// The box is bound to the caller's string by reference, so that string has to live as long as the
// form; the callers here pass members. Without a name in creates, the input is given no form for
// creating a supplier.
KeyInput& supplierInput(KivForm& form, QString& code, const QString& creates = {})
{
    return keyInput(
        form, Binding(code).like(lvpx::lv_cod),
        {.mainindex = lvpx::tag::lvcod, .opzform = formNames::serlev, .creaform = creates, .nulllead = true});
}

/// "Aanpassen artikelbestand": chosen fields of a range of articles and of their supplier rows at once.
class UpdArt : public KivForm {
public:
    explicit UpdArt(Context& ctx) : KivForm(ctx, {.caption = "Aanpassen artikelbestand"})
    {
        ComboBox& group = combo(Binding(m_selection.group).like(f_grpx::gr_cod), groupChoices());
        // The box has no empty choice, so the first group is selected to begin with.
        group.selectFirst().named("GROEP");
        TextBox& contains = text(Binding(m_selection.contains).like(ar_cod));
        contains.named("BEVAT");
        TextBox& from = text(Binding(m_selection.fromPrefix).like(ar_cod));
        // Both bounds are the beginnings of codes, not whole codes, and are entered in capitals.
        from.upper().maxLength(20).named("VAN");
        TextBox& to = text(Binding(m_selection.toPrefix).like(ar_cod));
        to.upper().maxLength(20).named("TOT");

        Page& articles = page("Artikelgegevens", articleChoices());
        Page& offers = page("Leveranciersartikels", offerChoices());
        setContent(
            Column{Fields{{"Groep", group}, {"Bevat...", contains}, {"van begint met", from, "tot begint met", to}},
                   pages({articles, offers}), okCancel([this] { runUpdate(); })});
    }

private:
    Item articleChoices()
    {
        // The order of these texts is fixed by runUpdate(), which reads the choice as a number
        // from 1: unchanged, yes, no. The reel options below follow the same order.
        OptionGroup& stock = options(
            m_stock, {"Stockgegevens niet wijzigen", "Artikel stockartikel maken", "Artikel geen stockartikel maken"});
        stock.named("STOCK");
        OptionGroup& reel = options(m_reel, {"Bobijngegevens niet wijzigen", "Artikel bobijnartikel maken",
                                             "Artikel geen bobijnartikel maken"});
        reel.named("BOBIJN");
        // Here the numbers 2, 3 and 4 stand for the types C, U and G, and 1 leaves the type as it
        // is.
        OptionGroup& type =
            options(m_type, {"Artikeltype niet wijzigen", "Artikeltype op 'Courant' zetten",
                             "Artikeltype op 'Uitlopend' zetten", "Artikeltype op 'Geannuleerd' zetten"});
        type.named("TYPE");
        // Unlike the three option groups above, this choice and the boxes after it are bound
        // straight to m_changes, so runUpdate() does not translate them.
        OptionGroup& method = options(m_changes.method, {"Bereken klantprijs op bruto aankoopprijs ( - korting)",
                                                         "Bereken klantprijs op netto aankoopprijs ( + verhoging)"});
        method.named("BEREKENING");
        ComboBox& vat =
            combo(Binding(m_changes.vat).like(ar_btw), codeChoices([](Context& ctx) { return ctx.ms.tbtw; }));
        vat.allowEmpty().named("BTW");
        ComboBox& dutch = combo(Binding(m_changes.dutchUnit).like(ar_nve), unitChoices());
        dutch.allowEmpty().named("NVE");
        ComboBox& french = combo(Binding(m_changes.frenchUnit).like(ar_fve), unitChoices());
        french.allowEmpty().named("FVE");
        KeyInput& account = keyInput(*this, Binding(m_changes.account).like(ar_imp),
                                     {.mainindex = rkpx::tag::code, .opzform = formNames::serimp});
        account.upper().named("IMP");
        // The only supplier box in these forms that also names a form for creating a supplier.
        KeyInput& supplier = supplierInput(*this, m_changes.mainSupplier, formNames::leveran);
        supplier.named("LEV");
        return Column{check("Wijzig artikel", m_changes.articles).named("WIJZIG_ARTIKEL"),
                      Row{Group("Stockgegevens", stock), Group("Bobijngegevens", reel)},
                      Row{Group("Artikeltype", type), Group("Prijsberekening", method)},
                      Fields{{"BTW Code", vat},
                             {"Nederlandse verkoopseenheid", dutch, "Franse verkoopseenheid", french},
                             {"Imputatienummer", account},
                             {"Wijzig voorkeur leverancier naar", supplier.described(lvpx::lv_nam)}},
                      Stretch()};
    }

    Item offerChoices()
    {
        Spinner& increase = spinner(Binding(m_changes.increase).like(f_grpx::gr_kor1));
        increase.range(0, 1000).named("VERHOGING");
        // The limit of 100 keeps a discounted price from going below zero, whereas an increase may
        // well be more than 100 percent.
        Spinner& discount = spinner(Binding(m_changes.discount).like(f_grpx::gr_kor1));
        discount.range(0, 100).named("KORTING");
        KeyInput& only = supplierInput(*this, m_changes.onlySupplier);
        only.named("ENKEL_LEV");
        return Column{check("Wijzig leveranciersartikel", m_changes.offers).named("WIJZIG_LEVART"),
                      Fields{{"Bruto aankoopprijs verhogen met %", increase},
                             {"Kortings %", discount},
                             {"Wijzigingen enkel doen voor leverancier", only.described(lvpx::lv_nam)},
                             {"", check("Automatische creatie", m_changes.createMissing).named("CREATIE")}},
                      Stretch()};
    }

    void runUpdate()
    {
        // The choices are translated in a copy, so m_changes stays as the boxes filled it and a
        // second press starts from the same values.
        ArticleChanges changes = m_changes;
        // Three outcomes are needed, hence the optional: option 2 gives true, 3 gives false, and 1
        // gives no value, which is different from false.
        changes.stock = m_stock == 2 ? std::optional(true) : m_stock == 3 ? std::optional(false) : std::nullopt;
        changes.reel = m_reel == 2 ? std::optional(true) : m_reel == 3 ? std::optional(false) : std::nullopt;
        // Option 3 takes index 1 and so gives "U"; option 1 gives an empty string. A fifth option
        // would need a fourth letter here, because at() must stay within the list.
        changes.type = m_type >= 2 ? QStringList{"C", "U", "G"}.at(m_type - 2) : QString();
        bool refused = false;
        // The refusal is carried out of the lambda in a local variable. When the update is refused
        // the form is not released, and the choices remain for another try.
        run([&] { refused = updart(ctx, m_selection, changes).refused; });
        if (!refused)
            release();
    }

    ArticleSelection m_selection;
    ArticleChanges m_changes;
    // These three count from 1, and 1 is the "niet wijzigen" option of each group, so an untouched
    // form changes none of the three.
    int m_stock = 1;
    int m_reel = 1;
    int m_type = 1;
};

/// "Copieer artikel": the article that the article form shows, to a new group and code.
class CopyArt : public KivForm {
public:
    explicit CopyArt(Context& ctx) : KivForm(ctx, {.caption = "Copieer artikel", .modal = true})
    {
        ComboBox& group = combo(Binding(m_target.group).like(ar_grc), groupChoices());
        // The lambda captures only this, and the name ctx would mean the constructor's parameter
        // here, so the context is reached through context().
        group.named("PV_GRC").onLeave([this] {
            // Each time, as a new article does; a number not used is not given back.
            m_target.code = QString::number(NieuwNummer(context(), "ART"));
            // The number was put in m_target behind the back of the code box, which shows it only
            // after a refresh. The user can still type another code over it, but leaving the group
            // box again replaces that code.
            refreshform();
        });
        TextBox& code = text(Binding(m_target.code).like(ar_cod));
        code.upper().maxLength(26).named("PV_ART");
        setContent(Column{Fields{{"Groep", group}, {"Artikel", code}}, okCancel([this] { copy(); })});
    }

protected:
    bool initvar() override
    {
        // The source is fixed when the form opens. copy() dereferences m_source without a test and
        // relies on the false returned here when there is no source.
        m_source = shownArticle();
        if (!m_source)
            return false;
        // A copy mostly stays in its group.
        m_target.group = m_source->group;
        return true;
    }

private:
    std::optional<ArticleKey> shownArticle() const
    {
        // The cast gives null both when no article form is found and when the form found is not a
        // data form.
        auto* articles = dynamic_cast<KivDataForm*>(forms().find(formNames::artikels));
        // A record that has not been stored yet has nothing in the table to copy from, so it does
        // not count as a source.
        if (articles == nullptr || !articles->record().isStored())
            return std::nullopt;
        return ArticleKey{articles->record()[ar_grc], articles->record()[ar_cod]};
    }

    void copy()
    {
        // The outcome starts as refused, so only a run that really reports Copied gets past the
        // test. Otherwise the form stays open with the group and code as entered.
        CopyOutcome outcome = CopyOutcome::Refused;
        if (!run([&] { outcome = copyArticle(ctx, *m_source, m_target); }) || outcome != CopyOutcome::Copied)
            return;
        // The article form shows the new article when it is active again.
        if (auto* articles = dynamic_cast<KivDataForm*>(forms().find(formNames::artikels)))
            articles->goTo(padRight(m_target.group, 3) + m_target.code.left(25));
        accept();
    }

    std::optional<ArticleKey> m_source;
    ArticleKey m_target;
};

/// "Copieer Samengesteld artikels": a composite article over a copy of the composition that the caller gives, with
/// its description.
class Link2Art : public KivForm {
public:
    explicit Link2Art(Context& ctx) : KivForm(ctx, {.caption = "Copieer Samengesteld artikels", .modal = true})
    {
        // The boxes are bound here while the members are still empty; initvar() fills in the
        // description later, and the bound box then has it as a proposal that can be changed.
        ComboBox& group = combo(Binding(m_article.key.group).like(ar_grc), groupChoices());
        group.named("PV_GRC");
        TextBox& code = text(Binding(m_article.key.code).like(ar_cod));
        code.upper().maxLength(26).named("PV_ART");
        TextBox& description = text(Binding(m_article.description).like(ar_omn));
        description.upper().named("PV_OMS");
        KeyInput& supplier = supplierInput(*this, m_article.supplier);
        supplier.named("PV_LEV");
        ComboBox& vat =
            combo(Binding(m_article.vat).like(ar_btw), codeChoices([](Context& ctx) { return ctx.ms.tbtw; }));
        vat.allowEmpty().named("PV_BTW");
        ComboBox& material =
            combo(Binding(m_article.material).like(ar_mat), inCapitals(f_mapx::ma_oms, f_mapx::ma_cod));
        material.allowEmpty().named("PV_MAT");
        Spinner& copper = spinner(Binding(m_article.copper).like(ar_koper));
        copper.named("PV_KOPER");
        ComboBox& unit = combo(Binding(m_article.unit).like(ar_nve), unitChoices());
        unit.allowEmpty().named("PV_NVE");
        setContent(Column{Fields{{"Groep", group},
                                 {"Atikel", code},
                                 {"Oms.", description},
                                 {"Leverancier", supplier.described(lvpx::lv_nam)},
                                 {"Btwpercent", vat},
                                 {"Materiaalgroep", material},
                                 {"", check("Bijhouden voorraad", m_article.stock).named("PV_VOORRAAD")},
                                 {"Gewicht Koper", copper, "KG / KM"},
                                 {"Per", unit}},
                          okCancel([this] {
                              // As in CopyArt, the form is accepted only if the run succeeds and
                              // the outcome is Copied, and context() is used because ctx would
                              // name the constructor's parameter.
                              CopyOutcome outcome = CopyOutcome::Refused;
                              if (run([&] { outcome = link2art(context(), m_article, m_link); }) &&
                                  outcome == CopyOutcome::Copied)
                                  accept();
                          })});
    }

protected:
    bool initvar() override
    {
        // Text 1 is the composition to copy and text 2 its description, so a caller has to pass
        // them in these places.
        m_link = parameters().text(1);
        m_article.description = parameters().text(2);
        // Only the test trims the link: one of spaces alone counts as missing, but m_link itself
        // is passed on unaltered.
        return !m_link.trimmed().isEmpty();
    }

private:
    CompositeArticle m_article;
    QString m_link;
};

/// "Uitzuiveren artikels": deletes the articles of a group that nothing uses, and lists those it kept.
class ArtikelsClean : public KivForm {
public:
    explicit ArtikelsClean(Context& ctx) : KivForm(ctx, {.caption = "Uitzuiveren artikels"})
    {
        // The position of each text, counted from 1, is cast to CleanupStatuses in clean(), so the
        // order here has to follow that enumeration. The doubled ampersand shows as a single one,
        // since one alone marks a shortcut key in a Qt caption.
        OptionGroup& statuses = options(m_statuses, {"Enkel artikels met status 'geannuleerd' schrappen",
                                                     "Enkel artikels met status 'geannuleerd' && 'uitlopend' schrappen",
                                                     "Geen selectie op status artikel"});
        statuses.named("TYPEART");
        // The group may stay empty, in which case clean() passes on an empty string.
        ComboBox& group = combo(Binding(m_group).like(ar_grc), groupChoices());
        group.allowEmpty().always().named("GROEP");
        setContent(Column{Group("Status", statuses),
                          label("Alle geselecteerde artikels, die niet gebruikt worden in documenten, worden uit het "
                                "artikelbestand verwijderd"),
                          Fields{{"Voor artikelgroep", group}},
                          Buttons{button("&Ok", [this] { clean(); }).named("OK"),
                                  button("&Annuleren", [this] { nvExit(); }).named("ANNULEREN")}});
    }

private:
    void clean()
    {
        CleanupResult result;
        // After a failed run the result cannot be relied on, so no list is opened.
        if (!run([&] { result = artikelsClean(ctx, m_group, CleanupStatuses(m_statuses)); }))
            return;
        // The list opens only if something was kept. PrtArtZui asks for its argument by type, so
        // what is passed here has to remain a vector of KeptArticle.
        if (!result.kept.empty())
            forms().open(formNames::prtartzui, FormArguments::with(result.kept));
    }

    // The form opens on the second option, cancelled and phasing-out articles together.
    int m_statuses = 2;
    QString m_group;
};

/// "lijst van de niet geschrapte artikels": the articles that the clean-up kept, with why.
class PrtArtZui : public KivMultiPrint {
public:
    explicit PrtArtZui(Context& ctx) : KivMultiPrint(ctx)
    {
        m_settings.rapport = "artzuiv";
        // The list of one clean-up run keeps no choices of its own.
        storesChoices = false;
        // The one list gets an empty item, as it has nothing to choose.
        setLists({{"lijst van de niet geschrapte artikels", Item()}}, {"Artikel"});
    }

protected:
    bool initvar() override
    {
        // The pointer is null when the form is opened without the result of a clean-up, and there
        // is then nothing to print.
        const auto* kept = parameters().get<std::vector<KeptArticle>>();
        if (kept == nullptr)
            return false;
        // The list is copied into the form, so printData() does not depend on the parameters later
        // on. This happens before the base class continues its own start.
        m_kept = *kept;
        return KivMultiPrint::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        std::vector<report::Values> rows;
        // The three values stand in the order of the column names given to report::Rows below:
        // article, reason, document. The reason thus prints under "Bestand".
        for (const KeptArticle& each : m_kept)
            rows.push_back({each.article, each.reason, each.document});
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows({"Artikel", "Bestand", "Document"}, std::move(rows));
        return source;
    }

private:
    std::vector<KeptArticle> m_kept;
};

} // namespace

// The names matter beyond the menu: clean() opens the list by the name prtartzui, so that form has
// to be registered as well.
void registerArticleToolForms(FormRegistry& forms)
{
    forms.add<UpdArt>(formNames::updart);
    forms.add<CopyArt>(formNames::copyart);
    forms.add<Link2Art>(formNames::link2art);
    forms.add<ArtikelsClean>(formNames::artikels_clean);
    forms.add<PrtArtZui>(formNames::prtartzui);
}

} // namespace orbelin
