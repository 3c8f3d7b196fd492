#pragma once

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "stock/movement_type.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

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
    const db::NumberField* levdd; ///< the promised delivery day, week and year
    const db::NumberField* levww;
    const db::NumberField* levjj;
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
    const db::LogicalField* afdtot;
    const db::TextField* omstot;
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
    const db::TextField* klt;
    const db::NumberField* gelev; ///< delivered so far: the line's quantity is what is still open
    const db::NumberField* nulev;
    const db::LogicalField* speciaal;
    const db::TextField* magazijn;
    const db::LogicalField* bobijn;
    const db::TextField* afboekcode;
    const db::TextField* magnr;
    const db::NumberField* levdd;
    const db::NumberField* levww;
    const db::NumberField* levjj;
    const db::TextField* bonnr; ///< the line taken over: its document, section and line
    const db::TextField* bonrub;
    const db::TextField* bondet;
};

/// A blank line at the end of the list: opened by leaving the line before it, never filled in.
enum class BlankLastLine {
    KeptUntilClosed, ///< kept when the document is saved, dropped when its window closes
    NoArticleOrText, ///< no article, no text and no quantity: not kept
    NoTextOrPrice,   ///< no text, no price and no quantity: not kept
};

/// What the lines page needs before a line may be added.
enum class LinesNeed {
    SectionAndCurrency,          ///< a new line a section and the currency; an inserted one customer and currency
    CustomerAndCurrency,         ///< customer and currency
    CustomerCurrencyOriginAgent, ///< customer, currency, origin and agent
};

/// Where the document leaves its lines in the order history.
enum class History { None, AsDeliveryNote, AsInvoice };

/// When a price or discount typed on a line is kept as the customer's last price.
enum class PriceKept { AtSave, Never, OnEntry, OnEntryWhenMoved };

/// When a quantity is checked against the stock of a discontinued article.
enum class RunOutCheck { Never, Always, WhenChanged };

/// The page of the header's own fields.
enum class HeaderPage {
    Customer,  ///< the customer, with terms as the customer has them
    Addressee, ///< a customer or a prospect whose address is typed, with the document's texts
    Return,    ///< the customer, with terms that may be changed, and no project, origin or programming
};

/// Everything in which one kind of sales document differs from another, as data for the one editor and its window.
struct DocumentKindRules {
    DocumentKind kind;
    QString counter;                      ///< the numbering code
    QString articleCancelled;             ///< the refusal of a cancelled article
    std::optional<MovementType> movement; ///< what a quantity change posts; none on a quote
    QString docLetter;                    ///< the kind letter of the invoice table, empty elsewhere
    bool liveLines = true;                ///< lines are stored as they are typed, with their movement
    bool packingAsQuantity = false;
    bool refusesRunOut = false; ///< a discontinued article without stock is refused
    bool needsProject = false;
    bool needsCustomerAndCurrency = true; ///< at save
    LinesNeed linesNeed = LinesNeed::CustomerCurrencyOriginAgent;
    bool showsPriceInfo = true;    ///< the information text of the price is shown
    bool heldPriceRefused = false; ///< an unchanged price below the minimum is refused for a user held to the margin
    bool programmingFromHeader = false; ///< the tariff is the header's code, else `sysvar.program_tarief`
    bool hasMargin = true;
    History history = History::None;
    bool asksRestock = true;     ///< a line delete asks whether the goods go back
    bool alwaysRestocks = false; ///< a delete gives the goods back without asking
    bool sectionsAlways = false; ///< the sections page does not depend on `ms_rub`
    bool linesInSections = true; ///< else the document has one list of lines, whatever `ms_rub` says
    bool refusesSectionWithLines = true;
    bool firstSectionPrinted = true; ///< the first section prints its prices and detail
    bool sectionPrintsTotal = false; ///< a section has a total line of its own, not price, detail and title flags
    const char* restockQuestion = "Artikels terug in voorraad brengen ?";
    const char* lineRestockQuestion = "Artikels terug in voorraad brengen ?";
    const char* firstSection = "Standaardrubriek";

