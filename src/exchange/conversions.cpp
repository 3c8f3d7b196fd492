/*
 * Converts stored data in three separate ways: it takes supplier discounts from an old table file,
 * recalls deleted delivery notes with their sections and lines, and turns prices per 100 into
 * prices per piece. Each conversion writes inside transactions and answers with the number of rows
 * it changed; the first and the last can instead refuse with a message. The discounts and the
 * prices are converted in one transaction as a whole, the delivery notes in one for each note. The
 * price conversion is also guarded by a lock and a stored setting, which it saves together with
 * the prices.
 */
#include "exchange/conversions.h"

#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/table_file.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_klprz.h"
#include "schema/f_larpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_oprpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_sysvar.h"
#include "schema/klpx.h"
#include "schema/promdet.h"
#include "schema/tmpkordt.h"

#include <QHash>

#include <functional>

namespace orbelin::exchange {

// The discounts of the older version

ConversionResult convertSupplierDiscounts(Context& ctx, const QString& oldFolder)
{
    const std::optional<QString> path = TableFile::find(oldFolder, "f_larpx");
    if (!path)
        return {.message = "Het bestand f_larpx werd niet gevonden in " + oldFolder};
    // Old discounts by "group|code|detail"; the bar keeps "AB" + "C" apart from "A" + "BC". The
    // look-up further down must join the parts in the same order. If the file holds a key twice,
    // the later record wins. The file is read completely before the transaction starts, so a read
    // error leaves the database untouched.
    QHash<QString, Decimal> oldDiscounts;
    try {
        const TableFile old = TableFile::open(*path);
        // Tested before any record is read, so that a file of another structure is refused by the
        // name of the missing field.
        for (const char* name : {"lar_grc", "lar_cod", "lar_det", "lar_kor"})
            if (old.fieldIndex(QString::fromLatin1(name)) < 0)
                return {.message = QString("Het bestand %1 heeft geen veld %2").arg(*path, name)};
        old.read(0, [&](const TableRecord& record) {
            if (!record.isDeleted()) {
                const auto text = [&](const char* name) { return record.value(QString::fromLatin1(name)).toString(); };
                // A value that is not a number becomes a default Decimal. Its key still exists, so
                // that value replaces the current discount instead of leaving it alone.
                const Value discount = record.value(u"lar_kor");
                oldDiscounts.insert(text("lar_grc") + "|" + text("lar_cod") + "|" + text("lar_det"),
                                    discount.type() == ValueType::Number ? discount.number() : Decimal());
            }
            return true;
        });
    } catch (const FileError& error) {
        return {.message = QString::fromUtf8(error.what())};
    }
    ConversionResult result;
    using namespace f_larpx;
    ctx.db.transaction([&] {
        // Set inside the body, so that the count stays right even if the transaction runs the body
        // more than once.
        result.changed = 0;
        // Articles with another ar_berek keep their discounts, even where the old file has one for
        // them.
        const db::Query netPlusMarkup =
            db::Query(f_arpx::table).where(f_arpx::ar_berek == Decimal(2)).select({f_arpx::ar_grc, f_arpx::ar_cod});
        for (const db::Record& article : ctx.db.records(netPlusMarkup)) {
            const QString group = article[f_arpx::ar_grc];
            const QString code = article[f_arpx::ar_cod];
            // Finds the supplier rows of the article by group and code; lar_det, the third part of
            // the key, tells them apart.
            for (db::Row row : ctx.db.rows(db::Query(tag::larcod, {group, code}))) {
                const auto old = oldDiscounts.constFind(group + "|" + code + "|" + row[lar_det]);
                // Without an old record the row stays as it is and is not counted.
                if (old == oldDiscounts.cend())
                    continue;
                const Decimal gross = row[lar_btp];
                // The discount has to be set first, because the net price reads it back from the
                // row. With a gross price of 19.99 and an old discount of 7.5 the net price is
                // 19.99 - 1.49925 = 18.49075, stored as 18.491.
                row.set(lar_kor, *old).set(lar_ntp, (gross - gross * row[lar_kor] / Decimal(100)).rounded(3));
                ctx.db.save(row);
                ++result.changed;
            }
        }
    });
    return result;
}

// Deleted delivery notes

ConversionResult undeleteDeliveryNotes(Context& ctx)
{
    ConversionResult result;
    // The starting date itself is included.
    const db::Query deleted = db::Query(f_hlpx::table).deletedRows().where(f_hlpx::hl_dat >= undeleteFrom);
    for (const db::Row& header : ctx.db.rows(deleted)) {
        const QString number = header[f_hlpx::hl_nrl];
        // Notes of customers invoiced half-monthly were deleted by their invoicing.
        if (ctx.db.lookup(klpx::tag::code, {header[f_hlpx::hl_klt]}, klpx::kl_fak) == "H")
            continue;
        // A number that a new note took again keeps the deleted one where it is.
        if (ctx.db.exists(f_hlpx::tag::code, {number}))
            continue;
        // A transaction for each note: if a later note fails, the earlier ones stay recalled, and
        // no note comes back without its lines.
        ctx.db.transaction([&] {
            // The header goes first. If it cannot be recalled, its sections and lines stay deleted
            // too, and the loop goes on with the next note.
            if (!ctx.db.recall(f_hlpx::table, header.id()))
                return;
            // Starts at one for the header: a note with two sections and five lines counts as 8.
            qint64 brought = 1;
            for (const db::Row& section :
                 ctx.db.rows(db::Query(f_rlpx::table).deletedRows().where(f_rlpx::rl_lnr == number))) {
                if (ctx.db.recall(f_rlpx::table, section.id()))
                    ++brought;
                // Lines are sought by note number and section number, under the deleted sections
                // found above.
                const db::Query lines =
                    db::Query(f_dlpx::table)
                        .deletedRows()
                        .where(f_dlpx::dl_nrl == number && f_dlpx::dl_rub == section[f_rlpx::rl_rnr]);
                for (const db::Row& line : ctx.db.rows(lines))
                    if (ctx.db.recall(f_dlpx::table, line.id()))
                        ++brought;
            }
            result.changed += brought;
        });
    }
    return result;
}

// Prices per 100

namespace {

// Its length of three is also built into perPiece() and isPer100Unit(), so the three must change
// together.
constexpr char per100[] = "100";

/// The unit per piece: the unit without its "100".
QString perPiece(const QString& unit)
{
    // Cuts three characters without looking at them, so test with isPer100Unit() first: "100ST"
    // becomes "ST" and "100" becomes empty, but "STUK" would become "K".
    return unit.mid(3);
}

Decimal hundredth(const Decimal& price)
{
    // Not rounded here: 12.35 becomes 0.1235.
    return price / Decimal(100);
}

// Takes a list of fields written out in braces. It changes the row in memory and leaves saving to
// the caller; a second call on the same row would divide again.
void divide(db::Row& row, std::initializer_list<const db::NumberField*> prices)
{
    for (const db::NumberField* price : prices)
        row.set(*price, hundredth(row[*price]));
}

// For price fields that the schema keeps as an array, such as td_prijs_n. N cannot be deduced from
// a braced list, so such calls go to the overload above.
template <std::size_t N>
void divide(db::Row& row, const std::array<const db::NumberField*, N>& prices)
{
    for (const db::NumberField* price : prices)
        row.set(*price, hundredth(row[*price]));
}

/// The lines of one kind of document whose own unit is per 100.
struct LineTable {
    const char* step;
    const db::Table* table;
    const db::TextField* unit;
    std::vector<const db::NumberField*> prices;
};

// Goes by the unit on the line itself, not by the article, so a line is converted even if its
// article was never kept per 100.
qint64 convertLines(Context& ctx, const LineTable& lines)
{
    ctx.prompt.notice(lines.step);
    qint64 changed = 0;
    for (db::Row row : ctx.db.rows(db::Query(*lines.table).where(db::startsWith(*lines.unit, per100)))) {
        // The query matches on the first three characters and so also finds "1000ST", which is not
        // a unit per 100.
        if (!isPer100Unit(row[*lines.unit]))
            continue;
        row.set(*lines.unit, perPiece(row[*lines.unit]));
        for (const db::NumberField* price : lines.prices)
            row.set(*price, hundredth(row[*price]));
        ctx.db.save(row);
        ++changed;
    }
    return changed;
}

/// An article kept per 100, with its supplier rows.
qint64 convertArticle(Context& ctx, db::Row& article)
{
    using namespace f_arpx;
    // One for the article itself; each supplier row adds another.
    qint64 changed = 1;
    // Each unit is judged on its own, so an article can lose the "100" in one and keep another
    // unit unchanged.
    for (const db::TextField* unit : {&ar_nve, &ar_fve, &ar_eve, &ar_dve})
        if (isPer100Unit(article[*unit]))
            article.set(*unit, perPiece(article[*unit]));
    // Divided without a test, because the caller passes only articles whose ar_nve is per 100.
    divide(article, {&ar_akp, &ar_vkp, &ar_gak});
    ctx.db.save(article);
    for (db::Row row : ctx.db.rows(db::Query(f_larpx::tag::larcod, {article[ar_grc], article[ar_cod]}))) {
        using namespace f_larpx;
        // The supplier prices follow the article and are divided whatever lar_ake says; that unit
        // loses its "100" only if it has one.
        divide(row, {&lar_akpvv, &lar_btp, &lar_ntp, &lar_nwakp, &lar_ltakp});
        if (isPer100Unit(row[lar_ake]))
            row.set(lar_ake, perPiece(row[lar_ake]));
        ctx.db.save(row);
        ++changed;
    }
    return changed;
}

using ArticleKey = std::pair<QString, QString>;

/// The rows of one table that name a converted article, each with its prices divided.
struct ArticlePrices {
    const char* step;
    // Selects by article key, as the unit of these rows is not looked at: the article alone
    // decides that they are converted.
    std::function<db::Query(const ArticleKey&)> rowsOf;
    std::function<void(db::Row&)> convert;
};

// An article must be listed once, since a repeated key would divide its rows by 100 twice.
qint64 convertArticlePrices(Context& ctx, const std::vector<ArticleKey>& articles, const ArticlePrices& prices)
{
    ctx.prompt.notice(prices.step);
    qint64 changed = 0;
    for (const ArticleKey& article : articles)
        for (db::Row row : ctx.db.rows(prices.rowsOf(article))) {
            prices.convert(row);
            ctx.db.save(row);
            ++changed;
        }
    return changed;
}

const std::vector<ArticlePrices>& articlePrices()
{
    // Built at the first call and shared afterwards; the functions capture nothing, so they hold
    // no context or article of an earlier run.
    static const std::vector<ArticlePrices> all{
        {"Conversie speciale prijzen...",
         [](const ArticleKey& a) {
             using namespace f_klprz;
             // Rows with another kp_code keep their price, even if they name the article.
             return db::Query(table).where(kp_code == "K" && kp_vangrc == a.first && kp_vanart == a.second);
         },
         [](db::Row& row) { divide(row, {&f_klprz::kp_prijs}); }},
        {"Conversie promotieprijzen klanten...",
         [](const ArticleKey& a) {
             return db::Query(tmpkordt::tag::arcod, {a.first, a.second});
         },
         [](db::Row& row) {
             divide(row, {&tmpkordt::td_prijs});
             // The single price and the array of prices are separate fields, so both have to be
             // divided.
             divide(row, tmpkordt::td_prijs_n);
         }},
        {"Conversie promotieprijzen leveranciers...",
         [](const ArticleKey& a) {
             return db::Query(promdet::tag::arcod, {a.first, a.second});
         },
         [](db::Row& row) {
             divide(row, {&promdet::pd_prijs});
             divide(row, promdet::pd_prijs_n);
         }},
        {"Conversie laatste prijzen...",
         [](const ArticleKey& a) {
             return db::Query(f_oprpx::tag::artikel, {a.first, a.second});
         },
         [](db::Row& row) {
             using namespace f_oprpx;
             divide(row, {&op_prijs, &op_prijs2, &op_prijs3, &op_prijsvv, &op_prijs2vv, &op_prijs3vv});
         }},
    };
    return all;
}

} // namespace

bool isPer100Unit(const QString& unit)
{
    // True for "100" and "100ST", false for "1000ST", where a digit follows. The size is tested
    // first because "100" has no fourth character to look at.
    return unit.startsWith(per100) && !(unit.size() > 3 && unit[3].isDigit());
}

ConversionResult convertPricesPer100(Context& ctx)
{
    constexpr char refused[] = "De prijzen werden al omgezet naar prijzen per stuk; dat gebeurt maar één keer.";
    // The quick test on the session's own copy of the setting; the one that counts is made in the
    // database once the lock is held.
    if (ctx.sysvar.convers_100_klaar)
        return {.message = refused};
    // A second user who starts it meanwhile is refused as well.
    const db::EditLock running = ctx.db.tryLock("convers_100");
    // The lock is tried and not waited for. It stays in a variable so that it is held during the
    // whole conversion.
    if (!running)
        return {.message = "De omzetting naar prijzen per stuk loopt al bij een andere gebruiker."};
    // A session that was open while another ran it still holds the setting as it was at its start.
    if (ctx.db.lookup(f_sysvar::tag::setting, {QString("CONVERS_100_KLAAR"), QString(), QString()},
                      f_sysvar::sv_valuel)) {
        // Brings the session's copy up to date, so that its next attempt is refused by the first
        // test.
        ctx.sysvar.convers_100_klaar = true;
        return {.message = refused};
    }
    ConversionResult result;
    try {
        ctx.db.transaction([&] {
            result.changed = 0;
            ctx.prompt.notice("Conversie artikels...");
            // Remembers the articles while their unit still shows them: once "100" is cut off,
            // nothing tells them from articles that were per piece before. The price tables below
            // rely on this list.
            std::vector<ArticleKey> converted;
            for (db::Row article :
                 ctx.db.rows(db::Query(f_arpx::table).where(db::startsWith(f_arpx::ar_nve, per100)))) {
                if (!isPer100Unit(article[f_arpx::ar_nve]))
                    continue;
                converted.emplace_back(article[f_arpx::ar_grc], article[f_arpx::ar_cod]);
                result.changed += convertArticle(ctx, article);
            }

            ctx.prompt.notice("Conversie eenheden...");
            // Reads the whole table, since the "100" can be in any of four names.
            for (db::Row unit : ctx.db.rows(db::Query(f_ehpx::table))) {
                for (const db::TextField* name : {&f_ehpx::eh_omn, &f_ehpx::eh_omf, &f_ehpx::eh_ome, &f_ehpx::eh_omd})
                    if (isPer100Unit(unit[*name]))
                        unit.set(*name, perPiece(unit[*name]));
                // Rows without a unit per 100 are neither saved nor counted.
                if (unit.isChanged()) {
                    ctx.db.save(unit);
                    ++result.changed;
                }
            }

            // Only the prices of the articles that changed their unit: the others are per piece already.
            for (const ArticlePrices& prices : articlePrices())
                result.changed += convertArticlePrices(ctx, converted, prices);

            // Unlike the price tables above, these lines carry a unit of their own, which says
            // whether their prices are per 100.
            const std::vector<LineTable> lines{
                {"Conversie offertes...",
                 &f_ofdpx::table,
                 &f_ofdpx::od_vke,
                 {&f_ofdpx::od_vkp, &f_ofdpx::od_akp, &f_ofdpx::od_gak, &f_ofdpx::od_systeem}},
                {"Conversie orders...",
                 &f_dopx::table,
                 &f_dopx::do_vke,
                 {&f_dopx::do_vkp, &f_dopx::do_akp, &f_dopx::do_gak, &f_dopx::do_systeem}},
                {"Conversie zenndotas...",
                 &f_dlpx::table,
                 &f_dlpx::dl_vke,
                 {&f_dlpx::dl_vkp, &f_dlpx::dl_akp, &f_dlpx::dl_gak}},
                {"Conversie retourbons...",
                 &f_drpx::table,
                 &f_drpx::dr_vke,
                 {&f_drpx::dr_vkp, &f_drpx::dr_akp, &f_drpx::dr_gak}},
                {"Conversie bestelbons...", &f_bsdpx::table, &f_bsdpx::bd_ake, {&f_bsdpx::bd_prijs, &f_bsdpx::bd_ntp}},
            };
            for (const LineTable& table : lines)
                result.changed += convertLines(ctx, table);

            // Saved as the last step of the same transaction, so that the setting and the
            // converted prices are stored together or not at all.
            ctx.sysvar.convers_100_klaar = true;
            ctx.sysvar.save(ctx);
        });
    } catch (...) {
        // The rollback restores the database but not this copy in memory; left at true, it would
        // make the session refuse a new attempt although nothing was converted.
        ctx.sysvar.convers_100_klaar = false;
        ctx.prompt.notice({});
        throw;
    }
    ctx.prompt.notice({});
    return result;
}

} // namespace orbelin::exchange
