/*
 * Reads a sales document and its lines from the database and brings them into one common form,
 * SalesFigures, for the calculation of totals. There is a loader for each kind of document, which
 * maps the columns of its own tables and picks the set of totals rules. withLines reads the lines,
 * and addCurrencyAndTariff completes most documents with decimals, postage tariff and second
 * currency. Return slips and quotes set only the currency. A figure that a loader does not name
 * keeps the default of its struct, so a new field has to be considered in each loader.
 */
#include "finance/sales_document.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

namespace orbelin {

namespace {

// Keeps the rows next to the figures made from them, in the same order and number, so an index
// into one fits the other. figuresOf is a plain function pointer, so the lambdas passed to it
// cannot capture anything.
LoadedDocument withLines(Context& ctx, const db::Query& lines, LineFigures (*figuresOf)(const db::Row&))
{
    LoadedDocument document{.lines = ctx.db.rows(lines)};
    std::ranges::transform(document.lines, std::back_inserter(document.figures.lines), figuresOf);
    return document;
}

/// The settings give the decimals of the firm's own currency; any other has cents.
CurrencyFigures currencyFigures(Context& ctx, const QString& code)
{
    CurrencyFigures currency{.priceDecimals = ctx.ms.ms_prtdec};
    const std::optional<db::Row> found = ctx.db.find(mntpx::tag::munt, {code});
    // An unknown currency is no error: the abbreviation is left unset and only the price decimals
    // come from the settings.
    if (!found)
        return currency;

    currency.abbreviation = (*found)[mntpx::mt_munt];
    // A comparison of the beginning, so blanks after the stored abbreviation do no harm: "EUR "
    // still matches a setting of "EUR".
    if (currency.abbreviation.startsWith(ctx.ms.ms_muntafk.trimmed())) {
        currency.MntRND = ctx.ms.ms_prtdechoofd;
        currency.MntRndTot = ctx.ms.ms_prtdectot;
    }
    return currency;
}

/// On a quote in another currency the prices have cents too.
CurrencyFigures quoteCurrencyFigures(Context& ctx, const QString& quoted)
{
    const QString own = ctx.ms.ms_munt.trimmed();
    // A quote without a currency counts as one in the firm's own.
    const QString code = quoted.isEmpty() ? own : quoted;
    const QString abbreviation = ctx.db.lookup(mntpx::tag::mntcod, {code}, mntpx::mt_munt);
    if (!code.startsWith(own))
        return {.abbreviation = abbreviation};
    // Filled by position, so this depends on the order of the members of CurrencyFigures. Unlike
    // currencyFigures it uses ms_prtdechoofd twice and leaves ms_prtdectot out.
    return {abbreviation, ctx.ms.ms_prtdec, ctx.ms.ms_prtdechoofd, ctx.ms.ms_prtdechoofd};
}

// Under StoredOrTariff a stored postage of 7.50 needs no tariff, while one of 0 does. Without a
// transport charge no rule asks for a tariff. It reads the rules and the header, which must be
// filled in first.
bool needsPostageTariff(const SalesFigures& figures)
{
    using enum TotalsRules::Postage;
    const TotalsRules::Postage rule = figures.rules.postage;
    return figures.header.chargesTransport &&
           (rule == Tariff || (rule == StoredOrTariff && figures.header.storedPostage.isZero()));
}

/// Only the customer's own price category counts, not that of his country or the default.
std::optional<PostageTariff> postageTariff(Context& ctx, const QString& customer, const QString& currency, QDate date,
                                           int decimals)
{
    const int category = ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_prijsgroep).toInt();
    // Category 0 stands for no category, so there is no tariff to look up.
    if (category == 0)
        return std::nullopt;
    // The tariff is kept in the standard currency, so without a rate for this date it cannot be
    // expressed in the document's, and none is given.
    const std::optional<ExchangeRate> rate = ExchangeRate::find(ctx, date, currency);
    if (!rate)
        return std::nullopt;

