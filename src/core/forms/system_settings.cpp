/*
 * Edits the system settings in one window with a row of pages and saves them on OK. The controls
 * are bound to the fields of two objects of the context, ctx.ms and ctx.sysvar, and a single page
 * can mix fields of both. Functions build the pages for the constructor, helped by small ones that
 * give percentages, digit counts and ledger accounts the same limits and look everywhere. Pages
 * also work on each other through the bound fields: a currency chosen on the invoicing page
 * supplies a heading on the settings page. store() then saves both objects, each in its own way.
 */
#include "core/forms/system_settings.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/enterprise_number.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"
#include "schema/f_grpx.h"
#include "schema/ktpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"
#include "schema/prog_tarieven.h"
#include "schema/rkpx.h"
#include "schema/transp.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"

#include <QFileDialog>

namespace orbelin {

namespace {

// The choices are fixed when the page is built, from the list as it stands then. Only the caption
// is trimmed; the code is passed on unchanged, because it is the value that the bound field gets.
Choices fromList(const CodeList& list)
{
    std::vector<Choice> rows;
    for (const CodeEntry& entry : list)
        rows.push_back({entry.caption.trimmed(), entry.code});
    return Choices(rows);
}

Choices articleGroups()
{
    // The query sits in a callback and runs when the choices are asked for, not when the page is
    // built. It gets the context as its argument, so nothing needs to be captured.
    return Choices([](Context& ctx) {
        std::vector<Choice> rows;
        for (const db::Row& group : ctx.db.rows(db::Query(f_grpx::tag::groms)))
            rows.push_back({QString(group[f_grpx::gr_oms]).toUpper(), QString(group[f_grpx::gr_cod])});
        return rows;
    });
}

class Systeem : public KivForm {
public:
    explicit Systeem(Context& ctx)
        : KivForm(ctx, {.caption = "Systeeminstellingen", .sizeable = true, .size = QSize(1000, 540)})
    {
        // These must be references to the context's own objects. Controls and handlers keep
        // referring to their fields after the constructor has ended, so a local copy would leave
        // them dangling and its values would never reach store().
        GlobalSettings& ms = ctx.ms;
        KivSysvar& sysvar = ctx.sysvar;
        // The elements of a braced list are evaluated from left to right, so the pages are built
        // in the order in which they stand here.
        setContent(Column{
            pages({vatPage(ms), programmingPage(sysvar), settingsPage(ms), invoicingPage(ms), firmPage(ms),
                   accountsPage(ms, sysvar), advancedPage(ms, sysvar),
                   page("Projectbeheer",
                        Fields{{"Vkp per km", text(sysvar.project_vkp_per_km).named("project_vkp_per_km")}}),
                   defaultsPage(ms, sysvar)}),
            okCancel([this] { store(); }),
        });
    }

private:
    // Used for the VAT rates and the commission. The range is the tighter limit at the top: the
    // mask has room for 99.50, but the range ends at 99.
    Spinner& rate(Decimal& value, const QString& name)
    {
        Spinner& box = spinner(value).named(name).range(Decimal(0), Decimal(99)).increment(Decimal()).always();
        box.mask("99.99");
        return box;
    }

    // Without further arguments the range is 0 to 9, as for numbers of decimals. Two callers set
    // their own: the rounding of recalculated prices goes from -2 to 9, and the number of invoice
    // copies from 1 to 100.
    Spinner& digits(int& value, const QString& name, int low = 0, int high = 9)
    {
        return spinner(value).named(name).range(Decimal(low), Decimal(high));
    }

    // Input of a ledger account: the field rk_cod serves as the model for the binding, the code
    // tag is the index to search, and serimp is the lookup form. Input is put in upper case. The
    // caller adds the account's description itself.
    KeyInput& account(QString& value, const QString& name)
    {
        KeyInput& box = make<KeyInput>(Binding(value).like(rkpx::rk_cod),
                                       KeyOptions{.mainindex = rkpx::tag::code, .opzform = formNames::serimp})
                            .named(name);
        box.upper();
        return box;
    }

