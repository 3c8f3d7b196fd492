#pragma once

#include "platform/files/file_error.h"
#include "platform/values/value.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Table files: the fixed-record files in which other programs hand over tables. The file's own header names its
// fields, each with a type, a width and decimals; each record then holds every field at its width. A reader finds
// the fields by name, whatever their order. docs/table-files.md describes the format and the guarantees.

namespace orbelin {

/// One field as the header of a table file declares it.
struct TableField {
    QString name;    ///< as the header spells it; found again without regard to case
    char type = 'C'; ///< 'C' text, 'N' or 'F' number, 'D' date, 'L' logical; any other is held as text
    int width = 1;
    int decimals = 0;

    ValueType valueType() const;
};

class TableLayout;

/// One record of a table file. Its values are read and set by field name, without regard to case, in the type of
/// the field: text (without trailing blanks), number, date or logical.
class TableRecord {
public:
    bool isDeleted() const;
    bool has(QStringView name) const;

    /// Throws FileError for a field that the file lacks, or a value that its type does not allow.
    Value value(QStringView name) const;
    Value value(int field) const;

    /// Text is cut to the width, a number rounded to the field's decimals. Throws FileError for a field that the file
    /// lacks, a value of another type than the field's, and a number that the width cannot hold.
    TableRecord& set(QStringView name, const Value& value);
    TableRecord& set(int field, const Value& value);

    /// As the file holds it, its deletion mark first.
    const QByteArray& bytes() const { return m_bytes; }
    /// The bytes of one field as the file holds them.
    QByteArrayView raw(int field) const;
    /// Puts the bytes of a field as another file holds them, cut to the width or padded with blanks; nothing is
    /// converted, so that a field of a type that this program does not read keeps its content.
    TableRecord& setRaw(int field, QByteArrayView bytes);
    TableRecord& setDeleted(bool deleted);

private:
    friend class TableFile;
    TableRecord(std::shared_ptr<const TableLayout> layout, QByteArray bytes);
    int indexOf(QStringView name) const;

    std::shared_ptr<const TableLayout> m_layout;
    QByteArray m_bytes;
};

/// An open table file: its fields and records. Every member that reads or writes the file throws FileError, whose
/// message names the file.
class TableFile {
public:
    /// Reads the header of an existing file.
    static TableFile open(const QString& path);
    /// Makes an empty file with these fields in one step; an existing file of that name is replaced.
    static TableFile create(const QString& path, const std::vector<TableField>& fields, QDate today);
    /// The file of the table `name` in the folder: the one file whose name, without its extension and without regard
    /// to case, is that name and that opens as a table file. Nothing when there is none.
    static std::optional<QString> find(const QString& folder, const QString& name);

    TableFile(TableFile&&) noexcept;
    TableFile& operator=(TableFile&&) noexcept;
    ~TableFile();

    const QString& path() const;
    const std::vector<TableField>& fields() const;
    /// -1 when the file has no such field.
    int fieldIndex(QStringView name) const;
    /// The records that the header counted when it was last read.
    qint64 size() const;

    /// Reads the header again, for the records that others appended meanwhile. The fields must be the same.
    void refresh();
    /// Counted from 0, below size().
    TableRecord record(qint64 index) const;
    /// Calls `each` with the records from `first` on, in order, for as long as it returns true.
    void read(qint64 first, const std::function<bool(const TableRecord&)>& each) const;
    /// A new record with every field empty.
    TableRecord blank() const;

    /// Records added to the end of the file, all or none: they are written and flushed after the counted ones, and
    /// only `commit` counts them in the header. Until it ends, no other append of this or another process runs.
    class Append {
    public:
        Append(Append&&) noexcept;
        ~Append();

        void add(const TableRecord& record);
        qint64 added() const { return m_added; }
        /// Counts the added records. Without it the file counts none of them, as after a crash.
        void commit();

    private:
        friend class TableFile;
        struct Open;
        Append(TableFile& file, QDate today);

        TableFile* m_file;
        std::unique_ptr<Open> m_open;
        QDate m_today;
        qint64 m_added = 0;
        QByteArray m_pending;
    };

    /// Waits a few seconds for another append to end; the header is read again first, so `size()` is up to date and
    /// the records of others may be read before adding.
    Append append(QDate today);

private:
    struct State;
    explicit TableFile(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

} // namespace orbelin
