/*
 * Splits the value of one invoice or credit note over intrastat lines in memory and writes them to
 * `intra`. addLine makes a numbered line, proposeIntrastatLine fills in the balance still open and
 * a country, and intrastatLineRefusal tells what the line lacks. storeIntrastatLines then writes
 * the lines that have both a value and a goods code. A value of 0 marks a line as unused in the
 * proposal, the refusal and the storing alike, so the three must keep the same test.
 */
#include "finance/intrastat_lines.h"

#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/codes.h"
#include "schema/intra.h"

namespace orbelin {

namespace {

constexpr int lineStep = 20;
constexpr int lineCodeWidth = 6;

} // namespace

CodeList TTrans()
{
    return {{"Aankoop/verkoop", "1"}};
}

db::Row& IntrastatLines::addLine()
{
    // The highest number counts, not that of the last row, so a new line cannot repeat a number in
    // use. Without lines the new number is 20; after 20 and 60 it is 80.
    qint64 last = 0;
    for (const db::Row& line : rows)
        last = std::max(last, line.value(lnr).text().toLongLong());
    db::Row& line = rows.append();
    line.setValue(lnr, NullLead(QString::number(last + lineStep), lineCodeWidth))
        .setValue(vervoer, "3")
        .setValue(aard, "1");
    return line;
}

Decimal IntrastatLines::sumOfValues() const
{
    Decimal sum;
    for (const db::Row& line : rows)
        sum += line.value(fakw).number();
    return sum;
}

Decimal shownNetValue(const IntrastatInvoice& invoice)
{
    return invoice.Net.abs().rounded(0);
}

bool isNegativeInvoice(const IntrastatInvoice& invoice)
{
    return invoice.Net <= 0;
}

Decimal intrastatBalance(const IntrastatInvoice& invoice, const IntrastatLines& lines)
{
    return std::max(Decimal(), shownNetValue(invoice) - lines.sumOfValues());
}

void proposeIntrastatLine(const IntrastatInvoice& invoice, const IntrastatLines& lines, db::Row& line,
                          const QString& country, bool whole)
{
    // If the line is already among `lines`, its value of 0 takes nothing off the balance offered
    // to it.
    if (line.value(lines.fakw).number() == 0) {
        const Decimal balance = intrastatBalance(invoice, lines);
        line.setValue(lines.fakw, whole ? balance.rounded(0) : balance);
    }
    if (line.value(lines.herk).text().isEmpty() && !country.isEmpty())
        line.setValue(lines.herk, country);
}

QString intrastatFlow(const IntrastatInvoice& invoice)
{
    if (invoice.documentKind == codes::invoiceLetter && !isNegativeInvoice(invoice))
        return invoice.Cur_Typ;
    // Reached by a credit note and by an invoice of 0 or less: journal type "A" gives "V", and any
    // other type gives "A".
    return invoice.Cur_Typ == "A" ? QStringLiteral("V") : QStringLiteral("A");
}

std::optional<IntrastatRefusal> intrastatLineRefusal(const IntrastatLines& lines, const db::Row& line)
{
    // A line without a value may stay incomplete, because storing skips it.
    if (line.value(lines.fakw).number() == 0)
        return std::nullopt;
    if (line.value(lines.herk).text().isEmpty())
        return IntrastatRefusal{"Gelieve eerst een landcode in te vullen", &lines.herk};
    if (line.value(lines.code).text().isEmpty())
        return IntrastatRefusal{"Gelieve eerst een goederencode te selecteren!", &lines.code};
    return std::nullopt;
}

int storeIntrastatLines(Context& ctx, const IntrastatInvoice& invoice, const IntrastatLines& lines)
{
    using namespace intra;
    int stored = 0;
    ctx.db.transaction([&] {
        // Counted from 0 inside the body, so that running the body again would not count lines
        // twice.
        stored = 0;
        for (const db::Row& line : lines.rows) {
            // The country is not tested here; intrastatLineRefusal is what asks for it.
            if (line.value(lines.fakw).number() == 0 || line.value(lines.code).text().isEmpty())
                continue;
            ctx.db.insert(db::Row(table)
                              .set(in_aard, line.value(lines.aard).text())
                              .set(in_code, line.value(lines.code).text())
                              .set(in_nett, line.value(lines.netto).number())
                              .set(in_eenh, line.value(lines.eenh).number())
                              .set(in_boek, invoice.Cur_Bkj)
                              .set(in_dagb, invoice.Cur_Afk)
                              .set(in_fact, invoice.NrFak.rounded(0))
                              .set(in_herk, line.value(lines.herk).text())
                              .set(in_verv, line.value(lines.vervoer).text())
                              .set(in_per, invoice.PerFak.rounded(0))
                              .set(in_dat, invoice.DatFak)
                              .set(in_lnr, line.value(lines.lnr).text())
                              .set(in_dok, invoice.documentKind)
                              .set(in_typ, intrastatFlow(invoice))
                              .set(in_fakw, line.value(lines.fakw).number().rounded(0)));
            ++stored;
        }
    });
    return stored;
}

} // namespace orbelin
