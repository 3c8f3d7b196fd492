/*
 * Keeps a catalogue of documents in step with the document files in its folder. Reading goes from
 * the two XML files through readTable into rows of texts and from there into entries; writing
 * takes the same column tables the other way through tableXml. The functions that create, import,
 * copy, replace or remove a document work on a catalogue in memory that the caller passes in: they
 * settle whether the change is allowed, then touch the file, and change the list last, so that a
 * failure leaves the list as it was. They answer with a refusal text, or nothing when the change
 * is done. None of them calls saveCatalogue, so a change lasts only when the caller does.
 */
#include "office/office_catalogue.h"

#include "core/file_system.h"
#include "office/document_definition.h"
#include "office/odf_text.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/files/xml_depth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace orbelin::office {
namespace {

constexpr char schemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char rootName[] = "catalogus";

/// How a column is declared and read.
struct Column {
    // The element's name in the file: written as it stands here, matched without regard to case
    // when read.
    const char* name;
    int width; ///< characters, or digits of a number
    // Chooses the decimal type in the schema, and on reading leaves the text uncut for copiesOf.
    bool number = false;
};

// The order here is the order of the texts in a row: documentsXml fills them and readDocumentsXml
// picks them by position, so a column that moves here must move in both. In a file that is read
// the order is free, as columns are found by name.
constexpr Column documentColumns[] = {{"code", catalogueCodeWidth},
                                      {"bestand", catalogueFileWidth},
                                      {"copies", 2, true},
                                      {"documenttype", catalogueTypeWidth}};
constexpr Column typeColumns[] = {{"documenttype", catalogueTypeWidth}};

/// What a one-line field can hold: no control characters, no trailing blanks, at most `width`.
QString fieldText(const QString& text, int width)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane takes two units, which are copied together while i++
        // steps past the second. A half on its own is dropped below, since XML cannot hold it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            clean += QStringView(text).sliced(i++, 2);
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !c.isSurrogate())
            clean += c;
    }
    // The width counts UTF-16 units, so the cut can fall inside a pair. Nineteen letters and an
    // emoji at width 20 would keep half the emoji; that half goes too, which leaves the nineteen
    // letters.
    clean.truncate(width);
    if (!clean.isEmpty() && clean.back().isHighSurrogate())
        clean.chop(1);
    // Blanks go after the cut, because the cut can bring an inner blank to the end: "ab cd" at
    // width 3 is first "ab " and then "ab".
    while (!clean.isEmpty() && clean.back().isSpace())
        clean.chop(1);
    return clean;
}

// A text that is no number gives 0. The limits are applied to the double, before the cast, because
// a cast of a value that an int cannot hold is undefined: "1e300" gives 99, "-3" gives 0, and
// "2.7" loses its fraction and gives 2.
int copiesOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? int(std::clamp(value, 0.0, double(mostCopies))) : 0;
}

