#include "core/context.h"

#include "core/prompt.h"

namespace orbelin {

Context::Context(db::Database& database, KivApplicatie& application, KivSysvar& settings,
                 GlobalSettings& globalSettings, Clock& time, Prompt& user)
    : db(database), appl(application), sysvar(settings), ms(globalSettings), clock(time), prompt(user)
{
    prompt.watch(db);
}

Context::~Context()
{
    prompt.unwatch(db);
}

} // namespace orbelin
