#include "printing/document_print_rows.h"

#include "core/currency.h"
#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "pricing/composition.h"
#include "schema/f_arpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"

namespace orbelin::printing {

QString globalDiscountText(const Decimal& percentage)
{
    return "Globale documentkorting, " + fixedNumber(percentage, 5, 2) + " %";
}

QString deliveryDateText(const Decimal& day, const Decimal& week, const Decimal& year)
{
    return QStringList{xSTR(day), xSTR(week), xSTR(year)}.join('/');
}

std::optional<db::Row> lineArticle(Context& ctx, const QString& group, const QString& code)
{
    return ctx.db.find(f_arpx::tag::arcod, {group, code});
}

std::vector<db::Row> compositionOf(Context& ctx, const db::Row& article)
{
    const QString& link = article[f_arpx::ar_link];
    return link.isEmpty() ? std::vector<db::Row>{} : compositionParts(ctx, link);
}

std::optional<db::Row> counterRow(Context& ctx, const QString& code)
{
    using namespace nrpx;
    return ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
}

void setRecord(report::Data& data, const db::Table& table, const std::optional<db::Row>& found)
{
    data.set(found ? *found : db::Row(table));
}

void setVatSummary(report::Data& data, const VatSummary& summary)
{
    const std::vector<report::Column> columns = {
        "btw_code",
        "btw_tekst",
        {"btw_goederen", ValueType::Number, 2},
        {"btw_basis", ValueType::Number, 2},
        {"btw_btw", ValueType::Number, 2},
        {"btw_korting", ValueType::Number, 2},
        {"btw_port", ValueType::Number, 2},
    };
    std::vector<report::Values> rows;
    for (const VatRow& row : summary.rows)
        rows.push_back({row.code, row.rateText, row.goods, row.base, row.vat, row.cashDiscount, row.postage});
    data.setTable("btw", report::Rows(columns, rows));
    data.set("btw_goederen", summary.total.goods)
        .set("btw_basis", summary.total.base)
        .set("btw_btw", summary.total.vat)
        .set("btw_korting", summary.total.cashDiscount)
        .set("te_betalen", summary.toPay)
        .set("TotKort", summary.TotKort);
}

Decimal exchangeCoefficient(Context& ctx, const QString& currency, QDate date)
{
    return ctx.db.exists(mntpx::tag::munt, {currency}) ? PrMuntCoef(ctx, date, currency) : Decimal(1);
}

void setCurrencyValues(report::Data& data, const CurrencyFigures& currency)
{
    data.set("MntRND", currency.MntRND).set("MntRndTot", currency.MntRndTot);
}

} // namespace orbelin::printing
