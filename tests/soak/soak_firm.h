#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QStringList>

#include <map>

// What the soak dossier sells, and to whom. Few articles and customers, so that the clerks meet each other.

namespace orbelin::soak {

QStringList customers();
QStringList articles();
inline constexpr char project[] = "00000001";
inline constexpr int startingStock = 1000;

/// The stock of each article and the sum of its movement log, noted before the day begins.
struct StartingPoint {
    Decimal stock;
    Decimal logged;
};
using StartingPoints = std::map<QString, StartingPoint>;

void writeStartingStock(Context& ctx, const QString& home);
StartingPoints readStartingStock(const QString& home);
/// The sum of the article's movement log.
Decimal loggedMovements(Context& ctx, const QString& article);

} // namespace orbelin::soak