    // Reads the setting that belongs to the category, converts it and rounds it to the document's
    // decimals. Each of the three amounts is rounded by itself.
    const auto converted = [&](const char* setting) {
        return rate->fromStandard(ctx.ms.numbered(setting, category).number()).rounded(decimals);
    };
    return PostageTariff{converted("ms_portord"), converted("ms_portmin"), converted("ms_portmeer")};
}

std::optional<SecondCurrency> secondCurrency(Context& ctx, const QString& currency)
{
    // Both conditions must hold: the setting is on, and Afdruk2Prijs agrees for this currency.
    if (!ctx.ms.ms_fk2munt || !Afdruk2Prijs(ctx, currency))
        return std::nullopt;
    SecondCurrency rates{Euro(ctx, currency), Euro(ctx, ctx.ms.ms_munt2)};
    // Both rates must be above 0 before the pair is handed on, and the abbreviation is looked up
    // only then.
    if (rates.documentPerEuro > 0 && rates.secondPerEuro > 0) {
        rates.abbreviation = ctx.db.lookup(mntpx::tag::munt, {ctx.ms.ms_munt2}, mntpx::mt_munt);
        return rates;
    }
    PCMnt2Mnt(ctx, currency, ctx.ms.ms_munt2, 1); // tells which of the two has no fixed rate
    return std::nullopt;
}

void addCurrencyAndTariff(Context& ctx, SalesFigures& figures, const QString& currency, QDate date,
                          const QString& customer)
{
    // The currency comes first because the tariff is rounded with its MntRND. Callers must have
    // set the rules and the header by now, since these decide whether a tariff or a second
    // currency is looked up; set later, they would have no effect here.
    figures.currency = currencyFigures(ctx, currency);
    if (needsPostageTariff(figures))
        figures.postageTariff = postageTariff(ctx, customer, currency, date, figures.currency.MntRND);
    if (figures.rules.secondCurrency)
        figures.secondCurrency = secondCurrency(ctx, currency);
}

// Shared by loadInvoice and loadPrintedInvoice, which read the same tables and differ only in the
// rules they pass.
LoadedDocument loadOpenInvoice(Context& ctx, const db::Row& header, const TotalsRules& rules)
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    // The lines are found by document kind and number together, so the number alone does not
    // identify an invoice.
    const db::Query lines(f_dfpx::tag::boekh, {header[hf_doc], header[hf_nr]});
    LoadedDocument document = withLines(ctx, lines, [](const db::Row& line) {
        return LineFigures{
            .quantity = line[df_aant],
            .unit = line[df_vke],
            .price = line[df_vkp],
            .discount = line[df_kort],
            .vatCode = line[df_btw],
            .levies = {line[df_recupel], line[df_bijdrage2], line[df_bijdrage3]},
            .programmingUnits = line[df_progeenh],
            .programmingTariff = line[df_prog_tarief],
        };
    });
    SalesFigures& figures = document.figures;
    figures.rules = rules;
    figures.header = {
        .vatStatus = header[hf_stbtw],
        .customerKind = header[hf_srt],
        .fiscalRepresentation = header[hf_fisk],
        .fiscalRate = header[hf_fiskbtw],
        .reduction = header[hf_vermind],
        .globalDiscount = header[hf_glkort],
        .cashDiscount = header[hf_kkon],
        .noProgramming = header[hf_geen_programmatie],
        .chargesTransport = header[hf_transkost],
        .storedPostage = header[hf_port],
        .orderTotal = header[hf_totord],
    };
    addCurrencyAndTariff(ctx, figures, header[hf_mnt], header[hf_dat], header[hf_klt]);
    return document;
}

} // namespace

LoadedDocument loadInvoice(Context& ctx, const db::Row& header)
{
    return loadOpenInvoice(ctx, header, totalsRules::invoice);
}

