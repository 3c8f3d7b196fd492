/*
 * Turns print lines, heads and VAT summaries into the named values and tables of a report::Data.
 * Most tables are driven by a list of columns: one loop over it makes the cells and another the
 * headings, so the list's order fixes both. addTotals combines summaryRows, vatRows and
 * setAmounts, and repeats the last two for a second currency; printRows, sortPrintLines and
 * addDocumentHead stand apart from it. Captions are fetched in the head's language at the moment a
 * fact is added, so the language has to be set before the facts. Results go to the caller or into
 * the passed objects; nothing is remembered between calls.
 */
#include "printing/document_print_family.h"

#include "core/appl.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "schema/codes.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"

#include <QRegularExpression>

#include <functional>
#include <variant>

namespace orbelin::printing {

namespace {

/// A column of a table that the layout reads, and how a row fills it from `Source`.
template <class Source>
struct TableColumn {
    report::Column column;
    // A std::function rather than a plain function pointer, because the postage column captures a
    // flag.
    std::function<Value(const Source&)> fill;
};

// For the number columns; a bare name in the lists below makes a column without stating its type.
report::Column amount(const char* name)
{
    return report::Column(name, ValueType::Number);
}

// Without postage the "port" column stays and holds a default Decimal, so the tables of both
// currencies have the same columns. A summary without rows gives headings only.
report::Rows vatRows(const VatSummary& summary, bool withPostage)
{
    const TableColumn<VatRow> columns[] = {
        {"code", [](const VatRow& row) { return Value(row.code); }},
        {"tarief", [](const VatRow& row) { return Value(row.rateText.trimmed()); }},
        {amount("goederen"), [](const VatRow& row) { return Value(row.goods); }},
        {amount("basis"), [](const VatRow& row) { return Value(row.base); }},
        {amount("btw"), [](const VatRow& row) { return Value(row.vat); }},
        {amount("korting"), [](const VatRow& row) { return Value(row.cashDiscount); }},
        {amount("port"), [withPostage](const VatRow& row) { return Value(withPostage ? row.postage : Decimal()); }},
    };
    std::vector<report::Values> rows;
    for (const VatRow& vat : summary.rows) {
        // The reference holds only until the next emplace_back, so the row is filled completely
        // within this pass.
        report::Values& row = rows.emplace_back();
        for (const TableColumn<VatRow>& column : columns)
            row.push_back(column.fill(vat));
    }
    std::vector<report::Column> names;
    for (const TableColumn<VatRow>& column : columns)
        names.push_back(column.column);
    return report::Rows(std::move(names), std::move(rows));
}

// The suffix is appended to each name: an empty one gives "tot_basis", "2" gives "tot_basis2".
// Lines and postage come in separately because the caller picks them per currency.
void setAmounts(report::Data& data, const VatSummary& summary, const Amount& lines, const Decimal& postage,
                const QString& suffix)
{
    data.set("tot_goederen" + suffix, lines.value())
        .set("tot_korting" + suffix, summary.TotKort.value())
        .set("tot_port" + suffix, postage)
        .set("tot_basis" + suffix, summary.total.base.value())
        .set("tot_btw" + suffix, summary.total.vat.value())
        .set("tot_kontant" + suffix, summary.total.cashDiscount.value())
        .set("tot_tebetalen" + suffix, summary.toPay.value());
}

/// From the goods to the VAT base, one step a row; steps of nothing are left out.
std::vector<std::pair<QString, Decimal>> wayToTheBase(const TotalsOnPaper& paper)
{
    const QString& language = paper.language;
    const VatSummary& summary = paper.totals.tFakBTW;
    std::vector<std::pair<QString, Decimal>> steps;
    // Goods, base and VAT are added unconditionally, so the list has three to six steps.
    steps.emplace_back(Kt(language, "Totaal goederen", "Total marchandises", "Total goods", "Warenwert"),
                       paper.totals.linesTotal.value());
    // Discounts are negated so that the column adds up to the base: goods 100.00, discount -10.00
    // and postage 5.00 lead to 95.00.
    if (!summary.TotKort.isZero())
        steps.emplace_back(Kt(language, "Globale korting", "Remise globale", "Global discount", "Gesamtrabatt"),
                           -summary.TotKort.value());
    if (!paper.totals.Port.isZero())
        steps.emplace_back(Kt(language, "Verzendingskosten", "Frais d'envoi", "Postage", "Versandkosten"),
                           paper.totals.Port.value());
    // The cash discount is a step only where it was taken off the base; it is then added again to what is due.
    const bool offTheBase = summary.toPay != summary.total.base + summary.total.vat;
    // With a base of 93.10 after 1.90 cash discount and 19.55 VAT, 114.55 is due while base plus
    // VAT is 112.65, so the step prints. When the two are equal the base was not lowered, and a
    // step here would make the column miss the base. The zero test keeps out an empty step when
    // they differ for another reason.
    if (offTheBase && !summary.total.cashDiscount.isZero())
        steps.emplace_back(Kt(language, "Korting contante betaling", "Escompte", "Cash discount", "Skonto"),
                           -summary.total.cashDiscount.value());
    steps.emplace_back(Kt(language, "Maatstaf van heffing", "Base imposable", "Taxable amount", "Bemessungsgrundlage"),
                       summary.total.base.value());
    steps.emplace_back(Kt(language, "BTW", "TVA", "VAT", "USt"), summary.total.vat.value());
    return steps;
}

/// A letter code's label in the document's language; a rate stays as it is.
QString rateTextIn(const QString& language, const VatRow& row)
{
    struct Label {
        const char* code;
        const char* dutch;
        const char* french;
        const char* english;
        const char* german;
    };
    // The Dutch text is both the key that is compared and the Dutch output, so changing it here
    // also changes which rows are recognised.
    static constexpr Label labels[] = {
        {"M", "MedeKontrakt", "Cocontractant", "Reverse charge", "Steuerschuldnerschaft"},
        {"E", "IC Levering", "Livraison IC", "Intra-EU supply", "Innergem. Lieferung"},
        {"T", "IC Driehoeksverkeer", "Opération triangulaire IC", "Triangular trade", "Dreiecksgeschäft"},
        {"C", "IC Medecontractant", "Cocontractant IC", "Intra-EU reverse charge", "Innergem. Reverse Charge"},
        {"N", "Export (buiten europa)", "Exportation (hors UE)", "Export (outside EU)", "Ausfuhr (Drittland)"},
        {"Z", "Zonder BTW (vak 0)", "Sans TVA (grille 0)", "Without VAT (box 0)", "Ohne USt (Feld 0)"},
        {"G", "Geen Btw", "Pas de TVA", "No VAT", "Keine USt"},
        {"V", "Marge", "Régime de la marge", "Margin scheme", "Differenzbesteuerung"},
        {"L", "Leeggoed", "Emballages", "Returnable packaging", "Leergut"},
    };
    const QString text = row.rateText.trimmed();
    for (const Label& label : labels) {
        // Code and text must both match: a row with code "M" but another wording falls through and
        // keeps its own text.
        if (row.code == label.code && text == label.dutch)
            return Kt(language, label.dutch, label.french, label.english, label.german);
    }
    // A rate is kept as the screens write it, "21.00 %"; on paper it takes the decimal comma of the amounts beside it.
    static const QRegularExpression percentage(R"(^\d+(\.\d+)? ?%$)");
    // The pattern spans the whole text, so "21.00 %" becomes "21,00 %" while a wording that merely
    // contains a full stop is left alone.
    return percentage.match(text).hasMatch() ? QString(text).replace(u'.', u',') : text;
}

report::Rows summaryRows(const TotalsOnPaper& paper)
{
    // The VAT rows fill their columns, the steps to the base theirs; a row has as many of each as the longer list.
    using Step = std::pair<QString, Decimal>;
    // Each entry sets one of the two functions and leaves the other empty; the loop below uses
    // that to tell which list feeds the column.
    struct Column {
        report::Column column;
        std::function<Value(const VatRow&)> ofVat;
        std::function<Value(const Step&)> ofStep;
    };
    const QString& language = paper.language;
    const Column columns[] = {
        {"tarief", [&language](const VatRow& row) { return Value(rateTextIn(language, row)); }, {}},
        {amount("goederen"), [](const VatRow& row) { return Value(row.goods); }, {}},
        {amount("basis"), [](const VatRow& row) { return Value(row.base); }, {}},
        {amount("btw"), [](const VatRow& row) { return Value(row.vat); }, {}},
        {"caption", {}, [](const Step& step) { return Value(step.first); }},
        {amount("amount"), {}, [](const Step& step) { return Value(step.second); }},
        {"code", [](const VatRow& row) { return Value(row.code); }, {}},
    };
    const std::vector<VatRow>& vat = paper.totals.tFakBTW.rows;
    const std::vector<Step> steps = wayToTheBase(paper);
    // Two VAT rows beside five steps give five rows, the last three with empty VAT cells.
    std::vector<report::Values> rows(std::max(vat.size(), steps.size()));
    for (size_t index = 0; index < rows.size(); ++index) {
        for (const Column& column : columns) {
            // A column whose list has run out still gets an empty cell. Skipping it would shift
            // the later cells of the row under the wrong headings.
            if (column.ofVat && index < vat.size())
                rows[index].push_back(column.ofVat(vat[index]));
            else if (column.ofStep && index < steps.size())
                rows[index].push_back(column.ofStep(steps[index]));
            else
                rows[index].push_back(QString());
        }
    }
    std::vector<report::Column> names;
    for (const Column& column : columns)
        names.push_back(column.column);
    return report::Rows(std::move(names), std::move(rows));
}

/// A column of the family's rows: its name in the layout, the member of PrintLine that fills it, and the decimals of
/// a number.
struct PrintLineColumn {
    const char* name;
    // The alternative held decides the column's type, so a field of another type needs a new
    // alternative here and a case in column().
    std::variant<QString PrintLine::*, Decimal PrintLine::*, bool PrintLine::*> member;
    // Stays -1 for the text and logical columns; the Decimal entries in the list below each give
    // their own number.
    int decimals = -1;

