#pragma once

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "stock/movement_type.h"

#include <QString>

#include <array>
#include <optional>

namespace orbelin {

/// The kinds of sales document that share one editor.
enum class DocumentKind { Quote, Order, DeliveryNote, Invoice, CreditNote, ReturnSlip };

/// The header fields that the kinds have in common. A kind that lacks a field has a null pointer there.
struct DocumentHeaderFields {
    const db::Table* table;
    const db::Tag* mainindex;
    const db::Tag* navindex;
    const db::TextField* doc; ///< the kind letter of invoices and credit notes
    const db::TextField* nr;
    const db::TextField* klt;
    const db::TextField* naam;
    const db::DateField* dat;
    const db::TextField* mnt;
    const db::TextField* mntafk;
    const db::TextField* taal;
    const db::TextField* srt;
    const db::TextField* pj;
    const db::TextField* stbtw;
    const db::TextField* stimp;
    const db::NumberField* stkom;
    const db::TextField* agent;
    const db::TextField* oorspr;
    const db::TextField* bvw;
    const db::NumberField* kkon;
    const db::NumberField* glkort;
    const db::NumberField* vermind;
    const db::NumberField* regie;
    const db::LogicalField* transkost;
    const db::TextField* trans;
    const db::TextField* opmaak;
    const db::LogicalField* geenProgrammatie;
    const db::TextField* progTarief;
    const db::NumberField* uurkost;
    const db::NumberField* vastekost;
    const db::NumberField* kmkost;
    const db::LogicalField* detail;
    const db::LogicalField* fisk;
    const db::NumberField* fiskbtw;
    const db::LogicalField* spoed;
    const db::TextField* afd;
    const db::NumberField* omr;
    const db::TextField* ref;
    const db::TextField* levad;
};

/// The section fields.
struct DocumentSectionFields {
    const db::Table* table;
    const db::TextField* doc;
    const db::TextField* nr;
    const db::TextField* rnr;
    const db::TextField* oms;
    const db::LogicalField* afdpr;
    const db::LogicalField* afddet;
    const db::LogicalField* afdhf;
};

/// The line fields.
struct DocumentLineFields {
    const db::Table* table;
    const db::TextField* doc;
    const db::TextField* nr;
    const db::TextField* rub;
    const db::TextField* det;
    const db::TextField* key;
    const db::TextField* grc;
    const db::TextField* art;
    const db::TextField* oms;
    const db::NumberField* aant;
    const db::TextField* vke;
    const db::NumberField* vkp;
    const db::NumberField* kort;
    const db::NumberField* akp;
    const db::NumberField* gak;
    const db::TextField* btw;
    const db::TextField* imp;
    const db::NumberField* kom;
    std::array<const db::NumberField*, 3> levies;
    const db::LogicalField* promotie;
    const db::TextField* promo;
    const db::NumberField* progeenh;
    const db::NumberField* progTarief;
    const db::NumberField* systeem;
    const db::TextField* link;
    const db::LogicalField* mag2;
    const db::LogicalField* afddet;
    const db::TextField* oorspr;
    const db::LogicalField* hoev;
};

/// Everything in which one kind of sales document differs from another, as data for the one editor.
struct DocumentKindRules {
    DocumentKind kind;
    QString counter;                      ///< the numbering code
    QString articleCancelled;             ///< the refusal of a cancelled article
    std::optional<MovementType> movement; ///< what a quantity change posts; none on a quote
    bool liveLines = true;                ///< lines are stored as they are typed, with their movement
    bool packingAsQuantity = false;
    bool refusesRunOut = false; ///< a discontinued article without stock is refused
    bool needsProject = false;
    bool needsCustomerAndCurrency = true; ///< at save
    bool linesNeedOriginAndAgent = true;  ///< else only customer and currency, or on the quote only the currency
    bool showsPriceInfo = true;           ///< the information text of the price is shown
    bool heldPriceRefused = false; ///< an unchanged price below the minimum is refused for a user held to the margin
    bool programmingFromHeader = false; ///< the tariff is the header's code, else `sysvar.program_tarief`
    bool hasMargin = true;
    bool writesHistory = false;
    bool asksRestock = true;     ///< a line delete asks whether the goods go back
    bool sectionsAlways = false; ///< the sections page does not depend on `ms_rub`
    bool refusesSectionWithLines = true;
    const char* restockQuestion = "Artikels terug in voorraad brengen ?";
    const char* lineRestockQuestion = "Artikels terug in voorraad brengen ?";
    const char* firstSection = "Standaardrubriek";
};

const DocumentKindRules& rulesOf(DocumentKind kind);
const DocumentHeaderFields& headerOf(DocumentKind kind);
const DocumentSectionFields& sectionsOf(DocumentKind kind);
const DocumentLineFields& linesOf(DocumentKind kind);

/// The letter under which CleanDoc and the movement log know the kind.
QString cleanDocKind(DocumentKind kind);

} // namespace orbelin
