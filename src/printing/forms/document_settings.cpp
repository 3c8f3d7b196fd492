/*
 * Lets the user maintain, on one tab per document code, the last number, fixed text, copies,
 * printer and print options. The constructor builds the tabs from a fixed table, and `read` loads
 * a tab's values, once while building and again each time the tab is activated. Changes are saved
 * along two routes. Number, text and copies are stored at once by their change handlers, whereas
 * the print options are bound to the shared `ctx.ms` and saved by the Ok button.
 */
#include "printing/forms/document_settings.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "printing/form_names.h"
#include "printing/forms/printer_setup.h"
#include "printing/printer_settings.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"
#include "ui/controls.h"

#include <deque>

namespace orbelin {
namespace {

/// One tab: a document code with what the form shows of it.
struct DocumentPage {
    QString caption;
    QString code;
    /// 0 for none; -1 shows the number without letting it change.
    int digits = 8;
    bool fixedText = true;
    bool printer = true;

    // The number and text come from the counter row of the code. For codes that `read` does not
    // look up there, "MAG" and "LST", they keep their initial values.
    Decimal last;
    QString text;
    int copies = 0;
    // Empty until the tab's printer group is built, and for good when `printer` is false; `read`
    // therefore tests it.
    std::unique_ptr<PrinterSelector> selector;
};

/// "Document instellingen": per document kind the last number, the fixed text, this PC's copies and printer, and
/// the print options.
class InstDoc2 : public KivForm {
public:
    // Inside the handlers the context is reached as `this->ctx`, because the plain name would mean
    // the constructor's parameter, which they do not capture.
    explicit InstDoc2(Context& ctx)
        : KivForm(ctx, {.caption = "Document instellingen", .sizeable = true, .size = {1000, 0}})
    {
        // The defaults describe the common tab, so a row of the table spells out only what
        // differs. "FAK" with 6 gets a six-digit number and still has its fixed text and printer.
        struct Tab {
            const char* caption;
            const char* code;
            int digits = 8;
            bool fixedText = true;
            bool printer = true;
        };
        // "Diversen" has a last number without a mask; "Kassa" shows its number only.
        static const Tab tabList[] = {
            {"&Bestellingen leveranciers", "BST"},
            {"&Offertes", "OFT"},
            {"&Leverings bons", "LVB"},
            {"&Facturen", "FAK", 6},
            {"&Kredietnota's", "KDN", 6},
            {"&Orders klanten", "ORD"},
            {"&Magazijnbons", "MAG", 0, false},
            {"&Lijsten", "LST", 0, false},
            {"K&assa", "KAS", -1, false},
            {"&Interventie", "INV", 8, false},
            {"&Diversen", "WAG", 0, false, false},
            {"&Retourbons", "RET"},
            {"&Prijsaanvraag", "PAV"},
        };
        // All pages are created before any control is built, since the controls and handlers below
        // hold references to them.
        for (const Tab& tab : tabList)
            m_pages.push_back(DocumentPage{.caption = tab.caption,
                                           .code = tab.code,
                                           .digits = tab.digits,
                                           .fixedText = tab.fixedText,
                                           .printer = tab.printer});
        GlobalSettings& ms = ctx.ms;
        std::vector<std::reference_wrapper<Page>> tabs;
        for (DocumentPage& doc : m_pages) {
            // The values have to be loaded before the controls are made. The selector does not
            // exist yet at this point, so this first call skips it.
            read(doc);
            std::vector<Labelled> fields;
            // A digit count of 0 normally drops the number field. "WAG" is the exception: it also
            // has 0, but shows the field, without a mask.
            if (doc.digits != 0 || doc.code == "WAG") {
                auto& box = text(doc.last).named("laatste_" + doc.code).onChange([this, &doc] {
                    printing::storeLastNumber(this->ctx, doc.code, doc.last);
                    return true;
                });
                // The mask takes one nine per digit, so 6 gives "999999". With -1 the field has no
                // mask and is read-only.
                if (doc.digits > 0)
                    box.mask(QString(doc.digits, '9'));
                if (doc.digits < 0)
                    box.readOnly();
                fields.push_back({"Laatst gebruikte nummer", box});
            }
            if (doc.fixedText)
                fields.push_back({"Vaste tekst", memo(doc.text).named("tekst_" + doc.code).onChange([this, &doc] {
                                      printing::storeCounterText(this->ctx, doc.code, doc.text);
                                      return true;
                                  })});
            std::vector<Item> column = {Fields(fields)};
            if (doc.printer) {
                // The selector works on the code of this tab, so each document kind can have its
                // own printer.
                doc.selector = std::make_unique<PrinterSelector>(*this, doc.code);
                column.push_back(Group("Printer afdruk", Fields{{"Printer", doc.selector->item()},
                                                                {"Aantal copies", spinner(doc.copies)
                                                                                      .range(0, 99)
                                                                                      .named("copies_" + doc.code)
                                                                                      .onChange([this, &doc] {
                                                                                          printing::storeCopies(
                                                                                              this->ctx, doc.code,
                                                                                              doc.copies);
                                                                                          return true;
                                                                                      })
                                                                                      .mask("99")}}));
            }
            column.push_back(Group("Afdruk opties", printOptions(doc.code, ms)));
            // Reads the tab afresh when it is opened, so that it shows what is stored now rather
            // than what was stored when the form was built. Edits of number, text and copies
            // survive this because they were stored on change.
            tabs.emplace_back(page(doc.caption, Column(column)).onActivate([this, &doc] {
                read(doc);
                refreshform();
            }));
        }
        setContent(Column{
            pages(tabs),
            Row{button("&Rapporten...", [this] { forms().open(formNames::kiveditrap); })
                    .toolTip("Editeren / Aanmaken rapporten")
                    .showOnlyIf([this] { return forms().isRegistered(formNames::kiveditrap); }),
                Stretch(), okButton([this] {
                    // Only the settings that were changed here are written, over what others saved meanwhile.
                    this->ctx.ms.save(this->ctx.appl.progdir);
                    release();
                })},
        });
    }

private:
    // The setting receives the position of the choice counted from 1, so 3 prints both description
    // and article code.
    Item lineChoice(int& setting)
    {
        return options(setting, {"Omschrijving afdrukken", "Artikelcode afdrukken", "Omschrijving + Artcode afdruk."});
    }

