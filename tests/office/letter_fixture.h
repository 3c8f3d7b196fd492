#pragma once

#include "office/odf_text.h"

#include <QString>

namespace orbelin::test {

/// A letter of our own blank document whose body is `bodyXml`, in the namespaces of `text:` and `table:`.
inline office::OdfText letterWithBody(const QString& bodyXml)
{
    office::OdfText letter = office::OdfText::blank();
    office::OdfPackage package = letter.package();
    QString content = QString::fromUtf8(package.entry("content.xml"));
    const qsizetype start = content.indexOf('>', content.indexOf("<office:text")) + 1;
    const qsizetype end = content.indexOf("</office:text>");
    content.replace(start, end - start, bodyXml);
    package.setEntry("content.xml", content.toUtf8());
    return office::OdfText(package);
}

/// A merge field as a word processor writes it.
inline QString field(const QString& name)
{
    return QString("<text:database-display text:table-name=\"dataSource\" text:column-name=\"%1\">&lt;%1&gt;"
                   "</text:database-display>")
        .arg(name);
}

} // namespace orbelin::test
