#pragma once

#include "core/context.h"
#include "platform/db/roles.h"
#include "platform/system/password_hash.h"

#include <optional>

namespace orbelin {

/// A password or code in the form in which it is hashed and compared: trimmed, and in capitals.
QString normalPassword(const QString& typed);

/// What `us_paswoord` holds for a typed password: its hash, or nothing for an empty one.
QString storedPassword(const QString& typed, HashCost cost = HashCost::Normal);

/// How a typed password or code compares with the one kept for it, as the database tells: on a server the hash never
/// leaves it.
struct SecretCheck {
    bool found = false;   ///< there is a row for the key
    bool empty = false;   ///< nothing is kept, so that only an empty text matches
    bool asTyped = false; ///< kept as typed, by earlier data
    bool matches = false;
};

/// Compares `typed`, trimmed and in capitals, with what `field` keeps for `key`.
SecretCheck checkSecret(db::Database& database, const db::SecretField& field, const QString& key, const QString& typed);

/// The same for the password of the user with the login name `login`.
SecretCheck checkPassword(db::Database& database, const QString& login, const QString& typed);

/// The codes that the login accepts in place of a user's password, in the order in which it tries them.
enum class AccessCode {
    Support,
    RunTimeProperties,
    RunTimePropertiesPro,
    DesignProperties,
    DesignPropertiesPro,
    RunTimeTranslation,
    DesignTranslation,
};

/// The access codes of a dossier, kept as hashes in its database, where only the administrator can write them: a
/// folder that a user names at the start has no say in them. None has a built-in value, and one that is not set
/// never matches.
class AccessCodes {
public:
    explicit AccessCodes(db::Database& database) : m_database(database) {}

    /// As the database and the command line name the codes, in their order.
    static const QStringList& names();

    /// An empty text switches the code off.
    void set(AccessCode code, const QString& typed, HashCost cost = HashCost::Normal) const;
    /// The first code that `typed` is.
    std::optional<AccessCode> match(const QString& typed) const;

private:
    db::Database& m_database;
};

struct FirstUser {
    QString name;
    QString initials;
    QString password; ///< as typed; empty for none
    HashCost cost = HashCost::Normal;
};

/// The group of the first user.
inline constexpr char administratorsGroup[] = "BEHEER";

/// Gives the user with the login name `login` the module right `module` ("DOC", "COMMAND", ...), with its edit right,
/// or takes both away. Throws SetupError when there is no such user.
void setModuleRight(db::Database& database, const QString& login, const QString& module, bool given);

/// Adds a user who sees everything, in a group with all rights, who may design reports. Throws SetupError for an unfit
/// name or initials.
void addFirstUser(db::Database& database, const FirstUser& user);

} // namespace orbelin
