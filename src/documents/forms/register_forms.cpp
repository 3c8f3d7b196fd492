/*
 * Fills the form registry with the windows and look-ups of the sales documents, and lets other
 * code add to the windows. Nothing is opened here: the registry gets option sets and factories,
 * and a form comes into being when its name is asked for. Most look-ups are a plain
 * KivBrowseSearch with options; the two for invoices are classes of their own, because their
 * number column asks the form itself for its group. Invoices and credit notes share one window
 * name, so the kind of such a window is settled from the arguments as it is created, and an
 * extension has to test the kind again.
 */
#include "documents/forms/register_forms.h"

#include "core/form_names.h"
#include "documents/form_names.h"
#include "documents/forms/document_form.h"
#include "documents/forms/quote_pages.h"

#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofhpx.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_contract.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {

namespace {

// Goes to the number column that each look-up returns and also to nullleadpos() of the project
// columns, so a change here reaches both.
constexpr int numberDigits = 8;

/// The name of the window of a kind; invoices and credit notes share theirs.
QString formNameOf(DocumentKind kind)
{
    // Registering and extending both take the name from here, so an extension always lands on the
    // name under which the window of its kind is registered.
    return rulesOf(kind).formName;
}

/// Invoices or credit notes, as the caller's group says; typed numbers are sought under that kind.
class InvoiceSearch : public KivBrowseSearch {
public:
    // `this` is handed on before the base class is constructed, so options() may only store it; it
    // is static and captures the pointer without using the object.
    explicit InvoiceSearch(Context& ctx) : KivBrowseSearch(ctx, options(this)) {}

protected:
    bool opening() override
    {
        // The group comes with the request, so the caption can be chosen no earlier than at
        // opening. Any group other than codes::invoiceLetter gives the caption of the credit
        // notes.
        const bool invoices = LookupRequest::of(parameters()).groep == codes::invoiceLetter;
        setCaption(invoices ? "Opzoeken facturen" : "Opzoeken kredietnota's");
        return KivBrowseSearch::opening();
    }

private:
    static LookupOptions options(InvoiceSearch* self)
    {
        using namespace f_hfpx;
        // This caption is provisional: opening() replaces it once the group is known.
        return {.caption = "Opzoeken facturen",
                .table = f_hfpx::table,
                .returnkey = hf_nr,
                .regfrm = "SRFAC",
                .columns = {GridColumn("Nummer", hf_nr, tag::faktuur, numberDigits).groep([self] {
                                // Runs when the column asks for its group, not while options()
                                // builds the list; at that moment the form is not yet constructed.
                                // The look-up must therefore outlive its columns' use of this
                                // function.
                                return self->GrFilt();
                            }),
                            {"Klantnaam", hf_naam, tag::opv},
                            {"Datum", hf_dat},
                            {"P", hf_afd},
                            {"Referentie", hf_ref},
                            {"Omschrijving", hf_oms}},
                .bottom = true};
    }
};

/// The invoice history, by kind and number like the open invoices.
class BookedInvoiceSearch : public KivBrowseSearch {
public:
    explicit BookedInvoiceSearch(Context& ctx) : KivBrowseSearch(ctx, options(this)) {}

private:
    // Differs from the open invoices in its table and fields, and in having fixedWhenAdjusting
    // where the other has bottom. Both give "SRFAC" as regfrm.
    static LookupOptions options(BookedInvoiceSearch* self)
    {
        using namespace f_fhhpx;
        return {.caption = "Opzoeken facturen",
                .table = f_fhhpx::table,
                .returnkey = fhh_nr,
                .regfrm = "SRFAC",
                .columns = {GridColumn("Nummer", fhh_nr, tag::faktuur, numberDigits).groep([self] {
                                return self->GrFilt();
                            }),
                            {"Klantnaam", fhh_naam, tag::naam},
                            {"Datum", fhh_dat},
                            {"P", fhh_afd},
                            {"Referentie", fhh_ref},
                            {"Omschrijving", fhh_oms}},
                // Its object keeps the look-up's default name.
                .fixedWhenAdjusting = true};
    }
};

} // namespace

