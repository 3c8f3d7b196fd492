#include "projects/invoiced.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_pjhpx.h"

namespace orbelin {

namespace {

constexpr char serviceGroup[] = "900";
constexpr char kilometreGroup[] = "902";
constexpr char delivered[] = "O";

/// The columns that open and transferred lines share in the one read; see `invoicedLines`.
enum Column {
    cProject,
    cKind,
    cDate,
    cCurrency,
    cNoProgramming,
    cGroup,
    cQuantity,
    cUnit,
    cPrice,
    cDiscount,
    cUnits,
    cTariff
};

db::Expr projectCondition(const db::Expr& projectField, const InvoicedScope& scope)
{
    db::Expr condition = projectField != QString();
    if (!scope.project.isEmpty())
        condition = projectField == scope.project;
    return condition;
}

db::Query openLines(const InvoicedScope& scope)
{
    using namespace f_hfpx;
    using namespace f_dfpx;
    db::Query query(f_hfpx::table);
    query.join(f_dfpx::table, df_doc == hf_doc && df_nr == hf_nr).where(projectCondition(hf_pj, scope));
    if (!scope.projects.isNone())
        query.join(f_pjhpx::table, f_pjhpx::ph_nr == hf_pj).where(scope.projects);
    if (scope.first.isValid())
        query.where(hf_dat >= scope.first && hf_dat <= scope.last);
    return query.where(df_grc == serviceGroup || df_grc == kilometreGroup || df_progeenh != 0)
        .select({hf_pj, hf_doc, hf_dat, hf_mnt, hf_geen_programmatie, df_grc, df_aant, df_vke, df_vkp, df_kort,
                 df_progeenh, df_prog_tarief});
}

db::Query transferredLines(const InvoicedScope& scope)
{
    using namespace f_fhhpx;
    using namespace f_fhpx;
    db::Query query(f_fhhpx::table);
    query.join(f_fhpx::table, fh_dok == fhh_doc && fh_nrf == fhh_nr).where(projectCondition(fhh_pj, scope));
    if (!scope.projects.isNone())
        query.join(f_pjhpx::table, f_pjhpx::ph_nr == fhh_pj).where(scope.projects);
    if (scope.first.isValid())
        query.where(fhh_dat >= scope.first && fhh_dat <= scope.last);
    // Transferred amounts are in the standard currency already, and the programming is a service line of its own.
    return query.where(fh_gro == serviceGroup || fh_gro == kilometreGroup)
        .select({fhh_pj, fh_dok, fhh_dat, db::Expr(QString()), db::Expr(false), fh_gro, fh_aan, fh_ehc, fh_bedbf,
                 fh_kor, db::Expr(Decimal()), db::Expr(Decimal())});
}

/// The rates of the open documents in a foreign currency, by day and currency, each looked up once.
class Rates {
public:
    explicit Rates(Context& ctx) : m_ctx(ctx), m_rates(ctx) {}

    /// A price of an open document in the standard currency, rounded to the cent as the transfer to the accounting
    /// stores it, also in the standard currency itself, so that the amount does not change when the document is
    /// transferred.
    Decimal inStandard(QDate day, const QString& currency, const Decimal& price)
    {
        if (currency.isEmpty() || currency == m_ctx.ms.ms_munt)
            return price.rounded(2);
        const std::optional<ExchangeRate>& rate = m_rates.on(day, currency);
        // Without a usable rate the user was told; the price stands as it is.
        return rate ? rate->toStandard(price).rounded(2) : price;
    }

private:
    Context& m_ctx;
    ExchangeRates m_rates;
};

} // namespace

void eachInvoicedLine(Context& ctx, const InvoicedScope& scope, const InvoicedLineVisit& visit)
{
    // One statement over both, so that open and transferred documents are read as they stand at one moment.
    db::Query lines = openLines(scope);
    lines.unionAll(transferredLines(scope));
    Rates rates(ctx);
    db::Stream stream = ctx.db.stream(lines);
    while (const db::Record* line = stream.next()) {
        const auto text = [line](Column column) { return line->at(column).text(); };
        const auto number = [line](Column column) { return line->at(column).number(); };
        const QDate day = line->at(cDate).date();
        const QString currency = text(cCurrency);
        const Decimal sign = text(cKind) == codes::creditNoteLetter ? -1 : 1;
        InvoicedAmounts amounts;

        const Decimal price = rates.inStandard(day, currency, number(cPrice));
        const Decimal net = MinPercent(price, number(cDiscount)).rounded(ctx.ms.ms_prtdec);
        const Decimal amount = (number(cQuantity) * PrEH(ctx, net, text(cUnit))).rounded(2) * sign;
        if (text(cGroup) == serviceGroup)
            amounts.services += amount;
        else if (text(cGroup) == kilometreGroup)
            amounts.kilometres += amount;

        if (!number(cUnits).isZero() && !line->at(cNoProgramming).logical()) {
            const Decimal tariff = rates.inStandard(day, currency, number(cTariff));
            amounts.services += (ZeroIsOne(number(cQuantity) * number(cUnits)) * tariff).rounded(2) * sign;
        }
        visit(text(cProject), day, amounts);
    }
}

QHash<QString, InvoicedAmounts> invoicedPerProject(Context& ctx, const InvoicedScope& scope)
{
    QHash<QString, InvoicedAmounts> invoiced;
    eachInvoicedLine(ctx, scope, [&](const QString& project, QDate, const InvoicedAmounts& line) {
        InvoicedAmounts& amounts = invoiced[project];
        amounts.services += line.services;
        amounts.kilometres += line.kilometres;
    });
    return invoiced;
}

Decimal Gefactureerd_per_project(Context& ctx, const QString& project, int type, QDate first, QDate last)
{
    if (project.isEmpty())
        return 0;
    const InvoicedAmounts amounts =
        invoicedPerProject(ctx, {.project = project, .first = first, .last = last}).value(project);
    return type == 1 ? amounts.services : amounts.kilometres;
}

db::Expr ProjectSelection::condition() const
{
    using namespace f_pjhpx;
    db::Expr condition;
    if (!coordinator.isEmpty())
        condition = ph_coordinator == coordinator;
    if (status == 1)
        condition = condition && ph_stat != delivered;
    if (status == 2)
        condition = condition && ph_stat == delivered;
    return condition;
}

Decimal bereken_gefactureerd(Context& ctx, const ProjectSelection& selection)
{
    using namespace f_pjhpx;
    const db::Expr condition = selection.condition();
    const QHash<QString, InvoicedAmounts> invoiced = invoicedPerProject(ctx, {.projects = condition});
    db::Query projects(f_pjhpx::table);
    if (!condition.isNone())
        projects.where(condition);
    Decimal total;
    ctx.db.transaction([&] {
        total = 0;
        for (const db::Record& project : ctx.db.records(projects.select({ph_nr, ph_bedrag_gefactureerd}))) {
            const Decimal amount = invoiced.value(project[ph_nr]).services;
            total += amount;
            // Only this field is written, and only where it changed: a clerk editing the project is not disturbed.
            if (amount != project[ph_bedrag_gefactureerd])
                ctx.db.update(f_pjhpx::table, ph_nr == project[ph_nr], {db::assign(ph_bedrag_gefactureerd, amount)});
        }
    });
    return total;
}

} // namespace orbelin
