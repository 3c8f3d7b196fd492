/*
 * Searches the document archive by combining two sources: the log table in the program's own
 * database, and the archive database with the documents' text. The keyword search turns the
 * criteria into one condition on the log, then drops the rows whose id is not among the ids that
 * archiveTermIds finds for the text term. The free search goes the other way, from the archive's
 * files to the log row of each. The two sides meet on the archive id, compared trimmed and in
 * capitals. Throughout, an empty optional means that the search could not be completed, while an
 * empty list means that nothing matched.
 */
#include "office/archive_search.h"

#include "core/prompt.h"
#include "core/sysvar.h"
#include "office/archive_database.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "schema/archief_log.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace orbelin::office {

using namespace archief_log;

namespace {

/// Kinds that the log keeps under a supplier but that belong to a customer.
const std::vector<Value> customerKindsLoggedAsL{QStringLiteral("RTB"), QStringLiteral("WEG")};

// Reads the master "ORD" row of nrpx; without such a row, orders count as not filed.
bool ordersFiled(Context& ctx)
{
    const auto row = ctx.db.first(db::Query(nrpx::table).where(nrpx::nr_cod == "ORD" && nrpx::nr_master == true));
    return row && bool((*row)[nrpx::nr_tresk_output]);
}

/// The whole number a text stands for, leading zeros and blanks aside; nothing for any other text.
std::optional<qint64> wholeNumber(const QString& text)
{
    // toLongLong reports text and numbers too large for 64 bits alike through ok, so both give
    // nothing.
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

/// The ways in which the log may hold a number: as itself, or with zeros before it.
std::vector<Value> storedForms(qint64 number)
{
    const QString digits = QString::number(number);
    std::vector<Value> forms;
    // One form for each width from the bare digits up to the column's width. In a column of 5, the
    // number 45 gives "45", "045", "0045" and "00045". A number with more digits than the column
    // holds gives no form at all.
    for (qsizetype width = digits.size(); width <= al_document_nr.width; ++width)
        forms.emplace_back(digits.rightJustified(width, '0'));
    return forms;
}

} // namespace

db::Expr archiveKeywordCondition(const ArchiveKeywords& c)
{
    // Starts as true, so each filled criterion can only narrow it; with nothing filled, every row
    // of the log passes.
    db::Expr condition(true);
    // The from-date switches the whole date criterion: without it, the operator and the to-date
    // are ignored. UpTo also compares with the from-date, and only Between reads the to-date.
    if (!c.sel_datumvan.isNull()) {
        switch (c.sel_operator) {
        case ArchiveKeywords::UpTo:
            condition = condition && al_document_datum <= c.sel_datumvan;
            break;
        case ArchiveKeywords::On:
            condition = condition && al_document_datum == c.sel_datumvan;
            break;
        case ArchiveKeywords::From:
            condition = condition && al_document_datum >= c.sel_datumvan;
            break;
        case ArchiveKeywords::Between:
            // An empty to-date lets no row through.
            condition = condition && (c.sel_datumtot.isNull()
                                          ? db::Expr(false)
                                          : al_document_datum >= c.sel_datumvan && al_document_datum <= c.sel_datumtot);
            break;
        default:
            break;
        }
    }
    if (!c.sel_relatievalue.trimmed().isEmpty()) {
        const QString type = c.sel_relatietypevalue.trimmed();
        const db::Expr number = al_relatie_nr == c.sel_relatievalue.trimmed();
        // Return and weighing documents are logged under "L" with a customer's number. For number
        // 1001, "Klant" therefore finds the "K" rows of 1001 and its "L" rows of type RTB or WEG,
        // while "Leverancier" finds the remaining "L" rows. Without this split, a customer's
        // returns would show up under the supplier with the same number.
        const db::Expr loggedAsL = al_relatie_soort == "L" && db::isIn(al_document_type, customerKindsLoggedAsL);
        if (type == "Klant")
            condition = condition && number && (al_relatie_soort == "K" || loggedAsL);
        else if (type == "Leverancier")
            condition = condition && number && al_relatie_soort == "L" && !loggedAsL;
        else
            condition = db::Expr(false);
    }
    // The stored number, read as a whole number, against the typed one read the same way.
    if (const QString typed = c.sel_documentno.trimmed(); !typed.isEmpty()) {
        // Typing "0045" or "45" gives the same number and so the same stored forms. Text that is
        // no whole number replaces the condition with false, so the search finds nothing instead
        // of ignoring the criterion.
        const std::optional<qint64> wanted = wholeNumber(typed);
        condition = wanted ? condition && db::isIn(al_document_nr, storedForms(*wanted)) : db::Expr(false);
    }
    if (!c.sel_documenttype.trimmed().isEmpty())
        condition = condition && al_document_type == c.sel_documenttype.trimmed();
    if (!c.sel_dagboek.trimmed().isEmpty())
        condition = condition && al_dagboek == c.sel_dagboek.trimmed();
    // Zero stands for an empty amount, so documents with amount zero cannot be asked for
    // separately.
    if (c.sel_bedrag != Decimal())
        condition = condition && al_bedrag == c.sel_bedrag;
    return condition;
}

db::Order archiveKeywordOrder()
{
    // The number is compared as the column stores it, and it only decides between documents of the
    // same date.
    return {db::descending(al_document_datum), db::descending(al_document_nr)};
}

std::optional<QSet<QString>> archiveTermIds(Context& ctx, TreskDatabase& archive, const QString& term)
{
    // The text is searched in the "file" table, but the id comes from the file's INDEXKEY entry in
    // fileindex, so a file without that entry is not found. The term is bound as a parameter, and
    // both sides are put in capitals to ignore case.
    const std::optional<ArchiveRows> keys = archive.sqlexec(
        R"(SELECT i.data FROM fileindex i JOIN "file" f ON f.id = i.fileid WHERE upper(i.name) = 'INDEXKEY')"
        R"( AND upper(f.text) LIKE upper(?) ESCAPE '\')",
        {TreskDatabase::likePattern(term.trimmed(), IndexMatch::Contains)}, {ValueType::Text});
    if (!keys) {
        ctx.prompt.message(
            {.text = "Fout tijdens het opzoeken van de gegevens ?", .kind = MessageKind::Stop, .caption = "KIV"});
        return std::nullopt;
    }
    QSet<QString> ids;
    for (const auto& key : keys->rows)
        ids.insert(key[0].toString().section('.', 0, 0).trimmed().toUpper());
    return ids;
}

std::vector<ArchiveDocType> offeredDocTypes(const std::vector<OfferedDocType>& all)
{
    std::vector<ArchiveDocType> kinds;
    for (const auto& [text, code, offered] : all)
        if (offered)
            kinds.push_back({QString::fromUtf8(text), QString::fromUtf8(code)});
    return kinds;
}

std::vector<ArchiveDocType> archiveDocTypes(Context& ctx)
{
    const KivSysvar& s = ctx.sysvar;
    // Invoices and credit notes of one side share a setting, so they appear or disappear together.
    // The order kind has no setting here: it depends on the nrpx table, which is read on each
    // call.
    return offeredDocTypes({
        {"Aankoopfactuur", "AKF", s.__digitaal_archief_aankoopfacturen},
        {"Aankoopcreditnota", "AKN", s.__digitaal_archief_aankoopfacturen},
        {"Leveringsbon", "LVB", s.__digitaal_archief_leveringsbons},
        {"Retourbon", "RTB", s.__digitaal_archief_retourbons},
        {"Verkoopfactuur", "VKF", s.__digitaal_archief_verkoopfacturen},
        {"Verkoopcreditnota", "VKN", s.__digitaal_archief_verkoopfacturen},
        {"Interventiefiche", "IVF", s.__digitaal_archief_interventiefiche},
        {"Werkfiche", "WKF", s.__digitaal_archief_werkfiche},
        {"Order", "ORD", ordersFiled(ctx)},
    });
}

QString proposedRelationType(const QString& code)
{
    const QString kind = code.trimmed();
    // An empty or unknown code also proposes "Klant".
    return kind == "AKF" || kind == "AKN" ? QStringLiteral("Leverancier") : QStringLiteral("Klant");
}

bool relationTypeFits(const QString& relationType, const QString& code)
{
    // Together with AKF and AKN these are the kinds that archiveDocTypes can offer. A kind added
    // there must be added here as well, or "Klant" will not fit it.
    static const QStringList customerKinds{"VKF", "VKN", "LVB", "IVF", "WKF", "RTB", "ORD"};
    const QString kind = code.trimmed();
    if (kind.isEmpty())
        return true;
    if (relationType == "Leverancier")
        return kind == "AKF" || kind == "AKN";
    if (relationType == "Klant")
        return customerKinds.contains(kind);
    // A relation type other than the two known ones is not held against the kind.
    return true;
}

QString archiveRelationName(Context& ctx, const QString& kind, const QString& type, const QString& number)
{
    // The same rule as loggedAsL in archiveKeywordCondition: RTB and WEG under "L" take their name
    // from the customer table. The two must change together, or a row would be found under one
    // party and shown with another's name.
    const bool customer = kind == "K" || (kind == "L" && (type.trimmed() == "RTB" || type.trimmed() == "WEG"));
    return customer ? ctx.db.lookup(klpx::tag::code, {number}, klpx::kl_nam)
                    : ctx.db.lookup(lvpx::tag::code, {number}, lvpx::lv_nam);
}

QString ArchiveRelationNames::of(const QString& kind, const QString& type, const QString& number)
{
    // The key uses the kind whose table is read, not the logged one. A customer met first on a "K"
    // row and then on an "L" row of type RTB is thus read once, while supplier 1001 and customer
    // 1001 stay apart.
    const QString nameKind = kind == "L" && (type == "RTB" || type == "WEG") ? QStringLiteral("K") : kind;
    auto name = m_names.find({nameKind, number});
    if (name == m_names.end())
        name =
            m_names.emplace(std::pair{nameKind, number}, archiveRelationName(m_ctx, kind, type, number).left(30)).first;
    return name->second;
}

std::optional<ArchiveTermRows> archiveTermRows(Context& ctx, TreskDatabase& archive, const db::Expr& condition,
                                               const QString& term, std::size_t namedAtMost)
{
    std::vector<Value> logged;
    // Only the ids are read in this first pass; full rows are read later, and only if too many ids
    // remain to be named.
    ctx.db.each(db::Query(table).select({al_id}).where(condition),
                [&](const db::Record& row) { logged.emplace_back(row[al_id]); });
    // Leaves before the archive is asked, so a search without logged rows also succeeds when the
    // archive cannot be reached.
    if (logged.empty())
        return ArchiveTermRows{db::Expr(false), {}};
    const std::optional<QSet<QString>> ids = archiveTermIds(ctx, archive, term);
    if (!ids)
        return std::nullopt;
    std::erase_if(logged, [&](const Value& id) { return !ids->contains(id.toString().trimmed().toUpper()); });
    // With namedAtMost 500, 3 remaining ids give the condition plus a list of those 3, and 501
    // give the rows themselves. No remaining id gives a false condition, so the caller gets a list
    // that stays empty instead of one that shows every row.
    if (logged.size() <= namedAtMost)
        return ArchiveTermRows{logged.empty() ? db::Expr(false) : condition && db::isIn(al_id, logged), {}};
    // Too many ids for a list in the statement: the log is read again with the same condition and
    // each row is tested here against the set. The ids set must therefore still be complete at
    // this point.
    db::RowSet kept(table);
    for (db::Row& row : db::RowSet(ctx.db, db::Query(table).where(condition)))
        if (ids->contains(QString(row[al_id]).trimmed().toUpper()))
            kept.append(std::move(row));
    return ArchiveTermRows{db::Expr(), std::move(kept)};
}

std::optional<std::vector<ArchiveKeywordRow>> archiveKeywordSearch(Context& ctx, TreskDatabase& archive,
                                                                   const ArchiveKeywords& criteria)
{
    std::vector<ArchiveKeywordRow> found;
    // Lives for this one search, so names changed between two searches are read afresh.
    ArchiveRelationNames names(ctx);
    ctx.db.each(db::Query(table).where(archiveKeywordCondition(criteria)).orderBy(archiveKeywordOrder()),
                [&](const db::Record& row) {
                    const QString kind = row[al_relatie_soort];
                    const QString type = row[al_document_type];
                    const QString journal = row[al_dagboek];
                    found.push_back({.datum = row[al_document_datum],
                                     .type = journal.trimmed().isEmpty() ? type : journal,
                                     .nummer = row[al_document_nr],
                                     .relatie = names.of(kind, type, row[al_relatie_nr]),
                                     .bedrag = row[al_bedrag],
                                     .id = row[al_id]});
                });

    const QString term = criteria.sel_keysearchvalue.trimmed();
    // The archive is asked only when there is a term and the log gave rows. Removing rows
    // afterwards keeps the order the query gave them.
    if (!term.isEmpty() && !found.empty()) {
        const std::optional<QSet<QString>> ids = archiveTermIds(ctx, archive, term);
        if (!ids)
            return std::nullopt;
        std::erase_if(found, [&](const ArchiveKeywordRow& row) { return !ids->contains(row.id.trimmed().toUpper()); });
    }
    // Nothing found is still an answer: after the message the empty list is returned, unlike the
    // failure above, which returns nothing.
    if (found.empty())
        ctx.prompt.message({.text = "Geen resultaten gevonden", .kind = MessageKind::Stop, .caption = "KIV"});
    return found;
}

std::optional<std::vector<ArchiveKeywordRow>> archiveKeywordBackup(Context& ctx, TreskDatabase& archive,
                                                                   const ArchiveKeywords& criteria)
{
    const QString term = criteria.sel_keysearchvalue.trimmed();
    std::optional<QSet<QString>> ids;
    // From here on, ids being set also means that a term was given; the row filter, the cutting of
    // the name and the last message all depend on it.
    if (!term.isEmpty()) {
        ids = archiveTermIds(ctx, archive, term);
        if (!ids)
            return std::nullopt;
        // Ends before the log is read, and with nothing rather than an empty list.
        if (ids->isEmpty()) {
            ctx.prompt.message({.text = "Geen gegevens gevonden !", .kind = MessageKind::Stop, .caption = "KIV"});
            return std::nullopt;
        }
    }
    std::vector<ArchiveKeywordRow> found;
    try {
        // The ids are matched as a list, never written into the statement.
        ctx.db.each(db::Query(table).where(archiveKeywordCondition(criteria)).orderBy({db::rowId(table)}),
                    [&](const db::Record& row) {
                        const QString id = row[al_id];
                        // Without a term ids is not set, and every row that meets the criteria
                        // passes.
                        if (ids && !ids->contains(id.trimmed().toUpper()))
                            return;
                        const QString kind = row[al_relatie_soort];
                        const QString type = row[al_document_type];
                        const QString journal = row[al_dagboek];
                        // Without a term the name is not cut; the party tables hold no longer one.
                        const QString name = archiveRelationName(ctx, kind, type, row[al_relatie_nr]);
                        found.push_back({.datum = row[al_document_datum],
                                         .type = journal.trimmed().isEmpty() ? type : journal,
                                         .nummer = row[al_document_nr],
                                         .relatie = ids ? name.left(30) : name,
                                         .bedrag = row[al_bedrag],
                                         .id = id});
                    });
    } catch (const db::Error& error) {
        // The log that cannot be read at all; any other failure goes on to the error handler.
        if (error.kind() != db::Error::CannotOpen && error.kind() != db::Error::UnknownName &&
            error.kind() != db::Error::Corrupt)
            throw;
        ctx.prompt.message({.text = "Kan indexfile niet openen !", .kind = MessageKind::Stop, .caption = "KIV"});
        return std::nullopt;
    }
    // After a search with a term, an empty list is returned without a message.
    if (found.empty() && !ids)
        ctx.prompt.message({.text = "Geen resultaten gevonden", .kind = MessageKind::Stop, .caption = "KIV"});
    return found;
}

bool archiveDocumentById(Context& ctx, TreskDatabase& archive, const QString& archiveId)
{
    const QString id = archiveId.trimmed();
    // Shows the message and returns false, so each failure below can leave in one statement.
    const auto stop = [&](const QString& text) {
        ctx.prompt.message({.text = text, .kind = MessageKind::Stop, .caption = "KIV"});
        return false;
    };
    // The entries that begin with the id and a full stop; of those, the one whose part before its first full stop is
    // the id itself, whatever its case.
    const std::optional<ArchiveRows> entries =
        archive.sqlexec(R"(SELECT f.id, f.name, i.data FROM fileindex i JOIN "file" f ON f.id = i.fileid)"
                        R"( WHERE upper(i.name) = 'INDEXKEY' AND upper(i.data) LIKE upper(?) ESCAPE '\')",
                        {TreskDatabase::likePattern(id + '.', IndexMatch::BeginsWith)},
                        {ValueType::Text, ValueType::Text, ValueType::Text});
    if (!entries)
        return stop("Fout tijdens het ophalen van het document !");
    for (size_t i = 0; i < entries->rows.size(); ++i) {
        // LIKE only narrows the choice, so each entry is checked again. For id "AB12", the entry
        // "ab12.pdf" passes, since its part before the first full stop equals the id apart from
        // case. The first entry that passes decides the result and later ones are not looked at.
        if (entries->rows[i][2].toString().section('.', 0, 0).trimmed().compare(id, Qt::CaseInsensitive) != 0)
            continue;
        const QString fileId = entries->rows[i][0].toString();
        // The content is fetched for the matching document only; the query above brings just its
        // id, name and index entry.
        const std::optional<QByteArray> content = archive.content(fileId);
        if (!content)
            return stop("Fout tijdens het ophalen van het document !");
        // Backslashes become slashes so that QFileInfo can split off the folders, and only the
        // last part of the stored name is passed on. The cut to 80 characters comes first and so
        // counts the folders too.
        const QString name = QFileInfo(entries->rows[i][1].toString().left(80).replace('\\', '/')).fileName();
        return archive.opendoc(*content, ctx.sysvar.__digitaal_archief_directory, name);
    }
    return stop("Geen Document gevonden in de archivering");
}

std::optional<std::vector<ArchiveFreeRow>> archiveFreeSearch(Context& ctx, TreskDatabase& archive, const QString& term)
{
    // getfilenames gives its own message on failure, so none is added here.
    const std::optional<ArchiveRows> files = archive.getfilenames(term, {}, false);
    if (!files)
        return std::nullopt;
    std::vector<ArchiveFreeRow> found;
    // Keeps the names already read, under kind, type and number, so a party with many documents is
    // looked up once per kind and type. The names are stored uncut, unlike those of
    // ArchiveRelationNames.
    std::map<std::pair<QString, QString>, QString> names;
    for (size_t i = 0; i < files->rows.size(); ++i) {
        const QString name = files->at(i, "filename").toString();
        ArchiveFreeRow row;
        row.cr_fileName = name;
        // Drops the folders and the last extension: "in\ab12.pdf" becomes "AB12", the form in
        // which the log is asked for it below.
        row.cr_id = QFileInfo(QString(name).replace('\\', '/')).completeBaseName().toUpper();
        row.cr_id_sql = files->at(i, "id").toString();
        // Only the first ten characters, the day in ISO form, are read; a time after them is
        // ignored. Text that is no date gives an invalid QDate.
        row.cr_Datum = QDate::fromString(files->at(i, "datum_creatie").toString().left(10), Qt::ISODate);
        const auto logged = ctx.db.first(db::Query(table).where(al_id == row.cr_id));
        // A document that the log does not know stays in the list, with its file name, ids and
        // storage day, and with kind, number and party left empty.
        if (logged) {
            const QString journal = (*logged)[al_dagboek];
            const QString type = (*logged)[al_document_type];
            row.cr_Soort = journal.trimmed().isEmpty() ? type : journal;
            // Replaces the storage day set above, so this must come after it.
            row.cr_Datum = (*logged)[al_document_datum];
            row.cr_nummer = (*logged)[al_document_nr];
            const QString kind = (*logged)[al_relatie_soort];
            const QString party = (*logged)[al_relatie_nr];
            auto name = names.find({kind + type, party});
            if (name == names.end())
                name = names.emplace(std::pair{kind + type, party}, archiveRelationName(ctx, kind, type, party)).first;
            row.cr_naam = name->second;
        }
        found.push_back(std::move(row));
    }
    // Sorted only now because the date may come from either source. Documents of the same day keep
    // the order in which the archive gave them, and those without a valid date come last, since an
    // invalid QDate compares lower than any valid one.
    std::stable_sort(found.begin(), found.end(),
                     [](const ArchiveFreeRow& a, const ArchiveFreeRow& b) { return a.cr_Datum > b.cr_Datum; });
    return found;
}

} // namespace orbelin::office
