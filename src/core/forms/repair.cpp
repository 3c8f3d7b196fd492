/*
 * Checks and repairs the tables of a dossier's database, with one window that steers the work and
 * a second in which suspect rows are marked for deletion. A run passes through fixed stages: the
 * database must be present, the dossier is held alone, the definitions are copied in, an optional
 * file check writes a log, and then each chosen table is worked on by itself. The second window is
 * run from within the work on a table; it gets the suspects as its argument and gives back the ids
 * of the marked rows.
 */
#include "core/forms/repair.h"

#include "core/appl.h"
#include "core/definitions.h"
#include "core/dossier.h"
#include "core/file_system.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "core/session_files.h"
#include "core/texts.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "ui/controls.h"
#include "ui/list_box.h"

#include <QListWidget>

namespace orbelin {

namespace {

class KivRepairDel : public KivForm {
public:
    explicit KivRepairDel(Context& ctx)
        : KivForm(ctx, {.caption = "Duid de te schrappen records aan ..", .modal = true, .closeBox = false})
    {
        // Several rows can be marked at once, so confirm() asks the list about each position and
        // does not read m_chosen.
        m_list.multiSelect();
        setContent(Column{
            label("Deze lijst bevat dubbele lijnen of lijnen die mogelijks beschadigd of ongeldig zijn. "
                  "Duid de ongeldige rijen aan door het vakje voor de rij zwart te maken."),
            m_list,
            Row{button("Alles", [this] { markAll(); }).named("cmdAlles"), Stretch(), okCancel([this] { confirm(); })}});
    }

private:
    bool initvar() override
    {
        // The suspects arrive as a typed argument. Opened without one, the window keeps an empty
        // list and confirm() returns no ids.
        if (const auto* suspects = parameters().get<std::vector<SuspectRow>>())
            m_suspects = *suspects;
        // The choices are built from m_suspects, so the list is filled again only after the
        // assignment above.
        m_list.requerylist();
        return true;
    }

    void markAll()
    {
        m_list.listWidget()->selectAll();
        m_list.setListIndex(1);
    }

    // Depends on the list showing the rows in the order of m_suspects, since a row is found back
    // by its position alone.
    void confirm()
    {
        std::vector<qint64> marked;
        // List positions count from 1 and the vector from 0: marked position 3 gives the id of
        // m_suspects[2].
        for (int position = 1; position <= static_cast<int>(m_suspects.size()); ++position) {
            if (m_list.Selected(position))
                marked.push_back(m_suspects[static_cast<std::size_t>(position - 1)].id);
        }
        // The window is accepted even when nothing is marked; repairTable() tests for an empty
        // vector before it deletes.
        accept(true, marked);
    }

    std::vector<SuspectRow> m_suspects;
    // Declared ahead of m_list, whose initialiser binds to it: members are initialised in the
    // order of their declaration.
    Value m_chosen;
    KivList& m_list = make<KivList>(m_chosen, Choices([this](Context&) {
                                        std::vector<Choice> rows;
                                        // A row with key A12 and reason X is shown as "A12   (X)".
                                        for (const SuspectRow& row : m_suspects)
                                            rows.push_back({row.key + "   (" + row.reason + ")", Decimal(row.id)});
                                        return rows;
                                    }))
                          .named("lstRecords")
                          .size(70, 14);
};

class KivRepair : public KivForm {
public:
    explicit KivRepair(Context& ctx)
        : KivForm(ctx, {.caption = "Database herstellen", .modal = true, .permissions = false, .uservertaal = false})
    {
        setContent(Column{
            label("Met dit programma kan je een database controleren en herstellen. Er wordt aangeraden eerst een "
                  "scandisk uit te voeren alvorens dit programma uit te voeren .."),
            check("Reparatie alle bestanden en indexen", m_repair),
            check("Volledige controle van alle bestanden", m_control),
            check("Optimalisatie van alle bestanden", m_pack),
            check("Controle op corrupte dbf en memobestanden", m_corrupt),
            Row{options(m_method, {"Volledige database controleren", "Een bestand controleren"})
                    .named("sel_controlemethode"),
                combo(m_table, Choices([this](Context&) {
                          std::vector<Choice> rows;
                          for (const QString& name : tableNames())
                              rows.push_back({name, name});
                          return rows;
                      }))
                    .named("tabel")
                    .selectFirst()
                    .width(24)},
            Fields{{"status", display(m_status).named("status").width(50)}},
            display(m_result).named("resultaat").width(60),
            Row{button("TableCheck", [this] { checkChosen(); }).named("cmdTableCheck"),
                button("Log", [this] { showLog(); }).named("cmdLog"), Stretch(), okCancel([this] { start(); })},
        });
    }

private:
    bool initvar() override
    {
        // The folder comes from the first parameter, and an empty one falls back on the program's
        // own folder. The caption, the log's path and start() all build on it.
        m_folder = parameters().text(1);
        if (m_folder.isEmpty())
            m_folder = ctx.appl.progdir;
        setCaption("Database herstellen [" + m_folder + "]");
        return true;
    }

    QStringList tableNames() const
    {
        // Names are shown in upper case and sorted; tableNamed() turns them back to lower case
        // before it asks the catalogue, so the two functions must change together.
        QStringList names;
        for (const db::Table* table : ctx.db.catalogue().tables)
            names << QString(table->name()).toUpper();
        names.sort();
        return names;
    }

    const db::Table& tableNamed(const QString& name) const { return ctx.db.catalogue().table(name.toLower()); }

    QString logFile() const { return m_folder + "/DATA/tablecheck.txt"; }

