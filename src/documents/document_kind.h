#pragma once

#include "documents/optional_field.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "stock/movement_type.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace orbelin {

/// The kinds of sales document that share one editor.
enum class DocumentKind { Quote, Order, DeliveryNote, Invoice, CreditNote, ReturnSlip };

/// The fields of a kind's header table under one name each. Those that every kind's table has are references; those
/// that some lack are OptionalField, which a kind without the field leaves out and which is read only through its test.
struct DocumentHeaderFields {
    const db::Table& table;
    const db::Tag& mainindex;
    const db::Tag& navindex;
    const db::TextField& nr;
    const db::TextField& klt;
    const db::TextField& naam;
    const db::DateField& dat;
    const db::TextField& mnt;
    const db::TextField& mntafk;
    const db::TextField& taal;
    const db::TextField& srt;
    const db::TextField& pj;
    const db::TextField& agent;
    const db::LogicalField& detail;
    const db::TextField& afd;
    const db::NumberField& omr;
    const db::TextField& ref;

    OptionalText doc; ///< the kind letter of invoices and credit notes
    OptionalText stbtw;
    OptionalText stimp;
    OptionalNumber stkom;
    OptionalText oorspr;
    OptionalText bvw;
    OptionalNumber kkon;
    OptionalNumber glkort;
    OptionalNumber vermind;
    OptionalNumber regie;
    OptionalLogical transkost;
    OptionalText trans;
    OptionalText opmaak;
    OptionalLogical geenProgrammatie;
    OptionalText progTarief;
    OptionalNumber uurkost;
    OptionalNumber vastekost;
    OptionalNumber kmkost;
    OptionalLogical fisk;
    OptionalNumber fiskbtw;
    OptionalLogical spoed;
    OptionalText levad;
    OptionalNumber levdd; ///< the promised delivery day, week and year
    OptionalNumber levww;
    OptionalNumber levjj;
    OptionalText opening; ///< the opening and closing texts, which start as the standard letters of the language
    OptionalText closing;
    OptionalLogical printsTotal; ///< the total line is printed, under its text
    OptionalText totalText;
    OptionalDate created;
    OptionalLogical stock; ///< the document moves stock
    OptionalText workstation;
};

/// The fields of a kind's section table, as DocumentHeaderFields.
struct DocumentSectionFields {
    const db::Table& table;
    const db::TextField& nr;
    const db::TextField& rnr;
    const db::TextField& oms;
    const db::LogicalField& afdpr;
    const db::LogicalField& afddet;
    const db::LogicalField& afdhf;

    OptionalText doc;
    OptionalLogical afdtot;
    OptionalText omstot;
};

/// The fields of a kind's line table, as DocumentHeaderFields.
struct DocumentLineFields {
    const db::Table& table;
    const db::TextField& nr;
    const db::TextField& rub;
    const db::TextField& det;
    const db::TextField& key;
    const db::TextField& grc;
    const db::TextField& art;
    const db::TextField& oms;
    const db::NumberField& aant;
    const db::TextField& vke;
    const db::NumberField& vkp;
    const db::NumberField& kort;
    const db::NumberField& akp;
    const db::NumberField& gak;
    const db::TextField& btw;
    const db::TextField& imp;
    const db::NumberField& kom;
    std::array<std::reference_wrapper<const db::NumberField>, 3> levies; ///< every kind has all three
    const db::LogicalField& promotie;
    const db::LogicalField& afddet;

    OptionalText doc;
    OptionalText promo;
    OptionalNumber progeenh;
    OptionalNumber progTarief;
    OptionalNumber systeem;
    OptionalText link;
    OptionalLogical mag2;
    OptionalText oorspr;
    OptionalLogical hoev;
    OptionalText klt;
    OptionalNumber gelev; ///< delivered so far: the line's quantity is what is still open
    OptionalNumber nulev;
    OptionalLogical speciaal;
    OptionalText magazijn;
    OptionalLogical bobijn;
    OptionalText afboekcode;
    OptionalText magnr;
    OptionalNumber levdd;
    OptionalNumber levww;
    OptionalNumber levjj;
    OptionalText bonnr; ///< the line taken over: its document, section and line
    OptionalText bonrub;
    OptionalText bondet;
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

/// A text of the header that is the customer's when the customer is chosen.
struct TextFromCustomer {
    const db::TextField& header;
    const db::TextField& customer;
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
    bool takeOverInMenu = false;        ///< "Acties" offers the take-over of delivery notes open, beside the button
    HeaderPage headerPage = HeaderPage::Customer;
    OptionalText titleDescription;           ///< shown above the pages in place of the currency
    bool titleShowsCurrencyAndMaker = false; ///< the currency's name, and under the name who made the document
    bool customerHistoryButton = false;
    bool customerFilter = true; ///< the customer look-up offers its filter
    QString customerLabel = "Code klant";
    QString referenceLabel = "Ref. Klant";
    OptionalText townShown;     ///< the customer's town, under the customer
    OptionalText deliveryTerms; ///< shown with the customer's terms
    bool showsCustomerSort = true;
    OptionalLogical directDelivery; ///< delivered directly by the supplier

    // The header.
    bool firmCurrencyAtStart = true;   ///< a new document is in the firm's currency
    bool currencyNamedAtStart = false; ///< and its abbreviation is looked up then, so that it shows at once
    bool transporterAtStart = true;    ///< a new document has the firm's transporter
    bool padsCustomerCode = false;     ///< a typed customer code is padded with zeros to six digits
    bool showsCustomerNotice = false;  ///< the customer's notice (`kl_rvc9`, `kl_rvc10`) is shown when chosen
    std::span<const TextFromCustomer> fromCustomer; ///< the texts that a chosen customer gives the header
    bool reductionFromCustomer = true;     ///< the customer's costs are the header's reduction, else it is zero
    bool firstDeliveryAddress = false;     ///< a chosen customer's first delivery address is the document's
    bool originDecidesTransport = false;   ///< an origin that charges no postage clears the transport cost
    bool keyEntry = false;                 ///< the number may be typed
    bool addsByHand = true;                ///< a document may be added in its own window
    bool stampsEditor = true;              ///< an edit writes the user into the header
    bool editClearsPrinted = true;         ///< an edit clears the printed mark
    bool customerChangesWithLines = false; ///< the customer may change once there are lines
    bool freeAddressBlocksChoice = false;  ///< a typed delivery address keeps the address choice closed
    const std::array<const db::TextField*, 4>* freeAddress = nullptr; ///< name, street, postcode, town typed by hand
    std::span<const db::AnyField* const> customerAddressee; ///< fields that are the customer's while there is one
    OptionalText searchName;                                ///< takes the name while there is no customer
    OptionalLogical stockSwitch;                            ///< only with this on does the document move stock
    OptionalNumber storedTotal;                             ///< the lines' total, stored at save
    OptionalText warehouseSlip;                             ///< the open slip: offered after a save, refuses a delete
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
