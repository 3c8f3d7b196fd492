#include "exchange/table_sync.h"

#include "platform/expr/expression.h"
#include "platform/files/compound_index.h"
#include "platform/files/cp1252.h"
#include "platform/files/file_lock.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <bit>
#include <cstdio>
#include <optional>

namespace orbelin::exchange {
namespace {

/// The types of field that a sync adds to a target that lacks them.
bool addable(char type)
{
    return QByteArrayView("CDTLMN").contains(type);
}

/// Where a field of the new structure takes its content from.
struct Source {
    /// The target's own field, or none for an added one.
    int field = -1;
    bool resized = false;
};

/// A dBase III memo file without memos: its header names block 1 as the next free one.
void makeEmptyMemoFile(const QString& path)
{
    QByteArray header(512, '\0');
    header[0] = 1;
    writeFile(path, header);
}

/// The first bytes of a table file's header, which name its kind and the code page of its texts.
QByteArray headerStart(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError::reading(path, file.errorString());
    const QByteArray start = file.read(32);
    if (start.size() < 32)
        throw FileError::reading(path, file.errorString());
    return start;
}

/// The kinds of table file that a rebuild makes again as they were: dBase III without memos, and those that keep their
/// memos in a memo file beside them and whose header a rebuilt file can take over as it stands (dBase III and IV, and
/// FoxPro's). Any other kind holds what the rebuilt header would lose, such as the link to its database, the flags of
/// its memos or field types of its own.
bool keptKind(char kind)
{
    return QByteArrayView("\x03\x83\x8b\xf5").contains(kind);
}

/// The file beside a table file of the same name with one of these extensions, whatever their case; empty when there
/// is none.
QString fileBeside(const QString& table, const QStringList& extensions)
{
    const QFileInfo file(table);
    for (const QString& name : QDir(file.absolutePath()).entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName() == file.completeBaseName() &&
            extensions.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
            return QDir(file.absolutePath()).filePath(name);
    return {};
}

/// The memo file beside a table file.
QString memoFileOf(const QString& table)
{
    return fileBeside(table, {"dbt", "fpt"});
}

/// Gives the table file `written`, which will be `target`, its kind and code page. With memo fields and no memo file
/// beside the target, an empty dBase III memo file is made, and the file is of the kind that has one.
void markKind(const QString& target, const QString& written, const std::vector<TableField>& fields, char kind,
              char codePage)
{
    const bool memos = std::ranges::any_of(fields, [](const TableField& f) { return f.type == 'M'; });
    if (memos && memoFileOf(target).isEmpty()) {
        makeEmptyMemoFile(QFileInfo(target).absoluteDir().filePath(QFileInfo(target).completeBaseName() + ".dbt"));
        kind = '\x83';
    }
    QFile file(written);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(0) || file.write(&kind, 1) != 1 || !file.seek(29) ||
        file.write(&codePage, 1) != 1 || !file.flush())
        throw FileError::writing(target, file.errorString());
}

/// The compound index file beside a table file.
QString indexFileOf(const QString& table)
{
    return fileBeside(table, {"cdx"});
}

/// Holds a table file and the index beside it alone until the locks end: no other program or session holds a lock on
/// any part of them meanwhile, nor takes one. Throws `FileError` naming the table when another holds one.
void holdAlone(const QString& table, std::vector<FileLock>& held)
{
    for (const QString& file : {table, indexFileOf(table)}) {
        if (file.isEmpty())
            continue;
        std::optional<FileLock> lock =
            FileLock::tryLock(file, {.mode = FileLock::Mode::Exclusive, .slot = 0, .length = 0});
        if (!lock)
            throw FileError::writing(table, "de tabel of haar index is in gebruik door een ander programma");
        held.push_back(std::move(*lock));
    }
}

/// The compound index file that a table file without one gets: its extension in the case of the table's.
QString newIndexFileOf(const QString& table)
{
    const QFileInfo file(table);
    const bool capitals = !file.suffix().isEmpty() && file.suffix() == file.suffix().toUpper();
    return file.absoluteDir().filePath(file.completeBaseName() + (capitals ? ".CDX" : ".cdx"));
}

/// The tags that count in a comparison: the first 20.
std::vector<IndexTag> firstTags(std::vector<IndexTag> tags)
{
    if (tags.size() > 20)
        tags.resize(20);
    return tags;
}

/// The fields of one record of a table file, by name, for a key expression. A text field keeps its trailing blanks,
/// so that keys of several fields line up as they do in the other programs' indexes. `alias` is the table's name, as a
/// key may name its fields `alias.field`.
class RecordScope : public expr::Scope {
public:
    RecordScope(const TableFile& file, const TableRecord& record, const QString& alias)
        : m_file(file), m_record(record), m_alias(alias)
    {
    }

    std::optional<Value> value(const QString& name) const override
    {
        const int field = m_file.fieldIndex(name);
        if (field < 0)
            return Scope::value(name);
        if (m_file.fields()[field].type == 'C')
            return Value(cp1252::decode(m_record.raw(field)));
        return m_record.value(field);
    }

