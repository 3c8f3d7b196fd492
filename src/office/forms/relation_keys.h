#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {
class KeyInput;
class KivForm;
} // namespace orbelin

namespace orbelin::office {

/// The key fields of a relation on one number: a customer's and a supplier's, of which the form shows the one of
/// the relation type chosen.
struct RelationKeys {
    KeyInput* customer;
    KeyInput* supplier;
};

RelationKeys relationKeys(KivForm& form, QString& number);

/// The name of the customer, or with `supplier` of the supplier, of that number; empty without a number.
QString relationNameOf(Context& ctx, bool supplier, const QString& number);

} // namespace orbelin::office
