#pragma once

#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

/// An amount in capital letters with its cents, as on a cheque: DOUZE FR. TRENTE-CINQ CENT. Language "N" (either
/// case) is Dutch, any other French. An empty currency word is "FR.". No sign is spelled. An amount of a thousand
/// million or more has no words: the text is empty.
QString mand(const Decimal& amount, const QString& language, const QString& currency = {});
/// The same without a currency word.
QString Letters(const Decimal& amount, const QString& language);

} // namespace orbelin
