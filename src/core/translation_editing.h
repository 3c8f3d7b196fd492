#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

namespace orbelin {

namespace db {
class Table;
}

/// The text of one key in one language, as the translation editor shows it.
struct TranslationText {
    QString taal;
    QString text;
    /// The text as the editor opened with it: only a text that differs from it is stored.
    QString shown;
};

/// The key in capitals, as the tables store it.
QString translationKey(const QString& key);

/// One row per language of the dossier, in its order: the language's own text, or what the look-up falls back to,
/// else `defaultText`. Looking adds no rows.
std::vector<TranslationText> translationTexts(Context& ctx, const QString& key, const QString& defaultText);

/// The table that edited translations go to: the standard one in the development program or when the dossier keeps
/// its own translations, else the firm's own.
const db::Table& translationTarget(const Context& ctx);

/// Stores the texts that were changed, each under its language and the key, in one transaction; gives how many.
int storeChangedTexts(Context& ctx, const QString& key, const std::vector<TranslationText>& texts);

/// Every key of the standard and the firm's translations, once, in order.
QStringList translationKeys(Context& ctx);

/// A row of the standard translations, as the list of those added last shows it.
struct RecentTranslation {
    QString key;
    QString text;
    qint64 number = 0;
};

/// The rows added last to the standard translations, newest first.
std::vector<RecentTranslation> recentTranslations(Context& ctx, int count = 50);

/// Whether a key or its text passes the filter, which is lower case; "*" is any run of characters and "?" any one.
/// An empty filter passes everything.
bool passesTranslationFilter(const QString& filter, const QString& key, const QString& text);

/// A key with a point, split at its first point: the item (a form or area) and the code inside it, both lower case.
struct TranslationItemKey {
    QString item;
    QString itemCode;
    QString key;
};

/// The keys with a point of both tables, by item and code. Keys without a point, such as document words, are left out.
std::vector<TranslationItemKey> translationItemKeys(Context& ctx);

} // namespace orbelin