    Page& vatPage(GlobalSettings& ms)
    {
        // Pointers to the separately named fields, so that the loop can reach them by number. The
        // order matters: code 1 takes element 0, which is ms_btw1, and the caption and the
        // control's name are made from that same number. The array may go when the function ends,
        // because rate() gets the field itself and not the pointer.
        const std::array<Decimal*, 9> rates{&ms.ms_btw1, &ms.ms_btw2, &ms.ms_btw3, &ms.ms_btw4, &ms.ms_btw5,
                                            &ms.ms_btw6, &ms.ms_btw7, &ms.ms_btw8, &ms.ms_btw9};
        std::vector<Labelled> lines;
        for (int code = 1; code <= 9; ++code)
            lines.push_back({QString("Tarief code %1").arg(code),
                             rate(*rates[static_cast<std::size_t>(code - 1)], QString("ms_btw%1").arg(code))});
        return page("BTW %", Group("BTW codes", Fields(lines)));
    }

    Page& programmingPage(KivSysvar& sysvar)
    {
        // The article input gets a binding on the same proggroep that the group combo edits. After
        // a change of article the whole form is refreshed, so that the combo follows if the group
        // has changed along with it.
        KeyInput& article = make<KeyInput>(Binding(sysvar.progart).like(f_arpx::ar_cod),
                                           KeyOptions{.mainindex = f_arpx::tag::arcod,
                                                      .tablegroep = Binding(sysvar.proggroep),
                                                      .retgroep = true,
                                                      .opzform = formNames::serart})
                                .named("progart")
                                .onChange([this] { refreshform(); });
        article.upper();
        return page(
            "Programmatie",
            Fields{{"Groepscode", combo(sysvar.proggroep, articleGroups()).named("proggroep").always().width(30)},
                   {"Artikelcode", article.described(f_arpx::ar_omn)},
                   {"Programmatie tarief", text(sysvar.program_tarief).named("program_tarief").mask("9999.99")}});
    }

    // Settings for behaviour, rounding and decimals. The table of decimals has a column for each
    // of the two currencies, and its headings are labels that get their text only when the page is
    // activated.
    Page& settingsPage(GlobalSettings& ms)
    {
        // Made empty and remembered in members, because the handler below has to reach them long
        // after this function has returned.
        m_ownCurrency = &label("").named("lblMunt1");
        m_otherCurrency = &label("").named("lblMunt2");
        Page& settings = page(
            "Instellingen",
            Row{Column{check("Bevestiging creatie", ms.ms_bevcre), check("Printerinfo vragen", ms.ms_printinfo),
                       check("Prijskategories", ms.ms_prysinst), check("Automatische browsing", ms.ms_browse),
                       check("Kostprijs via kwalif.", ms.ms_kpkwal), check("Werken met kommissie", ms.ms_kommissie),
                       check("Akp samengest. artikels berekenen", ms.ms_bereksam),
                       check("Omschrijving document niet wijzigen", ms.ms_nwoms)},
                Column{
                    Group("Afrondingen",
                          Fields{{"Afrondingen akprijzen", digits(ms.ms_rndakp, "ms_rndakp")},
                                 {"Afrondingen vkprijzen", digits(ms.ms_rndvkp, "ms_rndvkp")},
                                 {"Afrondingen prijsherekening", digits(ms.ms_herrekdec, "ms_herrekdec", -2, 9)}}),
                    Cells{{"", *m_ownCurrency, *m_otherCurrency},
                          {"Decimalen detailniveau", digits(ms.ms_prtdec, "ms_prtdec"),
                           digits(ms.ms_prtdec2, "ms_prtdec2")},
                          {"Decimalen hoofdniveau", digits(ms.ms_prtdechoofd, "ms_prtdechoofd"),
                           digits(ms.ms_prtdechoofd2, "ms_prtdechoofd2")},
                          {"Decimalen totaalbedrag", digits(ms.ms_prtdectot, "ms_prtdectot"),
                           digits(ms.ms_prtdectot2, "ms_prtdectot2")}},
                    Fields{{"Inputmask prijzen in standaard munt", text(ms.ms_prmaskstmunt).named("ms_prmaskstmunt")},
                           {"Inputmask prijzen in vreemde munt", text(ms.ms_prmaskvrmunt).named("ms_prmaskvrmunt")}},
                    Stretch()}});
        // Runs at each activation and not once, since the abbreviations can have changed on the
        // invoicing page in the meantime. The capture of ms refers to the settings object itself
        // and not to the parameter, so it stays valid after the function returns.
        settings.onActivate([this, &ms] {
            m_ownCurrency->setCaption(ms.ms_muntafk);
            m_otherCurrency->setCaption(ms.ms_muntafk2);
        });
        return settings;
    }

