#pragma once

#include <QString>

namespace orbelin {

class KivForm;

/// The key of a caption: what follows its "$", or else `path`.
QString captionKey(const QString& caption, const QString& path);

/// The translation of a caption while the form translates and one is known; else the caption itself.
QString translatedCaption(KivForm& form, const QString& caption, const QString& path);

/// A caption as part of an object path: "&Van datum:" gives VAN_DATUM.
QString nameFromCaption(const QString& caption);

/// Without the mark of the access key.
QString plainCaption(QString caption);

/// The letter or digit after the "&" of a caption, in capitals; none when "&" marks nothing ("A & B", "&&").
QChar accessKeyOf(const QString& caption);

} // namespace orbelin
