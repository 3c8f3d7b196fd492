#pragma once

#include "ui/form.h"

namespace orbelin {

/// `vertaal`, opened with a key and the text that its control shows: the key's text in every language of the dossier.
/// `vertaaldb`: every key with its text, the keys added last, and the keys by the form or area they belong to.
void registerTranslationForms(FormRegistry& forms);

} // namespace orbelin