    // Each currency is kept as a code and as an abbreviation. The combos edit only the code; their
    // change handlers bring the abbreviation up to date.
    Page& invoicingPage(GlobalSettings& ms)
    {
        // The user sees mt_munt, while the field receives mt_cod.
        const Choices currencies = Choices::of(mntpx::mt_munt, mntpx::mt_cod);
        // Makes a change handler for one pair of fields, so that both currencies share the same
        // code. The inner lambda holds references, which lets it read the code as it is at the
        // moment of the change and write to the settings object directly.
        const auto abbreviation = [this](QString& code, QString& shown) {
            return [this, &code, &shown] {
                // Looks up the newly chosen code in the currency table and stores its
                // abbreviation, which the settings page shows as a heading on its next activation.
                shown = ctx.db.lookup(mntpx::tag::mntcod, {code}, mntpx::mt_munt);
                return true;
            };
        };
        return page(
            "Fakturatie gegevens",
            Row{Column{check("Werken met vast imputatienr", ms.ms_vastimp),
                       check("BTW op bedrag- korting kontant", ms.ms_btwber),
                       check("Korting kontante betaling", ms.ms_korkont),
                       check("Rubrieken gebruiken in fakt/Vzn", ms.ms_rub), check("Werken met intrastat", ms.ms_intra),
                       check("Opmaak factuur ook in 2de munt", ms.ms_fk2munt),
                       check("Euro is de standaardmunt", ms.ms_euro),
                       check("Prijzen in art.bestand zijn incl. BTW", ms.ms_princl)},
                Fields{{"Standaard BTW-tarief", combo(ms.ms_btw, fromList(ms.tbtw)).named("ms_btw").width(14)},
                       {"Kommissie %", rate(ms.ms_kom, "ms_kom")},
                       {"Standaardmunt", combo(ms.ms_munt, currencies)
                                             .named("ms_munt")
                                             .allowEmpty()
                                             .width(10)
                                             .onChange(abbreviation(ms.ms_munt, ms.ms_muntafk))},
                       {"Prijzen ook tonen in munt", combo(ms.ms_munt2, currencies)
                                                         .named("ms_munt2")
                                                         .allowEmpty()
                                                         .width(10)
                                                         .onChange(abbreviation(ms.ms_munt2, ms.ms_muntafk2))}}});
    }

