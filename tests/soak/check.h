#pragma once

#include <QString>

namespace orbelin::soak {

/// Checks the dossier after a working day and prints each finding: stock equals its start plus the movement log,
/// every delivered line is billed at most once and none is lost, invoice numbers are unique and without gaps, every
/// booking balances, and no edit lock is left. False when one of them does not hold.
bool check(const QString& home);

} // namespace orbelin::soak
