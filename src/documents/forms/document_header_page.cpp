// The header pages of the document window: what every kind shows of its customer and terms, and what only one kind has.

#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "documents/document_header.h"
#include "documents/forms/document_form.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "projects/form_names.h"
#include "reference/form_names.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_kapx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_pjhpx.h"
#include "schema/klpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"
#include "schema/prog_tarieven.h"
#include "schema/rkpx.h"
#include "schema/transp.h"
#include "schema/users.h"
#include "ui/builder.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/edit_box.h"

namespace orbelin {

namespace {

/// Percentages of the terms: two digits and two decimals.
constexpr char percentMask[] = "99.99";

} // namespace

// The line above the pages has three layouts, and the first rule that applies wins: a description
// of the document, then currency with maker, then the plain line with h.mntafk. A kind with both
// titleDescription and titleShowsCurrencyAndMaker therefore gets the description and never reaches
// the history button.
Item DocumentForm::aboveThePages()
{
    const DocumentKindRules& rules = rulesOf(m_kind);
    if (rules.titleDescription)
        return Fields{{rules.numberTitle, masterKey(), display(h.naam),
                       display(rules.titleDescription.field()).width(30), display(h.dat)}};
    if (rules.titleShowsCurrencyAndMaker) {
        // The record holds only the currency code; the box looks up its description in mntpx. It
        // gets a function rather than a value, so that it follows the record shown.
        DescriptionBox& currency =
            make<DescriptionBox>(mntpx::tag::mntcod, mntpx::mt_oms, [this] { return record().value(h.mnt); });
        Labelled title{rules.numberTitle, masterKey(), display(h.naam), currency.width(20), display(h.dat)};
        if (rules.customerHistoryButton) {
            Button& history = button("Klanthistoriek", [this] { forms().open("prthist", {record()[h.klt]}); })
                                  .always()
                                  .tabStop(false);
            // The form may not be registered in this program, so the button is tied to that test
            // instead of opening a form that does not exist.
            history.editOnlyIf([this] { return forms().isRegistered("prthist"); });
            title.items.emplace_back(history);
        }
        // Under the customer's name stands who made the document, by name: the page below holds the choice of it.
        DescriptionBox& madeBy =
            make<DescriptionBox>(users::tag::code, users::us_naam, [this] { return record().value(h.opmaak.field()); });
        // The empty item fills the place under the number, which puts the maker's name in the
        // column of the customer's name.
        return Fields{title, {"", Item(), madeBy.width(20)}};
    }
    return Fields{{rules.numberTitle, masterKey(), display(h.naam), display(h.mntafk), display(h.dat)}};
}

// Gives a control its editing condition. The editor is asked whenever the condition is evaluated,
// so a field can close or open again while the window stays open. The field is captured by
// reference and must outlive the control; the fields of the schema do.
std::function<bool()> DocumentForm::changeableWithLines(const db::AnyField& field)
{
    return [this, &field] { return m_document.mayChange(field); };
}

// The customer's code passes two steps. CheckOK decides whether the code may stay, and onChange
// lets the editor take over what follows from the new customer before the screen is refreshed.
KeyInput& DocumentForm::customerInput()
{
    const bool filter = rulesOf(m_kind).customerFilter;
    KeyInput& customer = key(h.klt, {.mainindex = klpx::tag::code,
                                     .opzform = formNames::serklt,
                                     .filtform = filter ? formNames::filtklant : QString(),
                                     .dataform = formNames::klanten,
                                     .nulllead = true});
    customer.editOnlyIf(changeableWithLines(h.klt))
        .CheckOK([this, &customer] {
            // The check reads the code from the input itself. Message and verdict are separate: a
            // customer can be accepted with a message, which is then shown as a notice while the
            // code stays.
            const CustomerCheck check = checkCustomer(ctx, m_kind, customer.code());
            if (!check.message.isEmpty())
                ctx.prompt.tell(check.message);
            return check.accepted;
        })
        .onChange([this] {
            m_document.customerChosen();
            refreshform();
        });
    return customer;
}

// Shows the description and stores the code mt_cod. currencyChosen() is hooked to leaving the
// field, not to a change, so it also runs when the user passes through without choosing another
// currency.
ComboBox& DocumentForm::currencyInput()
{
    ComboBox& currency = combo(h.mnt, Choices::of(mntpx::mt_oms, mntpx::mt_cod));
    currency.editOnlyIf(changeableWithLines(h.mnt)).onLeave([this] {
        currencyChosen(ctx, m_kind, record());
        refreshform();
    });
    return currency;
}

// The search is limited to projects of the document's customer. That condition is a function, so
// it uses the customer in the record at the time of the search and not the one present when the
// page was built.
Item DocumentForm::projectInput()
{
    // Only an access key or the refusal of a save without it puts the cursor here.
    KeyInput& project = key(h.pj, {.mainindex = f_pjhpx::tag::code,
                                   .opzform = formNames::project_search,
                                   .first = [this] { return f_pjhpx::ph_klt == record()[h.klt]; },
                                   .nulllead = true});
    project.tabStop(false);
    return project.described(f_pjhpx::ph_klnam);
}

// The origin must be filled in, and a new one is passed on to originChosen(), which works on the
// record; the refresh after it shows what that changed.
Item DocumentForm::originInput()
{
    KeyInput& origin = key(h.oorspr.field(), {.mainindex = oorspr::tag::code,
                                              .opzform = formNames::seroor,
                                              .dataform = formNames::oorsprong,
                                              .allowblank = false});
    // An empty origin is refused; the user is told why the cursor stays.
    origin.CheckOK([this, &origin] {
        // The code is trimmed first, so a code of spaces only counts as missing.
        if (!origin.code().trimmed().isEmpty())
            return true;
        ctx.prompt.tell("Oorsprong ontbreekt");
        return false;
    });
    origin.onChange([this] {
        originChosen(ctx, m_kind, record());
        refreshform();
    });
    return origin.described(oorspr::or_oms);
}

// The list shows names and stores ag_cod. The field is a parameter because pages bind it
// differently: h.agent on the customer and return pages, oh_vtw on the quote. It may be left
// empty.
ComboBox& DocumentForm::agentInput(const db::AnyField& field)
{
    return combo(field, Choices::of(agpx::ag_naam, agpx::ag_cod)).allowEmpty().width(24);
}

// The list shows user names but stores us_init, so that is what the record holds for the maker. An
// empty choice is allowed.
ComboBox& DocumentForm::userInput(const db::AnyField& field)
{
    return combo(field, Choices::of(users::us_naam, users::us_init)).allowEmpty().width(24);
}

Item DocumentForm::commissionInput()
{
    TextBox& commission = text(h.stkom.field()).mask(percentMask);
    // The limits are narrower than the mask: 99.50 fits the mask but is refused, while 0 and 99
    // are both accepted.
    commission.showOnlyIf([this] { return ctx.ms.ms_kommissie; }).onValidate([this] {
        const Decimal value = h.stkom.in(record());
        return value >= 0 && value <= 99;
    });
    // The commission and its label show only where the firm works with commissions.
    return Row{label("Komm. %").shownWith({&commission}), commission};
}

Item DocumentForm::termsShown()
{
    // The terms come from the customer; the document shows them and offers no way to change them.
    std::vector<Labelled> lines{
        {"Betalingsvw", combo(h.bvw.field(), inCapitals(bwpx::bw_oms, bwpx::bw_cod)).readOnly()}};
    // The line is added only for a kind whose rules name a field for delivery terms. The other
    // terms are bound without such a test, so a kind that uses this block must have the fields
    // bvw, kkon and glkort.
    rulesOf(m_kind).deliveryTerms.with([&](const db::TextField& terms) {
        lines.push_back({"Leveringsvw", combo(terms, inCapitals(lwpx::lw_oms, lwpx::lw_cod)).readOnly()});
    });
    lines.push_back({"Fin. Korting %", text(h.kkon.field()).mask(percentMask).readOnly(), "Globale korting",
                     text(h.glkort.field()).mask(percentMask).readOnly()});
    if (rulesOf(m_kind).showsCustomerSort)
        lines.push_back({"Soort", combo(h.srt, choicesOf(lists::tKlantSoort())).readOnly()});
    return Fields(std::move(lines));
}

// The account and VAT rate that the header holds as standard. Both follow changeableWithLines(),
// so the editor decides for each of them separately whether it can still be changed. The VAT
// choices come from the settings in ctx.ms.
Item DocumentForm::standardInputs()
{
    KeyInput& account =
        key(h.stimp.field(), {.mainindex = rkpx::tag::code, .opzform = formNames::serimp, .dataform = formNames::impu});
    account.editOnlyIf(changeableWithLines(h.stimp.field()));
    return Group("Standaard", Fields{{"Rekeningnr", account.described(rkpx::rk_oms)},
                                     {"BTW-tarief", combo(h.stbtw.field(), choicesOf(ctx.ms.tbtw))
                                                        .editOnlyIf(changeableWithLines(h.stbtw.field()))
                                                        .width(12)}});
}

// Each kind that uses this block must have h.trans; h.transkost is optional, and without it the
// tick box is left out.
Item DocumentForm::transportInputs()
{
    KeyInput& transporter =
        key(h.trans.field(),
            {.mainindex = transp::tag::code, .opzform = formNames::sertransp, .dataform = formNames::transp});
    std::vector<Labelled> lines{{"Transporteur", transporter.described(transp::tr_naam)}};
    // The mouse alone ticks it: Enter passes it by.
    if (h.transkost)
        lines.push_back({"", check("Verrekenen transportkosten?", h.transkost.field()).tabStop(false)});
    return Fields(std::move(lines));
}

// Every kind that uses this block has the tick box; the rate and its button appear only where the
// header has progTarief. Choosing another rate has no handler here: the editor recalculates when
// the button is pressed, and the refresh then shows the result.
Item DocumentForm::programmingInputs()
{
    std::vector<Labelled> lines{{"", check("Geen programmatiekost aanrekenen", h.geenProgrammatie.field())}};
    if (h.progTarief) {
        Button& recalculate = button("Herbereken", [this] {
            m_document.recalculateProgramming();
            refreshform();
        });
        lines.push_back({"Prog Tarief",
                         combo(h.progTarief.field(), Choices::of(prog_tarieven::pt_oms, prog_tarieven::pt_code))
                             .allowEmpty()
                             .width(24),
                         recalculate.tabStop(false)});
    }
    return Fields(std::move(lines));
}

// Offers the delivery addresses of the document's customer, sorted by name, and stores the code
// ka_cod. The list depends on the customer: without dependingOn() it could go on showing the
// addresses of the customer chosen before. It may be left empty.
ComboBox& DocumentForm::addressChoice()
{
    ComboBox& address = combo(h.levad.field(), Choices::of(f_kapx::ka_nam, f_kapx::ka_cod,
                                                           [this] {
                                                               return db::Query(f_kapx::table)
                                                                   .where(f_kapx::ka_ref == record()[h.klt])
                                                                   .orderBy({f_kapx::ka_nam});
                                                           })
                                                   .dependingOn([this] { return record().value(h.klt); }))
                            .allowEmpty()
                            .width(30);
    address.editOnlyIf(changeableWithLines(h.levad.field()));
    return address;
}

// Puts the choice of a known address above the fields that hold the address as text. Name and
// street each ask the editor about their own field.
Item DocumentForm::deliveryAddressInputs(const db::TextField& name, const db::TextField& street,
                                         const db::TextField& postcode, const db::TextField& town)
{
    ComboBox& address = addressChoice();
    const PostcodeInput place = postcodeInput(*this, postcode, town);
    // Postcode and town are entered through three controls that belong together. All three follow
    // the condition of the town field, so they open and close as one and the postcode cannot be
    // open while the town is closed.
    for (Control* free : std::initializer_list<Control*>{&place.post, &place.gemeente, &place.gemeente2})
        free->options().editonlyif = changeableWithLines(town);
    return Group("Leveringsadres", Fields{{"Leveringadres", address},
                                          {"Naam", text(name).editOnlyIf(changeableWithLines(name))},
                                          {"Straat", text(street).editOnlyIf(changeableWithLines(street))},
                                          {"Gemeente", place.item()}});
}

// The kind's rules choose one of three builders. The customer page is returned after the switch,
// so that every path returns a page.
Page& DocumentForm::headerPage()
{
    switch (rulesOf(m_kind).headerPage) {
    case HeaderPage::Addressee:
        return quoteHeaderPage();
    case HeaderPage::Return:
        return returnHeaderPage();
    case HeaderPage::Customer:
        break;
    }
    return customerHeaderPage();
}

/// Page "Klant" of orders, delivery notes, invoices and credit notes.
Page& DocumentForm::customerHeaderPage()
{
    // The page is put together from lists, because the rules add or leave out rows: the town on
    // the left, and on the right the delivery term, the free address and the stock switch. The
    // order in which rows are added is the order on the page.
    const DocumentKindRules& rules = rulesOf(m_kind);
    std::vector<Labelled> customer{{rules.customerLabel, customerInput().described(klpx::kl_opv)}};
    rules.townShown.with([&](const db::TextField& town) { customer.push_back({"Gemeente", display(town)}); });
    customer.push_back({rules.referenceLabel, text(h.ref)});
    customer.push_back({"Oorsprong", originInput()});
    customer.push_back({"Muntcode", currencyInput()});
    customer.push_back({"Agent", agentInput(h.agent), commissionInput()});
    customer.push_back({"Datum", date(h.dat)});
    customer.push_back({"&Project", projectInput()});

    std::vector<Item> right{standardInputs(), transportInputs(), programmingInputs()};
    // h.levdd stands for the whole term: when it is present, levww and levjj are used without a
    // test of their own. The direct delivery box belongs to this block too, so a kind without a
    // delivery term does not show it even if its rules name the field.
    if (h.levdd) {
        Button& copy = button("Aanpassen", [this] {
            m_document.copyDeliveryTerm();
            refreshform();
        });
        std::vector<Labelled> term{{"Beloofde lev.termijn", text(h.levdd.field()).mask("99"),
                                    text(h.levww.field()).mask("99"), text(h.levjj.field()).mask("9999"),
                                    copy.tabStop(false)}};
        rules.directDelivery.with([&](const db::LogicalField& direct) {
            term.push_back({"", check("Rechtstreekse levering", direct).tabStop(false)});
        });
        right.push_back(Fields(std::move(term)));
    }
    // The rules point to four fields in a fixed order: name, street, postcode, town. It must match
    // the parameters of deliveryAddressInputs(), as all four are text fields and the compiler
    // would not notice a swap. A null pointer means that the kind has no typed address.
    if (const auto* address = rules.freeAddress)
        right.push_back(deliveryAddressInputs(*(*address)[0], *(*address)[1], *(*address)[2], *(*address)[3]));
    std::vector<Labelled> made{{"Opgemaakt door", userInput(h.opmaak.field())}};
    // Only a kind whose rules name a stock switch gets this box. The editor decides whether it can
    // still be ticked, and it is kept off the tab order.
    rules.stockSwitch.with([&](const db::LogicalField& stock) {
        made.push_back({"", check("Aanpassen stock", stock).editOnlyIf(changeableWithLines(stock)).tabStop(false)});
    });
    right.push_back(Fields(std::move(made)));

    return page("&Klant", Row{Column{Group("Klantgegevens", Fields(std::move(customer))), termsShown(), Stretch()},
                              Column(std::move(right))});
}

/// Page "Gegevens" of a quote: to a customer, or to a prospect whose address is typed.
Page& DocumentForm::quoteHeaderPage()
{
    using namespace f_ofhpx;
    // The return type is written out because a lambda would otherwise deduce a plain TextBox and
    // return a copy instead of the control on the page. Each box asks the editor about its own
    // field.
    const auto addressee = [this](const db::TextField& field) -> TextBox& {
        return text(field).editOnlyIf(changeableWithLines(field));
    };
    TextBox& firstName = addressee(oh_naam1);
    // Only the first name line reports to the editor when it is left; the second is an ordinary
    // field. No refresh follows here.
    firstName.onLeave([this] {
        m_document.nameLineLeft();
        return true;
    });
    const PostcodeInput place = postcodeInput(*this, oh_pnr, oh_wpl);
    // As with the delivery address, the three controls of postcode and town share the condition of
    // the town, here oh_wpl.
    for (Control* part : std::initializer_list<Control*>{&place.post, &place.gemeente, &place.gemeente2})
        part->options().editonlyif = changeableWithLines(oh_wpl);
    // The customer stands here without the description beside it that the other header pages show,
    // as the name has its own fields below.
    Item customer = Group("Klantgegevens", Fields{{"Klant", customerInput()},
                                                  {"Naam", firstName},
                                                  {"", addressee(oh_naam2)},
                                                  {"Straat", addressee(oh_straat)},
                                                  {"Gemeente", place.item()},
                                                  {"Tel", addressee(oh_tel), "Fax", addressee(oh_fax)},
                                                  {"Gsm", addressee(oh_gsm)},
                                                  {"E-mail", addressee(oh_email)}});
    // These fields can be changed whatever the lines hold, except the currency, which keeps its
    // condition from currencyInput().
    Item quote = Group("Offertegegevens",
                       Fields{{"Omschrijving", text(oh_oms)},
                              {"Datum creatie", date(oh_dat), "Indienen tegen", date(oh_tegen)},
                              {"Tav", text(oh_kontakt)},
                              {"Leveringstermijn", text(oh_levtermijn)},
                              {"Opgemaakt door", userInput(oh_beheer)},
                              {"Opgevolgd door", agentInput(oh_vtw)},
                              {"Taal", combo(oh_taal, choicesOf(lists::talen(ctx))).width(12).onChange([this] {
                                   // languageChosen() works on the record, so the refresh must
                                   // come after it for the page to show its effect. It runs on a
                                   // change only, not each time the field is left.
                                   languageChosen(ctx, m_kind, record());
                                   refreshform();
                               })},
                              {"Munt", currencyInput()},
                              {"&Project", projectInput()}});
    return page("&Gegevens",
                Row{Column{customer, Stretch()}, Column{quote, Group("Programmatie", programmingInputs()), Stretch()}});
}

/// Page "Klant" of a return slip: its terms can be changed, and it has no project, origin or programming.
Page& DocumentForm::returnHeaderPage()
{
    using namespace f_hrpx;
    // Makes the three percentage boxes of this page, each limited to 0 to 100. Here too the return
    // type is needed to hand back the control itself.
    const auto percent = [this](const db::NumberField& field) -> TextBox& {
        return spinner(field).range(0, 100).mask(percentMask);
    };
    // Bound to hr_trans directly and without the tick box for transport costs that
    // transportInputs() can add.
    KeyInput& transporter =
        key(hr_trans, {.mainindex = transp::tag::code, .opzform = formNames::sertransp, .dataform = formNames::transp});
    // The fields are named from f_hrpx instead of through h, so this page can serve return slips
    // only. Payment and delivery terms may be emptied here, whereas the customer's sort stays
    // read-only as on the customer page.
    Item customer = Group("Klantgegevens",
                          Fields{{"Code klant", customerInput().described(klpx::kl_opv)},
                                 {"Ref klant", text(hr_ref)},
                                 {"Muntcode", currencyInput()},
                                 {"Datum", date(hr_dat)},
                                 {"Agent", agentInput(hr_agent), commissionInput()},
                                 {"Betalingsvw", combo(hr_bvw, inCapitals(bwpx::bw_oms, bwpx::bw_cod)).allowEmpty()},
                                 {"Leveringsvw", combo(hr_lvw, inCapitals(lwpx::lw_oms, lwpx::lw_cod)).allowEmpty()},
                                 {"Verminderings %", percent(hr_vermind), "Fin. Korting %", percent(hr_kkon)},
                                 {"Globale korting", percent(hr_glkort)},
                                 {"Soort", combo(hr_srt, choicesOf(lists::tKlantSoort())).readOnly()}});
    // The delivery address is only chosen from the customer's list; there are no fields to type
    // one, so addressChoice() is used by itself.
    return page("&Klant", Row{Column{customer, Stretch()},
                              Column{standardInputs(), Fields{{"Transporteur", transporter.described(transp::tr_naam)}},
                                     Fields{{"Leveringsadres", addressChoice()}}, Stretch()}});
}

} // namespace orbelin