    Page& firmPage(GlobalSettings& ms)
    {
        // One number sets both the greatest length of the input and the width of the box, so a
        // field of 30 characters is fully visible. The return type is spelled out because a lambda
        // would otherwise return the box by value.
        const auto upper = [this](QString& value, const QString& name, int width) -> TextBox& {
            return text(value).named(name).upper().maxLength(width).width(width);
        };
        // Blank and BE are the only values accepted, and spaces around them do not count: "BE "
        // passes and "NL" is refused.
        TextBox& country = upper(ms.ms_feeg, "ms_feeg", 2).onValidate([&ms] {
            return ms.ms_feeg.trimmed().isEmpty() || ms.ms_feeg.trimmed() == "BE";
        });
        // A blank number passes without a check, so the field may stay empty. Any other is checked
        // as a Belgian number, with "BE" given as a constant and not taken from the country box
        // beside it.
        TextBox& number = upper(ms.ms_fbtw, "ms_fbtw", 15).onValidate([this, &ms] {
            if (ms.ms_fbtw.trimmed().isEmpty() || ControleBTW(ctx, "BE", ms.ms_fbtw, {}, true))
                return true;
            // Only language F gets the French text; every other language gets the Dutch one.
            ctx.prompt.notice(ctx.appl.taal == "F" ? "N° TVA invalable" : "Ongeldig ondernemingsnummer");
            return false;
        });
        // The helper makes the postcode and town controls together on the two fields given. They
        // get their names afterwards, and address.item() puts them on the page as one entry.
        const PostcodeInput address = postcodeInput(*this, ms.ms_fpnr, ms.ms_fwpl);
        address.post.named("ms_fpnr");
        address.gemeente.named("ms_fwpl");
        address.gemeente2.named("ms_fwpl2").maxLength(30);
        return page("Firma gegevens", Group("Firmagegevens", Fields{{"Naam", upper(ms.ms_fnaam, "ms_fnaam", 30)},
                                                                    {"Straat", upper(ms.ms_fstraat, "ms_fstraat", 30)},
                                                                    {"Gemeente", address.item()},
                                                                    {"Ondernemingsnummer", country, number},
                                                                    {"RPR", upper(ms.ms_fhr, "ms_fhr", 15)},
                                                                    {"Telefoon", upper(ms.ms_ftel1, "ms_ftel1", 15)},
                                                                    {"Tel 2", upper(ms.ms_ftel2, "ms_ftel2", 15)},
                                                                    {"Fax", upper(ms.ms_ffax, "ms_ffax", 15)},
                                                                    {"GSM", upper(ms.ms_fgsm, "ms_fgsm", 15)},
                                                                    {"Bank", upper(ms.ms_fbank1, "ms_fbank1", 15)},
                                                                    {"Bank 2", upper(ms.ms_fbank2, "ms_fbank2", 15)}}));
    }

    Page& accountsPage(GlobalSettings& ms, KivSysvar& sysvar)
    {
        // The two codes at the top of the page are plain text of at most three characters in upper
        // case, without the lookup that the accounts below have.
        const auto code = [this](QString& value, const QString& name) -> TextBox& {
            return text(value).named(name).upper().maxLength(3).width(3);
        };
        // Couples an account input to the description rk_oms of the account. The caption, the
        // field and the control's name are given separately, so a new line must name the same
        // field twice.
        const auto line = [this](const QString& caption, QString& value, const QString& name) {
            return Labelled(caption, account(value, name).described(rkpx::rk_oms));
        };
        // The last two accounts, Recupel and Programmatie, are fields of sysvar and the others of
        // ms, so store() saves them through different calls.
        Page& accounts = page("Reknrs bh", Group("Algemene rekeningen",
                                                 Fields{{"Code DB VKF", code(ms.ms_dbvkf, "ms_dbvkf")},
                                                        {"Code DB VKN", code(ms.ms_dbvkn, "ms_dbvkn")},
                                                        line("Klanten", ms.ms_impklt, "ms_impklt"),
                                                        line("Leveranciers", ms.ms_implev, "ms_implev"),
                                                        line("BTW op VKF", ms.ms_impvkf, "ms_impvkf"),
                                                        line("BTW op VKKN", ms.ms_impvkn, "ms_impvkn"),
                                                        line("Leeggoed", ms.ms_lgimp, "ms_lgimp"),
                                                        line("Verkopen", ms.ms_imp, "ms_imp"),
                                                        line("Korting", ms.ms_impkort, "ms_impkort"),
                                                        line("Portkosten", ms.ms_impport, "ms_impport"),
                                                        line("Recupel", sysvar.imprecup, "imprecup"),
                                                        line("Programmatie", sysvar.program_impnr, "program_impnr")}));
        return accounts;
    }

