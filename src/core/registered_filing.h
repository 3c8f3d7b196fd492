#pragma once

#include "core/archive_log.h"

#include <functional>

// The filing of a document whose caller registers it in the archive log itself and names its PDF after the archive id,
// such as a weighing ticket.

namespace orbelin {

/// What filing a registered document did.
struct RegisteredFiling {
    /// The archive id, to be kept with the document so that a reprint files under the same name.
    QString id;
    /// The PDF in the input folder; empty when nothing was filed.
    QString path;

    bool operator==(const RegisteredFiling&) const = default;
};

/// Files the document of `code` as a PDF named after its archive id: registers it in the archive log (updating the
/// row of `id` when one is given), then has `writePdf` write the PDF apart and moves it into the input folder whole.
/// Only when the code's numbering files its documents and the input folder exists; there is no duplicate check and no
/// log line on this road.
RegisteredFiling fileRegisteredDocument(Context& ctx, const QString& code, const ArchivedDocument& document,
                                        const QString& id, const std::function<bool(const QString& path)>& writePdf);

} // namespace orbelin
