#pragma once

namespace orbelin {

class FormRegistry;

/// The tools of the article file that the article form's menu opens: the bulk update, the copies, the clean-up with
/// its list of the articles kept.
void registerArticleToolForms(FormRegistry& forms);
/// "propdef", the variants of the price make-up groups that the base parameters keep.
void registerPriceMakeUpForm(FormRegistry& forms);

} // namespace orbelin
