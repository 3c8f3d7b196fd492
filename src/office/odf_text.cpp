/*
 * Turns the content and style parts of an ODF text into DOM trees, fills their fields from rows of
 * data, and writes the trees back into a package. A document comes in through the constructor,
 * which parses both parts and notes their namespaces; `merge` works on cloned trees and either
 * repeats the whole body for each row or only the table rows and paragraphs that hold fields.
 * `package` serialises the trees over the entries they were read from and makes the manifest last.
 * QDom handles share their nodes, so a change made through a copied handle shows in the tree it
 * came from, and helpers here alter their arguments that way.
 */
#include "office/odf_text.h"

#include "office/odf_names.h"
#include "platform/files/file_error.h"
#include "platform/files/xml_depth.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <ranges>

namespace orbelin::office {
namespace {

constexpr auto textMime = "application/vnd.oasis.opendocument.text";

/// Stands for white space between two tags, which the DOM would drop, while inside a paragraph it is one blank.
constexpr char16_t spaceMark = u'\uE000';

// The elements in which a blank between two tags is part of the text. Elsewhere, as between two
// paragraphs or table cells, it is only layout of the XML.
bool holdsText(const QDomNode& node)
{
    const QString name = node.localName();
    return node.namespaceURI() == ns::text && (name == "p" || name == "h" || name == "span" || name == "a");
}

// Undoes the marks that `parse` put in. Between two spans of one paragraph the mark becomes a
// blank, so "Dear" and "Sir" in spans of their own stay apart; between two paragraphs it is
// removed. The next sibling is taken first, because a removed node no longer leads to it.
void restoreSpaces(QDomNode node)
{
    for (QDomNode n = node.firstChild(); !n.isNull();) {
        QDomNode next = n.nextSibling();
        if (n.isText() && n.nodeValue() == QString(QChar(spaceMark))) {
            if (holdsText(node))
                n.setNodeValue(" ");
            else
                node.removeChild(n);
        } else if (n.isElement()) {
            restoreSpaces(n);
        }
        n = next;
    }
}

// Makes the DOM tree of one part, keeping the blanks that matter. The white space between tags is
// replaced by a mark before parsing and put right by restoreSpaces afterwards; `part` only names
// the source in errors.
QDomDocument parse(const QByteArray& xml, const QString& part)
{
    static const QRegularExpression between(">[ \t\r\n]+<");
    QString text = QString::fromUtf8(xml);
    // On the text that the parser reads, which does not follow a declared encoding as a reader of bytes does.
    checkXmlDepth(text, part);
    static const QRegularExpression rootTag("<[A-Za-z_]");
    // The first "<" followed by a letter or underscore is the root's tag, as "<?xml" and "<!--" do
    // not match. Before the root XML allows no text, so a mark put there would make the part
    // unreadable.
    const qsizetype root = text.indexOf(rootTag);
    if (root >= 0)
        text = text.left(root) + text.mid(root).replace(between, QString(">") + QChar(spaceMark) + "<");
    QDomDocument document;
    QString error;
    int line = 0;
    // The `true` asks for namespace processing, without which localName and namespaceURI, used
    // throughout here, would be empty.
    if (!document.setContent(text, true, &error, &line))
        throw FileError::reading(part, QString("%1 (regel %2)").arg(error).arg(line));
    restoreSpaces(document);
    return document;
}

// Finds the child or creates it, so calling it may change the tree. The search uses the local part
// of the qualified name: "office:automatic-styles" is looked up as "automatic-styles" in `space`.
QDomElement ensureChild(QDomDocument& document, QDomElement parent, const QString& space, const QString& qualified,
                        bool first = false)
{
    const QString local = qualified.section(':', 1);
    QDomElement found = child(parent, space, local);
    if (found.isNull()) {
        found = document.createElementNS(space, qualified);
        if (first)
            parent.insertBefore(found, parent.firstChild());
        else
            parent.appendChild(found);
    }
    return found;
}

bool isField(const QDomElement& e)
{
    return e.namespaceURI() == ns::text && (e.localName() == "database-display" || e.localName() == "user-field-get");
}

// The two kinds of field keep their name in different attributes. A field without that attribute
// has an empty name.
QString fieldName(const QDomElement& e)
{
    return e.localName() == "database-display" ? e.attributeNS(ns::text, "column-name")
                                               : e.attributeNS(ns::text, "name");
}

/// The declarations that open a body and stay once, however often the body is repeated.
bool isDeclaration(const QDomElement& e)
{
    static const QSet<QString> names{"sequence-decls",
                                     "variable-decls",
                                     "user-field-decls",
                                     "dde-connection-decls",
                                     "alphabetical-index-auto-mark-file",
                                     "forms",
                                     "calculation-settings",
                                     "content-validations",
                                     "label-ranges",
                                     "tracked-changes"};
    return names.contains(e.localName());
}

// Gathers the fields below `node` in document order; `node` itself is not tested, and what lies
// inside a field is not searched. Callers fill the fields after gathering, since filling takes
// them out of the tree that is being walked here.
void collectFields(const QDomNode& node, std::vector<QDomElement>& into)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        if (isField(e))
            into.push_back(e);
        else
            collectFields(e, into);
    }
}

/// Puts the value in place of the field, keeping line breaks.
void fill(QDomDocument& document, QDomElement field, const QString& value)
{
    QDomNode parent = field.parentNode();
    // The new text is put before the field and the field removed after it, so that it stands just
    // where the field stood. An empty value leaves nothing in its place.
    if (!value.contains('\n') && !value.contains('\r')) {
        if (!value.isEmpty())
            parent.insertBefore(document.createTextNode(value), field);
        parent.removeChild(field);
        return;
    }
    // Line breaks are elements in ODF, not characters. "a\r\n\nb" splits into "a", "" and "b" and
    // becomes a, two break elements and b; the empty line adds no text node.
    const QStringList lines = QString(value).replace("\r\n", "\n").split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            parent.insertBefore(document.createElementNS(ns::text, "text:line-break"), field);
        if (!lines[i].isEmpty())
            parent.insertBefore(document.createTextNode(lines[i]), field);
    }
    parent.removeChild(field);
}

