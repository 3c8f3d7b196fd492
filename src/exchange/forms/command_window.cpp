#include "core/appl.h"
#include "core/diagnostics.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "exchange/form_names.h"
#include "exchange/forms/other_dossier_forms.h"
#include "exchange/forms/register_forms.h"
#include "exchange/script.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/edit_box.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QPlainTextEdit>

// Support staff act on a running installation: each typed line and each script runs in the sandboxed script engine
// against the open dossier, `appl`, `sysvar` and the registered forms (`DoForm(name, ...)`).

namespace orbelin {

namespace {

constexpr char scriptExtension[] = ".lua";
/// The script last run from the editor, in the session's temporary folder.
constexpr char scratchName[] = "command.lua";

/// Running what is typed is the window's job, so it is for support mode or for a user who was given the right
/// explicitly; a dossier without a row for him grants him nothing here.
bool mayCommand(Context& ctx)
{
    return grantedExplicitly(ctx, "COMMAND");
}

/// "inside its development environment": a debug build, made without optimisation. The program as it ships is
/// optimised, with its checks left on, so those cannot tell the two apart.
constexpr bool developmentBuild()
{
#ifdef __OPTIMIZE__
    return false;
#else
    return true;
#endif
}

class CommandWindow : public KivForm {
public:
    explicit CommandWindow(Context& context) : KivForm(context, {.caption = "Command window", .loadproperties = false})
    {
        m_command.plainInput().width(80).onKey([this](const KeyStroke& key) {
            if (!key.isEnter())
                return false;
            m_command.writebuffer();
            runLine();
            return true;
        });
        m_editor.lines(20).editOnlyIf([this] { return m_editable; }).onKey([this](const KeyStroke& key) {
            if (!key.isTab() || !m_editable)
                return false;
            m_editor.textEdit()->insertPlainText("\t");
            return true;
        });
        m_chooser.allowInput().width(40).onChange([this] {
            if (!ctx.appl.kiv)
                load();
            return true;
        });
        setContent(
            Column{label("Commando"), m_command, label("Script"), m_editor,
                   Row{label("Opgeslagen scripts"), m_chooser,
                       button("Load", [this] { load(); }).named("cmdLoad").showOnlyIf([this] { return ctx.appl.kiv; }),
                       button("Save", [this] { save(); }).named("cmdSave").showOnlyIf([this] { return ctx.appl.kiv; }),
                       Stretch()},
                   Buttons{button("Uitvoeren", [this] { runEditor(); }).named("cmdRun"),
                           button("Sluiten", [this] { release(); }).asCancel()}});
    }

private:
    bool initvar() override
    {
        if (!mayCommand(ctx)) {
            ctx.prompt.tell(translated(ctx, "_SYSTEEM.Geen rechten"));
            return false;
        }
        m_editable = ctx.appl.kiv || developmentBuild();
        if (m_editable && QFile::exists(scratchPath())) {
            try {
                m_script = QString::fromUtf8(readFile(scratchPath()));
            } catch (const std::exception&) {
                m_script.clear(); // an unreadable scratch script only means an empty editor
            }
        }
        m_chooser.requery();
        return true;
    }

    QString scriptFolder() const { return QDir(ctx.appl.exedir).filePath("dbtool_code"); }
    QString scratchPath() const { return QDir(ctx.appl.tempdir).filePath(scratchName); }

