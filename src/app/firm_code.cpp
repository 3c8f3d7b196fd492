#include "app/firm_code.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "exchange/script_approval.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "ui/desktop_services.h"
#include "ui/form_registry.h"

#include <QDir>

namespace orbelin::firmcode {

namespace {

/// The alignment codes of the toolkit's labels: 0 left, 1 right, 2 centre.
Qt::Alignment alignmentOf(const Value& code)
{
    const qint64 number = code.type() == ValueType::Number ? code.number().toInt() : 0;
    return number == 1 ? Qt::AlignRight : number == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

int numberAt(const QList<Value>& arguments, qsizetype at)
{
    const Value value = arguments.value(at);
    return value.type() == ValueType::Number ? int(value.number().toInt()) : 0;
}

} // namespace

std::optional<QString> scriptOf(Context& ctx, const QString& name)
{
    const std::optional<QString> place = findFile(ctx.appl.progdir, folder);
    // The name comes from the settings file: a bare name, never a way out of the folder.
    if (!place || name.trimmed().isEmpty() || !isBareFileName(name))
        return std::nullopt;
    const std::optional<QString> found = findFile(*place, name.trimmed() + ".lua");
    if (!found || readFile(*found).trimmed().isEmpty())
        return std::nullopt;
    return found;
}

bool run(Context& ctx, const QString& name, const exchange::ScriptBindings& bindings)
{
    const std::optional<QString> path = scriptOf(ctx, name);
    if (!path)
        return true;
    // Inside a transaction a failure of the database is the transaction's, to roll back or to run again; so is the
    // progress window, which could not show there.
    const bool inTransaction = ctx.db.inTransaction();
    try {
        exchange::Script script(ctx, exchange::approvedScript(ctx, *path), QFileInfo(*path).fileName());
        exchange::ScriptBindings bound = bindings;
        std::optional<Progress> progress;
        if (!inTransaction) {
            // One that runs on without end is stopped by Escape.
            progress.emplace(ctx.prompt, "Bezig met " + QFileInfo(*path).fileName());
            bound.stop = [&progress] { return !progress->step(); };
        }
        script.run(bound);
        return true;
    } catch (const db::Error& failure) {
        if (inTransaction)
            throw;
        ctx.prompt.tell(QString::fromUtf8(failure.what()));
        return false;
    } catch (const std::exception& failure) {
        ctx.prompt.tell(QString::fromUtf8(failure.what()));
        return false;
    }
}

void startupdos(Context& ctx)
{
    run(ctx, "startupdos");
}

void screen_setup(Context& ctx)
{
    exchange::ScriptBindings bindings;
    bindings.functions.insert("Screen_AddLabel", [&ctx](const QList<Value>& arguments) {
        Screen_AddLabel(ctx, arguments.value(0).toString(), {numberAt(arguments, 1), numberAt(arguments, 2)},
                        numberAt(arguments, 3), alignmentOf(arguments.value(4)),
                        arguments.value(5).type() == ValueType::Logical && arguments.value(5).logical());
        return Value(true);
    });
    // As the menu opens a form: one that is open comes to the front, and the form's rights hold.
    bindings.doForm = [&ctx](const QString& form, const QList<Value>& arguments) {
        FormRegistry& forms = formsOf(ctx);
        if (!forms.isRegistered(form))
            throw exchange::ScriptError("Dit programma kent " + form.toStdString() + " niet");
        FormArguments given;
        given.values = arguments;
        return Value(forms.show(form, given) != nullptr);
    };
    run(ctx, "screen_setup", bindings);
}

void cleanup(Context& ctx)
{
    run(ctx, "cleanup");
}

void afsluitprocedure(Context& ctx)
{
    run(ctx, "afsluitprocedure");
}

void user_message_event(Context& ctx, const QString& parameter)
{
    exchange::ScriptBindings bindings;
    bindings.arguments = {parameter};
    run(ctx, "user_message_event", bindings);
}

void cancel(Context& ctx)
{
    run(ctx, "cancel");
}

void SamUpdVrr(Context& ctx, const QString& articleKey)
{
    exchange::ScriptBindings bindings;
    bindings.arguments = {articleKey};
    run(ctx, "SamUpdVrr", bindings);
}

} // namespace orbelin::firmcode
