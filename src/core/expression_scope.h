#pragma once

#include "core/context.h"
#include "platform/expr/scope.h"

namespace orbelin {

/// What every expression of a user may read: the fields of the open work areas (`klpx.kl_nam`, or `kl_nam` in the
/// selected one), the global settings (`ms_munt`), the members of `appl` and `sysvar` except the passwords, the
/// lists `tbtw`, `tpgk` and `uursrt`, and the clock. It opens nothing.
/// Make it the outer scope of an expr::RowScope or expr::Variables to add names.
class ContextScope : public expr::Scope {
public:
    explicit ContextScope(Context& ctx) : m_ctx(ctx) {}

    std::optional<Value> value(const QString& name) const override;
    std::optional<Value> member(const QString& owner, const QString& name) const override;
    std::optional<Value> cell(const QString& array, int row, int column) const override;
    QDateTime now() const override;

private:
    Context& m_ctx;
};

/// Fills the "[...]" placeholders of a text from the ContextScope.
QString xEval(Context& ctx, const QString& text);

} // namespace orbelin
