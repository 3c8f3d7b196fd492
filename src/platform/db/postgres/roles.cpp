#include "platform/db/postgres/roles.h"

#include "platform/db/own_tables.h"
#include "platform/db/sql_writer.h"
#include "platform/db/structure.h"
#include "platform/db/table.h"

namespace orbelin::db::postgres {

namespace {

constexpr const char* policies[] = {"orbelin_read", "orbelin_admins", "orbelin_everyone"};

std::string quoted(const QString& name)
{
    return inQuotes(name.toStdString());
}

class RoleGrants {
public:
    RoleGrants(Connection& connection, const Dialect& dialect, const RolePlan& plan)
        : m_connection(connection), m_dialect(dialect), m_plan(plan), m_everyone(quoted(plan.names.everyone())),
          m_administrators(quoted(plan.names.administrators())), m_reader(quoted(plan.names.reader()))
    {
    }

    void run()
    {
        makeRole(m_plan.names.everyone(), false);
        makeRole(m_plan.names.administrators(), false);
        makeRole(m_plan.names.reader(), true);
        execute("GRANT " + m_everyone + " TO " + m_administrators);
        grantTables();
        for (const AdministeredTable& administered : m_plan.administered)
            administer(administered);
        for (const SecretField& secret : m_plan.secrets)
            keepSecret(secret);
        for (const GuardedFields& guarded : m_plan.guarded)
            guard(guarded);
        alignUsers();
    }

private:
    void execute(const std::string& sql) { m_connection.execute(sql); }

    bool roleExists(const QString& role)
    {
        return PQntuples(m_connection.executeOnce("SELECT 1 FROM pg_roles WHERE rolname = $1", {{role}}).get()) > 0;
    }

    void makeRole(const QString& role, bool login)
    {
        if (!roleExists(role))
            execute("CREATE ROLE " + quoted(role) + (login ? " LOGIN" : " NOLOGIN"));
    }

