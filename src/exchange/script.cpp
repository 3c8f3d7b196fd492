#include "exchange/script.h"

#include "core/expression_scope.h"
#include "exchange/form_names.h"
#include "exchange/import.h"
#include "exchange/script_library.h"
#include "exchange/script_watch.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"

#include <QElapsedTimer>

#include <lua.hpp>

#include <locale.h>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace orbelin::exchange {

struct Script::State {
    Context& ctx;
    QString name;
    lua_State* lua = nullptr;
    int chunk = LUA_NOREF;
    const ScriptBindings* bindings = nullptr;
    ContextScope scope;
    /// A failure of the data layer during the run, passed on as itself once the script has stopped, so that a
    /// transaction can roll back or run again after a deadlock.
    std::exception_ptr engineFailure;
    int failedLine = 0;
    /// The memory that the script holds, and what it may hold.
    std::size_t used = 0;
    std::size_t memoryLimit = 0;
    /// What the script built or read through since the stop question was last due: a few instructions that each
    /// copy or measure a long text (`s:upper()`, `s .. s`, `utf8.len(s)`) do long work between two counts of
    /// instructions, so much of it brings the question forward to the next instruction.
    std::size_t workSinceDue = 0;
    /// The stop question was brought forward: the next count of instructions is one, to be set back after it. Also
    /// set by the watch's signal handler.
    std::atomic<bool> questionDue = false;
    /// How often the count came round, for the watch.
    std::atomic<unsigned> beats = 0;
    /// When the run's stop question was asked last.
    QElapsedTimer sinceAsked;
    /// The run was told to stop: every instruction fails from then on, so that a script cannot catch the stop with
    /// `pcall` and run on.
    bool stopped = false;
    /// A request for memory failed inside a binding, which then gave up its work before failing the script.
    bool outOfMemory = false;
    /// What the library functions that run in C may do in one call.
    ScriptWorkLimits limits;

    explicit State(Context& context) : ctx(context), scope(context) {}
    ~State();
};

