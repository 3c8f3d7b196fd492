#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// A program update: the files of a new version, packed in one archive and signed with the supplier's key. The program
/// only unpacks it, into its own folder, and never runs anything from it.
namespace orbelin::update {

struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair makeKeyPair();

/// A key as it is written in `kiv.ini` or a key file: hexadecimal digits.
QString keyText(const QByteArray& key);
/// Nothing when the text is no key of that kind.
std::optional<QByteArray> publicKeyOf(const QString& text);
std::optional<QByteArray> secretKeyOf(const QString& text);

/// Packs every file below `folder`, with its path below it, and signs the whole. Throws FileError.
QByteArray pack(const QString& folder, const QByteArray& secretKey);

/// Why an update is refused; empty when it is sound. Nothing is changed by a refused one.
QString check(const QByteArray& update, const QByteArray& publicKey);
/// Unpacks a sound update into the program folder. Its `Meta/Meta.ID` names its version, which must be later than
/// the installed one. Every file is written before any takes the place of its former version, so that an update that
/// fails on the way leaves the former program whole. Returns why it was refused or failed, or an empty text when it is
/// installed.
QString install(const QByteArray& update, const QByteArray& publicKey, const QString& programFolder);

} // namespace orbelin::update