    void setStatus(const QString& text)
    {
        // The status display is bound to this member, so the form is refreshed after every change
        // to show the new step.
        m_status = text;
        refreshform();
    }

    /// The engine's own check of the tables and their indexes, as the log of the check.
    void checkFiles(const QStringList& tables)
    {
        // A table is listed once here however many faults it has, while the log gets a line for
        // each fault: two faults in KLT give one "KLT " in the result and two lines starting with
        // "KLT: " in the log.
        QStringList faulty;
        QStringList log;
        db::Maintenance maintenance(ctx.db);
        for (const QString& name : tables) {
            setStatus("Check file structure " + name);
            const QStringList faults = maintenance.check(tableNamed(name));
            if (!faults.isEmpty())
                faulty << name + " ";
            for (const QString& fault : faults)
                log << name + ": " + fault;
        }
        // The log is written when no fault was found as well, with empty content; the closing line
        // break is added only when there are lines.
        writeFile(logFile(), (log.join("\r\n") + (log.isEmpty() ? "" : "\r\n")).toUtf8());
        m_result = faulty.isEmpty() ? QString("Table structres are ok") : "\r\n" + faulty.join("");
    }

    void checkChosen()
    {
        // Takes the table from the combo whatever the method option says.
        checkFiles({m_table});
        refreshform();
    }

    void showLog()
    {
        if (!QFile::exists(logFile()))
            return ctx.prompt.tell("Geen logbestand");
        FileOpen(ctx, logFile());
    }

    void start()
    {
        if (!Dossier(m_folder).hasDatabase())
            return ctx.prompt.tell("Database niet gevonden");
        // Kept in a local until start() returns, so that it outlives the copying and the work on
        // the tables below.
        const std::optional<sessions::Alone> alone = sessions::holdAlone(ctx.appl.exedir, m_folder);
        if (!alone)
            return ctx.prompt.tell("programma is in gebruik");
        // The copying is tried once per window. A FileError is shown and the flag is still set, so
        // the run goes on to the tables and a second press of OK does not copy again.
        if (!m_metaCopied) {
            try {
                definitions::copyInto(ctx.appl.exedir, m_folder, ctx.appl.vertaal_database);
            } catch (const FileError& error) {
                ctx.prompt.tell("Error : " + QString::fromUtf8(error.what()));
            }
            m_metaCopied = true;
        }
        // The option counts from 1 in the order of its captions: 1 takes the whole catalogue, 2
        // only the table in the combo.
        const QStringList tables = m_method == 2 ? QStringList{m_table} : tableNames();
        if (m_corrupt)
            checkFiles(tables);
        setStatus("Opening & checking database ...");
        QStringList outOfLine;
        for (const QString& name : tables) {
            // A failure is shown and ends the work on that table; the run goes on with the next one.
            bool inLine = false;
            // run() tells whether the work came to its end and inLine carries the table's own
            // answer; a table is listed when either is false.
            const bool done = run([&] { inLine = repairTable(tableNamed(name)); });
            if (!done || !inLine)
                outOfLine << name;
        }
        // With a single table the window stays open, so that another can be picked; only a run
        // over the whole database reaches release().
        if (m_method == 2) {
            setStatus("Controle voltooid");
            return ctx.prompt.tell("Controle voltooid");
        }
        setStatus("voltooid");
        ctx.prompt.tell(outOfLine.isEmpty() ? QString("Database is syncroon")
                                            : "Database is niet gesyncroniseerd : \r" + outOfLine.join("\r") + "\r");
        release();
    }

    /// False when the table is still out of line with the program.
    bool repairTable(const db::Table& table)
    {
        db::Maintenance maintenance(ctx.db);
        const QString name = QString(table.name()).toUpper();
        // The structure is brought up to date first, so that the repair, the packing and the
        // search for suspects work on the table as the program defines it.
        if (maintenance.needsUpdate(table)) {
            setStatus("updating " + name + "..");
            ctx.db.transaction([&] { maintenance.update(table); });
        }
        if (m_repair) {
            setStatus("reparatie " + name + "..");
            maintenance.repair(table);
        }
        if (m_pack) {
            setStatus("packing " + name + "..");
            maintenance.forgetDeletedRows(table);
        }
        // Suspects are sought when the user asked for the full control, but also when the table is
        // still out of line after the steps above.
        if (m_control || maintenance.needsUpdate(table)) {
            setStatus("checking " + name + "..");
            const std::vector<SuspectRow> suspects = suspectRows(ctx, table);
            if (!suspects.empty()) {
                const FormResult marked = forms().run(formNames::kivrepairdel, FormArguments::with(suspects));
                // The pointer is null when the window returned no ids, so it is tested before use.
                // Rows are deleted only after an accepted window with at least one mark.
                if (const auto* ids = marked.get<std::vector<qint64>>(); marked.accepted && ids && !ids->empty())
                    deleteRows(ctx, table, *ids);
            }
        }
        // Asked anew, since the steps above, the deleting of rows included, can have changed the
        // answer.
        return !maintenance.needsUpdate(table);
    }

    QString m_folder;
    bool m_repair = true;
    bool m_control = false;
    bool m_pack = false;
    bool m_corrupt = false;
    int m_method = 1;
    QString m_table;
    QString m_status = "niet gestart ..";
    QString m_result;
    bool m_metaCopied = false;
};

} // namespace

// Both names are needed: repairTable() opens the second window by its name in the registry.
void registerRepairForms(FormRegistry& forms)
{
    forms.add<KivRepair>(formNames::kivrepair);
    forms.add<KivRepairDel>(formNames::kivrepairdel);
}

} // namespace orbelin
