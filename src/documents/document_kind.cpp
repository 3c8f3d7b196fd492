#include "documents/document_kind.h"

#include "core/form_names.h"
#include "documents/form_names.h"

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

namespace orbelin {

namespace {

/// One value for each kind, and the one of a kind.
template <class T>
struct PerKind {
    const T& quote;
    const T& order;
    const T& deliveryNote;
    const T& invoice;
    const T& creditNote;
    const T& returnSlip;

    const T& of(DocumentKind kind) const
    {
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
        return invoice;
    }
};

constexpr char cancelledOnOrder[] = "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in het order";
constexpr char cancelledOnNote[] = "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de leveringsbon";
constexpr char cancelledOnInvoice[] = "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in de factuur";

const std::array<const db::TextField*, 4> orderAddress{&f_hopx::ho_lanaam, &f_hopx::ho_lastraat, &f_hopx::ho_lapnr,
                                                       &f_hopx::ho_lawpl};
const std::array<const db::TextField*, 4> noteAddress{&f_hlpx::hl_lanaam, &f_hlpx::hl_lastraat, &f_hlpx::hl_lapnr,
                                                      &f_hlpx::hl_lawpl};
/// The addressee of a quote to a customer is the customer.
const std::array<const db::AnyField*, 9> quoteAddressee{&f_ofhpx::oh_naam1, &f_ofhpx::oh_naam2, &f_ofhpx::oh_straat,
                                                        &f_ofhpx::oh_pnr,   &f_ofhpx::oh_wpl,   &f_ofhpx::oh_tel,
                                                        &f_ofhpx::oh_fax,   &f_ofhpx::oh_gsm,   &f_ofhpx::oh_email};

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
    .titleDescription = &f_ofhpx::oh_oms,
    .customerFilter = false,
    .keyEntry = true,
    .stampsEditor = false,
    .editClearsPrinted = false,
    .customerChangesWithLines = true,
    .customerAddressee = quoteAddressee,
    .searchName = &f_ofhpx::oh_opv,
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
    .townShown = &f_hopx::ho_wpl,
    .showsCustomerSort = false,
    .directDelivery = &f_hopx::ho_direct,
    .freeAddress = &orderAddress,
    .storedTotal = &f_hopx::ho_totord,
    .warehouseSlip = &f_hopx::ho_magnr,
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
    .deliveryTerms = &f_hlpx::hl_lvw,
    .addsByHand = false,
    .editClearsPrinted = false,
    .freeAddressBlocksChoice = true,
    .freeAddress = &noteAddress,
    .storesRate = true,
    .detailFromNoteSetting = true,
    .priceKept = PriceKept::OnEntry,
};

const DocumentKindRules invoiceRules{
    .kind = DocumentKind::Invoice,
    .counter = "FAK",
    .articleCancelled = cancelledOnInvoice,
    .movement = MovementType::F,
    .docLetter = "F",
    .history = History::AsInvoice,
    .formName = formNames::factuur,
    .caption = "Facturen",
    .numberTitle = "Factuur",
    .printForm = formNames::prtfak,
    .searchForm = formNames::factuur_search,
    .printsAfterSave = true,
    .takeOverForm = formNames::faktvzn,
    .customerChangesWithLines = true,
    .hasClosingPage = true,
    .repeatsGroup = true,
    .takesOverFrom = DocumentKind::DeliveryNote,
    .priceKept = PriceKept::OnEntryWhenMoved,
    .takeOverTip = "Leveringsbon overnemen",
};

DocumentKindRules creditNoteRules()
{
    DocumentKindRules rules = invoiceRules;
    rules.kind = DocumentKind::CreditNote;
    rules.counter = "KDN";
    rules.movement = MovementType::K;
    rules.docLetter = "K";
    rules.stockSwitch = &f_hfpx::hf_stock;
    rules.takesOverFrom = DocumentKind::ReturnSlip;
    rules.priceKept = PriceKept::Never;
    rules.takeOverTip = "Retourbon overnemen";
    rules.caption = "Creditnota's";
    rules.numberTitle = "Creditnota";
    rules.takeOverForm = formNames::faktret;
    return rules;
}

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
    return DocumentHeaderFields{.table = &f_ofhpx::table,
                                .mainindex = &f_ofhpx::tag::ofcod,
                                .navindex = &f_ofhpx::tag::ofcod,
                                .nr = &oh_nr,
                                .klt = &oh_klt,
                                .naam = &oh_naam1,
                                .dat = &oh_dat,
                                .mnt = &oh_mnt,
                                .mntafk = &oh_mntafk,
                                .taal = &oh_taal,
                                .srt = &oh_srt,
                                .pj = &oh_pj,
                                .agent = &oh_vtw,
                                .opmaak = &oh_beheer,
                                .geenProgrammatie = &oh_geen_programmatie,
                                .progTarief = &oh_prog_tarief,
                                .uurkost = &oh_uurkost,
                                .vastekost = &oh_vastekost,
                                .kmkost = &oh_kmkost,
                                .detail = &oh_det,
                                .afd = &oh_afd,
                                .omr = &oh_omr,
                                .ref = &oh_ref};
}

