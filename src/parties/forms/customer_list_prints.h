#pragma once

#include "parties/customer_lists.h"
#include "printing/forms/print_dialog.h"

namespace orbelin {

class FormRegistry;

/// `prtklt2`, "Afdrukken klanten" of the customer form: the customer list, address labels, the customers due for a
/// visit and the customer card. Its selections start afresh each time it opens; the list and the labels share them.
class PrtKlt2 : public KivMultiPrint {
public:
    explicit PrtKlt2(Context& ctx);

    QString sland;
    QString stype;
    QString sagent;
    QString staal;
    QString spostnr;
    QString gem;
    bool sel_kp = false;
    bool sel_titel = false;
    QString sel_tav;
    int sel_geblokkeerd = 1;
    QDate sel_datum;
    QDate sel_dat;
    /// The customer of the card.
    QString klant;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(bool list);
};

/// `kivprtklt`, "Afdrukken klanten" with status, subtype, sector and interests: lists and labels per customer or per
/// contact, the customer card with or without its delivery addresses and contacts, and the mailing file.
class KivPrtKlt : public KivMultiPrint {
public:
    explicit KivPrtKlt(Context& ctx);

    QString klant;
    QString land;
    QString typeklant;
    QString typeklant2;
    QString soortklant = "G";
    QString agent;
    QString taal;
    QString postnr;
    QString gem;
    QString sector;
    QString intresses;
    int intresses_selectie = 1;
    bool afdkp = false;
    bool mailingon = false;
    bool sel_klantfiche_leveringsadressen = false;
    bool sel_klantfiche_kontactpersonen = false;
    bool sel_titel = false;
    QString sel_tav;
    /// The mailing file with the contacts' names split, the customer's second name and the language.
    bool quorin = false;

    /// The filter of the current selections.
    CustomerFilter makefilter() const;
    /// The number of rows that the chosen list would print.
    qint64 count();
    void chooseList(int list, bool byHand) override;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(bool matchOptions);
    Item labelSelections();
    Item cardSelections();
    Item mailingSelections();
    std::optional<printing::PrintSource> card();
    printing::PrintSource mailing();
    db::Query listQuery() const;
};

void registerCustomerListPrints(FormRegistry& forms);

} // namespace orbelin