// N comes from the column table itself, so the schema and the rows are always written from the
// same columns.
template <std::size_t N>
QByteArray tableXml(const QString& set, const Column (&columns)[N], const std::vector<QStringList>& rows)
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeStartElement(rootName);
    // Declared on the root, because the base attributes below name their type as "xsd:string" in
    // plain text. The writer looks after the prefixes of elements only, so the prefix in those
    // texts has to be this one.
    out.writeNamespace(schemaNamespace, "xsd");

    // The inline schema: one repeated element for the rows, with a child per column.
    out.writeStartElement(schemaNamespace, "schema");
    out.writeAttribute("id", set);
    out.writeStartElement(schemaNamespace, "element");
    out.writeAttribute("name", set.toLower());
    out.writeAttribute("minOccurs", "0");
    out.writeAttribute("maxOccurs", "unbounded");
    out.writeStartElement(schemaNamespace, "complexType");
    out.writeStartElement(schemaNamespace, "sequence");
    for (const Column& column : columns) {
        out.writeStartElement(schemaNamespace, "element");
        out.writeAttribute("name", column.name);
        out.writeStartElement(schemaNamespace, "simpleType");
        out.writeStartElement(schemaNamespace, "restriction");
        out.writeAttribute("base", column.number ? "xsd:decimal" : "xsd:string");
        // An empty element stays open for attributes until the next element is written, so the
        // value lands on it, and it needs no end of its own. For "copies" this gives totalDigits 2
        // and then fractionDigits 0.
        out.writeEmptyElement(schemaNamespace, column.number ? "totalDigits" : "maxLength");
        out.writeAttribute("value", QString::number(column.width));
        if (column.number) {
            out.writeEmptyElement(schemaNamespace, "fractionDigits");
            out.writeAttribute("value", "0");
        }
        // Closes restriction, simpleType and the column's element.
        out.writeEndElement();
        out.writeEndElement();
        out.writeEndElement();
    }
    // Closes sequence, complexType, the row's element and the schema; the root stays open for the
    // rows.
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();

    // The texts are cleaned here once more, since an entry in memory need not have passed
    // checkCatalogueEntry and one control character would make the file unreadable. A row with too
    // few texts gets empty elements for the rest.
    for (const QStringList& row : rows) {
        out.writeStartElement(set.toLower());
        for (std::size_t i = 0; i < N; ++i)
            out.writeTextElement(columns[i].name, fieldText(row.value(qsizetype(i)), columns[i].width));
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

/// The rows of the set, each as its columns' texts in the order of `columns`.
template <std::size_t N>
std::vector<QStringList> readTable(const QByteArray& xml, const QString& set, const Column (&columns)[N],
                                   const QString& file)
{
    std::vector<QStringList> rows;
    checkXmlDepth(xml, file);
    QXmlStreamReader in(xml);
    const QString rowName = set.toLower();
    // The empty bytes that fileContent gives for a missing file end here as no rows, where the
    // reader would report an error.
    if (xml.trimmed().isEmpty())
        return rows;
    // The root may have any name; only its children are looked at.
    if (!in.readNextStartElement()) {
        if (in.hasError())
            throw FileError::reading(file, in.errorString());
        return rows;
    }
    while (in.readNextStartElement()) {
        // Rows have no namespace. That is what passes over the inline schema, with everything
        // inside it.
        if (in.name().compare(rowName, Qt::CaseInsensitive) != 0 || !in.namespaceUri().isEmpty()) {
            in.skipCurrentElement();
            continue;
        }
        // Every column starts as an empty text, so that one missing in the file leaves its place
        // empty and the callers can index a row without asking its size.
        QStringList row;
        for (std::size_t i = 0; i < N; ++i)
            row << QString();
        // Ends at the row's closing tag, as the outer loop ends at that of the root. Each branch
        // must read its element to the end, or the next call would go down into it.
        while (in.readNextStartElement()) {
            const auto column = std::ranges::find_if(columns, [&](const Column& c) {
                return in.name().compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0;
            });
            if (column == std::end(columns)) {
                in.skipCurrentElement();
                continue;
            }
            // Text inside nested elements is left out. Where a row holds a column twice, the last
            // one counts.
            const QString text = in.readElementText(QXmlStreamReader::SkipChildElements);
            // A number stays whole for copiesOf to limit: cut to its two digits, "150" would
            // become 15 instead of 99.
            row[column - std::begin(columns)] = column->number ? text : fieldText(text, column->width);
        }
        rows.push_back(row);
    }
    // Malformed XML also ends both loops, just as a closing tag does, so only this check tells
    // them apart. Rows read before the error are not returned.
    if (in.hasError())
        throw FileError::reading(file, QString("%1 (regel %2)").arg(in.errorString()).arg(in.lineNumber()));
    return rows;
}

QByteArray fileContent(const QString& path)
{
    return QFileInfo::exists(path) ? readFile(path) : QByteArray();
}

QString copyError(const QFile& file)
{
    return "Probleem tijdens kopieren document : \n" + file.errorString();
}

/// Copies over a file of the same name, never a file onto itself.
std::optional<QString> copyInto(const QString& from, const QString& target)
{
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return std::nullopt;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The copy is made beside the target, so that the last step is a rename within one folder.
    const QString temporary = target + ".kopie";
    QFile::remove(temporary);
    // Only a document itself, never what a link in the folder points at.
    if (!copyPlainFile(from, temporary))
        return QString("Probleem tijdens kopieren document : \n%1 is geen gewoon bestand of kan niet gekopieerd worden")
            .arg(QDir::toNativeSeparators(from));
    // The old file goes only once the copy is whole.
    QFile::remove(target);
    // QFile::rename does not replace an existing file, which is why the target has to be gone by
    // now.
    QFile copy(temporary);
    if (!copy.rename(target))
        return copyError(copy);
    return std::nullopt;
}

/// The name without a word processor's extension; a name that is only such an extension stays as it is.
QString withoutDocumentSuffix(const QString& name)
{
    static const QStringList suffixes{"odt", "ott", "fodt", "doc", "docx", "docm", "dot", "dotx", "rtf"};
    // Only the last extension counts: "Brief.DOC" gives "Brief" and "a.doc.odt" gives "a.doc",
    // while "Offerte v1.2" stays whole because "2" is not in the list. With the dot in front,
    // ".odt" has no name before it and stays.
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 && suffixes.contains(name.sliced(dot + 1), Qt::CaseInsensitive) ? name.left(dot) : name;
}

/// The document file of a stored name, without its folder; empty when nothing of the name is left.
QString documentFileOf(const QString& bestand)
{
    // The form in which entries are compared for having the same document: "Brief.doc" and "Brief"
    // both come out as the same file.
    const QString name = validFileName(bestand).trimmed();
    return name.isEmpty() ? QString() : catalogueFileName(name);
}

/// Another entry than the one of `code` whose document is that file.
const CatalogueEntry* otherWithFile(const OfficeCatalogue& catalogue, const QString& file,
                                    const std::optional<QString>& code)
{
    // Entries whose names come to nothing have no document, and so do not clash with each other.
    if (file.isEmpty())
        return nullptr;
    const auto found = std::ranges::find_if(catalogue.documenten, [&](const CatalogueEntry& other) {
        return (!code || other.code != *code) && documentFileOf(other.bestand) == file;
    });
    return found == catalogue.documenten.end() ? nullptr : &*found;
}

/// Two entries of one document would lose it to each other: a rename or a delete of the one takes the other's file.
/// The refusal of an entry, checked, whose document another entry has, unless it had that document already.
std::optional<QString> sharedRefusal(const OfficeCatalogue& catalogue, const CatalogueEntry& entry,
                                     const std::optional<QString>& ownCode)
{
    // Expects a name that checkCatalogueEntry has already cleaned. Entries that share a document
    // from before may keep it, so that their code, copies or type can still be changed.
    const QString file = documentFileOf(entry.bestand);
    const CatalogueEntry* own = ownCode ? catalogue.find(*ownCode) : nullptr;
    if (own && documentFileOf(own->bestand) == file)
        return std::nullopt;
    if (const CatalogueEntry* other = otherWithFile(catalogue, file, ownCode))
        return "Dit bestand hoort reeds bij document " + other->code;
    return std::nullopt;
}

} // namespace

