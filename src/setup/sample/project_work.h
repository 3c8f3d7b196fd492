#pragma once

#include "core/context.h"

namespace orbelin::sample {

/// How much project work a sample firm has.
struct ProjectVolume {
    int projects = 0;
    int registrations = 0; ///< hours spread over the projects and the last year
    /// Every so many transferred invoices, and every second open one, is charged on a project.
    int invoicesPerProjectInvoice = 10;
};

/// Projects with two modules each (one made from a fixed service), their hour registrations, and invoices that
/// charge them, with a service line on each.
void addProjectWork(Context& ctx, const ProjectVolume& volume);

} // namespace orbelin::sample
