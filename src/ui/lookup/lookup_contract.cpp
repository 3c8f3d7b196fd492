/*
 * Turns the arguments of a form into one `LookupRequest`, and the result of a filter form into a
 * condition.
 */
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

LookupRequest LookupRequest::of(const FormArguments& arguments)
{
    LookupRequest request;
    // A complete request goes before a bare condition, which counts as the user filter. Plain
    // arguments then fill only a start text or group that is still empty.
    if (const auto* given = arguments.get<LookupRequest>())
        request = *given;
    else if (const auto* criteria = arguments.get<db::Expr>())
        request.userFilter = *criteria;
    if (request.start.isEmpty())
        request.start = arguments.text(1);
    if (request.groep.isEmpty())
        request.groep = arguments.text(2);
    request.changeGroup = request.changeGroup || arguments.flag(4);
    return request;
}

std::optional<db::Expr> filterOf(const FormResult& result)
{
    if (!result.accepted)
        return std::nullopt;
    const auto* criteria = result.get<db::Expr>();
    return criteria ? *criteria : db::Expr();
}

} // namespace orbelin
