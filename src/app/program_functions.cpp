#include "app/program_functions.h"

#include "core/expression_library.h"
#include "parties/party_facts.h"
#include "pricing/article_facts.h"
#include "stock/packaging.h"

namespace orbelin {

void addProgramFunctions(Context& ctx)
{
    addLibraryFunctions(ctx, addArticleFunctions);
    addLibraryFunctions(ctx, addPackagingFunctions);
    addLibraryFunctions(ctx, addPartyFunctions);
}

} // namespace orbelin