/// Field positions, resolved once for all rows.
class Filler {
public:
    // Keeps a reference, so the data must outlive the filler, and its columns must stay as they
    // are, since their positions are remembered.
    explicit Filler(const MergeData& data) : m_data(data) {}

    void fill(QDomDocument& document, const QDomNode& part, std::size_t row)
    {
        std::vector<QDomElement> fields;
        collectFields(part, fields);
        for (QDomElement& field : fields)
            office::fill(document, field, valueOf(fieldName(field), row));
    }

    // Looks a column up once by name and remembers the result, also when it is negative for an
    // unknown name. An unknown column or a row past the end gives an empty value, so filling with
    // row 0 of data without rows empties the fields.
    QString valueOf(const QString& name, std::size_t row)
    {
        auto column = m_columns.find(name);
        if (column == m_columns.end())
            column = m_columns.insert(name, m_data.indexOf(name));
        if (*column < 0 || row >= m_data.rows.size())
            return {};
        return MergeData::text(m_data.rows[row][static_cast<std::size_t>(*column)]);
    }

private:
    const MergeData& m_data;
    QHash<QString, int> m_columns;
};

QDomElement automaticStyles(QDomDocument& content)
{
    QDomElement root = content.documentElement();
    return ensureChild(content, root, ns::office, "office:automatic-styles");
}

