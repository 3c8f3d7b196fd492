#include "exchange/table_sync.h"

#include "platform/files/cp1252.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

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

/// The kinds of table file that keep their memos in a memo file beside them, and whose header a rebuilt file can take
/// over as it stands: dBase III and IV, and FoxPro's.
bool keptKind(char kind)
{
    return QByteArrayView("\x83\x8b\xf5").contains(kind);
}

/// The memo file beside a table file, whatever the case of its extension; empty when there is none.
QString memoFileOf(const QString& table)
{
    const QFileInfo file(table);
    for (const QString& name : QDir(file.absolutePath()).entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName() == file.completeBaseName() &&
            QStringList{"dbt", "fpt"}.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
            return QDir(file.absolutePath()).filePath(name);
    return {};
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

} // namespace

void SyncTables(const QString& target, const QString& model, QDate today)
{
    const std::vector<TableField> wanted = TableFile::open(model).fields();
    if (!QFileInfo::exists(target)) {
        TableFile::create(target, wanted, today);
        markKind(target, target, wanted, '\x03', '\x03');
        return;
    }
    TableFile old = TableFile::open(target);
    const QByteArray oldStart = headerStart(target);
    // No other program appends while the file is rebuilt.
    TableFile::Append held = old.append(today);
    const std::vector<TableField>& have = old.fields();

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
    if (!changed)
        return;

    const QString temporary = QFileInfo(target).absoluteDir().filePath("." + QFileInfo(target).fileName() + ".sync");
    const auto removeTemporary = qScopeGuard([&] { QFile::remove(temporary); });
    TableFile rebuilt = TableFile::create(temporary, fields, today);
    {
        TableFile::Append append = rebuilt.append(today);
        old.read(0, [&](const TableRecord& record) {
            TableRecord copy = rebuilt.blank();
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
                        throw FileError::writing(target, QString("het veld %1 zou de waarde \"%2\" inkorten")
                                                             .arg(fields[i].name, cp1252::decode(text)));
                    copy.setRaw(i, record.raw(source.field));
                } else {
                    const Value value = record.value(source.field);
                    if (value.number().rounded(fields[i].decimals) != value.number())
                        throw FileError::writing(
                            target,
                            QString("het veld %1 zou de waarde %2 afronden").arg(fields[i].name, value.toString()));
                    copy.set(i, value);
                }
            }
            append.add(copy);
            return true;
        });
        append.commit();
    }
    // The rebuilt file is of the target's kind, so that its memos are read from the memo file as before, and names
    // the target's code page, in which its texts were copied.
    markKind(target, temporary, fields, keptKind(oldStart[0]) ? oldStart[0] : '\x03', oldStart[29]);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        throw FileError::writing(target, qt_error_string(errno));
}

} // namespace orbelin::exchange