LoadedDocument loadPrintedInvoice(Context& ctx, const db::Row& header)
{
    // The booking rules go over the same rows as loadInvoice, so a change to the column mapping
    // affects both the invoice and its booking.
    return loadOpenInvoice(ctx, header, totalsRules::booking);
}

LoadedDocument loadBookedInvoice(Context& ctx, const db::Row& header)
{
    using namespace f_fhhpx;
    using namespace f_fhpx;
    const db::Query lines(f_fhpx::tag::code, {header[fhh_doc], header[fhh_nr]});
    // No programming units or tariff are read here. A programming charge is instead a line of its
    // own, recognised by its group, an empty article and the fixed text together; a line that
    // misses one of these counts as an ordinary line.
    LoadedDocument document = withLines(ctx, lines, [](const db::Row& line) {
        return LineFigures{
            .quantity = line[fh_aan],
            .unit = line[fh_ehc],
            .price = line[fh_evv],
            .discount = line[fh_kor],
            .vatCode = line[fh_btw],
            .levies = {line[fh_recupel], line[fh_bijdrage2], line[fh_bijdrage3]},
            .isProgramming =
                line[fh_gro] == programmingGroup && line[fh_art].isEmpty() && line[fh_oms] == programmingText,
        };
    });
    SalesFigures& figures = document.figures;
    figures.rules = totalsRules::reprint;
    // The transport charge is always on here, so whether a tariff is looked up depends only on the
    // reprint rules and the stored postage.
    figures.header = {
        .vatStatus = header[fhh_stbtw],
        .customerKind = header[fhh_srt],
        .fiscalRepresentation = header[fhh_fisk],
        .fiscalRate = header[fhh_fiskbtw],
        .reduction = header[fhh_vermind],
        .globalDiscount = header[fhh_glkort],
        .cashDiscount = header[fhh_kkon],
        .chargesTransport = true,
        .storedPostage = header[fhh_port],
    };
    addCurrencyAndTariff(ctx, figures, header[fhh_mnt], header[fhh_dat], header[fhh_klt]);
    return document;
}

LoadedDocument loadOrder(Context& ctx, const db::Row& header)
{
    using namespace f_hopx;
    using namespace f_dopx;
    // Selected by a condition on the order number, where the other loaders use the key of a tag.
    const db::Query lines = db::Query(f_dopx::table).where(do_nr == header[ho_nr]);
    LoadedDocument document = withLines(ctx, lines, [](const db::Row& line) {
        // The quantity is the sum of two columns, so the totals cover both parts: 4 in do_aant and
        // 6 in do_gelev count as 10.
        return LineFigures{
            .quantity = line[do_aant] + line[do_gelev],
            .unit = line[do_vke],
            .price = line[do_vkp],
            .discount = line[do_kort],
            .vatCode = line[do_btw],
            .levies = {line[do_recupel], line[do_bijdrage2], line[do_bijdrage3]},
            .programmingUnits = line[do_progeenh],
            .programmingTariff = line[do_prog_tarief],
        };
    });
    SalesFigures& figures = document.figures;
    figures.rules = totalsRules::order;
    // Customer kind, reduction, stored postage and order total are not set for an order, so rules
    // that use them see the defaults.
    figures.header = {
        .vatStatus = header[ho_stbtw],
        .fiscalRepresentation = header[ho_fisk],
        .fiscalRate = header[ho_fiskbtw],
        .globalDiscount = header[ho_glkort],
        .cashDiscount = header[ho_kkon],
        .noProgramming = header[ho_geen_programmatie],
        .chargesTransport = header[ho_transkost],
    };
    addCurrencyAndTariff(ctx, figures, header[ho_mnt], header[ho_dat], header[ho_klt]);
    return document;
}