void registerDocumentForms(FormRegistry& forms)
{
    // The quote window runs these two by name: shortcut() disables its menu entry while
    // formNames::brieven is not registered, and passNoteGate() runs formNames::offerte_paswoord
    // before it shows the note.
    registerQuoteDialogs(forms);
    {
        using namespace f_hlpx;
        // Each look-up has a block of its own because the schema namespaces reuse names such as
        // `tag`; with two of them open at once, tag::opv would be ambiguous.
        forms.add<KivBrowseSearch>(formNames::levbon_search,
                                   LookupOptions{.caption = "Opzoeken leveringsbons",
                                                 .table = f_hlpx::table,
                                                 .returnkey = hl_nrl,
                                                 .regfrm = "SERLEVB",
                                                 .columns = {{"Klantnaam", hl_naam, tag::opv},
                                                             {"Nummer", hl_nrl, tag::levering, numberDigits},
                                                             {"Datum", hl_dat},
                                                             {"P", hl_afd},
                                                             {"Referentie", hl_ref},
                                                             {"Omschrijving", hl_oms, tag::oms}},
                                                 .bottom = true});
    }
    // Added as a class rather than as options, since its group function needs a pointer to the
    // form that is being made.
    forms.add<InvoiceSearch>(formNames::factuur_search);
    {
        using namespace f_hopx;
        // The project column names no tag, unlike the name and number columns, and asks for
        // createindex() instead. The look-up of the quotes does the same.
        forms.add<KivBrowseSearch>(
            formNames::serord,
            LookupOptions{.caption = "Opzoeken orders",
                          .table = f_hopx::table,
                          .returnkey = ho_nr,
                          .regfrm = "SERORD",
                          .columns = {{"Klantnaam", ho_naam, tag::opv},
                                      {"Nummer", ho_nr, tag::order, numberDigits},
                                      {"P", ho_afd},
                                      {"Datum", ho_dat},
                                      {"Referentie", ho_ref, tag::ref},
                                      {"Magazijnbon", ho_magnr},
                                      {"Omschrijving", ho_oms, tag::oms},
                                      GridColumn("Project", ho_pj).createindex().nullleadpos(numberDigits)},
                          .bottom = true});
    }
    {
        using namespace f_magpx;
        forms.add<KivBrowseSearch>(formNames::sermag,
                                   LookupOptions{.caption = "Opzoeken magazijnbons",
                                                 .table = f_magpx::table,
                                                 .returnkey = mg_code,
                                                 .regfrm = "SERMAG",
                                                 .columns = {{"Klantnaam", mg_naam, tag::naam},
                                                             {"Nummer", mg_code, tag::code, numberDigits},
                                                             {"Datum", mg_dat},
                                                             {"Klant", mg_klt, tag::klant},
                                                             {"P", mg_afd}},
                                                 .bottom = true});
    }
    {
        using namespace f_ofhpx;
        forms.add<KivBrowseSearch>(
            formNames::offerte_search,
            LookupOptions{.caption = "Opzoeken offertes",
                          .table = f_ofhpx::table,
                          .returnkey = oh_nr,
                          .regfrm = "SEROFF",
                          .columns = {{"Klantnaam", oh_opv, tag::opv},
                                      {"Nummer", oh_nr, tag::ofcod, numberDigits},
                                      {"Datum", oh_dat},
                                      {"Kontakt", oh_kontakt},
                                      {"Omschrijving", oh_oms, tag::oms},
                                      GridColumn("Projectnr", oh_pj).createindex().nullleadpos(numberDigits)},
                          .bottom = true});
    }
    {
        using namespace f_hrpx;
        // tag::levering is the one of f_hrpx here, although the delivery notes use the same name:
        // the using directive of the block decides which table's tag is meant.
        forms.add<KivBrowseSearch>(formNames::retour_search,
                                   LookupOptions{.caption = "Opzoeken retourbons",
                                                 .table = f_hrpx::table,
                                                 .returnkey = hr_nr,
                                                 .regfrm = "SERRETB",
                                                 .columns = {{"Klantnaam", hr_naam, tag::opv},
                                                             {"Nummer", hr_nr, tag::levering, numberDigits},
                                                             {"Datum", hr_dat},
                                                             {"P", hr_afd},
                                                             {"Referentie", hr_ref},
                                                             {"Omschrijving", hr_oms, tag::oms}},
                                                 .bottom = true});
    }
    forms.add<BookedInvoiceSearch>(formNames::serfact2);

    // These four kinds have a window name each, so the kind can be fixed at registration. It is
    // captured by value, because the factory is called after the loop variable is gone. A new kind
    // with its own window has to be added to this list.
    for (const DocumentKind kind :
         {DocumentKind::Quote, DocumentKind::Order, DocumentKind::DeliveryNote, DocumentKind::ReturnSlip})
        forms.add(formNameOf(kind), [kind](Context& ctx) { return std::make_unique<DocumentForm>(ctx, kind); });
    // One registration serves invoices and credit notes, as formNameOf() gives both the same name.
    // Which of the two the window becomes is decided anew for each one from its arguments.
    forms.addWithArguments(formNameOf(DocumentKind::Invoice), [](Context& ctx, const FormArguments& arguments) {
        return std::make_unique<DocumentForm>(ctx, DocumentForm::invoiceKindOf(arguments));
    });
}

void extendDocumentForm(FormRegistry& forms, DocumentKind kind, std::function<void(DocumentForm&)> extension)
{
    // The extension is moved into the stored function, which keeps it for the windows still to
    // come; the kind is kept beside it for the test below.
    forms.extend(formNameOf(kind), [kind, extension = std::move(extension)](KivForm& form) {
        // A reference cast, so a form of another class under this name throws std::bad_cast
        // instead of being passed over.
        auto& document = dynamic_cast<DocumentForm&>(form);
        // The shared name brings both kinds here: an extension meant for invoices is also reached
        // when the window is made for a credit note, and is then skipped.
        if (document.document().kind() == kind)
            extension(document);
    });
}

} // namespace orbelin
