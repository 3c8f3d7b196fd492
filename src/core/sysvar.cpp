/*
 * Keeps the named settings in step with the table `f_sysvar`, and the interest categories with a
 * text file. load() and save() both pass through rowKey(), so a setting is read back from the row
 * it was written to. Passwords are sealed on the way out and opened on the way in. save() writes
 * what differs from the values last marked as stored, so both methods have to mark them.
 */
#include "core/sysvar.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "core/keyed_rows.h"
#include "core/prompt.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/system/secret_box.h"
#include "schema/f_sysvar.h"

namespace orbelin {

using namespace f_sysvar;

namespace {

/// The key of the one row in which this session keeps the setting.
db::Key rowKey(const KivApplicatie& appl, const QString& name)
{
    // With `userproperties` on and a user known, `__X` is kept per machine, `_X` per user and `X`
    // once for the dossier. Otherwise the underscores do not count and the user and machine parts
    // of the key stay empty.
    const bool personal = appl.userproperties && !appl.user.isEmpty();
    const bool perMachine = personal && name.startsWith("__");
    const bool perUser = personal && !perMachine && name.startsWith('_');
    return fittedKey(tag::setting, {name.toUpper(), perUser ? appl.user : "", perMachine ? appl.machine : ""});
}

/// A user's setting has no row to go to before the login.
bool waitsForLogin(const KivApplicatie& appl, const QString& name)
{
    return appl.userproperties && appl.user.isEmpty() && name.startsWith('_');
}

const db::AnyField& fieldFor(ValueType type)
{
    switch (type) {
    case ValueType::Number:
        return sv_valuen;
    case ValueType::Logical:
        return sv_valuel;
    case ValueType::Date:
        return sv_valued;
    default:
        return sv_valuec;
    }
}

/// Older data holds its passwords in the clear. One that this key cannot open has to be entered again.
QString revealed(const KivApplicatie& appl, const QString& stored)
{
    return SecretBox::isSealed(stored) ? Dossier(appl.progdir).secrets().open(stored).value_or("") : stored;
}

QString interestFile(const KivApplicatie& appl)
{
    return resolvePath("intresses.txt", appl.dossier.isEmpty() ? appl.exedir : appl.progdir);
}

QStringList readInterests(const KivApplicatie& appl)
{
    const QString file = interestFile(appl);
    QStringList interests = QFile::exists(file) ? cp1252::readLines(file) : QStringList();
    // A missing or short file is filled up with empty texts and a longer one is cut, so the list
    // has the same length whatever the file holds.
    interests.resize(KivApplicatie::interestCount);
    return interests;
}

void saveInterests(KivApplicatie& appl)
{
    // Blanks around a text do not count as a change, so they alone do not cause the file to be
    // rewritten.
    const auto sameText = [](const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); };
    if (std::ranges::equal(appl.tIntresses, appl.tIntressesCopy, sameText))
        return;
    cp1252::writeLines(interestFile(appl), appl.tIntresses);
    appl.tIntressesCopy = appl.tIntresses;
}

} // namespace

bool KivSysvar::isProtected(const QString& name)
{
    static const QSet<QString> passwords = {"ofpasw",      "ftppw",        "email_cdo_password",
                                            "infpaswoord", "babelway_pwd", "babelway_desadv_pwd"};
    return passwords.contains(name.toLower());
}

int KivSysvar::sealClearPasswords(db::Database& database, const QString& dossierFolder)
{
    const SecretBox secrets = Dossier(dossierFolder).secrets();
    return database.transaction([&] {
        int sealed = 0;
        // Covers the rows of all users and machines, not just those of this session. Texts already
        // sealed are skipped, so a second run changes nothing and returns 0.
        for (db::Row& row : database.rows(db::Query(f_sysvar::table).forUpdate())) {
            const QString stored = row[sv_valuec];
            if (!isProtected(row[sv_code]) || stored.isEmpty() || SecretBox::isSealed(stored))
                continue;
            database.save(row.set(sv_valuec, secrets.seal(stored)));
            ++sealed;
        }
        return sealed;
    });
}

void KivSysvar::load(Context& ctx)
{
    // Filled apart and assigned at the end: a setting without a row falls back to its default, and
    // a failure while reading rows leaves the present values alone. The two login flags are not in
    // the table and have to be carried over.
    KivSysvar loaded;
    loaded.akgeg = akgeg;
    loaded.minmarge = minmarge;
    for (const db::Row& row : ctx.db.rows(db::Query(f_sysvar::table))) {
        const QString name = row[sv_code];
        // Rows of other users and machines have a different key and drop out here.
        if (!has(name) || waitsForLogin(ctx.appl, name) || tag::setting.keyOf(row) != rowKey(ctx.appl, name))
            continue;
        const Value& stored = row.value(fieldFor(value(name).type()));
        loaded.setValue(name, isProtected(name) ? revealed(ctx.appl, stored.text()) : stored);
    }
    loaded.markStored(names());
    *this = loaded;

    ctx.appl.tIntresses = readInterests(ctx.appl);
    ctx.appl.tIntressesCopy = ctx.appl.tIntresses;
}

void KivSysvar::save(Context& ctx)
{
    QStringList changed = changedNames();
    changed.removeIf([&](const QString& name) { return waitsForLogin(ctx.appl, name); });
    ctx.db.transaction([&] {
        for (const QString& name : changed) {
            Value stored = value(name);
            if (stored.type() == ValueType::Text)
                stored = db::withoutTrailingBlanks(stored.text());
            if (isProtected(name))
                stored = Dossier(ctx.appl.progdir).secrets().seal(stored.text());
            storeByKey(ctx.db, tag::setting, rowKey(ctx.appl, name), fieldFor(stored.type()), stored);
        }
        // Marked after the commit, so that after a rollback the names still count as changed and
        // the next save() writes them again.
        ctx.db.afterCommit([this, changed] { markStored(changed); });
    });
    saveInterests(ctx.appl);
}

} // namespace orbelin
