/*
 * Reads, creates and extends table files that consist of a header, records of fixed width and an
 * end byte. readHeader checks the header and builds a TableLayout, which the table and its records
 * share; a TableRecord holds raw bytes and decodes or encodes a field when asked. TableFile keeps
 * the layout and a record count but no open file, so each read opens the path anew. Append locks
 * the file, refreshes the count, writes behind the counted records, and has the header count them
 * in commit.
 */
#include "platform/files/table_file.h"

#include "platform/db/field.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_lock.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace orbelin {

namespace {

using namespace std::chrono_literals;

constexpr int fileHeaderSize = 32;
constexpr int fieldHeaderSize = 32;
// One of the eleven bytes is for a closing zero, so faultOf admits names of at most ten
// characters.
constexpr int fieldNameSize = 11;
constexpr char endOfFields = 0x0D;
constexpr char endOfFile = 0x1A;
constexpr char deletedMark = '*';
constexpr quint8 plainTable = 0x03;
constexpr quint8 windowsCodePage = 0x03;
constexpr int codePageAt = 29;
constexpr int countAt = 4;
// Also the limit for a whole record in create, because the header stores the record size in 16
// bits.
constexpr int widestText = 65535;
constexpr int widestNumber = 32;
constexpr int dateWidth = 8;
// The header stores the count in 32 bits, so add refuses to go beyond this.
constexpr qint64 largestCount = 0xFFFFFFFF;
/// Records are read in pieces of about this many bytes.
constexpr qint64 readPiece = 256 * 1024;
constexpr auto appendPatience = 10s;

// Upper case is the key under which fields are stored and compared; the lookups by name convert
// their argument in the same way.
QString fieldName(const TableField& field)
{
    return field.name.toUpper();
}

[[noreturn]] void damaged(const QString& path, const QString& reason)
{
    throw FileError::reading(path, "geen geldig tabelbestand (" + reason + ")");
}

quint32 readCount(const QByteArray& header)
{
    return qFromLittleEndian<quint32>(header.constData() + countAt);
}

/// Year after 1900, month and day of the last change, then the number of records.
QByteArray stampAndCount(QDate today, qint64 count)
{
    // The seven bytes go to offset 1 of the file. For 5 March 2024 and 300 records they are 124,
    // 3, 5 and then 2C 01 00 00 in hexadecimal. An invalid date is stored as 1 January 1900.
    QByteArray bytes(7, 0);
    const QDate day = today.isValid() ? today : QDate(1900, 1, 1);
    bytes[0] = char(std::clamp(day.year() - 1900, 0, 255));
    bytes[1] = char(day.month());
    bytes[2] = char(day.day());
    qToLittleEndian<quint32>(quint32(count), bytes.data() + 3);
    return bytes;
}

void syncToDisk(QFile& file, const QString& path)
{
    // flush hands Qt's own buffer to the system first; fsync alone would miss bytes still waiting
    // there.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        throw FileError::writing(path, file.errorString().isEmpty() ? qt_error_string(errno) : file.errorString());
}

} // namespace

ValueType TableField::valueType() const
{
    switch (type) {
    case 'N':
    case 'F':
        return ValueType::Number;
    case 'D':
        return ValueType::Date;
    case 'L':
        return ValueType::Logical;
    // 'C' and every type letter without a case above are treated as text.
    default:
        return ValueType::Text;
    }
}

/// The fields with their places in a record, and how far the records lie into the file.
class TableLayout {
public:
    TableLayout(QString path, std::vector<TableField> fields, int headerSize)
        : path(std::move(path)), fields(std::move(fields)), headerSize(headerSize)
    {
        // Byte 0 of a record holds the deletion mark, so fields start at 1. Widths 10 and 8 give
        // offsets 1 and 11 and a record of 19 bytes.
        int at = 1;
        // The parameter `fields` has been moved from by now, hence `this->fields`.
        for (int index = 0; index < int(this->fields.size()); ++index) {
            offsets.push_back(at);
            at += this->fields[index].width;
            byName.insert(fieldName(this->fields[index]), index);
        }
        recordSize = at;
    }

    QString path;
    std::vector<TableField> fields;
    std::vector<int> offsets;
    QHash<QString, int> byName;
    int headerSize;
    int recordSize;

    // Records count from zero. With a header of 97 bytes and records of 19, record 2 starts at
    // 135; given the record count, the result is the end of the last record.
    qint64 offsetOf(qint64 record) const { return headerSize + record * recordSize; }