DocumentHeaderFields orderHeader()
{
    using namespace f_hopx;
    return DocumentHeaderFields{.table = &f_hopx::table,
                                .mainindex = &f_hopx::tag::code,
                                .navindex = &f_hopx::tag::code,
                                .nr = &ho_nr,
                                .klt = &ho_klt,
                                .naam = &ho_naam,
                                .dat = &ho_dat,
                                .mnt = &ho_mnt,
                                .mntafk = &ho_mntafk,
                                .taal = &ho_taal,
                                .srt = &ho_srt,
                                .pj = &ho_pj,
                                .stbtw = &ho_stbtw,
                                .stimp = &ho_stimp,
                                .stkom = &ho_stkom,
                                .agent = &ho_agent,
                                .oorspr = &ho_oorspr,
                                .bvw = &ho_bvw,
                                .kkon = &ho_kkon,
                                .glkort = &ho_glkort,
                                .transkost = &ho_transkost,
                                .trans = &ho_trans,
                                .opmaak = &ho_opmaak,
                                .geenProgrammatie = &ho_geen_programmatie,
                                .progTarief = &ho_prog_tarief,
                                .detail = &ho_detail,
                                .fisk = &ho_fisk,
                                .fiskbtw = &ho_fiskbtw,
                                .afd = &ho_afd,
                                .omr = &ho_omr,
                                .ref = &ho_ref,
                                .levad = &ho_levad,
                                .levdd = &ho_levdd,
                                .levww = &ho_levww,
                                .levjj = &ho_levjj};
}

DocumentHeaderFields deliveryNoteHeader()
{
    using namespace f_hlpx;
    return DocumentHeaderFields{.table = &f_hlpx::table,
                                .mainindex = &f_hlpx::tag::code,
                                .navindex = &f_hlpx::tag::klcod,
                                .nr = &hl_nrl,
                                .klt = &hl_klt,
                                .naam = &hl_naam,
                                .dat = &hl_dat,
                                .mnt = &hl_mnt,
                                .mntafk = &hl_mntafk,
                                .taal = &hl_taal,
                                .srt = &hl_srt,
                                .pj = &hl_pj,
                                .stbtw = &hl_stbtw,
                                .stimp = &hl_stimp,
                                .stkom = &hl_stkom,
                                .agent = &hl_agent,
                                .oorspr = &hl_oorspr,
                                .bvw = &hl_bvw,
                                .kkon = &hl_kkon,
                                .glkort = &hl_glkort,
                                .regie = &hl_regie,
                                .transkost = &hl_transkost,
                                .trans = &hl_trans,
                                .opmaak = &hl_opmaak,
                                .geenProgrammatie = &hl_geen_programmatie,
                                .uurkost = &hl_uurkost,
                                .vastekost = &hl_vastekost,
                                .kmkost = &hl_kmkost,
                                .detail = &hl_detail,
                                .fisk = &hl_fisk,
                                .fiskbtw = &hl_fiskbtw,
                                .spoed = &hl_spoed,
                                .afd = &hl_afd,
                                .omr = &hl_omr,
                                .ref = &hl_ref,
                                .levad = &hl_levad};
}