namespace {

using State = Script::State;

/// C++ failures become Lua errors here, where no C++ object with a destructor is alive any more.
State& stateOf(lua_State* lua);

template <class Body>
int guarded(lua_State* lua, Body body)
{
    {
        try {
            return body();
        } catch (const db::Error& failure) {
            stateOf(lua).engineFailure = std::current_exception();
            lua_Debug caller;
            if (lua_getstack(lua, 1, &caller) && lua_getinfo(lua, "l", &caller))
                stateOf(lua).failedLine = caller.currentline;
            lua_pushstring(lua, failure.what());
        } catch (const std::exception& failure) {
            luaL_where(lua, 1);
            lua_pushstring(lua, failure.what());
            lua_concat(lua, 2);
        }
    }
    return lua_error(lua);
}

State& stateOf(lua_State* lua)
{
    return *static_cast<State*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

QString textAt(lua_State* lua, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(lua, index, &length);
    return QString::fromUtf8(text, qsizetype(length));
}

void push(lua_State* lua, const Value& value)
{
    switch (value.type()) {
    case ValueType::Text:
        lua_pushstring(lua, value.text().toUtf8().constData());
        return;
    case ValueType::Number:
        // Whole numbers are integers; others stay exact as their text, which Lua's arithmetic also takes.
        if (value.number().decimals() == 0 && value.number() == Decimal(value.number().toInt()))
            lua_pushinteger(lua, value.number().toInt());
        else
            lua_pushstring(lua, xSTR(value.number()).toUtf8().constData());
        return;
    case ValueType::Logical:
        lua_pushboolean(lua, value.logical());
        return;
    case ValueType::Date:
        lua_pushstring(lua, dateText(value.date()).toUtf8().constData());
        return;
    case ValueType::DateTime:
        lua_pushstring(lua, dateTimeText(value.dateTime()).toUtf8().constData());
        return;
    }
}

/// A value of a script as a plain value: text, number or logical.
Value valueAt(lua_State* lua, int index)
{
    switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
        return bool(lua_toboolean(lua, index));
    case LUA_TNUMBER: {
        if (lua_isinteger(lua, index))
            return qint64(lua_tointeger(lua, index));
        // Lua writes a very small or very large number with an exponent ("5e-05"), and a division by zero gives
        // "inf": the first is written out, the others fit no field and fail rather than become 0.
        // Read before its text, which takes the number's place on the stack.
        const lua_Number number = lua_tonumber(lua, index);
        const QString text = textAt(lua, index);
        if (const std::optional<Decimal> exact = Decimal::parse(text))
            return *exact;
        if (std::isfinite(number)) {
            if (const std::optional<Decimal> written = Decimal::parse(QString::number(number, 'f', 8)))
                return *written;
        }
        throw ScriptError("Geen getal dat een veld kan houden: " + text.toStdString());
    }
    case LUA_TSTRING:
        return textAt(lua, index);
    case LUA_TNIL:
        return QString();
    default:
        throw ScriptError("Een waarde moet tekst, een getal of waar/onwaar zijn");
    }
}

/// The database of the dossier on which `db.*` work.
db::Database& databaseOf(State& state)
{
    if (state.bindings && state.bindings->dossier) {
        if (Context* elsewhere = state.bindings->dossier())
            return elsewhere->db;
    }
    return state.ctx.db;
}

const db::Table& tableAt(State& state, lua_State* lua, int index)
{
    if (lua_type(lua, index) != LUA_TSTRING)
        throw ScriptError("Geef de naam van een tabel");
    const db::Table* table = databaseOf(state).catalogue().find(textAt(lua, index));
    if (!table)
        throw ScriptError("Onbekende tabel: " + textAt(lua, index).toStdString());
    return *table;
}

/// The pairs of a table argument, as fields of `table` with their values in the field's type.
std::vector<std::pair<const db::AnyField*, Value>> fieldsAt(State& state, lua_State* lua, int index,
                                                            const db::Table& table)
{
    std::vector<std::pair<const db::AnyField*, Value>> fields;
    if (lua_isnoneornil(lua, index))
        return fields;
    if (!lua_istable(lua, index))
        throw ScriptError("Geef de velden als een tabel {veld = waarde}");
    lua_pushnil(lua);
    while (lua_next(lua, index) != 0) {
        if (lua_type(lua, -2) != LUA_TSTRING) {
            lua_pop(lua, 2);
            throw ScriptError("Een veld wordt bij naam gegeven");
        }
        const QString name = textAt(lua, -2);
        const db::AnyField* field = table.findField(name);
        if (!field) {
            lua_pop(lua, 2);
            throw ScriptError(QString("%1 heeft geen veld %2").arg(table.name(), name).toStdString());
        }
        const Value value = valueAt(lua, -1);
        lua_pop(lua, 1);
        fields.emplace_back(field, field->fit(importedValue(value, *field, state.ctx.clock.today())));
    }
    return fields;
}

db::Expr whereOf(const std::vector<std::pair<const db::AnyField*, Value>>& fields)
{
    db::Expr where;
    for (const auto& [field, value] : fields)
        where = where.isNone() ? (db::Expr(*field) == value) : (where && db::Expr(*field) == value);
    return where;
}

void pushRow(lua_State* lua, const db::Row& row)
{
    lua_createtable(lua, 0, int(row.table().fields().size()));
    for (const db::AnyField* field : row.table().fields()) {
        push(lua, row.value(*field));
        lua_setfield(lua, -2, field->name);
    }
}

int dbFind(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const db::Table& table = tableAt(state, lua, 1);
        const std::optional<db::Row> row =
            databaseOf(state).first(db::Query(table).where(whereOf(fieldsAt(state, lua, 2, table))));
        if (row)
            pushRow(lua, *row);
        else
            lua_pushnil(lua);
        return 1;
    });
}

/// One row added to the table at index 2, in a protected call: a failure for want of memory jumps back to the
/// caller's frame only, so the stream that the caller holds is still closed as it should be.
struct RowToPush {
    const db::Row* row;
    lua_Integer at;
};