    Page& advancedPage(GlobalSettings& ms, KivSysvar& sysvar)
    {
        // In a Qt caption a single ampersand marks the shortcut letter; the doubled one in
        // "gewichten && aantallen" shows as one ampersand. The storage folder is read-only as text
        // and is set with the button, so that it passes through chooseFolder() and gets its
        // closing slash.
        return page(
            "Geavanceerd",
            Row{Column{check("Verrekenen hoeveelheden in prijs", ms.ms_aant),
                       check("Documenten afdrukken na creatie", ms.ms_afdcrea),
                       check("Werken met gewichten && aantallen", ms.ms_hoev),
                       check("Prijs van laatste verkoop voorstellen", ms.ms_zelfdeprijs),
                       check("Dossier max één maal openen per PC", ms.ms_eendos),
                       check("Werken met leeggoed", ms.ms_leeggoed),
                       check("Werken met samengesteld artikels", ms.ms_samart),
                       check("Werken met barcodes", ms.ms_barcode)},
                Fields{{"Eerste week vh jaar begint op", date(ms.ms_eersteweek).named("ms_eersteweek")},
                       {"Automatische kredietlimiet", text(sysvar.krediet).named("krediet")},
                       {"Opslag bestanden", text(sysvar.filepath).named("filepath").width(30).readOnly(),
                        button("...", [this, &sysvar] { chooseFolder(sysvar.filepath); }).named("cmdFilepath")}}});
    }