    /// What makes a field unusable, or nothing.
    static QString faultOf(const TableField& field)
    {
        if (field.name.trimmed().isEmpty() || field.name.size() > fieldNameSize - 1)
            return "een veld zonder geldige naam";
        if (field.width < 1 || field.width > widestText)
            return "veld " + field.name + " heeft breedte " + QString::number(field.width);
        switch (field.valueType()) {
        case ValueType::Number:
            // Decimals must stay below the width: width 5 with 4 decimals passes, 5 with 5 does
            // not.
            if (field.width > widestNumber || field.decimals < 0 || field.decimals >= field.width)
                return "getal " + field.name + " van " + QString::number(field.width) + " met " +
                       QString::number(field.decimals) + " decimalen";
            break;
        case ValueType::Date:
            if (field.width != dateWidth)
                return "datum " + field.name + " van breedte " + QString::number(field.width);
            break;
        case ValueType::Logical:
            if (field.width != 1)
                return "logisch veld " + field.name + " van breedte " + QString::number(field.width);
            break;
        default:
            break;
        }
        return {};
    }
};

namespace {

/// The header of a table file: 32 bytes, one descriptor of 32 bytes per field, and the end mark.
QByteArray headerOf(const std::vector<TableField>& fields, QDate today)
{
    int recordSize = 1;
    for (const TableField& field : fields)
        recordSize += field.width;
    // Two fields give 32 + 64 + 1 = 97 bytes.
    const int headerSize = fileHeaderSize + fieldHeaderSize * int(fields.size()) + 1;
    QByteArray header(headerSize, 0);
    header[0] = char(plainTable);
    header.replace(1, 7, stampAndCount(today, 0));
    qToLittleEndian<quint16>(quint16(headerSize), header.data() + 8);
    qToLittleEndian<quint16>(quint16(recordSize), header.data() + 10);
    header[codePageAt] = char(windowsCodePage);
    int at = fileHeaderSize;
    for (const TableField& field : fields) {
        const QByteArray name = cp1252::encode(fieldName(field));
        // The header was filled with zeros, so whatever the name leaves of its eleven bytes
        // already ends it.
        header.replace(at, name.size(), name);
        header[at + 11] = field.type;
        if (field.type == 'C') {
            // A text width takes two bytes, the low one first: 300 is stored as 44 and 1. The
            // second byte is where other types keep their decimals.
            header[at + 16] = char(field.width & 0xFF);
            header[at + 17] = char(field.width >> 8);
        } else {
            header[at + 16] = char(field.width);
            header[at + 17] = char(field.decimals);
        }
        at += fieldHeaderSize;
    }
    header[at] = endOfFields;
    return header;
}

struct ReadHeader {
    std::shared_ptr<const TableLayout> layout;
    qint64 count = 0;
};

// Checks sizes, fields and count against each other before any layout is handed out, so that the
// code working with a layout can slice records without checking again.
ReadHeader readHeader(QFile& file, const QString& path)
{
    if (!file.seek(0))
        throw FileError::reading(path, file.errorString());
    const QByteArray start = file.read(fileHeaderSize);
    if (start.size() < fileHeaderSize)
        damaged(path, "te kort");
    const int headerSize = qFromLittleEndian<quint16>(start.constData() + 8);
    const int recordSize = qFromLittleEndian<quint16>(start.constData() + 10);
    // The least that can be valid is 65 bytes: the fixed part, one field and the end mark.
    if (headerSize < fileHeaderSize + fieldHeaderSize + 1)
        damaged(path, "kop van " + QString::number(headerSize) + " bytes");
    const QByteArray header = start + file.read(headerSize - fileHeaderSize);
    if (header.size() < headerSize)
        damaged(path, "kop afgebroken");

    std::vector<TableField> fields;
    int at = fileHeaderSize;
    // Stops at the end mark or when no whole descriptor fits any more; the test after the loop
    // tells the two apart.
    for (; at + fieldHeaderSize <= headerSize && header[at] != endOfFields; at += fieldHeaderSize) {
        QByteArray name = header.mid(at, fieldNameSize);
        // The name ends at its first zero byte; whatever follows in the eleven bytes is ignored.
        name.truncate(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
        TableField field{.name = cp1252::decode(name).trimmed(),
                         .type = header[at + 11],
                         .width = quint8(header[at + 16]),
                         .decimals = quint8(header[at + 17])};
        // Text wider than 255 keeps the rest of its width where numbers keep their decimals.
        if (field.type == 'C') {
            // The stored bytes 44 and 1 become 44 + 256 = 300 again.
            field.width += 256 * field.decimals;
            field.decimals = 0;
        }
        if (const QString fault = TableLayout::faultOf(field); !fault.isEmpty())
            damaged(path, fault);
        // byName keeps one index per name, so a second field of the same name would hide the
        // first. Names that differ only in case count as the same.
        if (std::ranges::any_of(fields, [&](const TableField& other) { return fieldName(other) == fieldName(field); }))
            damaged(path, "veld " + field.name + " komt twee keer voor");
        fields.push_back(std::move(field));
    }
    // The bound is tested before header[at], which would otherwise read past the end of the
    // header.
    if (fields.empty() || at >= headerSize || header[at] != endOfFields)
        damaged(path, "geen einde van de velden");

    auto layout = std::make_shared<const TableLayout>(path, std::move(fields), headerSize);
    // Offsets are computed from the field widths. If the sum differed from the size in the header,
    // every record after the first would be cut at the wrong place.
    if (layout->recordSize != recordSize)
        damaged(path, "records van " + QString::number(recordSize) + " bytes voor velden van " +
                          QString::number(layout->recordSize));
    const qint64 count = readCount(header);
    // A longer file is accepted: an end byte follows the records, and an unfinished append may
    // have left more behind it.
    if (file.size() < layout->offsetOf(count))
        damaged(path, QString::number(count) + " records, waarvan niet alle in het bestand");
    return {std::move(layout), count};
}

void openFile(QFile& file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        throw FileError::reading(file.fileName(), file.errorString());
}

Value decodeValue(const TableLayout& layout, int index, QByteArrayView raw)
{
    const TableField& field = layout.fields[index];
    const auto fault = [&](const char* what) -> FileError {
        return FileError::reading(layout.path,
                                  QString("%1 %2 bevat \"%3\"").arg(what, field.name, cp1252::decode(raw)));
    };
    switch (field.valueType()) {
    case ValueType::Number: {
        const QString text = cp1252::decode(raw).trimmed();
        // A blank number is no error but a default Decimal; text that does not parse is one.
        if (text.isEmpty())
            return Decimal();
        const std::optional<Decimal> number = Decimal::parse(text);
        if (!number)
            throw fault("het getal");
        return *number;
    }
    case ValueType::Date: {
        const QString text = cp1252::decode(raw);
        // Blanks and eight zeros both mean no date, given back as an invalid QDate.
        if (text.trimmed().isEmpty() || text == "00000000")
            return QDate();
        const QDate date = QDate::fromString(text, "yyyyMMdd");
        if (!date.isValid())
            throw fault("de datum");
        return date;
    }
    case ValueType::Logical:
        // faultOf admits logical fields of width 1 only, so there is a first byte to look at.
        // Blank, "?" and zero, which say neither yes nor no, read as false.
        switch (raw[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
        case ' ':
        case '?':
        case '\0':
            return false;
        default:
            throw fault("het logische veld");
        }
    default:
        return db::withoutTrailingBlanks(cp1252::decode(raw));
    }
}

// The result must be exactly as wide as the field, because set overwrites as many bytes as it
// receives. The types must match too: nothing is converted here.
QByteArray encodeValue(const TableLayout& layout, int index, const Value& value)
{
    const TableField& field = layout.fields[index];
    if (value.type() != field.valueType())
        throw FileError::writing(
            layout.path, QString("het veld %1 kan de waarde \"%2\" niet bevatten").arg(field.name, value.toString()));
    switch (field.valueType()) {
    case ValueType::Number: {
        const QString text = value.number().toString(field.decimals);
        // A number that is too long is refused rather than cut, since losing digits would change
        // its value: seven characters do not go into a field of six.
        if (text.size() > field.width)
            throw FileError::writing(layout.path, QString("het getal %1 past niet in het veld %2 van %3 posities")
                                                      .arg(text, field.name)
                                                      .arg(field.width));
        return text.rightJustified(field.width).toLatin1();
    }
    case ValueType::Date:
        // An invalid date becomes eight blanks, which decodeValue turns back into an invalid date.
        return value.date().isValid() ? value.date().toString("yyyyMMdd").toLatin1() : QByteArray(dateWidth, ' ');
    case ValueType::Logical:
        return value.logical() ? "T" : "F";
    default:
        // Unlike a number, text that is too long is cut to the field's width without an error.
        return cp1252::encode(value.text()).leftJustified(field.width, ' ', true);
    }
}

} // namespace

// The record shares ownership of the layout, so it stays usable after its TableFile is gone.
TableRecord::TableRecord(std::shared_ptr<const TableLayout> layout, QByteArray bytes)
    : m_layout(std::move(layout)), m_bytes(std::move(bytes))
{
}

bool TableRecord::isDeleted() const
{
    return m_bytes.startsWith(deletedMark);
}

bool TableRecord::has(QStringView name) const
{
    return m_layout->byName.contains(name.toString().toUpper());
}

int TableRecord::indexOf(QStringView name) const
{
    // An unknown name throws here; has is the way to ask first.
    const auto found = m_layout->byName.constFind(name.toString().toUpper());
    if (found == m_layout->byName.cend())
        throw FileError(QString("Het bestand %1 heeft geen veld %2").arg(m_layout->path, name.toString()));
    return *found;
}

Value TableRecord::value(QStringView name) const
{
    return value(indexOf(name));
}

Value TableRecord::value(int field) const
{
    // at throws for an index outside the fields, so the unchecked access on the next line gets a
    // valid one.
    const int at = m_layout->offsets.at(field);
    return decodeValue(*m_layout, field, QByteArrayView(m_bytes).sliced(at, m_layout->fields[field].width));
}

TableRecord& TableRecord::set(QStringView name, const Value& value)
{
    return set(indexOf(name), value);
}

TableRecord& TableRecord::set(int field, const Value& value)
{
    const QByteArray bytes = encodeValue(*m_layout, field, value);
    m_bytes.replace(m_layout->offsets.at(field), bytes.size(), bytes);
    return *this;
}

// The view points into this record's own bytes: use it before the record is changed or destroyed.
QByteArrayView TableRecord::raw(int field) const
{
    return QByteArrayView(m_bytes).sliced(m_layout->offsets.at(field), m_layout->fields.at(field).width);
}

TableRecord& TableRecord::setRaw(int field, QByteArrayView bytes)
{
    const int width = m_layout->fields.at(field).width;
    // Bytes beyond the width are dropped and missing ones filled with blanks: "ab" in a field of 5
    // is stored with three blanks after it. Whether the content suits the field's type is not
    // checked.
    m_bytes.replace(m_layout->offsets.at(field), width,
                    bytes.first(std::min<qsizetype>(bytes.size(), width)).toByteArray().leftJustified(width, ' '));
    return *this;
}

TableRecord& TableRecord::setDeleted(bool deleted)
{
    m_bytes[0] = deleted ? deletedMark : ' ';
    return *this;
}

struct TableFile::State {
    std::shared_ptr<const TableLayout> layout;
    qint64 count = 0;
};

TableFile::TableFile(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// A table that has been moved from has no state left, so its other methods must not be called
// until it is assigned again.
TableFile::TableFile(TableFile&&) noexcept = default;
TableFile& TableFile::operator=(TableFile&&) noexcept = default;
TableFile::~TableFile() = default;

// The file is closed again on return; what stays is the layout and the count of this moment, until
// refresh or an append updates the count.
TableFile TableFile::open(const QString& path)
{
    QFile file(path);
    openFile(file, QIODevice::ReadOnly);
    ReadHeader header = readHeader(file, path);
    return TableFile(std::make_unique<State>(State{std::move(header.layout), header.count}));
}

TableFile TableFile::create(const QString& path, const std::vector<TableField>& fields, QDate today)
{
    if (fields.empty())
        throw FileError::writing(path, "een tabel zonder velden");
    int recordSize = 1;
    for (const TableField& field : fields) {
        if (const QString fault = TableLayout::faultOf(field); !fault.isEmpty())
            throw FileError::writing(path, fault);
        recordSize += field.width;
    }
    if (recordSize > widestText)
        throw FileError::writing(path, "records van " + QString::number(recordSize) + " bytes");
    // Opening what was just written sends the new header through the same checks as any other
    // file.
    writeFile(path, headerOf(fields, today) + endOfFile);
    return open(path);
}

std::optional<QString> TableFile::find(const QString& folder, const QString& name)
{
    std::optional<QString> found;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Readable)) {
        // Either form of the name fits: for a file klant.abc both "klant" and "klant.abc" match,
        // in any case.
        if (entry.completeBaseName().compare(name, Qt::CaseInsensitive) != 0 &&
            entry.fileName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        try {
            open(entry.filePath());
        } catch (const FileError&) {
            continue; // an index or a memo file of the same name
        }
        // Two tables that fit leave no way to choose, so the answer is the same as for none.
        if (found)
            return std::nullopt;
        found = entry.filePath();
    }
    return found;
}

const QString& TableFile::path() const
{
    return m_state->layout->path;
}

const std::vector<TableField>& TableFile::fields() const
{
    return m_state->layout->fields;
}

// Gives -1 for an unknown name, where TableRecord::indexOf throws.
int TableFile::fieldIndex(QStringView name) const
{
    return m_state->layout->byName.value(name.toString().toUpper(), -1);
}

qint64 TableFile::size() const
{
    return m_state->count;
}

void TableFile::refresh()
{
    QFile file(path());
    openFile(file, QIODevice::ReadOnly);
    ReadHeader header = readHeader(file, path());
    if (header.layout->fields.size() != fields().size() ||
        !std::ranges::equal(header.layout->fields, fields(), [](const TableField& a, const TableField& b) {
            return fieldName(a) == fieldName(b) && a.type == b.type && a.width == b.width && a.decimals == b.decimals;
        }))
        damaged(path(), "de velden zijn veranderd");
    // Replaced only after the fields proved equal, so a refresh that throws leaves the old count
    // standing.
    m_state->count = header.count;
}

// Opens the file and reads a whole piece even for one record; to go through many, use read. The
// message counts from one, the index from zero.
TableRecord TableFile::record(qint64 index) const
{
    std::optional<TableRecord> found;
    read(index, [&](const TableRecord& record) {
        found = record;
        // False ends the reading after this first record.
        return false;
    });
    if (!found)
        throw FileError::reading(path(), "geen record " + QString::number(index + 1));
    return *found;
}

// Hands over records from `first` on until `each` returns false or the counted records run out.
// Deleted records are included, so a caller that does not want them must test isDeleted. A start
// outside the table calls nothing and is no error.
void TableFile::read(qint64 first, const std::function<bool(const TableRecord&)>& each) const
{
    const TableLayout& layout = *m_state->layout;
    if (first < 0 || first >= m_state->count)
        return;
    QFile file(path());
    openFile(file, QIODevice::ReadOnly);
    // Records of 100 bytes go 2621 to a piece, as 262144 / 100 is rounded down.
    const qint64 perPiece = std::max<qint64>(1, readPiece / layout.recordSize);
    for (qint64 at = first; at < m_state->count;) {
        const qint64 records = std::min(perPiece, m_state->count - at);
        if (!file.seek(layout.offsetOf(at)))
            throw FileError::reading(path(), file.errorString());
        const QByteArray piece = file.read(records * layout.recordSize);
        if (piece.size() != records * layout.recordSize)
            damaged(path(), "afgebroken na record " + QString::number(at + piece.size() / layout.recordSize));
        for (qint64 one = 0; one < records; ++one, ++at) {
            // mid gives each record bytes of its own, so a caller may keep a record after the
            // piece is gone.
            if (!each(TableRecord(m_state->layout, piece.mid(one * layout.recordSize, layout.recordSize))))
                return;
        }
    }
}

TableRecord TableFile::blank() const
{
    // The blank in byte 0 also marks the record as not deleted.
    TableRecord record(m_state->layout, QByteArray(m_state->layout->recordSize, ' '));
    for (int index = 0; index < int(fields().size()); ++index)
        record.set(index, Value::empty(fields()[index].valueType()));
    return record;
}

struct TableFile::Append::Open {
    explicit Open(FileLock held) : lock(std::move(held)) {}

    // Declared before the file, so destroyed after it: the file is flushed and closed while the
    // lock is still held.
    FileLock lock;
    QFile file;
    qint64 end = 0;            ///< where the first new record goes
    bool countWritten = false; ///< the header may count the new records
};

TableFile::Append TableFile::append(QDate today)
{
    return Append(*this, today);
}

TableFile::Append::Append(TableFile& file, QDate today) : m_file(&file), m_today(today)
{
    const QString& path = file.path();
    // The lock lies on a byte far beyond the end, where no reader looks and a peer's own locks of records do not reach.
    std::optional<FileLock> lock =
        FileLock::waitFor(path, std::chrono::duration_cast<std::chrono::milliseconds>(appendPatience),
                          {.mode = FileLock::Mode::Exclusive, .slot = largestCount * 2});
    if (!lock)
        throw FileError::writing(path, "een ander programma voegt er records aan toe");
    // This must come after the lock is taken: another program may have added records since the
    // table was opened, and writing by the old count would overwrite them.
    file.refresh();
    m_open = std::make_unique<Open>(std::move(*lock));
    m_open->file.setFileName(path);
    // ReadWrite keeps the content; WriteOnly by itself would empty the file.
    if (!m_open->file.open(QIODevice::ReadWrite))
        throw FileError::writing(path, m_open->file.errorString());
    // This is where the old end byte stands; the first new record overwrites it, and commit writes
    // another after the last.
    m_open->end = file.m_state->layout->offsetOf(file.size());
}

TableFile::Append::Append(Append&&) noexcept = default;

TableFile::Append::~Append()
{
    // There is nothing to undo after a commit, after a move or when nothing was added. Once the
    // header may count the new records they have to stay, or the count would reach past the end of
    // the file.
    if (!m_open || m_added == 0 || m_open->countWritten)
        return;
    // Not committed: what was written past the counted records goes again, as far as the disk lets it. Left there,
    // it would do no harm either: readers go by the count.
    m_open->file.resize(m_open->end);
    m_open->file.seek(m_open->end);
    m_open->file.write(&endOfFile, 1);
}

void TableFile::Append::add(const TableRecord& record)
{
    const QString& path = m_file->path();
    if (!m_open)
        throw FileError::writing(path, "het toevoegen is al afgesloten");
    // A record of another length would put all that follow it at the wrong offset.
    if (record.m_layout->recordSize != m_file->m_state->layout->recordSize ||
        record.m_layout->fields.size() != m_file->fields().size())
        throw FileError::writing(path, "een record van een andere tabel");
    if (m_file->size() + m_added + 1 > largestCount)
        throw FileError::writing(path, "te veel records");
    m_pending += record.bytes();
    ++m_added;
    if (m_pending.size() >= readPiece) {
        // m_added already includes the pending records, so their size is taken off to find where
        // they start. With end at 1000 and records of 100 bytes, the first 2622 records go to 1000
        // and the next 2622 to 1000 + 524400 - 262200 = 263200.
        if (!m_open->file.seek(m_open->end + (m_added * record.bytes().size()) - m_pending.size()) ||
            m_open->file.write(m_pending) != m_pending.size())
            throw FileError::writing(path, m_open->file.errorString());
        m_pending.clear();
    }
}

void TableFile::Append::commit()
{
    const QString& path = m_file->path();
    if (!m_open)
        throw FileError::writing(path, "het toevoegen is al afgesloten");
    QFile& file = m_open->file;
    const qint64 recordSize = m_file->m_state->layout->recordSize;
    const qint64 written = m_open->end + m_added * recordSize;
    // Writes what add still held back, with the end byte right behind it, which is the one byte
    // extra in the comparison.
    if (!file.seek(written - m_pending.size()) || file.write(m_pending + endOfFile) != m_pending.size() + 1)
        throw FileError::writing(path, file.errorString());
    m_pending.clear();
    // The records must be on disk before the header counts them; the other way round, a crash in
    // between could leave a count that includes records that were never stored.
    syncToDisk(file, path);
    // Only now the header counts the records: four bytes in one write.
    const qint64 count = m_file->size() + m_added;
    // Set before the write, because a write that fails may still have changed the header; the
    // destructor then leaves the records where they are.
    m_open->countWritten = true;
    // Offset 1 skips the byte for the kind of table; the seven bytes are three for the date and
    // four for the count.
    if (!file.seek(1) || file.write(stampAndCount(m_today, count)) != 7)
        throw FileError::writing(path, file.errorString());
    syncToDisk(file, path);
    if (file.size() > written + 1)
        file.resize(written + 1); // what an append before left uncounted
    // The table itself learns of the new records last, so an error above leaves its count as it
    // was.
    m_file->m_state->count = count;
    m_added = 0;
    // Closes the file and gives up the lock. Another add or commit on this object then throws.
    m_open.reset();
}

} // namespace orbelin