int pushRowProtected(lua_State* lua)
{
    const RowToPush& push = *static_cast<const RowToPush*>(lua_touserdata(lua, 1));
    pushRow(lua, *push.row);
    lua_rawseti(lua, 2, push.at);
    return 0;
}

int dbRows(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const db::Table& table = tableAt(state, lua, 1);
        db::Query query(table);
        query.where(whereOf(fieldsAt(state, lua, 2, table)));
        if (const db::Tag* order = table.primaryTag())
            query.orderBy(*order);
        lua_newtable(lua);
        const int rows = lua_gettop(lua);
        lua_Integer at = 0;
        db::Stream stream = databaseOf(state).stream(query);
        while (const db::Record* record = stream.next()) {
            const db::Row row = record->row(table);
            RowToPush push{&row, ++at};
            lua_pushcfunction(lua, pushRowProtected);
            lua_pushlightuserdata(lua, &push);
            lua_pushvalue(lua, rows);
            const int status = lua_pcall(lua, 2, 0, 0);
            if (status != LUA_OK) {
                lua_settop(lua, rows - 1);
                state.outOfMemory = status == LUA_ERRMEM;
                throw ScriptError("db.rows: " + std::string(status == LUA_ERRMEM ? "niet genoeg geheugen" : "fout"));
            }
        }
        return 1;
    });
}

int dbCount(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const db::Table& table = tableAt(state, lua, 1);
        lua_pushinteger(lua, databaseOf(state).count(db::Query(table).where(whereOf(fieldsAt(state, lua, 2, table)))));
        return 1;
    });
}

int dbInsert(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const db::Table& table = tableAt(state, lua, 1);
        db::Row row(table);
        for (const auto& [field, value] : fieldsAt(state, lua, 2, table))
            row.setValue(*field, value);
        databaseOf(state).insert(row);
        return 0;
    });
}

int dbUpdate(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const db::Table& table = tableAt(state, lua, 1);
        const db::Expr where = whereOf(fieldsAt(state, lua, 2, table));
        std::vector<db::Assignment> assignments;
        for (const auto& [field, value] : fieldsAt(state, lua, 3, table))
            assignments.push_back(db::assign(*field, value));
        if (assignments.empty())
            throw ScriptError("Geef de velden die veranderen");
        lua_pushinteger(lua, databaseOf(state).update(table, where, assignments));
        return 1;
    });
}

int dbDelete(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const db::Table& table = tableAt(state, lua, 1);
        lua_pushinteger(lua, databaseOf(state).remove(table, whereOf(fieldsAt(state, lua, 2, table))));
        return 1;
    });
}

/// `appl.name` and `sysvar.name`, as expressions read them: passwords are not among them.
int settingIndex(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        lua_getfield(lua, 1, "__owner");
        const QString owner = textAt(lua, -1);
        const std::optional<Value> value = state.scope.member(owner, textAt(lua, 2).toLower());
        if (value)
            push(lua, *value);
        else
            lua_pushnil(lua);
        return 1;
    });
}

int outWrite(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        if (!state.bindings || !state.bindings->write)
            throw ScriptError("Er is geen uitvoerbestand geopend");
        state.bindings->write(valueAt(lua, 2).toString());
        return 0;
    });
}

int exportAppend(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        if (!state.bindings || !state.bindings->appendRecord)
            throw ScriptError("Er is geen DBFExport geopend");
        if (!lua_istable(lua, 2))
            throw ScriptError("Geef de velden als een tabel {veld = waarde}");
        QHash<QString, Value> values;
        lua_pushnil(lua);
        while (lua_next(lua, 2) != 0) {
            if (lua_type(lua, -2) == LUA_TSTRING)
                values.insert(textAt(lua, -2), valueAt(lua, -1));
            lua_pop(lua, 1);
        }
        state.bindings->appendRecord(values);
        return 0;
    });
}

int doForm(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        if (!state.bindings || !state.bindings->doForm)
            throw ScriptError("Hier kunnen geen schermen geopend worden");
        QList<Value> arguments;
        for (int at = 2; at <= lua_gettop(lua); ++at)
            arguments.append(valueAt(lua, at));
        push(lua, state.bindings->doForm(textAt(lua, 1), arguments));
        return 1;
    });
}