    report::Column column() const
    {
        const ValueType type = std::holds_alternative<Decimal PrintLine::*>(member) ? ValueType::Number
                               : std::holds_alternative<bool PrintLine::*>(member)  ? ValueType::Logical
                                                                                    : ValueType::Text;
        return report::Column(name, type, decimals);
    }
    // Moves the value out of the line, so a member can be taken once per line; listing it twice
    // would leave the second column with a moved-from value.
    Value take(PrintLine& line) const
    {
        return std::visit([&line](auto field) { return Value(std::move(line.*field)); }, member);
    }
};

// A new field of PrintLine reaches the layout only through an entry here.
const PrintLineColumn printLineColumns[] = {
    {"fk_rnr", &PrintLine::FK_RNR},
    {"fk_det", &PrintLine::FK_DET},
    {"fk_roms", &PrintLine::FK_ROMS},
    {"fk_omstot", &PrintLine::FK_OMSTOT},
    {"fk_afddet", &PrintLine::FK_AFDDET},
    {"fk_munt", &PrintLine::FK_Munt},
    {"fk_taal", &PrintLine::FK_Taal},
    {"fk_gro", &PrintLine::FK_GRO},
    {"fk_art", &PrintLine::FK_ART},
    {"fk_afdpr", &PrintLine::FK_AfdPr},
    {"fk_backorder", &PrintLine::FK_BackOrder, 2},
    {"fk_btw", &PrintLine::FK_Btw},
    {"fk_kort", &PrintLine::FK_Kort, 2},
    {"fk_afdhf", &PrintLine::FK_AfdHf},
    {"fk_lnr", &PrintLine::FK_LNR},
    {"fk_doms", &PrintLine::FK_DOMS},
    {"fk_aant", &PrintLine::FK_AANT, 2},
    {"fk_vke", &PrintLine::FK_VKE},
    {"fk_prijs", &PrintLine::FK_PRIJS, 4},
    {"fk_totprijs", &PrintLine::FK_TOTPRIJS, 4},
    {"fk_klein", &PrintLine::FK_KLEIN},
    {"fk_gewicht", &PrintLine::FK_Gewicht, 3},
    {"fk_alg", &PrintLine::FK_ALG, 0},
    {"fk_fisk", &PrintLine::FK_Fisk},
    {"fk_bonnr", &PrintLine::FK_BONNR},
    {"fk_levref", &PrintLine::FK_LEVREF},
    {"fk_sortart", &PrintLine::FK_SORTART},
    {"doc_rubriek", &PrintLine::sectionTitle},
    {"doc_rubriektonen", &PrintLine::sectionShown},
};

} // namespace

// Takes the lines by value because filling the rows empties them; a caller that still needs its
// lines passes a copy.
report::Rows printRows(std::vector<PrintLine> lines)
{
    std::vector<report::Column> columns;
    for (const PrintLineColumn& column : printLineColumns)
        columns.push_back(column.column());
    std::vector<report::Values> rows;
    rows.reserve(lines.size());
    for (PrintLine& line : lines) {
        report::Values& row = rows.emplace_back();
        row.reserve(columns.size());
        for (const PrintLineColumn& column : printLineColumns)
            row.push_back(column.take(line));
    }
    return report::Rows(std::move(columns), std::move(rows));
}

void sortPrintLines(std::vector<PrintLine>& lines)
{
    // The keys compare as text, character by character, so "10" comes before "9" unless the
    // numbers are padded. std::tie yields references, which spares copying four strings per
    // comparison.
    std::ranges::stable_sort(lines, {}, [](const PrintLine& line) {
        return std::tie(line.FK_RNR, line.FK_BONNR, line.FK_SORTART, line.FK_DET);
    });
}

QString documentLanguage(const QString& code)
{
    // The whole code is compared, not its first letter: " f " gives "F", but "FR" gives "N".
    const QString letter = code.trimmed().toUpper();
    return letter == "F" || letter == "E" || letter == "D" ? letter : QString("N");
}

QString documentWord(Context& ctx, const QString& language, const QString& key)
{
    return KiesTaal(ctx, language, key, {.doNotCreate = true});
}

QString jobTitle(Context& ctx, const QString& key, const QString& number)
{
    // Uses the language of the program's user, not that of the document. The word is lowered first
    // and then gets one capital, so "FAKTUUR" becomes "Faktuur".
    const QString word = documentWord(ctx, ctx.appl.taal, key).trimmed().toLower();
    // The empty test also protects front(), which needs at least one character. Without a number
    // the outer trim removes the space left behind the word.
    return word.isEmpty() ? number : QString(word.front().toUpper() + word.mid(1) + ' ' + number.trimmed()).trimmed();
}

QString vatNumberText(const QString& prefix, const QString& number)
{
    const QString digits = number.trimmed();
    if (digits.isEmpty())
        return {};
    const QString country = prefix.trimmed().toUpper();
    // "be" with "0412.345.678" gives "BE 0412.345.678"; a number that already starts with "BE" or
    // "be" is returned as it is, so the country is not doubled.
    return country.isEmpty() || digits.startsWith(country, Qt::CaseInsensitive) ? digits : country + ' ' + digits;
}

QString countryLine(Context& ctx, const QString& country)
{
    // Returns before the database is asked for a name.
    if (country.trimmed().isEmpty() || country == codes::belgium)
        return {};
    return ctx.db.lookup(ldpx::tag::ldcod, {country}, ldpx::ld_oms).toUpper();
}

QStringList postalAddress(Context& ctx, const db::Row& customer, const std::optional<QString>& name)
{
    using namespace klpx;
    // A given name replaces the customer's own even when it is empty; its line is then dropped
    // below. Trimming postcode and town together avoids a stray space when one is missing.
    QStringList lines = {name.value_or(customer[kl_nam]),
                         customer[kl_nam2],
                         customer[kl_nam3],
                         customer[kl_str],
                         customer[kl_str2],
                         QString(customer[kl_pnr] + ' ' + customer[kl_wpl]).trimmed()};
    // May add an empty string, which the filter on the next line removes.
    lines << countryLine(ctx, customer[kl_lnd]);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

void addDocumentHead(report::Data& data, const DocumentHead& head)
{
    data.language = head.language;
    // The date goes in twice: as a date value and as text, such as "05/03/2024". An invalid date
    // gives an empty text.
    data.set("doc_title", head.title)
        .set("doc_number", head.number)
        .set("doc_date", head.date)
        .set("doc_datum", head.date.toString("dd/MM/yyyy"))
        .set("doc_customer", head.customer)
        .set("doc_note", head.note)
        .set("doc_prijzen", head.prices)
        .set("doc_address", head.address.join('\n'));
    std::vector<report::Values> facts;
    for (const DocumentFact& fact : head.facts) {
        if (!fact.value.trimmed().isEmpty())
            facts.push_back({fact.caption, fact.value});
    }
    // The block keeps the height of its usual facts, so that the window's address always has its room beside it.
    constexpr size_t leastFacts = 7;
    // Four facts get three blank rows. The test is needed because resize would cut a longer list
    // down to seven.
    if (facts.size() < leastFacts)
        facts.resize(leastFacts, {QString(), QString()});
    data.setTable("doc_facts", report::Rows({"caption", "value"}, std::move(facts)));
}

void addFact(Context& ctx, DocumentHead& head, const QString& key, const QString& value)
{
    // An empty value may be passed, since addDocumentHead leaves such facts out. The caption is
    // fixed here, so a later change of head.language does not translate it.
    head.facts.push_back({documentWord(ctx, head.language, key), value});
}

void addTotals(report::Data& data, const TotalsOnPaper& paper)
{
    const DocumentTotals& totals = paper.totals;
    data.setTable("doc_summary", summaryRows(paper));
    data.setTable("btw", vatRows(totals.tFakBTW, true));
    setAmounts(data, totals.tFakBTW, totals.linesTotal, totals.Port.value(), {});
    // "tot_tweede" is set in either case, while the values of the second currency exist only when
    // it is true; a layout has to test it before reading them.
    data.set("doc_munt", paper.currency.abbreviation)
        .set("tot_tweede", bool(totals.tFakBTW2))
        .set("doc_tebetalen", paper.payable);
    // The texts under the totals, which a print fills when it has them.
    for (const char* text : {"doc_vatnotes", "doc_formule", "doc_voorwaarden"}) {
        // Texts set before this call are kept; the others become empty so that the layout finds
        // the names.
        if (!data.values.contains(text))
            data.set(text, QString());
    }
    if (totals.tFakBTW2) {
        data.setTable("btw2", vatRows(*totals.tFakBTW2, false));
        // Postage is passed as 0, in step with the table above, which is built without it.
        setAmounts(data, *totals.tFakBTW2, totals.linesTotal2, 0, "2");
        data.set("doc_munt2", paper.secondCurrency);
    }
}

QString vatMentions(Context& ctx, const QString& language, const VatSummary& summary)
{
    // The co-contractor's code, the intra-community delivery and the export each carry their article of the law.
    const std::pair<const char*, const char*> mentions[] = {{"M", "MEDE"}, {"E", "EEG"}, {"N", "NEEG"}};
    QStringList lines;
    for (const auto& [code, key] : mentions) {
        const QString wanted = code; // a lambda may not take a structured binding with clang 14
        // Asks whether the code occurs at all, so several rows with one code give a single
        // mention. The order of the lines follows the list above, not the summary.
        if (std::ranges::any_of(summary.rows, [&](const VatRow& row) { return row.code == wanted; }))
            lines << documentWord(ctx, language, key);
    }
    // A service abroad (code "B" without a fiscal rate, as programming abroad is) leaves the VAT to the customer.
    if (std::ranges::any_of(summary.rows, [](const VatRow& row) { return row.code == "B" && row.rate.isZero(); })) {
        lines << Kt(language, "Btw verlegd: verlegging van heffing, art. 21, § 2 van het Btw-Wetboek",
                    "Autoliquidation : TVA due par le preneur, art. 21, § 2 du Code de la TVA",
                    "Reverse charge: VAT due by the customer, art. 21, § 2 of the Belgian VAT Code",
                    "Steuerschuldnerschaft des Leistungsempfängers, Art. 21 § 2 belg. MwStGB");
    }
    // A word without a text would otherwise leave a blank line; with no mention at all the result
    // is an empty string.
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return lines.join('\n');
}

} // namespace orbelin::printing