// The pointer leads into documenten, so it holds only until an entry is added or removed. No entry
// gives null.
const CatalogueEntry* OfficeCatalogue::find(const QString& code) const
{
    const auto found = std::ranges::find(documenten, code, &CatalogueEntry::code);
    return found == documenten.end() ? nullptr : &*found;
}

bool OfficeCatalogue::hasType(const QString& type) const
{
    return std::ranges::any_of(documentTypes, [&](const QString& t) { return t.toUpper() == type.toUpper(); });
}

std::vector<CatalogueEntry> OfficeCatalogue::ofType(const QString& type) const
{
    std::vector<CatalogueEntry> found;
    std::ranges::copy_if(documenten, std::back_inserter(found),
                         [&](const CatalogueEntry& entry) { return entry.documentType == type; });
    return found;
}

QByteArray documentsXml(const std::vector<CatalogueEntry>& entries)
{
    // The texts follow the order of documentColumns. The copies are limited here too, so that they
    // fit the two digits that the schema declares.
    std::vector<QStringList> rows;
    for (const CatalogueEntry& entry : entries)
        rows.push_back(
            {entry.code, entry.bestand, QString::number(std::clamp(entry.copies, 0, mostCopies)), entry.documentType});
    return tableXml("Documenten", documentColumns, rows);
}

QByteArray typesXml(const QStringList& types)
{
    std::vector<QStringList> rows;
    for (const QString& type : types)
        rows.push_back({type});
    return tableXml("DocumentTypes", typeColumns, rows);
}

std::vector<CatalogueEntry> readDocumentsXml(const QByteArray& xml, const QString& file)
{
    std::vector<CatalogueEntry> entries;
    for (const QStringList& row : readTable(xml, "Documenten", documentColumns, file))
        entries.push_back({row[0], row[1], copiesOf(row[2]), row[3]});
    return entries;
}