/// `appl.import()`: the imports of other dossiers' and systems' files, a procedure registered by that name.
int applImport(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        if (!state.bindings || !state.bindings->doForm)
            throw ScriptError("Hier kunnen geen procedures gestart worden");
        QList<Value> arguments;
        for (int at = 1; at <= lua_gettop(lua); ++at)
            arguments.append(valueAt(lua, at));
        push(lua, state.bindings->doForm(formNames::applImport, arguments));
        return 1;
    });
}

/// A function of the place where the script runs, by the name in its second up-value.
int placeFunction(lua_State* lua)
{
    return guarded(lua, [&] {
        State& state = stateOf(lua);
        const QString name = textAt(lua, lua_upvalueindex(2));
        if (!state.bindings || !state.bindings->functions.contains(name))
            throw ScriptError(("Hier bestaat " + name + " niet").toStdString());
        QList<Value> arguments;
        for (int at = 1; at <= lua_gettop(lua); ++at)
            arguments.append(valueAt(lua, at));
        push(lua, state.bindings->functions.value(name)(arguments));
        return 1;
    });
}

void countHook(lua_State* lua, lua_Debug*);

/// How many instructions pass between two stop questions, and how much a script may build in the meantime.
constexpr int instructionsBetweenQuestions = 10000;
constexpr std::size_t workBetweenQuestions = std::size_t(4) << 20;

/// Counts what the script built or read; past the measure, the next instruction asks the stop question. Setting a hook
/// is allowed at any moment, also inside an allocation.
void noteWork(State& state, std::size_t size)
{
    state.workSinceDue += size;
    if (state.workSinceDue >= workBetweenQuestions && state.lua && !state.stopped) {
        state.workSinceDue = 0;
        state.questionDue = true;
        lua_sethook(state.lua, countHook, LUA_MASKCOUNT, 1);
    }
}

/// Lua's memory, counted: a request beyond the limit fails as if the machine had no more, which Lua turns into an
/// error of the script.
void* allocate(void* data, void* block, size_t oldSize, size_t newSize)
{
    State& state = *static_cast<State*>(data);
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        state.used -= held;
        return nullptr;
    }
    if (newSize > held && state.used - held + newSize > state.memoryLimit)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) {
        state.used = state.used - held + newSize;
        if (newSize > held)
            noteWork(state, newSize - held);
    }
    return grown;
}

/// Whether the run was told to stop: its stop question, asked at most a few times a second.
bool askedToStop(State& state)
{
    if (!state.stopped && state.bindings && state.bindings->stop && state.sinceAsked.elapsed() >= 200) {
        state.sinceAsked.restart();
        if (state.bindings->stop()) {
            // From now on every instruction fails, so that a `pcall` that catches the stop does not run on.
            state.stopped = true;
            lua_sethook(state.lua, countHook, LUA_MASKCOUNT, 1);
        }
    }
    return state.stopped;
}

/// Every so many instructions: the run's stop question.
void countHook(lua_State* lua, lua_Debug*)
{
    void* data = nullptr;
    lua_getallocf(lua, &data);
    State& state = *static_cast<State*>(data);
    state.beats.fetch_add(1, std::memory_order_relaxed);
    // Set back only when it was brought forward: setting a hook walks every call that the script is in.
    if (state.questionDue.exchange(false) && !state.stopped)
        lua_sethook(lua, countHook, LUA_MASKCOUNT, instructionsBetweenQuestions);
    if (askedToStop(state)) {
        // In a hook the script's own function is the one at level 0, so the failure names its line.
        luaL_where(lua, 0);
        lua_pushstring(lua, "het script werd gestopt");
        lua_concat(lua, 2);
        lua_error(lua);
    }
}

/// From the watch's signal handler, on the script's own thread: the next instruction asks the stop question. Lua
/// allows a hook to be set in a signal handler.
void pokeScript(void* data)
{
    State& state = *static_cast<State*>(data);
    state.questionDue = true;
    lua_sethook(state.lua, countHook, LUA_MASKCOUNT, 1);
}

