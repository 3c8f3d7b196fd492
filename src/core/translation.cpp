/*
 * Finds the text of a key in a language by asking one source after another until one gives a text
 * that is not empty. KiesTaal brings the key into its stored form and lookUp walks the chain:
 * built-in system text, tables, default text, the user's language, then "N". The table step tries
 * the user's row before the standard one. A look-up can also write, because a missing key may get
 * a row and creation mode notes texts for the translator.
 */
#include "core/translation.h"

#include "core/appl.h"
#include "core/built_in_texts.h"
#include "core/code_lists.h"
#include "core/keyed_rows.h"
#include "platform/values/letter_case.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "schema/vertaalx.h"

namespace orbelin {

namespace {

QString normalKey(const QString& key)
{
    return capitals(key.trimmed()).left(vertaal::vt_code.width);
}

QString standardText(Context& ctx, const QString& language, const QString& key)
{
    return ctx.db.lookup(vertaal::tag::code, {language, key}, vertaal::vt_oms);
}

/// Creation mode: the key gets a row in every language, with the text that a translator has to work from.
void prepareForTranslator(Context& ctx, const QString& key, const QString& fallback)
{
    const QString example = fallback.isEmpty() ? standardText(ctx, ctx.appl.taal, key) : fallback;
    for (const CodeEntry& language : lists::talen(ctx))
        storeByKey(ctx.db, vertaal::tag::code, {language.code, key}, vertaal::vt_default, example);
}

void noteAsUntranslated(Context& ctx, const QString& key, const QString& fallback)
{
    // Without a fallback or an "N" text there is nothing to translate from, so no row is noted.
    const QString example = fallback.isEmpty() ? standardText(ctx, "N", key) : fallback;
    if (!example.isEmpty())
        storeByKey(ctx.db, vertaalx::tag::code, {ctx.appl.taal, key}, vertaalx::vt_default, example);
}

QString askTables(Context& ctx, const QString& language, const QString& key, const TranslationOptions& options)
{
    if (ctx.appl.createtranslation)
        prepareForTranslator(ctx, key, options.fallback);
    // The empty fallback makes a key without a row come back empty, so that the chain in lookUp
    // goes on.
    const QString text = language.isEmpty() ? QString() : KiesTaalDBU(ctx, language, key, {}, options.doNotCreate);
    if (ctx.appl.createtranslation && text.isEmpty())
        noteAsUntranslated(ctx, key, options.fallback);
    return text;
}

QString lookUp(Context& ctx, const QString& language, const QString& key, const TranslationOptions& options)
{
    QString text = systemText(language, key);
    if (text.isEmpty() && !options.noTables)
        text = askTables(ctx, language, key, options);
    if (text.isEmpty())
        text = defaultText(language, key);
    // When the tables were already asked in the user's language this step would repeat that query.
    // With noTables they were not, so it runs even for that language.
    if (text.isEmpty() && (options.noTables || language != ctx.appl.taal))
        text = KiesTaalDBU(ctx, ctx.appl.taal, key, {}, options.doNotCreate);
    // With language "F" and user language "E" the order is F, E, N. The call with "N" fails this
    // test itself, which ends the recursion. It does not pass on noTables, so the tables do take
    // part there.
    if (text.isEmpty() && language != "N")
        text = lookUp(ctx, "N", key, {.doNotCreate = options.doNotCreate, .fallback = options.fallback});
    return text;
}

} // namespace

QString KiesTaal(Context& ctx, const QString& language, const QString& key, const TranslationOptions& options)
{
    const QString code = normalKey(key);
    const QString text = code.isEmpty() ? QString() : lookUp(ctx, language.left(1).trimmed(), code, options);
    // In set-up mode a missing text shows its key: " ok " gives "$OK".
    return text.isEmpty() && ctx.appl.vertaal_setup ? '$' + code : text;
}

QString translated(Context& ctx, const QString& key)
{
    return KiesTaal(ctx, ctx.appl.taal, key);
}

QString builtInText(const QString& language, const QString& key)
{
    const QString text = systemText(language, normalKey(key));
    return text.isEmpty() ? defaultText(language, normalKey(key)) : text;
}

QString KiesTaalDBU(Context& ctx, const QString& language, const QString& code, const QString& fallback,
                    bool doNotCreate)
{
    if (!ctx.appl.taaldb)
        return fallback;
    if (const auto own = ctx.db.find(vertaalu::tag::code, {language, normalKey(code)}))
        return (*own)[vertaalu::vt_oms];
    return KiesTaalDB(ctx, language, code, fallback, doNotCreate);
}

QString KiesTaalDB(Context& ctx, const QString& language, const QString& code, const QString& fallback,
                   bool doNotCreate)
{
    if (!ctx.appl.taaldb)
        return fallback;
    const db::Key key = {language, normalKey(code)};
    if (const auto standard = ctx.db.find(vertaal::tag::code, key))
        return (*standard)[vertaal::vt_oms];
    // From the next call on this row is found, so its stored text counts and a different fallback
    // no longer does.
    if (!doNotCreate)
        ctx.db.insertIfAbsent(rowWithKey(vertaal::tag::code, key).set(vertaal::vt_oms, fallback));
    return fallback;
}

QString Kt(const QString& language, const QString& dutch, const QString& french, const QString& english,
           const QString& german, const QString& spanish, const QString& italian)
{
    const std::array texts = {&french, &english, &german, &spanish, &italian};
    // The letters stand in the order of the array above: "D" is at 2 and picks the German text,
    // "N" gives -1 and so Dutch. The empty language is caught first, as it has no first character
    // to read.
    const qsizetype column = language.isEmpty() ? -1 : QStringView(u"FEDSI").indexOf(language[0]);
    return column < 0 || texts[column]->trimmed().isEmpty() ? dutch : *texts[column];
}

} // namespace orbelin
