#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

struct TranslationOptions {
    bool doNotCreate = false; ///< Add no row for a key that the tables do not know.
    QString fallback = {};    ///< What the caller would show otherwise; creation mode notes it for the translator.
    bool noTables = false;    ///< Do not ask the tables in the requested language.
};

/// The text of a key in a language: a built-in system text, the user's or the standard translation, a built-in
/// document word, or failing those the text in the user's language or in Dutch. Empty when nothing knows the key.
QString KiesTaal(Context& ctx, const QString& language, const QString& key, const TranslationOptions& options = {});

/// KiesTaal in the user's own language.
QString translated(Context& ctx, const QString& key);

/// The built-in text alone, for messages that come before a dossier is open.
QString builtInText(const QString& language, const QString& key);

/// The user's translation (`vertaalu`), even an empty one, else KiesTaalDB.
QString KiesTaalDBU(Context& ctx, const QString& language, const QString& code, const QString& fallback = {},
                    bool doNotCreate = false);

/// The standard translation (`vertaal`), else `fallback`, which is then added as its row.
QString KiesTaalDB(Context& ctx, const QString& language, const QString& code, const QString& fallback = {},
                   bool doNotCreate = false);

/// The text for the language letter F, E, D, S or I; Dutch for any other letter and in place of an empty text.
QString Kt(const QString& language, const QString& dutch, const QString& french = {}, const QString& english = {},
           const QString& german = {}, const QString& spanish = {}, const QString& italian = {});

} // namespace orbelin