/// While a script runs its texts compare by code point, as the tables of the dossier do, whatever the locale of the
/// program: `<` then orders alike on every PC, and one comparison costs no more than reading the two texts, where a
/// collation of a language may take minutes over long ones.
class CodePointOrder {
public:
    CodePointOrder()
    {
        // The locale of the moment, but for its order of texts.
        const locale_t current = duplocale(uselocale(locale_t(nullptr)));
        if (!current)
            return;
        m_own = newlocale(LC_COLLATE_MASK, "C", current);
        if (!m_own) {
            freelocale(current);
            return;
        }
        m_before = uselocale(m_own);
    }
    ~CodePointOrder()
    {
        if (m_own) {
            uselocale(m_before);
            freelocale(m_own);
        }
    }
    CodePointOrder(const CodePointOrder&) = delete;
    CodePointOrder& operator=(const CodePointOrder&) = delete;

private:
    locale_t m_own = locale_t(nullptr);
    locale_t m_before = locale_t(nullptr);
};

/// `setmetatable` without finalizers: Lua runs those with its hooks off, where a finalizer that runs on without end
/// could not be stopped, and also as the script is closed.
int setMetatableWithoutFinalizer(lua_State* lua)
{
    if (lua_istable(lua, 2)) {
        lua_pushstring(lua, "__gc");
        const bool finalizer = lua_rawget(lua, 2) != LUA_TNIL;
        lua_pop(lua, 1);
        if (finalizer)
            return luaL_error(lua, "een script mag geen __gc gebruiken");
    }
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

void setFunction(State& state, const char* name, lua_CFunction function)
{
    lua_pushlightuserdata(state.lua, &state);
    lua_pushcclosure(state.lua, function, 1);
    lua_setfield(state.lua, -2, name);
}

void openSandbox(State& state)
{
    lua_State* lua = state.lua;
    // Only the libraries that reach nothing outside the script.
    for (const auto& [name, open] : {std::pair<const char*, lua_CFunction>{"_G", luaopen_base},
                                     {LUA_TABLIBNAME, luaopen_table},
                                     {LUA_STRLIBNAME, luaopen_string},
                                     {LUA_MATHLIBNAME, luaopen_math},
                                     {LUA_UTF8LIBNAME, luaopen_utf8}}) {
        luaL_requiref(lua, name, open, 1);
        lua_pop(lua, 1);
    }
    for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage", "print"}) {
        lua_pushnil(lua);
        lua_setglobal(lua, name);
    }
    lua_getglobal(lua, "setmetatable");
    lua_pushcclosure(lua, setMetatableWithoutFinalizer, 1);
    lua_setglobal(lua, "setmetatable");
    lua_getglobal(lua, LUA_STRLIBNAME);
    lua_pushnil(lua);
    lua_setfield(lua, -2, "dump");
    lua_pop(lua, 1);

    lua_newtable(lua);
    setFunction(state, "find", dbFind);
    setFunction(state, "rows", dbRows);
    setFunction(state, "count", dbCount);
    setFunction(state, "insert", dbInsert);
    setFunction(state, "update", dbUpdate);
    setFunction(state, "delete", dbDelete);
    lua_setglobal(lua, "db");

    for (const char* owner : {"appl", "sysvar"}) {
        lua_newtable(lua);
        lua_pushstring(lua, owner);
        lua_setfield(lua, -2, "__owner");
        lua_newtable(lua);
        setFunction(state, "__index", settingIndex);
        lua_setmetatable(lua, -2);
        if (owner == std::string_view("appl"))
            setFunction(state, "import", applImport);
        lua_setglobal(lua, owner);
    }

    lua_newtable(lua);
    setFunction(state, "write", outWrite);
    lua_setglobal(lua, "out");
    lua_newtable(lua);
    setFunction(state, "append", exportAppend);
    lua_setglobal(lua, "DBFExport");
    lua_pushlightuserdata(lua, &state);
    lua_pushcclosure(lua, doForm, 1);
    lua_setglobal(lua, "DoForm");
}

} // namespace

