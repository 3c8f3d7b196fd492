#pragma once

#include "platform/files/plain_files.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orbelin {
class Context;
}

/// The files of the exchange folder that the platform's client programs read.
namespace orbelin::claims {

/// The export file of the settings, with forward slashes.
QString exportFile(const Context& ctx);
/// The import file of the settings, with forward slashes.
QString importFile(const Context& ctx);

/// Replaces a file whose content only its owner may see: several of the client's files hold the intermediary's
/// password. Throws `FileError`.
void writeOwnerOnly(const QString& path, const QByteArray& content);

/// The export file as archived: the header's password shown as "*****".
QByteArray maskedExportFile(QByteArray content);

/// The folder of a dossier's photos.
QString dossierPhotoFolder(const Context& ctx, const QString& dossier);
/// That folder opened from the data set's folder down, each folder on the way a plain one: none when one of them is
/// missing or a link, so that a link in place of a folder does not send photos from elsewhere.
std::optional<PlainFolder> openDossierPhotos(const Context& ctx, const QString& dossier);

/// Whether a photo, by its name without extension, may be charged and sent with its dossier.
bool foto_kan_aangerekend_worden(const QString& name);

} // namespace orbelin::claims
