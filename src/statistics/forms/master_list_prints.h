#pragma once

#include "printing/forms/print_dialog.h"

// The prints of the pricing and article masters: a customer's net price list, the customers' special prices, the new
// purchase prices, the article groups and the articles by a date of their life.

namespace orbelin {

class FormRegistry;

/// "Netto prijslijst per klant": the net price of each article for the customer given, or for every customer.
class KivPrtNetto : public KivMultiPrint {
public:
    explicit KivPrtNetto(Context& ctx);

    QString Klant;
    QString pv_vangroep;
    QString pv_totgroep;
    QString pv_vanart;
    QString pv_totart;
    bool stock = false;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

/// "Speciale klantenprijzen en kortingen" of a customer or of all, and "Klanten met speciale prijzen".
class KivPrtKlPrz : public KivMultiPrint {
public:
    explicit KivPrtKlPrz(Context& ctx);

    QString Klant;
    QString SEL_GROEP;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

/// "Nieuwe artikelprijzen": the supplier prices and discounts waiting to be applied.
class KivPrtNwPrz : public KivMultiPrint {
public:
    explicit KivPrtNwPrz(Context& ctx);

    QString PV_VANGROEP;
    QString PV_TOTGROEP;
    bool SEL_KORT = false;

protected:
    std::optional<printing::PrintSource> printData() override;
};

/// The article groups, with or without their discounts and markups.
class KivGroepenPrint : public KivMultiPrint {
public:
    explicit KivGroepenPrint(Context& ctx);

protected:
    std::optional<printing::PrintSource> printData() override;
};

/// "Artikelanalyse  volgens datums": the articles last sold, last changed or made between two days. It stays open.
class KivPrtArtSt : public KivPrintForm {
public:
    explicit KivPrtArtSt(Context& ctx);

    int sel_datum = 1; ///< 1 last sold, 2 last changed, 3 created
    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_groep;
    int sel_volgorde = 1; ///< 1 by code, 2 by description

protected:
    std::optional<printing::PrintSource> printData() override;
};

void registerMasterListPrints(FormRegistry& forms);

} // namespace orbelin
