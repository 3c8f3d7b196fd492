/*
 * Registers three sets of functions, for articles, packaging and parties, with the given context
 * through one shared helper, then adds the purchasing sample for the layout editor.
 */
#include "app/program_functions.h"

#include "core/expression_library.h"
#include "parties/party_facts.h"
#include "pricing/article_facts.h"
#include "printing/layout_sample.h"
#include "purchasing/forms/purchasing_print_dialogs.h"
#include "stock/packaging.h"

namespace orbelin {

void addProgramFunctions(Context& ctx)
{
    addLibraryFunctions(ctx, addArticleFunctions);
    addLibraryFunctions(ctx, addPackagingFunctions);
    addLibraryFunctions(ctx, addPartyFunctions);
    printing::addLayoutSamples(ctx, purchasingLayoutSample);
}

} // namespace orbelin
