#pragma once

#include <QDomElement>
#include <QString>

/// The XML namespaces of ODF text documents.
namespace orbelin::office::ns {

inline const QString office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline const QString text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline const QString style = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline const QString fo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline const QString table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline const QString draw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline const QString svg = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
inline const QString meta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
inline const QString dc = "http://purl.org/dc/elements/1.1/";
inline const QString xlink = "http://www.w3.org/1999/xlink";

} // namespace orbelin::office::ns

namespace orbelin::office {

/// The first child element of that namespace and local name; a null element when there is none.
inline QDomElement child(const QDomNode& parent, const QString& space, const QString& name)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.namespaceURI() == space && e.localName() == name)
            return e;
    return {};
}

} // namespace orbelin::office
