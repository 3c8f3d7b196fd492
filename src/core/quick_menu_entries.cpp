/*
 * Keeps the quick menu in one table, where the owner column tells catalogue rows from the picks of
 * users. The import fills the catalogue rows, and saving a pick stores only owner, code and
 * position. Reading a menu joins the picks to the catalogue by code, so a later import changes the
 * labels and actions that users see without touching what they picked.
 */
#include "core/quick_menu_entries.h"

#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/separated_text.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/files/cp1252.h"
#include "platform/values/letter_case.h"
#include "schema/menu.h"

#include <map>

namespace orbelin::quickmenu {

namespace {

constexpr char catalogueOwner[] = "*SYSTEEM";

// Sorts by position and then by code, so that rows with the same position keep a fixed order.
// Codes are trimmed here for both sides of the lookup in entriesOf.
std::vector<Entry> rowsOf(Context& ctx, const QString& owner)
{
    using namespace menu;
    const std::vector<db::Row> rows =
        ctx.db.rows(db::Query(table).where(mn_user == owner).orderBy({mn_order, mn_code}));
    std::vector<Entry> entries;
    for (const db::Row& row : rows)
        entries.push_back(
            {QString(row[mn_code]).trimmed(), QString(row[mn_label]).trimmed(), QString(row[mn_action]).trimmed()});
    return entries;
}

bool conditionHolds(Context& ctx, const QString& condition)
{
    // A command without a condition is hidden from nobody.
    if (condition.trimmed().isEmpty())
        return false;
    try {
        return expr::Expression(condition, libraryFunctions(ctx)).holds(ContextScope(ctx));
    } catch (const expr::Error&) {
        // A condition that cannot be read or worked out counts as not holding, so its command
        // stays on offer.
        return false;
    }
}

} // namespace

std::vector<Entry> entriesOf(Context& ctx, const QString& user)
{
    // Keyed by code; emplace keeps the first row if a code should come twice.
    std::map<QString, Entry> known;
    for (const Entry& entry : rowsOf(ctx, catalogueOwner))
        known.emplace(entry.code, entry);
    std::vector<Entry> entries;
    for (const QString& owner : {QString(allUsers), user}) {
        for (const Entry& chosen : rowsOf(ctx, owner)) {
            // A pick whose code has left the catalogue is passed over. The condition is not looked
            // at here, only in catalogue().
            if (const auto found = known.find(chosen.code); found != known.end())
                entries.push_back(found->second);
        }
        // Asked for the shared menu itself, a second round would list the same rows again.
        if (user == allUsers)
            break;
    }
    return entries;
}

std::vector<Entry> catalogue(Context& ctx)
{
    using namespace menu;
    std::vector<Entry> offered;
    const std::vector<db::Row> rows =
        ctx.db.rows(db::Query(table).where(mn_user == QString(catalogueOwner)).orderBy({mn_order, mn_code}));
    for (const db::Row& row : rows) {
        if (conditionHolds(ctx, row[mn_skipfor]))
            continue;
        offered.push_back(
            {QString(row[mn_code]).trimmed(), QString(row[mn_label]).trimmed(), QString(row[mn_action]).trimmed()});
    }
    return offered;
}

void saveEntries(Context& ctx, const QString& owner, const QStringList& codes)
{
    using namespace menu;
    ctx.db.transaction([&] {
        // Removal and inserts share one transaction, so that the old picks do not go without the
        // new ones.
        ctx.db.remove(table, mn_user == owner);
        int position = 0;
        for (const QString& code : codes) {
            db::Row row(table);
            // Positions count from 1 in the order of the list: codes B, A are stored as 1 and 2,
            // and rowsOf gives them back as B, A.
            row.set(mn_user, owner).set(mn_code, code).set(mn_order, Decimal(++position));
            ctx.db.insert(row);
        }
    });
}

ImportResult importFile(Context& ctx, const QString& path, const std::function<bool(const QString&)>& isCommand)
{
    using namespace menu;
    ImportResult result;
    const QStringList lines = cp1252::readLines(path);
    ctx.db.transaction([&] {
        for (const QString& line : lines) {
            // Remarks and blank lines do not count as skipped.
            if (line.startsWith('*') || line.trimmed().isEmpty())
                continue;
            const QString code = capitals(FieldNr(line, 1));
            const QString label = FieldNr(line, 2);
            const QString action = FieldNr(line, 3);
            const QString condition = FieldNr(line, 4);
            // A position that cannot be parsed becomes zero, and the check below refuses zero.
            const Decimal position = Decimal::parse(FieldNr(line, 5, ';').trimmed()).value_or(Decimal());
            if (code.isEmpty() || label.isEmpty() || action.isEmpty() || position.isZero() || !isCommand(action)) {
                ++result.skipped;
                continue;
            }
            if (!condition.trimmed().isEmpty()) {
                try {
                    // Building the expression is the whole check; it is not evaluated, since the
                    // condition matters only when the catalogue is shown.
                    expr::Expression check(condition, libraryFunctions(ctx));
                } catch (const expr::Error&) {
                    ++result.skipped;
                    continue;
                }
            }
            // Starts from the existing catalogue row when there is one, so that a repeated import
            // updates a command instead of adding it twice.
            db::Row row = ctx.db.find(tag::menucode, {QString(catalogueOwner), code}).value_or(db::Row(table));
            row.set(mn_user, catalogueOwner)
                .set(mn_code, code)
                .set(mn_label, label)
                .set(mn_action, action)
                .set(mn_skipfor, condition)
                .set(mn_order, position);
            ctx.db.save(row);
            ++result.taken;
        }
    });
    return result;
}

} // namespace orbelin::quickmenu
