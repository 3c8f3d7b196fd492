/*
 * Answers the names in a user's expression from the state of the running session. A bare name is
 * sought in the selected work area and then in the global settings; a name with an owner goes to
 * `appl`, `sysvar` or the work area of that name; an array cell comes from lists kept in the
 * settings. An empty optional means that the name is unknown here, which leaves the decision to
 * the caller. Nothing is copied in advance, so each question sees the values of that moment.
 */
#include "core/expression_scope.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "core/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/values/clock.h"

namespace orbelin {
namespace {

// has() is asked first, so that an unknown name stays distinct from a setting with an empty value.
std::optional<Value> setting(const NamedSettings& settings, const QString& name)
{
    return settings.has(name) ? std::optional(settings.value(name)) : std::nullopt;
}

// `area` may be null, when no work area is selected or none has the name; that counts as an
// unknown field.
std::optional<Value> field(const WorkArea* area, const QString& name)
{
    const db::AnyField* found = area ? area->table().findField(name) : nullptr;
    return found ? std::optional(area->row().value(*found)) : std::nullopt;
}

/// A row of the user's printers: name, port, paper size, length and width.
std::optional<Value> printerCell(const GlobalSettings& ms, int row, int column)
{
    // Rows count from 1, so row 1 is element 0 and a row equal to the size is still valid.
    if (!ms.tprinters || row < 1 || row > std::ssize(*ms.tprinters))
        return std::nullopt;
    const KeptPrinter& printer = ms.tprinters->at(static_cast<size_t>(row - 1));
    switch (column) {
    case 1:
        return Value(printer.name);
    case 2:
        return Value(printer.port);
    case 3:
        return Value(Decimal(printer.paperSize));
    case 4:
        return Value(Decimal(printer.paperLength));
    case 5:
        return Value(Decimal(printer.paperWidth));
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Value> ContextScope::value(const QString& name) const
{
    // The field goes first: it hides a global setting of the same name.
    if (std::optional<Value> value = field(workAreas(m_ctx).selected(), name))
        return value;
    return setting(m_ctx.ms, name);
}

std::optional<Value> ContextScope::member(const QString& owner, const QString& name) const
{
    if (owner == u"appl")
        return setting(m_ctx.appl, name);
    // A protected name gives the same answer as one that does not exist.
    if (owner == u"sysvar")
        return KivSysvar::isProtected(name) ? std::nullopt : setting(m_ctx.sysvar, name);
    return field(workAreas(m_ctx).find(owner), name);
}

std::optional<Value> ContextScope::cell(const QString& array, int row, int column) const
{
    const GlobalSettings& ms = m_ctx.ms;
    if (array == u"tprinters")
        return printerCell(ms, row, column);
    if (array == u"tlades")
        return row >= 1 && row <= tlades().size() && column == 1 ? std::optional<Value>(tlades().at(row - 1))
                                                                 : std::nullopt;
    // An array that is not among these gives a null pointer, which the test below catches before
    // the size is asked.
    const QHash<QString, const CodeList*> lists{{"tbtw", &ms.tbtw}, {"tpgk", &ms.tpgk}, {"uursrt", &ms.uursrt}};
    const CodeList* list = lists.value(array);
    if (!list || row < 1 || row > std::ssize(*list) || column < 1 || column > 2)
        return std::nullopt;
    const CodeEntry& entry = list->at(static_cast<size_t>(row - 1));
    return column == 1 ? entry.caption : entry.code;
}

QDateTime ContextScope::now() const
{
    return m_ctx.clock.now();
}

QString xEval(Context& ctx, const QString& text)
{
    return expr::xEval(text, ContextScope(ctx));
}

} // namespace orbelin