/// A paragraph or table that begins a new page, through an automatic style of its own. With `master`, the page is
/// the first of that master page, numbered 1, as a letter of a form letter begins.
void startPage(QDomDocument& content, QDomElement part, int& counter, const QString& master = {})
{
    const bool isTable = part.namespaceURI() == ns::table;
    const QString family = isTable ? "table" : "paragraph";
    const QString properties = isTable ? "style:table-properties" : "style:paragraph-properties";
    const QString space = isTable ? ns::table : ns::text;
    const QString current = part.attributeNS(space, "style-name");
    QDomElement styles = automaticStyles(content);
    QDomElement style;
    // A clone of the part's automatic style keeps its other formatting, and leaves the original as
    // it is for other parts that use it. When the name is not among the automatic styles, a new
    // style is made below that takes it as its parent.
    for (QDomElement e = styles.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (!current.isEmpty() && e.attributeNS(ns::style, "name") == current)
            style = e.cloneNode(true).toElement();
    if (style.isNull()) {
        style = content.createElementNS(ns::style, "style:style");
        style.setAttributeNS(ns::style, "style:family", family);
        if (!current.isEmpty())
            style.setAttributeNS(ns::style, "style:parent-style-name", current);
    }
    // The names in use are gathered anew at each call, while `counter` runs on through the
    // caller's calls. With "PageStart1" already in the document, the first style made here is
    // "PageStart2".
    QSet<QString> taken;
    for (QDomElement e = styles.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        taken.insert(e.attributeNS(ns::style, "name"));
    QString name;
    do
        name = QString("PageStart%1").arg(++counter);
    while (taken.contains(name));
    style.setAttributeNS(ns::style, "style:name", name);
    QDomElement props = ensureChild(content, style, ns::style, properties);
    if (master.isEmpty()) {
        props.setAttributeNS(ns::fo, "fo:break-before", "page");
    } else {
        // A master page of its own begins a page by itself.
        style.setAttributeNS(ns::style, "style:master-page-name", master);
        props.setAttributeNS(ns::style, "style:page-number", "1");
        props.removeAttributeNS(ns::fo, "break-before");
    }
    styles.appendChild(style);
    part.setAttributeNS(space, isTable ? "table:style-name" : "text:style-name", name);
}

// A null element when the body holds nothing but declarations.
QDomElement firstPart(const QDomElement& body)
{
    for (QDomElement e = body.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (!isDeclaration(e))
            return e;
    return {};
}

// The kinds of element to which startPage can give a style with a page break. Before others, such
// as a list or a section, callers put an empty paragraph to carry it.
bool beginsPage(const QDomElement& e)
{
    return (e.namespaceURI() == ns::text && (e.localName() == "p" || e.localName() == "h")) ||
           (e.namespaceURI() == ns::table && e.localName() == "table");
}

/// The nearest table row, else the nearest paragraph, that holds the field.
QDomElement repeatedPart(const QDomElement& field)
{
    QDomElement paragraph;
    // Climbs to the root, and a table row met on the way wins over a paragraph met earlier: a
    // field in a paragraph of a table cell gives the row, not the paragraph. In nested tables it
    // is the inner row. A field outside both gives a null element.
    for (QDomNode n = field.parentNode(); !n.isNull() && n.isElement(); n = n.parentNode()) {
        const QDomElement e = n.toElement();
        if (e.namespaceURI() == ns::table && e.localName() == "table-row")
            return e;
        if (paragraph.isNull() && e.namespaceURI() == ns::text && (e.localName() == "p" || e.localName() == "h"))
            paragraph = e;
    }
    return paragraph;
}

/// The master pages of the styles, by name.
QHash<QString, QDomElement> mastersOf(const QDomDocument& styles)
{
    // `child` gives a null element for a null parent, so styles without master pages, or no styles
    // at all, give an empty hash.
    QHash<QString, QDomElement> masters;
    for (QDomElement e = child(child(styles.documentElement(), ns::office, "master-styles"), ns::style, "master-page");
         !e.isNull(); e = e.nextSiblingElement())
        masters.insert(e.attributeNS(ns::style, "name"), e);
    return masters;
}

/// The master page named and those that follow it as the next, each once.
QStringList masterChain(const QHash<QString, QDomElement>& masters, QString name)
{
    // Stops at a name that is unknown, empty or already in the chain, so pages that follow each
    // other in a circle end it: A, then B, then A again gives A and B.
    QStringList chain;
    while (masters.contains(name) && !chain.contains(name)) {
        chain << name;
        name = masters.value(name).attributeNS(ns::style, "next-style-name");
    }
    return chain;
}

bool countsPages(const QDomElement& e)
{
    return !e.elementsByTagNameNS(ns::text, "page-count").isEmpty();
}

/// The last paragraph of a part, however deep in it; a null element when it has none.
QDomElement lastParagraph(const QDomElement& part)
{
    // Searches from the back, and takes a paragraph as soon as it meets one, without looking for
    // paragraphs nested inside it. For a table this is the last paragraph of the last cell that
    // has one.
    if (part.namespaceURI() == ns::text && (part.localName() == "p" || part.localName() == "h"))
        return part;
    for (QDomElement e = part.lastChildElement(); !e.isNull(); e = e.previousSiblingElement())
        if (const QDomElement found = lastParagraph(e); !found.isNull())
            return found;
    return {};
}

/// Copies of the master pages of `chain` for the letter of that number, each naming the copy of the next and
/// counting the pages up to the mark `end`; the name of the copy of the first.
QString copyMasters(QDomDocument& styles, const QHash<QString, QDomElement>& masters, const QStringList& chain,
                    std::size_t letter, const QString& end, QSet<QString>& taken)
{
    // All new names are settled before anything is copied, because a copy may have to name a page
    // that comes later in the chain, or itself. For letter 2 the page "Standard" becomes
    // "Brief2_Standard", or "Brief2_1_Standard" when that name is taken.
    QHash<QString, QString> renamed;
    for (const QString& name : chain) {
        QString copy;
        for (int n = 0; copy.isEmpty() || taken.contains(copy); ++n)
            copy = QString("Brief%1%2_%3").arg(letter).arg(n ? "_" + QString::number(n) : QString(), name);
        taken.insert(copy);
        renamed.insert(name, copy);
    }
    QDomElement masterStyles = child(styles.documentElement(), ns::office, "master-styles");
    for (const QString& name : chain) {
        QDomElement copy = masters[name].cloneNode(true).toElement();
        copy.setAttributeNS(ns::style, "style:name", renamed[name]);
        const QString shown = copy.attributeNS(ns::style, "display-name", name);
        copy.setAttributeNS(ns::style, "style:display-name", QString("%1 (brief %2)").arg(shown).arg(letter));
        const QString next = copy.attributeNS(ns::style, "next-style-name");
        // A next page outside the chain keeps its name; masterChain has followed each name that
        // exists, so that can only be a page the styles do not have.
        if (renamed.contains(next))
            copy.setAttributeNS(ns::style, "style:next-style-name", renamed[next]);
        // A QDomNodeList follows the tree and would shrink while its fields are replaced, so the
        // elements are first copied to a vector.
        const QDomNodeList counts = copy.elementsByTagNameNS(ns::text, "page-count");
        std::vector<QDomElement> fields;
        for (int i = 0; i < counts.count(); ++i)
            fields.push_back(counts.item(i).toElement());
        for (QDomElement& field : fields) {
            // A reference to the page on which the mark stands. Since each letter begins at page
            // 1, the page of its last paragraph is its number of pages. The old field's text goes
            // along as the text shown until the reference is updated.
            QDomElement reference = styles.createElementNS(ns::text, "text:bookmark-ref");
            reference.setAttributeNS(ns::text, "text:reference-format", "page");
            reference.setAttributeNS(ns::text, "text:ref-name", end);
            reference.appendChild(styles.createTextNode(field.text()));
            field.parentNode().replaceChild(reference, field);
        }
        masterStyles.appendChild(copy);
    }
    return renamed.value(chain.value(0));
}

/// Whether the master page has a header or footer of its own for its first page.
bool hasFirstPageParts(const QDomElement& master)
{
    return !child(master, ns::style, "header-first").isNull() || !child(master, ns::style, "footer-first").isNull();
}

/// A copy of the master page under a name of its own, shown as `shown` after the master page's own name.
QDomElement copyOf(const QDomElement& master, const QString& suffix, const QString& shown, QSet<QString>& taken)
{
    // Appends a number only when the plain name is taken: "Standard" with the suffix "Eerste"
    // gives "Standard_Eerste", then "Standard_Eerste1". The copy is not yet in the tree; the
    // caller changes it and adds it.
    const QString name = master.attributeNS(ns::style, "name");
    QString copyName;
    for (int n = 0; copyName.isEmpty() || taken.contains(copyName); ++n)
        copyName = QString("%1_%2%3").arg(name, suffix, n ? QString::number(n) : QString());
    taken.insert(copyName);
    QDomElement copy = master.cloneNode(true).toElement();
    copy.setAttributeNS(ns::style, "style:name", copyName);
    copy.setAttributeNS(ns::style, "style:display-name",
                        QString("%1 (%2)").arg(master.attributeNS(ns::style, "display-name", name), shown));
    return copy;
}

/// Master pages for the letters, where the main document's first master page has a header or footer of its own for
/// its first page: a word processor shows those on the first page of the document, and on a page where the master
/// page changes, but not on a letter that begins on the same master page as the one before it. One copy shows them
/// on all its pages and names the other as the next, which has none of them; the name of the first.
QString firstPageMasters(QDomDocument& styles, const QDomElement& master, QSet<QString>& taken)
{
    QDomElement first = copyOf(master, "Eerste", "eerste blad", taken);
    QDomElement later = copyOf(master, "Vervolg", "vervolg", taken);
    const QString name = master.attributeNS(ns::style, "name");
    const QString next = master.attributeNS(ns::style, "next-style-name");
    // The first page leads to the later one, which leads to itself unless the master page named
    // another as its next. A lone "Standard" gives "Standard_Eerste", then "Standard_Vervolg" for
    // the pages after it.
    first.setAttributeNS(ns::style, "style:next-style-name", later.attributeNS(ns::style, "name"));
    later.setAttributeNS(ns::style, "style:next-style-name",
                         next.isEmpty() || next == name ? later.attributeNS(ns::style, "name") : next);
    for (const QString& band : {QString("header"), QString("footer")}) {
        // The later pages lose the band meant for the first page and keep the ordinary ones.
        if (const QDomElement own = child(later, ns::style, band + "-first"); !own.isNull())
            later.removeChild(own);
        const QDomElement own = child(first, ns::style, band + "-first");
        if (own.isNull())
            continue;
        // In the copy for the first page, its special band takes over from the ordinary one and
        // the one for left pages, which therefore go. A band without a first-page form stays as it
        // is.
        for (const QString& replaced : {band, band + "-left"})
            if (const QDomElement old = child(first, ns::style, replaced); !old.isNull())
                first.removeChild(old);
        QDomElement shown = styles.createElementNS(ns::style, "style:" + band);
        // appendChild moves a node out of its old parent, so the loop ends when `own` is empty.
        while (!own.firstChild().isNull())
            shown.appendChild(own.firstChild());
        first.replaceChild(shown, own);
    }
    QDomElement masters = child(styles.documentElement(), ns::office, "master-styles");
    masters.appendChild(first);
    masters.appendChild(later);
    return first.attributeNS(ns::style, "name");
}

/// Each letter of a form letter begins on the master page of the main document's first page, numbered 1. Where the
/// header or footer counts the pages, each letter gets copies of the master pages of its own, in which the count is
/// the page of a mark at the letter's end: the word processor counts the pages of the document, and the letter is
/// only part of it.
void startLetters(OdfText& letter, QDomDocument& styles, const std::vector<std::vector<QDomElement>>& letters)
{
    QDomDocument& content = letter.content();
    QDomElement body = letter.body();
    // `masters` and `taken` describe the styles before this function adds to them. The first
    // serves to find the pages to copy, the second grows with each name given out, so that copies
    // for different letters cannot clash.
    QHash<QString, QDomElement> masters = mastersOf(styles);
    QString first = firstMasterPage(letter);
    QSet<QString> taken(masters.keyBegin(), masters.keyEnd());
    if (masters.contains(first) && hasFirstPageParts(masters[first])) {
        first = firstPageMasters(styles, masters[first], taken);
        // Read again, so that the chain below can follow the two pages just added.
        masters = mastersOf(styles);
    }
    const QStringList chain = masterChain(masters, first);
    // Copies for each letter are needed only when some page that a letter can reach shows the
    // count; otherwise all letters share the same master pages.
    const bool counted = std::ranges::any_of(chain, [&](const QString& name) { return countsPages(masters[name]); });
    QSet<QString> marks;
    for (const QDomNodeList found = content.elementsByTagNameNS(ns::text, "bookmark");
         const int i : std::views::iota(0, found.count()))
        marks.insert(found.item(i).toElement().attributeNS(ns::text, "name"));
    // Shared by the calls to startPage, so that it does not try used numbers again for each
    // letter.
    int counter = 0;
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const std::vector<QDomElement>& parts = letters[k];
        if (parts.empty())
            continue;
        QString master = first;
        QDomElement end = lastParagraph(parts.back());
        // A letter without a paragraph has no place for the mark, and begins on the shared master
        // page instead.
        if (counted && !end.isNull()) {
            QString mark;
            // Letters are numbered from 1, rows from 0: the first gets "Brief1Einde", or
            // "Brief1Einde1" when the document already has a bookmark of that name.
            for (int n = 0; mark.isEmpty() || marks.contains(mark); ++n)
                mark = QString("Brief%1Einde%2").arg(k + 1).arg(n ? QString::number(n) : QString());
            marks.insert(mark);
            QDomElement bookmark = content.createElementNS(ns::text, "text:bookmark");
            bookmark.setAttributeNS(ns::text, "text:name", mark);
            end.appendChild(bookmark);
            master = copyMasters(styles, masters, chain, k + 1, mark, taken);
        }
        // Without a master page, the first letter begins the document as it is, and the others on a new page.
        if (master.isEmpty() && k == 0)
            continue;
        QDomElement start = parts.front();
        // The style of a list or section cannot carry the page break, so an empty paragraph goes
        // before it and takes it.
        if (!beginsPage(start)) {
            start = content.createElementNS(ns::text, "text:p");
            body.insertBefore(start, parts.front());
        }
        startPage(content, start, counter, master);
    }
}

// Repeats the whole body for each row. The declarations stay outside the repeated parts, and the
// order of steps matters: copy the unfilled parts, fill the copies, set their first pages, and
// only then remove the originals.
void mergeFormLetter(OdfText& letter, QDomDocument& styles, const MergeData& data, Filler& filler)
{
    QDomDocument& content = letter.content();
    QDomElement body = letter.body();
    std::vector<QDomElement> parts;
    for (QDomElement e = body.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (!isDeclaration(e))
            parts.push_back(e);
    // With one row the body is filled in place, without copies or a new first page. Without rows
    // the same step empties the fields.
    if (data.rows.size() <= 1) {
        filler.fill(content, body, 0);
        return;
    }
    std::vector<std::vector<QDomElement>> letters;
    for (std::size_t row = 0; row < data.rows.size(); ++row) {
        std::vector<QDomElement> copies;
        // Each copy goes before the first original, so the letters come in the order of the rows.
        // For parts A and B and two rows the body reads A1 B1 A2 B2 A B until the originals are
        // removed.
        for (const QDomElement& part : parts)
            copies.push_back(body.insertBefore(part.cloneNode(true), parts.front()).toElement());
        for (QDomElement& copy : copies)
            filler.fill(content, copy, row);
        letters.push_back(std::move(copies));
    }
    startLetters(letter, styles, letters);
    for (QDomElement& part : parts)
        body.removeChild(part);
}

// Repeats only the table rows and paragraphs that hold fields, once for each row of data, and
// leaves the rest of the document standing once.
void mergeList(OdfText& letter, const MergeData& data, Filler& filler)
{
    QDomDocument& content = letter.content();
    QDomElement body = letter.body();
    std::vector<QDomElement> fields;
    collectFields(body, fields);
    std::vector<QDomElement> repeated;
    for (const QDomElement& field : fields) {
        // A name that begins with "_" does not make its surroundings repeat. Inside a part that
        // repeats for another field it is filled with each row; elsewhere the last step fills it.
        if (fieldName(field).startsWith('_'))
            continue;
        const QDomElement part = repeatedPart(field);
        // Several fields often share one table row, which must be repeated once and not once for
        // each field.
        if (!part.isNull() && std::ranges::find(repeated, part) == repeated.end())
            repeated.push_back(part);
    }
    // A part inside another repeated part repeats with it.
    std::erase_if(repeated, [&](const QDomElement& part) {
        for (QDomNode n = part.parentNode(); !n.isNull(); n = n.parentNode())
            if (std::ranges::find(repeated, n) != repeated.end())
                return true;
        return false;
    });
    for (QDomElement& part : repeated) {
        QDomNode parent = part.parentNode();
        // The copies go before the original in the order of the data, and the original then
        // leaves. Without data the part disappears altogether.
        for (std::size_t row = 0; row < data.rows.size(); ++row) {
            QDomNode copy = parent.insertBefore(part.cloneNode(true), part);
            filler.fill(content, copy, row);
        }
        parent.removeChild(part);
    }
    // What is left are fields outside the repeated parts, which take their value from the first
    // row, or become empty when there is none.
    filler.fill(content, body, 0);
}

/// The media type of a part, as the manifest lists it.
QByteArray mediaType(const QString& name)
{
    // Goes by the extension, in any case: "Pictures/A.PNG" gives "image/png". An unknown extension
    // gives an empty type, which the manifest then lists as such.
    static const QHash<QString, QByteArray> byExtension{
        {"xml", "text/xml"},    {"rdf", "application/rdf+xml"}, {"png", "image/png"},     {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"}, {"gif", "image/gif"},           {"svg", "image/svg+xml"}, {"bmp", "image/bmp"},
        {"tif", "image/tiff"},  {"tiff", "image/tiff"},         {"wmf", "image/x-wmf"},   {"emf", "image/x-emf"}};
    return byExtension.value(name.section('.', -1).toLower());
}

/// The manifest of what the package holds, in the version of its parts: a word processor refuses a package whose
/// manifest names another version than its content.
QByteArray manifest(const OdfPackage& package, const QString& version)
{
    const QByteArray mime = package.has("mimetype") ? package.entry("mimetype").trimmed() : QByteArray(textMime);
    const QByteArray versioned = " manifest:version=\"" + version.toHtmlEscaped().toUtf8() + "\"";
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"" +
                     versioned + ">\n <manifest:file-entry manifest:full-path=\"/\"" + versioned +
                     " manifest:media-type=\"" + QString::fromUtf8(mime).toHtmlEscaped().toUtf8() + "\"/>\n";
    // The "mimetype" entry and what lies in META-INF, the manifest among them, are not listed.
    // Names are escaped, since they stand inside attributes.
    for (const OdfEntry& item : package.entries())
        if (item.name != "mimetype" && !item.name.startsWith("META-INF/"))
            xml += " <manifest:file-entry manifest:full-path=\"" + item.name.toHtmlEscaped().toUtf8() +
                   "\" manifest:media-type=\"" + mediaType(item.name) + "\"/>\n";
    return xml + "</manifest:manifest>\n";
}

/// The part with `version` as the office version of its root element, which declares the office namespace; a part
/// that does not is left as it is.
QByteArray withVersion(const QByteArray& xml, const QString& version)
{
    // Changes the text of the root's start tag only, without parsing and writing the whole part,
    // so that the rest of it keeps its form.
    const QString text = QString::fromUtf8(xml);
    QXmlStreamReader reader(text);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (reader.tokenType() != QXmlStreamReader::StartElement)
        return xml;
    QString prefix;
    for (const QXmlStreamNamespaceDeclaration& declared : reader.namespaceDeclarations())
        if (declared.namespaceUri() == ns::office)
            prefix = declared.prefix().toString();
    if (prefix.isEmpty())
        return xml;
    // After a start element the reader stands just past its ">". A bare "<" cannot occur in an
    // attribute value, so the last one before that point opens the tag.
    const qsizetype end = reader.characterOffset();
    const qsizetype start = text.lastIndexOf('<', end - 1);
    QString tag = text.mid(start, end - start);
    static const QRegularExpression closing(R"(\s*/?>$)");
    const QRegularExpression present("\\s" + QRegularExpression::escape(prefix) +
                                     R"(:version\s*=\s*("[^"]*"|'[^']*'))");
    // Begins with a blank, because `present` matches the white space before an existing attribute
    // too, and a new one is put straight after the last, before ">" or "/>".
    const QString attribute = QString(" %1:version=\"%2\"").arg(prefix, version.toHtmlEscaped());
    if (tag.contains(present))
        tag.replace(present, attribute);
    else
        tag.insert(tag.indexOf(closing), attribute);
    return (text.left(start) + tag + text.mid(end)).toUtf8();
}

// Notes prefix and namespace of the elements and attributes below `node`. The first namespace met
// for a prefix wins, also over one already in the list, and names without a prefix are passed
// over.
void gatherNamespaces(const QDomNode& node, QList<std::pair<QString, QString>>& into)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        auto note = [&](const QString& prefix, const QString& uri) {
            if (!prefix.isEmpty() && !uri.isEmpty() &&
                std::ranges::none_of(into, [&](const auto& known) { return known.first == prefix; }))
                into.push_back({prefix, uri});
        };
        note(n.prefix(), n.namespaceURI());
        const QDomNamedNodeMap attributes = n.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            note(attributes.item(i).prefix(), attributes.item(i).namespaceURI());
        gatherNamespaces(n, into);
    }
}

/// The element's attributes, less the namespace declarations, which the writer makes itself; with `version`, that
/// office version in place of its own.
void writeAttributes(QXmlStreamWriter& xml, const QDomElement& e, const QString* version = nullptr)
{
    // The given version is written first and the element's own skipped below, as an attribute may
    // occur only once. A null pointer leaves the element's own in place.
    if (version)
        xml.writeAttribute(ns::office, "version", *version);
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        if (a.name().startsWith("xmlns") || (version && a.namespaceURI() == ns::office && a.localName() == "version"))
            continue;
        if (a.namespaceURI().isEmpty())
            xml.writeAttribute(a.name(), a.value());
        else
            xml.writeAttribute(a.namespaceURI(), a.localName(), a.value());
    }
}

// Writes the children of `node`, not `node` itself. Only text and elements are written, so
// comments and processing instructions do not come back.
void writeNode(QXmlStreamWriter& xml, const QDomNode& node)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText()) {
            xml.writeCharacters(n.nodeValue());
        } else if (n.isElement()) {
            const QDomElement e = n.toElement();
            if (e.namespaceURI().isEmpty())
                xml.writeStartElement(e.tagName());
            else
                xml.writeStartElement(e.namespaceURI(), e.localName());
            writeAttributes(xml, e);
            writeNode(xml, e);
            xml.writeEndElement();
        }
    }
}

