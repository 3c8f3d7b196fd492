#include "platform/db/roles.h"

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_writer.h"
#include "platform/db/table.h"

namespace orbelin::db {

namespace {

/// Where the server keeps secrets from the users' roles and answers for them.
bool serverKeepsSecrets(const Database& database)
{
    return database.location().engine == Location::Engine::Postgres && !database.location().roles.isEmpty();
}

/// A hash in the usual text form ("$method$...$salt$result") tells its setting up to its last "$"; anything else that
/// is not empty is a secret of earlier data, kept as it was typed. The server's functions answer by the same rule.
SecretSetting settingOf(const QString& kept)
{
    if (kept.isEmpty())
        return {};
    if (!kept.startsWith('$'))
        return {.kind = SecretSetting::Kind::AsTyped};
    return {.kind = SecretSetting::Kind::Hash, .setting = kept.left(kept.lastIndexOf('$') + 1)};
}

} // namespace

std::string secretFunction(const SecretField& field, const char* what)
{
    // The table's name is one of the catalogue's, and the function's follows it.
    return inQuotes("orbelin_secret_" + std::string(what) + '_' + field.table->name());
}

void Database::connectAs(const QString& role, const QString& password)
{
    if (inTransaction())
        throw Error(Error::Other, "Een andere rol binnen een transactie");
    m_session->engine().connectAs(role, password);
    // Another role may read other columns, so a statement's text is written anew.
    m_session->shapes().forget();
}

Credentials Database::credentials() const
{
    return m_session->engine().credentials();
}

void Database::grantRoles(const RolePlan& plan)
{
    if (inTransaction())
        throw Error(Error::Other, "Rollen binnen een transactie");
    m_session->use([&](Engine& engine) { engine.grantRoles(plan); });
}

void Database::setRolePassword(const QString& role, const QString& password)
{
    m_session->use([&](Engine& engine) { engine.setRolePassword(role, password); });
}

namespace {

/// The server's answer; none where its roles were given by an earlier version, which let every role read the field.
std::optional<Value> askServer(Session& session, const Statement& statement)
{
    std::optional<Value> answer;
    try {
        session.use([&](Engine& engine) {
            engine.run(statement, [&](std::vector<Value>& values) { answer = std::move(values.front()); });
        });
    } catch (const Error& error) {
        if (error.kind() != Error::UnknownName)
            throw;
    }
    return answer;
}

} // namespace

std::optional<SecretSetting> Database::secretSetting(const SecretField& field, const QString& key)
{
    const auto readRow = [&]() -> std::optional<SecretSetting> {
        const std::optional<Row> row = first(Query(*field.table).where(*field.key == key));
        if (!row)
            return std::nullopt;
        return settingOf((*row)[*field.secret]);
    };
    if (!serverKeepsSecrets(*this))
        return readRow();
    const std::optional<Value> told =
        askServer(*m_session, {.sql = "SELECT " + secretFunction(field, "setting") + "($1)",
                               .parameters = {{Value(key)}},
                               .columns = {{ValueType::Text}}});
    if (!told)
        return readRow();
    const QString answer = told->text();
    if (answer == secretAnswers::empty)
        return SecretSetting{};
    if (answer == secretAnswers::asTyped)
        return SecretSetting{.kind = SecretSetting::Kind::AsTyped};
    if (answer.startsWith('$'))
        return settingOf(answer);
    return std::nullopt;
}

bool Database::secretMatches(const SecretField& field, const QString& key, const QString& candidate)
{
    if (candidate.isEmpty())
        return false;
    const auto readRow = [&] {
        const std::optional<Row> row = first(Query(*field.table).where(*field.key == key));
        return row && (*row)[*field.secret] == candidate;
    };
    if (!serverKeepsSecrets(*this))
        return readRow();
    const std::optional<Value> told =
        askServer(*m_session, {.sql = "SELECT " + secretFunction(field, "matches") + "($1, $2)",
                               .parameters = {{Value(key)}, {Value(candidate)}},
                               .columns = {{ValueType::Logical}}});
    return told ? told->logical() : readRow();
}

} // namespace orbelin::db
