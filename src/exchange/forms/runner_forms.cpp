#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "exchange/form_names.h"
#include "exchange/forms/register_forms.h"
#include "exchange/runners.h"
#include "platform/db/row_set.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

// The two runners: several tables' definitions imported or exported at once. A caller may run either without
// showing it, by passing true; the import runner then stays hidden until its outside program has ended.

namespace orbelin {

namespace {

/// The list shared by both runners: a tick, the display name and, for the export, the set.
class RunnerForm : public KivForm {
protected:
    RunnerForm(Context& ctx, const QString& caption, const QString& tickCaption, bool showsSet)
        : KivForm(ctx, {.caption = caption})
    {
        GridColumns columns{GridColumn(tickCaption, m_sel).allowinput(), GridColumn("Bestand", m_name).width(30)};
        if (showsSet)
            columns.push_back(GridColumn("Definitie", m_set).width(20));
        m_grid = &make<KivBrowse>(m_rows, std::move(columns));
        m_grid->named("grdBestanden").height(12);
    }

    bool unattended() const { return parameters().flag(1); }

    /// Closes the runner without running anything.
    Button& cancelButton()
    {
        return button(Kt(ctx.appl.taal, "Cancel", "Annuler", "Cancel"), [this] { release(); })
            .named("cmdCancel")
            .asCancel();
    }

    void fill(const std::vector<exchange::RunnerRow>& rows)
    {
        m_rows.clear();
        for (const exchange::RunnerRow& row : rows)
            m_rows.append()
                .setValue(m_sel, row.ticked)
                .setValue(m_name, row.name)
                .setValue(m_set, row.set)
                .setValue(m_tableName, row.table);
    }

    /// The rows as the grid shows them now, a tick still being changed included.
    std::vector<exchange::RunnerRow> shownRows()
    {
        writebuffer();
        std::vector<exchange::RunnerRow> rows;
        for (const db::Row& row : m_rows)
            rows.push_back({.ticked = row.value(m_sel).logical(),
                            .name = row.value(m_name).text(),
                            .set = row.value(m_set).text(),
                            .table = row.value(m_tableName).text().trimmed()});
        return rows;
    }

    /// The list is closed once it has run.
    void clearList()
    {
        m_rows.clear();
        m_grid->refreshgrid();
    }

    KivBrowse& grid() { return *m_grid; }

private:
    db::WorkTable m_list{"Bestanden"};
    const db::AnyField& m_sel = m_list.add("sel", ValueType::Logical, 1);
    const db::AnyField& m_name = m_list.add("naam", ValueType::Text, 30);
    const db::AnyField& m_set = m_list.add("definitie", ValueType::Text, 20);
    const db::AnyField& m_tableName = m_list.add("tabel", ValueType::Text, 30);
    db::RowSet m_rows{m_list.table()};
    KivBrowse* m_grid = nullptr;
};

/// `kivimport`: the import definitions of "STANDAARD". An outside program that prepares the files runs first, and the
/// imports wait until it has ended, so that no file is read while it is still being written.
class ImportRunner : public RunnerForm {
public:
    explicit ImportRunner(Context& ctx) : RunnerForm(ctx, "Bestanden importeren", "Import", false)
    {
        setContent(Column{
            grid(),
            label("Opgelet !! Afhankelijk van de instellingen zullen bestanden aangepast of leeggezet worden !!!!")
                .bold()
                .wordWrap(),
            Buttons{button("Import", [this] { pressImport(); }).named("cmdImport").editOnlyIf([this] {
                        return !m_program.isRunning();
                    }),
                    cancelButton()}});
    }

protected:
    bool initvar() override
    {
        fill(exchange::importRows(ctx));
        if (!unattended())
            return true;
        // Unattended, the runner shows nothing but a failed start, and stays only to wait for the program.
        pressImport();
        return m_program.isRunning();
    }

    void opened() override
    {
        if (!unattended()) {
            grid().setFocus();
            return;
        }
        // Out of sight while it waits. A modal run waits for as long as its window is shown, so that one is minimised;
        // in the main window the form's frame goes.
        if (isWindow())
            showMinimized();
        else if (parentWidget())
            parentWidget()->hide();
    }

private:
    void pressImport()
    {
        const QString program = ctx.sysvar.importprog.trimmed();
        if (program.isEmpty())
            return runImports();
        if (!m_program.start(program, ctx.appl.progdir, [this] { programEnded(); })) {
            ctx.prompt.message({exchange::programNotFound, MessageKind::Stop});
            return;
        }
        refreshform();
    }

    void programEnded()
    {
        if (!isClosed())
            run([this] { runImports(); });
    }

    void runImports()
    {
        const QString report = exchange::runImports(ctx, shownRows(), unattended());
        clearList();
        if (!report.isEmpty() && !unattended())
            Dsp_Message(ctx, report, MessageKind::Information);
        release();
    }

    exchange::OutsideProgram m_program;
};

/// `kivexport`: the export definitions of every set, then the outside program that takes the files further, which
/// starts only when every export went through.
class ExportRunner : public RunnerForm {
public:
    explicit ExportRunner(Context& ctx) : RunnerForm(ctx, "Bestanden exporteren", "Export", true)
    {
        setContent(Column{grid(), label("Zorg ervoor dat de te exporteren bestanden afgesloten zijn !").bold(),
                          Buttons{button("Export", [this] { pressExport(); }).named("cmdExport"), cancelButton()}});
    }

protected:
    bool initvar() override
    {
        fill(exchange::exportRows(ctx));
        if (!unattended())
            return true;
        exportAll();
        return false;
    }

    void opened() override { grid().setFocus(); }

private:
    void pressExport()
    {
        if (exportAll())
            release();
    }

    /// The condition that a definition's filter form returns; nothing when it was closed without one.
    std::optional<QString> filterCondition(const QString& form)
    {
        if (!forms().isRegistered(form)) {
            ctx.prompt.message({"Filterform " + form + " bestaat niet", MessageKind::Stop});
            return std::nullopt;
        }
        const QString condition = forms().run(form).text().trimmed();
        if (condition.isEmpty())
            return std::nullopt;
        return condition;
    }

    /// False when the runner stays open.
    bool exportAll()
    {
        const exchange::ExportRun run = exchange::runExports(
            ctx, shownRows(), unattended(), [this](const QString& form) { return filterCondition(form); });
        clearList();
        const QString program = ctx.sysvar.exportprog.trimmed();
        if (program.isEmpty())
            return true;
        if (!run.ok()) {
            const QString text = "Het programma na de export werd niet gestart omdat niet alle exports gelukt zijn.";
            if (unattended())
                ctx.prompt.notice(text);
            else
                ctx.prompt.message({text, MessageKind::Warning});
            return true;
        }
        if (!exchange::startOutsideProgram(program, ctx.appl.progdir)) {
            ctx.prompt.message({exchange::programNotFound, MessageKind::Stop});
            return false;
        }
        return true;
    }
};

} // namespace

void registerRunnerForms(FormRegistry& forms)
{
    forms.add<ImportRunner>(formNames::kivimport);
    forms.add<ExportRunner>(formNames::kivexport);
}

} // namespace orbelin
