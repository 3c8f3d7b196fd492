/*
 * Keeps passwords, access codes and module rights, and creates the first user. Typed secrets are
 * trimmed and put in capitals both when stored and when checked, so the two sides must keep using
 * the same normal form. A check asks the database how the secret is kept, prepares the typed text
 * to suit, and leaves the comparison to the database.
 */
#include "setup/credentials.h"

#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/administered_tables.h"
#include "schema/permis.h"
#include "schema/toegcode.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/setup_error.h"

namespace orbelin {

namespace {

// The length is measured on the trimmed text in capitals, which is what gets stored.
QString requiredText(const QString& typed, const db::TextField& field, const QString& what)
{
    QString text = capitals(typed.trimmed());
    if (text.isEmpty() || text.size() > field.width)
        throw SetupError(QString("%1 must have 1 to %2 characters.").arg(what).arg(field.width));
    return text;
}

db::Row administrators()
{
    using namespace usergrp;
    db::Row group(table);
    group.set(ug_code, administratorsGroup).set(ug_naam, "Beheerders");
    for (const db::LogicalField* right : {&ug_defopen, &ug_defedit, &ug_defdel, &ug_defadd, &ug_adv})
        group.set(*right, true);
    return group;
}

} // namespace

QString normalPassword(const QString& typed)
{
    return capitals(typed.trimmed());
}

QString storedPassword(const QString& typed, HashCost cost)
{
    // An empty password stays an empty text instead of becoming the hash of one; for an access
    // code this means off.
    const QString password = normalPassword(typed);
    return password.isEmpty() ? QString() : hashPassword(password, cost);
}

// For a hash, the typed text is hashed again with the setting of the kept one, as only then can
// equal secrets give equal hashes.
SecretCheck checkSecret(db::Database& database, const db::SecretField& field, const QString& key, const QString& typed)
{
    const QString secret = normalPassword(typed);
    const std::optional<db::SecretSetting> kept = database.secretSetting(field, key);
    if (!kept)
        return {};
    switch (kept->kind) {
    case db::SecretSetting::Kind::Empty:
        return {.found = true, .empty = true, .matches = secret.isEmpty()};
    case db::SecretSetting::Kind::AsTyped:
        return {.found = true, .asTyped = true, .matches = database.secretMatches(field, key, secret)};
    case db::SecretSetting::Kind::Hash:
        break;
    }
    const QString candidate = hashWithSetting(kept->setting, secret);
    // An empty candidate counts as no match and is not put to the database.
    return {.found = true, .matches = !candidate.isEmpty() && database.secretMatches(field, key, candidate)};
}

SecretCheck checkPassword(db::Database& database, const QString& login, const QString& typed)
{
    return checkSecret(database, schema::userPasswords(), capitals(login.trimmed()), typed);
}

const QStringList& AccessCodes::names()
{
    // The order must follow AccessCode, because set() and match() convert between position and
    // enumerator: position 2 is "properties-pro" and RunTimePropertiesPro. A name moved here would
    // attach a stored hash to another code.
    static const QStringList all{
        "support",     "properties",        "properties-pro", "design-properties", "design-properties-pro",
        "translation", "design-translation"};
    return all;
}

void AccessCodes::set(AccessCode code, const QString& typed, HashCost cost) const
{
    using namespace toegcode;
    const QString kind = names().at(static_cast<int>(code));
    m_database.transaction([&] {
        // Starting from the existing row makes a second call replace the hash of that kind.
        db::Row row = m_database.find(tag::soort, {kind}).value_or(db::Row(table));
        row.set(tc_soort, kind).set(tc_hash, storedPassword(typed, cost));
        m_database.save(row);
    });
}

std::optional<AccessCode> AccessCodes::match(const QString& typed) const
{
    // A code is only ever kept as a hash; one that is off or kept otherwise never matches.
    for (int code = 0; code < names().size(); ++code) {
        const SecretCheck check = checkSecret(m_database, schema::accessCodes(), names().at(code), typed);
        // Without the test on empty, an empty typed text would match a code that is switched off.
        // If two codes share a text, the earlier one wins.
        if (check.matches && !check.empty && !check.asTyped)
            return static_cast<AccessCode>(code);
    }
    return std::nullopt;
}

// The login only serves to find the user; the right itself is filed under the user's initials.
// Taking it away keeps the row, with both flags false.
void setModuleRight(db::Database& database, const QString& login, const QString& module, bool given)
{
    const QString name = capitals(login.trimmed());
    database.transaction([&] {
        const std::optional<db::Row> user = database.find(users::tag::user, {name});
        if (!user)
            throw SetupError("There is no user " + name + ".");
        const QString code = capitals(module.trimmed());
        db::Row right =
            database.find(permis::tag::code, {code, (*user)[users::us_init]}).value_or(db::Row(permis::table));
        right.set(permis::per_code, code)
            .set(permis::per_user, (*user)[users::us_init])
            .set(permis::per_actief, given)
            .set(permis::per_edit, given);
        database.save(right);
    });
}

void addFirstUser(db::Database& database, const FirstUser& user)
{
    db::Row row(users::table);
    // The name and initials are checked while the row is built, before the transaction, so an
    // unfit one throws with nothing written.
    row.set(users::us_naam, requiredText(user.name, users::us_naam, "The user's name"))
        .set(users::us_init, requiredText(user.initials, users::us_init, "The user's initials"))
        .set(users::us_naam2, user.name.trimmed())
        .set(users::us_paswoord, storedPassword(user.password, user.cost))
        .set(users::us_grp, administratorsGroup)
        .set(users::us_taal, "N")
        .set(users::us_akgeg, true)
        .set(users::us_klgeg, true);

    // The user must be inserted before the module right is set, since setModuleRight() looks the
    // user up and throws when there is none. A group that exists already is accepted.
    database.transaction([&] {
        db::Row group = administrators();
        database.insertIfAbsent(group);
        database.insert(row);
        // Report design saves layouts that every user's prints read, so it is given, here to the administrator.
        setModuleRight(database, row[users::us_naam], "DOC", true);
    });
}

} // namespace orbelin
