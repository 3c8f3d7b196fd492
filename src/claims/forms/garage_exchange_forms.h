#pragma once

namespace orbelin {
class FormRegistry;
}

namespace orbelin::claims {

class KivInformexPontel;

/// Lets the garage edition's import show its result file in `informex_resultaat` of the user's forms, once that form
/// is there. The forms must outlive the exchange object.
void showResultsThroughForms(KivInformexPontel& exchange, FormRegistry& forms);

} // namespace orbelin::claims
