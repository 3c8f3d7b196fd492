#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

/// The catalogue of office documents of one data source: the documents, each of a document type, and the types. It
/// lives as two XML files in the data source's folder, beside the documents themselves.
namespace orbelin::office {

/// One catalogued document.
struct CatalogueEntry {
    QString code;
    /// The document's name in the data source's folder; its file carries the document extension in place of any it
    /// has here.
    QString bestand;
    /// 0 prints one.
    int copies = 1;
    QString documentType;

    bool operator==(const CatalogueEntry&) const = default;
};

/// The widths of the catalogue's columns.
inline constexpr int catalogueCodeWidth = 20;
inline constexpr int catalogueFileWidth = 200;
inline constexpr int catalogueTypeWidth = 20;
inline constexpr int mostCopies = 99;

inline const QString documentsFileName = QStringLiteral("Documenten.xml");
inline const QString typesFileName = QStringLiteral("DocumentTypes.xml");

struct OfficeCatalogue {
    /// In the order in which they were added.
    std::vector<CatalogueEntry> documenten;
    QStringList documentTypes;

    /// The first entry of exactly that code.
    const CatalogueEntry* find(const QString& code) const;
    /// Compared in upper case.
    bool hasType(const QString& type) const;
    /// The entries of exactly that type, in catalogue order.
    std::vector<CatalogueEntry> ofType(const QString& type) const;
    bool operator==(const OfficeCatalogue&) const = default;
};

/// The files as they are written: element-centric XML with an inline schema, one element per row and a child per
/// column. Control characters, which XML cannot hold, are left out.
QByteArray documentsXml(const std::vector<CatalogueEntry>& entries);
QByteArray typesXml(const QStringList& types);

/// Reads the rows by column name into the fixed layout: unknown columns are passed by, missing ones are empty, texts
/// are cut to their width and the copies kept within 0 to 99. Throws `FileError` naming `file` for what is no XML.
std::vector<CatalogueEntry> readDocumentsXml(const QByteArray& xml, const QString& file = documentsFileName);
QStringList readTypesXml(const QByteArray& xml, const QString& file = typesFileName);

/// Both files of the folder; a missing file is an empty set. Throws `FileError`.
OfficeCatalogue readCatalogue(const QString& folder);

/// Writes both files, each first under a temporary name that then takes the place of the old file, so that a reader
/// finds each file whole, before or after. The types go first: they only ever grow, so that between the two a
/// document never names a type that the catalogue lacks. Makes the folder when it is missing. Throws `FileError`.
void saveCatalogue(const QString& folder, const OfficeCatalogue& catalogue);

/// The file of a document's name: a word processor's extension (".odt", ".doc" and the like) gives way to the document
/// extension, and any other dot is part of the name, so that "Offerte v1.2" is "Offerte v1.2.odt".
QString catalogueFileName(const QString& name);
/// The entry's name as the list shows it: without a word processor's extension.
QString catalogueShownName(const CatalogueEntry& entry);

/// The path of the entry's document: its name made a plain file name inside the folder, with the document extension.
/// Empty when nothing of the name is left.
QString catalogueDocumentPath(const QString& folder, const CatalogueEntry& entry);

/// A code that no entry has: an underscore and nine capitals and digits.
QString newCatalogueCode(const OfficeCatalogue& catalogue);

/// Adds a typed document type, upper case. The refusal, or nothing; an empty answer adds nothing.
std::optional<QString> addDocumentType(OfficeCatalogue& catalogue, const QString& typed);

/// The checks of an entry as the properties dialog gives it back, for the entry that had `ownCode` (empty for a new
/// one): the code upper case and not another entry's, the file name a plain name. A name that had to be cleaned is
/// put back cleaned and refused once, so that the user sees it. The refusal, or nothing.
std::optional<QString> checkCatalogueEntry(const OfficeCatalogue& catalogue, CatalogueEntry& entry,
                                           const std::optional<QString>& ownCode);

// The changes of documents and entries. Each checks the entry, also that no other entry has its document, then
// changes the file, and adds or changes the entry only when that worked. They return the refusal or the error, or
// nothing; saving is the caller's.

/// A new blank document; refused when its file exists.
std::optional<QString> createCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder, CatalogueEntry entry);
/// A copy of the chosen file, which replaces one of the same name.
std::optional<QString> importCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder, CatalogueEntry entry,
                                               const QString& chosen);
/// A copy of the document of `from` under the entry's name.
std::optional<QString> copyCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder,
                                             const CatalogueEntry& from, CatalogueEntry entry);
/// Deletes the document and every entry of the code; a document that is gone already is no failure, and one that
/// another entry still names stays.
std::optional<QString> removeCatalogueDocument(OfficeCatalogue& catalogue, const QString& folder, const QString& code);
/// Puts the entry in the place of the one of `code`. A new name takes the document along: refused when a file of that
/// name is there already.
std::optional<QString> replaceCatalogueEntry(OfficeCatalogue& catalogue, const QString& folder, const QString& code,
                                             CatalogueEntry entry);

} // namespace orbelin::office
