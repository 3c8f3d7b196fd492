/*
 * Puts the customer master together from switches, settings and the running application, and
 * handles what happens when a customer is shown, started or saved. Construction has two phases:
 * the constructor takes the switches, and `build` makes the tabs, the header row and the menu.
 * Showing a customer unpacks his opening hours and resets what belonged to the previous one;
 * saving packs the hours again and stamps the changed contacts. An identity card either leads to a
 * known customer or is held until `InitValues` fills a new one. The verdict of the VAT service is
 * kept in the row and shown as a colour.
 */
#include "parties/forms/customer_form.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_detail.h"
#include "parties/form_names.h"
#include "parties/forms/party_controls.h"
#include "parties/party_files.h"
#include "parties/vat_service.h"
#include "platform/values/clock.h"
#include "platform/values/text_cleaning.h"
#include "schema/f_fhpx.h"
#include "schema/f_kppx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "schema/users.h"
#include "ui/button_menu.h"
#include "ui/label.h"

#include "core/file_system.h"
#include "platform/files/workbook.h"
#include "schema/log_controle_btwnummers.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QScopedValueRollback>

namespace orbelin {

using namespace klpx;

// Makes no controls. `build` calls virtual functions, and called from here they would not reach
// the overrides of a subclass.
KivKlanten::KivKlanten(Context& ctx, CustomerFormSwitches switches, CustomerDefaults defaults)
    : KivDataForm(ctx, {.caption = "Beheer klanten", .sizeable = true}, customerOptions()), m_switches(switches),
      m_rules(editor(), defaults), m_history(f_fhpx::table)
{
    // Customers are managed in another application.
    editor().options().rights.allowadd = !ctx.sysvar.facturatie_net;
}

void KivKlanten::build()
{
    m_customerNumber = &label("KlantNummer").named("lblKlantNummer");
    // Created without a parent: further down it is either placed in the content or deleted.
    m_vatShape = new QFrame;
    m_vatShape->setObjectName("shapeVatService");
    m_vatShape->setFixedSize(14, 14);
    m_vatShape->setFrameShape(QFrame::Box);
    // The verdict is shown through the palette's window colour, which Qt paints here only with
    // this on.
    m_vatShape->setAutoFillBackground(true);

    const bool boek = ctx.appl.boek;
    const bool customerData = showsCustomerData();
    // The order of adding is the order of the tabs. With the default switches, customer data
    // shown, and `pontel` and `bezoekopv` off, there are ten: identity, sales, invoicing, info,
    // delivery, contacts, notes, credit, dossier options and accounting.
    std::vector<std::reference_wrapper<Page>> tabs{identityPage()};
    if (customerData)
        tabs.insert(tabs.end(), {salesPage(), invoicingPage()});
    if (!ctx.appl.pontel)
        tabs.push_back(infoPage());
    tabs.insert(tabs.end(), {deliveryPage(), contactPage(), notesPage(), creditPage()});
    if (customerData)
        tabs.push_back(page("Dossier &opties", dossierOptions()));
    if (ctx.sysvar.bezoekopv && !boek)
        tabs.push_back(visitsPage());
    if (m_switches.show_dossieropties2)
        tabs.push_back(page("Dossier &opties2", Item()));
    if (m_switches.show_tab_speciale_prijzen && !boek)
        tabs.push_back(specialPricesPage());
    if (m_switches.show_dossieropties3)
        tabs.push_back(page("Dossier opties 3", Item()));
    if (m_switches.openingsuren_detail)
        tabs.push_back(openingHoursPage());
    if (m_switches.show_tab_bestanden && !boek)
        tabs.push_back(page("Bestanden", Item()));
    tabs.push_back(accountingPage());
    if (m_switches.show_tab_historiek)
        tabs.push_back(historyPage());
    // `Klanten` switches logging on by default, yet under `boek` this tab is still not made.
    if (m_switches.show_tab_logging && !boek)
        tabs.push_back(logPage());
    PageFrame& frame = pages(tabs);
    // Key entry shows only the key.
    frame.showOnlyIf([this] { return editor().status() != RecordStatus::KeyEntry; });

    // The number and the mark beside it show the verdict of the VAT-number service.
    const bool service = ctx.sysvar.optie_vatservice;
    Item vatMark = service ? Item(m_vatShape) : Item();
    // The pointer must not be used after this. `colourVatCheck` keeps to that by returning first
    // when the same option is off.
    if (!service)
        m_vatShape->deleteLater();
    Item labelButton =
        createOnlyIf(m_switches.print_etiket, button("Etiket", [this] {
                                                  forms().open("klanten_etiket_print", {editor().key(), true});
                                              }).always());
    // Offered only while browsing, because reading a card moves to another customer or starts a
    // new one, which would cut across a running edit.
    Item cardButton = button("eID", [this] { readIdentityCard(); })
                          .icon("contact-new")
                          .toolTip("Identiteitskaart lezen")
                          .named("kiveid")
                          .mouseOnly()
                          .tabStop(false)
                          .always()
                          .editOnlyIf([this] { return browsing(); });
    setContent(Column{Row{Fields{{"Klant", masterKey(), cardButton, display(kl_nam).named("KLANTNAAM").width(30)}},
                          createOnlyIf(service, *m_customerNumber), vatMark, identityExtras(), labelButton, Stretch()},
                      frame});
    // Virtual, so a subclass can supply its own menu.
    addActions();
}

void KivKlanten::readIdentityCard()
{
    // The qualifier is needed: without it the name would find this member and not the free
    // function.
    orbelin::readIdentityCard(ctx, [this](const CardHolder& holder) {
        // A holder who is already a customer is shown, and no second customer is started for him.
        const QString known = customerOfCard(ctx, holder);
        if (!known.isEmpty()) {
            editor().showExact(known);
            return;
        }
        // The holder is stored and the flag raised before `nvNew`, since `beforenew` discards a
        // holder when the flag is down. The guard puts the flag back on leaving, also after an
        // exception, while the holder waits for `InitValues`.
        m_cardHolder = holder;
        const QScopedValueRollback reading(m_readingCard, true);
        nvNew();
    });
}

// Also clears a holder left behind when a new customer started from a card was given up before
// `InitValues` used it.
void KivKlanten::beforenew()
{
    KivDataForm::beforenew();
    // A new customer started otherwise takes nothing of a card read before.
    if (!m_readingCard)
        m_cardHolder.reset();
}

void KivKlanten::InitValues()
{
    // Runs first, so that the values of the card replace the defaults where both set a field.
    KivDataForm::InitValues();
    if (!m_cardHolder)
        return;
    // Takes the holder and empties the member in one step, so one card fills one customer.
    const CardHolder holder = *std::exchange(m_cardHolder, std::nullopt);
    // Last name, a space and first name; the same text serves as name and as search name.
    const QString name = UT(holder.LastName) + " " + UT(holder.FirstName);
    record()
        .set(kl_nam, name)
        .set(kl_opv, name)
        .set(kl_str, UT(holder.StreetAndNumber))
        .set(kl_pnr, holder.Postcode.trimmed())
        .set(kl_wpl, UT(holder.city))
        .set(kl_rvc8, holder.NationalIdNumber.trimmed());
}

void KivKlanten::addActions()
{
    KivButtonMenu& menu = actions();
    const auto notBrowsing = [this] { return !browsing(); };
    // Gives an action that keeps its own copy of the form name and reads the key when clicked, so
    // it opens for the customer then shown.
    const auto withCustomer = [this](const QString& form) {
        return [this, form] { forms().open(form, {editor().key()}); };
    };
    if (ctx.appl.boek) {
        menu.addSeparator(notBrowsing);
        menu.addFormItem(
            "Aanpassen Nummers", "UpdKlt", [this] { forms().open("UpdKlt"); }, notBrowsing);
        menu.addFormItem(
            "Aanpassen status", "klanten_updstatus", [this] { forms().open("klanten_updstatus"); }, notBrowsing);
        // Leaves before the last entry too: under `boek` extended search is not offered, even with
        // language "N".
        return;
    }
    if (ctx.appl.fact) {
        menu.addSeparator(notBrowsing);
        menu.addFormItem("Orders", "DocOrd", withCustomer("DocOrd"), notBrowsing);
        menu.addFormItem("LevBons", "DocLvb", withCustomer("DocLvb"), notBrowsing);
        menu.addFormItem("Facturen", "DocFact", withCustomer("DocFact"), notBrowsing);
        menu.addSeparator(notBrowsing);
        if (m_switches.kltprijzen)
            menu.addFormItem("Update klantprijzen", "UpdKlPrz", withCustomer("UpdKlPrz"), notBrowsing);
        // Needs its switch on and `kortmatrix` off; either one alone is not enough.
        if (m_switches.kltkortingen && !ctx.sysvar.kortmatrix)
            menu.addFormItem("Beheer klantkortingen", "KltKor", withCustomer("KltKor"), notBrowsing);
        if (ctx.ms.ms_klantkaart)
            menu.addFormItem("KlantenKaart", "KKaart", withCustomer("KKaart"), notBrowsing);
        if (m_switches.allowExpEmail)
            menu.addFormItem(
                "Export emailadressen", "ExpEmail", [this] { forms().open("ExpEmail"); }, notBrowsing);
        if (ctx.sysvar.interesses) {
            menu.addFormItem(
                "Aanpassen Intressecodes", formNames::intressesupd, [this] { IntressesUpd(); }, notBrowsing);
            menu.addFormItem(
                "Interesses aanpassen", formNames::intressesupdate, [this] { forms().run(formNames::intressesupdate); },
                notBrowsing);
        }
    }
    if (ctx.appl.taal == "N")
        menu.addFormItem(
            "Uitgebreid zoeken", formNames::zoektel, [this] { forms().open(formNames::zoektel); }, notBrowsing);
}

void KivKlanten::IntressesUpd()
{
    forms().run(formNames::intressesupd);
    // The form just run can have changed the customer on screen, so his row is read again
    // afterwards.
    editor().nvReRead();
}

void KivKlanten::record_selected()
{
    colourVatCheck();
    // Forgets whose turnover was read, so that the figures of the previous customer do not pass
    // for those of this one.
    m_turnoverOf.reset();
    if (m_switches.openingsuren_detail)
        m_openingHours = openingHoursOf(record()[kl_openingsuren]);
    // Both are cleared before the history is loaded; otherwise a document or filter chosen for the
    // previous customer would narrow the lines of this one.
    sel_factuur.clear();
    sel_historiek_filter.clear();
    load_historiek();
}

bool KivKlanten::beforesave()
{
    // The boxes are kept outside the row and enter it only here. Without the tab the stored hours
    // stay untouched.
    if (m_switches.openingsuren_detail)
        record().set(kl_openingsuren, storedOpeningHours(m_openingHours));
    if (m_contacts && m_switches.contacten_quorin) {
        // The callback returns true for a contact it changed. With three contacts of which one is
        // marked, that one gets the time and user and loses its mark, so the next save does not
        // stamp it again.
        m_contacts->engine().changeAll([this](db::Row& contact) {
            if (!contact[f_kppx::kp_gewijzigd])
                return false;
            contact.set(f_kppx::kp_datw, ctx.clock.now()).set(f_kppx::kp_userw, ctx.appl.user);
            contact.set(f_kppx::kp_gewijzigd, false);
            return true;
        });
    }
    return true;
}

/// Without `contacten_quorin` a change is stamped at once, else marked and stamped by the save.
void KivKlanten::stampContact()
{
    // There may be no list of contacts or no line in it, and `line()` is asked for only after both
    // are ruled out.
    if (!m_contacts || m_contacts->engine().isEmpty())
        return;
    db::Row& contact = m_contacts->line();
    if (m_switches.contacten_quorin)
        contact.set(f_kppx::kp_gewijzigd, true);
    else
        contact.set(f_kppx::kp_datw, ctx.clock.now()).set(f_kppx::kp_userw, ctx.appl.user);
    refreshform();
}

void KivKlanten::ondernemingsnummer_controleer()
{
    if (!ctx.sysvar.optie_vatservice)
        return;
    db::Row& customer = record();
    const VatCheck check = CheckVatService(ctx, customer[kl_eeg], customer[kl_nbtw], customer[kl_cod], true);
    showVatCheck(ctx, check);
    // Outside an edit the verdict is only shown. In an edit it goes into the row as the number of
    // the status with today's date, and is stored when the customer is saved.
    if (status() == FormStatus::Edit) {
        customer.set(kl_rvn2, Decimal(static_cast<int>(check.status))).set(kl_rvdat2, ctx.clock.today());
        colourVatCheck();
        refreshform();
    }
}

void KivKlanten::colourVatCheck()
{
    if (!ctx.sysvar.optie_vatservice || m_customerNumber == nullptr)
        return;
    const Decimal verdict = record()[kl_rvn2];
    // A default `QColor` is invalid, which here stands for no verdict to show. A 2 gives green and
    // a 3 dark red; any other number falls back to normal weight and the form's own colours, which
    // also wipes the mark of the customer shown before.
    QColor colour;
    if (verdict == Decimal(2))
        colour = QColor(0, 128, 0);
    else if (verdict == Decimal(3))
        colour = QColor(128, 0, 0);
    QLabel* shown = m_customerNumber->qlabel();
    QFont font = shown->font();
    font.setBold(colour.isValid());
    shown->setFont(font);
    QPalette text = shown->palette();
    text.setColor(QPalette::WindowText, colour.isValid() ? colour : palette().color(QPalette::WindowText));
    shown->setPalette(text);
    QPalette fill = m_vatShape->palette();
    fill.setColor(QPalette::Window, colour.isValid() ? colour : palette().color(QPalette::Window));
    m_vatShape->setPalette(fill);
}

/// "L": the checks of the customer's VAT number as a workbook, opened with the desktop's program.
void KivKlanten::exportVatLog()
{
    using namespace log_controle_btwnummers;
    const QString customer = editor().key();
    const std::vector<db::Row> checks = ctx.db.rows(db::Query(log_controle_btwnummers::table)
                                                        .where(lcb_klant == customer)
                                                        .orderBy(log_controle_btwnummers::tag::klant));
    if (checks.empty()) {
        ctx.prompt.tell("Geen gegevens gevonden");
        return;
    }
    Workbook book;
    // Five widths for the five headings and the five cells of each row; a column added to one has
    // to be added to all three.
    book.startSheet({8, 18, 6, 10, 60});
    book.addHeading(
        {{"klant", -1, true}, {"datum", -1, true}, {"door", -1, true}, {"resultaat", -1, true}, {"melding", -1, true}});
    for (const db::Row& check : checks) {
        // The message is cut to 250 characters: one of 300 loses its last 50.
        book.addRow({{check[lcb_klant]},
                     {check[lcb_datum]},
                     {check[lcb_user]},
                     {check[lcb_status]},
                     {check[lcb_melding].left(250)}});
    }
    // The name depends on the customer alone, so a later export for him replaces the earlier file.
    const QString path = QDir(ctx.appl.tempdir).filePath("controle_btwnummers_klant_" + customer + ".xls");
    QFile file(path);
    // A failed open ends the test before the write is tried; a write that returns a negative count
    // is reported in the same way.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(book.bytes()) < 0) {
        ctx.prompt.warn(FileError::writing(path, file.errorString()).message());
        return;
    }
    // Closing writes out what is still buffered, so the program that opens the file next finds it
    // complete.
    file.close();
    FileOpen(ctx, path);
}

} // namespace orbelin
