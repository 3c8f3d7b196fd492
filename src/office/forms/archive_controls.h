#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

namespace orbelin {
class KeyInput;
class KivForm;
struct Choices;
} // namespace orbelin

// The controls that both archive searches show.

namespace orbelin::office {

struct ArchiveDocType;

/// The document kinds of the list, as it stands when the choice is read, after an empty row.
Choices docTypeChoices(const std::vector<ArchiveDocType>& types);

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
