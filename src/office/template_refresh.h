#pragma once

#include <QString>

/// Keeps the user's templates in step with the shared ones.
namespace orbelin::office {

/// Copies each template of `shared` into `own` that is missing there or differs in size or in the day it was last
/// changed. The user's default template ("normal.ott") and a file that another program holds are left alone.
/// Returns the number copied.
int refreshTemplates(const QString& shared, const QString& own);

} // namespace orbelin::office