/// The part as XML, with every namespace declared once on its root, where word processors expect them.
QList<std::pair<QString, QString>> namespacesOf(const QDomDocument& document)
{
    // These are in the list even when the document does not use them yet, so that elements and
    // attributes added in a merge find a declared prefix. Being first, they also win over another
    // meaning that the document gives to the same prefix.
    QList<std::pair<QString, QString>> spaces{{"office", ns::office}, {"style", ns::style}, {"text", ns::text},
                                              {"table", ns::table},   {"draw", ns::draw},   {"fo", ns::fo},
                                              {"xlink", ns::xlink},   {"svg", ns::svg}};
    gatherNamespaces(document, spaces);
    return spaces;
}

// The caller passes the namespaces, as gathering them walks the whole tree. An empty `version`
// keeps the one that the root has.
QByteArray serialised(const QDomDocument& document, const QList<std::pair<QString, QString>>& spaces,
                      const QString& version = {})
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    const QDomElement root = document.documentElement();
    // Declared before the root is opened, they go on the root, and the root takes its own prefix among them: opened
    // first, it would get a made-up prefix, declared a second time when the document is written again.
    for (const auto& [prefix, uri] : spaces)
        xml.writeNamespace(uri, prefix);
    xml.writeStartElement(root.namespaceURI(), root.localName());
    writeAttributes(xml, root, version.isEmpty() ? nullptr : &version);
    writeNode(xml, root);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

