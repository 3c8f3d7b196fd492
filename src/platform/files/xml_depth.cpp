/*
 * Walks the XML token by token, counting up at a start tag and down at an end tag, and throws once
 * the count passes `deepest`.
 */
#include "platform/files/xml_depth.h"

#include <QXmlStreamReader>

namespace orbelin {

namespace {

void checkDepth(QXmlStreamReader& in, const QString& file, int deepest)
{
    // With namespaces on, an undeclared prefix would be an error and end the walk before deeper
    // elements were counted.
    in.setNamespaceProcessing(false);
    int depth = 0;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > deepest)
                throw FileError::reading(file, QString("de XML is dieper genest dan %1 niveaus").arg(deepest));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
}

} // namespace

void checkXmlDepth(const QByteArray& xml, const QString& file, int deepest)
{
    QXmlStreamReader in(xml);
    checkDepth(in, file, deepest);
}

void checkXmlDepth(const QString& xml, const QString& file, int deepest)
{
    QXmlStreamReader in(xml);
    checkDepth(in, file, deepest);
}

} // namespace orbelin
