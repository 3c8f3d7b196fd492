/*
 * Supplies a translation editor with texts and key lists and stores what the user changed.
 * translationTexts hands out each text twice, as the editable one and as the one shown, and
 * storeChangedTexts compares the two to find the changes. Those go to the single table that
 * translationTarget picks, while the key lists are read from both the standard and the firm's
 * table.
 */
#include "core/translation_editing.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/keyed_rows.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "platform/values/text_search.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"

#include <set>

namespace orbelin {

QString translationKey(const QString& key)
{
    return capitals(key.trimmed()).left(vertaal::vt_code.width);
}

std::vector<TranslationText> translationTexts(Context& ctx, const QString& key, const QString& defaultText)
{
    std::vector<TranslationText> texts;
    for (const CodeEntry& language : lists::talen(ctx)) {
        const QString found = KiesTaal(ctx, language.code, key, {.doNotCreate = true});
        const QString text = IsVertaald(found) ? found : defaultText;
        texts.push_back({language.code, text, text});
    }
    return texts;
}

const db::Table& translationTarget(const Context& ctx)
{
    return ctx.appl.creation || ctx.appl.vertaal_database ? vertaal::table : vertaalu::table;
}

int storeChangedTexts(Context& ctx, const QString& key, const std::vector<TranslationText>& texts)
{
    const QString code = translationKey(key);
    // Each table is one shared object, so comparing addresses tells which was chosen. The tag and
    // the field below must follow the same choice.
    const bool standard = &translationTarget(ctx) == &vertaal::table;
    const db::Tag& tag = standard ? vertaal::tag::code : vertaalu::tag::code;
    const db::AnyField& text = standard ? static_cast<const db::AnyField&>(vertaal::vt_oms) : vertaalu::vt_oms;
    int stored = 0;
    ctx.db.transaction([&] {
        for (const TranslationText& row : texts) {
            // A text that came from a fall-back and was left alone is thus not stored as the
            // language's own. A text that was cleared does differ and is stored empty. A blank key
            // stores nothing, and the result is 0.
            if (row.text == row.shown || code.isEmpty())
                continue;
            storeByKey(ctx.db, tag, {row.taal, code}, text, row.text);
            ++stored;
        }
    });
    return stored;
}

QStringList translationKeys(Context& ctx)
{
    // The set drops keys that occur in both tables and puts the rest in order.
    std::set<QString> keys;
    const auto collect = [&](const db::Table& table, const db::AnyField& code) {
        ctx.db.each(db::Query(table).select({code}).distinct(),
                    [&](const db::Record& record) { keys.insert(record.at(0).text()); });
    };
    collect(vertaal::table, vertaal::vt_code);
    collect(vertaalu::table, vertaalu::vt_code);
    QStringList ordered;
    for (const QString& key : keys)
        if (!key.isEmpty())
            ordered << key;
    return ordered;
}

std::vector<RecentTranslation> recentTranslations(Context& ctx, int count)
{
    using namespace vertaal;
    std::vector<RecentTranslation> recent;
    // The highest row numbers stand for the rows added last.
    for (const db::Row& row : ctx.db.rows(db::Query(table).orderBy({db::descending(db::rowId(table))}).limit(count)))
        recent.push_back({row[vt_code], row[vt_oms], row.id()});
    return recent;
}

bool passesTranslationFilter(const QString& filter, const QString& key, const QString& text)
{
    if (filter.isEmpty())
        return true;
    // The stars let the filter match anywhere: "fac" becomes "*fac*" and passes the key "FACTUUR".
    // Only key and text are lowered here, so a capital in the filter would find nothing.
    const QString pattern = '*' + filter + '*';
    return LK(pattern, key.toLower()) || LK(pattern, text.toLower());
}

std::vector<TranslationItemKey> translationItemKeys(Context& ctx)
{
    std::vector<TranslationItemKey> items;
    for (const QString& key : translationKeys(ctx)) {
        const qsizetype point = key.indexOf('.');
        if (point < 0)
            continue;
        // "FORM.BTN.OK" gives the item "form" and the code "btn.ok"; the key itself stays as
        // stored. The item is cut to 40 characters.
        items.push_back({key.left(point).toLower().left(40), key.mid(point + 1).toLower(), key});
    }
    // Lower case and the cut can make two entries equal, and the stable sort then keeps them in
    // the order of their keys.
    std::stable_sort(items.begin(), items.end(), [](const TranslationItemKey& a, const TranslationItemKey& b) {
        return std::tie(a.item, a.itemCode) < std::tie(b.item, b.itemCode);
    });
    return items;
}

} // namespace orbelin