/// The main document's description made the letter's: what it says of the main document's pages, words, editing,
/// printing, author and dates leaves, and the letter is dated `made` when given. Its title, subject, keywords and the
/// user's own items stay, for the fields that show them. Empty for a description that is no XML.
QByteArray renewedMeta(const QByteArray& xml, const QDateTime& made)
{
    QDomDocument meta;
    try {
        meta = parse(xml, "meta.xml");
    } catch (const FileError&) {
        return {};
    }
    QDomElement items = child(meta.documentElement(), ns::office, "meta");
    if (items.isNull())
        return {};
    static const QSet<QString> aboutTheMain{"document-statistic", "editing-cycles", "editing-duration", "print-date",
                                            "printed-by",         "creation-date",  "initial-creator",  "generator"};
    // The next element is taken before the removal, after which the removed one has no sibling to
    // lead on to.
    for (QDomElement e = items.firstChildElement(); !e.isNull();) {
        const QDomElement next = e.nextSiblingElement();
        if ((e.namespaceURI() == ns::meta && aboutTheMain.contains(e.localName())) ||
            (e.namespaceURI() == ns::dc && (e.localName() == "date" || e.localName() == "creator")))
            items.removeChild(e);
        e = next;
    }
    auto add = [&](const QString& space, const QString& name, const QString& value) {
        QDomElement e = meta.createElementNS(space, name);
        e.appendChild(meta.createTextNode(value));
        items.appendChild(e);
    };
    // The old generator went with the removals above, so there is just one. The dates are added
    // only for a valid `made`; otherwise the letter has none.
    add(ns::meta, "meta:generator", "Orbelin");
    if (made.isValid()) {
        const QString stamp = made.toString("yyyy-MM-ddTHH:mm:ss");
        add(ns::meta, "meta:creation-date", stamp);
        add(ns::dc, "dc:date", stamp);
    }
    return serialised(meta, namespacesOf(meta));
}

} // namespace