Script::State::~State()
{
    if (lua)
        lua_close(lua);
}

Script::Script(Context& ctx, const QByteArray& source, const QString& name, std::size_t memoryLimit)
    : m_state(std::make_unique<State>(ctx))
{
    m_state->name = name;
    m_state->memoryLimit = memoryLimit;
    m_state->lua = lua_newstate(allocate, m_state.get());
    if (!m_state->lua)
        throw ScriptError("Geen geheugen voor het script " + name.toStdString());
    openSandbox(*m_state);
    m_state->limits.longestText = memoryLimit;
    m_state->limits.stopped = [state = m_state.get()] { return askedToStop(*state); };
    m_state->limits.worked = [state = m_state.get()](std::size_t bytes) { noteWork(*state, bytes); };
    boundLibraryWork(m_state->lua, m_state->limits);
    lua_sethook(m_state->lua, countHook, LUA_MASKCOUNT, instructionsBetweenQuestions);
    // Text only: a precompiled chunk could break the sandbox.
    const QByteArray chunkName = "=" + name.toUtf8();
    if (luaL_loadbufferx(m_state->lua, source.constData(), size_t(source.size()), chunkName.constData(), "t") !=
        LUA_OK) {
        const std::string message = lua_tostring(m_state->lua, -1);
        throw ScriptError(message);
    }
    m_state->chunk = luaL_ref(m_state->lua, LUA_REGISTRYINDEX);
}

Script::~Script() = default;

void Script::run(const ScriptBindings& bindings)
{
    lua_State* lua = m_state->lua;
    m_state->bindings = &bindings;
    m_state->engineFailure = nullptr;
    m_state->failedLine = 0;
    m_state->stopped = false;
    m_state->outOfMemory = false;
    m_state->workSinceDue = 0;
    m_state->questionDue = false;
    const CodePointOrder order;
    lua_sethook(lua, countHook, LUA_MASKCOUNT, instructionsBetweenQuestions);
    if (bindings.record)
        pushRow(lua, *bindings.record);
    else
        lua_pushnil(lua);
    lua_setglobal(lua, "rec");
    for (auto function = bindings.functions.constBegin(); function != bindings.functions.constEnd(); ++function) {
        const QByteArray name = function.key().toUtf8();
        lua_pushlightuserdata(lua, m_state.get());
        lua_pushstring(lua, name.constData());
        lua_pushcclosure(lua, placeFunction, 2);
        lua_setglobal(lua, name.constData());
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_state->chunk);
    for (const Value& argument : bindings.arguments)
        push(lua, argument);
    m_state->sinceAsked.start();
    const int status = [&] {
        const ScriptWatch watch(m_state->beats, pokeScript, m_state.get());
        return lua_pcall(lua, int(bindings.arguments.size()), 0, 0);
    }();
    m_state->bindings = nullptr;
    if (m_state->engineFailure) {
        lua_settop(lua, 0);
        std::rethrow_exception(std::exchange(m_state->engineFailure, nullptr));
    }
    if (status == LUA_ERRMEM || std::exchange(m_state->outOfMemory, false)) {
        lua_settop(lua, 0);
        lua_gc(lua, LUA_GCCOLLECT);
        throw ScriptError(m_state->name.toStdString() + ": het script vraagt meer geheugen dan het mag gebruiken");
    }
    if (status != LUA_OK) {
        const std::string message = lua_tostring(lua, -1) ? lua_tostring(lua, -1) : "onbekende fout";
        lua_pop(lua, 1);
        // "name:line: text", as Lua places its errors.
        const QString text = QString::fromStdString(message);
        const QString prefix = m_state->name + ":";
        if (text.startsWith(prefix))
            m_state->failedLine = text.mid(prefix.size()).section(':', 0, 0).toInt();
        throw ScriptError(message);
    }
}

int Script::failedLine() const
{
    return m_state->failedLine;
}

} // namespace orbelin::exchange