LoadedDocument loadDeliveryNote(Context& ctx, const db::Row& header)
{
    using namespace f_hlpx;
    using namespace f_dlpx;
    const db::Query lines(f_dlpx::tag::code, {header[hl_nrl]});
    // The only loader that passes on a back-order figure for its lines.
    LoadedDocument document = withLines(ctx, lines, [](const db::Row& line) {
        return LineFigures{
            .quantity = line[dl_aant],
            .unit = line[dl_vke],
            .price = line[dl_vkp],
            .discount = line[dl_kort],
            .vatCode = line[dl_btw],
            .levies = {line[dl_recupel], line[dl_bijdrage2], line[dl_bijdrage3]},
            .programmingUnits = line[dl_progeenh],
            .programmingTariff = line[dl_prog_tarief],
            .backOrder = line[dl_backorder],
        };
    });
    SalesFigures& figures = document.figures;
    figures.rules = totalsRules::deliveryNote;
    // Takes the order total along, as the open invoice does, but no customer kind, reduction or
    // stored postage.
    figures.header = {
        .vatStatus = header[hl_stbtw],
        .fiscalRepresentation = header[hl_fisk],
        .fiscalRate = header[hl_fiskbtw],
        .globalDiscount = header[hl_glkort],
        .cashDiscount = header[hl_kkon],
        .noProgramming = header[hl_geen_programmatie],
        .chargesTransport = header[hl_transkost],
        .orderTotal = header[hl_totord],
    };
    addCurrencyAndTariff(ctx, figures, header[hl_mnt], header[hl_dat], header[hl_klt]);
    return document;
}

LoadedDocument loadReturnSlip(Context& ctx, const db::Row& header)
{
    using namespace f_hrpx;
    using namespace f_drpx;
    const db::Query lines(f_drpx::tag::code, {header[hr_nr]});
    // A return line has levies but no programming figures, so those stay at their defaults.
    LoadedDocument document = withLines(ctx, lines, [](const db::Row& line) {
        return LineFigures{
            .quantity = line[dr_aant],
            .unit = line[dr_vke],
            .price = line[dr_vkp],
            .discount = line[dr_kort],
            .vatCode = line[dr_btw],
            .levies = {line[dr_recupel], line[dr_bijdrage2], line[dr_bijdrage3]},
        };
    });
    SalesFigures& figures = document.figures;
    figures.rules = totalsRules::returnSlip;
    figures.header = {
        .vatStatus = header[hr_stbtw],
        .fiscalRepresentation = header[hr_fisk],
        .fiscalRate = header[hr_fiskbtw],
        .reduction = header[hr_vermind],
        .globalDiscount = header[hr_glkort],
        .cashDiscount = header[hr_kkon],
    };
    // Only the currency is set: addCurrencyAndTariff is passed over, so a return slip never gets a
    // postage tariff or a second currency, whatever its rules say.
    figures.currency = currencyFigures(ctx, header[hr_mnt]);
    return document;
}

LoadedDocument loadQuote(Context& ctx, const db::Row& header)
{
    using namespace f_ofhpx;
    using namespace f_ofdpx;
    const db::Query lines(f_ofdpx::tag::ofdetcod, {header[oh_nr]});
    // No VAT code is read for quote lines, so it keeps its default.
    LoadedDocument document = withLines(ctx, lines, [](const db::Row& line) {
        return LineFigures{
            .quantity = line[od_aant],
            .unit = line[od_vke],
            .price = line[od_vkp],
            .discount = line[od_kort],
            .levies = {line[od_recupel], line[od_bijdrage2], line[od_bijdrage3]},
            .programmingUnits = line[od_progeenh],
            .programmingTariff = line[od_prog_tarief],
        };
    });
    SalesFigures& figures = document.figures;
    figures.rules = totalsRules::quote;
    // The only header figure of a quote; discounts, transport charge and VAT status keep their
    // defaults.
    figures.header.noProgramming = header[oh_geen_programmatie];
    // Uses the quote's own variant, which accepts an empty currency. No tariff or second currency
    // is looked up.
    figures.currency = quoteCurrencyFigures(ctx, header[oh_mnt]);
    return document;
}

} // namespace orbelin