DocumentHeaderFields returnSlipHeader()
{
    using namespace f_hrpx;
    return DocumentHeaderFields{.table = &f_hrpx::table,
                                .mainindex = &f_hrpx::tag::code,
                                .navindex = &f_hrpx::tag::klcod,
                                .nr = &hr_nr,
                                .klt = &hr_klt,
                                .naam = &hr_naam,
                                .dat = &hr_dat,
                                .mnt = &hr_mnt,
                                .mntafk = &hr_mntafk,
                                .taal = &hr_taal,
                                .srt = &hr_srt,
                                .pj = &hr_pj,
                                .stbtw = &hr_stbtw,
                                .stimp = &hr_stimp,
                                .stkom = &hr_stkom,
                                .agent = &hr_agent,
                                .bvw = &hr_bvw,
                                .kkon = &hr_kkon,
                                .glkort = &hr_glkort,
                                .vermind = &hr_vermind,
                                .regie = &hr_regie,
                                .trans = &hr_trans,
                                .uurkost = &hr_uurkost,
                                .vastekost = &hr_vastekost,
                                .kmkost = &hr_kmkost,
                                .detail = &hr_detail,
                                .fisk = &hr_fisk,
                                .fiskbtw = &hr_fiskbtw,
                                .spoed = &hr_spoed,
                                .afd = &hr_afd,
                                .omr = &hr_omr,
                                .ref = &hr_ref,
                                .levad = &hr_levad};
}

/// Invoices and credit notes share their table; each is found under its own numbers.
DocumentHeaderFields invoiceHeader(const db::Tag& numbers)
{
    using namespace f_hfpx;
    return DocumentHeaderFields{.table = &f_hfpx::table,
                                .mainindex = &numbers,
                                .navindex = &numbers,
                                .doc = &hf_doc,
                                .nr = &hf_nr,
                                .klt = &hf_klt,
                                .naam = &hf_naam,
                                .dat = &hf_dat,
                                .mnt = &hf_mnt,
                                .mntafk = &hf_mntafk,
                                .taal = &hf_taal,
                                .srt = &hf_srt,
                                .pj = &hf_pj,
                                .stbtw = &hf_stbtw,
                                .stimp = &hf_stimp,
                                .stkom = &hf_stkom,
                                .agent = &hf_agent,
                                .oorspr = &hf_oorspr,
                                .bvw = &hf_bvw,
                                .kkon = &hf_kkon,
                                .glkort = &hf_glkort,
                                .vermind = &hf_vermind,
                                .regie = &hf_regie,
                                .transkost = &hf_transkost,
                                .trans = &hf_trans,
                                .opmaak = &hf_opmaak,
                                .geenProgrammatie = &hf_geen_programmatie,
                                .uurkost = &hf_uurkost,
                                .vastekost = &hf_vastekost,
                                .kmkost = &hf_kmkost,
                                .detail = &hf_detail,
                                .fisk = &hf_fisk,
                                .fiskbtw = &hf_fiskbtw,
                                .afd = &hf_afd,
                                .omr = &hf_omr,
                                .ref = &hf_ref};
}

DocumentLineFields quoteLines()
{
    using namespace f_ofdpx;
    return DocumentLineFields{.table = &f_ofdpx::table,
                              .nr = &od_nr,
                              .rub = &od_rnr,
                              .det = &od_lnr,
                              .key = &od_key,
                              .grc = &od_grc,
                              .art = &od_art,
                              .oms = &od_oms,
                              .aant = &od_aant,
                              .vke = &od_vke,
                              .vkp = &od_vkp,
                              .kort = &od_kort,
                              .akp = &od_akp,
                              .gak = &od_gak,
                              .btw = &od_btw,
                              .imp = &od_imp,
                              .kom = &od_kom,
                              .levies = {&od_recupel, &od_bijdrage2, &od_bijdrage3},
                              .promotie = &od_promotie,
                              .promo = &od_promo,
                              .progeenh = &od_progeenh,
                              .progTarief = &od_prog_tarief,
                              .systeem = &od_systeem,
                              .link = &od_link,
                              .afddet = &od_afddet};
}

