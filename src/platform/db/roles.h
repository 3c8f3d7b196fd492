#pragma once

#include "platform/db/expr.h"

#include <optional>

namespace orbelin::db {

/// The roles of one database on a server, all named with one prefix: a role that may only read, for the login; a group
/// of every user; a group of the administrators; and one role for each user, named for his login name. A user's
/// name is in capitals and the others are not, so the two never meet.
struct RoleNames {
    QString prefix;

    QString reader() const { return prefix + ".login"; }
    QString everyone() const { return prefix + ".users"; }
    QString administrators() const { return prefix + ".admins"; }
    QString of(const QString& login) const { return prefix + '.' + login; }
};

/// Whom a connection works as: a role in place of the address's own user, and its password, unless that of libpq's
/// password file.
struct Credentials {
    QString role;
    QString password;
};

/// A table that only the administrators write; every user reads it.
struct AdministeredTable {
    const Table* table;
    /// The rows that every user may still write, such as those that hold no right.
    std::optional<Expr> everyonesRows = {};
    /// The field that holds a user's login name, with the fields of his own row that he may change himself.
    const TextField* login = nullptr;
    std::vector<const AnyField*> ownFields = {};
    /// The field that holds the user code of the rows that are one user's own: besides everyone's rows, a user writes
    /// those that bear his own code, and no other user's.
    const TextField* owner = nullptr;
    /// Fields that every user may still change in any row, such as a counter that each user's work raises.
    std::vector<const AnyField*> everyonesFields = {};
};

/// Where a user's code is found by his login name: the table of users and its two fields.
struct UserCodes {
    const Table* table = nullptr;
    const TextField* login = nullptr;
    const TextField* code = nullptr;
};

/// A field that keeps the hash of a secret, such as a password, in the row of its key. On a server with roles no user's
/// role reads it: the server tells what a hash is made with and whether a hash made with that is the one kept, and
/// nothing more. Only the administrators, who may set any secret, and the owner read it.
struct SecretField {
    const Table* table = nullptr;
    const TextField* key = nullptr;
    const TextField* secret = nullptr;
};

/// What the server tells of a kept secret.
struct SecretSetting {
    enum class Kind { Empty, Hash, AsTyped };
    Kind kind = Kind::Empty;
    /// The start of the hash before its result (method, cost and salt); empty for the other kinds.
    QString setting = {};
};

/// The server's functions that answer for a secret field: "setting" tells the start of its hash, or one of
/// `secretAnswers`; "matches" compares a candidate with it.
std::string secretFunction(const SecretField& field, const char* what);

namespace secretAnswers {
inline constexpr char none[] = "none"; ///< there is no such row
inline constexpr char empty[] = "empty";
inline constexpr char asTyped[] = "=";
} // namespace secretAnswers

/// Fields of a table that every user writes, which they may change only in one direction or not at all. The
/// administrators and the owner change them freely.
struct GuardedFields {
    const Table* table = nullptr;
    /// Only the administrators change them: another user's row keeps them as they are, his new row has them empty,
    /// and he removes no row in which one of them is filled.
    std::vector<const AnyField*> administrators = {};
    /// Fields that tell whose a row is, such as its code: they stay as they are in a row where one of the
    /// administrators' fields is filled, or that is another user's, so that it does not leave them behind for
    /// another row that holds none.
    std::vector<const AnyField*> keys = {};
    /// Counters that every user may only raise.
    std::vector<const NumberField*> rising = {};
    /// The field that holds the code of the user whose the `ownersFields` of a row are: only he changes them, or the
    /// code, or removes the row. A row that bears no code has them empty, unless an earlier version left them so.
    const TextField* owner = nullptr;
    std::vector<const AnyField*> ownersFields = {};
};

struct UserRole {
    QString login;
    bool administrator = false;
};

/// Who may write what: every table of the database is written by every user, except the administered ones.
struct RolePlan {
    RoleNames names;
    std::vector<AdministeredTable> administered;
    /// Needed where an administered table names the owner of its rows.
    std::optional<UserCodes> codes;
    /// Every user of the dossier. The roles of users who are no longer in it are removed.
    std::vector<UserRole> users;
    std::vector<SecretField> secrets = {};
    std::vector<GuardedFields> guarded = {};
};

} // namespace orbelin::db
