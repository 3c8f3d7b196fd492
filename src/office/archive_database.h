#pragma once

#include "core/context.h"
#include "platform/system/desktop.h"
#include "platform/values/value.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Access to the database of the document archive: a connection for every call, one statement in it, and the rows
// handed back as a local copy that outlives the connection.

namespace orbelin::db {
class OutsideDatabase;
}

namespace orbelin::office {

/// Rows read from the archive, with their column names.
struct ArchiveRows {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
    /// The stored documents of the rows, when they were asked for, in the same order.
    std::vector<QByteArray> content;

    /// The value of `column` in row `row`; empty for a column that was not read.
    Value at(size_t row, const QString& column) const;
};

/// How an index value is matched by a criterion of the key search.
enum class IndexMatch { Exact, BeginsWith, EndsWith, Contains };

/// A criterion of the key search: an index entry named `name` whose value matches `value` as told.
struct IndexCriterion {
    QString name;
    QString value;
    IndexMatch match = IndexMatch::Contains;
    /// A second value that also meets the criterion, matched the same way; none when empty.
    QString alternative;
};

/// The archive's database as the search forms and the check list read it.
class TreskDatabase {
public:
    /// The access object; none when no connection string is set and the archive is not switched off, after saying so.
    static std::unique_ptr<TreskDatabase> create(Context& ctx);
    ~TreskDatabase();

    /// The chosen connection string; empty while the archive is switched off.
    const QString& treskconnectionstring() const { return m_connection; }
    /// 0 before the first call, -1 after each, above 0 only during one.
    int sqlhandle() const { return m_handle; }

    /// Runs a statement of the caller with its bound values; the first `types.size()` columns are read in those
    /// types. Nothing when it failed, after telling why.
    std::optional<ArchiveRows> sqlexec(const std::string& statement, const std::vector<Value>& values,
                                       const std::vector<ValueType>& types);

    /// The documents whose text holds `term`, of every company or of the one whose name begins as `company`; with
    /// their stored content when asked.
    std::optional<ArchiveRows> getfilenames(const QString& term, const QString& company, bool withContent);

    /// The index entries of one document.
    std::optional<ArchiveRows> getfilenamesindexkeys(const QString& documentId);

    /// The documents that meet every criterion, each through an index entry of their own, and whose text holds
    /// `term` when one is given; one row per document with its "Datum" entry, the highest name first.
    std::optional<ArchiveRows> keysearch(const std::vector<IndexCriterion>& criteria, const QString& term);

    /// Writes a stored document as `name` in `folder`, over a file of that name, and shows it. The name comes from
    /// the archive: one that is not a plain file name is refused.
    bool opendoc(const QByteArray& content, const QString& folder, const QString& name);

    /// The stored content of one document; nothing when it could not be read.
    std::optional<QByteArray> content(const QString& documentId);

    /// Shows a written document; the desktop's opener unless a test puts its own.
    std::function<OpenResult(const QString&)> open = openDocument;

    /// Like a LIKE pattern for `text` matched as told, with "%", "_" and "\" standing for themselves.
    static QString likePattern(const QString& text, IndexMatch match);

private:
    TreskDatabase(Context& ctx, QString connection);
    bool sqlconnect();
    void sqldisconnect();
    template <typename Work>
    std::optional<ArchiveRows> oneStatement(Work work);

    Context& m_ctx;
    QString m_connection;
    int m_handle = 0;
    int m_opened = 0;
    std::unique_ptr<db::OutsideDatabase> m_db;
};

} // namespace orbelin::office
