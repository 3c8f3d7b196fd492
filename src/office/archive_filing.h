#pragma once

#include "core/context.h"
#include "core/registered_filing.h"
#include "platform/report/job.h"

// The folders that the document archive shares with the system, and the filing of a document that its caller has
// registered in the archive log itself.

namespace orbelin::office {

/// The archive's input folder as it stands on disk; empty when none is set.
QString treskInputFolder(Context& ctx);

/// Where the archive moves what it has taken in: the input folder's sibling named after it with "_Processed". While
/// the archive is switched off its documents stay in the input folder, which is then returned.
QString treskProcessedFolder(Context& ctx);

/// The PDF of the archive id `id` that the archive holds now: of the PDFs in `folder` whose name begins with the id
/// (in any case), the one written last. Empty when there is none.
QString treskCurrentFile(const QString& folder, const QString& id);
/// As above, in the processed folder of the settings.
QString treskCurrentFile(Context& ctx, const QString& id);

using orbelin::RegisteredFiling;

/// Files the report of `job` as the registered document of `code` (see `orbelin::fileRegisteredDocument`).
RegisteredFiling fileRegisteredDocument(Context& ctx, const QString& code, const ArchivedDocument& document,
                                        const QString& id, const report::Job& job);

} // namespace orbelin::office
