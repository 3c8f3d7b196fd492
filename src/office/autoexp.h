#pragma once

#include <QString>
#include <vector>

namespace orbelin {
class Context;
}

/// The automation variables of a print form's list (`autoexp`), read and saved as one whole.
namespace orbelin::office {

struct AutoVariable {
    QString name;
    QString expression;
    /// "C" character, "N" numeric, "D" date, "M" memo.
    QString type = "C";
    int length = 0;
    int decimals = 0;
};

/// The variables of that form's list, in their stored order.
std::vector<AutoVariable> autoVariables(Context& ctx, const QString& form, int list);

/// Puts `variables` in place of those of the form's list, in their order, in one transaction: the list is never left
/// half saved. Names are stored in upper case; the other lists of the form are left alone.
void saveAutoVariables(Context& ctx, const QString& form, int list, const std::vector<AutoVariable>& variables);

} // namespace orbelin::office