DocumentLineFields orderLines()
{
    using namespace f_dopx;
    return DocumentLineFields{.table = &f_dopx::table,
                              .nr = &do_nr,
                              .rub = &do_rnr,
                              .det = &do_det,
                              .key = &do_key,
                              .grc = &do_grc,
                              .art = &do_art,
                              .oms = &do_oms,
                              .aant = &do_aant,
                              .vke = &do_vke,
                              .vkp = &do_vkp,
                              .kort = &do_kort,
                              .akp = &do_akp,
                              .gak = &do_gak,
                              .btw = &do_btw,
                              .imp = &do_imp,
                              .kom = &do_kom,
                              .levies = {&do_recupel, &do_bijdrage2, &do_bijdrage3},
                              .promotie = &do_promotie,
                              .promo = &do_promo,
                              .progeenh = &do_progeenh,
                              .progTarief = &do_prog_tarief,
                              .systeem = &do_systeem,
                              .afddet = &do_afddet,
                              .oorspr = &do_oorspr,
                              .klt = &do_klt,
                              .gelev = &do_gelev,
                              .nulev = &do_nulev,
                              .speciaal = &do_speciaal,
                              .magazijn = &do_magazijn,
                              .bobijn = &do_bobijn,
                              .afboekcode = &do_afboekcode,
                              .magnr = &do_magnr,
                              .levdd = &do_levdd,
                              .levww = &do_levww,
                              .levjj = &do_levjj};
}

DocumentLineFields deliveryNoteLines()
{
    using namespace f_dlpx;
    return DocumentLineFields{.table = &f_dlpx::table,
                              .nr = &dl_nrl,
                              .rub = &dl_rub,
                              .det = &dl_det,
                              .key = &dl_key,
                              .grc = &dl_grc,
                              .art = &dl_art,
                              .oms = &dl_oms,
                              .aant = &dl_aant,
                              .vke = &dl_vke,
                              .vkp = &dl_vkp,
                              .kort = &dl_kort,
                              .akp = &dl_akp,
                              .gak = &dl_gak,
                              .btw = &dl_btw,
                              .imp = &dl_imp,
                              .kom = &dl_kom,
                              .levies = {&dl_recupel, &dl_bijdrage2, &dl_bijdrage3},
                              .promotie = &dl_promotie,
                              .promo = &dl_promo,
                              .progeenh = &dl_progeenh,
                              .progTarief = &dl_prog_tarief,
                              .link = &dl_link,
                              .mag2 = &dl_mag2,
                              .afddet = &dl_afddet};
}

DocumentLineFields invoiceLines()
{
    using namespace f_dfpx;
    return DocumentLineFields{.table = &f_dfpx::table,
                              .doc = &df_doc,
                              .nr = &df_nr,
                              .rub = &df_rnr,
                              .det = &df_det,
                              .key = &df_key,
                              .grc = &df_grc,
                              .art = &df_art,
                              .oms = &df_oms,
                              .aant = &df_aant,
                              .vke = &df_vke,
                              .vkp = &df_vkp,
                              .kort = &df_kort,
                              .akp = &df_akp,
                              .gak = &df_gak,
                              .btw = &df_btw,
                              .imp = &df_imp,
                              .kom = &df_kom,
                              .levies = {&df_recupel, &df_bijdrage2, &df_bijdrage3},
                              .promotie = &df_promotie,
                              .promo = &df_promo,
                              .progeenh = &df_progeenh,
                              .progTarief = &df_prog_tarief,
                              .link = &df_link,
                              .mag2 = &df_mag2,
                              .afddet = &df_afddet,
                              .oorspr = &df_oorspr,
                              .hoev = &df_hoev,
                              .bonnr = &df_bonnr,
                              .bonrub = &df_bonrub,
                              .bondet = &df_bondet};
}

