/*
 * Times the same multiplication in two ways, by direct look-up and through the expression
 * language, with the clock written on the main window before and after the loop.
 */
#include "ui/development_aids.h"

#include "core/appl.h"
#include "core/expression_scope.h"
#include "platform/expr/expression.h"
#include "platform/values/clock.h"
#include "ui/desktop_services.h"

namespace orbelin {

namespace {

constexpr int rounds = 100'000;

void writeTime(Context& ctx, int line)
{
    Screen_AddLabel(ctx, ctx.clock.now().time().toString("HH:mm:ss.zzz"), {10, 10 + 20 * line}, 120);
}

} // namespace

void ShowToolbar(Context&) {}

Value TestSpeed2(Context& ctx)
{
    writeTime(ctx, 0);
    Value product;
    for (int round = 0; round < rounds; ++round)
        product = Value(ctx.appl.value("verplichtcolor").number() * ctx.appl.value("interfaceversie").number());
    writeTime(ctx, 1);
    return product;
}

Value TestSpeed3(Context& ctx)
{
    writeTime(ctx, 0);
    // Built once, outside the loop, so the rounds measure evaluation alone.
    const expr::Expression product("appl.verplichtcolor * appl.interfaceversie");
    const ContextScope scope(ctx);
    Value last;
    for (int round = 0; round < rounds; ++round)
        last = product.evaluate(scope);
    writeTime(ctx, 1);
    return last;
}

} // namespace orbelin