    // The window.
    QString formName; ///< its name in the form registry; invoices and credit notes share theirs
    QString caption;
    QString numberTitle;                ///< the name of the number above the pages
    QString printForm;                  ///< the print form of the print button
    QString searchForm;                 ///< the look-up of the number
    bool printsAfterSave = false;       ///< the print form opens after a save
    bool hasTextPages = false;          ///< the opening and closing texts, and the note behind the password
    const char* takeOverForm = nullptr; ///< the form that takes lines over
    HeaderPage headerPage = HeaderPage::Customer;
    const db::TextField* titleDescription = nullptr; ///< shown above the pages in place of the currency
    bool titleShowsCurrencyAndMaker = false;         ///< the currency's name, and under the name who made the document
    bool customerHistoryButton = false;
    bool customerFilter = true; ///< the customer look-up offers its filter
    QString customerLabel = "Code klant";
    QString referenceLabel = "Ref. Klant";
    const db::TextField* townShown = nullptr;     ///< the customer's town, under the customer
    const db::TextField* deliveryTerms = nullptr; ///< shown with the customer's terms
    bool showsCustomerSort = true;
    const db::LogicalField* directDelivery = nullptr; ///< delivered directly by the supplier

    // The header.
    bool keyEntry = false;                 ///< the number may be typed
    bool addsByHand = true;                ///< a document may be added in its own window
    bool stampsEditor = true;              ///< an edit writes the user into the header
    bool editClearsPrinted = true;         ///< an edit clears the printed mark
    bool customerChangesWithLines = false; ///< the customer may change once there are lines
    bool freeAddressBlocksChoice = false;  ///< a typed delivery address keeps the address choice closed
    const std::array<const db::TextField*, 4>* freeAddress = nullptr; ///< name, street, postcode, town typed by hand
    std::span<const db::AnyField* const> customerAddressee; ///< fields that are the customer's while there is one
    const db::TextField* searchName = nullptr;              ///< takes the name while there is no customer
    const db::LogicalField* stockSwitch = nullptr;          ///< only with this on does the document move stock
    const db::NumberField* storedTotal = nullptr;           ///< the lines' total, stored at save
    const db::TextField* warehouseSlip = nullptr;           ///< the open slip: offered after a save, refuses a delete
    bool storesRate = false;                                ///< the exchange rate of the date is stored with the lines
    bool storesRateAtSave = false;                          ///< and again with the header
    bool removesThroughCleanDoc = true;                     ///< else sections and lines are removed directly
    bool hasClosingPage = false;
    bool recountsWhenBrowsing = false; ///< the totals are those of all lines while not editing

    // The lines.
    BlankLastLine blankLastLine = BlankLastLine::NoArticleOrText;
    bool linesHaveVatAndAccount = true; ///< VAT code, account and commission
    bool detailFromNoteSetting = false; ///< the detail flag follows `ms_detlev`, else `ms_detfak`
    bool lineOriginFromHeader = true;
    bool repeatsGroup = false;           ///< a new line takes the group of the last one
    bool showsCopperRate = false;        ///< the copper rate follows the description
    bool repeatsPromotionNotice = false; ///< also when the line already had the promotion price
    bool warnsZeroQuantity = true;
    RunOutCheck runOutCheck = RunOutCheck::Never;
    bool reservesReels = false;                ///< a line reserves its reel, stored and undone with the line
    bool releasesWithoutCustomer = false;      ///< a delete's movement carries neither project, customer nor cost
    std::optional<DocumentKind> takesOverFrom; ///< the kind whose lines the document takes over
    PriceKept priceKept = PriceKept::Never;
    bool keepsQuotedPrice = false; ///< the customer's last price is kept as a quoted one
    bool roundsNetPrice = false;   ///< the net price shown is rounded to cents
    bool showsAverageCost = false;
    bool marksQuotedPrice = true; ///< the last price says when it came from a quote
    bool showsLastQuote = true;

    // The lines page.
    bool showsArticleColumn = true;
    bool showsManufacturerCode = false;
    bool insertsFromList = true;        ///< a line may be inserted from the list's buttons
    bool opensArticleForm = true;       ///< the article input opens the article form
    bool articleLeadsToQuantity = true; ///< with `ms_nwoms` the cursor goes on to the quantity
    bool priceEndsLine = true;          ///< Enter on the price ends the line
    bool showsNetPrice = true;
    bool unitTyped = false; ///< else the unit comes from the article
    bool vatHiddenUnderFiscal = false;
    bool showsProgrammingUnits = false;
    bool showsServiceTotals = false;
    bool marksChangedPrice = false;    ///< a net price that is not the system's shows red
    const char* takeOverTip = nullptr; ///< the button that takes lines over
};

const DocumentKindRules& rulesOf(DocumentKind kind);
const DocumentHeaderFields& headerOf(DocumentKind kind);
const DocumentSectionFields& sectionsOf(DocumentKind kind);
const DocumentLineFields& linesOf(DocumentKind kind);

/// The letter under which CleanDoc and the movement log know the kind.
QString cleanDocKind(DocumentKind kind);

} // namespace orbelin
