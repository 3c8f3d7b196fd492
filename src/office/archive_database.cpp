/*
 * Reads the document archive's database, with a connection opened for the call and closed before
 * the rows are handed back. The searches build their SQL with a "?" for each value, keep the
 * values in the same order, and pass the work to a shared helper that connects, runs it and
 * disconnects. That helper stays silent when a statement fails, while the caller's own statements
 * report the failure to the user; a failed connection is reported in both cases. Showing a
 * document needs no connection: it writes bytes already read to a folder and opens the file.
 */
#include "office/archive_database.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/outside_database.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"

#include <QDir>

namespace orbelin::office {

namespace {

// Names the backslash that `likePattern` puts before wildcards, so it must follow each LIKE that
// takes such a pattern. The leading blank lets it come straight after the "?".
constexpr char escape[] = R"( ESCAPE '\')";

/// The id as the archive keys it: digits only, so that a stray value cannot reach the statement as another number.
std::optional<Value> documentKey(const QString& id)
{
    const QString digits = id.trimmed();
    // Numbers of 18 digits fit a 64-bit integer, whose largest value has 19, so the conversion
    // cannot overflow. " 42 " gives 42; "-5" and "4 2" give nothing.
    if (digits.isEmpty() || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return Value(Decimal(digits.toLongLong()));
}

// Column types for a query that reads `count` columns, ids and timestamps included, as text.
std::vector<ValueType> texts(size_t count)
{
    return std::vector<ValueType>(count, ValueType::Text);
}

} // namespace

// A row or column out of range gives an empty value too. Results of `sqlexec` carry no column
// names, so this finds nothing in them; read their rows by position.
Value ArchiveRows::at(size_t row, const QString& column) const
{
    const qsizetype at = columns.indexOf(column);
    if (row >= rows.size() || at < 0 || size_t(at) >= rows[row].size())
        return {};
    return rows[row][size_t(at)];
}

std::unique_ptr<TreskDatabase> TreskDatabase::create(Context& ctx)
{
    // While switched off the caller still gets an object, but its empty connection string makes
    // `sqlconnect` fail without a message, so its reads give nothing.
    if (ctx.sysvar.tresk_uitgeschakeld)
        return std::unique_ptr<TreskDatabase>(new TreskDatabase(ctx, {}));
    // The archive's own connection string goes first; the general one serves when it is blank.
    QString connection = ctx.appl.sql_connectionstringtresk.trimmed();
    if (connection.isEmpty())
        connection = ctx.appl.sql_connectionstring.trimmed();
    if (connection.isEmpty()) {
        ctx.prompt.tell("Geen digitaal archief connectiestring in de kiv.ini file");
        return nullptr;
    }
    // The constructor is private, which keeps std::make_unique from reaching it.
    return std::unique_ptr<TreskDatabase>(new TreskDatabase(ctx, connection));
}

TreskDatabase::TreskDatabase(Context& ctx, QString connection) : m_ctx(ctx), m_connection(std::move(connection)) {}

// Defined here because the header only declares `OutsideDatabase`, and the smart pointer needs the
// full type to delete it.
TreskDatabase::~TreskDatabase() = default;

// Makes the connection ready for one call. A failure leaves `m_handle` as it was, so that the next
// call tries again.
bool TreskDatabase::sqlconnect()
{
    if (m_handle >= 1)
        return true;
    if (m_connection.isEmpty())
        return false;
    try {
        m_db = std::make_unique<db::OutsideDatabase>(m_connection);
    } catch (const db::Error&) {
        Dsp_Message(m_ctx, "Problemen met de SqlConnectie, bestaat de digitaal_archief odbc ?!");
        return false;
    }
    // Counts the connections opened: the handle is 1 during the first call, -1 after it, 2 during
    // the second.
    m_handle = ++m_opened;
    return true;
}

void TreskDatabase::sqldisconnect()
{
    if (m_handle < 1)
        return;
    m_db.reset();
    m_handle = -1;
}

// Runs `work` on an open connection and gives back its result, or nothing when connecting or the
// statement fails. `work` must return copies, since the connection is gone before the caller sees
// them.
template <typename Work>
std::optional<ArchiveRows> TreskDatabase::oneStatement(Work work)
{
    if (!sqlconnect())
        return std::nullopt;
    std::optional<ArchiveRows> result;
    try {
        result = work(*m_db);
    } catch (const db::Error&) {
        result.reset();
    }
    sqldisconnect();
    return result;
}

std::optional<ArchiveRows> TreskDatabase::sqlexec(const std::string& statement, const std::vector<Value>& values,
                                                  const std::vector<ValueType>& types)
{
    if (!sqlconnect())
        return std::nullopt;
    std::optional<ArchiveRows> result;
    try {
        ArchiveRows read;
        // Without types the statement is taken to return no rows. Its success is an empty result,
        // which differs from the nothing of a failure.
        if (types.empty())
            m_db->execute(statement, values);
        else
            read.rows = m_db->rows(statement, values, types);
        result = std::move(read);
    } catch (const db::Error&) {
        m_ctx.prompt.warn("Fout tijdens het verwerken van de gegevens !");
    }
    sqldisconnect();
    return result;
}

QString TreskDatabase::likePattern(const QString& text, IndexMatch match)
{
    QString pattern;
    // The text is escaped before the outer "%" are added, so that these keep their meaning: "5%_a"
    // with `Contains` gives "%5\%\_a%". An empty text gives "%%".
    for (const QChar c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    if (match == IndexMatch::EndsWith || match == IndexMatch::Contains)
        pattern.prepend('%');
    if (match == IndexMatch::BeginsWith || match == IndexMatch::Contains)
        pattern += '%';
    return pattern;
}

std::optional<ArchiveRows> TreskDatabase::getfilenames(const QString& term, const QString& company, bool withContent)
{
    std::string where = std::string(R"( FROM "file" f WHERE upper(f.text) LIKE upper(?))") + escape;
    std::vector<Value> values{likePattern(term.trimmed(), IndexMatch::Contains)};
    // Only the first seven characters count, on both sides: "Orbelin NV" is compared as "Orbelin".
    // A shorter name such as "ABC" must equal the first seven characters of the entry, so "ABC NV"
    // does not match it.
    const QString prefix = company.trimmed().left(7);
    if (!prefix.isEmpty()) {
        where += " AND EXISTS (SELECT 1 FROM fileindex i WHERE i.fileid = f.id AND upper(i.name) = 'MAATSCHAPPIJ'"
                 " AND upper(substr(i.data, 1, 7)) = upper(?))";
        values.emplace_back(prefix);
    }
    return oneStatement([&](db::OutsideDatabase& archive) {
        ArchiveRows read{.columns = {"id", "filename", "datum_creatie"}, .rows = {}, .content = {}};
        read.rows = archive.rows("SELECT f.id, substr(f.name, 1, 80), f.utccreated" + where + " ORDER BY f.id", values,
                                 texts(3));
        // The same condition and order as the rows above, so that `content[i]` belongs to
        // `rows[i]`. Changing one statement means changing the other.
        if (withContent)
            read.content = archive.bytes("SELECT f.data" + where + " ORDER BY f.id", values);
        return read;
    });
}

std::optional<ArchiveRows> TreskDatabase::getfilenamesindexkeys(const QString& documentId)
{
    const std::optional<Value> key = documentKey(documentId);
    if (!key)
        return std::nullopt;
    return oneStatement([&](db::OutsideDatabase& archive) {
        return ArchiveRows{.columns = {"name", "data", "utctimestamp"},
                           .rows = archive.rows(
                               "SELECT name, data, utctimestamp FROM fileindex WHERE fileid = ? ORDER BY sequence, id",
                               {*key}, texts(3)),
                           .content = {}};
    });
}

std::optional<ArchiveRows> TreskDatabase::keysearch(const std::vector<IndexCriterion>& criteria, const QString& term)
{
    // Each criterion must be met by an entry of the document, whatever the other entries match. Index names are
    // compared without the blanks around them, as the criteria are offered.
    std::string sql = R"(SELECT f.id, substr(f.name, 1, 80), f.extension, d.data, d.id, d.utctimestamp FROM "file" f)"
                      " JOIN fileindex d ON d.fileid = f.id AND upper(trim(d.name)) = 'DATUM' WHERE 1 = 1";
    // Filled in the order of the "?" in the statement: name, value and alternative of each
    // criterion, then the term. The join on "Datum" leaves out documents without such an entry.
    std::vector<Value> values;
    for (const IndexCriterion& criterion : criteria) {
        // Decides both the extra LIKE and its value, so that the marks and the values stay equal
        // in number.
        const bool either = !criterion.alternative.trimmed().isEmpty();
        sql += " AND EXISTS (SELECT 1 FROM fileindex i WHERE i.fileid = f.id AND upper(trim(i.name)) = upper(?)"
               " AND (upper(i.data) LIKE upper(?)" +
               std::string(escape) + (either ? " OR upper(i.data) LIKE upper(?)" + std::string(escape) : "") + "))";
        values.emplace_back(criterion.name.trimmed());
        values.emplace_back(likePattern(criterion.value.trimmed(), criterion.match));
        if (either)
            values.emplace_back(likePattern(criterion.alternative.trimmed(), criterion.match));
    }
    if (!term.trimmed().isEmpty()) {
        sql += " AND upper(f.text) LIKE upper(?)" + std::string(escape);
        values.emplace_back(likePattern(term.trimmed(), IndexMatch::Contains));
    }
    sql += " ORDER BY f.name DESC, f.id DESC";
    return oneStatement([&](db::OutsideDatabase& archive) {
        // The names go by position with the SELECT list: "datum" is the entry's data,
        // "fileindexid" its id.
        return ArchiveRows{.columns = {"id", "filename", "extension", "datum", "fileindexid", "utctimestamp"},
                           .rows = archive.rows(sql, values, texts(6)),
                           .content = {}};
    });
}

std::optional<QByteArray> TreskDatabase::content(const QString& documentId)
{
    const std::optional<Value> key = documentKey(documentId);
    if (!key)
        return std::nullopt;
    // The helper hands back only rows, so the bytes leave through this variable. It stays empty
    // when the id is refused, the read fails or no document has the id.
    std::optional<QByteArray> found;
    oneStatement([&](db::OutsideDatabase& archive) {
        const std::vector<QByteArray> read = archive.bytes(R"(SELECT data FROM "file" WHERE id = ?)", {*key});
        if (!read.empty())
            found = read.front();
        return ArchiveRows{};
    });
    return found;
}

bool TreskDatabase::opendoc(const QByteArray& content, const QString& folder, const QString& name)
{
    const QString bare = name.trimmed();
    // The name is checked before anything is written; "." and ".." are refused by name because
    // they stand for folders.
    const bool plain = !bare.isEmpty() && bare != "." && bare != ".." && isBareFileName(bare);
    const std::optional<QString> path = plain ? pathInside(folder, bare) : std::nullopt;
    if (!path) {
        m_ctx.prompt.warn("Ongeldige bestandsnaam in het digitaal archief: " + name);
        return false;
    }
    try {
        QDir().mkpath(folder);
        writeFile(*path, content);
    } catch (const FileError&) {
        m_ctx.prompt.warn("Problemen tijdens het terug zetten van het document !");
        return false;
    }
    // The file stays in the folder when it cannot be shown.
    const OpenResult opened = open(*path);
    if (opened != OpenResult::Opened) {
        m_ctx.prompt.warn(openFailureText(opened, *path));
        return false;
    }
    return true;
}

} // namespace orbelin::office
