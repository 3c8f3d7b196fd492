#pragma once

namespace orbelin {

class FormRegistry;

/// The dialogs that change many prices at once: the copper and preflex rates and the staged supplier prices, with
/// the form in which those are typed; and the article filter and the assignment of a supplier's reference.
void registerPriceRunForms(FormRegistry& forms);

} // namespace orbelin