QStringList readTypesXml(const QByteArray& xml, const QString& file)
{
    QStringList types;
    for (const QStringList& row : readTable(xml, "DocumentTypes", typeColumns, file))
        types << row[0];
    return types;
}

OfficeCatalogue readCatalogue(const QString& folder)
{
    const QDir dir(folder);
    return {readDocumentsXml(fileContent(dir.filePath(documentsFileName)), dir.filePath(documentsFileName)),
            readTypesXml(fileContent(dir.filePath(typesFileName)), dir.filePath(typesFileName))};
}

void saveCatalogue(const QString& folder, const OfficeCatalogue& catalogue)
{
    const QDir dir(folder);
    if (!QDir().mkpath(folder))
        throw FileError::writing(folder, "de map kan niet gemaakt worden");
    AtomicFile types(dir.filePath(typesFileName));
    AtomicFile documents(dir.filePath(documentsFileName));
    // Both contents are written before either commit, so that an error in writing the second file
    // comes while both old files are still in place.
    types.write(typesXml(catalogue.documentTypes));
    documents.write(documentsXml(catalogue.documenten));
    types.commit();
    documents.commit();
}

QString catalogueFileName(const QString& name)
{
    return withoutDocumentSuffix(name) + documentExtension;
}

QString catalogueShownName(const CatalogueEntry& entry)
{
    return withoutDocumentSuffix(entry.bestand.trimmed());
}

QString catalogueDocumentPath(const QString& folder, const CatalogueEntry& entry)
{
    // An empty path tells the callers that there is no document: creating, importing and replacing
    // refuse it, and a removal then leaves the disk alone.
    const QString file = documentFileOf(entry.bestand);
    return file.isEmpty() ? QString() : QDir(folder).filePath(file);
}

QString newCatalogueCode(const OfficeCatalogue& catalogue)
{
    // Only the entries in this catalogue are looked at, and the code is not reserved: it counts as
    // taken once its entry has been added.
    QString code;
    do
        code = '_' + randomCode(9);
    while (catalogue.find(code));
    return code;
}

std::optional<QString> addDocumentType(OfficeCatalogue& catalogue, const QString& typed)
{
    // Trimmed before the other checks, so that blanks count as no answer and do not count towards
    // the length. As hasType ignores case, "Brief" is refused where "BRIEF" exists.
    const QString type = typed.trimmed();
    if (type.isEmpty())
        return std::nullopt;
    if (type.size() > catalogueTypeWidth)
        return QString("Documenttype mag niet langer zijn dan 20 karakters");
    if (catalogue.hasType(type))
        return QString("Documenttype bestaat reeds");
    catalogue.documentTypes << type.toUpper();
    return std::nullopt;
}

std::optional<QString> checkCatalogueEntry(const OfficeCatalogue& catalogue, CatalogueEntry& entry,
                                           const std::optional<QString>& ownCode)
{
    // The entry is changed in place, also when it is refused afterwards. The code gets its stored
    // form first, so that "ab1 " is seen to clash with "AB1".
    entry.code = fieldText(entry.code.trimmed().toUpper(), catalogueCodeWidth);
    entry.copies = std::clamp(entry.copies, 0, mostCopies);
    // An entry that keeps its own code does not clash with itself; a new entry is held against all
    // of them.
    const bool taken = std::ranges::any_of(catalogue.documenten, [&](const CatalogueEntry& other) {
        return other.code == entry.code && (!ownCode || other.code != *ownCode);
    });
    if (taken)
        return QString("Documentcode bestaat reeds");
    const QString clean = fieldText(validFileName(entry.bestand).trimmed(), catalogueFileWidth);
    // Compared with the trimmed name, so that blanks around a good name are dropped without a
    // refusal.
    if (clean != entry.bestand.trimmed()) {
        entry.bestand = clean;
        return QString("Bestandsnaam ongeldig, naam werd aangepast");
    }
    entry.bestand = clean;
    return std::nullopt;
}