    /// Every user reads every table and writes all but the data layer's own ones, which only the owner changes; the
    /// tables that a later version adds follow the same rule. Nobody but the owner defines anything.
    void grantTables()
    {
        const std::string all = m_everyone + ", " + m_administrators + ", " + m_reader;
        execute("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
        execute("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM " + all);
        execute("REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM " + all);
        execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + m_everyone + ", " + m_reader);
        execute("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + m_everyone);
        execute("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + m_everyone);
        execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO " + m_everyone + ", " + m_reader);
        execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT INSERT, UPDATE, DELETE ON TABLES TO " + m_everyone);
        execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO " + m_everyone);
        for (const Table* own : {&stored_fields::table, &stored_notes::table})
            execute("REVOKE INSERT, UPDATE, DELETE ON " + inQuotes(own->name()) + " FROM " + m_everyone);
    }

    /// The administrators write the table and its shadow. Where some rows stay everybody's the server checks each
    /// row written; the bulk loads that a row check would refuse do not reach such tables.
    void administer(const AdministeredTable& administered)
    {
        for (const std::string& name : storedNames(*administered.table)) {
            execute("REVOKE INSERT, UPDATE, DELETE ON " + inQuotes(name) + " FROM " + m_everyone);
            execute("GRANT INSERT, UPDATE, DELETE ON " + inQuotes(name) + " TO " + m_administrators);
        }
        const std::string table = inQuotes(administered.table->name());
        for (const char* policy : policies)
            execute(std::string("DROP POLICY IF EXISTS ") + policy + " ON " + table);
        const std::optional<std::string> rows = everyonesRows(administered);
        execute("ALTER TABLE " + table + (rows ? " ENABLE" : " DISABLE") + " ROW LEVEL SECURITY");
        if (rows) {
            execute("CREATE POLICY orbelin_read ON " + table + " FOR SELECT USING (true)");
            execute("CREATE POLICY orbelin_admins ON " + table + " TO " + m_administrators +
                    " USING (true) WITH CHECK (true)");
            execute("CREATE POLICY orbelin_everyone ON " + table + " TO " + m_everyone + " USING " + *rows +
                    " WITH CHECK " + *rows);
            execute("GRANT INSERT, UPDATE, DELETE ON " + table + " TO " + m_everyone);
        }
        execute("DROP TRIGGER IF EXISTS orbelin_own_row ON " + table);
        if (administered.login)
            letUsersChangeTheirOwnRow(administered, table);
        if (!administered.everyonesFields.empty())
            execute("GRANT UPDATE (" + fieldList(administered.everyonesFields) + ") ON " + table + " TO " + m_everyone);
    }

    static std::string fieldList(const std::vector<const AnyField*>& fields)
    {
        std::string list;
        for (const AnyField* field : fields)
            list += (list.empty() ? "" : ", ") + inQuotes(field->name);
        return list;
    }

    /// Every user's role and the login's read the table but for the secret, which only the administrators and the
    /// owner read. Two functions of the owner's, which run with his rights and find nothing else by their path, answer
    /// for it: what the secret's hash is made with, and whether a hash made with that is the one kept.
    void keepSecret(const SecretField& secret)
    {
        const std::string readers = m_everyone + ", " + m_reader;
        std::string readable = inQuotes("_id");
        for (const AnyField* field : secret.table->fields())
            if (field != secret.secret)
                readable += ", " + inQuotes(field->name);
        for (const std::string& name : storedNames(*secret.table)) {
            execute("REVOKE SELECT ON " + inQuotes(name) + " FROM " + readers);
            execute("GRANT SELECT (" + readable + ") ON " + inQuotes(name) + " TO " + readers);
            execute("GRANT SELECT ON " + inQuotes(name) + " TO " + m_administrators);
        }
        const std::string table = "public." + inQuotes(secret.table->name());
        const std::string kept = inQuotes(secret.secret->name);
        const std::string found = " FROM " + table + " WHERE " + inQuotes(secret.key->name) + " = wanted";
        const std::string head =
            " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$";
        const std::string setting = secretFunction(secret, "setting") + "(wanted text)";
        const std::string matches = secretFunction(secret, "matches") + "(wanted text, candidate text)";
        execute("CREATE OR REPLACE FUNCTION " + setting + " RETURNS text" + head +
                " SELECT coalesce((SELECT CASE WHEN " + kept + " = '' THEN " + textLiteral(secretAnswers::empty) +
                " WHEN left(" + kept + ", 1) = '$' THEN left(" + kept + ", length(" + kept + ") - strpos(reverse(" +
                kept + "), '$') + 1) ELSE " + textLiteral(secretAnswers::asTyped) + " END" + found + "), " +
                textLiteral(secretAnswers::none) + ") $body$");
        execute("CREATE OR REPLACE FUNCTION " + matches + " RETURNS boolean" + head + " SELECT coalesce((SELECT " +
                kept + " = candidate AND candidate <> ''" + found + "), false) $body$");
        for (const std::string& function : {setting, matches}) {
            execute("REVOKE ALL ON FUNCTION " + function + " FROM PUBLIC");
            execute("GRANT EXECUTE ON FUNCTION " + function + " TO " + readers);
        }
    }

    /// The rows that every user's role writes, as a condition of the server's; none where only the administrators do.
    std::optional<std::string> everyonesRows(const AdministeredTable& administered) const
    {
        std::string rows;
        if (administered.everyonesRows)
            rows = SqlWriter(m_dialect).literalCondition(*administered.everyonesRows);
        if (administered.owner)
            rows += (rows.empty() ? "" : " OR ") + ownRows(*administered.table, *administered.owner);
        if (rows.empty())
            return std::nullopt;
        return '(' + rows + ')';
    }

    /// The rows that bear the code of the user whose role writes them: his role is named for his login name. A blank
    /// code is nobody's.
    std::string ownRows(const Table& table, const TextField& owner) const
    {
        if (!m_plan.codes)
            throw Error(Error::Other,
                        "Geen gebruikerscodes voor de eigen rijen van " + QString::fromUtf8(table.name()));
        const std::string users = inQuotes(m_plan.codes->table->name());
        const std::string code = users + '.' + inQuotes(m_plan.codes->code->name);
        return "EXISTS (SELECT 1 FROM " + users + " WHERE " + code + " = " + inQuotes(table.name()) + '.' +
               inQuotes(owner.name) + " AND " + code +
               " <> '' AND current_user::text = " + textLiteral(m_plan.names.of({})) + " || btrim(" + users + '.' +
               inQuotes(m_plan.codes->login->name) + "))";
    }

    /// A user may change the own fields of his own row; the administrators and the owner change any row. The check
    /// finds the catalogue by a fixed path, as a user's temporary table of the same name would come first in his.
    void letUsersChangeTheirOwnRow(const AdministeredTable& administered, const std::string& table)
    {
        const std::string guard = inQuotes("orbelin_own_row_" + std::string(administered.table->name()));
        execute(
            "CREATE OR REPLACE FUNCTION " + guard +
            "() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $body$ BEGIN"
            " IF pg_has_role(current_user, " +
            textLiteral(m_plan.names.administrators()) +
            ", 'USAGE')"
            " OR pg_has_role(current_user, (SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'USAGE')"
            " OR current_user::text = " +
            textLiteral(m_plan.names.of({})) + " || OLD." + inQuotes(administered.login->name) +
            " THEN RETURN NEW; END IF;"
            " RAISE EXCEPTION 'permission denied for table %', TG_TABLE_NAME USING ERRCODE = 'insufficient_privilege';"
            " END $body$");
        execute("CREATE TRIGGER orbelin_own_row BEFORE UPDATE ON " + table + " FOR EACH ROW EXECUTE FUNCTION " + guard +
                "()");
        if (!administered.ownFields.empty())
            execute("GRANT UPDATE (" + fieldList(administered.ownFields) + ") ON " + table + " TO " + m_everyone);
    }

    /// Whether the role that writes is an administrator's or the owner's, as a condition of a trigger's function.
    std::string writerMayAll() const
    {
        return "pg_has_role(current_user, " + textLiteral(m_plan.names.administrators()) +
               ", 'USAGE') OR pg_has_role(current_user, (SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'USAGE')";
    }

    /// A row check of the server's: another user's role changes no administrators' field, fills none in a new row,
    /// removes no row in which one is filled nor changes its keys, and lowers no counter. It finds the catalogue by a
    /// fixed path.
    void guard(const GuardedFields& guarded)
    {
        const std::string table = inQuotes(guarded.table->name());
        // Where every user writes the table, no row rule of another version stays behind.
        if (std::ranges::none_of(m_plan.administered, [&](const AdministeredTable& administered) {
                return administered.table == guarded.table;
            })) {
            for (const char* policy : policies)
                execute(std::string("DROP POLICY IF EXISTS ") + policy + " ON " + table);
            execute("ALTER TABLE " + table + " DISABLE ROW LEVEL SECURITY");
        }
        const auto any = [](const std::vector<std::string>& conditions) {
            std::string joined;
            for (const std::string& condition : conditions)
                joined += (joined.empty() ? "" : " OR ") + condition;
            return joined.empty() ? std::string("false") : joined;
        };
        std::vector<std::string> changed, filled, lowered;
        for (const AnyField* field : guarded.administrators) {
            const std::string name = inQuotes(field->name);
            changed.push_back("NEW." + name + " IS DISTINCT FROM OLD." + name);
            filled.push_back("%1." + name + " IS DISTINCT FROM " + emptyLiteral(*field));
        }
        for (const NumberField* field : guarded.rising)
            // The server's numbers also hold "NaN", which it sorts above all others and the program cannot read.
            lowered.push_back("NEW." + inQuotes(field->name) + " IS NULL OR NEW." + inQuotes(field->name) +
                              " = 'NaN' OR NEW." + inQuotes(field->name) + " < OLD." + inQuotes(field->name));
        std::vector<std::string> moved;
        for (const AnyField* field : guarded.keys)
            moved.push_back("NEW." + inQuotes(field->name) + " IS DISTINCT FROM OLD." + inQuotes(field->name));
        const auto filledIn = [&](const char* row) {
            std::string condition = any(filled);
            for (size_t at; (at = condition.find("%1")) != std::string::npos;)
                condition.replace(at, 2, row);
            return condition;
        };
        // A row that is a user's own: who else changes its owner's fields, its keys or its owner, gives it to
        // another, or leaves those fields filled in a row that is nobody's.
        std::string othersUpdate = "false", othersInsert = "false", othersDelete = "false";
        if (guarded.owner) {
            const std::string owner = inQuotes(guarded.owner->name);
            std::vector<std::string> ownersChanged, ownersFilled;
            for (const AnyField* field : guarded.ownersFields) {
                const std::string name = inQuotes(field->name);
                ownersChanged.push_back("NEW." + name + " IS DISTINCT FROM OLD." + name);
                ownersFilled.push_back("NEW." + name + " IS DISTINCT FROM " + emptyLiteral(*field));
            }
            const std::string nobodys = "coalesce(NEW." + owner + ", '') = ''";
            const std::string givenAway =
                "NEW." + owner + " IS NULL OR (NEW." + owner + " <> '' AND NOT " + isWriters("NEW." + owner) + ")";
            othersUpdate = "(OLD." + owner + " <> '' AND NOT " + isWriters("OLD." + owner) + " AND (" +
                           any(ownersChanged) + " OR " + any(moved) + " OR NEW." + owner + " IS DISTINCT FROM OLD." +
                           owner + ")) OR (NEW." + owner + " IS DISTINCT FROM OLD." + owner + " AND (" + givenAway +
                           ")) OR (" + nobodys + " AND (" + any(ownersChanged) + ") AND (" + any(ownersFilled) + "))";
            othersInsert = givenAway + " OR (" + nobodys + " AND (" + any(ownersFilled) + "))";
            othersDelete = "OLD." + owner + " <> '' AND NOT " + isWriters("OLD." + owner);
        }
        const std::string refuse =
            " THEN RAISE EXCEPTION 'permission denied for table %', TG_TABLE_NAME USING ERRCODE = "
            "'insufficient_privilege'; END IF;";
        const std::string check = inQuotes("orbelin_guard_" + std::string(guarded.table->name()));
        execute("CREATE OR REPLACE FUNCTION " + check +
                "() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $body$ BEGIN"
                " IF " +
                writerMayAll() +
                " THEN RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END; END IF;"
                " IF TG_OP = 'UPDATE' THEN IF " +
                any(changed) + " OR " + any(lowered) + " OR ((" + filledIn("OLD") + ") AND (" + any(moved) + "))" +
                " OR " + othersUpdate + refuse + " RETURN NEW; END IF;" + " IF TG_OP = 'INSERT' THEN IF " +
                filledIn("NEW") + " OR " + othersInsert + refuse + " RETURN NEW; END IF;" + " IF " + filledIn("OLD") +
                " OR " + othersDelete + refuse + " RETURN OLD; END $body$");
        execute("DROP TRIGGER IF EXISTS orbelin_guard ON " + table);
        execute("CREATE TRIGGER orbelin_guard BEFORE INSERT OR UPDATE OR DELETE ON " + table +
                " FOR EACH ROW EXECUTE FUNCTION " + check + "()");
    }

    /// Whether a user code, as SQL, is that of the user whose role writes: his role is named for his login name.
    std::string isWriters(const std::string& code) const
    {
        if (!m_plan.codes)
            throw Error(Error::Other, "Geen gebruikerscodes voor de eigen rijen");
        const std::string users = "public." + inQuotes(m_plan.codes->table->name());
        const std::string userCode = inQuotes(m_plan.codes->code->name);
        return "EXISTS (SELECT 1 FROM " + users + " WHERE " + userCode + " = " + code + " AND " + userCode +
               " <> '' AND current_user::text = " + textLiteral(m_plan.names.of({})) + " || btrim(" +
               inQuotes(m_plan.codes->login->name) + "))";
    }

    /// How the server writes a field's empty value.
    static std::string emptyLiteral(const AnyField& field)
    {
        switch (field.type) {
        case ValueType::Number:
            return "0";
        case ValueType::Logical:
            return "false";
        case ValueType::Date:
        case ValueType::DateTime:
            return "'0001-01-01'";
        case ValueType::Text:
            break;
        }
        return "''";
    }

    /// One login role for each user, in the administrators' group when he is an administrator; a former user's role
    /// goes.
    void alignUsers()
    {
        QStringList former = formerRoles();
        for (const UserRole& user : m_plan.users) {
            const QString role = m_plan.names.of(user.login);
            former.removeAll(role);
            makeRole(role, true);
            execute("GRANT " + m_everyone + " TO " + quoted(role));
            execute(
                (user.administrator ? "GRANT " + m_administrators + " TO " : "REVOKE " + m_administrators + " FROM ") +
                quoted(role));
        }
        for (const QString& role : former)
            execute("DROP ROLE " + quoted(role));
    }

    /// The login roles of the prefix that are members of the users' group.
    QStringList formerRoles()
    {
        const Result found = m_connection.executeOnce(
            "SELECT member.rolname FROM pg_auth_members JOIN pg_roles AS member ON member.oid = pg_auth_members.member"
            " JOIN pg_roles AS grp ON grp.oid = pg_auth_members.roleid WHERE grp.rolname = $1 AND member.rolcanlogin",
            {{m_plan.names.everyone()}});
        QStringList roles;
        for (int row = 0; row < PQntuples(found.get()); ++row)
            roles << QString::fromUtf8(PQgetvalue(found.get(), row, 0));
        return roles;
    }

    Connection& m_connection;
    const Dialect& m_dialect;
    const RolePlan& m_plan;
    std::string m_everyone;
    std::string m_administrators;
    std::string m_reader;
};

} // namespace

void grantRoles(Connection& connection, const Dialect& dialect, const RolePlan& plan)
{
    if (plan.names.prefix.isEmpty())
        throw Error(Error::Other, "De rollen hebben geen naam");
    connection.execute("BEGIN");
    try {
        RoleGrants(connection, dialect, plan).run();
        connection.execute("COMMIT");
    } catch (...) {
        connection.executeQuietly("ROLLBACK");
        throw;
    }
}

void setRolePassword(Connection& connection, const QString& role, const QString& password)
{
    const std::string hash =
        password.isEmpty() ? "NULL" : textLiteral(QString::fromStdString(connection.encryptedPassword(role, password)));
    connection.execute("ALTER ROLE " + quoted(role) + " PASSWORD " + hash);
}

} // namespace orbelin::db::postgres