// The entry "styles.xml" may be missing, which leaves a null document that `package` later passes
// over. A content part without a text body is refused here, so the other methods can count on
// `body`. The namespaces are gathered once and go along when the document is copied, which spares
// each letter of a merge a walk through its tree.
OdfText::OdfText(OdfPackage package) : m_package(std::move(package))
{
    m_content = parse(m_package.entry("content.xml"), "content.xml");
    if (m_package.has("styles.xml"))
        m_styles = parse(m_package.entry("styles.xml"), "styles.xml");
    if (body().isNull())
        throw FileError::reading("content.xml", "geen tekstdocument");
    m_contentSpaces = namespacesOf(m_content);
    m_styleSpaces = namespacesOf(m_styles);
}

OdfText OdfText::load(const QString& path)
{
    OdfPackage package = OdfPackage::load(path);
    try {
        return OdfText(std::move(package));
    } catch (const FileError& error) {
        // A part's failure names the document it came from.
        throw FileError(QDir::toNativeSeparators(path) + ": " + error.message());
    }
}

// The smallest document that the constructor takes: one empty paragraph in the style "Standard",
// on an A4 page with margins of 2 cm. It goes through the same parsing as a document from a file.
OdfText OdfText::blank()
{
    const QByteArray names =
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.2\"";
    OdfPackage package;
    package.setEntry("mimetype", textMime);
    package.setEntry("content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content " + names +
                                        "><office:automatic-styles/><office:body><office:text><text:p "
                                        "text:style-name=\"Standard\"/></office:text></office:body>"
                                        "</office:document-content>\n");
    package.setEntry("styles.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles " + names +
                         "><office:styles><style:default-style style:family=\"paragraph\"><style:text-properties "
                         "fo:font-size=\"11pt\" style:font-name=\"Liberation Serif\" fo:font-family=\"'Liberation "
                         "Serif'\"/></style:default-style><style:style style:name=\"Standard\" "
                         "style:family=\"paragraph\"/></office:styles><office:automatic-styles><style:page-layout "
                         "style:name=\"pm1\"><style:page-layout-properties fo:page-width=\"21cm\" "
                         "fo:page-height=\"29.7cm\" fo:margin-top=\"2cm\" fo:margin-bottom=\"2cm\" "
                         "fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/></style:page-layout>"
                         "</office:automatic-styles><office:master-styles><style:master-page "
                         "style:name=\"Standard\" style:page-layout-name=\"pm1\"/></office:master-styles>"
                         "</office:document-styles>\n");
    return OdfText(std::move(package));
}

