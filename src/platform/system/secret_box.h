#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>

#include <optional>

namespace orbelin {

/// Encrypts the secrets that the program must be able to read back, such as a mail server's password. The key lies in
/// a file outside the database, so a dump or a query does not give them away.
class SecretBox {
public:
    /// Who reads the key file besides its owner: his group, for a key that the users of a dossier share, or nobody,
    /// for the key of one user's own secrets.
    enum class Readers { OwnerAndGroup, Owner };

    /// The key file is made when the first secret is sealed, readable by `readers` only.
    explicit SecretBox(QString keyFile, Readers readers = Readers::OwnerAndGroup)
        : m_keyFile(std::move(keyFile)), m_readers(readers)
    {
    }

    /// Plain ASCII, of at most 62 characters plus 4 for each 3 bytes of the secret. An empty secret stays empty.
    /// Throws `FileError` when the key can be neither read nor made.
    QString seal(const QString& secret) const;

    /// Nothing when the text was altered, was sealed with another key or is not sealed, or when the key is missing.
    /// Throws `FileError` when the key is unreadable.
    std::optional<QString> open(const QString& sealed) const;

    static bool isSealed(const QString& text);

private:
    QByteArray readKey() const;
    void createKey() const;

    QString m_keyFile;
    Readers m_readers;
};

} // namespace orbelin
