#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QString>

namespace orbelin {

/// How deep the elements of a document from outside may nest: far beyond any real document, and shallow enough that
/// no reader spends long on one.
inline constexpr int deepestXml = 256;

/// Every reader of outside XML calls this before it parses: a document whose elements nest deeper than `deepest`
/// throws FileError naming `file`, read no further than that depth. Whether the XML is well formed is the parser's
/// business, not this one's.
void checkXmlDepth(const QByteArray& xml, const QString& file, int deepest = deepestXml);

/// The same for a document that its reader takes as decoded text: the check reads the text that the parser reads,
/// never the bytes, whose declared encoding a reader of text does not follow.
void checkXmlDepth(const QString& xml, const QString& file, int deepest = deepestXml);

} // namespace orbelin