// The content decides, then the styles; a document that declares no version in either counts as
// 1.2.
QString OdfText::version() const
{
    for (const QDomDocument* part : {&m_content, &m_styles}) {
        const QString declared = part->documentElement().attributeNS(ns::office, "version").trimmed();
        if (!declared.isEmpty())
            return declared;
    }
    return "1.2";
}

// Builds the package from a copy, so the entries kept in this object stay those that were read.
// After a change to the trees, their "content.xml" and "styles.xml" are out of date, and this is
// the way to get current ones. The manifest comes last, as it lists the entries that are there by
// then.
OdfPackage OdfText::package() const
{
    OdfPackage package = m_package;
    if (!package.has("mimetype"))
        package.setEntry("mimetype", textMime);
    // One version throughout: the document's own, which its content declares.
    const QString version = this->version();
    package.setEntry("content.xml", serialised(m_content, m_contentSpaces, version));
    if (!m_styles.isNull())
        package.setEntry("styles.xml", serialised(m_styles, m_styleSpaces, version));
    for (const char* part : {"meta.xml", "settings.xml"})
        if (package.has(part))
            package.setEntry(part, withVersion(package.entry(part), version));
    package.setEntry("META-INF/manifest.xml", manifest(package, version));
    return package;
}

void OdfText::save(const QString& path) const
{
    package().save(path);
}

// The element shares its nodes with the document, so changes made through it change the content,
// even though the method is const.
QDomElement OdfText::body() const
{
    return child(child(m_content.documentElement(), ns::office, "body"), ns::office, "text");
}

// Names that differ only in case count as one, in the spelling met first: "Naam" followed by
// "naam" gives "Naam".
QStringList OdfText::fieldNames() const
{
    std::vector<QDomElement> fields;
    collectFields(body(), fields);
    QStringList names;
    for (const QDomElement& field : fields)
        if (!names.contains(fieldName(field), Qt::CaseInsensitive))
            names << fieldName(field);
    return names;
}

QString OdfText::plainText() const
{
    QStringList paragraphs;
    // Stops at a paragraph and takes all the text inside it, so a paragraph nested in another adds
    // no line of its own. A std::function, because the lambda has to call itself.
    std::function<void(const QDomElement&)> walk = [&](const QDomElement& e) {
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.namespaceURI() == ns::text && (c.localName() == "p" || c.localName() == "h"))
                paragraphs << c.text();
            else
                walk(c);
        }
    };
    walk(body());
    return paragraphs.join('\n');
}

QString masterPageOf(const OdfText& document, const QDomElement& part)
{
    const bool table = part.namespaceURI() == ns::table;
    const QString family = table ? "table" : "paragraph";
    auto style = [&](const QString& wanted) {
        // Searches the content before the styles, and in each the automatic styles before the
        // named ones; the first with the right family and name is taken.
        for (const QDomDocument* piece : {&document.content(), &document.styles()})
            for (const char* group : {"automatic-styles", "styles"})
                for (QDomElement e = child(piece->documentElement(), ns::office, group).firstChildElement();
                     !e.isNull(); e = e.nextSiblingElement())
                    if (e.localName() == "style" && e.attributeNS(ns::style, "family") == family &&
                        e.attributeNS(ns::style, "name") == wanted)
                        return e;
        return QDomElement();
    };
    QString name = part.attributeNS(table ? ns::table : ns::text, "style-name");
    // Follows the parent styles until one names a master page. An unknown style gives a null
    // element without a parent and ends the loop, and the limit of 20 steps ends it for styles
    // that are each other's parent.
    for (int depth = 0; !name.isEmpty() && depth < 20; ++depth) {
        const QDomElement found = style(name);
        // Tests that the attribute is there, not that it has a value: an empty one ends the search
        // with no master page.
        if (found.hasAttributeNS(ns::style, "master-page-name"))
            return found.attributeNS(ns::style, "master-page-name");
        name = found.attributeNS(ns::style, "parent-style-name");
    }
    return {};
}