    std::vector<Choice> storedScripts() const
    {
        std::vector<Choice> names;
        for (const QString& name :
             QDir(scriptFolder())
                 .entryList({QString("*") + scriptExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase))
            names.push_back({name, name});
        return names;
    }

    /// Runs the text; false after showing its failure.
    bool execute(const QString& text, const QString& name, const QStringList& lines)
    {
        try {
            exchange::Script script(ctx, text.toUtf8(), name);
            exchange::ScriptBindings bindings;
            bindings.doForm = [this](const QString& form, const QList<Value>& arguments) {
                // After `setdossier` the procedures run on that dossier.
                FormRegistry& registry = m_elsewhere ? *m_elsewhere->forms : forms();
                if (!registry.isRegistered(form))
                    throw exchange::ScriptError("Dit programma kent " + form.toStdString() + " niet");
                FormArguments given;
                given.values = arguments;
                const FormResult result = registry.run(form, given);
                if (const auto* elsewhere = result.get<std::shared_ptr<DossierElsewhere>>())
                    m_elsewhere = *elsewhere;
                return result.value;
            };
            // And so do the reads and writes of `db.*`.
            bindings.dossier = [this]() -> Context* {
                return m_elsewhere ? &m_elsewhere->dossier->context() : nullptr;
            };
            // A script that runs on without end is stopped by Escape in its progress window.
            Progress progress(ctx.prompt, "Het script loopt ..");
            bindings.stop = [&progress] { return !progress.step(); };
            try {
                script.run(bindings);
            } catch (const std::exception& failure) {
                QString report = tryErrorMessage(failure);
                const int line = script.failedLine();
                if (!lines.isEmpty())
                    report += "\r\nline : " + (line >= 1 && line <= lines.size() ? lines[line - 1] : QString());
                ctx.prompt.message({report, MessageKind::Stop});
                return false;
            }
        } catch (const std::exception& failure) {
            QString report = tryErrorMessage(failure);
            if (!lines.isEmpty()) {
                // A script that does not compile names its line as Lua places it: "command:3: ...".
                const QString text = failure.what();
                const int line = text.section(':', 1, 1).toInt();
                report += "\r\nline : " + (line >= 1 && line <= lines.size() ? lines[line - 1] : QString());
            }
            ctx.prompt.message({report, MessageKind::Stop});
            return false;
        }
        return true;
    }

    void runLine()
    {
        const QString line = m_line;
        if (!line.trimmed().isEmpty() && !m_history.contains(line)) {
            m_history.append(line);
            m_command.setChoices(Choices::texts(m_history));
        }
        if (!line.trimmed().isEmpty())
            execute(line, "command", {});
        m_line.clear();
        m_command.refresh();
    }

    void runEditor()
    {
        m_editor.writebuffer();
        try {
            QDir().mkpath(ctx.appl.tempdir);
            writeFile(scratchPath(), m_script.toUtf8());
        } catch (const std::exception& failure) {
            ctx.prompt.message({tryErrorMessage(failure), MessageKind::Stop});
            return;
        }
        execute(m_script, "command", m_script.split('\n'));
    }

    void load()
    {
        m_chooser.writebuffer();
        const QString name = m_chosen.trimmed();
        if (name.isEmpty() || name.contains('/') || name.contains('\\'))
            return;
        try {
            m_script = QString::fromUtf8(readFile(QDir(scriptFolder()).filePath(name)));
        } catch (const std::exception& failure) {
            ctx.prompt.message({tryErrorMessage(failure), MessageKind::Stop});
            return;
        }
        m_editor.refresh();
    }

    void save()
    {
        m_editor.writebuffer();
        m_chooser.writebuffer();
        QDir().mkpath(scriptFolder());
        QString name = kivInputBox(ctx, "Script opslaan", "Scriptnaam", m_chosen.toLower()).trimmed();
        if (name.isEmpty())
            return;
        // The script extension in place of any other.
        const QString suffix = QFileInfo(name).suffix();
        name = (suffix.isEmpty() ? name : name.chopped(suffix.size() + 1)) + scriptExtension;
        static const QString forbidden = ":\\/?*<>|\t\"";
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); })) {
            ctx.prompt.message({"Bestandsnaam ongeldig", MessageKind::Stop});
            return;
        }
        try {
            writeFile(QDir(scriptFolder()).filePath(name), m_script.toUtf8());
        } catch (const std::exception& failure) {
            ctx.prompt.message({tryErrorMessage(failure), MessageKind::Stop});
            return;
        }
        m_chooser.requery();
        m_chosen = name;
        m_chooser.refresh();
        ctx.prompt.tell("Bestand is bewaard");
    }

    bool m_editable = false;
    std::shared_ptr<DossierElsewhere> m_elsewhere;
    QString m_line;
    QStringList m_history;
    QString m_script;
    QString m_chosen;
    ComboBox& m_command = combo(m_line, Choices::texts({})).named("cboCommand");
    EditBox& m_editor = memo(m_script).named("edScript");
    ComboBox& m_chooser = combo(m_chosen, Choices([this](Context&) { return storedScripts(); })).named("cboScripts");
};

} // namespace

void registerCommandWindow(FormRegistry& forms)
{
    forms.add<CommandWindow>(formNames::command);
    registerOrderTransferForms(forms);
    registerAgentDatasetForms(forms);
}

} // namespace orbelin
