/*
 * Aligns stored tables with the catalogue, checks and rebuilds them, and copies a database into
 * another. Structural work goes through Structure inside a transaction, while rows are copied in
 * batches straight through the target's engine. Both copies first update the target and empty its
 * notes, then load table by table and move the id counter past the highest id copied. Updates,
 * checks and repairs run through reporting(), which keeps the text of an Error for lastMessage()
 * and lets the error go on.
 */
#include "platform/db/maintenance.h"

#include "platform/db/catalogue.h"
#include "platform/db/own_tables.h"
#include "platform/db/session.h"
#include "platform/db/structure.h"

namespace orbelin::db {

namespace {

// Bounds the memory that a copy needs: 12000 rows go as loads of 5000, 5000 and 2000.
constexpr size_t rowsPerLoad = 5000;

// A name other than the table's own is taken to be its shadow table, which is read through
// deletedRows().
Query allRows(const Table& table, const std::string& tableName)
{
    return tableName == table.name() ? Query(table) : Query(table).deletedRows();
}

/// Returns the highest id.
RowId copyRows(Database& source, Database& target, const Table& table, const std::string& tableName)
{
    RowId highest = 0;
    std::vector<Row> batch;
    const auto load = [&] {
        if (!batch.empty())
            target.session().use([&](Engine& engine) { engine.load(tableName, batch, true); });
        batch.clear();
    };
    source.each(allRows(table, tableName), [&](const Record& record) {
        // The last id read ends up as the highest, so the rows must come in rising order of id.
        highest = batch.emplace_back(record.row(table)).id();
        if (batch.size() == rowsPerLoad)
            load();
    });
    // Sends the last, partly filled batch; with no rows left it does nothing.
    load();
    return highest;
}

// Walks both streams in step, so both must give their rows in the same order. With three rows
// against two, the third has no twin; with two against three, the final next() finds the extra
// row.
bool holdTheSameRows(Database& one, Database& other, const Query& query)
{
    Stream left = one.stream(query);
    Stream right = other.stream(query);
    while (const Record* record = left.next()) {
        const Record* twin = right.next();
        if (!twin || twin->values() != record->values())
            return false;
    }
    return !right.next();
}

} // namespace

template <class Work>
auto Maintenance::reporting(Work&& work)
{
    // Cleared beforehand, so the message is empty after success. Exceptions other than Error pass
    // without leaving one.
    m_lastMessage.clear();
    try {
        return work();
    } catch (const Error& error) {
        m_lastMessage = error.message();
        throw;
    }
}

bool Maintenance::needsUpdate(const Table& table)
{
    return Structure(m_database).differs(table);
}

std::vector<const Table*> Maintenance::outdatedTables()
{
    Structure structure(m_database);
    std::vector<const Table*> tables = m_database.catalogue().tables;
    std::erase_if(tables, [&](const Table* table) { return !structure.differs(*table); });
    return tables;
}

void Maintenance::update(const Table& table)
{
    reporting([&] { m_database.transaction([&] { Structure(m_database).align(table); }); });
}

void Maintenance::update()
{
    // Wraps the whole transaction, so that an error raised by its COMMIT is reported too.
    reporting([&] {
        m_database.transaction([&] {
            Structure structure(m_database);
            // The list is made once, before the first table is aligned, and inside the same
            // transaction as the changes.
            for (const Table* table : outdatedTables())
                structure.align(*table);
        });
    });
}

void Maintenance::bulkLoad(const std::vector<const Table*>& tables, const std::function<void()>& work)
{
    m_database.transaction([&] {
        Structure structure(m_database);
        // Dropping, loading and rebuilding share one transaction, so an error in `work` also
        // undoes the dropping of the indexes.
        for (const Table* table : tables)
            structure.dropIndexes(*table);
        work();
        for (const Table* table : tables)
            structure.align(*table);
    });
}

QStringList Maintenance::check(const Table& table)
{
    QStringList faults;
    reporting([&] {
        try {
            for (const std::string& name : storedNames(table))
                faults << m_database.session().use([&](Engine& engine) { return engine.check(name); });
        } catch (const Error& error) {
            // A damaged or missing table is a finding, not a failure of the check, so its detail
            // joins the faults. It ends the loop, and the table's further names are not checked.
            // Other errors reach the caller.
            if (error.kind() != Error::Corrupt && error.kind() != Error::UnknownName)
                throw;
            faults << error.detail();
        }
    });
    // Set after reporting(), which has emptied the message: two faults give two lines, none gives
    // an empty text.
    m_lastMessage = faults.join('\n');
    return faults;
}

void Maintenance::repair(const Table& table)
{
    reporting([&] {
        for (const std::string& name : storedNames(table))
            m_database.session().use([&](Engine& engine) { engine.reindex(name); });
    });
}

void Maintenance::repair()
{
    // Each table clears the message of the one before; the first error stops the loop and its
    // message stays.
    for (const Table* table : m_database.catalogue().tables)
        repair(*table);
}

void Maintenance::forgetDeletedRows(const Table& table)
{
    Session& session = m_database.session();
    // The empty condition removes every row of the shadow table. Tables that keep no deleted rows
    // are passed over.
    if (table.keepsDeletedRows())
        session.run(session.writer().remove(table, shadowName(table), {}, SqlWriter::Result::Nothing));
}

void Maintenance::pack()
{
    m_database.transaction([&] {
        for (const Table* table : m_database.catalogue().tables)
            forgetDeletedRows(*table);
    });
    // Must follow the transaction: both engines refuse VACUUM inside one, and it can free only the
    // space of rows whose removal is committed.
    m_database.session().use([](Engine& engine) { engine.vacuum(); });
    analyse();
}

void Maintenance::analyse()
{
    m_database.session().use([](Engine& engine) { engine.analyse(); });
}

QString Maintenance::note(const QString& name)
{
    // Lets a note be asked for before the first update() has made the notes table.
    if (!Structure(m_database).has(stored_notes::table))
        return {};
    return m_database.lookup(stored_notes::tag::name, {name}, stored_notes::note_text);
}

void Maintenance::setNote(const QString& name, const QString& text)
{
    // An existing row is changed and a blank one is added, so a name keeps one note. Unlike
    // note(), this needs the table to be there.
    Row note = m_database.findOrBlank(stored_notes::tag::name, {name});
    m_database.save(note.set(stored_notes::note_name, name).set(stored_notes::note_text, text));
}

namespace {

/// A copy that the server does not let read a column would store it empty: a password that nobody needs.
void refuseWithheld(Database& source, const Table& table)
{
    const WithheldColumns& withheld = source.session().engine().withheld();
    for (const AnyField* field : table.fields())
        if (withheld.contains(std::string(table.name()) + '.' + field->name))
            throw Error(Error::NotAllowed, QString("Deze gebruiker mag %1 van %2 niet lezen, en dus niet kopiëren")
                                               .arg(QString::fromUtf8(field->name), QString::fromUtf8(table.name())));
}

} // namespace

void Maintenance::copyTo(Database& target, const std::function<void(const Table&)>& onTable)
{
    // Done for every table before the target is touched, so a refusal leaves the target as it was.
    for (const Table* table : m_database.catalogue().tables)
        refuseWithheld(m_database, *table);
    std::vector<const Table*> tables = m_database.catalogue().tables;
    tables.push_back(&stored_notes::table);

    target.transaction([&] {
        Maintenance(target).update();
        // The target's own notes must go, or the check for emptiness below would stop at the notes
        // table.
        target.discard(stored_notes::table, {});
        for (const Table* table : tables) {
            if (onTable)
                onTable(*table);
            if (target.exists(Query(*table)))
                throw Error(Error::WouldLoseData, QString("%1 is niet leeg").arg(table->name()));
            // Taken over the table and its shadow together. With 40 as the highest stored id and
            // 57 as the highest deleted one, numbering goes on after 57, so no deleted row's
            // number is given out again.
            RowId highest = 0;
            for (const std::string& name : storedNames(*table))
                highest = std::max(highest, copyRows(m_database, target, *table, name));
            if (highest > 0)
                target.session().use([&](Engine& engine) { engine.continueAfter(table->name(), highest); });
        }
    });
    Maintenance(target).analyse();

    // The comparison comes after the target's transaction, so it reads what was stored; it does
    // not itself remove the copy when it finds a difference.
    for (const Table* table : tables)
        for (const std::string& name : storedNames(*table))
            if (!holdTheSameRows(m_database, target, allRows(*table, name)))
                throw Error(Error::Corrupt, QString("De kopie van %1 verschilt").arg(name.c_str()));
}

void Maintenance::copySelectionTo(Database& target, const PartialCopy& copy)
{
    target.transaction([&] {
        Maintenance(target).update();
        target.discard(stored_notes::table, {});
        // All tables are read from one state, so rows that refer to each other match even while
        // others write.
        m_database.readSnapshot([&] {
            std::vector<const Table*> tables = m_database.catalogue().tables;
            tables.push_back(&stored_notes::table);
            for (const Table* table : tables) {
                if (copy.onTable)
                    copy.onTable(*table);
                // The notes are copied whole, without asking `choose`.
                const CopyChoice choice = table == &stored_notes::table ? CopyChoice() : copy.choose(*table);
                if (!choice.copies)
                    continue;
                // Asked per table here, so a withheld column matters only in a table that is
                // really copied.
                refuseWithheld(m_database, *table);
                RowId highest = 0;
                std::vector<Row> batch;
                const auto load = [&] {
                    if (!batch.empty())
                        target.session().use([&](Engine& engine) { engine.load(table->name(), batch, true); });
                    batch.clear();
                };
                m_database.each(Query(*table).where(choice.where), [&](const Record& record) {
                    Row& row = batch.emplace_back(record.row(*table));
                    if (copy.adjust)
                        copy.adjust(row);
                    // Read after `adjust`, so it is the id that is loaded; the maximum needs no
                    // particular order of rows.
                    highest = std::max(highest, row.id());
                    if (batch.size() == rowsPerLoad)
                        load();
                });
                load();
                if (highest > 0)
                    target.session().use([&](Engine& engine) { engine.continueAfter(table->name(), highest); });
            }
        });
    });
    Maintenance(target).analyse();
}

} // namespace orbelin::db
