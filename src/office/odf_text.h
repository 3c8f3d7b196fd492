#pragma once

#include "office/merge_data.h"
#include "office/odf_package.h"

#include <QDateTime>
#include <QDomDocument>
#include <vector>

/// An ODF text document held as its package and its parsed content, and the merge of such a document with data.
///
/// Merge fields are the document's database fields (`text:database-display`, named by their column) and user fields
/// (`text:user-field-get`), matched to the merge data by name without regard to case. A form letter repeats the whole
/// body once per row, each copy on a new page; a list repeats each table row, or else each paragraph, that holds a
/// field of the rows. Fields whose name begins with "_" are the same for every row and never make a part repeat.
namespace orbelin::office {

enum class MergeKind { FormLetter, List };

class OdfText {
public:
    /// Throws FileError for a package whose content or styles are no well-formed XML.
    explicit OdfText(OdfPackage package);
    static OdfText load(const QString& path);
    /// An empty letter of our own: one blank paragraph on an A4 page.
    static OdfText blank();

    /// The package with the content and styles as they stand now, every part in the document's version.
    OdfPackage package() const;
    /// The ODF version that the content declares, else that of the styles; "1.2" for a document that declares none.
    QString version() const;
    void save(const QString& path) const;

    QDomDocument& content() { return m_content; }
    const QDomDocument& content() const { return m_content; }
    const QDomDocument& styles() const { return m_styles; }
    const OdfPackage& files() const { return m_package; }

    /// The names of the merge fields, each once, in the order in which they first appear.
    QStringList fieldNames() const;
    /// The text of the body, paragraphs separated by new lines, for the checks of the tests and the fuzz target.
    QString plainText() const;

    /// The body's parts, after its declarations.
    QDomElement body() const;

private:
    friend void prependLetters(OdfText& letter, const std::vector<OdfText>& earlier);
    friend OdfText merge(const OdfText& main, const MergeData& data, MergeKind kind, const QDateTime& made);
    friend QString firstMasterPage(const OdfText& document);
    using Namespaces = QList<std::pair<QString, QString>>;

    OdfPackage m_package;
    QDomDocument m_content;
    QDomDocument m_styles;
    /// The prefixes and namespaces that each part uses, gathered once as it is read.
    Namespaces m_contentSpaces;
    Namespaces m_styleSpaces;
};

/// The master page that a paragraph or table asks for through its style or a parent of it; empty for none.
QString masterPageOf(const OdfText& document, const QDomElement& part);

/// The master page on which the body begins: the one that its first paragraph or table asks for, else "Standard",
/// else the first; empty for a document without master pages.
QString firstMasterPage(const OdfText& document);

/// The main document merged with every row of `data`. With no rows, the fields are emptied. Each letter of a form
/// letter begins on the master page of the main document's first page, with its own page numbers and count. What
/// described the main document rather than the letter is left out or renewed: its preview, its statistics and history,
/// its dates, which become `made` when given.
OdfText merge(const OdfText& main, const MergeData& data, MergeKind kind, const QDateTime& made = {});

/// `earlier` placed before the body of `letter`, each beginning on a new page: the letters that were kept to go
/// before the next one. Their own automatic styles come with them, renamed where the letter uses the same names.
void prependLetters(OdfText& letter, const std::vector<OdfText>& earlier);

} // namespace orbelin::office