    // Gives the options of one document code, bound directly to the fields of `ms`. A new code in
    // the tab table needs a branch here if it has options of its own.
    Item printOptions(const QString& code, GlobalSettings& ms)
    {
        const auto header = [this](bool& setting) -> CheckBox& { return check("Afdruk van hoofdgegevens", setting); };
        const auto detail = [this](bool& setting) -> CheckBox& { return check("Afdruk detail van artikels", setting); };
        if (code == "BST") {
            // The municipality is one of the postcode's, as in every address.
            const PostcodeInput address = postcodeInput(*this, ms.ms_lapnr, ms.ms_lawpl);
            address.post.named("ms_lapnr");
            address.gemeente.named("ms_lawpl");
            address.gemeente2.named("ms_lawpl2");
            return Column{
                header(ms.ms_hdbes), label("Voor te stellen leveringsadres").bold(),
                Fields{{"Naam", text(ms.ms_lanaam)}, {"Straat", text(ms.ms_lastraat)}, {"Gem.", address.item()}}};
        }
        if (code == "OFT")
            return Column{header(ms.ms_hdoff)};
        if (code == "LVB")
            return Column{detail(ms.ms_detlev), check("Afdruk van prijzen op leveringsbons", ms.ms_levbpr),
                          header(ms.ms_hdlvb), Fields{{"Afdrukken per lijn", lineChoice(ms.ms_lvafd)}}};
        if (code == "FAK")
            return Column{detail(ms.ms_detfak), header(ms.ms_hdfak),
                          Fields{{"Afdrukken per lijn", lineChoice(ms.ms_fkafd)},
                                 {"# originelen", text(ms.ms_factcopy).mask("99")}},
                          check("Afdrukvolgorde : Copy 1 (blz 1,2,3)   Copy 2 (blz 1,2,3)", ms.ms_percopie)};
        if (code == "ORD")
            return Column{header(ms.ms_hdord)};
        if (code == "RET")
            return Column{detail(ms.ms_detret), check("Afdruk van prijzen op retourbons", ms.ms_retbpr),
                          header(ms.ms_hdrtb), Fields{{"Afdrukken per lijn", lineChoice(ms.ms_rtafd)}}};
        if (code == "PAV")
            return Column{header(ms.ms_hdpav), Fields{{"Afdrukken per lijn", lineChoice(ms.ms_pavafd)}}};
        // Reached by "KDN", "MAG", "LST", "KAS", "INV" and "WAG", which have no branch above.
        return Column{label("Geen afdruk opties.")};
    }

    // Copies the stored values into the page and does not redraw; the caller follows with
    // `refreshform` once the controls exist.
    void read(DocumentPage& doc)
    {
        // Warehouse slips and lists show neither a number nor a fixed text here, so their counter
        // is not asked for.
        if (doc.code != "MAG" && doc.code != "LST") {
            const db::Row row = printing::documentCounter(ctx, doc.code);
            doc.last = row[nrpx::nr_laatste];
            doc.text = row[nrpx::nr_tekst];
        }
        if (doc.printer) {
            doc.copies = int(printing::printerSettingsRow(ctx, doc.code)[f_usset::uss_copies].toInt());
            // The selector holds its own data and has to be reloaded separately, or it would lag
            // behind the copies read above.
            if (doc.selector)
                doc.selector->load_data();
        }
    }

    // A deque keeps its elements in place when more are added at the end, unlike a vector. The
    // controls and handlers refer to these pages for as long as the form lives, so pages must not
    // be removed or reordered.
    std::deque<DocumentPage> m_pages;
};

} // namespace

// Makes the form available under its name; an instance is built when the registry opens it.
void registerDocumentSettings(FormRegistry& forms)
{
    forms.add<InstDoc2>(formNames::instdoc2);
}

} // namespace orbelin
