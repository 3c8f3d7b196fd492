/*
 * Reads a supplier's price list line by line into articles and supplier price rows, guided by a
 * profile that says where each field stands. readPriceFile makes one PriceFileRun, whose run()
 * checks the profile, locks the group, opens the source and passes batches from PriceFileLines
 * through writeBatch to processLine. Articles of the profile's group met in committed batches
 * gather in met, and only a run that counts as complete lets discontinueUnmet mark the others of
 * that group. The conversion of numbers and dates depends on the type of the target column, which
 * fieldMap ties to a profile code.
 */
#include "exchange/price_file_import.h"
#include "exchange/price_file_run.h"

#include "core/appl.h"
#include "core/diagnostics.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/separated_text.h"
#include "exchange/definitions.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/files/table_file.h"
#include "platform/values/clock.h"
#include "pricing/quantity_zones.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/koper.h"
#include "schema/lvpx.h"
#include "schema/preflex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

namespace orbelin::exchange {

/// The targets and the profile fields that fill them, in the order in which they are written: a later row of the
/// same target overwrites the earlier value.
struct MapRow {
    // A column name in lower case, since TableMap looks it up exactly as it stands here. A name
    // that a table does not have simply yields no entry for that table.
    const char* target;
    const char* code;
};

namespace {

constexpr qint64 longestLine = 600;
// Lines per transaction. A failure undoes at most this many lines; the batches before it stay
// written.
constexpr int batchLines = 250;
constexpr qint64 shownEveryMs = 250;

// One code may feed several columns: Ref fills both ar_ref and lar_ref. PriceFileRun::reference
// takes its row from here by position, so a row inserted or removed above lar_ref changes which
// field is used to find articles.
constexpr MapRow fieldMap[] = {
    {"ar_cod", "Art"},
    {"ar_omn", "OmNl"},
    {"ar_omf", "OmFr"},
    {"ar_nve", "VkEhNl"},
    {"ar_fve", "VkEhFr"},
    {"ar_mat", "Ma"},
    {"ar_btw", "Btw"},
    {"ar_imp", "Imp"},
    {"ar_prgroep", "PGK"},
    {"ar_munt", "Mnt"},
    {"lar_nwakp", "Akp"},
    {"ar_ref", "Ref"},
    {"lar_nwakp", "Akp"},
    {"lar_nwkor", "Kor"},
    {"lar_ake", "Ake"},
    {"lar_vpe", "Vpe"},
    {"lar_vkp", "Vkp"},
    {"lar_fil", "Fil"},
    {"lar_prom", "Pro"},
    {"lar_ref", "Ref"},
    {"ar_avkp1", "Vkp"},
    {"ar_kort", "Kor"},
    {"ar_verp", "Verp"},
    {"ar_min", "Min"},
    {"ar_magazijn", "PlMag"},
    {"ar_kopgr", "GrKop"},
    {"ar_basisakp", "Basisakp"},
    {"ar_kopgew", "KopGew"},
    {"ar_recupel", "Bijdrage1"},
    {"ar_bijdrage2", "Bijdrage2"},
    {"ar_bijdrage3", "Bijdrage3"},
};

// Null when the table has no such column; readField then hands back the text unconverted.
const db::AnyField* targetField(const QString& target)
{
    const db::Table& table = target.startsWith("lar_", Qt::CaseInsensitive) ? f_larpx::table : f_arpx::table;
    return table.findField(target.toLower());
}

QDate dayMonthYear(const QString& text)
{
    // Day, month and year may be parted by any character that is not a digit, and text after the
    // date is ignored: "5/3/24 12:00" gives 5 March 2024.
    static const QRegularExpression date(R"(^\s*(\d{1,2})\D(\d{1,2})\D(\d{2,4}))");
    const QRegularExpressionMatch match = date.match(text);
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    // Years of one or two digits turn at 50: 49 becomes 2049 and 50 becomes 1950. An impossible
    // day or month gives an invalid QDate.
    if (match.captured(3).size() <= 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

/// Whether the profile places the field in a line: a column, or fixed positions from before to.
bool placed(const PriceFileProfile& profile, const QString& code, bool separated)
{
    // Positions count from 1, so 0 means that the field is not in the file. A separated file needs
    // only the column number; fixed positions also need an end that is not before the start.
    const int from = profile.from(code);
    return from > 0 && (separated || from <= profile.to(code));
}

/// The field of a line by one row of the map, in the type of its target.
Value readField(const PriceFileProfile& profile, const MapRow& row, const db::AnyField* field, const QString& line,
                bool separated)
{
    const int from = profile.from(row.code);
    const int to = profile.to(row.code);
    if (!placed(profile, row.code, separated)) {
        // A field without a place in the line takes the profile's default. Only defaults of the
        // wrong type between number and text are converted; other mismatches are returned as they
        // are and passed over by fill.
        Value fallback = profile.defaultValue(row.code);
        // A profile written by hand may hold a default of another type than its field.
        if (field && field->type == ValueType::Number && fallback.type() == ValueType::Text)
            return priceFileNumber(fallback.text());
        if (field && field->type == ValueType::Text && fallback.type() == ValueType::Number)
            return fallback.number().toString();
        return fallback;
    }
    // Fixed positions include both ends: from 11 to 15 takes five characters, starting at index
    // 10.
    const QString raw = separated ? FieldNr(line, from) : line.mid(from - 1, to - from + 1);
    if (!field)
        return raw;
    switch (field->type) {
    case ValueType::Number:
        return priceFileNumber(raw);
    case ValueType::Date:
        return dayMonthYear(raw);
    default:
        return raw;
    }
}

/// A line that a field of the table cannot take; the run stops there.
struct UnfitLine : std::runtime_error {
    explicit UnfitLine(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// The percentage of the file read, estimated from the length of the current line.
Decimal percentRead(qint64 read, qint64 fileSize, qsizetype lineLength)
{
    // The two added characters stand for the line end, which the length leaves out. With 10000
    // bytes and a line of 98, the file is taken to hold 100 lines, so 25 lines read show as 25.00.
    // As lines differ in length the figure can jump, and can pass 100.
    const qint64 estimate = qRound64(double(fileSize) / double(lineLength + 2));
    if (estimate <= 0)
        return {};
    return (Decimal(read) * Decimal(100) / Decimal(estimate)).rounded(2);
}

/// A table file as the text that its records make at their full widths, without separators: the fields of a line
/// stand at fixed positions. Memo fields are left out.
bool writeTableAsText(const QString& tablePath, QIODevice& out)
{
    const TableFile table = TableFile::open(tablePath);
    struct Span {
        int offset;
        int width;
    };
    std::vector<Span> spans;
    // The offset moves past a memo field too, although its bytes are not copied. With widths of
    // 10, 10 for a memo and 5, the spans start at 1 and 21, and in the text the last field stands
    // at positions 11 to 15.
    int offset = 1; // past the deletion mark
    for (const TableField& field : table.fields()) {
        if (field.type != 'M')
            spans.push_back({offset, field.width});
        offset += field.width;
    }
    bool written = true;
    table.read(0, [&](const TableRecord& record) {
        // True asks for the next record: a deleted one is skipped without ending the reading.
        if (record.isDeleted())
            return true;
        QByteArray line;
        for (const Span& span : spans)
            line += record.bytes().mid(span.offset, span.width);
        line += "\r\n";
        // A short write returns false to the reader, which stops it, and the same flag tells the
        // caller that the text is not whole.
        written = out.write(line) == line.size();
        return written;
    });
    return written;
}

} // namespace

// Pairs the rows of fieldMap with the columns of one table, keeping their order. The entries point
// into fieldMap and the table's own fields and own nothing, so both must outlive the map; the
// repeated lookup by name is thus spared for each line.
TableMap::TableMap(const db::Table& table)
{
    for (const MapRow& row : fieldMap) {
        if (const db::AnyField* field = table.findField(QString::fromLatin1(row.target)))
            entries.push_back({&row, field});
    }
}

// The profile's settings are trimmed and kept here once, as they hold for the whole run. Type "C"
// means separated columns; an empty supplier means that no supplier rows are written. perQuantity
// may still be zero at this point, and refusal() checks it before any division.
PriceFileRun::PriceFileRun(Context& ctx, const PriceFileProfile& profile, const PriceFileOptions& options)
    : ctx(ctx), profile(profile), options(options), separated(profile.text("ML_Type").trimmed() == "C"),
      group(profile.text("ML_Groep").trimmed()), supplier(profile.text("ML_Lev").trimmed()),
      perQuantity(profile.number("ML_Hoev")),
      perHundred(profile.text("ML_Afk").trimmed().startsWith("OBO", Qt::CaseInsensitive)), articleMap(f_arpx::table),
      supplierMap(f_larpx::table)
{
}

// Copies the mapped fields of a line into a row. With onlyOverwriting, used for articles that
// already exist, it touches just the fields that the profile allows to be overwritten; new
// articles and all supplier rows take every mapped field.
void PriceFileRun::fill(db::Row& row, const TableMap& map, const QString& line, bool onlyOverwriting) const
{
    for (const TableMap::Entry& entry : map.entries) {
        if (onlyOverwriting && !profile.overwrites(entry.row->code))
            continue;
        // The code is the key that supplier rows, document lines and stock movements refer to.
        if (onlyOverwriting && entry.field == &f_arpx::ar_cod)
            continue;
        Value value = readField(profile, *entry.row, entry.field, line, separated);
        // Checked before the value is set, so that a number too large for its column stops the run
        // with the line and column named.
        if (value.type() == ValueType::Number && !entry.field->holds(value.number())) {
            throw UnfitLine(QString("Regel %1: %2 past niet in %3.")
                                .arg(lineNumber)
                                .arg(value.number().toString(), entry.field->name));
        }
        if (value.type() != entry.field->type)
            continue; // a default that cannot become the field's type leaves it empty
        row.setValue(*entry.field, std::move(value));
    }
}

// The key by which a line finds its article: the text at the Ref position, cut to 25 characters
// and without trailing blanks. An empty result makes processLine end the file.
QString PriceFileRun::reference(const QString& line) const
{
    static const MapRow& referenceRow = fieldMap[19];
    const Value value = readField(profile, referenceRow, &f_larpx::lar_ref, line, separated);
    return db::withoutTrailingBlanks(value.type() == ValueType::Text ? value.text().left(25) : QString());
}

// The article group of a line. When ML_Tot is 0 that is the profile's own group; otherwise the
// characters from ML_Van to ML_Tot are compared with the profile's selectors, and the first match
// gives the group. From 3 to 5 takes three characters. Without a match the result is empty and the
// line is passed over.
QString PriceFileRun::lookupGroup(const QString& line) const
{
    const int last = profile.number("ML_Tot").toInt();
    if (last == 0)
        return group;
    const int first = profile.number("ML_Van").toInt();
    const QString selector = first >= 1 && last >= first ? line.mid(first - 1, last - first + 1) : QString();
    for (int index = 1; index <= selectorCount; ++index) {
        if (selector == profile.selector(index).trimmed())
            return profile.selectorGroup(index).trimmed();
    }
    return {};
}

// Settles the copper fields of a new article from the group code that fill put in ar_kopgr, so it
// must run after fill. Option 1 clears them, option 2 looks the code up in koper, and other values
// look it up in preflex. A code that is not found ends in noCopper, just like an empty one.
void PriceFileRun::applyCopper(db::Row& article)
{
    using namespace f_arpx;
    const QString code = article[ar_kopgr].trimmed();
    const auto noCopper = [&] {
        article.set(ar_kopgr, QString()).set(ar_kopgew, Decimal()).set(ar_basisakp, Decimal());
    };
    if (code.isEmpty() || options.copper == 1) {
        noCopper();
        return;
    }
    if (options.copper == 2) {
        if (const std::optional<db::Row> copper = ctx.db.find(koper::tag::code, {code})) {
            article.set(ar_kopcoef, (*copper)[koper::kp_coef])
                .set(ar_kopkoers, Decimal(71))
                .set(ar_bkopkoers, Decimal(71));
            return;
        }
    } else if (const std::optional<db::Row> flex = ctx.db.find(preflex::tag::code, {code})) {
        // Here the code moves from ar_kopgr to ar_flexgr, so the article does not carry it as a
        // copper group as well.
        article.set(ar_kopcoef, (*flex)[preflex::pr_coef])
            .set(ar_kopkoers, Decimal(79))
            .set(ar_bkopkoers, Decimal(79))
            .set(ar_flexgr, code)
            .set(ar_kopgr, QString());
        return;
    }
    noCopper();
}

void PriceFileRun::addArticle(const QString& lookup, const QString& reference, const QString& line, db::Row& article)
{
    using namespace f_arpx;
    // Filled first, because the fixed values below must win: the code, VAT and supplier that the
    // file may have set are replaced by the drawn number, the general settings and the profile's
    // supplier.
    fill(article, articleMap, line, false);
    // Codes typed by hand may already hold the next number of the series.
    const QString code = drawUnusedNumber(ctx, "ART", 0, [&](const QString& candidate) {
        return ctx.db.exists(tag::arcod, {lookup, candidate});
    });
    article.set(ar_grc, lookup)
        .set(ar_cod, code)
        .set(ar_fabcode, reference)
        .set(ar_prijsbep, Decimal(1))
        .set(ar_datc, ctx.clock.today())
        .set(ar_creatie, ctx.appl.user)
        .set(ar_voorraad, false)
        .set(ar_btw, ctx.ms.ms_btw)
        .set(ar_imp, ctx.ms.ms_imp)
        .set(ar_lev, supplier)
        .set(ar_type, "C");
    // Needs ar_verp from the file, so it too comes after fill.
    for (int zone = 0; zone < int(ar_hoev_n.size()); ++zone)
        article.set(*ar_hoev_n[zone], packingMinimum(article[ar_verp], zone));
    // begin() has already fetched the method of the profile's group; only a line placed in another
    // group by its selector costs a lookup.
    const Decimal method =
        lookup == group ? groupMethod : ctx.db.lookup(f_grpx::tag::grcod, {lookup}, f_grpx::gr_berek);
    article.set(ar_berek, method);
    applyCopper(article);
    ctx.db.insert(article);
}

// Finds or makes the row of this supplier for one article. The article must already have its group
// and code, so processLine calls it after addArticle or the update.
void PriceFileRun::writeSupplierRow(const db::Row& article, const QString& line)
{
    using namespace f_larpx;
    const QString articleGroup = article[f_arpx::ar_grc];
    const QString articleCode = article[f_arpx::ar_cod];
    std::optional<db::Row> offer = ctx.db.find(tag::larlev, {articleGroup, articleCode, supplier});
    const bool added = !offer;
    if (added) {
        offer.emplace(table);
        // The key is built from fixed widths, 3 for the group and 25 for the code, followed by the
        // detail. Group "AB" with code "123" gives "AB ", then "123" with 22 blanks, then the
        // detail.
        const QString detail =
            newDetail(ctx, tag::larcod, articleGroup.leftJustified(3) + articleCode.leftJustified(25));
        offer->set(lar_grc, articleGroup)
            .set(lar_cod, articleCode)
            .set(lar_det, detail)
            .set(lar_key, articleGroup.leftJustified(3) + articleCode.leftJustified(25) + detail)
            .set(lar_lev, supplier)
            .set(lar_levnam, supplierName);
    }
    // Must come before the price is worked out, as it puts the price of the file in lar_nwakp. A
    // price of 250 for a quantity of 100 becomes 2.5000, and 0.0250 when the pack rule below also
    // applies.
    fill(*offer, supplierMap, line, false);
    Decimal price = ((*offer)[lar_nwakp] / perQuantity).rounded(4);
    // This supplier prices packs of a hundred per piece; the rule holds for new rows too, so that one file never
    // gives prices a factor 100 apart.
    if (perHundred && (*offer)[lar_vpe].trimmed().startsWith("100"))
        price = (price / Decimal(100)).rounded(4);
    offer->set(lar_nwakp, price).set(lar_gem, profile.logical("ML_Gem")).set(lar_munt, ctx.ms.ms_munt);
    ctx.db.save(*offer);
}

void PriceFileRun::processLine(const QString& line, BatchCounts& counts)
{
    using namespace f_arpx;
    const QString ref = reference(line);
    const QString lookup = lookupGroup(line);
    // Counted before any return: readLines uses the count to find the last line handled, and a
    // line without a group counts as read too.
    ++counts.read;
    // Tested before the reference, so a line outside the selected groups is skipped and does not
    // end the file when its reference is blank.
    if (lookup.isEmpty())
        return;
    if (ref.isEmpty()) {
        counts.referenceMissing = true;
        return;
    }
    // Sees articles added earlier in the same file as well, so a reference that appears twice is
    // added once and then updated.
    std::optional<db::Row> article = ctx.db.find(tag::grfabcode, {lookup, ref.toUpper()});
    if (!article) {
        article.emplace(table);
        addArticle(lookup, ref, line, *article);
        ++counts.added;
    } else {
        fill(*article, articleMap, line, true);
        article->set(ar_datw, ctx.clock.today()).set(ar_wijzig, ctx.appl.user).set(ar_type, "C");
        // Without a chosen supplier the article keeps its main supplier.
        if (!supplier.isEmpty())
            article->set(ar_lev, supplier);
        if (article->isChanged())
            ctx.db.save(*article);
        ++counts.updated;
    }
    // Codes of other groups are left out, since discontinueUnmet looks only at the profile's group
    // and the same code could exist in both.
    if (lookup == group)
        counts.met.insert((*article)[ar_cod]);
    if (!supplier.isEmpty())
        writeSupplierRow(*article, line);
}

// Reads the source to its end or to the first line that would have found an article, so nothing
// can be imported from it afterwards.
bool PriceFileRun::anyReferenceLeft(PriceFileLines& lines) const
{
    QString line;
    while (lines.next(line)) {
        if (!lookupGroup(line).isEmpty() && !reference(line).isEmpty())
            return true;
    }
    return false;
}

// Sets the articles of the group that no line met to "U". Those already at "U" are neither written
// nor counted.
qint64 PriceFileRun::discontinueUnmet()
{
    using namespace f_arpx;
    std::vector<Value> unmet;
    ctx.db.each(db::Query(table).where(ar_grc == group && ar_type != "U").select({ar_cod}),
                [&](const db::Record& record) {
                    if (!met.contains(record[ar_cod]))
                        unmet.push_back(record[ar_cod]);
                });
    // Each chunk is its own transaction: 1200 articles go as 500, 500 and 200, and a failure in
    // the last leaves the first 1000 changed.
    constexpr size_t chunk = 500;
    for (size_t first = 0; first < unmet.size(); first += chunk) {
        const std::vector<Value> codes(unmet.begin() + first, unmet.begin() + std::min(unmet.size(), first + chunk));
        ctx.db.transaction([&] {
            ctx.db.update(table, ar_grc == group && db::isIn(ar_cod, codes), {db::assign(ar_type, QString("U"))});
        });
    }
    return qint64(unmet.size());
}

QString PriceFileRun::refusal() const
{
    // Each price would be divided by it; a profile without it is refused before anything changes.
    if (perQuantity.isZero())
        return "Prijs/Hoeveelheid mag niet 0 zijn !";
    // Without its reference no line finds its article, and every article of the group would end discontinued.
    if (!placed(profile, "Ref", separated))
        return "Referentie heeft geen positie: geen enkel artikel kan gevonden worden !";
    // Without a group selection every line goes to the profile's group: none would be placed.
    if (group.isEmpty() && profile.number("ML_Tot").toInt() == 0)
        return "Artikelgroep mag niet leeg gelaten worden !";
    return {};
}

// Returns one of the two files passed in, or null after telling the user why. The caller owns both
// and must keep them alive while it reads. Type "D" is a table file, first written out as
// fixed-width text so that the rest of the run needs to know only lines.
QIODevice* PriceFileRun::openSource(QFile& plain, QTemporaryFile& copied)
{
    const QString named = profile.text("ML_Bestand").trimmed();
    const auto notFound = [&](const QString& name) -> QIODevice* {
        Dsp_Message(ctx, "Bestand " + name + " Kan niet worden gevonden ! ", MessageKind::Information);
        return nullptr;
    };
    const QString path = named.isEmpty() ? QString() : resolvePath(named);
    if (profile.text("ML_Type").trimmed() != "D") {
        plain.setFileName(path);
        if (path.isEmpty() || !QFileInfo(path).isFile() || !plain.open(QIODevice::ReadOnly))
            return notFound(named);
        return &plain;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return notFound(named);
    try {
        // The text is read from its start, while writing left the position at its end.
        if (!copied.open() || !writeTableAsText(path, copied) || !copied.seek(0))
            return notFound(copied.fileName());
    } catch (const FileError& failure) {
        Dsp_Message(ctx, failure.what(), MessageKind::Information);
        return nullptr;
    }
    return &copied;
}

// Writes one batch in a single transaction and returns its counts, or nothing when it failed and
// was rolled back. firstLine is the number of lines read before the batch.
std::optional<PriceFileRun::BatchCounts> PriceFileRun::writeBatch(const std::vector<QString>& batch, qint64 firstLine)
{
    BatchCounts done;
    try {
        ctx.db.transaction([&] {
            // Reset inside the transaction, so the counts cover one pass of the body only.
            done = {};
            for (const QString& each : batch) {
                // processLine raises done.read later, hence the added one: the first line of the
                // second batch, after 250 lines, is number 251.
                lineNumber = firstLine + done.read + 1;
                processLine(each, done);
                // Leaves the loop without an exception, so the lines before this one are still
                // committed.
                if (done.referenceMissing)
                    break;
            }
        });
    } catch (const UnfitLine& unfit) {
        Dsp_Message(ctx, unfit.what(), MessageKind::Information);
        return std::nullopt;
    } catch (const std::exception& failure) {
        ctx.prompt.message({tryErrorMessage(failure), MessageKind::Stop});
        return std::nullopt;
    }
    return done;
}

// True means that no line able to find an article was left unread, which is the condition for
// discontinuing the others. A failed batch and a stop by the user both return false, with the
// earlier batches kept.
bool PriceFileRun::readLines(QIODevice& source, const PriceFileHooks& hooks, PriceFileCounts& counts)
{
    const qint64 fileSize = source.size();
    const auto show = [&] {
        if (hooks.shown)
            hooks.shown(counts);
    };
    show();
    PriceFileLines lines(source);
    QElapsedTimer sinceShown;
    sinceShown.start();
    std::vector<QString> batch;
    std::vector<qsizetype> lengths;
    for (;;) {
        batch.clear();
        lengths.clear();
        QString line;
        while (std::ssize(batch) < batchLines && lines.next(line)) {
            batch.push_back(line);
            lengths.push_back(lines.lastLength());
        }
        if (batch.empty())
            return true;
        const std::optional<BatchCounts> done = writeBatch(batch, counts.read);
        if (!done)
            return false; // by a failure
        counts.read += done->read;
        counts.added += done->added;
        counts.updated += done->updated;
        // Joined only after the commit, so articles of a batch that was rolled back do not count
        // as met.
        met.unite(done->met);
        // The batch is not empty and processLine counts each line first, so done->read is at least
        // 1 and the index is valid.
        counts.percent = percentRead(counts.read, fileSize, lengths[done->read - 1]);
        if (done->referenceMissing) {
            // A line without reference ends the file. The lines after it were not read; the articles that they hold
            // must not be discontinued.
            const std::vector<QString> rest(batch.begin() + done->read, batch.end());
            // The lines already taken into the batch are looked at first, then those still in the
            // file. Closing blank lines thus leave the run complete, while a gap in the middle of
            // the list does not.
            return std::none_of(rest.begin(), rest.end(),
                                [&](const QString& each) {
                                    return !lookupGroup(each).isEmpty() && !reference(each).isEmpty();
                                }) &&
                   !anyReferenceLeft(lines);
        }
        if (sinceShown.elapsed() >= shownEveryMs) {
            show();
            sinceShown.restart();
        }
        // Asked between batches, never within one, so a stop leaves only whole transactions
        // behind.
        if (hooks.stopWanted && hooks.stopWanted())
            return false; // by the user
    }
}

// Fetches once what is the same for every line, and must run before the first batch, as addArticle
// and writeSupplierRow use it.
void PriceFileRun::begin()
{
    groupMethod = ctx.db.lookup(f_grpx::tag::grcod, {group}, f_grpx::gr_berek);
    if (!supplier.isEmpty())
        supplierName = ctx.db.lookup(lvpx::tag::lvcod, {supplier}, lvpx::lv_nam);
}

PriceFileResult PriceFileRun::run(const PriceFileHooks& hooks)
{
    PriceFileResult result;
    if (const QString refused = refusal(); !refused.isEmpty()) {
        Dsp_Message(ctx, refused, MessageKind::Information);
        return result;
    }
    // Keyed by group, so lists for different groups can be read side by side. Two runs on one
    // group would each discontinue articles that only the other had met.
    const db::EditLock lock = ctx.db.tryLock("leesdisk2/" + group);
    if (!lock) {
        Dsp_Message(ctx, "Groep " + group + " wordt al ingelezen door een andere gebruiker.", MessageKind::Information);
        return result;
    }
    QFile plain;
    // Declared here because source may point to it until the reading ends; QTemporaryFile removes
    // the file when run() returns.
    QTemporaryFile copied(QDir(ctx.appl.tempdir.isEmpty() ? QDir::tempPath() : ctx.appl.tempdir)
                              .filePath("leveranciersbestand-XXXXXX.txt"));
    QIODevice* source = openSource(plain, copied);
    if (source == nullptr)
        return result;

    begin();
    // Stays false on the earlier returns, which lets the caller tell a refused run from one that
    // stopped on the way.
    result.started = true;
    result.complete = readLines(*source, hooks, result.counts);
    if (result.complete && !options.keepDiscontinued)
        result.discontinued = discontinueUnmet();
    if (hooks.shown)
        hooks.shown(result.counts);
    if (!result.complete) {
        Dsp_Message(ctx,
                    QString("Het inlezen is gestopt na regel %1: er zijn geen artikels op 'Uitlopend' gezet.")
                        .arg(result.counts.read),
                    MessageKind::Information);
    }
    return result;
}

bool PriceFileLines::next(QString& line)
{
    // A rest of at most two bytes, such as a lone line end, is taken as the end of the file.
    if (m_file.size() - m_file.pos() <= 2)
        return false;
    QByteArray bytes = m_file.readLine(longestLine + 1); // one for the closing zero it counts
    if (bytes.endsWith('\n')) {
        // A line that fills the limit comes back without its line end. Left in place, that end
        // would be read as an empty line next, and an empty line has no reference and could end
        // the import early.
        bytes.chop(1);
    } else if (m_file.peek(1) == "\n") {
        m_file.read(1); // the line end follows a line of the longest length
    } else if (m_file.peek(2) == "\r\n") {
        m_file.read(2);
    }
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // The length in bytes before padding, which percentRead needs; the padded text would have the
    // same length for each line.
    m_lastLength = bytes.size();
    // Padding gives every line its full width, so fixed positions past the end of a short line
    // read as blanks.
    line = cp1252::decode(bytes.left(priceFileLineWidth)).leftJustified(priceFileLineWidth, u' ');
    return true;
}

Decimal priceFileNumber(const QString& text)
{
    // A blank between a digit and a group of exactly three digits groups the thousands ("1 234,56"), as French and
    // Belgian price lists write them; any other blank ends the number ("7 kg").
    static const QRegularExpression groupingBlank(QStringLiteral("(?<=\\d)[ \\x{00A0}\\x{202F}](?=\\d{3}(?!\\d))"));
    QString number = text.trimmed();
    number.remove(groupingBlank);
    const qsizetype point = number.lastIndexOf(u'.');
    const qsizetype comma = number.lastIndexOf(u',');
    if (point >= 0 && comma >= 0) {
        // With both signs present the last one is the decimal sign and the other groups thousands:
        // "1.234,56" and "1,234.56" both become 1234.56.
        const QChar decimal = point > comma ? u'.' : u',';
        number.remove(decimal == u'.' ? u',' : u'.');
        number.replace(decimal, u'.');
    } else if (comma >= 0) {
        // A comma without any point is a decimal sign, so "12,5" gives 12.5 and "1,234" gives
        // 1.234. A lone point is left alone and read likewise.
        number[number.indexOf(u',')] = u'.';
    }
    return leadingNumber(number);
}

// Reads one field of a line by the name of its column, without a run or a database. An unknown
// name gives an empty text.
Value priceFileValue(const PriceFileProfile& profile, const QString& target, const QString& line, bool separated)
{
    const MapRow* found = nullptr;
    // The search goes on after a match, so the last row of a repeated target counts, as it does
    // when fill writes them in order.
    for (const MapRow& row : fieldMap) {
        if (target.compare(row.target, Qt::CaseInsensitive) == 0)
            found = &row;
    }
    if (!found)
        return QString();
    // Padded as PriceFileLines does, so a line passed in directly gives the same fields as one
    // read from the file.
    return readField(profile, *found, targetField(target), line.leftJustified(priceFileLineWidth, u' '), separated);
}

QString PriceFileCounts::text() const
{
    // The percentage is right-aligned in six characters, so 5.00 and 100.00 take the same room and
    // the text does not shift.
    return QString("%1 %").arg(percent.toString(2), 6) + " Completed, " + QString::number(read) +
           " Records Processed, " + QString::number(added) + " Added, " + QString::number(updated) + " Updated.";
}

PriceFileResult readPriceFile(Context& ctx, const PriceFileProfile& profile, const PriceFileOptions& options,
                              const PriceFileHooks& hooks)
{
    // Each call has its own run object, so met articles and line numbers do not carry over to the
    // next file.
    return PriceFileRun(ctx, profile, options).run(hooks);
}

} // namespace orbelin::exchange
