/*
 * Decides who gets in and puts the result in the application's state. LoginCheck::check() tries
 * the typed text as an access code first and as a user's password next; loginWithoutPassword()
 * serves users who have none. On a database with roles, a login must also succeed in connecting
 * under its role before takeUser() copies the user's initials, rights and group to ctx.appl. The
 * free functions propose a login name and change passwords.
 */
#include "setup/login_rules.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/workstation.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/roles.h"
#include "platform/system/password_hash.h"
#include "platform/values/letter_case.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/user_roles.h"

namespace orbelin {

// The first non-blank source wins: the given name, the proposed user, then what follows the first
// "#" in the workstation's id. "PC7#jan" gives "JAN"; without a "#" the result is empty.
QString proposedLogin(Context& ctx, const QString& given)
{
    if (!given.trimmed().isEmpty())
        return capitals(given.trimmed());
    if (!ctx.appl.proposed_user.trimmed().isEmpty())
        return capitals(ctx.appl.proposed_user.trimmed());
    return capitals(workstationId().section('#', 1).trimmed());
}

// An empty stored password matches only an empty typed one. A stored hash is verified; any other
// stored text is compared as it stands with the normalised input.
bool passwordMatches(const QString& stored, const QString& typed)
{
    const QString password = normalPassword(typed);
    const QString kept = stored.trimmed();
    if (kept.isEmpty())
        return password.isEmpty();
    if (isPasswordHash(kept))
        return verifyPassword(kept, password);
    return kept == password;
}

// The order counts: the user's state is taken over only after both the password and the connection
// are accepted, so a refusal leaves the previous user in ctx.appl.
LoginOutcome LoginCheck::check(const QString& userName, const QString& typed)
{
    const std::optional<AccessCode> code = m_codes.match(typed);
    if (code && !signInForCode())
        return LoginOutcome::Refused;
    // Also runs without a code, because it resets the property flags for an ordinary login.
    if (takeAccessCode(code))
        return LoginOutcome::Accepted;
    const auto user = m_ctx.db.find(users::tag::user, {capitals(userName.trimmed())});
    if (userName.trimmed().isEmpty() || !user)
        return LoginOutcome::NoUser;
    const SecretCheck password = checkPassword(m_ctx.db, (*user)[users::us_naam], typed);
    if (!password.matches)
        return LoginOutcome::WrongPassword;
    if (!signIn((*user)[users::us_naam], typed))
        return LoginOutcome::Refused;
    // A password of earlier data, kept as typed, gets its hash now.
    if (password.asTyped)
        setPassword(m_ctx, userName, typed);
    takeUser(*user, false);
    return LoginOutcome::Accepted;
}

// Wants a known user with an empty password, and either the ms_fastlogin setting or a name that
// was given explicitly.
bool LoginCheck::loginWithoutPassword(const QString& userName, bool nameWasGiven)
{
    if (userName.isEmpty())
        return false;
    const auto user = m_ctx.db.find(users::tag::user, {userName});
    if (!user || !checkPassword(m_ctx.db, (*user)[users::us_naam], {}).empty)
        return false;
    if (!m_ctx.ms.ms_fastlogin && !nameWasGiven)
        return false;
    if (!signIn((*user)[users::us_naam], {}))
        return false;
    takeUser(*user, true);
    // takeUser() leaves the name alone for an automatic login, so it is set here.
    m_ctx.appl.username = userName;
    return true;
}

bool LoginCheck::takeAccessCode(std::optional<AccessCode> code)
{
    KivApplicatie& appl = m_ctx.appl;
    if (code == AccessCode::Support) {
        appl.kiv = true;
        appl.user = "KIV";
        return true;
    }
    appl.allowpropchange = false;
    appl.loadproperties = true;
    appl.allproperties = false;
    const auto properties = [&](bool loads, bool all) {
        appl.allowpropchange = true;
        appl.loadproperties = loads;
        appl.allproperties = all;
        appl.user = "KIV";
        return true;
    };
    // An absent code becomes Support, which has already returned above, and so ends up in the
    // default branch.
    switch (code.value_or(AccessCode::Support)) {
    case AccessCode::RunTimeProperties:
        return properties(true, false);
    case AccessCode::RunTimePropertiesPro:
        return properties(true, true);
    case AccessCode::DesignProperties:
        return properties(false, false);
    case AccessCode::DesignPropertiesPro:
        return properties(false, true);
    default:
        break;
    }
    m_ctx.sysvar.vertaal = false;
    if (code == AccessCode::RunTimeTranslation || code == AccessCode::DesignTranslation) {
        appl.vertaal = true;
        appl.user = "KIV";
        return true;
    }
    return false;
}

bool LoginCheck::signIn(const QString& login, const QString& typed)
{
    return signInAs(m_ctx, login, typed);
}

bool LoginCheck::signInForCode()
{
    // A code names no user and so no role of his own: on a server with roles it works as the owner of the tables,
    // which only a PC whose password file holds the owner's password can be.
    if (m_ctx.db.location().roles.isEmpty())
        return true;
    try {
        m_ctx.db.connectAs({}, {});
        return true;
    } catch (const db::Error& error) {
        m_ctx.prompt.tell("Een toegangscode werkt op de server als de eigenaar van de tabellen. Zet het wachtwoord van "
                          "de eigenaar in het bestand .pgpass van deze pc.\n\n" +
                          error.detail());
        return false;
    }
}

// An automatic login takes over just the initials and the group; name, rights and language are
// skipped. A blank language keeps the current one.
void LoginCheck::takeUser(const db::Row& user, bool automatic)
{
    using namespace users;
    KivApplicatie& appl = m_ctx.appl;
    appl.user = user[us_init];
    if (!automatic) {
        appl.username = QString(user[us_naam]).trimmed();
        appl.allowdelconweeg = user[us_rvl1];
        appl.alloweditweight = user[us_rvl2];
        if (!QString(user[us_taal]).trimmed().isEmpty())
            appl.taal = QString(user[us_taal]).trimmed();
    }
    if (appl.permissions)
        takeGroup(user[us_grp]);
}

// An unknown group switches the permissions off only if there are no groups at all. If others
// exist, permissions stay on and advancedaccess keeps its value.
void LoginCheck::takeGroup(const QString& group)
{
    KivApplicatie& appl = m_ctx.appl;
    appl.usergrp = group;
    if (const auto row = m_ctx.db.find(usergrp::tag::code, {group}))
        appl.advancedaccess = (*row)[usergrp::ug_adv];
    else if (!m_ctx.db.exists(db::Query(usergrp::table)))
        appl.permissions = false;
}

// Does nothing for an unknown user. What is saved is the result of storedPassword(), not the typed
// text.
void setPassword(Context& ctx, const QString& userName, const QString& typed)
{
    auto user = ctx.db.find(users::tag::user, {capitals(userName.trimmed())});
    if (!user)
        return;
    user->set(users::us_paswoord, storedPassword(typed));
    ctx.db.save(*user);
}

// Without roles it returns true and does not look at the password, so true proves a password only
// on a server with roles. A failed connection is told to the user and gives false.
bool signInAs(Context& ctx, const QString& login, const QString& typed)
{
    const QString roles = ctx.db.location().roles;
    if (roles.isEmpty())
        return true;
    try {
        ctx.db.connectAs(db::RoleNames{roles}.of(login.trimmed()), normalPassword(typed));
        return true;
    } catch (const db::Error& error) {
        ctx.prompt.tell("De server laat " + login.trimmed() + " niet binnen.\n\n" + error.detail());
        return false;
    }
}

// Signs in with the old password first, so that with roles the change is made over the user's own
// connection.
bool changeOwnPassword(Context& ctx, const QString& userName, const QString& old, const QString& fresh)
{
    const auto user = ctx.db.find(users::tag::user, {capitals(userName.trimmed())});
    if (!user || !signInAs(ctx, (*user)[users::us_naam], old))
        return false;
    setUserPassword(ctx.db, (*user)[users::us_naam], fresh);
    return true;
}

// An empty result means no objection. Both entries are compared in normalised form, as
// passwordMatches() does with typed text.
QString passwordChangeRefusal(bool oldMatches, const QString& fresh, const QString& again)
{
    if (!oldMatches)
        return "Paswoord is verkeerd !";
    if (normalPassword(fresh) != normalPassword(again))
        return "Bevestiging paswoord is niet gelijk !";
    return {};
}

} // namespace orbelin
