#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

struct LargeFirmSize {
    int articles = 200'000;
    int customers = 20'000;
    int historyLines = 2'000'000; ///< spread over four years
};

/// Turns a model dossier into a wholesaler of the size at which speed is measured. The same day gives the same rows.
/// Customers are numbered from "000001". Every tenth has price rules of his own, every fiftieth article is on
/// promotion, and for every twenty customers there is an open order, a delivery note and an invoice of ten lines. The
/// accounting holds the sales of the current book year up to that day, with the payments of most of them. For every
/// two customers there is a project, charged on every tenth invoice of the history and every second open one, and for
/// every ten history lines an hour registration.
void fillLargeFirm(Context& ctx, const LargeFirmSize& size = {});

struct LargeFirmArticle {
    QString group;
    QString code;
};

/// The key of the large firm's article at `index`, which counts from 0.
LargeFirmArticle largeFirmArticle(int index);

} // namespace orbelin