std::optional<QString> createCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder, CatalogueEntry entry)
{
    // The entry is a copy, so a name that this check cleans does not get back to the caller. To
    // show it, the caller has to run checkCatalogueEntry on its own entry first.
    if (auto refusal = checkCatalogueEntry(catalogue, entry, std::nullopt))
        return refusal;
    const QString path = catalogueDocumentPath(folder, entry);
    if (path.isEmpty())
        return QString("Document ongeldig");
    // Refused even when no entry names the file, since saving the blank document would overwrite
    // it.
    if (QFileInfo::exists(path))
        return QString("Dit bestand bestaat reeds");
    if (auto refusal = sharedRefusal(catalogue, entry, std::nullopt))
        return refusal;
    // A FileError becomes the answer, and the entry is added only after the save has returned.
    try {
        QDir().mkpath(folder);
        OdfText::blank().save(path);
    } catch (const FileError& error) {
        return QString::fromUtf8(error.what());
    }
    catalogue.documenten.push_back(entry);
    return std::nullopt;
}

std::optional<QString> importCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder, CatalogueEntry entry,
                                               const QString& chosen)
{
    if (auto refusal = checkCatalogueEntry(catalogue, entry, std::nullopt))
        return refusal;
    const QString path = catalogueDocumentPath(folder, entry);
    if (path.isEmpty())
        return QString("Document ongeldig");
    // Has to come before the copy: copyInto replaces a file of that name, and this is what keeps
    // it from being another entry's document. A file that no entry names is replaced.
    if (auto refusal = sharedRefusal(catalogue, entry, std::nullopt))
        return refusal;
    if (auto error = copyInto(chosen, path))
        return error;
    catalogue.documenten.push_back(entry);
    return std::nullopt;
}

std::optional<QString> copyCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder,
                                             const CatalogueEntry& from, CatalogueEntry entry)
{
    // Taken as a text of its own before the import, so it does not matter that `from` may be an
    // entry of the list that the import adds to.
    const QString source = catalogueDocumentPath(folder, from);
    if (source.isEmpty())
        return QString("Document ongeldig");
    return importCatalogueDocument(catalogue, folder, std::move(entry), source);
}

std::optional<QString> removeCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder,
                                               const QString& givenCode)
{
    // A copy, because the caller may pass the code of the entry itself, which the erase below
    // moves or destroys while it is still comparing.
    const QString code = givenCode;
    const CatalogueEntry* entry = catalogue.find(code);
    if (!entry)
        return QString("Document niet gevonden");
    const QString path = catalogueDocumentPath(folder, *entry);
    const bool named = otherWithFile(catalogue, documentFileOf(entry->bestand), code);
    if (!path.isEmpty() && !named && QFileInfo::exists(path)) {
        // When the file cannot be deleted the entry stays, so that the removal can be tried again.
        QFile file(path);
        if (!file.remove())
            return file.errorString();
    }
    std::erase_if(catalogue.documenten, [&](const CatalogueEntry& e) { return e.code == code; });
    return std::nullopt;
}

std::optional<QString> replaceCatalogueEntry(OfficeCatalogue& catalogue, const QString& folder, const QString& code,
                                             CatalogueEntry entry)
{
    // Stays valid to the end, since nothing adds or removes an entry in between; the entry is
    // overwritten in its own place and keeps its position.
    const auto found = std::ranges::find(catalogue.documenten, code, &CatalogueEntry::code);
    if (found == catalogue.documenten.end())
        return QString("Document niet gevonden");
    if (auto refusal = checkCatalogueEntry(catalogue, entry, code))
        return refusal;
    if (auto refusal = sharedRefusal(catalogue, entry, code))
        return refusal;
    const QString from = catalogueDocumentPath(folder, *found);
    const QString to = catalogueDocumentPath(folder, entry);
    if (to.isEmpty())
        return QString("Document ongeldig");
    // When the name stays the same, or the old file is gone, only the entry changes.
    if (!from.isEmpty() && from != to && QFileInfo::exists(from)) {
        // Two names can lead to one file, as "brief.odt" and "Brief.odt" do where the disk ignores
        // case. That is no clash, and the rename goes on to change the case.
        if (QFileInfo::exists(to) && QFileInfo(to).canonicalFilePath() != QFileInfo(from).canonicalFilePath())
            return QString("Dit bestand bestaat reeds");
        // A document that another entry still names stays where it is for that one.
        QFile file(from);
        const bool shared = otherWithFile(catalogue, documentFileOf(found->bestand), code);
        // Either failure returns before the entry is overwritten, so that it still names the file
        // where it was.
        if (shared ? !copyPlainFile(from, to) : !file.rename(to))
            return shared ? QString("%1 kan niet gekopieerd worden").arg(QDir::toNativeSeparators(from))
                          : file.errorString();
    }
    *found = entry;
    return std::nullopt;
}

} // namespace orbelin::office
