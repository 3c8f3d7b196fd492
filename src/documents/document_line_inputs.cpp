#include "documents/document_line_inputs.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "documents/document_lines.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"

namespace orbelin {

namespace {

/// A net price that the user changed away from the one the system gave the line shows red, where the kind says so.
bool priceDiffersFromSystem(const Context& ctx, DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    if (!rulesOf(kind).marksChangedPrice || !l.systeem)
        return false;
    const Decimal net = MinPercent(line[l.vkp], line[l.kort]).rounded(ctx.ms.ms_rndvkp);
    return net != l.systeem.in(line);
}

} // namespace

bool hasLineInput(DocumentKind kind, LineInput input)
{
    const DocumentKindRules& rules = rulesOf(kind);
    switch (input) {
    case LineInput::Group:
    case LineInput::Article:
    case LineInput::Unit:
    case LineInput::Price:
        return true;
    case LineInput::NetPrice:
        return rules.showsNetPrice;
    case LineInput::DeliveryDay:
        return bool(linesOf(kind).levdd);
    case LineInput::Vat:
    case LineInput::Account:
    case LineInput::Commission:
        return rules.linesHaveVatAndAccount;
    case LineInput::ProgrammingUnits:
        return rules.linesHaveVatAndAccount && rules.showsProgrammingUnits && linesOf(kind).progeenh;
    case LineInput::Purchase:
        return !rules.linesHaveVatAndAccount;
    case LineInput::Margin:
        return rules.hasMargin;
    }
    return false;
}

bool lineInputOpens(DocumentKind kind, LineInput input)
{
    switch (input) {
    case LineInput::Unit:
        // Where the unit is not typed, it comes from the article.
        return rulesOf(kind).unitTyped;
    case LineInput::NetPrice:
    case LineInput::Vat:
    case LineInput::ProgrammingUnits:
    case LineInput::Margin:
        return false;
    default:
        return hasLineInput(kind, input);
    }
}

LineInputState lineInputState(const Context& ctx, DocumentKind kind, const db::Row& header, const db::Row* line,
                              LineInput input)
{
    if (!hasLineInput(kind, input))
        return {.shown = false, .editable = false};
    const DocumentKindRules& rules = rulesOf(kind);
    const DocumentHeaderFields& h = headerOf(kind);
    const DocumentLineFields& l = linesOf(kind);
    const auto shownOnly = [](bool shown) { return LineInputState{.shown = shown, .editable = false}; };
    switch (input) {
    case LineInput::Group:
        // The group is that of the article once there is one.
        return {.editable = !line || (*line)[l.art].isEmpty()};
    case LineInput::Article:
        // Once the line has a quantity its article stays, as its stock moved.
        return {.editable = line && ((*line)[l.art].isEmpty() || (*line)[l.aant].isZero())};
    case LineInput::Unit:
        return {.editable = lineInputOpens(kind, input)};
    case LineInput::Price:
        return {.editable = !line || !priceIsLocked(ctx, kind, *line),
                .marked = line && priceDiffersFromSystem(ctx, kind, *line)};
    case LineInput::NetPrice:
        return shownOnly(true);
    case LineInput::DeliveryDay:
        return {};
    case LineInput::Vat:
        // Under fiscal representation some kinds' lines have no VAT code of their own.
        return shownOnly(!(rules.vatHiddenUnderFiscal && h.fisk.in(header)));
    case LineInput::Account: {
        // A fixed account is not asked for; one that is asked for must be given before the next line.
        const bool asked = !ctx.ms.ms_vastimp;
        return {.shown = asked, .editable = asked, .required = asked};
    }
    case LineInput::Commission:
        return {.shown = ctx.ms.ms_kommissie, .editable = ctx.ms.ms_kommissie};
    case LineInput::ProgrammingUnits:
        return shownOnly(!h.geenProgrammatie.in(header));
    case LineInput::Purchase:
        return {.shown = ctx.sysvar.akgeg, .editable = ctx.sysvar.akgeg};
    case LineInput::Margin:
        return shownOnly(ctx.sysvar.akgeg);
    }
    return {};
}

std::vector<LineColumn> lineColumns(DocumentKind kind)
{
    const DocumentKindRules& rules = rulesOf(kind);
    const DocumentLineFields& l = linesOf(kind);
    std::vector<LineColumn> columns;
    if (rules.showsArticleColumn)
        columns.push_back({"Artikel", &l.art});
    if (rules.showsManufacturerCode) {
        const auto manufacturerCode = [&l](Context& ctx, const db::Row& line) -> Value {
            if (line[l.art].isEmpty())
                return QString();
            return ctx.db.lookup(f_arpx::tag::arcod, {line[l.grc], line[l.art]}, f_arpx::ar_fabcode);
        };
        columns.push_back({"Fabr. code", &f_arpx::ar_fabcode, manufacturerCode, 14});
    }
    columns.push_back({"Omschrijving", &l.oms, {}, 40});
    if (l.gelev) {
        // The quantity of a line that delivers in parts is what is still open; the ordered one is what it started as.
        columns.push_back({"Saldo", &l.aant});
        columns.push_back({"Besteld", &l.aant,
                           [kind](Context&, const db::Row& line) -> Value { return orderedQuantity(kind, line); }});
    } else {
        columns.push_back({"Aantal", &l.aant});
    }
    columns.push_back({"Per", &l.vke});
    columns.push_back({"Prijs", &l.vkp});
    columns.push_back({"Korting", &l.kort});
    return columns;
}

Decimal orderedQuantity(DocumentKind kind, const db::Row& line)
{
    const DocumentLineFields& l = linesOf(kind);
    return line[l.aant] + l.gelev.in(line);
}

} // namespace orbelin
