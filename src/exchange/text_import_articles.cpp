#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "exchange/price_file_import.h"
#include "exchange/text_import_runs.h"
#include "platform/db/database.h"
#include "platform/files/table_file.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"

#include <QSet>

// The articles that another dossier hands over as a table file, with their prices worked out by the file's own
// price method on the way in.

namespace orbelin::exchange {

namespace {

using namespace f_arpx;

/// The running figures of this dossier's stock: its movement log keeps them, so no file sets them.
bool isRunningFigure(const db::AnyField& field)
{
    for (const db::AnyField* running : {&ar_vor, &ar_vor2, &ar_ilb, &ar_ibo, &ar_ibosam})
        if (&field == running)
            return true;
    return false;
}

/// A value of the file as the field takes it; what has no sound conversion is the field's empty value.
Value converted(const Value& value, const db::AnyField& field)
{
    if (value.type() == field.type)
        return value;
    if (value.type() == ValueType::Text && field.type == ValueType::Number)
        return priceFileNumber(value.text());
    if (field.type == ValueType::Text)
        return value.toString();
    return Value::empty(field.type);
}

/// One row of the file on its way to the article table: the values read and the fields that the article takes.
struct ArticleRow {
    db::Row values{table};
    QSet<const db::AnyField*> taken;
    Decimal method, markup1, markup2, sellingMarkup;

