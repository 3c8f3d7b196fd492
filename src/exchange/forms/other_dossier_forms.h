#pragma once

#include "exchange/other_dossier.h"
#include "ui/form_registry.h"

#include <memory>

namespace orbelin {

/// What `setdossier` hands back: the other dossier and the procedures that run there.
struct DossierElsewhere {
    std::unique_ptr<exchange::OtherDossier> dossier;
    std::unique_ptr<FormRegistry> forms;
};

} // namespace orbelin