QString firstMasterPage(const OdfText& document)
{
    QDomElement first;
    for (QDomElement e = document.body().firstChildElement(); !e.isNull() && first.isNull(); e = e.nextSiblingElement())
        if (beginsPage(e))
            first = e;
    const QHash<QString, QDomElement> masters = mastersOf(document.styles());
    // The page that the first paragraph or table asks for counts only if the styles have it.
    // Otherwise "Standard" is taken, then the first master page there is, and the result is empty
    // when there are none.
    const QString asked = first.isNull() ? QString() : masterPageOf(document, first);
    if (masters.contains(asked))
        return asked;
    if (masters.contains("Standard"))
        return "Standard";
    const QDomElement any =
        child(child(document.styles().documentElement(), ns::office, "master-styles"), ns::style, "master-page");
    return any.attributeNS(ns::style, "name");
}

OdfText merge(const OdfText& main, const MergeData& data, MergeKind kind, const QDateTime& made)
{
    OdfText letter = main;
    // Copying the OdfText copied only handles to the same nodes. Without this clone, filling the
    // letter would change the main document and the next merge would find its fields gone.
    letter.content() = main.content().cloneNode(true).toDocument();
    Filler filler(data);
    if (kind == MergeKind::List) {
        mergeList(letter, data, filler);
    } else {
        // A form letter can add master pages, so its styles need a clone as well. A list leaves
        // the styles alone and goes on sharing them.
        letter.m_styles = main.m_styles.cloneNode(true).toDocument();
        mergeFormLetter(letter, letter.m_styles, data, filler);
    }
    // The preview shows the main document's fields; a word processor makes a new one when it saves the letter.
    letter.m_package.remove("Thumbnails");
    if (letter.m_package.has("meta.xml")) {
        // An empty result means that the description could not be read or has no items, and the
        // entry is then left out.
        const QByteArray meta = renewedMeta(letter.m_package.entry("meta.xml"), made);
        if (meta.isEmpty())
            letter.m_package.remove("meta.xml");
        else
            letter.m_package.setEntry("meta.xml", meta);
    }
    return letter;
}

// Puts the bodies of `earlier`, in their order, before the body of `letter`. Their automatic
// styles come along under new names; their named styles and master pages do not, so the styles of
// `letter` apply to them.
void prependLetters(OdfText& letter, const std::vector<OdfText>& earlier)
{
    QDomDocument& content = letter.content();
    QDomElement body = letter.body();
    QDomElement styles = automaticStyles(content);
    // Taken before anything is inserted. Each copied part goes before this element, which keeps
    // them in order and after the letter's own declarations.
    QDomElement anchor = firstPart(body);
    int counter = 0;
    int prefix = 0;
    for (const OdfText& other : earlier) {
        // Copied elements may use prefixes that this letter has not declared. A prefix that it
        // already knows keeps its meaning.
        for (const auto& space : other.m_contentSpaces)
            if (std::ranges::none_of(letter.m_contentSpaces,
                                     [&](const auto& known) { return known.first == space.first; }))
                letter.m_contentSpaces.push_back(space);
        // Automatic names such as "P1" occur in many documents with different contents. The tag
        // keeps them apart: "P1" of the second earlier document becomes "Kept2_P1".
        const QString tag = QString("Kept%1_").arg(++prefix);
        QSet<QString> renamed;
        const QDomElement theirs = child(other.content().documentElement(), ns::office, "automatic-styles");
        for (QDomElement e = theirs.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // A node belongs to its document, so it is imported as a deep copy, which also leaves
            // the earlier letter unchanged.
            QDomElement copy = content.importNode(e, true).toElement();
            renamed.insert(copy.attributeNS(ns::style, "name"));
            copy.setAttributeNS(ns::style, "style:name", tag + copy.attributeNS(ns::style, "name"));
            styles.appendChild(copy);
        }
        std::function<void(QDomElement)> rename = [&](QDomElement e) {
            const QDomNamedNodeMap attributes = e.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                QDomAttr attribute = attributes.item(i).toAttr();
                // The ending covers the style attributes of paragraphs, tables, spans and pictures
                // alike. Only values that name an automatic style of that document change; a
                // reference to a named style such as "Standard" stays.
                if (attribute.localName().endsWith("style-name") && renamed.contains(attribute.value()))
                    attribute.setValue(tag + attribute.value());
            }
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                rename(c);
        };
        bool first = true;
        for (QDomElement e = other.body().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (isDeclaration(e))
                continue;
            QDomElement copy = content.importNode(e, true).toElement();
            rename(copy);
            body.insertBefore(copy, anchor);
            // The first of the earlier documents opens the result as it is; each later one begins
            // on a new page.
            if (first && prefix > 1) {
                if (!beginsPage(copy)) {
                    QDomElement paragraph = content.createElementNS(ns::text, "text:p");
                    body.insertBefore(paragraph, copy);
                    copy = paragraph;
                }
                startPage(content, copy, counter);
            }
            first = false;
        }
    }
    // The letter itself now follows others and needs a new page too. Without earlier ones, or
    // without a part of its own, there is nothing to separate.
    if (!earlier.empty() && !anchor.isNull()) {
        if (!beginsPage(anchor)) {
            QDomElement paragraph = content.createElementNS(ns::text, "text:p");
            body.insertBefore(paragraph, anchor);
            anchor = paragraph;
        }
        startPage(content, anchor, counter);
    }
}

} // namespace orbelin::office