    Decimal get(const db::NumberField& field) const { return values[field]; }
    void put(const db::AnyField& field, Value value)
    {
        values.setValue(field, std::move(value));
        taken.insert(&field);
    }
};

ArticleRow rowOf(const TableFile& file, const TableRecord& record, qint64 number)
{
    ArticleRow row;
    for (int at = 0; at < int(file.fields().size()); ++at) {
        const QString name = file.fields()[at].name.toLower();
        const Value value = record.value(at);
        const auto numberOf = [&] { return converted(value, ar_akp).number(); };
        if (name == "ar_dvktype")
            row.method = numberOf();
        else if (name == "ar_dvk1akp")
            row.markup1 = numberOf();
        else if (name == "ar_dvk2akp")
            row.markup2 = numberOf();
        else if (name == "ar_dvk2vkp")
            row.sellingMarkup = numberOf();
        else if (name == "ar_prijsbe")
            row.put(ar_prijsbep, converted(value, ar_prijsbep));
        else if (name == "ar_richtpr")
            row.put(ar_richtprijs, converted(value, ar_richtprijs));
        else if (const db::AnyField* target = table.findField(name); target && !isRunningFigure(*target)) {
            try {
                row.put(*target, target->fit(converted(value, *target)));
            } catch (const std::exception&) {
                throw FileRefused(QString("Het bestand artikels.dbf werd niet ingelezen: record %1 heeft in %2 "
                                          "een waarde die het veld niet kan houden")
                                      .arg(number)
                                      .arg(name));
            }
        }
    }
    return row;
}

/// The purchase price of the file's price methods: its gross price in the standard currency, less the supplier's
/// discount, plus the method's markup.
void convertPurchasePrice(Context& ctx, ArticleRow& row, const Decimal& markup, qint64 number)
{
    const QString currency = row.values[ar_munt];
    Decimal gross = row.get(ar_akpvv);
    if (!currency.trimmed().isEmpty() && currency != ctx.ms.ms_munt) {
        // A price in a currency without a rate would be taken as a price in the standard currency.
        const std::optional<Decimal> inStandard =
            PrMunt(ctx, ctx.clock.today(), currency, gross, Conversion::ToStandard);
        if (!inStandard)
            throw FileRefused(QString("Het bestand artikels.dbf werd niet ingelezen: record %1 heeft een prijs in %2, "
                                      "waarvoor geen wisselkoers is ingevuld")
                                  .arg(number)
                                  .arg(currency));
        gross = *inStandard;
    }
    const Decimal purchase = PlusPercent(MinPercent(gross, row.get(ar_kort)), markup).rounded(4);
    row.put(ar_akp, purchase);
    row.put(ar_kort, Decimal());
    row.put(ar_munt, ctx.ms.ms_munt);
    row.put(ar_akpvv, purchase);
}

void workOutPrices(Context& ctx, ArticleRow& row, qint64 number)
{
    // A category without a price of its own takes that of category 1.
    for (std::size_t n = 0; n < ar_avkp_n.size(); ++n) {
        const Decimal computed = row.get(*ar_vkp_n[n]);
        if (row.get(*ar_avkp_n[n]).isZero() && (computed.isZero() || computed == row.get(ar_akp)))
            row.put(*ar_avkp_n[n], row.get(ar_avkp1));
    }
    if (row.method == Decimal(1)) {
        convertPurchasePrice(ctx, row, row.markup1, number);
    } else if (row.method == Decimal(2)) {
        convertPurchasePrice(ctx, row, row.markup2, number);
        for (std::size_t n = 0; n < ar_avkp_n.size(); ++n) {
            const Decimal fixed = row.get(*ar_avkp_n[n]);
            const Decimal base = fixed.isZero() ? row.get(*ar_vkp_n[n]) : fixed;
            row.put(*ar_avkp_n[n], PlusPercent(base, row.sellingMarkup).rounded(4));
        }
    }
    const QString group = row.values[ar_prgroep];
    if (const std::optional<db::Row> prices = ctx.db.find(f_artpg::tag::prijsgroep, {group})) {
        const std::array<const db::NumberField*, 9> markups{&f_artpg::ap_verh1, &f_artpg::ap_verh2, &f_artpg::ap_verh3,
                                                            &f_artpg::ap_verh4, &f_artpg::ap_verh5, &f_artpg::ap_verh6,
                                                            &f_artpg::ap_verh7, &f_artpg::ap_verh8, &f_artpg::ap_verh9};
        for (std::size_t n = 0; n < ar_vkp_n.size(); ++n)
            row.put(*ar_vkp_n[n], PlusPercent(row.get(ar_akp), (*prices)[*markups[n]]).rounded(4));
    }
}

QStringList writeArticles(Context& ctx, const ClaimedFile& file)
{
    ctx.prompt.notice("Bezig met importeren artikels");
    TableFile articles = [&] {
        try {
            return TableFile::open(file.claimed);
        } catch (const FileError& error) {
            throw FileRefused("Het bestand artikels.dbf werd niet ingelezen: " + QString::fromUtf8(error.what()));
        }
    }();
    if (articles.fieldIndex(u"ar_grc") < 0 || articles.fieldIndex(u"ar_cod") < 0)
        throw FileRefused("Het bestand artikels.dbf werd niet ingelezen: het heeft geen velden ar_grc en ar_cod");
    qint64 number = 0;
    QStringList told;
    articles.read(0, [&](const TableRecord& record) {
        ++number;
        if (record.isDeleted())
            return true;
        ArticleRow row = rowOf(articles, record, number);
        if (QString(row.values[ar_cod]).trimmed().isEmpty()) {
            told.append(QString("artikels.dbf: record %1 heeft geen artikelcode en werd overgeslagen").arg(number));
            return true;
        }
        workOutPrices(ctx, row, number);
        std::optional<db::Row> article = ctx.db.find(tag::artikel, {row.values[ar_grc], row.values[ar_cod]});
        db::Row target = article ? *article : db::Row(table);
        for (const db::AnyField* taken : row.taken)
            target.setValue(*taken, row.values.value(*taken));
        ctx.db.save(target);
        return true;
    });
    ctx.prompt.notice({});
    return told;
}

} // namespace

TextImportResult importArticles(Context& ctx)
{
    return logged(ctx,
                  takeIn(ctx, {.pattern = "artikels.dbf", .kind = "ARTIKELS", .write = [&](const ClaimedFile& file) {
                                   return writeArticles(ctx, file);
                               }}));
}

} // namespace orbelin::exchange
