/*
 * Answers one question for the rest of the program: what is particular about a kind of sales
 * document. Each public function picks one entry out of six by DocumentKind, through the PerKind
 * helper: the behaviour rules, the column mappings of header, sections and lines, or the short
 * code from cleanDocKind. Code that handles documents can thus work with common names such as nr,
 * klt and dat while each kind keeps its own tables. Invoices and credit notes share one set of
 * tables, and the credit note rules start as a copy of the invoice rules. The rules and mappings
 * are constant after construction and are handed out by reference; nothing here reads or writes a
 * database row.
 */
#include "documents/document_kind.h"

#include "core/form_names.h"
#include "documents/form_names.h"

#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_ropx.h"
#include "schema/f_rrpx.h"
#include "schema/klpx.h"

namespace orbelin {

namespace {

/// One value for each kind, and the one of a kind.
template <class T>
struct PerKind {
    // References, so that building a PerKind copies none of the large rule sets or mappings. A
    // reference member cannot be left unbound, so a seventh member makes each PerKind list below
    // fail to compile until it is given an entry. The lists are positional and their entries share
    // one type: two swapped entries compile without complaint and give one kind the data of
    // another.
    const T& quote;
    const T& order;
    const T& deliveryNote;
    const T& invoice;
    const T& creditNote;
    const T& returnSlip;