    std::optional<Value> member(const QString& owner, const QString& name) const override
    {
        if (owner.isEmpty() || owner.compare(m_alias, Qt::CaseInsensitive) == 0)
            return value(name);
        return Scope::member(owner, name);
    }

private:
    const TableFile& m_file;
    const TableRecord& m_record;
    QString m_alias;
};

/// A number as the other programs' indexes hold it, so that its bytes sort as the numbers do: the eight bytes of the
/// double, highest first, with the sign bit set for a positive number and every bit turned for a negative one.
QByteArray numberKey(double number)
{
    quint64 bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
    bits = (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
    QByteArray key(8, '\0');
    for (int i = 0; i < 8; ++i)
        key[i] = char(bits >> (8 * (7 - i)) & 0xff);
    return key;
}

[[noreturn]] void refuseKey(const QString& target, const IndexTag& tag, const QString& reason)
{
    throw FileError::writing(
        target,
        QString("de sleutel \"%1\" van de index %2 kan niet berekend worden: %3").arg(tag.key, tag.name, reason));
}

/// The keys of a tag for every record of the table file `source`, which will be `target`. A text key is as long as
/// the longest that a record or the empty record gives; a number or a date takes eight bytes. Throws `FileError`
/// naming the tag for a key or filter that cannot be evaluated, or gives something that no index holds.
IndexTagKeys keysOf(const QString& target, const TableFile& source, const IndexTag& tag)
{
    IndexTagKeys keys{tag, 1, true, {}};
    const QString alias = QFileInfo(target).completeBaseName();
    try {
        const expr::Expression key(tag.key);
        const expr::Expression filter(tag.filter);
        std::optional<ValueType> type;
        const auto keyOf = [&](const TableRecord& record) {
            const RecordScope scope(source, record, alias);
            const Value value = key.evaluate(scope);
            if (!type)
                type = value.type();
            else if (value.type() != *type)
                refuseKey(target, tag, "niet elk record geeft een sleutel van dezelfde soort");
            switch (value.type()) {
            case ValueType::Text:
                return cp1252::encode(value.text());
            case ValueType::Number:
                return numberKey(value.toString().toDouble());
            case ValueType::Date:
                return numberKey(value.date().isNull() ? 0.0 : double(value.date().toJulianDay()));
            default:
                refuseKey(target, tag, "een sleutel is tekst, een getal of een datum");
            }
        };
        const QByteArray empty = keyOf(source.blank());
        keys.text = *type == ValueType::Text;
        qsizetype length = std::max<qsizetype>(1, empty.size());
        quint32 number = 0;
        source.read(0, [&](const TableRecord& record) {
            ++number;
            if (!filter.isEmpty()) {
                const RecordScope scope(source, record, alias);
                if (!filter.holds(scope))
                    return true;
            }
            QByteArray bytes = keyOf(record);
            length = std::max(length, bytes.size());
            keys.entries.push_back({std::move(bytes), number});
            return true;
        });
        if (length > mostIndexKeyLength)
            refuseKey(target, tag, QString("een sleutel is langer dan %1 tekens").arg(mostIndexKeyLength));
        keys.keyLength = int(length);
        for (IndexEntry& entry : keys.entries)
            entry.key = entry.key.leftJustified(length, ' ');
    } catch (const expr::Error& error) {
        refuseKey(target, tag, QString::fromUtf8(error.what()));
    } catch (const TypeMismatch& error) {
        refuseKey(target, tag, QString::fromUtf8(error.what()));
    }
    return keys;
}

/// Sets or clears the mark in a table file's header that names the compound index beside it.
void markIndex(const QString& target, const QString& written, bool indexed)
{
    QFile file(written);
    char flags = 0;
    if (!file.open(QIODevice::ReadWrite) || !file.seek(28) || file.read(&flags, 1) != 1)
        throw FileError::writing(target, file.errorString());
    const char wanted = char(indexed ? flags | 1 : flags & ~1);
    if (wanted != flags && (!file.seek(28) || file.write(&wanted, 1) != 1 || !file.flush()))
        throw FileError::writing(target, file.errorString());
}

/// Copies `record` of the old table into `copy`, a record of the rebuilt one; a value that its new width would cut or
/// round stops the rebuild.
void copyInto(TableRecord& copy, const TableRecord& record, const QString& target,
              const std::vector<TableField>& fields, const std::vector<Source>& sources)
{
    copy.setDeleted(record.isDeleted());
    for (int i = 0; i < int(fields.size()); ++i) {
        const Source& source = sources[i];
        if (source.field < 0)
            continue;
        if (!source.resized) {
            copy.setRaw(i, record.raw(source.field));
        } else if (fields[i].type == 'C') {
            QByteArray text = record.raw(source.field).toByteArray();
            while (text.endsWith(' '))
                text.chop(1);
            if (text.size() > fields[i].width)
                throw FileError::writing(
                    target,
                    QString("het veld %1 zou de waarde \"%2\" inkorten").arg(fields[i].name, cp1252::decode(text)));
            copy.setRaw(i, record.raw(source.field));
        } else {
            const Value value = record.value(source.field);
            if (value.number().rounded(fields[i].decimals) != value.number())
                throw FileError::writing(
                    target, QString("het veld %1 zou de waarde %2 afronden").arg(fields[i].name, value.toString()));
            copy.set(i, value);
        }
    }
}

} // namespace

void SyncTables(const QString& target, const QString& model, QDate today)
{
    // Both tables and their indexes are ours alone for the whole sync, so that nothing another program writes
    // meanwhile is lost with the old file.
    std::vector<FileLock> held;
    holdAlone(model, held);
    const std::vector<TableField> wanted = TableFile::open(model).fields();
    const QString modelIndex = indexFileOf(model);
    const std::vector<IndexTag> modelTags =
        modelIndex.isEmpty() ? std::vector<IndexTag>{} : firstTags(readIndexTags(modelIndex));
    if (!QFileInfo::exists(target)) {
        TableFile::create(target, wanted, today);
        markKind(target, target, wanted, '\x03', '\x03');
    }
    holdAlone(target, held);
    TableFile old = TableFile::open(target);
    const QByteArray oldStart = headerStart(target);
    const std::vector<TableField>& have = old.fields();

    // The target's tags stay, and each of the model's that its first 20 lack is added as an ordinary one; but not over
    // a later tag of the target of that name, since one index file holds one tag of a name.
    const QString oldIndex = indexFileOf(target);
    std::vector<IndexTag> tags = oldIndex.isEmpty() ? std::vector<IndexTag>{} : readIndexTags(oldIndex);
    bool tagsAdded = false;
    for (const IndexTag& tag : modelTags)
        if (std::ranges::find(tags, tag.name, &IndexTag::name) == tags.end()) {
            tags.push_back({tag.name, tag.key, {}, false, false});
            tagsAdded = true;
        }

    std::vector<TableField> fields = have;
    std::vector<Source> sources;
    for (int i = 0; i < int(have.size()); ++i)
        sources.push_back({i, false});
    bool changed = false;
    for (const TableField& field : wanted) {
        const auto same = std::ranges::find(fields, field.name, &TableField::name);
        if (same == fields.end()) {
            if (addable(field.type)) {
                fields.push_back(field);
                sources.push_back({-1, false});
                changed = true;
            }
            continue;
        }
        if (same->type != field.type || (same->type != 'C' && same->type != 'N'))
            continue;
        if (same->width == field.width && (same->type == 'C' || same->decimals == field.decimals))
            continue;
        same->width = field.width;
        same->decimals = same->type == 'N' ? field.decimals : 0;
        sources[same - fields.begin()].resized = true;
        changed = true;
    }
    // A rebuilt table changes the keys of its tags, so its index is rebuilt with it.
    const bool indexed = tagsAdded || (changed && !oldIndex.isEmpty());
    if (!changed && !indexed)
        return;
    if (changed && !keptKind(oldStart[0]))
        throw FileError::writing(target, QString("een tabel van de soort 0x%1 kan niet herbouwd worden zonder te "
                                                 "verliezen wat haar kop of haar velden meer bevatten")
                                             .arg(quint8(oldStart[0]), 2, 16, QChar('0')));

    const QDir folder = QFileInfo(target).absoluteDir();
    const QString temporary = folder.filePath("." + QFileInfo(target).fileName() + ".sync");
    const QString index = oldIndex.isEmpty() ? newIndexFileOf(target) : oldIndex;
    const QString temporaryIndex = folder.filePath("." + QFileInfo(index).fileName() + ".sync");
    const auto removeTemporary = qScopeGuard([&] {
        QFile::remove(temporary);
        QFile::remove(temporaryIndex);
    });
    if (changed) {
        TableFile rebuilt = TableFile::create(temporary, fields, today);
        TableFile::Append append = rebuilt.append(today);
        old.read(0, [&](const TableRecord& record) {
            TableRecord copy = rebuilt.blank();
            copyInto(copy, record, target, fields, sources);
            append.add(copy);
            return true;
        });
        append.commit();
    }
    if (indexed) {
        // Every tag's keys come from the records as they will be, and a key that cannot be evaluated leaves both
        // files as they were.
        const TableFile records = changed ? TableFile::open(temporary) : TableFile::open(target);
        std::vector<IndexTagKeys> keys;
        for (const IndexTag& tag : tags)
            keys.push_back(keysOf(target, records, tag));
        writeFile(temporaryIndex, compoundIndex(index, std::move(keys)));
    }
    if (changed) {
        // The rebuilt file is of the target's kind, so that its memos are read from the memo file as before, and
        // names the target's code page, in which its texts were copied.
        markKind(target, temporary, fields, oldStart[0], oldStart[29]);
        markIndex(target, temporary, indexed);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
            throw FileError::writing(target, qt_error_string(errno));
        if (indexed)
            publishFile(temporaryIndex, index);
    } else {
        publishFile(temporaryIndex, index);
        markIndex(target, target, true);
    }
}

} // namespace orbelin::exchange
