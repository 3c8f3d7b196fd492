/*
 * Turns the repeating block lines of a record into table rows. storeRepeatingBlocks first clears
 * what the record sends whole, then joins a line with its follower and cuts it by fixed columns.
 * Offers are looked up and saved one by one, since they may exist already; damage cases and
 * calculation entries gather in one list and are inserted per table at the end. Line numbers and
 * party lookups last for one pass, and the clearing must come before the first number is drawn.
 */
#include "claims/repeating_blocks.h"

#include "claims/mapping.h"
#include "claims/result_file.h"
#include "core/context.h"
#include "core/date_texts.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/dosschadegv.h"
#include "schema/relaties.h"
#include "schema/wrakopk.h"

#include <QRegularExpression>

#include <map>

namespace orbelin::claims {

namespace {

constexpr int blockWidth = 132;

/// The characters `from` to `to` of a working line, counted from 1.
QString at(const QString& line, int from, int to)
{
    // Both ends count: 3 to 9 becomes mid(2, 7), seven characters. Columns past the end of the
    // line give a shorter or empty text.
    return line.mid(from - 1, to - from + 1);
}

/// The numeric value of a piece's digits; 0 when it holds none.
Decimal digits(const QString& piece)
{
    static const QRegularExpression other(R"([^0-9])");
    QString only = piece;
    // Points, blanks and signs all fall away, so a sign has to be read from its own column.
    only.remove(other);
    return Decimal::parse(only).value_or(Decimal());
}

/// A stored amount, negative for a "-" sign, as the text that goes back out.
QString amountText(const Decimal& value, const QString& sign = {})
{
    return xSTR(sign == "-" ? -value : value);
}

/// The trimmed piece's value over `divisor`, or empty for a blank piece.
QString optionalAmount(const QString& piece, int divisor, const QString& sign = {})
{
    // Blank and zero stay apart: a blank piece gives an empty text, while zeros go on as an
    // amount.
    if (piece.trimmed().isEmpty())
        return {};
    // With divisor 100, "000012345" and the sign "-" give the text of -123.45.
    return amountText(digits(piece) / Decimal(divisor), sign);
}

/// Line numbers under the dossier, on from the highest it has in a table.
class DetailNumbers {
public:
    DetailNumbers(Context& ctx, const db::Tag& tag, const QString& dossier) : m_ctx(ctx), m_tag(tag), m_dossier(dossier)
    {
    }
    QString next()
    {
        // Zero means that no number was drawn yet. The 20 taken off is added back below, so the
        // first call gives newDetail's number itself: from 120 the calls give 120, 140, 160. The
        // table is asked once, because rows of this pass may still be waiting for their insert and
        // would not count.
        if (m_last.isZero())
            m_last = xVAL(newDetail(m_ctx, m_tag, m_dossier)) - Decimal(20);
        m_last = m_last + Decimal(20);
        return NullLead(m_last, 6);
    }

private:
    Context& m_ctx;
    // Held by reference, so the tag must outlive this object.
    const db::Tag& m_tag;
    QString m_dossier;
    Decimal m_last;
};

/// The parties of the pass by affiliation number, each looked up once.
class Parties {
public:
    explicit Parties(Context& ctx) : m_ctx(ctx) {}
    const db::Row* find(const QString& number)
    {
        const QString key = number.trimmed();
        if (key.isEmpty())
            return nullptr;
        // An unknown number is remembered too, as an empty optional, so it costs one query however
        // many lines name it.
        auto [place, added] = m_found.try_emplace(key);
        if (added)
            place->second = m_ctx.db.find(relaties::tag::aansluitnr, {key});
        // The pointer stays valid while further parties are added, because std::map does not move
        // its elements.
        return place->second ? &*place->second : nullptr;
    }

private:
    Context& m_ctx;
    std::map<QString, std::optional<db::Row>> m_found;
};

// Builds one damage case from a block 19 line; the caller gathers the row and writes it later.
// Some numbers carry implied decimals: columns 64 to 71 hold hundredths, so "00150000" is stored
// as 1500, and columns 72 to 74 hold tenths, so "025" becomes 2.5.
db::Row damageCase(Context& ctx, const QString& line, const QString& dossier, const QString& det, Parties& parties)
{
    using namespace dosschadegv;
    db::Row row(table);
    row.set(sg_dossier, dossier)
        .set(sg_det, det)
        .set(sg_opdracht, at(line, 3, 9))
        .set(sg_aanstellingdt, xCTOD(ctx.clock, at(line, 10, 15)))
        .set(sg_mandaat, at(line, 20, 21))
        .set(sg_polis, at(line, 22, 35))
        .set(sg_schadenr, at(line, 36, 49))
        .set(sg_schadedat, xCTOD(ctx.clock, at(line, 50, 55)))
        .set(sg_uitslag, at(line, 56, 56))
        .set(sg_waarde, digits(at(line, 64, 71)) / Decimal(100))
        .set(sg_duur, digits(at(line, 72, 74)) / Decimal(10))
        .set(sg_kmstand, digits(at(line, 75, 81)))
        .set(sg_schade, at(line, 82, 91))
        .set(sg_techcontrole, at(line, 92, 96));
    // Without a known party the relation's code and name are left unset.
    if (const db::Row* party = parties.find(at(line, 16, 19)))
        row.set(sg_lrelatie, (*party)[relaties::rl_code]).set(sg_lnaam, (*party)[relaties::rl_naam]);
    return row;
}

/// Fills an offer from its line pair; the key fields stay as they are.
void fillOffer(db::Row& row, Context& ctx, const QString& line, const RepeatingBlocks& pass, Parties& parties)
{
    using namespace wrakopk;
    const QString buyer = at(line, 23, 31).trimmed();
    // An unknown buyer still gives a full offer: the relation code is emptied, and the name and
    // address come from the line itself.
    const db::Row* party = parties.find(buyer);
    // Columns above 132 lie in the following line, where column p is character p - 130: 182 is its
    // character 52 and 259 its character 129. Another fill width in repeatingLine would shift them
    // all.
    row.set(ok_uitgifte, xCTOD(ctx.clock, at(line, 13, 18)))
        .set(ok_geldig, pass.offersValidUntil)
        .set(ok_offuur, at(line, 19, 20) + ":" + at(line, 21, 22))
        .set(ok_informnr, buyer)
        .set(ok_relatie, party ? (*party)[relaties::rl_code] : QString())
        .set(ok_rlnaam, at(line, 32, 61))
        .set(ok_rlstraat, at(line, 62, 91))
        .set(ok_rlpnr, at(line, 92, 95))
        .set(ok_rlwpl, at(line, 96, 120))
        .set(ok_rltel, at(line, 121, 130))
        .set(ok_aanmerkingen, at(line, 182, 216))
        .set(ok_waarde, digits(at(line, 249, 256)) / Decimal(100))
        .set(ok_declas, at(line, 257, 257))
        .set(ok_meld, at(line, 258, 258))
        .set(ok_mge, at(line, 259, 259));
}

// Reads ten groups of 13 columns: a code, nine digits in hundredths and a sign. The second group
// has its code in columns 16 and 17, and the tenth ends at column 131.
void globalCodes(const QString& line, std::vector<db::Row>& rows)
{
    using namespace dosauxgb;
    for (int k = 0; k < 10; ++k) {
        const int s = 13 * k;
        const QString code = at(line, s + 3, s + 4);
        // An empty group is skipped and does not end the loop, so filled groups after a gap still
        // count.
        if (code.trimmed().isEmpty())
            continue;
        rows.emplace_back(table);
        rows.back()
            .set(au_code, code)
            .set(au_waarde, optionalAmount(at(line, s + 5, s + 13), 100, at(line, s + 14, s + 14)));
    }
}

// Reads two groups 65 columns apart, the second from column 68 to 131. A blank au_ae is stored as
// zero, because it goes through digits, while a blank price stays empty through optionalAmount.
void nonStandardOperations(const QString& line, std::vector<db::Row>& rows)
{
    using namespace dosauxns;
    for (const int s : {0, 65}) {
        const QString operation = at(line, s + 3, s + 5);
        if (operation.trimmed().isEmpty())
            continue;
        rows.emplace_back(table);
        rows.back()
            .set(au_bewerking, operation)
            .set(au_index, at(line, s + 6, s + 9))
            .set(au_ae, amountText(digits(at(line, s + 10, s + 13)), at(line, s + 14, s + 14)))
            .set(au_oms, at(line, s + 15, s + 33))
            .set(au_ref, at(line, s + 34, s + 48))
            .set(au_sleet, at(line, s + 55, s + 57).trimmed())
            .set(au_aeklas, at(line, s + 58, s + 58))
            .set(au_prijs, optionalAmount(at(line, s + 59, s + 66), 100));
    }
}

// Reads three groups 43 columns apart, from columns 3, 46 and 89. The sign in column s + 31
// belongs to the percentage alone. Here a blank au_ae stays empty.
void standardOperations(const QString& line, std::vector<db::Row>& rows)
{
    using namespace dosauxst;
    for (const int s : {0, 43, 86}) {
        const QString operation = at(line, s + 3, s + 5);
        if (operation.trimmed().isEmpty())
            continue;
        rows.emplace_back(table);
        rows.back()
            .set(au_bewerking, operation)
            .set(au_index, at(line, s + 6, s + 9))
            .set(au_ae, optionalAmount(at(line, s + 10, s + 13), 1))
            .set(au_prae, optionalAmount(at(line, s + 14, s + 21), 100))
            .set(au_prperc, optionalAmount(at(line, s + 28, s + 30), 1, at(line, s + 31, s + 31)))
            .set(au_sleet, at(line, s + 32, s + 34).trimmed())
            .set(au_prond, optionalAmount(at(line, s + 35, s + 42), 100));
    }
}

} // namespace

QString repeatingLine(const QString& line, const QString& next)
{
    // The `true` also cuts a longer line to the width, so the next line's third character lands at
    // column 133 whatever the length of the first.
    return line.leftJustified(blockWidth, ' ', true) + next.mid(2);
}

std::vector<db::Row> calculationEntries(int block, const QString& line)
{
    std::vector<db::Row> rows;
    if (block == 58)
        globalCodes(line, rows);
    else if (block == 56)
        nonStandardOperations(line, rows);
    else if (block == 57)
        standardOperations(line, rows);
    return rows;
}

StoredBlocks storeRepeatingBlocks(Context& ctx, const QString& text, const RepeatingBlocks& pass)
{
    const QString& dossier = pass.dossier;
    // Offers are left out of the clearing: they are matched by number further down and updated in
    // place.
    if (!pass.isNew && !pass.confirmation) {
        // The platform sends the whole calculation again, and the whole list of earlier cases.
        if (!pass.vin) {
            ctx.db.remove(dosauxgb::table, dosauxgb::au_dossier == dossier);
            ctx.db.remove(dosauxns::table, dosauxns::au_dossier == dossier);
            ctx.db.remove(dosauxst::table, dosauxst::au_dossier == dossier);
        }
        if (!pass.outsideEstimate)
            ctx.db.remove(dosschadegv::table, dosschadegv::sg_dossier == dossier);
    }

    // The counters ask their table at the first next(), not here, so they go on from what the
    // clearing left.
    DetailNumbers cases(ctx, dosschadegv::tag::code, dossier);
    DetailNumbers offers(ctx, wrakopk::tag::code, dossier);
    DetailNumbers global(ctx, dosauxgb::tag::code, dossier);
    DetailNumbers nonStandard(ctx, dosauxns::tag::code, dossier);
    DetailNumbers standard(ctx, dosauxst::tag::code, dossier);
    Parties parties(ctx);
    std::vector<db::Row> rows;
    StoredBlocks stored;
    bool firstCase = true;

    const QStringList lines = exchangeLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int block = blockOf(lines[i]);
        if (block != 19 && block != 41 && block != 56 && block != 57 && block != 58)
            continue;
        // The follower is joined for all five blocks, but only the offers of block 41 read past
        // column 132.
        const QString line = repeatingLine(lines[i], i + 1 < lines.size() ? lines[i + 1] : QString());
        switch (block) {
        case 19:
            if (pass.outsideEstimate)
                break;
            if (firstCase)
                stored.events << "XVS";
            firstCase = false;
            rows.push_back(damageCase(ctx, line, dossier, cases.next(), parties));
            break;
        case 41: {
            // Fitted to the field first, so that the lookup and the stored key use the same form
            // of the number.
            const QString number = wrakopk::ok_offnrinform.fit(at(line, 3, 5)).text();
            std::optional<db::Row> offer = ctx.db.find(wrakopk::tag::dosinf, {dossier, number});
            const bool inserted = !offer;
            if (inserted) {
                offer.emplace(wrakopk::table);
                offer->set(wrakopk::ok_dossier, dossier)
                    .set(wrakopk::ok_det, offers.next())
                    .set(wrakopk::ok_offnrinform, number);
            }
            fillOffer(*offer, ctx, line, pass, parties);
            ctx.db.save(*offer);
            // Must run before offersArrived is set, as that flag tells the first offer line from
            // later ones. When the first line updates a known offer and the second adds one, no
            // "XOF" is raised.
            if (!stored.offersArrived && inserted)
                stored.events << "XOF";
            stored.offersArrived = true;
            break;
        }
        default: {
            // The three tables count separately, so a block 56 entry and a block 57 entry may
            // carry the same au_det.
            DetailNumbers& numbers = block == 58 ? global : block == 56 ? nonStandard : standard;
            for (db::Row& entry : calculationEntries(block, line)) {
                // Each table names the dossier and the line alike.
                entry.setValue("au_dossier", dossier).setValue("au_det", numbers.next());
                rows.push_back(std::move(entry));
            }
            break;
        }
        }
    }
    // One statement per table, with the dossier's other writes.
    for (const db::Table* table : {&dosschadegv::table, &dosauxgb::table, &dosauxns::table, &dosauxst::table}) {
        std::vector<db::Row> ofTable;
        for (db::Row& row : rows) {
            // Tables are compared by address, and the rows of one table keep the order in which
            // the record brought them.
            if (&row.table() == table)
                ofTable.push_back(std::move(row));
        }
        if (!ofTable.empty())
            ctx.db.insertAllLater(ofTable);
    }
    return stored;
}

} // namespace orbelin::claims