    // The result refers to the object that was passed in, not to the PerKind, so it outlives the
    // temporary PerKind on which the callers invoke it. That holds only while the entries are
    // themselves long-lived objects of exactly type T; an entry that needed a conversion would be
    // a temporary, gone at the end of the caller's statement.
    const T& of(DocumentKind kind) const
    {
        // Without a default label a compiler can warn when a new enumerator has no case here. A
        // kind added to the enumeration alone would run past the switch and get the invoice entry.
        switch (kind) {
        case DocumentKind::Quote:
            return quote;
        case DocumentKind::Order:
            return order;
        case DocumentKind::DeliveryNote:
            return deliveryNote;
        case DocumentKind::Invoice:
            return invoice;
        case DocumentKind::CreditNote:
            return creditNote;
        case DocumentKind::ReturnSlip:
            return returnSlip;
        }
        // Reached only for a value that is none of the six enumerators, for example one cast from
        // an integer. The function has to return some reference, and the invoice entry serves.
        return invoice;
    }
};

// The texts are shared between rule sets, so rewording one can touch several kinds: this one is
// the order's alone, the next serves delivery notes and return slips, and the third serves quotes,
// invoices and, through the copied rules, credit notes.
constexpr char cancelledOnOrder[] = "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in het order";
constexpr char cancelledOnNote[] = "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de leveringsbon";
constexpr char cancelledOnInvoice[] = "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de factuur";

// The rules keep a pointer to this array rather than its contents, so it has to stay at namespace
// scope and live as long as orderRules. The same goes for noteAddress and deliveryNoteRules. The
// two arrays list their columns in the same order; keep them parallel when changing one.
const std::array<const db::TextField*, 4> orderAddress{&f_hopx::ho_lanaam, &f_hopx::ho_lastraat, &f_hopx::ho_lapnr,
                                                       &f_hopx::ho_lawpl};
const std::array<const db::TextField*, 4> noteAddress{&f_hlpx::hl_lanaam, &f_hlpx::hl_lastraat, &f_hlpx::hl_lapnr,
                                                      &f_hlpx::hl_lawpl};
/// The addressee of a quote to a customer is the customer.
const std::array<const db::AnyField*, 9> quoteAddressee{&f_ofhpx::oh_naam1, &f_ofhpx::oh_naam2, &f_ofhpx::oh_straat,
                                                        &f_ofhpx::oh_pnr,   &f_ofhpx::oh_wpl,   &f_ofhpx::oh_tel,
                                                        &f_ofhpx::oh_fax,   &f_ofhpx::oh_gsm,   &f_ofhpx::oh_email};

using namespace klpx;

/// The addressee of a quote is the customer's; the other kinds take only its search name.
const std::array<TextFromCustomer, 10> quoteFromCustomer{{{f_ofhpx::oh_naam1, kl_nam},
                                                          {f_ofhpx::oh_naam2, kl_nam2},
                                                          {f_ofhpx::oh_opv, kl_opv},
                                                          {f_ofhpx::oh_straat, kl_str},
                                                          {f_ofhpx::oh_pnr, kl_pnr},
                                                          {f_ofhpx::oh_wpl, kl_wpl},
                                                          {f_ofhpx::oh_tel, kl_tel},
                                                          {f_ofhpx::oh_fax, kl_fax},
                                                          {f_ofhpx::oh_gsm, kl_gsm},
                                                          {f_ofhpx::oh_email, kl_email}}};
// An order takes a second value besides the search name: kl_wpl goes to ho_wpl, the column that
// orderRules names as townShown. Dropping this pair would leave the shown town without its value
// from the customer.
const std::array<TextFromCustomer, 2> orderFromCustomer{{{f_hopx::ho_naam, kl_opv}, {f_hopx::ho_wpl, kl_wpl}}};
const std::array<TextFromCustomer, 1> noteFromCustomer{{{f_hlpx::hl_naam, kl_opv}}};
// Serves credit notes as well, since their rules are copied from invoiceRules and their headers
// are in the same table.
const std::array<TextFromCustomer, 1> invoiceFromCustomer{{{f_hfpx::hf_naam, kl_opv}}};
const std::array<TextFromCustomer, 1> returnFromCustomer{{{f_hrpx::hr_naam, kl_opv}}};

// Designated initialisers must follow the order in which the struct declares its members, and a
// member left out keeps the default declared there. So read a rule set as the differences from
// those defaults: no movement is named here, which makes the quote the one kind that leaves it at
// the default. The sources and addressee arrays above must be defined before this object, because
// it is initialised from them. quoteFromCustomer has ten pairs and quoteAddressee nine fields; the
// difference is oh_opv, which is given separately as searchName.
const DocumentKindRules quoteRules{
    .kind = DocumentKind::Quote,
    .counter = "OFT",
    .articleCancelled = cancelledOnInvoice,
    .liveLines = false,
    .refusesRunOut = true,
    .needsProject = true,
    .needsCustomerAndCurrency = false,
    .linesNeed = LinesNeed::SectionAndCurrency,
    .heldPriceRefused = true,
    .programmingFromHeader = true,
    .asksRestock = false,
    .sectionsAlways = true,
    .firstSectionPrinted = false,
    .sectionPrintsTotal = true,
    .firstSection = "Elektrische materialen",
    .formName = formNames::offerte,
    .caption = "Offertes",
    .numberTitle = "Nummer",
    .printForm = formNames::offerte_print,
    .searchForm = formNames::offerte_search,
    .printsAfterSave = true,
    .hasTextPages = true,
    .headerPage = HeaderPage::Addressee,
    .titleDescription = f_ofhpx::oh_oms,
    .customerFilter = false,
    .fromCustomer = quoteFromCustomer,
    .keyEntry = true,
    .stampsEditor = false,
    .editClearsPrinted = false,
    .customerChangesWithLines = true,
    .customerAddressee = quoteAddressee,
    .searchName = f_ofhpx::oh_opv,
    .removesThroughCleanDoc = false,
    .recountsWhenBrowsing = true,
    .blankLastLine = BlankLastLine::KeptUntilClosed,
    .linesHaveVatAndAccount = false,
    .warnsZeroQuantity = false,
    .runOutCheck = RunOutCheck::Always,
    .priceKept = PriceKept::AtSave,
    .keepsQuotedPrice = true,
    .showsAverageCost = true,
    .marksQuotedPrice = false,
    .showsManufacturerCode = true,
    .unitTyped = true,
    .showsServiceTotals = true,
};

// Some settings here work in pairs. asksRestock is off while alwaysRestocks is on, and townShown
// names the column that orderFromCustomer fills. linesInSections is turned off for this kind
// alone, although sectionsOf still has a table for orders. storedTotal and warehouseSlip name
// header columns that are given directly here and not through orderHeader, so a renamed column has
// to be followed in both places.
const DocumentKindRules orderRules{
    .kind = DocumentKind::Order,
    .counter = "ORD",
    .articleCancelled = cancelledOnOrder,
    .movement = MovementType::O,
    .liveLines = false,
    .packingAsQuantity = true,
    .refusesRunOut = true,
    .needsProject = true,
    .showsPriceInfo = false,
    .programmingFromHeader = true,
    .asksRestock = false,
    .alwaysRestocks = true,
    .linesInSections = false,
    .formName = formNames::order,
    .caption = "Klantenorder",
    .numberTitle = "Order",
    .printForm = formNames::prtord,
    .searchForm = formNames::serord,
    .titleShowsCurrencyAndMaker = true,
    .customerHistoryButton = true,
    .customerLabel = "Klant",
    .townShown = f_hopx::ho_wpl,
    .showsCustomerSort = false,
    .directDelivery = f_hopx::ho_direct,
    .firmCurrencyAtStart = false,
    .padsCustomerCode = true,
    .showsCustomerNotice = true,
    .fromCustomer = orderFromCustomer,
    .firstDeliveryAddress = true,
    .originDecidesTransport = true,
    .freeAddress = &orderAddress,
    .storedTotal = f_hopx::ho_totord,
    .warehouseSlip = f_hopx::ho_magnr,
    .blankLastLine = BlankLastLine::NoTextOrPrice,
    .lineOriginFromHeader = false,
    .showsCopperRate = true,
    .repeatsPromotionNotice = true,
    .runOutCheck = RunOutCheck::WhenChanged,
    .reservesReels = true,
    .releasesWithoutCustomer = true,
    .priceKept = PriceKept::AtSave,
    .roundsNetPrice = true,
    .marksQuotedPrice = false,
    .showsManufacturerCode = true,
    .insertsFromList = false,
    .articleLeadsToQuantity = false,
    .showsProgrammingUnits = true,
    .showsServiceTotals = true,
    .marksChangedPrice = true,
};

// freeAddress points to noteAddress, and freeAddressBlocksChoice is set for this kind only; an
// order has a free address without that switch. Invoices name this kind in takesOverFrom.
// priceKept is OnEntry here, against AtSave for quotes and orders.
const DocumentKindRules deliveryNoteRules{
    .kind = DocumentKind::DeliveryNote,
    .counter = "LVB",
    .articleCancelled = cancelledOnNote,
    .movement = MovementType::L,
    .packingAsQuantity = true,
    .history = History::AsDeliveryNote,
    .formName = formNames::levbon,
    .caption = "Leveringsbons",
    .numberTitle = "Levering",
    .printForm = formNames::prtlvb,
    .searchForm = formNames::levbon_search,
    .referenceLabel = "Ref klant",
    .deliveryTerms = f_hlpx::hl_lvw,
    .fromCustomer = noteFromCustomer,
    .addsByHand = false,
    .editClearsPrinted = false,
    .freeAddressBlocksChoice = true,
    .freeAddress = &noteAddress,
    .storesRate = true,
    .detailFromNoteSetting = true,
    .priceKept = PriceKept::OnEntry,
};

// Also the starting point of creditNoteRules: whatever is changed or added here reaches credit
// notes too, unless it is overridden there. The take-over members belong together, as
// takesOverFrom, takeOverForm, takeOverTip and takeOverInMenu all describe the step from a
// delivery note to an invoice.
const DocumentKindRules invoiceRules{
    .kind = DocumentKind::Invoice,
    .counter = "FAK",
    .articleCancelled = cancelledOnInvoice,
    .movement = MovementType::F,
    .docLetter = codes::invoiceLetter,
    .history = History::AsInvoice,
    .formName = formNames::factuur,
    .caption = "Facturen",
    .numberTitle = "Factuur",
    .printForm = formNames::prtfak,
    .searchForm = formNames::factuur_search,
    .printsAfterSave = true,
    .takeOverForm = formNames::faktvzn,
    .takeOverInMenu = true,
    .currencyNamedAtStart = true,
    .fromCustomer = invoiceFromCustomer,
    .reductionFromCustomer = false,
    .customerChangesWithLines = true,
    .hasClosingPage = true,
    .repeatsGroup = true,
    .takesOverFrom = DocumentKind::DeliveryNote,
    .priceKept = PriceKept::OnEntryWhenMoved,
    .takeOverTip = "Leveringsbon overnemen",
};

// Builds the rules by copying and overriding, because designated initialisers cannot start from an
// existing object. What is not assigned here stays as for an invoice, for instance the form
// factuur, its print and search forms, the closing page, History::AsInvoice and
// invoiceFromCustomer.
DocumentKindRules creditNoteRules()
{
    // A copy by value, so the assignments below leave invoiceRules untouched. It takes the state
    // of invoiceRules at this moment, which must therefore be initialised before the first call of
    // rulesOf.
    DocumentKindRules rules = invoiceRules;
    // Without this line the rules of a credit note would present themselves as those of an invoice
    // to anyone who reads kind from them.
    rules.kind = DocumentKind::CreditNote;
    // Credit notes count under their own counter, so their numbers run independently of the FAK
    // numbers. headerOf matches this by giving them a separate index tag.
    rules.counter = "KDN";
    rules.movement = MovementType::K;
    // The same constant is returned by cleanDocKind, so the two agree when the letter changes.
    // Invoices and credit notes share their tables, and the mappings of those tables are the only
    // ones with a doc column.
    rules.docLetter = codes::creditNoteLetter;
    // Only this kind names a stock switch. The column is the one that invoiceHeader maps as stock,
    // and as the header mapping is shared, invoices have the column too but no switch in their
    // rules.
    rules.stockSwitch = f_hfpx::hf_stock;
    // Reverses the false that the copy brought along from the invoice.
    rules.reductionFromCustomer = true;
    // Must stay in step with takeOverForm and takeOverTip below: all three replace the delivery
    // note of the invoice rules by the return slip. Changing one alone would offer one kind of
    // source document and open the form of another.
    rules.takesOverFrom = DocumentKind::ReturnSlip;
    // Replaces the invoice's OnEntryWhenMoved; no other kind sets Never.
    rules.priceKept = PriceKept::Never;
    rules.takeOverTip = "Retourbon overnemen";
    rules.caption = "Creditnota's";
    rules.numberTitle = "Creditnota";
    rules.takeOverForm = formNames::faktret;
    // The invoice has this on, so it has to be turned off explicitly; leaving the line out would
    // carry the menu entry over.
    rules.takeOverInMenu = false;
    return rules;
}

// The only kind with its own lineRestockQuestion and the only one that turns hasMargin off.
// storesRateAtSave comes on top of storesRate, which the delivery note sets alone. priceKept and
// history are not named, so the defaults of the struct apply. Credit notes take over from this
// kind, as their takesOverFrom says.
const DocumentKindRules returnSlipRules{
    .kind = DocumentKind::ReturnSlip,
    .counter = "RET",
    .articleCancelled = cancelledOnNote,
    .movement = MovementType::R,
    .linesNeed = LinesNeed::CustomerAndCurrency,
    .hasMargin = false,
    .lineRestockQuestion = "Artikels terug uit voorraad nemen ?",
    .formName = formNames::retour,
    .caption = "Retourbons",
    .numberTitle = "Retour",
    .printForm = formNames::retour_print,
    .searchForm = formNames::retour_search,
    .printsAfterSave = true,
    .headerPage = HeaderPage::Return,
    .transporterAtStart = false,
    .fromCustomer = returnFromCustomer,
    .stampsEditor = false,
    .editClearsPrinted = false,
    .storesRate = true,
    .storesRateAtSave = true,
    .detailFromNoteSetting = true,
    .showsLastQuote = false,
    .showsArticleColumn = false,
    .opensArticleForm = false,
    .priceEndsLine = false,
    .showsNetPrice = false,
    .unitTyped = true,
    .vatHiddenUnderFiscal = true,
};

// The fields of each kind's header and line tables.

DocumentHeaderFields quoteHeader()
{
    using namespace f_ofhpx;
    // Some common names lead to differently named columns: agent is oh_vtw, detail is oh_det and
    // opmaak is oh_beheer. naam is oh_naam1, which quoteFromCustomer fills from kl_nam, whereas
    // naam of the other kinds gets the search name kl_opv. Only quotes map opening, closing,
    // printsTotal and totalText. Members such as stbtw, stimp, stkom and levad are not named and
    // stay at their defaults, so code that works for all kinds has to allow for a column that a
    // kind does not have.
    return DocumentHeaderFields{.table = f_ofhpx::table,
                                .mainindex = f_ofhpx::tag::ofcod,
                                .navindex = f_ofhpx::tag::ofcod,
                                .nr = oh_nr,
                                .klt = oh_klt,
                                .naam = oh_naam1,
                                .dat = oh_dat,
                                .mnt = oh_mnt,
                                .mntafk = oh_mntafk,
                                .taal = oh_taal,
                                .srt = oh_srt,
                                .pj = oh_pj,
                                .agent = oh_vtw,
                                .detail = oh_det,
                                .afd = oh_afd,
                                .omr = oh_omr,
                                .ref = oh_ref,
                                .opmaak = oh_beheer,
                                .geenProgrammatie = oh_geen_programmatie,
                                .progTarief = oh_prog_tarief,
                                .uurkost = oh_uurkost,
                                .vastekost = oh_vastekost,
                                .kmkost = oh_kmkost,
                                .opening = oh_begin,
                                .closing = oh_slot,
                                .printsTotal = oh_prttot,
                                .totalText = oh_omstotaal};
}

DocumentHeaderFields orderHeader()
{
    using namespace f_hopx;
    // The only header with levdd, levww and levjj; orderLines maps the same three for each line.
    // Both indexes are the same tag here, as for quotes.
    return DocumentHeaderFields{.table = f_hopx::table,
                                .mainindex = f_hopx::tag::code,
                                .navindex = f_hopx::tag::code,
                                .nr = ho_nr,
                                .klt = ho_klt,
                                .naam = ho_naam,
                                .dat = ho_dat,
                                .mnt = ho_mnt,
                                .mntafk = ho_mntafk,
                                .taal = ho_taal,
                                .srt = ho_srt,
                                .pj = ho_pj,
                                .agent = ho_agent,
                                .detail = ho_detail,
                                .afd = ho_afd,
                                .omr = ho_omr,
                                .ref = ho_ref,
                                .stbtw = ho_stbtw,
                                .stimp = ho_stimp,
                                .stkom = ho_stkom,
                                .oorspr = ho_oorspr,
                                .bvw = ho_bvw,
                                .kkon = ho_kkon,
                                .glkort = ho_glkort,
                                .transkost = ho_transkost,
                                .trans = ho_trans,
                                .opmaak = ho_opmaak,
                                .geenProgrammatie = ho_geen_programmatie,
                                .progTarief = ho_prog_tarief,
                                .fisk = ho_fisk,
                                .fiskbtw = ho_fiskbtw,
                                .levad = ho_levad,
                                .levdd = ho_levdd,
                                .levww = ho_levww,
                                .levjj = ho_levjj};
}

DocumentHeaderFields deliveryNoteHeader()
{
    using namespace f_hlpx;
    // mainindex and navindex differ here and for return slips only: code is the main one and klcod
    // the one for navigation. Use the member that fits the purpose, since swapping them goes
    // unnoticed with the other kinds, where both hold the same tag. The number column is hl_nrl,
    // not a name ending in nr as in the other headers.
    return DocumentHeaderFields{.table = f_hlpx::table,
                                .mainindex = f_hlpx::tag::code,
                                .navindex = f_hlpx::tag::klcod,
                                .nr = hl_nrl,
                                .klt = hl_klt,
                                .naam = hl_naam,
                                .dat = hl_dat,
                                .mnt = hl_mnt,
                                .mntafk = hl_mntafk,
                                .taal = hl_taal,
                                .srt = hl_srt,
                                .pj = hl_pj,
                                .agent = hl_agent,
                                .detail = hl_detail,
                                .afd = hl_afd,
                                .omr = hl_omr,
                                .ref = hl_ref,
                                .stbtw = hl_stbtw,
                                .stimp = hl_stimp,
                                .stkom = hl_stkom,
                                .oorspr = hl_oorspr,
                                .bvw = hl_bvw,
                                .kkon = hl_kkon,
                                .glkort = hl_glkort,
                                .regie = hl_regie,
                                .transkost = hl_transkost,
                                .trans = hl_trans,
                                .opmaak = hl_opmaak,
                                .geenProgrammatie = hl_geen_programmatie,
                                .uurkost = hl_uurkost,
                                .vastekost = hl_vastekost,
                                .kmkost = hl_kmkost,
                                .fisk = hl_fisk,
                                .fiskbtw = hl_fiskbtw,
                                .spoed = hl_spoed,
                                .levad = hl_levad};
}

DocumentHeaderFields returnSlipHeader()
{
    using namespace f_hrpx;
    // Compared with the delivery note it has vermind but no oorspr, transkost, opmaak or
    // geenProgrammatie. Those four stay at their defaults, so what depends on them has no column
    // to use on a return slip.
    return DocumentHeaderFields{.table = f_hrpx::table,
                                .mainindex = f_hrpx::tag::code,
                                .navindex = f_hrpx::tag::klcod,
                                .nr = hr_nr,
                                .klt = hr_klt,
                                .naam = hr_naam,
                                .dat = hr_dat,
                                .mnt = hr_mnt,
                                .mntafk = hr_mntafk,
                                .taal = hr_taal,
                                .srt = hr_srt,
                                .pj = hr_pj,
                                .agent = hr_agent,
                                .detail = hr_detail,
                                .afd = hr_afd,
                                .omr = hr_omr,
                                .ref = hr_ref,
                                .stbtw = hr_stbtw,
                                .stimp = hr_stimp,
                                .stkom = hr_stkom,
                                .bvw = hr_bvw,
                                .kkon = hr_kkon,
                                .glkort = hr_glkort,
                                .vermind = hr_vermind,
                                .regie = hr_regie,
                                .trans = hr_trans,
                                .uurkost = hr_uurkost,
                                .vastekost = hr_vastekost,
                                .kmkost = hr_kmkost,
                                .fisk = hr_fisk,
                                .fiskbtw = hr_fiskbtw,
                                .spoed = hr_spoed,
                                .levad = hr_levad};
}

/// Invoices and credit notes share their table; each is found under its own numbers.
DocumentHeaderFields invoiceHeader(const db::Tag& numbers)
{
    using namespace f_hfpx;
    // The tag is the only thing that differs between the two mappings made here: headerOf passes
    // factnr for invoices and krediet for credit notes. It is used for both indexes, so that
    // finding and browsing go by the same numbers. doc, created, stock and workstation are mapped
    // for no other header.
    return DocumentHeaderFields{.table = f_hfpx::table,
                                .mainindex = numbers,
                                .navindex = numbers,
                                .nr = hf_nr,
                                .klt = hf_klt,
                                .naam = hf_naam,
                                .dat = hf_dat,
                                .mnt = hf_mnt,
                                .mntafk = hf_mntafk,
                                .taal = hf_taal,
                                .srt = hf_srt,
                                .pj = hf_pj,
                                .agent = hf_agent,
                                .detail = hf_detail,
                                .afd = hf_afd,
                                .omr = hf_omr,
                                .ref = hf_ref,
                                .doc = hf_doc,
                                .stbtw = hf_stbtw,
                                .stimp = hf_stimp,
                                .stkom = hf_stkom,
                                .oorspr = hf_oorspr,
                                .bvw = hf_bvw,
                                .kkon = hf_kkon,
                                .glkort = hf_glkort,
                                .vermind = hf_vermind,
                                .regie = hf_regie,
                                .transkost = hf_transkost,
                                .trans = hf_trans,
                                .opmaak = hf_opmaak,
                                .geenProgrammatie = hf_geen_programmatie,
                                .uurkost = hf_uurkost,
                                .vastekost = hf_vastekost,
                                .kmkost = hf_kmkost,
                                .fisk = hf_fisk,
                                .fiskbtw = hf_fiskbtw,
                                .created = hf_datc,
                                .stock = hf_stock,
                                .workstation = hf_pc};
}

DocumentLineFields quoteLines()
{
    using namespace f_ofdpx;
    // rub and det, the common names for a line's place in its document, are od_rnr and od_lnr
    // here. The three entries of levies go by position, with the recupel column first; the other
    // line mappings keep the same order, so an index means the same in each kind.
    return DocumentLineFields{.table = f_ofdpx::table,
                              .nr = od_nr,
                              .rub = od_rnr,
                              .det = od_lnr,
                              .key = od_key,
                              .grc = od_grc,
                              .art = od_art,
                              .oms = od_oms,
                              .aant = od_aant,
                              .vke = od_vke,
                              .vkp = od_vkp,
                              .kort = od_kort,
                              .akp = od_akp,
                              .gak = od_gak,
                              .btw = od_btw,
                              .imp = od_imp,
                              .kom = od_kom,
                              .levies = {od_recupel, od_bijdrage2, od_bijdrage3},
                              .promotie = od_promotie,
                              .afddet = od_afddet,
                              .promo = od_promo,
                              .progeenh = od_progeenh,
                              .progTarief = od_prog_tarief,
                              .systeem = od_systeem,
                              .link = od_link};
}

DocumentLineFields orderLines()
{
    using namespace f_dopx;
    // The widest mapping on the delivery side: klt, gelev, nulev, speciaal, magazijn, bobijn,
    // afboekcode, magnr and the three lev columns exist for order lines only. It is also the only
    // line mapping without link.
    return DocumentLineFields{.table = f_dopx::table,
                              .nr = do_nr,
                              .rub = do_rnr,
                              .det = do_det,
                              .key = do_key,
                              .grc = do_grc,
                              .art = do_art,
                              .oms = do_oms,
                              .aant = do_aant,
                              .vke = do_vke,
                              .vkp = do_vkp,
                              .kort = do_kort,
                              .akp = do_akp,
                              .gak = do_gak,
                              .btw = do_btw,
                              .imp = do_imp,
                              .kom = do_kom,
                              .levies = {do_recupel, do_bijdrage2, do_bijdrage3},
                              .promotie = do_promotie,
                              .afddet = do_afddet,
                              .promo = do_promo,
                              .progeenh = do_progeenh,
                              .progTarief = do_prog_tarief,
                              .systeem = do_systeem,
                              .oorspr = do_oorspr,
                              .klt = do_klt,
                              .gelev = do_gelev,
                              .nulev = do_nulev,
                              .speciaal = do_speciaal,
                              .magazijn = do_magazijn,
                              .bobijn = do_bobijn,
                              .afboekcode = do_afboekcode,
                              .magnr = do_magnr,
                              .levdd = do_levdd,
                              .levww = do_levww,
                              .levjj = do_levjj};
}

DocumentLineFields deliveryNoteLines()
{
    using namespace f_dlpx;
    // Here the number is dl_nrl, in line with hl_nrl of the header. mag2 is shared with invoice
    // lines only; oorspr is mapped in the header of a delivery note but not in its lines.
    return DocumentLineFields{.table = f_dlpx::table,
                              .nr = dl_nrl,
                              .rub = dl_rub,
                              .det = dl_det,
                              .key = dl_key,
                              .grc = dl_grc,
                              .art = dl_art,
                              .oms = dl_oms,
                              .aant = dl_aant,
                              .vke = dl_vke,
                              .vkp = dl_vkp,
                              .kort = dl_kort,
                              .akp = dl_akp,
                              .gak = dl_gak,
                              .btw = dl_btw,
                              .imp = dl_imp,
                              .kom = dl_kom,
                              .levies = {dl_recupel, dl_bijdrage2, dl_bijdrage3},
                              .promotie = dl_promotie,
                              .afddet = dl_afddet,
                              .promo = dl_promo,
                              .progeenh = dl_progeenh,
                              .progTarief = dl_prog_tarief,
                              .link = dl_link,
                              .mag2 = dl_mag2};
}

DocumentLineFields invoiceLines()
{
    using namespace f_dfpx;
    // Used for credit note lines as well. bonnr, bonrub and bondet are mapped here only, next to
    // the line's own nr, rub and det; do not confuse the two sets. doc is needed in this mapping
    // because the table holds the lines of two kinds.
    return DocumentLineFields{.table = f_dfpx::table,
                              .nr = df_nr,
                              .rub = df_rnr,
                              .det = df_det,
                              .key = df_key,
                              .grc = df_grc,
                              .art = df_art,
                              .oms = df_oms,
                              .aant = df_aant,
                              .vke = df_vke,
                              .vkp = df_vkp,
                              .kort = df_kort,
                              .akp = df_akp,
                              .gak = df_gak,
                              .btw = df_btw,
                              .imp = df_imp,
                              .kom = df_kom,
                              .levies = {df_recupel, df_bijdrage2, df_bijdrage3},
                              .promotie = df_promotie,
                              .afddet = df_afddet,
                              .doc = df_doc,
                              .promo = df_promo,
                              .progeenh = df_progeenh,
                              .progTarief = df_prog_tarief,
                              .link = df_link,
                              .mag2 = df_mag2,
                              .oorspr = df_oorspr,
                              .hoev = df_hoev,
                              .bonnr = df_bonnr,
                              .bonrub = df_bonrub,
                              .bondet = df_bondet};
}

DocumentLineFields returnSlipLines()
{
    using namespace f_drpx;
    // Has no promo, progeenh or progTarief, unlike the other four line mappings. promotie is
    // there, and is a different member from promo.
    return DocumentLineFields{.table = f_drpx::table,
                              .nr = dr_nr,
                              .rub = dr_rub,
                              .det = dr_det,
                              .key = dr_key,
                              .grc = dr_grc,
                              .art = dr_art,
                              .oms = dr_oms,
                              .aant = dr_aant,
                              .vke = dr_vke,
                              .vkp = dr_vkp,
                              .kort = dr_kort,
                              .akp = dr_akp,
                              .gak = dr_gak,
                              .btw = dr_btw,
                              .imp = dr_imp,
                              .kom = dr_kom,
                              .levies = {dr_recupel, dr_bijdrage2, dr_bijdrage3},
                              .promotie = dr_promotie,
                              .afddet = dr_afddet,
                              .link = dr_link};
}

} // namespace

// The reference stays valid for the rest of the program, since each rule set has static storage;
// callers can keep it without copying. Rules are shared by all documents of a kind and are const,
// so nothing that belongs to one document can be stored in them.
const DocumentKindRules& rulesOf(DocumentKind kind)
{
    // Built on the first call, whatever the kind asked for, and kept from then on. It has to be
    // static: the reference returned below would otherwise point to an object that ends with this
    // call.
    static const DocumentKindRules creditNote = creditNoteRules();
    // The order is that of the members of PerKind: quote, order, delivery note, invoice, credit
    // note, return slip. For DocumentKind::CreditNote the fifth entry is chosen, the local copy
    // with counter KDN, and not invoiceRules with FAK.
    return PerKind<DocumentKindRules>{quoteRules,   orderRules, deliveryNoteRules,
                                      invoiceRules, creditNote, returnSlipRules}
        .of(kind);
}

// Gives the columns by common name; whether a kind has a given column follows from its mapping
// above.
const DocumentHeaderFields& headerOf(DocumentKind kind)
{
    // All six mappings are made together on the first call, and the language guarantees that this
    // happens once even when threads call at the same time. Invoices and credit notes need
    // separate objects here, unlike in sectionsOf and linesOf, because their index tags differ.
    static const DocumentHeaderFields quote = quoteHeader(), order = orderHeader(), deliveryNote = deliveryNoteHeader(),
                                      invoices = invoiceHeader(f_hfpx::tag::factnr),
                                      creditNotes = invoiceHeader(f_hfpx::tag::krediet),
                                      returnSlip = returnSlipHeader();
    return PerKind<DocumentHeaderFields>{quote, order, deliveryNote, invoices, creditNotes, returnSlip}.of(kind);
}

// An order gets a mapping here even though its rules turn linesInSections off, so the existence of
// a section table does not tell whether a kind works with sections; the rules do.
const DocumentSectionFields& sectionsOf(DocumentKind kind)
{
    // The only section mapping with afdtot and omstot, in keeping with sectionPrintsTotal, which
    // only quoteRules sets. For the other kinds the two stay at their defaults.
    static const DocumentSectionFields quote{.table = f_ofrpx::table,
                                             .nr = f_ofrpx::or_nr,
                                             .rnr = f_ofrpx::or_rnr,
                                             .oms = f_ofrpx::or_oms,
                                             .afdpr = f_ofrpx::or_afdpr,
                                             .afddet = f_ofrpx::or_afddet,
                                             .afdhf = f_ofrpx::or_afdhf,
                                             .afdtot = f_ofrpx::or_afdtot,
                                             .omstot = f_ofrpx::or_omstot};
    static const DocumentSectionFields order{.table = f_ropx::table,
                                             .nr = f_ropx::ro_nr,
                                             .rnr = f_ropx::ro_rnr,
                                             .oms = f_ropx::ro_oms,
                                             .afdpr = f_ropx::ro_afdpr,
                                             .afddet = f_ropx::ro_afddet,
                                             .afdhf = f_ropx::ro_afdhf};
    // The document number of a section is rl_lnr here, while the header calls it hl_nrl and the
    // lines dl_nrl.
    static const DocumentSectionFields deliveryNote{.table = f_rlpx::table,
                                                    .nr = f_rlpx::rl_lnr,
                                                    .rnr = f_rlpx::rl_rnr,
                                                    .oms = f_rlpx::rl_oms,
                                                    .afdpr = f_rlpx::rl_afdpr,
                                                    .afddet = f_rlpx::rl_afddet,
                                                    .afdhf = f_rlpx::rl_afdhf};
    // doc is mapped for this table alone, which holds the sections of both invoices and credit
    // notes.
    static const DocumentSectionFields invoice{.table = f_rfpx::table,
                                               .nr = f_rfpx::rf_nr,
                                               .rnr = f_rfpx::rf_rnr,
                                               .oms = f_rfpx::rf_oms,
                                               .afdpr = f_rfpx::rf_afdpr,
                                               .afddet = f_rfpx::rf_afddet,
                                               .afdhf = f_rfpx::rf_afdhf,
                                               .doc = f_rfpx::rf_doc};
    static const DocumentSectionFields returnSlip{.table = f_rrpx::table,
                                                  .nr = f_rrpx::rr_nr,
                                                  .rnr = f_rrpx::rr_rnr,
                                                  .oms = f_rrpx::rr_oms,
                                                  .afdpr = f_rrpx::rr_afdpr,
                                                  .afddet = f_rrpx::rr_afddet,
                                                  .afdhf = f_rrpx::rr_afdhf};
    // invoice is given twice on purpose: credit notes have no section table of their own, so both
    // kinds get the very same object. Comparing the returned references or tables therefore does
    // not tell the two apart; use the kind or the doc column.
    return PerKind<DocumentSectionFields>{quote, order, deliveryNote, invoice, invoice, returnSlip}.of(kind);
}

// Works like sectionsOf, with the same sharing between invoices and credit notes:
// linesOf(DocumentKind::CreditNote) takes the fifth entry, which is the invoice mapping on f_dfpx.
const DocumentLineFields& linesOf(DocumentKind kind)
{
    // Five mappings suffice for six kinds. They are static because the function returns a
    // reference to one of them.
    static const DocumentLineFields quote = quoteLines(), order = orderLines(), deliveryNote = deliveryNoteLines(),
                                    invoice = invoiceLines(), returnSlip = returnSlipLines();
    return PerKind<DocumentLineFields>{quote, order, deliveryNote, invoice, invoice, returnSlip}.of(kind);
}

// Returned by value, so the caller owns its string. The code is not always one letter: a quote is
// OF and an order O, so compare the whole string, as a test on the first letter alone would take a
// quote for an order.
QString cleanDocKind(DocumentKind kind)
{
    // The invoice and credit note codes come from the same constants as docLetter in the rules;
    // the other four are written out here only. A quote has a code although quoteRules turns
    // removesThroughCleanDoc off, since PerKind needs an entry for each kind.
    static const QString quote = "OF", order = "O", deliveryNote = "L", invoice = codes::invoiceLetter,
                         creditNote = codes::creditNoteLetter, returnSlip = "R";
    return PerKind<QString>{quote, order, deliveryNote, invoice, creditNote, returnSlip}.of(kind);
}

} // namespace orbelin