DocumentLineFields returnSlipLines()
{
    using namespace f_drpx;
    return DocumentLineFields{.table = &f_drpx::table,
                              .nr = &dr_nr,
                              .rub = &dr_rub,
                              .det = &dr_det,
                              .key = &dr_key,
                              .grc = &dr_grc,
                              .art = &dr_art,
                              .oms = &dr_oms,
                              .aant = &dr_aant,
                              .vke = &dr_vke,
                              .vkp = &dr_vkp,
                              .kort = &dr_kort,
                              .akp = &dr_akp,
                              .gak = &dr_gak,
                              .btw = &dr_btw,
                              .imp = &dr_imp,
                              .kom = &dr_kom,
                              .levies = {&dr_recupel, &dr_bijdrage2, &dr_bijdrage3},
                              .promotie = &dr_promotie,
                              .link = &dr_link,
                              .afddet = &dr_afddet};
}

} // namespace

const DocumentKindRules& rulesOf(DocumentKind kind)
{
    static const DocumentKindRules creditNote = creditNoteRules();
    return PerKind<DocumentKindRules>{quoteRules,   orderRules, deliveryNoteRules,
                                      invoiceRules, creditNote, returnSlipRules}
        .of(kind);
}

const DocumentHeaderFields& headerOf(DocumentKind kind)
{
    static const DocumentHeaderFields quote = quoteHeader(), order = orderHeader(), deliveryNote = deliveryNoteHeader(),
                                      invoices = invoiceHeader(f_hfpx::tag::factnr),
                                      creditNotes = invoiceHeader(f_hfpx::tag::krediet),
                                      returnSlip = returnSlipHeader();
    return PerKind<DocumentHeaderFields>{quote, order, deliveryNote, invoices, creditNotes, returnSlip}.of(kind);
}

const DocumentSectionFields& sectionsOf(DocumentKind kind)
{
    static const DocumentSectionFields quote = [] {
        using namespace f_ofrpx;
        return DocumentSectionFields{&f_ofrpx::table, nullptr,    &or_nr,    &or_rnr,    &or_oms,
                                     &or_afdpr,       &or_afddet, &or_afdhf, &or_afdtot, &or_omstot};
    }();
    static const DocumentSectionFields order = [] {
        using namespace f_ropx;
        return DocumentSectionFields{&f_ropx::table, nullptr,    &ro_nr,    &ro_rnr, &ro_oms,
                                     &ro_afdpr,      &ro_afddet, &ro_afdhf, nullptr, nullptr};
    }();
    static const DocumentSectionFields deliveryNote = [] {
        using namespace f_rlpx;
        return DocumentSectionFields{&f_rlpx::table, nullptr,    &rl_lnr,   &rl_rnr, &rl_oms,
                                     &rl_afdpr,      &rl_afddet, &rl_afdhf, nullptr, nullptr};
    }();
    static const DocumentSectionFields invoice = [] {
        using namespace f_rfpx;
        return DocumentSectionFields{&f_rfpx::table, &rf_doc,    &rf_nr,    &rf_rnr, &rf_oms,
                                     &rf_afdpr,      &rf_afddet, &rf_afdhf, nullptr, nullptr};
    }();
    static const DocumentSectionFields returnSlip = [] {
        using namespace f_rrpx;
        return DocumentSectionFields{&f_rrpx::table, nullptr,    &rr_nr,    &rr_rnr, &rr_oms,
                                     &rr_afdpr,      &rr_afddet, &rr_afdhf, nullptr, nullptr};
    }();
    return PerKind<DocumentSectionFields>{quote, order, deliveryNote, invoice, invoice, returnSlip}.of(kind);
}

const DocumentLineFields& linesOf(DocumentKind kind)
{
    static const DocumentLineFields quote = quoteLines(), order = orderLines(), deliveryNote = deliveryNoteLines(),
                                    invoice = invoiceLines(), returnSlip = returnSlipLines();
    return PerKind<DocumentLineFields>{quote, order, deliveryNote, invoice, invoice, returnSlip}.of(kind);
}

QString cleanDocKind(DocumentKind kind)
{
    static const QString quote = "OF", order = "O", deliveryNote = "L", invoice = "F", creditNote = "K",
                         returnSlip = "R";
    return PerKind<QString>{quote, order, deliveryNote, invoice, creditNote, returnSlip}.of(kind);
}

} // namespace orbelin
