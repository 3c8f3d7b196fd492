#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "setup/credentials.h"

#include <QString>

#include <optional>

namespace orbelin {

/// Who is proposed at the login: the name given, else the one of `kiv.ini`, else the user of the operating system.
QString proposedLogin(Context& ctx, const QString& given);

/// Whether the stored value of `us_paswoord` admits the typed password. An empty value admits only an empty password;
/// a value that is no hash is a password of earlier data, compared as it stands.
bool passwordMatches(const QString& stored, const QString& typed);

/// What a password login found. The server may refuse the user's role although the program knows his password.
enum class LoginOutcome { Accepted, WrongPassword, NoUser, Refused };

/// The login's checks of a typed password: the access codes first, then the user's own password. An accepted login
/// sets the user, the group and the modes in `appl`. On a server with roles the session goes on as the user's role, or
/// for a code as the owner, whom the server may refuse (`Refused`).
class LoginCheck {
public:
    LoginCheck(Context& ctx, const AccessCodes& codes) : m_ctx(ctx), m_codes(codes) {}

    LoginOutcome check(const QString& userName, const QString& typed);
    /// A user without password who may come in without the dialog: true when logged in.
    bool loginWithoutPassword(const QString& userName, bool nameWasGiven);

private:
    bool takeAccessCode(std::optional<AccessCode> code);
    void takeUser(const db::Row& user, bool automatic);
    void takeGroup(const QString& group);
    bool signIn(const QString& login, const QString& typed);
    bool signInForCode();

    Context& m_ctx;
    const AccessCodes& m_codes;
};

/// Stores a new password as its hash, or empty for none.
void setPassword(Context& ctx, const QString& userName, const QString& typed);

/// On a server where each user has a role of his own, the session goes on as the role of `login`: with the password
/// typed, or else with the one of his libpq password file. False, after telling the server's answer, when it refuses.
bool signInAs(Context& ctx, const QString& login, const QString& typed);

/// A user's change of his own password, once the old one was checked: for the program, and for his role on the
/// server, as which the session then goes on. False, after telling why, when the server refuses.
bool changeOwnPassword(Context& ctx, const QString& userName, const QString& old, const QString& fresh);

/// The checks of the password change, once the old password was compared; empty when it may go on, else the message.
QString passwordChangeRefusal(bool oldMatches, const QString& fresh, const QString& again);

} // namespace orbelin
