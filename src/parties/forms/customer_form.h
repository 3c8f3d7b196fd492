#pragma once

#include "dataentry/forms/data_form.h"
#include "dataentry/identity_card.h"
#include "parties/customer_history.h"
#include "parties/customer_record.h"
#include "parties/opening_hours.h"
#include "platform/db/row_set.h"

#include <QHash>

class QFrame;

namespace orbelin {

class KivDataDetail;
class Label;

/// The switches with which a customer form chooses its tabs and entries.
struct CustomerFormSwitches {
    bool kltprijzen = true;
    bool kltkortingen = true;
    bool show_dossieropties2 = false;
    bool show_dossieropties3 = false;
    bool show_tab_bestanden = false;
    bool show_tab_logging = false;
    /// The tab "Speciale prijzen": the customer's own prices and discounts per article.
    bool show_tab_speciale_prijzen = false;
    /// The tab "Historiek" with the customer's invoiced lines.
    bool show_tab_historiek = false;
    /// The tab "Openingsuren", which keeps the opening hours.
    bool openingsuren_detail = false;
    bool show_taal_leveradres = false;
    bool contacten_quorin = false;
    bool allowExpEmail = false;
    /// The button that prints an address label.
    bool print_etiket = false;
};

/// The customer master: who the customer is, how it is sold to and invoiced, its delivery addresses, contacts,
/// visits and log. Each tab is made by a function of its own; the rules are those of CustomerRules.
class KivKlanten : public KivDataForm {
public:
    KivKlanten(Context& ctx, CustomerFormSwitches switches = {}, CustomerDefaults defaults = {});

    const CustomerFormSwitches& switches() const { return m_switches; }
    /// "Controleer": asks the VAT-number service; in the edit state the verdict is stored.
    void ondernemingsnummer_controleer();
    /// Sets and clears interests of every customer, then shows the customer again.
    void IntressesUpd();
    /// The eID button: shows the customer of the identity card in the reader, or starts a new customer that the
    /// card's holder fills once its number is confirmed.
    void readIdentityCard();
    /// Reads the lines of the tab "Historiek" again for the chosen document and filter; nothing without the tab.
    void load_historiek();

    friend bool KlantLog_Add(KivKlanten& form, const QString& customer, const QString& text, const QString& type);

protected:
    /// Builds the form; a subclass calls it at the end of its constructor.
    void build();

    /// What the tab "Dossier opties" holds; nothing here.
    virtual Item dossierOptions() { return Item(); }
    /// The tabs "Data", "Fakturatie" and "Dossier opties" exist.
    virtual bool showsCustomerData() const { return true; }
    /// What "Gegevens" holds beside its own fields.
    virtual Item identityExtras() { return Item(); }
    /// The customer's entries of the "Acties" menu.
    virtual void addActions();

    void record_selected() override;
    bool beforesave() override;
    void beforenew() override;
    void InitValues() override;

    bool browsing() const { return status() == FormStatus::Browse; }
    bool couplings() const { return !setfilter(); }

private:
    Page& identityPage();
    Page& salesPage();
    Page& invoicingPage();
    Page& infoPage();
    Page& deliveryPage();
    Page& contactPage();
    Page& notesPage();
    Page& creditPage();
    Page& visitsPage();
    Page& accountingPage();
    Page& logPage();
    Page& specialPricesPage();
    Page& historyPage();
    Page& openingHoursPage();
    Item turnoverTable();
    const TurnoverYear& turnoverOf(int row);
    Item postcode(Binding code, Binding municipality, bool readOnly = false, Action changed = {});
    void stampContact();
    void colourVatCheck();
    void exportVatLog();

    CustomerFormSwitches m_switches;
    CustomerRules m_rules;
    /// The holder of the card read, for the new customer that the eID button started.
    std::optional<CardHolder> m_cardHolder;
    bool m_readingCard = false;
    Label* m_customerNumber = nullptr;
    QFrame* m_vatShape = nullptr;
    KivDataDetail* m_contacts = nullptr;
    KivDataDetail* m_log = nullptr;
    KivDataDetail* m_specialPrices = nullptr;
    /// The names of the articles on the tab "Speciale prijzen", each looked up once.
    QHash<QString, QString> m_articleNames;

    // The tab "Lobrak": the turnover of the customer that was last shown, read again when the tab comes to the front.
    std::array<TurnoverYear, 5> m_turnover;
    std::optional<QString> m_turnoverOf;
    // The boxes of the tab "Openingsuren", which the save writes into kl_openingsuren.
    OpeningHours m_openingHours;
    // The tab "Historiek".
    QString sel_factuur;
    QString sel_historiek_filter;
    db::RowSet m_history;
    Decimal m_historyTotal;
};

/// Adds a line of now, by this user, of kind "I" when none is given, to the lines on the form's tab "Logging"; it is
/// stored with the customer's save. The line belongs to the customer shown. False when the form has no log or the line
/// cannot be added. One of the named procedures that the program offers; nothing in the program calls it now.
bool KlantLog_Add(KivKlanten& form, const QString& customer, const QString& text, const QString& type = {});

/// `klanten`, the customer form as users open it: with its log, the right that hides the commercial tabs, the options
/// of the dossier, and its own "Acties".
class Klanten : public KivKlanten {
public:
    explicit Klanten(Context& ctx, CustomerFormSwitches switches = {.show_tab_logging = true});

protected:
    Item dossierOptions() override;
    bool showsCustomerData() const override;
    Item identityExtras() override;
    void addActions() override;
};

} // namespace orbelin
