/*
 * Gives the expressions of users a set of callable functions, by wrapping ordinary procedures in
 * lambdas that unpack the arguments of a call. generalFunctions gathers the built-in ones, the
 * groups below and the sets that subsystems registered in the context; libraryFunctions puts VR
 * and WEEGVAR on top. VR goes the other way as well: it reads the dossier's named expressions at
 * first use, keeps them in `appl.tvar`, and evaluates one with a fresh general set against the
 * scope of its caller. Many lambdas hold the context by reference, so a set must not outlive it.
 */
#include "core/expression_library.h"

#include "core/amount_words.h"
#include "core/amounts.h"
#include "core/appl.h"
#include "core/bank_numbers.h"
#include "core/currency.h"
#include "core/date_texts.h"
#include "core/periods.h"
#include "core/prompt.h"
#include "core/separated_text.h"
#include "core/settings_file.h"
#include "core/texts.h"
#include "core/times.h"
#include "core/translation.h"
#include "core/vat.h"
#include "core/work_areas.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/files/paths.h"
#include "platform/values/date_text.h"
#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"

namespace orbelin {

using expr::Call;

namespace {

// The separator argument at `index`, of which only the first character counts: "|x" gives '|'. An
// argument that is left out or empty gives ';'.
QChar separator(const Call& call, size_t index)
{
    const QString text = call.text(index, "");
    return text.isEmpty() ? QChar(';') : text[0];
}

// These work on their arguments alone, so this group needs no context. The two numbers after a
// name are the fewest and the most arguments, and a lambda may read an argument beyond the fewest
// only in a way that allows for its absence.
void addTextFunctions(expr::Functions& functions)
{
    functions.add("nullTrim", 1, 1, [](const Call& call) { return nullTrim(call.text(0)); });
    functions.add("xMEMLINES", 1, 1, [](const Call& call) { return xMEMLINES(call.text(0)); });
    functions.add("xMLINE", 2, 2, [](const Call& call) { return xMLINE(call.text(0), call.whole(1)); });
    functions.add("illegalChar", 1, 1, [](const Call& call) { return illegalChar(call[0]); });
    functions.add("LowerHL", 1, 1, [](const Call& call) { return LowerHL(call.text(0)); });
    functions.add("Puntjes", 1, 1, [](const Call& call) { return Puntjes(call.text(0)); });
    functions.add("textVertical", 1, 1, [](const Call& call) { return textVertical(call.text(0)); });
    functions.add("Remove_Mailto", 1, 1, [](const Call& call) { return Remove_Mailto(call.text(0)); });
    functions.add("CharEmpty", 1, 1, [](const Call& call) { return CharEmpty(call[0]); });
    functions.add("FieldPos", 2, 2, [](const Call& call) { return FieldPos(call.text(0), call.text(1)); });
    functions.add("FieldNr", 2, 3,
                  [](const Call& call) { return FieldNr(call.text(0), call.whole(1), separator(call, 2)); });
    functions.add("Iban_to_Reknr", 1, 1, [](const Call& call) { return Iban_to_Reknr(call.text(0)); });
    functions.add("Reknr_to_Iban", 2, 2, [](const Call& call) { return Reknr_to_Iban(call.text(0), call.text(1)); });
    functions.add("prijstype", 1, 1, [](const Call& call) { return prijstype(call.whole(0)); });
    functions.add("Kt", 2, 7, [](const Call& call) {
        return Kt(call.text(0), call.text(1), call.text(2, ""), call.text(3, ""), call.text(4, ""), call.text(5, ""),
                  call.text(6, ""));
    });
}

void addDateFunctions(expr::Functions& functions, Context& ctx)
{
    functions.add("Dag", 1, 2, [](const Call& call) { return Dag(call.date(0), call.text(1, "N")); });
    functions.add("Maand", 1, 3, [](const Call& call) {
        // The first argument may be a month number or a date, so 3 and a date in March both lead
        // to month 3.
        const int month = call[0].type() == ValueType::Number ? call.whole(0) : call.date(0).month();
        return Maand(month, call.flag(1), call.text(2, "N"));
    });
    functions.add("xDate", 1, 2, [](const Call& call) { return xDate(call.date(0), call.whole(1)); });
    functions.add("xDTOC", 1, 2, [](const Call& call) { return xDTOC(call.date(0), call.whole(1)); });
    functions.add("xCTOD", 1, 2, [&ctx](const Call& call) { return xCTOD(ctx.clock, call.text(0), call.whole(1)); });
    functions.add("MYDat", 1, 2, [](const Call& call) { return MYDat(call.date(0), call.whole(1)); });
    functions.add("MinMonth", 1, 2, [](const Call& call) { return MinMonth(call.date(0), call.whole(1, 1)); });
    functions.add("TelDagen", 2, 2, [](const Call& call) { return TelDagen(call.date(0), call.date(1)); });
    functions.add("Uur2Min", 1, 1, [](const Call& call) { return Uur2Min(call.text(0)); });
    functions.add("Min2Uur", 1, 2, [](const Call& call) { return Min2Uur(call.number(0), call.flag(1)); });
    functions.add("VERVALDAG", 2, 2, [&ctx](const Call& call) { return VERVALDAG(ctx, call.text(0), call.date(1)); });
    // The return type is written out because the two branches come from different procedures and a
    // lambda needs one type for both. A true fourth argument asks for the start of the week and
    // leaves the third unused; otherwise the third chooses between weeks and months.
    functions.add("StatJaar", 2, 4, [&ctx](const Call& call) -> Value {
        if (call.flag(3))
            return statisticsWeekStart(call.date(0), call.whole(1));
        return StatJaar(ctx, call.date(0), call.whole(1),
                        call.flag(2) ? StatisticsPeriod::Weeks : StatisticsPeriod::Months);
    });
}

void addMoneyFunctions(expr::Functions& functions, Context& ctx)
{
    functions.add("MinPercent", 2, 2, [](const Call& call) { return MinPercent(call.number(0), call.number(1)); });
    functions.add("PlusPercent", 2, 2, [](const Call& call) { return PlusPercent(call.number(0), call.number(1)); });
    functions.add("BerekenPercent", 2, 3,
                  [](const Call& call) { return BerekenPercent(call.number(0), call.number(1), call.flag(2)); });
    functions.add("mand", 2, 3,
                  [](const Call& call) { return mand(call.number(0), call.text(1), call.text(2, QString())); });
    functions.add("Letters", 2, 2, [](const Call& call) { return Letters(call.number(0), call.text(1)); });
    functions.add("ZeroIsOne", 1, 1, [](const Call& call) { return ZeroIsOne(call.number(0)); });
    functions.add("PrEH", 2, 2, [&ctx](const Call& call) { return PrEH(ctx, call.number(0), call.text(1)); });
    functions.add("ExclBTW", 2, 2, [&ctx](const Call& call) { return ExclBTW(ctx, call.number(0), call.text(1)); });
    functions.add("PrMask", 1, 1, [&ctx](const Call& call) { return PrMask(ctx, call.text(0)); });
    functions.add("Afdruk2Prijs", 1, 1, [&ctx](const Call& call) { return Afdruk2Prijs(ctx, call.text(0)); });
    functions.add("PCMnt2Mnt", 3, 3,
                  [&ctx](const Call& call) { return PCMnt2Mnt(ctx, call.text(0), call.text(1), call.number(2)); });
    // With the signs in force when the functions were made: those of the forms, or those of a print.
    functions.add("BerekMunt2", 2, 3, [&ctx, numbers = ctx.appl.numberStyle](const Call& call) {
        // A third argument that is left out is passed on as absent, which BerekMunt2 can tell from
        // a given 0.
        return BerekMunt2(ctx, call.text(0), call.number(1), call.has(2) ? std::optional(call.whole(2)) : std::nullopt,
                          numbers);
    });
    functions.add("PrMunt", 2, 4, [&ctx](const Call& call) {
        // One name serves two questions: without a number as third argument the answer is the
        // coefficient of the currency at that date, with one it is the converted amount.
        if (!call.has(2) || call[2].type() != ValueType::Number)
            return PrMuntCoef(ctx, call.date(0), call.text(1));
        const Conversion direction = call.flag(3) ? Conversion::ToStandard : Conversion::FromStandard;
        // PrMunt may come back without a result; the expression then goes on with 0.
        return PrMunt(ctx, call.date(0), call.text(1), call.number(2), direction).value_or(0);
    });
}

void addLookUps(expr::Functions& functions, Context& ctx)
{
    // The lookup is asked not to create anything, in keeping with a library of functions that only
    // read.
    functions.add("KiesTaal", 2, 2, [&ctx](const Call& call) {
        return KiesTaal(ctx, call.text(0), call.text(1), {.doNotCreate = true});
    });
    functions.add("KiesBtw", 2, 2, [&ctx](const Call& call) { return KiesBtw(ctx, call.text(0), call.text(1)); });
    functions.add("xEOF", 0, 0, [&ctx](const Call&) { return xEOF(ctx); });
    functions.add("xBOF", 0, 0, [&ctx](const Call&) { return xBOF(ctx); });
}

/// All but VR, so that a named expression cannot call itself without end.
expr::Functions generalFunctions(Context& ctx)
{
    expr::Functions functions = expr::Functions::builtIn();
    addTextFunctions(functions);
    addDateFunctions(functions, ctx);
    addMoneyFunctions(functions, ctx);
    addLookUps(functions, ctx);
    // The registered sets are gone through each time a library is made. One that is registered
    // later is therefore missing from a library that already exists, but VR finds it at its next
    // call, since it makes its own.
    for (const LibraryFunctions added : ctx.functionSets)
        added(functions, ctx);
    return functions;
}

void loadNamedExpressions(KivApplicatie& appl)
{
    // A file that is missing or cannot be read loads nothing: the next call looks again.
    const std::optional<QString> file = findFile(appl.progdir, "kivvars.ini");
    // A file that was not found and one that could not be read both end as an empty optional, so
    // one test covers them.
    const std::optional<std::vector<SettingLine>> lines = file ? settingsFileLines(*file) : std::nullopt;
    if (!lines)
        return;
    // Filled only after a successful reading, because VR takes an empty `tvar` as "not yet
    // loaded". A file without lines still leaves a map behind, and is not read again by VR.
    appl.tvar.emplace();
    // Only the part of the key before the first tab is the name: "bruto", a tab and a remark are
    // kept under BRUTO. VR brings the name it is asked for into the same form, so case and outer
    // spaces do not matter. The expression itself is put in capitals too.
    for (const auto& [key, expression] : *lines)
        appl.tvar->insert(capitals(key.section('\t', 0, 0).trimmed()), capitals(expression));
}

// The form in which VR and WEEGVAR hand over a result. A text loses its spaces at the end but
// keeps those in front, and a value that is neither text, number nor date becomes an empty text.
// WEEGVAR takes the default date style, without the century; VR passes its own.
QString asText(const Value& value, DateStyle dates = {.century = false})
{
    switch (value.type()) {
    case ValueType::Text:
        return trimRight(value.text());
    case ValueType::Number:
        return value.number().toString(0);
    case ValueType::Date:
        return dateText(value.date(), dates);
    default:
        return {};
    }
}

} // namespace

expr::Functions libraryFunctions(Context& ctx)
{
    expr::Functions functions = generalFunctions(ctx);
    // The date style is copied now, while `ctx` is held by reference: a library made for a print
    // keeps writing dates its own way when the session's style changes later. The scope of the
    // call is passed on, so that the named expression reads the same record as the expression that
    // mentions it.
    functions.add(
        "VR", 1, 1,
        [&ctx, dates = ctx.appl.dateStyle](const Call& call) { return VR(ctx, call.text(0), call.scope, dates); },
        true);
    functions.add(
        "WEEGVAR", 1, 1, [](const Call& call) { return WEEGVAR(call.text(0), call.scope); }, true);
    return functions;
}

void addLibraryFunctions(Context& ctx, LibraryFunctions functions)
{
    // Sets are compared as function pointers, so a subsystem may register the same function
    // repeatedly without its set being gone through twice.
    if (std::ranges::find(ctx.functionSets, functions) == ctx.functionSets.end())
        ctx.functionSets.push_back(functions);
}

QString VR(Context& ctx, const QString& name, const expr::Scope& scope, std::optional<DateStyle> dates)
{
    // Read at first use only; after that the map in `appl` answers, until something empties it.
    if (!ctx.appl.tvar)
        loadNamedExpressions(ctx.appl);
    const QString key = capitals(name.trimmed());
    // Without a map after the attempt to load, the result is empty and the user is not told; the
    // message below is kept for a file that was read but lacks the name.
    if (!ctx.appl.tvar || key.isEmpty())
        return {};
    if (!ctx.appl.tvar->contains(key)) {
        ctx.prompt.tell("Expressie niet gevonden : " + name);
        return {};
    }
    // Both the reading of the expression and its evaluation are inside the try, so a mistake in
    // the file gives an empty text in a layout. Only expr::Error is caught; another failure, such
    // as one of the database, goes on to the caller.
    try {
        return asText(expr::Expression(ctx.appl.tvar->value(key), generalFunctions(ctx)).evaluate(scope),
                      dates.value_or(ctx.appl.dateStyle));
    } catch (const expr::Error&) {
        return {};
    }
}

QStringList weighingVariables(Context& ctx, const QString& table)
{
    QStringList names;
    // The beginning is compared in small letters and the catalogue is asked in capitals, so "
    // WeegBon " is tested as "weegbon" and sought as WEEGBON.
    if (!table.trimmed().toLower().startsWith("weeg"))
        return names;
    // A name with the right beginning that the catalogue lacks gives a null pointer, and so an
    // empty list.
    if (const db::Table* found = ctx.db.catalogue().find(table.trimmed().toUpper()))
        for (const db::AnyField* field : found->fields())
            names << QString::fromLatin1(field->name).toLower();
    return names;
}

QString WEEGVAR(const QString& name, const expr::Scope& scope)
{
    // Small letters, the form in which weighingVariables lists the names.
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return {};
    const std::optional<Value> value = scope.member({}, key);
    return value ? asText(*value) : QString();
}

} // namespace orbelin