    Page& defaultsPage(GlobalSettings& ms, KivSysvar& sysvar)
    {
        // Builds a code input with its description for tables that have a lookup form and also a
        // form for the data itself. The tag, the key field and the description must belong to the
        // same table, since the description is found through the code.
        const auto described = [this](QString& value, const QString& name, const db::Tag& tag,
                                      const db::AnyField& field, const db::AnyField& description, const QString& lookup,
                                      const QString& form) {
            KeyInput& box = make<KeyInput>(Binding(value).like(field),
                                           KeyOptions{.mainindex = tag, .opzform = lookup, .dataform = form})
                                .named(name);
            box.upper();
            return box.described(description);
        };
        // Makes choices that are read when they are asked for and then sorted by the text shown.
        // The references in the inner lambda outlast this call because the callers pass fields and
        // tags of the schema, which exist for the whole run of the program.
        const auto sorted = [](const db::AnyField& caption, const db::AnyField& code, const db::Tag& order,
                               bool upper) {
            return Choices([&caption, &code, &order, upper](Context& ctx) {
                std::vector<Choice> rows;
                for (const db::Row& row : ctx.db.rows(db::Query(order)))
                    rows.push_back(
                        {upper ? row.value(caption).text().toUpper() : row.value(caption).text(), row.value(code)});
                // Sorted again after the query, because the tag's order need not be that of the
                // caption; the rates, for instance, are read by code. QString compares by
                // character value, so capitals come before small letters: "Zeeman" stands before
                // "adams" unless upper is set. Entries with equal captions have no fixed order
                // among themselves.
                std::ranges::sort(rows, [](const Choice& one, const Choice& other) { return one.text < other.text; });
                return rows;
            });
        };
        // Defaults for articles, delivery notes and customers. Lists in memory go through
        // fromList(), while lists from tables use Choices::of, articleGroups() or sorted(), the
        // last where the captions must be in alphabetical order.
        Page& defaults = page(
            "Standaard ",
            Row{Column{
                    Group(
                        "Artikels",
                        Fields{{"Oorsprong", described(sysvar.oorsprong, "oorsprong", oorspr::tag::code, oorspr::or_cod,
                                                       oorspr::or_oms, formNames::seroor, formNames::oorsprong)},
                               {"Transporteur",
                                described(sysvar.transporteur, "transporteur", transp::tag::code, transp::tr_cod,
                                          transp::tr_naam, formNames::sertransp, formNames::transp)},
                               {"Groepscode art.", combo(ms.ms_stgr, articleGroups())
                                                       .named("ms_stgr")
                                                       .status(FormStatus::KeyEntry)
                                                       .width(30)},
                               {"Prijsgroep artikel",
                                combo(ms.ms_artprgroep, Choices::of(f_artpg::ap_oms, f_artpg::ap_cod))
                                    .named("ms_artprgroep")
                                    .allowEmpty()
                                    .width(20)},
                               {"Prijsgroep klant",
                                combo(ms.ms_klprgroep, fromList(ms.tpgk)).named("ms_klprgroep").allowEmpty().width(20)},
                               {"Copies facturen", digits(ms.ms_klcop, "ms_klcop", 1, 100)}}),
                    Group("Bons", Fields{{"Afdruk op", options(sysvar.stafdruk, {"Printer", "Scherm", "Bestand"})
                                                           .named("stafdruk")
                                                           .horizontal()}})},
                Group(
                    "Klanten",
                    Fields{
                        {"Soort klant",
                         combo(sysvar.srtklt, fromList(lists::soort())).named("srtklt").allowEmpty().width(22)},
                        {"Type klant", combo(sysvar.typklt, Choices::of(ktpx::kt_oms, ktpx::kt_cod))
                                           .named("typklt")
                                           .allowEmpty()
                                           .width(22)},
                        {"Betalingsvw", combo(sysvar.bvwklt, sorted(bwpx::bw_oms, bwpx::bw_cod, bwpx::tag::bwoms, true))
                                            .named("bvwklt")
                                            .allowEmpty()
                                            .width(22)},
                        {"Agent",
                         combo(sysvar.klant_agent, sorted(agpx::ag_naam, agpx::ag_cod, agpx::tag::agent, false))
                             .named("klant_agent")
                             .allowEmpty()
                             .width(22)},
                        {"Prog Tarief", combo(sysvar.prog_tarief, sorted(prog_tarieven::pt_oms, prog_tarieven::pt_code,
                                                                         prog_tarieven::tag::code, false))
                                            .named("prog_tarief")
                                            .allowEmpty()
                                            .width(22)},
                        {"Portkosten", text(sysvar.portbedrag).named("portbedrag")},
                        {"Min bedrag order", text(sysvar.minbedrag).named("minbedrag")}})});
        // Shows the bound values afresh each time the page comes to the front.
        defaults.onActivate([this] { refreshform(); });
        return defaults;
    }

    void chooseFolder(QString& folder)
    {
        // The dialog starts in the present folder and returns an empty string when the user
        // cancels; the setting then stays as it was.
        const QString chosen = QFileDialog::getExistingDirectory(this, "Selecteer een directory", folder);
        if (chosen.isEmpty())
            return;
        // Qt gives a folder without a closing slash, except for a root. So "D:/stukken" becomes
        // "D:/stukken/" and "D:/" stays as it is, and the stored path has exactly one slash added
        // at most.
        folder = chosen.endsWith('/') ? chosen : chosen + "/";
        // The field was changed in code and not through its control, so the form must be refreshed
        // to show the new path.
        refreshform();
    }

    // The controls have already written to both objects, so nothing is collected here. The saves
    // run one after the other, not as one unit: an exception from the first skips the second, and
    // one from the second leaves the first done. The window is released last, so in both cases
    // that step is not reached.
    void store()
    {
        ctx.ms.save(ctx.appl.progdir);
        ctx.sysvar.save(ctx);
        release();
    }

    // Null until settingsPage() fills them while the constructor runs. They are used only in that
    // page's activation handler, which is attached after both are set.
    Label* m_ownCurrency = nullptr;
    Label* m_otherCurrency = nullptr;
};

} // namespace

void registerSettingsForms(FormRegistry& forms)
{
    forms.add<Systeem>(formNames::systeem);
}

} // namespace orbelin
