#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDate>

namespace orbelin {

struct ArchivedDocument {
    QString type;
    QString number;
    QString party;
    QDate date;
    QString journal = {};
    Decimal amount = {};
    QString dossier = {};
};

/// Notes which document an archived file belongs to and returns its archive id. Without an id a new one is made; an
/// id that is not in the log changes nothing.
QString Update_Archief_Log(Context& ctx, const ArchivedDocument& document, const QString& id = {});

/// Adds a line with the time and the workstation to `digitaalArchief.txt`. The user is told when that fails.
void digitaal_archief_log(Context& ctx, const QString& message);

} // namespace orbelin
